#pragma once
#include "platform/db/cursor/DbTable.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QVector>
#include <functional>

// One column of a data grid.
struct DBGridColumn {
    QString fieldName;
    int width = 0; // in characters; 0 takes the field's display width
    QString title; // empty shows the field name
    bool readOnly = false;
    int titleImage = -1; // index into the grid's title images, -1 for none
    QString hint;        // shown over the column's title and cells
    int fixedLength = 0; // > 0: a cell entry takes exactly this many characters, in
                         // capitals (a cart number); see FixedLengthValidator
};

// The rows a data grid shows: a window of the table's rows around its current
// record, never more than fit on the screen. While a record is inserted, its row
// stands in the window just above the record the cursor was on. The current row
// shows the record buffer, so edits appear as they are typed.
class DBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellHint = std::function<QString(const QString& field, const QVariant& value)>;

    explicit DBGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(DbTable* table);
    DbTable* table() const { return table_; }
    void setColumns(const QVector<DBGridColumn>& columns);
    const QVector<DBGridColumn>& columns() const { return columns_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setTitleImages(const QList<QIcon>& images);
    // What each title image means, in words, for a screen reader ("Sort order").
    void setTitleImageTexts(const QStringList& texts) { titleImageTexts_ = texts; }
    // The words of a column's title image; empty without one.
    QString titleImageText(int column) const;
    void setCellHint(CellHint hint) { cellHint_ = std::move(hint); }

    // Reads up to `visibleRows` rows around the current record, keeping it on screen
    // row `preferredRow` where the table has rows enough; near either end of the
    // table the screen is filled from the other side. False with the table's error
    // when the read fails (the window is then empty).
    bool reload(int visibleRows, int preferredRow);
    // The same, while the current record is being edited and rows around it were
    // changed by others: the current record keeps its row where the table has rows
    // enough, and rows are inserted and removed around it rather than the model
    // reset, so that an open cell editor stays. The current row's indicator reads "!"
    // once the record itself was changed or deleted underneath.
    bool refreshRows(int visibleRows);
    // Whether the window holds the table's first row, and its last one.
    bool showsFirstRow() const { return showsFirst_; }
    bool showsLastRow() const { return showsLast_; }
    // The window's row of the current record, -1 when there is none.
    int currentRow() const { return current_; }
    // The bookmark of a window row; 0 for the row being inserted.
    DbBookmark bookmarkAt(int row) const {
        return row >= 0 && row < rows_.size() ? rows_[row].rowId : 0;
    }
    int rowOf(DbBookmark mark) const;
    // One value of the current record changed; the record's state changed.
    void fieldChanged(const QString& field);
    void stateChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The field behind a column, -1 when the table lacks it.
    int fieldOf(int column) const;
    // A column's width in characters.
    int widthInChars(int column) const;
    // Keeps a column's width, in characters, when it was resized.
    void setWidthInChars(int column, int chars) { columns_[column].width = chars; }

signals:
    // A value could not be written to the record.
    void writeFailed(const ShownText& error);

private:
    // Fills the window (rows_, current_, the ends) without telling the views.
    bool readWindow(int visibleRows, int preferredRow);
    QVariant value(int row, int field) const;
    QString indicatorText(int row) const;
    // Reads `before` rows before the current record and `after` after it, one more on
    // each side to learn whether the window reaches the table's ends.
    bool readAround(DbTable& table, int before, int after, int& at);

    QPointer<DbTable> table_;
    QVector<DBGridColumn> columns_;
    QVector<DbRow> rows_;
    int current_ = -1;
    bool showsFirst_ = true;
    bool showsLast_ = true;
    bool readOnly_ = false;
    QList<QIcon> titleImages_;
    QStringList titleImageTexts_;
    CellHint cellHint_;
};
