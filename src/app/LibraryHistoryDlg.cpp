/*
 * Shows the runs in a table and lets the user restore to before the selected one or read the list
 * again. The data comes through the two callbacks in actions_, either of which may be empty.
 * Reading passes through BtnRefreshClick to ShowRows, which fills the table and keeps rows_ in the
 * same order, so that a table row leads back to its run id. Run id 0 stands for no selection
 * throughout. While a restore runs, restoring_ blocks a second one and keeps the window open.
 */
#include "LibraryHistoryDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // Screen readers get the caption without its shortcut mark: "Re&fresh" becomes "Refresh".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setAccessibleDescription(hint);
    // Push buttons in a dialog are otherwise auto-default, and Enter in the table could press one.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmLibraryHistory::TfrmLibraryHistory(QStringList columns, Actions actions, QWidget* parent)
    : QDialog(parent), columns_(std::move(columns)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("frmLibraryHistory"));
    setWindowTitle(tr("Library History"));
    setModal(true);

    LabelRuns = new QLabel(tr("Runs on the &library, newest first:"), this);
    LabelRuns->setObjectName(QStringLiteral("LabelRuns"));
    GridRuns = new QTableWidget(0, int(columns_.size()), this);
    GridRuns->setObjectName(QStringLiteral("GridRuns"));
    GridRuns->setAccessibleName(tr("Runs on the library"));
    GridRuns->setHorizontalHeaderLabels(columns_);
    GridRuns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRuns->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRuns->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRuns->setTabKeyNavigation(false);
    GridRuns->setWordWrap(false);
    GridRuns->verticalHeader()->hide();
    GridRuns->horizontalHeader()->setStretchLastSection(true);
    LabelRuns->setBuddy(GridRuns);

    BtnRestore = Button(this, "BtnRestore", tr("&Restore"),
                        tr("Put the library back as it was before the selected run"));
    BtnRefresh = Button(this, "BtnRefresh", tr("Re&fresh"), tr("Read the list of runs again"));
    BtnClose = Button(this, "BtnClose", tr("&Close"), QString());
    BtnRestore->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnRestore);
    buttons->addWidget(BtnRefresh);
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelRuns);
    layout->addWidget(GridRuns, 1);
    layout->addLayout(buttons);

    connect(GridRuns, &QTableWidget::itemSelectionChanged, this,
            &TfrmLibraryHistory::SelectionChanged);
    connect(BtnRestore, &QPushButton::clicked, this, &TfrmLibraryHistory::BtnRestoreClick);
    connect(BtnRefresh, &QPushButton::clicked, this, &TfrmLibraryHistory::BtnRefreshClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The first read comes last because ShowRows needs the table and BtnRestore to exist.
    BtnRefreshClick();
    GridRuns->setFocus(); // the arrow keys choose the run at once
}

void TfrmLibraryHistory::ShowRows(const QVector<LibraryHistoryRow>& rows) {
    // Must be read before rows_ is replaced, as SelectedRun looks the table row up in rows_. The
    // same run is selected again wherever it now stands: if run 7 was at row 2 and a new run is
    // listed above it, row 3 is selected. A run no longer listed gives way to the first row.
    const qint64 selected = SelectedRun();
    rows_ = rows;
    GridRuns->clearSelection();
    GridRuns->setRowCount(int(rows_.size()));
    int current = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const LibraryHistoryRow& row = rows_[r];
        for (int c = 0; c < columns_.size(); ++c) {
            auto* item = new QTableWidgetItem(c < row.cells.size() ? row.cells[c] : QString());
            bool count = false;
            // Text that reads as a whole number is aligned right, so "42" is while an empty cell
            // or a time is not.
            item->text().toLongLong(&count);
            if (count)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridRuns->setItem(r, c, item);
        }
        if (row.run == selected)
            current = r;
    }
    if (current >= 0)
        GridRuns->selectRow(current);
    SelectionChanged();
    FitToColumns();
}

qint64 TfrmLibraryHistory::SelectedRun() const {
    const QList<QTableWidgetItem*> selected = GridRuns->selectedItems();
    if (selected.isEmpty())
        return 0;
    const int row = selected.first()->row();
    return row >= 0 && row < rows_.size() ? rows_[row].run : 0;
}

void TfrmLibraryHistory::SelectionChanged() {
    // Also a run listed as not restorable: the restore then says why it cannot be.
    BtnRestore->setEnabled(SelectedRun() != 0);
}

// Every column as wide as its widest text, the window as wide as the columns where
// the screen has room.
void TfrmLibraryHistory::FitToColumns() {
    GridRuns->resizeColumnsToContents();
    int width = GridRuns->frameWidth() * 2 + GridRuns->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < GridRuns->columnCount(); ++c)
        width += GridRuns->columnWidth(c);
    const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    // At most nine tenths of the screen: on one 1920 wide the limit is 1728, so columns needing
    // 1500 fit in full and wider ones scroll. The resize below only enlarges the window, so a size
    // the user chose is not reduced.
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : width;
    GridRuns->setMinimumWidth(std::min(width, room));
    GridRuns->setMinimumHeight(GridRuns->horizontalHeader()->sizeHint().height() +
                               GridRuns->verticalHeader()->defaultSectionSize() * 8);
    resize(sizeHint().expandedTo(size()));
}

void TfrmLibraryHistory::BtnRestoreClick() {
    const qint64 run = SelectedRun();
    if (run == 0 || !actions_.restore || restoring_)
        return;
    const QList<QWidget*> controls{GridRuns, BtnRestore, BtnRefresh, BtnClose};
    // Set before the callback, which shows windows of its own while this one is still open.
    restoring_ = true;
    for (QWidget* control : controls)
        control->setEnabled(false);
    const bool ran = actions_.restore(run);
    restoring_ = false;
    for (QWidget* control : controls)
        control->setEnabled(true);
    if (ran)
        BtnRefreshClick(); // the restore is listed as a run of its own
    // The loop above enabled Restore whatever is selected, so its state is worked out again.
    // Disabling the table also took the focus from it.
    SelectionChanged();
    GridRuns->setFocus();
}

void TfrmLibraryHistory::done(int result) {
    // Close, Escape and the title bar button all end here, so ignoring the call keeps the window
    // alive until the callback has returned.
    if (!restoring_)
        QDialog::done(result);
}

void TfrmLibraryHistory::BtnRefreshClick() {
    QVector<LibraryHistoryRow> rows;
    // After a failed read the table keeps its previous rows.
    if (actions_.read && actions_.read(rows))
        ShowRows(rows);
}
