/*
 * Builds a page with two groups, cart categories with their masks and messages with their lines
 * and dates, and ties it to the data module. The grids, navigators, edits and date pickers get
 * their data sources from bind. The mask list is only a view: changes go through editor_, and
 * handle then refills the list from it and reports the outcome. Both groups must exist before bind
 * runs, as it touches the controls of both.
 */
#include "CartMasksPage.h"

#include "HistoryDlg.h"
#include "SkinColours.h"
#include "data/DM_QXClient.h"
#include "platform/widgets/DBDateTimePicker.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DesignSize.h"
#include "platform/widgets/FocusRegions.h"
#include "platform/widgets/QxApplication.h"
#include "ztDlg.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kLabelLeft = 5; // labels of the panels stand this far from the left edge

// Shared by the grids and the navigators, so a delete asks the same question from either.
bool ConfirmDelete() {
    return ShowMessageDialog(CartMasksPage::tr("Delete record?"), MessageDialogType::Confirmation,
                             MessageDialogButton::OK | MessageDialogButton::Cancel) ==
           MessageDialogResult::OK;
}

// Hands back the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A grid of one column, no titles, editing in place, asking before a delete.
DBGrid* OneColumnGrid(QWidget* parent, const char* name, const char* field, const char* hint) {
    auto* grid = Named(new DBGrid(parent), name);
    DBGridColumn column;
    column.fieldName = QString::fromLatin1(field);
    grid->setColumns({column});
    // Clears the title row flag alone and keeps the other default options.
    grid->setOptions(DBGrid::defaultOptions() & ~DBGrid::Options(DBGrid::TitleRow));
    grid->setDeleteQuestion([](QWidget*, const QString&) { return ConfirmDelete(); });
    // The hint arrives as English that the caller marked with QT_TRANSLATE_NOOP; the lookup
    // happens here, in the context of CartMasksPage.
    grid->setToolTip(CartMasksPage::tr(hint));
    grid->view()->setToolTip(grid->toolTip());
    return grid;
}

DBNavigator* Navigator(QWidget* parent, const char* name) {
    auto* nav = Named(new DBNavigator(parent), name);
    nav->setConfirmDelete(ConfirmDelete);
    nav->setAskDiscard(ConfirmYesNo);
    nav->setFixedHeight(25);
    return nav;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    return Named(new QLabel(CartMasksPage::tr(caption), parent), name);
}

// The layout of a panel beside a grid: its labels stand kLabelLeft from its left edge.
QGridLayout* PanelLayout(QFrame* panel) {
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(kLabelLeft, 0, 0, 0);
    layout->setVerticalSpacing(4);
    return layout;
}

} // namespace

// The order matters: the names for screen readers come from label texts and tool tips that the two
// create methods set, and the focus regions take controls from both groups.
CartMasksPage::CartMasksPage(TDMQXClient* dataModule, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CartMasksPage"));
    auto* layout = new QVBoxLayout(this);
    createCategories();
    createMessages();
    // The two grids share what the window has beyond their panels.
    layout->addWidget(GBCategories, 1);
    layout->addWidget(GBMessages, 1);
    nameForScreenReaders();
    // F6 and Shift+F6 go from grid to panel, top to bottom.
    new FocusRegions(this, {DBGrid1, PanelCatMasks, DBGrid2, PanelMsgLines});
    bind(dataModule);
}

void CartMasksPage::nameForScreenReaders() {
    DBGrid1->view()->setAccessibleName(tr("Cart categories"));
    DBGrid2->view()->setAccessibleName(tr("Messages"));
    LBMasks->setAccessibleName(LabelCatMask->text());
    for (DBEdit* edit : {DBEdit1, DBEdit2, DBEdit3})
        edit->setAccessibleName(edit->toolTip());
}

