#include "DBGrid.h"

#include "DBGridAccessible.h"
#include "DBGridDelegate.h"
#include "FixedLengthValidator.h"
#include "QxApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWheelEvent>

#include <cmath>

DBGrid::Options DBGrid::defaultOptions() {
    // AlternateRows and WordWrap stay off until a caller asks for them.
    return Options(TitleRow) | Indicator | ColumnResize | Lines | Editing | ConfirmDelete;
}

DBGrid::DBGrid(QWidget* parent)
    : QWidget(parent), link_(this), view_(new QTableView(this)),
      bar_(new QScrollBar(Qt::Vertical, this)) {
    // A screen reader reads the grid as a table of the whole data set.
    static const bool accessible = [] {
        QAccessible::installFactory(&DBGridAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(bar_);
    view_->setObjectName(QStringLiteral("view"));
    bar_->setObjectName(QStringLiteral("recordBar"));
    view_->setModel(&model_);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setTabKeyNavigation(true);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    view_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->verticalHeader()->setHighlightSections(false);
    view_->setItemDelegate(new DBGridDelegate(
        model_,
        [this] {
            DbTable* table = link_.activeTable();
            if (table && table->edit())
                return true;
            if (table)
                ReportError(table->lastReport());
            return false;
        },
        [this] { cancelEdit(); }, this));
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    setFocusProxy(view_);
    bar_->setRange(0, 2);
    bar_->setPageStep(1);

    connect(&link_, &DataControlLink::recordChanged, this, &DBGrid::onRecordChanged);
    connect(&link_, &DataControlLink::stateChanged, this, [this] {
        if (model_.table() != link_.table())
            onRecordChanged();
        model_.stateChanged();
        updateBar();
    });
    connect(&link_, &DataControlLink::fieldChanged, &model_, &DBGridModel::fieldChanged);
    connect(&link_, &DataControlLink::updateData, this, &DBGrid::updateData);
    connect(&link_, &DataControlLink::rowsChanged, this, &DBGrid::onRowsChanged);
    connect(&model_, &DBGridModel::writeFailed, this,
            [](const ShownText& error) { ReportError(error); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DBGrid::onCurrentChanged);
    // A width set by the user (or in pixels) is kept in characters, so that the column
    // keeps it when the font or the look changes.
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int pixels) {
                if (applyingWidths_ || column < 0 || column >= model_.columns().size())
                    return;
                model_.setWidthInChars(column, charsForColumnWidth(pixels));
                emit columnResized(column, model_.widthInChars(column));
            });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < model_.columns().size())
            emit titleClicked(model_.columns()[section].fieldName);
    });
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (contextMenu_)
            contextMenu_->popup(view_->viewport()->mapToGlobal(pos));
    });
    connect(bar_, &QScrollBar::actionTriggered, this, &DBGrid::onBarAction);
    connect(bar_, &QScrollBar::sliderReleased, this, [this] {
        if (bar_->value() == bar_->minimum())
            run([](DbTable& t) { return t.first(); }, 0);
        else if (bar_->value() == bar_->maximum())
            run([](DbTable& t) { return t.last(); }, visibleRows() - 1);
        else
            updateBar();
    });
    setOptions(defaultOptions());
}

// The view goes first, while the rows it shows (which a screen reader may still ask
// for as it goes) are there; what it sends while it goes is no longer the grid's to
// filter, as the view is by then only part of one.
DBGrid::~DBGrid() {
    view_->viewport()->removeEventFilter(this);
    view_->removeEventFilter(this);
    delete view_;
}

