/*
 * Shows a log file in a modal window with optional searching, reloading and saving under another
 * name. ShowLogFile is the way in: it builds the window, loads the file with the caret at the end,
 * and runs the dialog only if that worked. The path of the last successful load is kept for
 * reloading, while the search options are read from the check boxes at each search. Hooks set
 * through SetLogViewHost can change the button look and take over the load warning, so they must
 * be set before a window is shown.
 */
#include "LogView.h"

#include "platform/os/CenterOverForm.h"
#include "platform/os/SaveFile.h"
#include "platform/widgets/FileViewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QVBoxLayout>
#include <cerrno>

namespace {
constexpr int DesignWidth = 532;
constexpr int DesignHeight = 397;
constexpr int Margin = 10;
constexpr int SearchPanelHeight = 50;
constexpr int BottomPanelHeight = 40;

// Created on first use, so the hooks can be set at any point of program start without depending on
// the order of static objects.
LogViewHost& Host() {
    static LogViewHost host;
    return host;
}

QWidget* Panel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// Hands back the control with its own type, so creating, naming and assigning fit in one
// expression.
template <typename Control> Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A failed file operation need not set errno; EIO then stands in, so that a failure is never
// reported with code 0.
int LastError() {
    return errno ? errno : EIO;
}
} // namespace

TfrmLogView::TfrmLogView(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogView"));
    resize(DesignWidth, DesignHeight);

    PanelTop = Panel(this, "PanelTop");
    PanelTop->setFixedHeight(Margin);
    CreatePanelSearch();
    PanelLeft = Panel(this, "PanelLeft");
    PanelLeft->setFixedWidth(Margin);
    PanelRight = Panel(this, "PanelRight");
    PanelRight->setFixedWidth(Margin);
    OvcTextFV = Named(new FileViewer(this), "OvcTextFV");
    OvcTextFV->setAccessibleName(tr("Event log"));
    CreatePanelBottom();
    CreatePopupMenu();

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(PanelLeft);
    // The stretch of 1 here and on the row below gives the viewer all the spare room; the panels
    // around it have a fixed width or height.
    middle->addWidget(OvcTextFV, 1);
    middle->addWidget(PanelRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTop);
    layout->addWidget(PanelSearch);
    layout->addLayout(middle, 1);
    layout->addWidget(PanelBottom);

    SaveDialogLog = Named(new QFileDialog(this, tr("Save Log File As")), "SaveDialogLog");
    SaveDialogLog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialogLog->setDefaultSuffix(QStringLiteral("txt"));
    SaveDialogLog->setNameFilters({tr("Text File (*.txt)"), tr("All Files (*.*)")});
    SaveDialogLog->setOption(QFileDialog::DontUseNativeDialog);

    setTabOrder(OvcTextFV, ChkBoxShowSearch);
    setTabOrder(ChkBoxShowSearch, CloseBtn);
}