void CartMasksPage::createCategories() {
    GBCategories = Named(new QGroupBox(tr(" Categories / Cart Masks "), this), "GBCategories");
    auto* row = new QHBoxLayout(GBCategories);
    auto* left = new QVBoxLayout;
    Label5 = Label(GBCategories, "Label5", QT_TRANSLATE_NOOP("CartMasksPage", "Categories"));
    DBGrid1 = OneColumnGrid(GBCategories, "DBGrid1", "Category",
                            QT_TRANSLATE_NOOP("CartMasksPage", "Cart category names"));
    // Only a starting width; FormResize replaces it with the viewport's width.
    DBGrid1->setColumnWidthPixels(0, 500);
    CatGridPopupMenu = Named(new QMenu(this), "CatGridPopupMenu");
    puMnuCatHistory = CatGridPopupMenu->addAction(tr("&History..."));
    puMnuCatHistory->setObjectName(QStringLiteral("puMnuCatHistory"));
    // Checked at each opening of the menu, since the connection can come and go while the page
    // exists.
    connect(CatGridPopupMenu, &QMenu::aboutToShow, this,
            [this] { puMnuCatHistory->setEnabled(connected()); });
    connect(puMnuCatHistory, &QAction::triggered, this, &CartMasksPage::ShowHistory);
    DBGrid1->setContextMenu(CatGridPopupMenu);
    DBNavigator1 = Navigator(GBCategories, "DBNavigator1");
    DBNavigator1->setFocusControl(DBGrid1);
    left->addWidget(Label5);
    left->addWidget(DBGrid1, 1);
    left->addWidget(DBNavigator1);
    row->addLayout(left, 1);

    PanelCatMasks = Named(new QFrame(GBCategories), "PanelCatMasks");
    auto* masks = PanelLayout(PanelCatMasks);
    LabelCatMask =
        Label(PanelCatMasks, "LabelCatMask", QT_TRANSLATE_NOOP("CartMasksPage", "Category Masks"));
    masks->addWidget(LabelCatMask, 0, 0, 1, 2);
    LBMasks = Named(new QListWidget(PanelCatMasks), "LBMasks");
    // Four-character masks beside their scroll bar.
    LBMasks->setFixedWidth(
        std::max(70, LBMasks->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) +
                         LBMasks->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                         2 * LBMasks->frameWidth()));
    LBMasks->setMinimumHeight(113);
    LBMasks->setToolTip(tr("Cart mask for selected category - NOTE: masks are not "
                           "required if using Vaduroz extended cart info."));
    // The first member refers to the page's own button pointer, so the loop below creates the
    // button and sets the field in one step. A new button needs just another row here.
    struct ButtonDef {
        QPushButton*& button;
        const char* name;
        const char* caption;
        const char* hint;
        void (CartMasksPage::*click)();
    } const buttons[] = {
        {abcAddMask, "abcAddMask", QT_TRANSLATE_NOOP("CartMasksPage", "&Add"),
         QT_TRANSLATE_NOOP("CartMasksPage", "Add a cart mask to selected category"),
         &CartMasksPage::abcAddMaskClick},
        {abcEditMask, "abcEditMask", QT_TRANSLATE_NOOP("CartMasksPage", "&Edit"),
         QT_TRANSLATE_NOOP("CartMasksPage", "Edit selected cart mask"),
         &CartMasksPage::abcEditMaskClick},
        {abcDelMask, "abcDelMask", QT_TRANSLATE_NOOP("CartMasksPage", "&Delete"),
         QT_TRANSLATE_NOOP("CartMasksPage", "Delete selected cart mask"),
         &CartMasksPage::abcDelMaskClick},
    };
    // Row 0 holds the heading. The three buttons take rows 1 to 3 of column 1, which leaves line
    // at 4.
    int line = 1;
    for (const ButtonDef& def : buttons) {
        def.button = Named(new QPushButton(tr(def.caption), PanelCatMasks), def.name);
        def.button->setToolTip(tr(def.hint));
        SetDesignWidth(def.button, 75);
        masks->addWidget(def.button, line++, 1);
        connect(def.button, &QPushButton::clicked, this, def.click);
    }
    // With line at 4 the list spans rows 1 to 4: beside the three buttons and the empty row 4,
    // which takes the spare height. The buttons thus stay together at the top while the list
    // grows.
    masks->addWidget(LBMasks, 1, 0, line, 1);
    masks->setRowStretch(line, 1);
    row->addWidget(PanelCatMasks);
}

