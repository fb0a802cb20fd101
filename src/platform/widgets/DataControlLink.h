#pragma once
#include "platform/os/ShownText.h"
#include <QObject>
#include <QPointer>
#include <QString>

class DbDataSource;
class DbTable;

class QWidget;

// What every data-aware control keeps: the data source it follows (none when
// detached) and the notifications of that source, passed on as signals. A source
// that is destroyed detaches the control by itself. Errors of the controls go to
// the program's error channel (ReportError), never thrown. The control is the
// link's parent, so that sourceOf finds the link from the control.
class DataControlLink : public QObject {
    Q_OBJECT
public:
    explicit DataControlLink(QObject* control = nullptr) : QObject(control) {}

    // The data source of the data-aware control that `widget` is or belongs to (a
    // grid's cell editor belongs to the grid); nullptr when there is none.
    static DbDataSource* sourceOf(const QWidget* widget);

    DbDataSource* dataSource() const { return source_; }
    // Binds to `source` (nullptr detaches) and reports a whole-record change.
    void setDataSource(DbDataSource* source);

    // The open table behind the source, or nullptr.
    DbTable* activeTable() const;
    // The table behind the source, open or not, or nullptr.
    DbTable* table() const;
    bool isEditing() const;
    // The open table takes changes: false on a library opened read-only and while
    // the connection to its server is lost.
    bool canWrite() const;
    // Why the open table takes no changes now (read-only, or the connection lost);
    // empty when it takes them or no table is open.
    ShownText writeRefusal() const;
    // There is a record to show `field` of: the open table has the field and a current
    // record, or one being edited or inserted.
    bool hasRecord(const QString& field) const;
    // That record's `field` may be typed into now.
    bool canEdit(const QString& field) const { return hasRecord(field) && canWrite(); }

signals:
    void recordChanged();                    // a new record, or none
    void fieldChanged(const QString& field); // one value of the current record
    void stateChanged();                     // closed, browse, edit, insert
    // The record is about to be posted or left: write what the control holds and
    // has not written yet, or refuse through DbTable::refuseUpdate.
    void updateData();
    // Other clients changed rows around the record being edited (see
    // DbDataSource::rowsChange); the record itself is unchanged.
    void rowsChanged();
    // Whether the table takes changes may have changed (see canWrite); the record
    // and any edit of it are as they were.
    void writableChanged();

private:
    void onDataChange(const QString& field);

    QPointer<DbDataSource> source_;
};