void TfrmLogView::CreatePanelSearch() {
    PanelSearch = Panel(this, "PanelSearch");
    PanelSearch->setFixedHeight(SearchPanelHeight);
    PanelSearch->setVisible(false);
    LabelSearch = Named(new QLabel(tr("&Search for:"), PanelSearch), "LabelSearch");
    EditFind = Named(new QLineEdit(PanelSearch), "EditFind");
    LabelSearch->setBuddy(EditFind);
    ChkBoxGlobal = Named(new QCheckBox(tr("&Global Search"), PanelSearch), "ChkBoxGlobal");
    ChkBoxBackward = Named(new QCheckBox(tr("&Backword Search"), PanelSearch), "ChkBoxBackward");
    ChkBoxCaseSensitive =
        Named(new QCheckBox(tr("C&ase Sensitive"), PanelSearch), "ChkBoxCaseSensitive");
    LabelStatus = Named(new QLabel(PanelSearch), "LabelStatus");
    BtnFind = Named(new QPushButton(tr("&Find"), PanelSearch), "BtnFind");
    // In a dialog, Enter would otherwise press an auto-default button. Enter in the search field
    // is handled by eventFilter instead.
    BtnFind->setAutoDefault(false);

    // The options keep their captions whole and the status has room for a long
    // position; the window grows past its design width when the font needs it.
    auto* options = new QHBoxLayout;
    options->setSpacing(8);
    for (QCheckBox* option : {ChkBoxGlobal, ChkBoxBackward, ChkBoxCaseSensitive}) {
        option->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        options->addWidget(option);
    }
    // Room for a typical position is reserved up front, so the row does not shift when the first
    // result appears.
    LabelStatus->setMinimumWidth(
        LabelStatus->fontMetrics().horizontalAdvance(tr("Found at Line: 00000 Col: 000")));
    options->addWidget(LabelStatus, 1);
    auto* grid = new QGridLayout(PanelSearch);
    grid->setContentsMargins(Margin, 2, Margin, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(LabelSearch, 0, 0);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(BtnFind, 0, 2);
    grid->addLayout(options, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(BtnFind, &QPushButton::clicked, this, &TfrmLogView::BtnFindClick);
    EditFind->installEventFilter(this);
    LabelSearch->installEventFilter(this);
}

void TfrmLogView::CreatePanelBottom() {
    PanelBottom = Panel(this, "PanelBottom");
    PanelBottom->setFixedHeight(BottomPanelHeight);
    ChkBoxShowSearch = Named(new QCheckBox(tr("&Enable Search"), PanelBottom), "ChkBoxShowSearch");
    ChkBoxShowSearch->adjustSize();
    ChkBoxShowSearch->move(Margin, (BottomPanelHeight - ChkBoxShowSearch->height()) / 2);
    CloseBtn = Named(new QPushButton(tr("&Close"), PanelBottom), "CloseBtn");
    CloseBtn->setToolTip(tr("Close this dialog"));
    CloseBtn->setAutoDefault(false);
    CloseBtn->adjustSize();
    // Only the height is settled here: a button 24 high lands at (40 - 24) / 2 = 8. The horizontal
    // place follows from PanelBottomResize once the panel gets its width.
    CloseBtn->move(0, (BottomPanelHeight - CloseBtn->height()) / 2);

    connect(ChkBoxShowSearch, &QCheckBox::clicked, this, &TfrmLogView::ChkBoxShowSearchClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    PanelBottom->installEventFilter(this);
}

void TfrmLogView::CreatePopupMenu() {
    MnuPopUp = Named(new QMenu(OvcTextFV), "MnuPopUp");
    puMnuRefreshFromDisk =
        Named(MnuPopUp->addAction(tr("Refresh from Disk")), "puMnuRefreshFromDisk");
    MnuPopUp->addSeparator();
    puMnuSaveLogAs = Named(MnuPopUp->addAction(tr("Save Log File As ...")), "puMnuSaveLogAs");
    OvcTextFV->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at screen coordinates, so the requested point is mapped through the viewport
    // first.
    connect(OvcTextFV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { MnuPopUp->popup(OvcTextFV->viewport()->mapToGlobal(at)); });
    connect(MnuPopUp, &QMenu::aboutToShow, this, &TfrmLogView::MnuPopUpPopup);
    connect(puMnuRefreshFromDisk, &QAction::triggered, this,
            &TfrmLogView::puMnuRefreshFromDiskClick);
    connect(puMnuSaveLogAs, &QAction::triggered, this, &TfrmLogView::puMnuSaveLogAsClick);
}

bool TfrmLogView::LoadFile(const QString& path, bool goToEnd) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = OvcTextFV->setFileName(path) && OvcTextFV->setOpen(true);
    if (loaded) {
        if (goToEnd)
            OvcTextFV->setCaretPosition(OvcTextFV->lineCount() - 1, 0);
        ChkBoxBackward->setChecked(goToEnd);
        // Set only after a successful load, so a failed one leaves the previous path for
        // reloading.
        ViewFileName = path;
    }
    // Override cursors stack in Qt, so this call must be reached on failure too, or the wait
    // cursor would stay.
    QApplication::restoreOverrideCursor();
    return loaded;
}

void TfrmLogView::DoSearch() {
    if (EditFind->text().isEmpty()) {
        QMessageBox::information(this, tr("Information"), tr("Enter text to search for"));
        EditFind->setFocus();
        return;
    }
    FileViewer::SearchOptions options = FileViewer::Find;
    if (ChkBoxGlobal->isChecked())
        options |= FileViewer::Global;
    if (ChkBoxBackward->isChecked())
        options |= FileViewer::Backward;
    if (ChkBoxCaseSensitive->isChecked())
        options |= FileViewer::MatchCase;
    if (OvcTextFV->search(EditFind->text(), options))
        ShowStatus(tr("Found at Line: %1 Col: %2")
                       .arg(OvcTextFV->caretLine())
                       .arg(OvcTextFV->caretColumn()),
                   Qt::darkGreen);
    else
        ShowStatus(tr("Text not found!"), Qt::red);
}

void TfrmLogView::ShowStatus(const QString& text, Qt::GlobalColor colour) {
    // The label's own palette is copied and one colour replaced, which keeps its other colours.
    QPalette palette = LabelStatus->palette();
    palette.setColor(QPalette::WindowText, colour);
    LabelStatus->setPalette(palette);
    LabelStatus->setText(text);
}

void TfrmLogView::UpdateSearchPanel() {
    PanelSearch->setVisible(ChkBoxShowSearch->isChecked());
    // isVisible is true only if the window itself is on screen too, so the focus does not move
    // before that.
    if (PanelSearch->isVisible())
        EditFind->setFocus();
}

void TfrmLogView::SetNativeButtons() {
    const QPalette native = style()->standardPalette();
    // Check boxes are buttons too and are included; the search covers nested children, so this
    // must run after the constructor has created them.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->setPalette(native);
}

void TfrmLogView::PanelBottomResize() {
    CloseBtn->move((PanelBottom->width() - CloseBtn->width()) / 2, CloseBtn->y());
}

// Runs each time the menu is about to open, so both entries follow the viewer's present state.
void TfrmLogView::MnuPopUpPopup() {
    const bool open = OvcTextFV->isOpen();
    puMnuRefreshFromDisk->setEnabled(open);
    puMnuSaveLogAs->setEnabled(open);
}

void TfrmLogView::puMnuRefreshFromDiskClick() {
    // The caret keeps its place; on the last line it follows the end of the file.
    const bool atEnd = OvcTextFV->caretLine() == OvcTextFV->lineCount() - 1;
    const int line = OvcTextFV->caretLine();
    const int column = OvcTextFV->caretColumn();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = OvcTextFV->setFileName(ViewFileName) && OvcTextFV->setOpen(true);
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        QMessageBox::warning(this, tr("Warning"), tr("Unable to load file ") + ViewFileName);
        return;
    }
    if (atEnd)
        OvcTextFV->setCaretPosition(OvcTextFV->lineCount() - 1, 0);
    else
        OvcTextFV->setCaretPosition(line, column);
}

void TfrmLogView::puMnuSaveLogAsClick() {
    if (SaveDialogLog->exec() != QDialog::Accepted || SaveDialogLog->selectedFiles().isEmpty())
        return;
    const QString target = SaveDialogLog->selectedFiles().constFirst();
    // The file on disk is copied, not the text in the viewer, so lines logged since the last load
    // are in the copy as well.
    const QString file = OvcTextFV->fileName();
    if (!QFileInfo::exists(file)) {
        QMessageBox::warning(this, tr("Warning"), tr("Source file %1 does not exist.").arg(file));
        return;
    }
    // Filled in only when the copy fails.
    int errorCode = 0;
    if (!CopyFileReplacing(file, target, errorCode))
        QMessageBox::warning(
            this, tr("Warning"),
            tr("Copy of %1 to \n%2 failed.\n[Error Code: %3]").arg(file, target).arg(errorCode));
}

void TfrmLogView::LabelSearchClick() {
    EditFind->setFocus();
}

// Serves three watched widgets. Apart from Enter in the search field, events go on to the base
// class, so the widgets still do their normal work.
bool TfrmLogView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditFind && event->type() == QEvent::KeyPress) {
        // The cast relies on the KeyPress test just above; key events alone carry a key.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DoSearch();
            // Returning true swallows the key, so the dialog does not act on Enter as well.
            return true;
        }
    } else if (watched == LabelSearch && event->type() == QEvent::MouseButtonRelease) {
        LabelSearchClick();
    } else if (watched == PanelBottom && event->type() == QEvent::Resize) {
        PanelBottomResize();
    }
    return QDialog::eventFilter(watched, event);
}

