/*
 * Builds the music page, a grid with its navigator above a box of edits for the current song, and
 * binds these to one data source so that they follow the same record. The column layout lives in
 * fieldList_, one text entry per column; loading, choosing fields and sorting end in
 * applyFieldList, which rebuilds the grid's columns from it, while a dragged width is written back
 * into it. Searching uses a second table and then moves the grid's table to the cart number found.
 * The page can also be built without a data module, so code that uses it tests the pointer or
 * connected() first.
 */
#include "MusicPage.h"

#include "HistoryDlg.h"
#include "SkinColours.h"
#include "ztDlg.h"

#include "data/DM_QXClient.h"
#include "music/GridFieldList.h"
#include "music/GridLayoutStore.h"
#include "music/MusicCursor.h"
#include "music/dbFldList.h"
#include "platform/os/CenterOverForm.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRecordCountLabel.h"
#include "platform/widgets/FocusRegions.h"
#include "platform/widgets/IndexSearchDialog.h"
#include "platform/widgets/LocateDialog.h"
#include "platform/widgets/QxApplication.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Kept as source text and only marked for translation here; tr() looks it up at each use, when the
// translator is in place.
const char* const kGridHint = QT_TRANSLATE_NOOP("MusicPage", "Click on column headers to sort");
const QString kCartNo = QStringLiteral("CartNo");
// A cart number is four characters of any kind, blanks included, upper case as typed.
constexpr int kCartNoLength = 4;

// The sort mark shown in a column title: a small triangle pointing up.
QIcon SortArrowIcon() {
    // Pixel rows count downwards, so the base runs from (1, 8) to (9, 8) and the tip at (5, 2)
    // lies above it.
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x40, 0x90));
    painter.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(9, 8), QPointF(5, 2)}));
    return QIcon(pixmap);
}

// The grid's delete question and the navigator both come here, so a deletion is confirmed the same
// way from either. Any answer but OK keeps the record.
bool AskDelete(QWidget*, const QString& question) {
    return ShowMessageDialog(question, MessageDialogType::Confirmation,
                             MessageDialogButton::OK | MessageDialogButton::Cancel) ==
           MessageDialogResult::OK;
}

// The hint is untranslated source text; createNavigator passes it through tr().
struct NavigatorButton {
    DBNavigator::Button button;
    const char* hint;
};

// The navigator's buttons, left to right.
const NavigatorButton kNavigatorButtons[DBNavigator::kButtonCount] = {
    {DBNavigator::First, QT_TRANSLATE_NOOP("MusicPage", "Move to first record")},
    {DBNavigator::PriorPage, QT_TRANSLATE_NOOP("MusicPage", "Move backward 10 records")},
    {DBNavigator::Prior, QT_TRANSLATE_NOOP("MusicPage", "Move to prior record")},
    {DBNavigator::Next, QT_TRANSLATE_NOOP("MusicPage", "Move to next record")},
    {DBNavigator::NextPage, QT_TRANSLATE_NOOP("MusicPage", "Move forward 10 records")},
    {DBNavigator::Last, QT_TRANSLATE_NOOP("MusicPage", "Move to last record")},
    {DBNavigator::Insert, QT_TRANSLATE_NOOP("MusicPage", "Insert new record")},
    {DBNavigator::Delete, QT_TRANSLATE_NOOP("MusicPage", "Delete current record")},
    {DBNavigator::Edit, QT_TRANSLATE_NOOP("MusicPage", "Edit current record")},
    {DBNavigator::Post, QT_TRANSLATE_NOOP("MusicPage", "Post changes of current record")},
    {DBNavigator::Cancel, QT_TRANSLATE_NOOP("MusicPage", "Cancel changes made to current record")},
    {DBNavigator::Refresh, QT_TRANSLATE_NOOP("MusicPage", "Refresh the contents of the dataset")},
    {DBNavigator::SaveBookmark, QT_TRANSLATE_NOOP("MusicPage", "Bookmark current record")},
    {DBNavigator::RestoreBookmark, QT_TRANSLATE_NOOP("MusicPage", "Go back to saved bookmark")},
};

} // namespace