// Has to run after createCategories, because the event filter installed at its end goes on both
// grids.
void CartMasksPage::createMessages() {
    GBMessages = Named(new QGroupBox(tr(" Category Messages "), this), "GBMessages");
    auto* row = new QHBoxLayout(GBMessages);
    auto* left = new QVBoxLayout;
    Label9 = Label(GBMessages, "Label9", QT_TRANSLATE_NOOP("CartMasksPage", "Message Description"));
    DBGrid2 =
        OneColumnGrid(GBMessages, "DBGrid2", "Desc",
                      QT_TRANSLATE_NOOP("CartMasksPage",
                                        "Message description - for identification purposes only"));
    DBNavigator2 = Navigator(GBMessages, "DBNavigator2");
    DBNavigator2->setFocusControl(DBGrid2);
    left->addWidget(Label9);
    left->addWidget(DBGrid2, 1);
    left->addWidget(DBNavigator2);
    row->addLayout(left, 1);

    PanelMsgLines = Named(new QFrame(GBMessages), "PanelMsgLines");
    auto* lines = PanelLayout(PanelMsgLines);
    LabelMsgLines = Label(PanelMsgLines, "LabelMsgLines",
                          QT_TRANSLATE_NOOP("CartMasksPage", "Message Lines 1, 2, 3"));
    lines->addWidget(LabelMsgLines, 0, 0, 1, 3);
    DBEdit* edits[3];
    const char* names[] = {"DBEdit1", "DBEdit2", "DBEdit3"};
    for (int i = 0; i < 3; ++i) {
        edits[i] = Named(new DBEdit(PanelMsgLines), names[i]);
        // The loop counts from 0 and the fields from 1, so DBEdit1 shows Line1 and DBEdit3 shows
        // Line3.
        edits[i]->setDataField(QStringLiteral("Line%1").arg(i + 1));
        edits[i]->setToolTip(tr("Line %1 of message").arg(i + 1));
        edits[i]->setMinimumWidth(360);
        lines->addWidget(edits[i], 1 + i, 0, 1, 3);
    }
    DBEdit1 = edits[0];
    DBEdit2 = edits[1];
    DBEdit3 = edits[2];

    // Like the button table, each row refers to the page's own pointers, so the loop fills in both
    // the picker and its label.
    struct PickerDef {
        DBDateTimePicker*& picker;
        QLabel*& label;
        const char* name;
        const char* labelName;
        const char* caption;
        const char* field;
        const char* hint;
        int column;
    } const pickers[] = {
        {wwDBDateTimePicker1, LabelBegDate, "wwDBDateTimePicker1", "LabelBegDate",
         QT_TRANSLATE_NOOP("CartMasksPage", "&Beg Date"), "BegDate",
         QT_TRANSLATE_NOOP("CartMasksPage", "Start date for message"), 0},
        {wwDBDateTimePicker2, LabelEndDate, "wwDBDateTimePicker2", "LabelEndDate",
         QT_TRANSLATE_NOOP("CartMasksPage", "E&nd Date"), "EndDate",
         QT_TRANSLATE_NOOP("CartMasksPage", "End date for message"), 1},
    };
    // Row 4 stays empty as a gap of 8 pixels between the last edit in row 3 and the date labels in
    // row 5.
    lines->setRowMinimumHeight(4, 8);
    for (const PickerDef& def : pickers) {
        def.label = Label(PanelMsgLines, def.labelName, def.caption);
        lines->addWidget(def.label, 5, def.column);
        def.picker = Named(new DBDateTimePicker(PanelMsgLines), def.name);
        def.picker->setDataField(QString::fromLatin1(def.field));
        def.picker->setToolTip(tr(def.hint));
        SetDesignWidth(def.picker, 125);
        lines->addWidget(def.picker, 6, def.column);
        // Makes the ampersand in the caption work: with the English texts, Alt+B goes to the first
        // picker and Alt+N to the second.
        def.label->setBuddy(def.picker);
    }
    // The pickers use columns 0 and 1; column 2 takes the spare width, so they stay together at
    // the left while the edits above span all three.
    lines->setColumnStretch(2, 1);
    row->addWidget(PanelMsgLines, 0, Qt::AlignTop);

    // A viewport also changes width when a scroll bar comes or goes, without any resize of the
    // page, so the viewports are watched themselves.
    for (DBGrid* grid : {DBGrid1, DBGrid2})
        grid->view()->viewport()->installEventFilter(this);
}

