#pragma once
#include "platform/db/cursor/DbHistory.h"
#include "platform/os/ShownText.h"

#include <QDialog>
#include <QVector>
#include <functional>

class DbTable;
class QLabel;
class QPushButton;
class QTreeWidget;

// "History": the changes of one record, newest first (when, who, what was done, the
// values before and after), and Revert, which writes the chosen change's old values
// back into the record and posts them as any edit, refused like one when somebody
// changed the record meanwhile. Nothing is held open while it shows.
class TfrmHistory : public QDialog {
    Q_OBJECT
public:
    // Reads the record's changes, newest first; false with the reason.
    using Reader = std::function<DbResult(QVector<DbHistoryEntry>&)>;

    TfrmHistory(DbTable* table, const QString& recordName, Reader reader,
                QWidget* parent = nullptr);

    QLabel* LabelChanges;
    QTreeWidget* LVChanges;
    QPushButton* BtnRevert;
    QPushButton* BtnClose;

    // Reads the changes again; false after reporting why.
    bool Reload();
    void BtnRevertClick();
    const QVector<DbHistoryEntry>& Entries() const { return entries_; }

    // Shows the history of the table's current record, named by `keyField`: a song's
    // with what runs did to it. What is being edited is posted first; nothing shows
    // when it cannot be (the reason is reported) or there is no record.
    static void ShowRecordHistory(DbTable* table, const QString& keyField, QWidget* parent);

private:
    void updateRevert();

    DbTable* table_;
    Reader reader_;
    QVector<DbHistoryEntry> entries_;
    DbRow asRead_; // the record when its changes were read: what Revert changes
};
