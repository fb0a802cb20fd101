/*
 * Answers a screen reader's questions about the grid by making small cell objects on demand and
 * keeping their ids until the rows change. Two numberings meet here: child indexes count what is
 * on the screen, headers included, while table rows are record indexes. recordIndexOf and
 * screenRowOf convert between them, and cellAt sends an on-screen row to child() and makes an
 * empty cell for another. The cells hold a place, not a value, and read the model or the view when
 * asked. dropCells ends their lives, so a pointer to one must not be kept across it.
 */
#include "DBGridAccessible.h"

#include "DBGrid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <climits>

namespace {

// A leaf of the grid's table, with no object of its own.
class GridPart : public QAccessibleInterface {
public:
    // The table is borrowed, not owned, and every answer goes through it, so a part must not
    // outlive it; the table's destructor sees to that.
    explicit GridPart(const DBGridAccessible* table) : table_(table) {}

    // With no QObject behind it, Qt cannot find or free a part by its object; cached() registers
    // it by hand and dropCells() deletes it by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* parent() const override { return const_cast<DBGridAccessible*>(table_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    const DBGridAccessible* table_;
};

// A cell of the grid. On the screen (`screenRow` >= 0) it reads the row shown there
// when asked; off the screen it is an empty cell that only knows its place.
class GridCell : public GridPart, public QAccessibleTableCellInterface {
public:
    // `recordIndex` matters for a cell off the screen; child() passes -1 for one on the screen,
    // whose index is worked out in rowIndex().
    GridCell(const DBGridAccessible* table, int screenRow, int column, int recordIndex)
        : GridPart(table), screenRow_(screenRow), column_(column), recordIndex_(recordIndex) {}

    // view() is tested first because model() needs a living grid. The row is checked against the
    // model each time, as the window may have shrunk since the cell was made.
    bool isValid() const override {
        return table_->view() && column_ < table_->model().columnCount() &&
               (screenRow_ < 0 || screenRow_ < table_->model().rowCount());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || screenRow_ < 0 || !isValid())
            return {};
        const QModelIndex index = modelIndex();
        const QVariant value = index.data(Qt::DisplayRole);
        // Going through the delegate gives dates and numbers the same format, in the view's
        // locale, as the one painted in the cell.
        if (auto* delegate = qobject_cast<QStyledItemDelegate*>(table_->view()->itemDelegate()))
            return delegate->displayText(value, table_->view()->locale());
        return value.toString();
    }

    QRect rect() const override {
        QTableView* view = table_->view();
        if (screenRow_ < 0 || !isValid())
            return {};
        const QRect r = view->visualRect(modelIndex());
        // visualRect() is in viewport coordinates, but accessibility rectangles are in screen
        // coordinates.
        return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        // Off-screen cells stay in the tree as invisible and offscreen, so a reader can walk to
        // them by row without being told they can take the focus.
        if (screenRow_ < 0 || !isValid()) {
            s.invisible = true;
            s.offscreen = true;
            return s;
        }
        QTableView* view = table_->view();
        const QModelIndex index = modelIndex();
        s.focusable = true;
        s.selectable = true;
        s.selected = view->selectionModel()->isSelected(index);
        // `focused` needs the keyboard focus in the view itself, while `active` keeps marking the
        // current cell after the focus has gone elsewhere.
        s.focused = view->hasFocus() && view->currentIndex() == index;
        s.active = view->currentIndex() == index;
        s.editable = index.flags().testFlag(Qt::ItemIsEditable);
        s.readOnly = !s.editable;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast is needed: the table cell interface is the second base and lies at another
        // address than the object, and the caller turns the void pointer straight back into that
        // type.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return state().selected; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override {
        // Worked out at each call for a screen row, since the record shown there changes as the
        // cursor moves; an off-screen cell keeps the index it was made for.
        return screenRow_ >= 0 ? table_->recordIndexOf(screenRow_) : recordIndex_;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* header = table_->columnHeader(column_);
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        // An off-screen row has no indicator in the view, so it has no header cell to offer.
        QAccessibleInterface* header = screenRow_ >= 0 ? table_->rowHeader(screenRow_) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex modelIndex() const { return table_->model().index(screenRow_, column_); }

    int screenRow_;
    int column_;
    int recordIndex_;
};

// A column's title (`section` >= 0), the title over the indicator column (-1), or a
// row's indicator, which reads the state of the current record in words.
class GridHeaderCell : public GridPart {
public:
    GridHeaderCell(const DBGridAccessible* table, int section, Qt::Orientation orientation)
        : GridPart(table), section_(section), orientation_(orientation) {}