// The order of the steps matters: the title images are filled before createGrid hands them to the
// grid, the grid exists before the navigator takes it as its focus control, and all three parts
// exist before the focus regions and the layout refer to them.
MusicPage::MusicPage(TDMQXClient* dataModule, QWidget* parent)
    : QWidget(parent), dataModule_(dataModule), fieldList_(GridFieldList::musicDefault()) {
    setObjectName(QStringLiteral("MusicPage"));
    ImageListGridTitle.append(SortArrowIcon());
    createGrid();
    createNavigator();
    createRecordBox();
    // F6 and Shift+F6 go between the grid and the record's edits.
    new FocusRegions(this, {wwDBGridMusic, GBMusicRecord});
    if (dataModule_) {
        // Every stored cart number is in capitals: the finders seek them so.
        dataModule_->wwSDlgMusic->setUpperCaseFields({kCartNo});
        dataModule_->wwLocateDlgMusic->setUpperCaseFields({kCartNo});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(wwDBGridMusic, 1);
    layout->addWidget(wwDBNavigator1);
    layout->addWidget(GBMusicRecord);
    nameForScreenReaders();
    applyFieldList();
    // Bound once its columns are known: binding sizes the columns, and sizes taken
    // before would be read back as widths the user dragged.
    if (dataModule_)
        wwDBGridMusic->setDataSource(dataModule_->DSEditMusic);
}

void MusicPage::nameForScreenReaders() {
    wwDBGridMusic->view()->setAccessibleName(tr("Music library"));
}

void MusicPage::createGrid() {
    wwDBGridMusic = new DBGrid(this);
    wwDBGridMusic->setObjectName(QStringLiteral("wwDBGridMusic"));
    wwDBGridMusic->setToolTip(tr(kGridHint));
    wwDBGridMusic->setOptions(DBGrid::Options(DBGrid::TitleRow) | DBGrid::Indicator |
                              DBGrid::ColumnResize | DBGrid::Lines | DBGrid::Editing |
                              DBGrid::ConfirmDelete | DBGrid::AlternateRows | DBGrid::WordWrap);
    wwDBGridMusic->setDeleteQuestion(AskDelete);
    // One image and one hint, so the sort mark is image 0 of the titles.
    wwDBGridMusic->setTitleImages(ImageListGridTitle, {tr("Sort order")});
    wwDBGridMusic->setFixedColour(palette().color(QPalette::Button));
    // Cells show their whole text as a hint.
    wwDBGridMusic->setCellHint([](const QString&, const QVariant& value) {
        // An empty or blank cell has no text to show, so it falls back to the sorting hint.
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? tr(kGridHint) : text;
    });
    QTableView* view = wwDBGridMusic->view();
    QHeaderView* titles = view->horizontalHeader();
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setSectionsClickable(true);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(8);
    titles->setFont(titleFont);
    // The height follows the 8 point title font plus 8 pixels of padding, so a larger title font
    // makes the row taller without a change here.
    titles->setFixedHeight(QFontMetrics(titleFont).height() + 8); // one line
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only the alternate row colour is changed, on a copy of the view's own palette, so its other
    // colours stay as they were.
    QPalette rows = view->palette();
    rows.setColor(QPalette::AlternateBase, rows.color(QPalette::ToolTipBase));
    view->setPalette(rows);
    connect(wwDBGridMusic, &DBGrid::titleClicked, this, &MusicPage::wwDBGridMusicTitleButtonClick);
    connect(wwDBGridMusic, &DBGrid::columnResized, this, &MusicPage::onColumnResized);

    GridPopupMenu = new QMenu(this);
    GridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    puMnuFieldSelect = GridPopupMenu->addAction(tr("&Select Fields to Display"));
    puMnuFieldSelect->setObjectName(QStringLiteral("puMnuFieldSelect"));
    GridPopupMenu->addSeparator();
    puMnuExportData = GridPopupMenu->addAction(tr("&Export Data"));
    puMnuExportData->setObjectName(QStringLiteral("puMnuExportData"));
    GridPopupMenu->addSeparator();
    puMnuHistory = GridPopupMenu->addAction(tr("&History..."));
    puMnuHistory->setObjectName(QStringLiteral("puMnuHistory"));
    connect(puMnuHistory, &QAction::triggered, this, &MusicPage::ShowHistory);
    // The items are enabled or disabled each time the menu opens, because the connection can come
    // or go while the page is on screen.
    connect(GridPopupMenu, &QMenu::aboutToShow, this, &MusicPage::GridPopupMenuPopup);
    connect(puMnuFieldSelect, &QAction::triggered, this, &MusicPage::SelectGridFields);
    connect(puMnuExportData, &QAction::triggered, this, &MusicPage::exportDataRequested);
    wwDBGridMusic->setContextMenu(GridPopupMenu);
}

void MusicPage::createNavigator() {
    wwDBNavigator1 = new DBNavigator(this);
    wwDBNavigator1->setObjectName(QStringLiteral("wwDBNavigator1"));
    DBNavigator::Buttons all;
    for (const NavigatorButton& b : kNavigatorButtons)
        all |= b.button;
    wwDBNavigator1->setVisibleButtons(all);
    // The buttons stand in the order above, each with its hint.
    auto* row = static_cast<QBoxLayout*>(wwDBNavigator1->layout());
    // Each button is taken out and put back at its final place: after the pass for i, places 0 to
    // i are settled and the rest have moved right. The table is sized by kButtonCount, so a button
    // added to DBNavigator needs a row there as well; a missing row would be filled with zeros and
    // give a null hint. The cast above relies on the navigator having a box layout.
    for (int i = 0; i < DBNavigator::kButtonCount; ++i) {
        QToolButton* button = wwDBNavigator1->button(kNavigatorButtons[i].button);
        wwDBNavigator1->setHint(kNavigatorButtons[i].button, tr(kNavigatorButtons[i].hint));
        row->removeWidget(button);
        row->insertWidget(i, button);
    }
    wwDBNavigator1->setAutoRepeat(true);
    wwDBNavigator1->setFocusControl(wwDBGridMusic);
    wwDBNavigator1->setAskDiscard(ConfirmYesNo);
    // The navigator is a child of this page, so the captured pointer stays good for as long as its
    // buttons can be pressed.
    wwDBNavigator1->setConfirmDelete([this] { return AskDelete(this, tr("Delete record?")); });
    wwDBNavigator1->setFixedHeight(25);
    if (dataModule_)
        wwDBNavigator1->setDataSource(dataModule_->DSEditMusic);
}

void MusicPage::createRecordBox() {
    GBMusicRecord = new QGroupBox(tr(" Music Record Information "), this);
    GBMusicRecord->setObjectName(QStringLiteral("GBMusicRecord"));
    // Qt passes a group box's font on to its children. Bold is meant for the box title alone, so
    // each edit, label and the record count is given the plain font explicitly.
    QFont bold = GBMusicRecord->font();
    bold.setBold(true);
    GBMusicRecord->setFont(bold);
    QFont plain = font();
    plain.setBold(false);

    // Makes one edit bound to a field of the edited table. The edits are created in the order cart
    // number, title, artist, note, and Qt's Tab order follows the order of creation.
    auto edit = [&](const char* name, const char* field, const char* hint) {
        auto* e = new DBEdit(GBMusicRecord);
        e->setObjectName(QString::fromLatin1(name));
        e->setFont(plain);
        e->setToolTip(tr(hint));
        e->setDataField(QString::fromLatin1(field));
        if (dataModule_)
            e->setDataSource(dataModule_->DSEditMusic);
        return e;
    };
    // The buddy ties the caption to its edit, which also lets a screen reader announce the edit by
    // that caption. The edits therefore have to exist before their labels.
    auto label = [&](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(tr(text), GBMusicRecord);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(plain);
        l->setBuddy(buddy);
        return l;
    };
    wwDBCartNo = edit("wwDBCartNo", "CartNo",
                      QT_TRANSLATE_NOOP("MusicPage", "Cart number - must be unique"));
    wwDBCartNo->setFixedLength(kCartNoLength);
    // Six letters W plus 12 pixels leave room for four wide characters and the frame. The measure
    // is taken after edit() has set the plain font, so it fits the text as shown.
    wwDBCartNo->setMaximumWidth(
        wwDBCartNo->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWW")) + 12);
    wwDBTitle = edit("wwDBTitle", "Title",
                     QT_TRANSLATE_NOOP("MusicPage", "The title of the song - max 70 characters"));
    // The macro only marks the word for translation and leaves the literal unchanged, so the field
    // name stays "Artist" in every language.
    wwDBArtist =
        edit("wwDBArtist", QT_TRANSLATE_NOOP("MusicPage", "Artist"),
             QT_TRANSLATE_NOOP("MusicPage", "The artist for the song - max 70 characters"));
    wwDBMisc = edit("wwDBMisc", "Misc",
                    QT_TRANSLATE_NOOP("MusicPage", "A note of your choosing - max 70 characters"));
    LabelCartNo = label("LabelCartNo", QT_TRANSLATE_NOOP("MusicPage", "Cart Number"), wwDBCartNo);
    LabelTitle = label("LabelTitle", QT_TRANSLATE_NOOP("MusicPage", "Song Title"), wwDBTitle);
    LabelArtist = label("LabelArtist", QT_TRANSLATE_NOOP("MusicPage", "Artist"), wwDBArtist);
    LabelMisc = label("LabelMisc", QT_TRANSLATE_NOOP("MusicPage", "Miscellaneous"), wwDBMisc);

    abcDBRecordCount1 = new DBRecordCountLabel(GBMusicRecord);
    abcDBRecordCount1->setObjectName(QStringLiteral("abcDBRecordCount1"));
    abcDBRecordCount1->setFont(plain);
    abcDBRecordCount1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (dataModule_)
        abcDBRecordCount1->setDataSource(dataModule_->DSEditMusic);

    // Column 0 holds the captions. The cart number shares its row with the record count in column
    // 2, while the other edits span columns 1 and 2; column 1 takes up the spare width.
    auto* grid = new QGridLayout(GBMusicRecord);
    grid->addWidget(LabelCartNo, 0, 0);
    grid->addWidget(wwDBCartNo, 0, 1, Qt::AlignLeft);
    grid->addWidget(abcDBRecordCount1, 0, 2);
    grid->addWidget(LabelTitle, 1, 0);
    grid->addWidget(wwDBTitle, 1, 1, 1, 2);
    grid->addWidget(LabelArtist, 2, 0);
    grid->addWidget(wwDBArtist, 2, 1, 1, 2);
    grid->addWidget(LabelMisc, 3, 0);
    grid->addWidget(wwDBMisc, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
}

// False without a data module too, so a true result also means that dataModule_ may be used.
bool MusicPage::connected() const {
    return dataModule_ && dataModule_->ffClientMain->isActive();
}

// Runs one of the search dialogs and moves the grid to its result. The finder returns false when
// nothing was chosen, and then the grid stays where it is. Otherwise the cart number is read from
// the search table's current record and sought in the edited table. If that fails while the table
// is in Browse, nothing is shown; an error is reported only when a song is still being edited or
// inserted.
void MusicPage::runFinder(const std::function<bool()>& finder) {
    if (!connected()) {
        ShowMessageDialog(tr("There is no connection to the database."), MessageDialogType::Warning,
                          MessageDialogButton::OK);
        return;
    }
    // Set before the finder opens its dialog, from the grid's present title colour, which
    // ApplySkinColours may have changed.
    dataModule_->DialogColor = wwDBGridMusic->fixedColour();
    if (!finder())
        return;
    DbTable& music = *dataModule_->ffEditMusic;
    // Moving posts a song being edited; a post the server refuses is reported like
    // any other, and the song stays in edit.
    if (!MusicCursor::gotoCartNo(music, dataModule_->ffMusicSearch->fieldText(kCartNo)) &&
        music.state() != DbTable::State::Browse)
        ReportError(music.lastReport());
}

void MusicPage::SearchMusic() {
    runFinder([this] { return dataModule_->wwSDlgMusic->execute(window()); });
}

void MusicPage::LocateMusic() {
    // The index is set inside the finder, not before the call, because runFinder has by then
    // checked the connection; without a data module this line would use a null pointer.
    runFinder([this] {
        // Find First and Find Next go through the songs in the order the grid shows.
        dataModule_->ffMusicSearch->setIndexName(dataModule_->ffEditMusic->indexName());
        return dataModule_->wwLocateDlgMusic->execute(window());
    });
}

void MusicPage::GridPopupMenuPopup() {
    const bool enabled = connected();
    puMnuFieldSelect->setEnabled(enabled);
    puMnuExportData->setEnabled(enabled);
    puMnuHistory->setEnabled(enabled);
}

// The connection is tested again here, as it can be lost between the opening of the menu and the
// click.
void MusicPage::ShowHistory() {
    if (connected())
        TfrmHistory::ShowRecordHistory(dataModule_->ffEditMusic, kCartNo, window());
}

// Offers the table's fields for display and merges the answer into the layout. The list of fields
// comes from the open table, the marks for those now shown come from fieldList_, and nothing
// changes unless the dialog is accepted.
void MusicPage::SelectGridFields() {
    DbDataSource* source = wwDBGridMusic->dataSource();
    DbTable* dataSet = source ? source->dataSet() : nullptr;
    if (!dataSet || !dataSet->isActive() || !dataModule_) {
        ShowMessageDialog(tr("Columns cannot be retrieved because the table is inactive."),
                          MessageDialogType::Information, MessageDialogButton::OK);
        return;
    }
    QVector<DbFieldDef> fields;
    dataModule_->GetFieldList(dataSet, fields);
    QStringList names;
    for (const DbFieldDef& field : fields)
        names.append(field.name);
    // The answer is read by position below, so names must keep the order of fields: shown[i]
    // belongs to fields[i].
    const QVector<bool> shown = GridFieldList::shownFields(fieldList_, names);
    TfrmFieldList form(window());
    for (int i = 0; i < fields.size(); ++i)
        form.addField({fields[i].name, shown[i], fields[i].displayWidth(), fields[i].name});
    CenterOverForm(window(), &form);
    if (form.exec() != QDialog::Accepted)
        return;
    setFieldList(GridFieldList::applyChoices(fieldList_, form.choices()));
}

// Reads the stored layout into fieldList_. A failure is shown as a warning and does not stop the
// page: the columns are built from the list in either case.
void MusicPage::LoadLayout(const TIniEditor& ini) {
    QString error;
    if (!GridLayoutStore(kMusicGridSection).load(ini, fieldList_, error))
        ShowMessageDialog(error, MessageDialogType::Warning, MessageDialogButton::OK);
    applyFieldList();
}

// Widths dragged by the user are saved too, since onColumnResized has already written them into
// the list.
void MusicPage::SaveLayout(TIniEditor& ini) const {
    GridLayoutStore(kMusicGridSection).save(ini, fieldList_);
}

// The grid's title colour is also what runFinder passes on as the dialog colour, so the search
// windows opened later follow the skin.
void MusicPage::ApplySkinColours(const SkinColours& colours) {
    wwDBGridMusic->setFixedColour(colours.colourFor(SkinColours::GridTitle));
    for (DBEdit* edit : {wwDBCartNo, wwDBTitle, wwDBArtist, wwDBMisc})
        colours.paint(edit, SkinColours::DataEdit, QPalette::Base);
}

// The list's type is written out because the controls are of different classes, from which the
// compiler could not deduce one.
void MusicPage::SetServerControlsEnabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{wwDBGridMusic, wwDBNavigator1, abcDBRecordCount1})
        control->setEnabled(enabled);
}

void MusicPage::wwDBGridMusicTitleButtonClick(const QString& fieldName) {
    if (!dataModule_)
        return;
    // A field without an index of its own keeps the order as it was, silently.
    if (MusicCursor::sortByField(*dataModule_->ffEditMusic, fieldName))
        wwDBGridMusicCalcTitleImage();
}

// The sort mark is part of each column's description, so the columns are rebuilt to move it from
// the old title to the new one. Widths survive this because they are kept in fieldList_.
void MusicPage::wwDBGridMusicCalcTitleImage() {
    applyFieldList();
}

void MusicPage::setFieldList(const QStringList& entries) {
    fieldList_ = entries;
    applyFieldList();
}

// Turns the list into grid columns, one for each entry and in the same order; onColumnResized
// relies on this when it uses a column number as an index into the list. Call it after each change
// to the list that the grid does not show yet.
void MusicPage::applyFieldList() {
    QVector<DBGridColumn> columns;
    // The const view keeps the loop from detaching, and so copying, the shared list.
    for (const QString& entry : std::as_const(fieldList_)) {
        DBGridColumn column;
        column.fieldName = GridFieldList::fieldName(entry);
        column.width = GridFieldList::width(entry);
        column.title = GridFieldList::title(entry);
        column.readOnly = GridFieldList::readOnly(entry);
        column.titleImage =
            dataModule_ ? MusicCursor::titleImageIndex(*dataModule_->ffEditMusic, column.fieldName)
                        : -1;
        column.hint = tr(kGridHint);
        // The length limit of the cart number edit is repeated for the grid's column, so that a
        // cell edited in place keeps to four characters as well. Case is ignored in the field name
        // of a layout entry.
        if (column.fieldName.compare(kCartNo, Qt::CaseInsensitive) == 0)
            column.fixedLength = kCartNoLength;
        columns.append(column);
    }
    wwDBGridMusic->setColumns(columns);
}

// Numbers outside the list are ignored: with five entries, 0 to 4 are accepted. Dragging column 2
// to 30 characters rewrites entry 2 alone. The columns are not rebuilt, as the grid already has
// the new width.
void MusicPage::onColumnResized(int column, int chars) {
    if (column < 0 || column >= fieldList_.size())
        return;
    // A width dragged by the user is kept in the list, in characters.
    fieldList_[column] = GridFieldList::withWidth(fieldList_[column], chars);
}
