/*
 * Feeds a grid view with a small window of table rows and writes cell edits back to the current
 * record. reload and refreshRows both fill the window through readWindow, which asks readAround
 * for rows on either side of the cursor; reload resets the model, while refreshRows restates the
 * difference as row inserts and removals. The current row is read from the table's record buffer
 * and the other rows from the window's copies, so current_ must match the table's cursor. After
 * setTable the window stays empty until one of the two is called.
 */
#include "DBGridModel.h"

#include <algorithm>
#include <utility>

void DBGridModel::setTable(DbTable* table) {
    beginResetModel();
    table_ = table;
    rows_.clear();
    current_ = -1;
    endResetModel();
}

// The rows stay, since their values are looked up by field index and not by column.
void DBGridModel::setColumns(const QVector<DBGridColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void DBGridModel::setTitleImages(const QList<QIcon>& images) {
    titleImages_ = images;
    // Without columns the last section would be -1, which is no valid range to announce.
    if (!columns_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
}

QString DBGridModel::titleImageText(int column) const {
    if (column < 0 || column >= columns_.size())
        return {};
    return titleImageTexts_.value(columns_[column].titleImage);
}

bool DBGridModel::reload(int visibleRows, int preferredRow) {
    beginResetModel();
    // The read stands inside the reset, so views let go of their old indexes before rows_ changes.
    const bool ok = readWindow(visibleRows, preferredRow);
    endResetModel();
    return ok;
}

// Other clients changed rows while the current record is edited: the window is read
// again around it, and rows come and go above and below it, so that the view's open
// cell editor stays with the record and keeps what it holds.
bool DBGridModel::refreshRows(int visibleRows) {
    // The new window is read into the members and then swapped for the old one, because views must
    // still find the old rows while the changes below are announced.
    QVector<DbRow> old = std::move(rows_);
    const int was = current_;
    const bool ok = readWindow(visibleRows, std::max(was, 0));
    QVector<DbRow> fresh = std::exchange(rows_, std::move(old));
    const int at = std::exchange(current_, was);
    // After a failed read, or with no current row before or after it, there is no row to hold in
    // place and a reset will do.
    if (!ok || at < 0 || was < 0) {
        beginResetModel();
        rows_ = std::move(fresh);
        current_ = ok ? at : -1;
        endResetModel();
        return ok;
    }
    // Rows leave or enter at the top until the current record has its new index: going from row 5
    // to row 3 removes rows 0 and 1, going from 3 to 5 inserts two blank rows.
    if (at < was) {
        beginRemoveRows({}, 0, was - at - 1);
        rows_.remove(0, was - at);
        endRemoveRows();
    } else if (at > was) {
        beginInsertRows({}, 0, at - was - 1);
        rows_.insert(0, at - was, DbRow());
        endInsertRows();
    }
    current_ = at;
    // The tail is cut or grown to the new size. The current row's index is less than fresh.size(),
    // so it is not among the rows removed.
    if (fresh.size() < rows_.size()) {
        beginRemoveRows({}, int(fresh.size()), int(rows_.size()) - 1);
        rows_.resize(fresh.size());
        endRemoveRows();
    } else if (fresh.size() > rows_.size()) {
        beginInsertRows({}, int(rows_.size()), int(fresh.size()) - 1);
        rows_.resize(fresh.size());
        endInsertRows();
    }
    // The sizes match now, so blank and outdated rows get their contents without any row moving.
    rows_ = std::move(fresh);
    // The current row shows the record buffer, which has not changed; telling the view
    // it had would put the value back into an open cell editor over what is typed.
    const int lastColumn = int(columns_.size()) - 1;
    if (lastColumn >= 0 && current_ > 0)
        emit dataChanged(index(0, 0), index(current_ - 1, lastColumn));
    if (lastColumn >= 0 && current_ + 1 < rows_.size())
        emit dataChanged(index(current_ + 1, 0), index(int(rows_.size()) - 1, lastColumn));
    // This includes the current row, whose indicator may have turned to "!"; a header change
    // leaves cell editors alone.
    if (!rows_.isEmpty())
        emit headerDataChanged(Qt::Vertical, 0, int(rows_.size()) - 1);
    return true;
}

bool DBGridModel::readWindow(int visibleRows, int preferredRow) {
    rows_.clear();
    current_ = -1;
    showsFirst_ = showsLast_ = true;
    bool ok = true;
    DbTable* table = table_ && table_->isActive() ? table_.data() : nullptr;
    if (table && visibleRows > 0) {
        const bool inserting = table->state() == DbTable::State::Insert;
        // A record being inserted takes one screen row itself. With visibleRows 10 and
        // preferredRow 4, browsing reads 4 rows before and 5 after, inserting 4 and 4.
        const int fromTable = inserting ? visibleRows - 1 : visibleRows; // rows read from the table
        const int wantBefore = std::clamp(preferredRow, 0, std::max(fromTable - 1, 0));
        const int wantAfter = fromTable - 1 - wantBefore;
        int at = -1;
        ok = fromTable <= 0 || readAround(*table, wantBefore, wantAfter, at);
        // Short of rows on one side (a row above was deleted, the table ends): the
        // screen is filled with more rows from the other side.
        const int after = int(rows_.size()) - 1 - at;
        // For example, 4 rows before and 5 after are wanted but only 2 follow the current one: 7
        // rows came back, so the second read asks for 7 before and 2 after.
        if (ok && at >= 0 && rows_.size() < fromTable) {
            if (at < wantBefore && !showsLast_)
                ok = readAround(*table, at, fromTable - 1 - at, at);
            else if (after < wantAfter && !showsFirst_)
                ok = readAround(*table, fromTable - 1 - after, after, at);
        }
        if (!ok)
            rows_.clear();
        if (ok && inserting) {
            // In an empty table at is still -1 and the new row becomes row 0; otherwise it takes
            // the cursor record's place and pushes that one down.
            at = std::max(at, 0);
            rows_.insert(at, DbRow());
        }
        current_ = ok ? at : -1;
    }
    return ok;
}

bool DBGridModel::readAround(DbTable& table, int before, int after, int& at) {
    if (!table.rowsAround(before + 1, after + 1, rows_, at))
        return false;
    if (at < 0)
        return true; // no rows
    // With before 4, an at of 5 means the extra row exists above: it is dropped and at goes back
    // to 4.
    showsFirst_ = at <= before;
    if (!showsFirst_) {
        rows_.removeFirst();
        --at;
    }
    // This counts from at, so it has to follow the correction above.
    showsLast_ = rows_.size() - 1 - at <= after;
    if (!showsLast_)
        rows_.removeLast();
    return true;
}

// Mark 0 finds nothing, as it stands for the row being inserted.
int DBGridModel::rowOf(DbBookmark mark) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].rowId == mark && mark != 0)
            return i;
    return -1;
}

