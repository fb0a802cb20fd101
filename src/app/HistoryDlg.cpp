/*
 * Lists the recorded changes of one table row and puts the old values of a chosen one back.
 * ShowRecordHistory fixes which record is meant and packs the query into a reader; Reload runs it
 * and fills entries_ and the list in the same order, so a row's position in the list is its index
 * in entries_. Reverting uses that index and then reloads.
 */
#include "HistoryDlg.h"

#include "data/QxSchema.h"
#include "music/SongHistory.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/os/CenterOverForm.h"
#include "platform/widgets/QxApplication.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kMusic = QStringLiteral("Music");

// "2027-01-04T22:58:01.250Z" as "2027-01-04 22:58:01 UTC".
QString whenText(const QString& at) {
    // The first 19 characters reach to the seconds, which drops the fraction and the "Z". Nothing
    // is converted, so the text must already be in UTC.
    return at.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')) + QStringLiteral(" UTC");
}
} // namespace

TfrmHistory::TfrmHistory(DbTable* table, const QString& recordName, Reader reader, QWidget* parent)
    : QDialog(parent), table_(table), reader_(std::move(reader)) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(tr("History of ") + recordName);
    setModal(true);
    resize(760, 360);
    auto* layout = new QVBoxLayout(this);
    LabelChanges = new QLabel(tr("&Changes, newest first:"), this);
    LVChanges = new QTreeWidget(this);
    LVChanges->setObjectName(QStringLiteral("LVChanges"));
    LVChanges->setAccessibleName(tr("Changes"));
    LVChanges->setRootIsDecorated(false);
    LVChanges->setAllColumnsShowFocus(true);
    LVChanges->setHeaderLabels(
        {tr("When"), tr("Who"), tr("Action"), tr("Old values"), tr("New values")});
    LVChanges->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LabelChanges->setBuddy(LVChanges);
    layout->addWidget(LabelChanges);
    layout->addWidget(LVChanges, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRevert = new QPushButton(tr("&Revert"), this);
    BtnRevert->setObjectName(QStringLiteral("BtnRevert"));
    BtnRevert->setAccessibleName(tr("Revert"));
    BtnRevert->setToolTip(tr("Put the old values of the chosen change back"));
    BtnClose = new QPushButton(tr("C&lose"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setAccessibleName(tr("Close"));
    buttons->addWidget(BtnRevert);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    connect(BtnRevert, &QPushButton::clicked, this, &TfrmHistory::BtnRevertClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(LVChanges, &QTreeWidget::currentItemChanged, this, &TfrmHistory::updateRevert);
    LVChanges->setFocus();
}

bool TfrmHistory::Reload() {
    // Read into a local list first, so a failed reading leaves the entries and rows shown as they
    // were.
    QVector<DbHistoryEntry> entries;
    if (const DbResult read = reader_(entries); !read) {
        ReportError(read.text());
        return false;
    }
    // entries_ is replaced before the list is filled, because a change of the current item runs
    // updateRevert, which looks the entry up by its row.
    entries_ = entries;
    // The row as it stands at this reading is kept for BtnRevertClick, which passes it to
    // DbHistory::revert. Without a current row the earlier one stays.
    if (const DbRow* row = table_->currentRow())
        asRead_ = *row;
    LVChanges->clear();
    for (const DbHistoryEntry& entry : std::as_const(entries_))
        new QTreeWidgetItem(LVChanges,
                            {whenText(entry.at), entry.who, SongHistory::actionText(entry),
                             DbHistory::describe(entry.oldValues, QxSchema::table(entry.table)),
                             DbHistory::describe(entry.newValues, QxSchema::table(entry.table))});
    if (LVChanges->topLevelItemCount() > 0)
        LVChanges->setCurrentItem(LVChanges->topLevelItem(0));
    // Called directly as well, since an empty list makes no item current and the signal cannot be
    // relied on to turn the button off.
    updateRevert();
    return true;
}

void TfrmHistory::updateRevert() {
    const int chosen = LVChanges->indexOfTopLevelItem(LVChanges->currentItem());
    // With no current item the index is -1, and testing that first keeps entries_ from being
    // indexed with it. An entry without old values has nothing to put back, and a read-only
    // database keeps the button off too.
    BtnRevert->setEnabled(chosen >= 0 && !entries_[chosen].oldValues.isEmpty() &&
                          table_->database()->readOnlyReason().isEmpty());
}

void TfrmHistory::BtnRevertClick() {
    const int chosen = LVChanges->indexOfTopLevelItem(LVChanges->currentItem());
    if (chosen < 0)
        return;
    if (const DbResult reverted = DbHistory::revert(*table_, asRead_, entries_[chosen]);
        !reverted) {
        ReportError(reverted.text());
        return;
    }
    // Reading again brings the list up to date after the revert and renews asRead_, so a further
    // revert starts from the row as it is now.
    Reload();
}

void TfrmHistory::ShowRecordHistory(DbTable* table, const QString& keyField, QWidget* parent) {
    if (!table || !table->isActive() || table->isEmpty())
        return;
    // Leaving edit can fail; the table's own report is then shown and no window opens.
    if (!table->checkBrowseMode()) {
        ReportError(table->lastReport());
        return;
    }
    // Asked a second time because the call above may have left the table without rows.
    if (table->isEmpty())
        return;
    // Key, row id and table name are taken once and captured by value, so every reload asks for
    // this record even if the table's cursor moves.
    const QString key = table->fieldText(keyField);
    const qint64 rowId = table->bookmark();
    const QString tableName = table->tableName();
    DbDatabase* database = table->database();
    // The link is asked for at each reading: a reconnection replaces it.
    Reader reader = [database, key, rowId, tableName](QVector<DbHistoryEntry>& entries) {
        DbConnection* link = database->link();
        if (!link || link->isLost())
            return DbResult::lostLink();
        // Songs are looked up by key alone through SongHistory, while other tables pass the row id
        // as well.
        return tableName == kMusic ? SongHistory::read(*link, key, entries)
                                   : DbHistory::read(*link, tableName, key, {rowId}, entries);
    };
    TfrmHistory window(table, key, reader, parent);
    // The first reading comes before the window is shown: if it fails, Reload has already reported
    // it and no empty window appears.
    if (!window.Reload())
        return;
    CenterOverForm(parent, &window);
    window.exec();
}
