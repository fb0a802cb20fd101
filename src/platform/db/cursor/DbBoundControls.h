#pragma once
#include <QList>
#include <QString>

class DbDataSource;

// The data sources bound to one table and what their controls hear of it: the
// table's state, whole-record and single-field changes, other clients' rows, the
// loss and return of the link to the server, and the request to write what they
// still hold. While the controls are disabled the changes
// are only noted, and one whole-record change follows when they are enabled again.
class DbBoundControls {
public:
    const QList<DbDataSource*>& sources() const { return sources_; }
    void attach(DbDataSource* source) { sources_.append(source); }
    void detach(DbDataSource* source) { sources_.removeAll(source); }

    void disable() { ++disableCount_; }
    void enable();
    bool disabled() const { return disableCount_ > 0; }

    void stateChanged();
    void dataChanged(const QString& field);
    void rowsChanged();
    void linkChanged();
    // The table opened: every control hears of its state, disabled or not.
    void opened();

    // Asks the controls to write what they still hold; false with the reason of the
    // first that refused (see refuse).
    bool collect(QString& refusal);
    void refuse(const QString& reason);

private:
    // Whether the controls hear of a change now; otherwise it waits for enable.
    bool listening();
    void emitEach(void (DbDataSource::*signal)());

    QList<DbDataSource*> sources_;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    QString refusal_; // why a control refused to write, during collect
};
