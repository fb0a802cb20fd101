#pragma once
#include <QObject>
#include <QString>

class DbTable;

// Links bound controls to a table. dataChange carries an empty field name when the
// record as a whole changed (open, scroll, post, cancel, refresh, close) and the
// field's name when one value changed. stateChange follows the table's state
// (closed, browse, edit, insert). updateData asks the controls, before the record is
// posted or left, to write what they hold and have not written yet (see
// DbTable::updateRecord). rowsChange says that other clients changed rows around a
// record being edited, and perhaps their number, while the record itself (what the
// user types) stays as it is. linkChange says that the link to the server was lost
// or is back, so whether the table takes changes may have changed; the record and
// any edit of it stay as they are.
class DbDataSource : public QObject {
    Q_OBJECT
public:
    explicit DbDataSource(QObject* parent = nullptr) : QObject(parent) {}
    ~DbDataSource() override;

    DbTable* dataSet() const { return dataSet_; }
    void setDataSet(DbTable* table);

signals:
    void dataChange(const QString& field);
    void stateChange();
    void updateData();
    void rowsChange();
    void linkChange();

private:
    friend class DbTable;
    DbTable* dataSet_ = nullptr;
};