// Can be called again with another data module, or with null, which gives every data control a
// null source. The masks are reloaded last because ReloadMasks finds its table through the source
// of DBGrid1.
void CartMasksPage::bind(TDMQXClient* dataModule) {
    dataModule_ = dataModule;
    DbDataSource* categories = dataModule ? dataModule->DSCartCat : nullptr;
    DbDataSource* messages = dataModule ? dataModule->DSMsg : nullptr;
    DBGrid1->setDataSource(categories);
    DBNavigator1->setDataSource(categories);
    DBGrid2->setDataSource(messages);
    DBNavigator2->setDataSource(messages);
    for (DBEdit* edit : {DBEdit1, DBEdit2, DBEdit3})
        edit->setDataSource(messages);
    for (DBDateTimePicker* picker : {wwDBDateTimePicker1, wwDBDateTimePicker2})
        picker->setDataSource(messages);
    ReloadMasks(1);
}

// Tests the connection again, as it may have been lost since the menu enabled its entry, and
// dataModule_ is dereferenced here.
void CartMasksPage::ShowHistory() {
    if (connected())
        TfrmHistory::ShowRecordHistory(dataModule_->ffCartCat, QStringLiteral("Category"),
                                       window());
}

// The null test comes first and guards the dereference, so a page without a data module counts as
// not connected.
bool CartMasksPage::connected() const {
    return dataModule_ && dataModule_->ffClientMain->isActive();
}

// Clearing the list deletes its items, so any QListWidgetItem pointer taken earlier is dangling
// afterwards and the selection is gone. The click handlers therefore work out the row before the
// list is refilled.
void CartMasksPage::showMasks() {
    LBMasks->clear();
    LBMasks->addItems(editor_.Masks());
}

// Acts on code 1 alone, the value bind passes; with any other code the editor and the list stay as
// they are.
void CartMasksPage::ReloadMasks(int code) {
    if (code != 1)
        return;
    // Looked up afresh on each call, since bind may have given the grid another source. Without a
    // source the editor gets a null table.
    editor_.setTable(DBGrid1->dataSource() ? DBGrid1->dataSource()->dataSet() : nullptr);
    editor_.Reload();
    showMasks();
}

// Sets the table first, as ReloadMasks does, and sends the outcome through handle, so the list is
// refilled after a save as well.
void CartMasksPage::SaveMasks() {
    editor_.setTable(DBGrid1->dataSource() ? DBGrid1->dataSource()->dataSet() : nullptr);
    ShownText message;
    handle(editor_.Save(message), message);
}

// Refills the list whatever the result, so that it shows what the editor holds even after a failed
// or refused change. A failure goes to ReportError and a refusal to a warning box; a refusal with
// an empty message passes silently.
void CartMasksPage::handle(CartMaskEditor::Result result, const ShownText& message) {
    showMasks();
    if (result == CartMaskEditor::Result::Failed)
        ReportError(message);
    if (result == CartMaskEditor::Result::Refused && !message.shown.isEmpty())
        ShowMessageDialog(message.shown, MessageDialogType::Warning, MessageDialogButton::OK);
}

