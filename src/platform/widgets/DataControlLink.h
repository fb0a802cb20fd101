#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class DbDataSource;
class DbTable;

// What every data-aware control keeps: the data source it follows (none when
// detached) and the notifications of that source, passed on as three signals. A
// source that is destroyed detaches the control by itself.
class DataControlLink : public QObject {
    Q_OBJECT
public:
    explicit DataControlLink(QObject* parent = nullptr) : QObject(parent) {}

    DbDataSource* dataSource() const { return source_; }
    // Binds to `source` (nullptr detaches) and reports a whole-record change.
    void setDataSource(DbDataSource* source);

    // The open table behind the source, or nullptr.
    DbTable* activeTable() const;
    // The table behind the source, open or not, or nullptr.
    DbTable* table() const;
    bool isEditing() const;

signals:
    void recordChanged();                    // a new record, or none
    void fieldChanged(const QString& field); // one value of the current record
    void stateChanged();                     // closed, browse, edit, insert

private:
    void onDataChange(const QString& field);

    QPointer<DbDataSource> source_;
};

// Errors of data-aware controls (a post refused by the server, a lost connection)
// go to one handler for the whole program. Without one set they are thrown as
// std::runtime_error, which the application's general error handler reports.
namespace DataControlErrors {
using Handler = std::function<void(const QString& message)>;
void setHandler(Handler handler);
void report(const QString& message);
} // namespace DataControlErrors