void DBGridModel::fieldChanged(const QString& field) {
    if (current_ < 0)
        return;
    // Several columns may show the same field, so the loop goes on after a match.
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].fieldName.compare(field, Qt::CaseInsensitive) == 0)
            emit dataChanged(index(current_, c), index(current_, c));
}

void DBGridModel::stateChanged() {
    if (current_ >= 0)
        emit headerDataChanged(Qt::Vertical, current_, current_);
}

int DBGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int DBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

int DBGridModel::fieldOf(int column) const {
    return table_ && column >= 0 && column < columns_.size()
               ? table_->fieldIndex(columns_[column].fieldName)
               : -1;
}

// The column must be a valid index, which is not checked before the first access. Without a set
// width or a matching field the result is 10.
int DBGridModel::widthInChars(int column) const {
    if (columns_[column].width > 0)
        return columns_[column].width;
    const int f = fieldOf(column);
    return f >= 0 ? table_->fields()[f].displayWidth() : 10;
}

QVariant DBGridModel::value(int row, int field) const {
    if (row == current_ && table_)
        return table_->fieldValue(table_->fields()[field].name);
    return rows_[row].values.value(field);
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const {
    const int f = fieldOf(index.column());
    if (!index.isValid() || f < 0 || index.row() >= rows_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return value(index.row(), f);
    case Qt::ToolTipRole: {
        const DBGridColumn& column = columns_[index.column()];
        // A cell hint function replaces the column's hint altogether, even when it returns an
        // empty text.
        if (cellHint_)
            return cellHint_(column.fieldName, value(index.row(), f));
        return column.hint.isEmpty() ? QVariant() : QVariant(column.hint);
    }
    default:
        return {};
    }
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int f = fieldOf(index.column());
    // Other rows are refused because the write goes to the record buffer, which holds the current
    // record only.
    if (role != Qt::EditRole || f < 0 || index.row() != current_ || !table_)
        return false;
    const QString name = table_->fields()[f].name;
    if (table_->fieldValue(name) == value)
        return true; // leaves the record untouched
    if (!table_->edit() || !table_->setFieldValue(name, value)) {
        emit writeFailed(table_->lastReport());
        return false;
    }
    return true;
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::AccessibleTextRole)
            return indicatorText(section);
        if (role != Qt::DisplayRole || section != current_ || !table_)
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        switch (table_->state()) {
        case DbTable::State::Edit:
            // Changed or deleted by another user since the edit began.
            return table_->underneath() == DbTable::Conflict::None ? QStringLiteral("I")
                                                                   : QStringLiteral("!");
        case DbTable::State::Insert:
            return QStringLiteral("*");
        default:
            return QStringLiteral("\u25B6");
        }
    }
    if (section < 0 || section >= columns_.size())
        return {};
    const DBGridColumn& column = columns_[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.title.isEmpty() ? column.fieldName : column.title;
    case Qt::ToolTipRole:
        return column.hint.isEmpty() ? QVariant() : QVariant(column.hint);
    case Qt::AccessibleDescriptionRole: {
        // Empty parts are removed before joining, so a hint without an image text gets no trailing
        // separator.
        QStringList parts{column.hint, titleImageText(section)};
        parts.removeAll(QString());
        return parts.join(QStringLiteral(". "));
    }
    case Qt::DecorationRole:
        return column.titleImage >= 0 && column.titleImage < titleImages_.size()
                   ? QVariant(titleImages_[column.titleImage])
                   : QVariant();
    default:
        return {};
    }
}

// The indicator in words: only a record being edited or inserted says something.
QString DBGridModel::indicatorText(int row) const {
    if (row != current_ || !table_)
        return {};
    switch (table_->state()) {
    case DbTable::State::Edit:
        return table_->underneath() == DbTable::Conflict::None
                   ? QStringLiteral("Editing")
                   : QStringLiteral("Editing, changed by another user");
    case DbTable::State::Insert:
        return QStringLiteral("New record");
    default:
        return {};
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The flag does not depend on the row; it is setData that turns down rows other than the
    // current one.
    if (!readOnly_ && fieldOf(index.column()) >= 0 && !columns_[index.column()].readOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}