void DBGrid::setColumns(const QVector<DBGridColumn>& columns) {
    applyingWidths_ = true; // the new sections' first widths are not the user's
    const QString marks = accessibleTitleMarks();
    model_.setColumns(columns);
    applyColumnWidths();
    reload();
    // A new sort order is told to a screen reader.
    if (QAccessible::isActive() && accessibleTitleMarks() != marks) {
        QAccessibleEvent event(view_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString DBGrid::accessibleTitleMarks() const {
    QStringList marks;
    for (int c = 0; c < model_.columns().size(); ++c)
        marks.append(model_.titleImageText(c));
    return marks.join(QLatin1Char('\n'));
}

// Field names are compared without regard to case, and the first match wins when a field is shown
// twice.
int DBGrid::columnOf(const QString& fieldName) const {
    for (int c = 0; c < model_.columns().size(); ++c)
        if (model_.columns()[c].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// applyingWidths_ is not set here, so the new width takes the same way as a user's drag: the
// sectionResized handler keeps it in characters and emits columnResized.
void DBGrid::setColumnWidthPixels(int column, int pixels) {
    view_->setColumnWidth(column, pixels);
}

// With an advance of 7.3 pixels this gives 8, so ten characters get 80 pixels where 73 are needed.
// It is at least 1, as charsForColumnWidth() divides by it.
int DBGrid::charWidth() const {
    // Rounded up, so that N of them hold a run of N however the advances add up.
    return std::max(
        1, int(std::ceil(QFontMetricsF(view_->font()).horizontalAdvance(QLatin1Char('W')))));
}

int DBGrid::cellMargins() const {
    // A cell's text stands this far in from either side, and a cell line takes a pixel.
    const int textMargin =
        view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    // A text margin of 3 gives 6 pixels, or 7 with cell lines shown.
    return 2 * textMargin + (view_->showGrid() ? 1 : 0);
}

// With 8 pixels a character and margins of 7, ten characters take 87 pixels. A visible title that
// needs more room widens the column beyond that.
int DBGrid::columnWidthForChars(int column, int chars) const {
    const int cells = chars * charWidth() + cellMargins();
    if (!(options_ & TitleRow))
        return cells;
    return std::max(cells, view_->horizontalHeader()->sectionSizeHint(column));
}

// The reverse of columnWidthForChars(), with half a character added to round to the nearest. At 8
// pixels a character and margins of 7, 87 pixels give 84 / 8 = 10, 90 still give 10 and 91 give
// 11. A column narrower than its margins counts as one character.
int DBGrid::charsForColumnWidth(int pixels) const {
    const int width = charWidth();
    return std::max(1, (pixels - cellMargins() + width / 2) / width);
}

int DBGrid::columnWidthPixels(int column) const {
    return view_->columnWidth(column);
}

void DBGrid::setOptions(Options options) {
    // Stored first, because editable() below reads options_.
    options_ = options;
    view_->horizontalHeader()->setVisible(options & TitleRow);
    view_->verticalHeader()->setVisible(options & Indicator);
    view_->horizontalHeader()->setSectionResizeMode(
        options & ColumnResize ? QHeaderView::Interactive : QHeaderView::Fixed);
    view_->setShowGrid(options & Lines);
    view_->setAlternatingRowColors(options & AlternateRows);
    view_->setWordWrap(options & WordWrap);
    view_->setTextElideMode(options & WordWrap ? Qt::ElideNone : Qt::ElideRight);
    model_.setReadOnly(!editable());
    view_->setEditTriggers(options & Editing ? QAbstractItemView::AnyKeyPressed |
                                                   QAbstractItemView::DoubleClicked |
                                                   QAbstractItemView::EditKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
    const int lines = options & WordWrap ? 2 : 1;
    view_->verticalHeader()->setMinimumSectionSize(1);
    // The row height visibleRows() divides by: with a font 16 pixels high a row takes 22, or 38
    // when text wraps. As this changes how many rows fit, the window is read again at the end.
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * lines + 6);
    reload();
}

// fixedColour() reads the colour back from the Button role of the horizontal header, so that role
// has to stay among those set here.
void DBGrid::setFixedColour(const QColor& colour) {
    for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
        QPalette palette = header->palette();
        palette.setColor(QPalette::Button, colour);
        palette.setColor(QPalette::Window, colour);
        header->setPalette(palette);
    }
}

QColor DBGrid::fixedColour() const {
    return view_->horizontalHeader()->palette().color(QPalette::Button);
}

// A row that fits only in part isn't counted: 230 pixels at 22 a row give 10. The result is at
// least 1, so that even a grid without height asks for the current record.
int DBGrid::visibleRows() const {
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    return std::max(1, view_->viewport()->height() / rowHeight);
}

void DBGrid::applyColumnWidths() {
    // setColumnWidth() sends sectionResized at once. Without the flag, a column widened to fit its
    // title would have that larger width stored as its number of characters.
    applyingWidths_ = true;
    for (int c = 0; c < model_.columns().size(); ++c)
        view_->setColumnWidth(c, columnWidthForChars(c, model_.widthInChars(c)));
    applyingWidths_ = false;
}

bool DBGrid::editable() const {
    return (options_ & Editing) && link_.canWrite();
}

void DBGrid::onRecordChanged() {
    // A library opened read-only (or back to writable) shows in the cells' flags.
    model_.setReadOnly(!editable());
    // Another table: the view lets go of its state on the old rows first, then the model takes the
    // new table. The rows themselves are read by reloadAt() at the end.
    if (model_.table() != link_.table()) {
        applyingWidths_ = true;
        view_->reset();
        model_.setTable(link_.table());
        // With no columns given, one is made for each field; title and width are left unset, so
        // the model falls back on the field's name and display width.
        if (model_.columns().isEmpty() && link_.table()) {
            QVector<DBGridColumn> all;
            for (const DbFieldDef& field : link_.table()->fields()) {
                DBGridColumn column;
                column.fieldName = field.name;
                all.append(column);
            }
            model_.setColumns(all);
        }
        applyColumnWidths();
    }
    if (pendingScreenRow_ >= 0)
        return; // the grid's own move re-reads when it is done
    // A record already on the screen keeps its place; others come in where the
    // current row stood.
    DbTable* table = link_.activeTable();
    // If the cursor stands on screen row 3 and a finder moves it to a record already shown in row
    // 7, the rows stay put and the highlight goes to 7. A record that isn't in the window is
    // placed in row 3.
    const int onScreen = table ? model_.rowOf(table->bookmark()) : -1;
    reloadAt(onScreen >= 0 ? onScreen : screenRow_);
}

void DBGrid::reload() {
    reloadAt(screenRow_);
}

// Others changed rows while this grid's record is edited: the rows around it are read
// again without disturbing the cell being typed in.
void DBGrid::onRowsChanged() {
    if (pendingScreenRow_ >= 0)
        return;
    if (!link_.isEditing()) {
        reload();
        return;
    }
    syncing_ = true;
    const bool ok = model_.refreshRows(visibleRows());
    if (model_.currentRow() >= 0)
        screenRow_ = model_.currentRow();
    syncing_ = false;
    updateBar();
    if (!ok)
        ReportError(link_.table()->lastReport());
}

void DBGrid::reloadAt(int screenRow) {
    const int column = std::max(view_->currentIndex().column(), 0);
    syncing_ = true;
    const bool ok = model_.reload(visibleRows(), screenRow);
    if (model_.currentRow() >= 0) {
        screenRow_ = model_.currentRow();
        view_->setCurrentIndex(
            model_.index(screenRow_, std::min(column, model_.columnCount() - 1)));
    }
    syncing_ = false;
    updateBar();
    if (!ok)
        ReportError(link_.table()->lastReport());
}

void DBGrid::updateBar() {
    DbTable* table = link_.activeTable();
    bar_->setEnabled(table && !table->isEmpty());
    // The thumb stands for the rows on screen: at the top while they include the
    // first row, at the bottom while they include the last one.
    int position = 1;
    // When the whole table fits on the screen both ends show, and the top wins.
    if (!table || table->isEmpty() || model_.showsFirstRow())
        position = 0;
    else if (model_.showsLastRow())
        position = 2;
    // The slider's position is set rather than its value, because onBarAction() gets here while
    // the bar has moved its position but not yet taken it over as its value; this overrides the
    // bar's own step.
    bar_->setSliderPosition(position);
}

// What is typed in an open cell belongs to the record: it is written before the
// record is posted or left, whoever posts or moves it (the navigator, a finder,
// the window closing). An incomplete entry is refused and stays in its cell.
void DBGrid::updateData() {
    // The cast relies on the view still having the delegate set in the constructor.
    const auto* delegate = static_cast<const DBGridDelegate*>(view_->itemDelegate());
    QWidget* editor = delegate->openEditor();
    DbTable* table = link_.activeTable();
    if (!editor || editor->isHidden() || !table) // a closed editor is hidden until it goes
        return;
    auto* line = qobject_cast<QLineEdit*>(editor);
    const auto* rule =
        line ? qobject_cast<const FixedLengthValidator*>(line->validator()) : nullptr;
    const int f = model_.fieldOf(delegate->openEditorColumn());
    // A short entry is refused only if it differs from what the field holds, so an old value that
    // is too short doesn't block a record whose cell was merely opened.
    if (rule && !line->hasAcceptableInput() && f >= 0 &&
        line->text() != table->fieldText(table->fields()[f].name)) {
        table->refuseUpdate(rule->refusal(table->fields()[f].name));
        return;
    }
    // Takes the view's normal way of committing, which ends in DBGridModel::setData().
    emit view_->itemDelegate()->commitData(editor);
}

void DBGrid::run(const std::function<bool(DbTable&)>& step, int screenRow) {
    DbTable* table = link_.activeTable();
    if (!table)
        return;
    pendingScreenRow_ = std::max(screenRow, 0);
    const bool ok = step(*table);
    const ShownText error = ok ? ShownText() : table->lastReport();
    pendingScreenRow_ = -1;
    reloadAt(std::max(screenRow, 0));
    if (!ok)
        ReportError(error);
}

bool DBGrid::handleKey(QKeyEvent* key) {
    DbTable* table = link_.activeTable();
    if (!table)
        return false;
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const int page = visibleRows() - 1;
    const int bottom = visibleRows() - 1;
    switch (key->key()) {
    case Qt::Key_Up:
        run([](DbTable& t) { return t.checkBrowseMode() && (t.prior() || t.bof()); },
            screenRow_ - 1);
        return true;
    case Qt::Key_Down:
        if (table->state() == DbTable::State::Insert && !table->isModified()) {
            // The new record goes; the one below it comes up into its row.
            run([](DbTable& t) { return t.checkBrowseMode(); }, screenRow_);
            return true;
        }
        run([](DbTable& t) { return t.checkBrowseMode() && (t.next() || t.eof()); },
            std::min(screenRow_ + 1, bottom));
        return true;
    case Qt::Key_PageUp:
        run([page](DbTable& t) { return t.moveBy(-std::max(page, 1)) || t.bof(); }, screenRow_);
        return true;
    case Qt::Key_PageDown:
        run([page](DbTable& t) { return t.moveBy(std::max(page, 1)) || t.eof(); }, screenRow_);
        return true;
    case Qt::Key_Home:
        if (!ctrl)
            return false;
        run([](DbTable& t) { return t.first(); }, 0);
        return true;
    case Qt::Key_End:
        if (!ctrl)
            return false;
        run([](DbTable& t) { return t.last(); }, bottom);
        return true;
    case Qt::Key_Insert:
        if (!editable() || key->modifiers() != Qt::NoModifier)
            return false;
        run([](DbTable& t) { return t.insert(); }, screenRow_);
        return true;
    case Qt::Key_Delete:
        if (!ctrl || !editable())
            return false;
        deleteRecord();
        return true;
    case Qt::Key_Escape:
        cancelEdit();
        return true;
    case Qt::Key_Menu:
        popupContextMenuAtCell();
        return true;
    case Qt::Key_F10:
        if (key->modifiers() != Qt::ShiftModifier)
            return false;
        popupContextMenuAtCell();
        return true;
    default:
        return false;
    }
}

void DBGrid::deleteRecord() {
    DbTable* table = link_.activeTable();
    if (!table || (table->isEmpty() && table->state() != DbTable::State::Insert))
        return;
    if (options_ & ConfirmDelete) {
        const DeleteQuestion ask =
            deleteQuestion_ ? deleteQuestion_ : [](QWidget* grid, const QString& question) {
                return QMessageBox::question(grid, QApplication::applicationDisplayName(), question,
                                             QMessageBox::Ok | QMessageBox::Cancel) ==
                       QMessageBox::Ok;
            };
        if (!ask(this, tr("Delete record?")))
            return;
    }
    run([](DbTable& t) { return t.deleteRecord(); }, screenRow_);
}

// Does nothing unless a record is being edited, so Esc can call it at any time.
void DBGrid::cancelEdit() {
    if (link_.isEditing())
        run(
            [](DbTable& t) {
                t.cancel();
                return true;
            },
            screenRow_);
}

void DBGrid::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A move within the row changes just the column and leaves the cursor alone.
    if (syncing_ || !current.isValid() || current.row() == previous.row())
        return;
    // Bookmark and row are taken now and captured by value, since the window may have been read
    // again by the time the queued call runs.
    const DbBookmark target = model_.bookmarkAt(current.row());
    const int row = current.row();
    // After the view has finished with the click or key that moved it.
    QMetaObject::invokeMethod(
        this,
        [this, target, row] {
            if (target == 0)
                reload(); // back onto the record being inserted
            else
                run([target](DbTable& t) { return t.checkBrowseMode() && t.gotoBookmark(target); },
                    row);
        },
        Qt::QueuedConnection);
}

// Arrow clicks move by one record and keep the highlight within the screen; page clicks move by a
// screen less one row and leave the highlight where it is.
void DBGrid::onBarAction(int action) {
    const int bottom = visibleRows() - 1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        run([](DbTable& t) { return t.next() || t.eof(); }, std::min(screenRow_ + 1, bottom));
        break;
    case QAbstractSlider::SliderSingleStepSub:
        run([](DbTable& t) { return t.prior() || t.bof(); }, screenRow_ - 1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        run([bottom](DbTable& t) { return t.moveBy(std::max(bottom, 1)) || t.eof(); }, screenRow_);
        break;
    case QAbstractSlider::SliderPageStepSub:
        run([bottom](DbTable& t) { return t.moveBy(-std::max(bottom, 1)) || t.bof(); }, screenRow_);
        break;
    case QAbstractSlider::SliderToMinimum:
        run([](DbTable& t) { return t.first(); }, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        run([](DbTable& t) { return t.last(); }, bottom);
        break;
    default:
        return; // dragging: decided when the slider is released
    }
    // Puts the thumb back even when run() had no table to work on.
    updateBar();
}

// Another font or look measures characters and titles anew.
void DBGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        QMetaObject::invokeMethod(this, &DBGrid::applyColumnWidths, Qt::QueuedConnection);
}

// The keys the grid has of its own go to it before any key of the page it stands on
// (the navigator's F2 puts the record in edit; in the grid, F2 opens the cell).
bool DBGrid::ownsKey(const QKeyEvent* key) const {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_F2:
    case Qt::Key_Insert:
    case Qt::Key_Escape:
        return mods == Qt::NoModifier;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
        return mods == Qt::ControlModifier;
    default:
        return false;
    }
}

// The context menu key (or Shift+F10) opens the menu over the current cell.
void DBGrid::popupContextMenuAtCell() {
    if (!contextMenu_ || contextMenu_->isVisible())
        return;
    const QRect cell = view_->visualRect(view_->currentIndex());
    const QPoint at = cell.isValid() ? cell.center() : QPoint(0, 0);
    contextMenu_->popup(view_->viewport()->mapToGlobal(at));
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::ShortcutOverride &&
        ownsKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (watched == view_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        popupContextMenuAtCell();
        return true;
    }
    if (watched == view_ && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event)) || QWidget::eventFilter(watched, event);
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, &DBGrid::reload, Qt::QueuedConnection);
        if (event->type() == QEvent::Wheel) {
            const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
            if (steps != 0)
                run([steps](DbTable& t) { return t.moveBy(-steps * 3) || t.bof() || t.eof(); },
                    screenRow_ - steps * 3);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