void CartMasksPage::abcAddMaskClick() {
    if (!connected())
        return;
    DbDataSource* source = DBGrid1->dataSource();
    // Only completes the prompt's title; it is empty when the grid has no data set.
    const QString category = source && source->dataSet()
                                 ? source->dataSet()->fieldText(QStringLiteral("Category"))
                                 : QString();
    QString mask = QStringLiteral("????");
    if (!PromptForText(tr("Add Mask for ") + category, tr("Enter 4-character Mask: "), -1, -1,
                       mask))
        return;
    ShownText message;
    // handle takes message by reference, so it sees the text that Add wrote whichever argument is
    // evaluated first. The other handlers rely on the same.
    handle(editor_.Add(mask, message), message);
}

void CartMasksPage::abcEditMaskClick() {
    QListWidgetItem* item = LBMasks->currentItem();
    // Qt keeps the current item and the selection apart, so a row can be current without being
    // selected; both are required before a mask is changed.
    if (!item || !item->isSelected()) {
        ShowMessageDialog(tr("You must select a mask before editing."),
                          MessageDialogType::Information, MessageDialogButton::OK);
        return;
    }
    // A copy of the item's text, so a cancelled prompt leaves the list untouched.
    QString mask = item->text();
    if (!PromptForText(tr("Change mask ") + mask, tr("Enter revised mask: "), -1, -1, mask))
        return;
    ShownText message;
    // The list row serves as the editor's index, which works because showMasks adds the masks in
    // the order the editor gives them. Sorting the list would break this. After the call item no
    // longer exists.
    handle(editor_.Replace(LBMasks->row(item), mask, message), message);
}

// Follows the edit handler without its prompt: a selected row is required, and its number is what
// Remove gets.
void CartMasksPage::abcDelMaskClick() {
    QListWidgetItem* item = LBMasks->currentItem();
    if (!item || !item->isSelected()) {
        ShowMessageDialog(tr("You must select a mask before attempting to delete!"),
                          MessageDialogType::Warning, MessageDialogButton::OK);
        return;
    }
    ShownText message;
    handle(editor_.Remove(LBMasks->row(item), message), message);
}

// The mask buttons are not included; SetMasksWritable switches those separately.
void CartMasksPage::SetServerControlsEnabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{DBGrid1, DBNavigator1, DBGrid2, DBNavigator2})
        control->setEnabled(enabled);
}

void CartMasksPage::SetMasksWritable(bool writable) {
    for (QPushButton* b : {abcAddMask, abcEditMask, abcDelMask})
        b->setEnabled(writable);
}

// Column 0 is the only one in each grid, so it gets the whole width left inside the frame and
// beside the scroll bar.
void CartMasksPage::FormResize() {
    for (DBGrid* grid : {DBGrid1, DBGrid2})
        grid->setColumnWidthPixels(0, grid->view()->viewport()->width());
}

// Base is the palette role behind the text of an entry field, so the edits and pickers change
// their background. The grids take just the colour of their fixed cells.
void CartMasksPage::ApplySkinColours(const SkinColours& colours) {
    for (DBEdit* edit : {DBEdit1, DBEdit2, DBEdit3})
        colours.paint(edit, SkinColours::DataEdit, QPalette::Base);
    for (DBDateTimePicker* picker : {wwDBDateTimePicker1, wwDBDateTimePicker2})
        colours.paint(picker, SkinColours::DatePicker, QPalette::Base);
    for (DBGrid* grid : {DBGrid1, DBGrid2})
        grid->setFixedColour(colours.colourFor(SkinColours::GridFixed));
}

// Covers resizes of the page itself; those of a grid's viewport alone come through eventFilter.
void CartMasksPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

// Only watches: the base class's result is returned, so the viewport still handles the event. Qt
// sends a resize event after the new size is set, so FormResize already reads the new width.
bool CartMasksPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        FormResize();
    return QWidget::eventFilter(watched, event);
}