// Replaces the whole set of hooks; one left empty falls back to the standard behaviour in
// ShowLogFile.
void SetLogViewHost(LogViewHost host) {
    Host() = std::move(host);
}

// Blocks until the user closes the window. False means that the file could not be loaded and that
// the user has already been told, so callers need no message of their own.
bool ShowLogFile(const QString& path, QWidget* parent) {
    TfrmLogView form(parent);
    if (Host().nativeLook && Host().nativeLook())
        form.SetNativeButtons();
    form.setWindowTitle(TfrmLogView::tr("View Event Log: ") + path);
    if (!form.LoadFile(path, true)) {
        const QString message = TfrmLogView::tr("Unable to load file ") + path;
        // The hook gets the message twice, translated and in plain English.
        if (Host().warn)
            Host().warn(message, QStringLiteral("Unable to load file ") + path);
        else
            QMessageBox::warning(parent, TfrmLogView::tr("Warning"), message);
        return false;
    }
    // Centred over the top-level window that holds the parent, which may itself be a small control
    // inside it.
    if (parent)
        CenterOverForm(parent->window(), &form);
    form.OvcTextFV->setFocus();
    form.exec();
    return true;
}

// Writes through QSaveFile, which keeps the new content apart from the target until the commit.
// Every early return therefore discards the unfinished copy and leaves an existing target as it
// was. errorCode is set on failure only.
bool CopyFileReplacing(const QString& source, const QString& target, int& errorCode) {
    // Copying a file onto itself leaves it as it is.
    if (QFileInfo(source) == QFileInfo(target) && QFileInfo::exists(target))
        return true;
    // Cleared so that LastError does not pick up a value left by some earlier call.
    errno = 0;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        errorCode = LastError();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        errorCode = LastError();
        return false;
    }
    QByteArray chunk;
    // Reads blocks of up to 65536 bytes: a file of 150000 bytes normally takes two full blocks and
    // one of 18928. An empty block means either the end of the file or a read error, which is why
    // the error is checked after the loop.
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            errorCode = LastError();
            return false;
        }
    }
    // The read error is tested first, so a source that was read only in part is never committed
    // over the target.
    if (in.error() != QFileDevice::NoError || !CommitSaveFile(out)) {
        errorCode = LastError();
        return false;
    }
    return true;
}