    bool isValid() const override { return table_->view() != nullptr; }
    QAccessible::Role role() const override {
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QString text(QAccessible::Text t) const override {
        // The corner over the indicator column has section -1, which is no model section, so it
        // has no text.
        if (section_ < 0 || !isValid())
            return {};
        const DBGridModel& model = table_->model();
        if (orientation_ == Qt::Vertical)
            return t == QAccessible::Name
                       ? model.headerData(section_, orientation_, Qt::AccessibleTextRole).toString()
                       : QString();
        // A column gives its title as the name and keeps what its image means for the description,
        // so the title is read without the mark.
        switch (t) {
        case QAccessible::Name:
            return model.headerData(section_, orientation_, Qt::DisplayRole).toString();
        case QAccessible::Description:
            return model.headerData(section_, orientation_, Qt::AccessibleDescriptionRole)
                .toString();
        default:
            return {};
        }
    }
    QRect rect() const override {
        QTableView* view = table_->view();
        if (!view || section_ < 0)
            return {};
        QHeaderView* header =
            orientation_ == Qt::Horizontal ? view->horizontalHeader() : view->verticalHeader();
        // The position along the header allows for scrolling; across it the cell takes the
        // header's full height or width.
        const int at = header->sectionViewportPosition(section_);
        const int size = header->sectionSize(section_);
        const QRect r = orientation_ == Qt::Horizontal ? QRect(at, 0, size, header->height())
                                                       : QRect(0, at, header->width(), size);
        return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override { return {}; }

private:
    int section_;
    Qt::Orientation orientation_;
};

} // namespace

DBGridAccessible::DBGridAccessible(QTableView* view, DBGrid* grid)
    : QAccessibleWidget(view, QAccessible::Table), grid_(grid) {}

// The cells point back to this table and are registered with Qt on their own, so they must be
// deleted before it goes.
DBGridAccessible::~DBGridAccessible() {
    dropCells();
}

QAccessibleInterface* DBGridAccessible::create(const QString&, QObject* object) {
    auto* view = qobject_cast<QTableView*>(object);
    auto* grid = view ? qobject_cast<DBGrid*>(view->parentWidget()) : nullptr;
    // Null for any other object lets Qt try its other factories. The comparison with view() keeps
    // out another table view that happens to have a grid as its parent.
    return grid && grid->view() == view ? new DBGridAccessible(view, grid) : nullptr;
}

QTableView* DBGridAccessible::view() const {
    return grid_ ? grid_->view() : nullptr;
}

// Precondition: the grid is alive. Check grid_ or view() before calling this or anything that uses
// it, such as childColumns() or recordIndexOf().
const DBGridModel& DBGridAccessible::model() const {
    return grid_->model();
}

void* DBGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString DBGridAccessible::text(QAccessible::Text t) const {
    QString text = QAccessibleWidget::text(t);
    if (!grid_ || (t != QAccessible::Name && t != QAccessible::Description))
        return text;
    // A name set on the view wins; otherwise the name given to the grid around it is used, as the
    // focus lands on the view and not on the grid.
    if (t == QAccessible::Name)
        return text.isEmpty() ? grid_->accessibleName() : text;
    // The hint, then what the titles' marks say (the order the grid is sorted by).
    if (text.isEmpty())
        text = grid_->accessibleDescription().isEmpty() ? grid_->toolTip()
                                                        : grid_->accessibleDescription();
    QStringList parts;
    if (!text.isEmpty())
        parts.append(text);
    // A mark is put before its column's title: a hint "Customers" and a mark "ascending" on the
    // column "City" give "Customers. ascending: City".
    for (int c = 0; c < model().columnCount(); ++c) {
        const QString mark = model().titleImageText(c);
        if (!mark.isEmpty())
            parts.append(mark + QStringLiteral(": ") +
                         model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    return parts.join(QStringLiteral(". "));
}

bool DBGridAccessible::hasTitleRow() const {
    // isHidden() is true for a header that was hidden itself; isVisible() would also be false
    // while the whole window is not shown, and the child numbering would shift with it.
    return view() && !view()->horizontalHeader()->isHidden();
}

bool DBGridAccessible::hasIndicator() const {
    return view() && !view()->verticalHeader()->isHidden();
}

int DBGridAccessible::childColumns() const {
    return model().columnCount() + (hasIndicator() ? 1 : 0);
}

int DBGridAccessible::childCount() const {
    if (!grid_)
        return 0;
    // Ten rows of three columns, with titles and indicator, make (10 + 1) * (3 + 1) = 44 children,
    // the corner included.
    return (model().rowCount() + (hasTitleRow() ? 1 : 0)) * childColumns();
}

QAccessibleInterface*
DBGridAccessible::cached(qint64 key, QHash<qint64, QAccessible::Id>& cache,
                         const std::function<QAccessibleInterface*()>& make) const {
    // A hit returns the same object as before, so the reader sees a stable identity for a place;
    // `make` runs on a miss alone.
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* made = make();
    // Registering hands the object to Qt's cache and yields the id, which is what is stored here
    // and later used to delete it.
    cache.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* DBGridAccessible::child(int index) const {
    if (!grid_ || index < 0 || index >= childCount())
        return nullptr;
    // Cannot be zero here: the range check above has passed, so childCount(), a multiple of it, is
    // positive.
    const int columns = childColumns();
    int row = index / columns;
    int column = index % columns;
    // Taking the headers off leaves model coordinates, with -1 for a header. With three columns,
    // titles and indicator, index 6 is row 1, column 2 of the children and so row 0, column 1 of
    // the model.
    if (hasIndicator())
        --column;
    if (hasTitleRow())
        --row;
    return cached(index, children_, [&]() -> QAccessibleInterface* {
        // The row is tested before the column so that index 0, where both are -1, becomes the
        // corner title and not a row indicator.
        if (row < 0)
            return new GridHeaderCell(this, column, Qt::Horizontal);
        if (column < 0)
            return new GridHeaderCell(this, row, Qt::Vertical);
        return new GridCell(this, row, column, -1);
    });
}

int DBGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    // Compared by id, since the cache holds ids and not pointers. Children not yet asked for and
    // off-screen cells are not in children_, so they give -1.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto it = children_.constBegin(); it != children_.constEnd(); ++it)
        if (it.value() == id)
            return int(it.key());
    return -1;
}

QAccessibleInterface* DBGridAccessible::childAt(int x, int y) const {
    QTableView* v = view();
    if (!v)
        return nullptr;
    const QPoint at = v->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = v->indexAt(at);
    // A point past the last row or column meets no cell.
    if (!index.isValid())
        return nullptr;
    return child((index.row() + (hasTitleRow() ? 1 : 0)) * childColumns() + index.column() +
                 (hasIndicator() ? 1 : 0));
}

QAccessibleInterface* DBGridAccessible::focusChild() const {
    QTableView* v = view();
    if (!v || !v->currentIndex().isValid())
        return nullptr;
    const QModelIndex current = v->currentIndex();
    // Goes through the record index because cellAt() takes table rows; it maps back to the same
    // screen row, so this is the very object child() returns.
    return cellAt(recordIndexOf(current.row()), current.column());
}

int DBGridAccessible::recordIndexOf(int screenRow) const {
    const DBGridModel& m = model();
    DbTable* table = m.table();
    if (!table || !table->isActive() || m.currentRow() < 0)
        return screenRow;
    // The current screen row holds the cursor's record, or the record being inserted
    // just above it (which takes its place).
    const qint64 number = table->recordNumber();
    // Without a known record number the screen row stands in for the index, and screenRowOf() then
    // maps each row to itself.
    if (number <= 0)
        return screenRow;
    // Record numbers start at 1 and indexes at 0. With record 41 on screen row 3, row 0 is 41 - 1
    // - 3 + 0 = 37 and row 5 is 42. The limit is applied in 64 bits, before the cast.
    return int(std::min<qint64>(number - 1 - m.currentRow() + screenRow, INT_MAX));
}

int DBGridAccessible::screenRowOf(int recordIndex) const {
    // Screen rows hold consecutive records, so the distance from the top one is enough: with 37 at
    // the top, index 40 is row 3.
    const int row = recordIndex - recordIndexOf(0);
    return row >= 0 && row < model().rowCount() ? row : -1;
}

int DBGridAccessible::rowCount() const {
    if (!grid_)
        return 0;
    const DBGridModel& m = model();
    qint64 count = 0;
    if (DbTable* table = m.table(); table && table->isActive()) {
        // A negative count is taken as 0; the rows on the screen then set the total below. A
        // record being inserted is not yet counted by the table, so it adds one.
        count = std::max<qint64>(table->recordCount(), 0);
        if (table->state() == DbTable::State::Insert)
            ++count;
    }
    // Never fewer rows than reach the last one on the screen.
    count = std::max<qint64>(count, qint64(recordIndexOf(0)) + m.rowCount());
    return int(std::min<qint64>(count, INT_MAX));
}

int DBGridAccessible::columnCount() const {
    return grid_ ? model().columnCount() : 0;
}

QAccessibleInterface* DBGridAccessible::cellAt(int row, int column) const {
    if (!grid_ || row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return nullptr;
    const int screenRow = screenRowOf(row);
    if (screenRow >= 0)
        return child((screenRow + (hasTitleRow() ? 1 : 0)) * childColumns() + column +
                     (hasIndicator() ? 1 : 0));
    // A row off the screen: an empty cell, never a read. Kept until the rows change.
    if (offScreen_.size() > 1000)
        const_cast<DBGridAccessible*>(this)->dropCells();
    // The column is below columnCount(), so each cell has its own key: row 50, column 2 of three
    // gives 152. The limit is checked before this call, because dropCells() empties both caches
    // and would delete the new cell too.
    return cached(qint64(row) * columnCount() + column, offScreen_,
                  [&] { return new GridCell(this, -1, column, row); });
}

QAccessibleInterface* DBGridAccessible::columnHeader(int column) const {
    if (!hasTitleRow())
        return nullptr;
    // The titles are the first row of children, so the column needs no row offset; -1 lands on the
    // corner at 0. A column past the last would run into the next row of children.
    return child(column + (hasIndicator() ? 1 : 0));
}

QAccessibleInterface* DBGridAccessible::rowHeader(int screenRow) const {
    if (!hasIndicator())
        return nullptr;
    return child((screenRow + (hasTitleRow() ? 1 : 0)) * childColumns());
}

int DBGridAccessible::selectedCellCount() const {
    // The current cell counts as the selection, so there is at most one, and none when the view
    // has no current cell.
    return focusChild() ? 1 : 0;
}

QList<QAccessibleInterface*> DBGridAccessible::selectedCells() const {
    QAccessibleInterface* current = focusChild();
    return current ? QList<QAccessibleInterface*>{current} : QList<QAccessibleInterface*>{};
}

QString DBGridAccessible::columnDescription(int column) const {
    return grid_ ? model()
                       .headerData(column, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                       .toString()
                 : QString();
}

int DBGridAccessible::selectedRowCount() const {
    return selectedRows().size();
}

QList<int> DBGridAccessible::selectedRows() const {
    QTableView* v = view();
    if (!v || !v->currentIndex().isValid())
        return {};
    // Given as a record index, like all rows of the table interface, so isRowSelected() must be
    // asked with one too.
    return {recordIndexOf(v->currentIndex().row())};
}

bool DBGridAccessible::isRowSelected(int row) const {
    return selectedRows().contains(row);
}

void DBGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // The rows on the screen are others now: their cells go, and new ones are made
    // as the screen reader asks.
    dropCells();
}

void DBGridAccessible::dropCells() {
    for (QHash<qint64, QAccessible::Id>* cache : {&children_, &offScreen_}) {
        // Deletes the object along with its registration. The hash is cleared afterwards so that
        // no id of a deleted cell is looked up again.
        for (QAccessible::Id id : std::as_const(*cache))
            QAccessible::deleteAccessibleInterface(id);
        cache->clear();
    }
}
