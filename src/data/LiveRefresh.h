#pragma once
#include "platform/db/notices/DbChangeListener.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class DbDatabase;
class DbTable;
struct DbRow;

// Keeps the tables on screen up to date with what other clients change: hears of
// the changes through a DbChangeListener on the database's own link and has each
// table that changed read again where it stands (DbTable::syncWithServer), so that
// the current record, the rows around it and the count follow while an edit in
// progress stays. An edited record that another user changed or deleted meanwhile is
// reported once, naming the user where the engine tells who it was.
class LiveRefresh : public QObject {
    Q_OBJECT
public:
    explicit LiveRefresh(QObject* parent = nullptr);

    // The tables kept up to date, each master before its details.
    void setTables(const QList<DbTable*>& tables);
    // Those of them that a finder window shows: they follow also while a modal window
    // is open (the finder itself), the others once it has closed.
    void setFinderTables(const QList<DbTable*>& tables);
    // Starts on the link of the open database; a failure when the server refuses to
    // announce changes (the tables then follow only Refresh).
    DbResult start(DbDatabase* database);
    // Embedded: the database is polled only while the window is on screen.
    void setWindowInUse(bool inUse) { listener_.setPolling(inUse); }
    // While the program's own run works on the tables, what others change waits;
    // released, it is shown at once. So it does while a modal window is open, whose
    // answer may be about the record on screen (the question before a delete).
    void setHeld(bool held);
    // Reads every table again where it stands (after the program's own runs).
    void refreshAll();
    const DbChangeListener& listener() const { return listener_; }

signals:
    // The record being edited was changed or deleted underneath: the text to show,
    // with the values the other user stored.
    void editOvertaken(const QString& text);

private:
    void onChanged(const QList<DbChange>& changes);
    void apply();
    // Syncs each of the tables that one of the changes touches.
    void syncChanged(const QList<QPointer<DbTable>>& tables, const QList<DbChange>& changes);
    void sync(DbTable& table);
    // Who made the change that touched the row, empty when not known.
    QString changedBy(const DbTable& table, qint64 rowId) const;
    // The fields whose stored value another user changed, with the value now stored.
    static QString storedNow(const DbTable& table, const DbRow& before, const DbRow& now);

    DbChangeListener listener_;
    QList<QPointer<DbTable>> tables_;
    QList<QPointer<DbTable>> finderTables_;
    QList<DbChange> pending_;
    QList<DbChange> finderPending_; // not yet shown by the finder tables
    bool held_ = false;
    QTimer modalWait_; // looks again for the end of a modal window
};
