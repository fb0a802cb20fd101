#pragma once
#include "DBGridModel.h"
#include "DataControlLink.h"

#include <QFlags>
#include <QWidget>
#include <functional>

class QMenu;
class QScrollBar;
class QTableView;

// A grid bound to a data source. It shows only the rows that fit, read around the
// table's current record, so a table of any size costs one small read per move. The
// current row follows the cursor and moving the grid's row moves the cursor. The
// scroll bar is approximate, as the grid never counts rows: it shows whether the
// rows on screen take in the first row (top), the last one (bottom) or neither
// (middle), and scrolling it moves the cursor.
//
// Typing in a cell starts editing the record; leaving the row posts it (an untouched
// new record is dropped); Esc cancels. Insert adds a record, Ctrl+Del deletes one
// after asking, Ctrl+Home/End go to the first and last record; F2 opens the cell.
// The context menu key and Shift+F10 open the context menu over the current cell.
class DBGrid : public QWidget {
    Q_OBJECT
public:
    enum Option {
        TitleRow = 1 << 0,      // column titles
        Indicator = 1 << 1,     // the row indicator column
        ColumnResize = 1 << 2,  // columns may be resized with the mouse
        Lines = 1 << 3,         // cell lines
        Editing = 1 << 4,       // cells may be edited
        ConfirmDelete = 1 << 5, // ask before Ctrl+Del deletes
        AlternateRows = 1 << 6, // alternating row colour
        WordWrap = 1 << 7,      // cell text wraps (rows grow to two lines)
    };
    Q_DECLARE_FLAGS(Options, Option)
    static Options defaultOptions();
    // Asks whether to delete the current record; true goes on.
    using DeleteQuestion = std::function<bool(QWidget* grid, const QString& question)>;

    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    DbDataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DbDataSource* source) { link_.setDataSource(source); }

    // Columns; with none set, every field of the table is shown.
    void setColumns(const QVector<DBGridColumn>& columns);
    const QVector<DBGridColumn>& columns() const { return model_.columns(); }
    // The column of a field, -1 when not shown.
    int columnOf(const QString& fieldName) const;
    void setColumnWidthPixels(int column, int pixels);
    int columnWidthPixels(int column) const;
    // Widths in characters are measured on the widest character a value may hold: a
    // column of N characters is N times the width of "W" in the grid's font plus the
    // cell's margins, and never narrower than its title.
    int columnWidthForChars(int column, int chars) const;
    // The characters a column of this many pixels holds (rounded, at least one).
    int charsForColumnWidth(int pixels) const;

    Options options() const { return options_; }
    void setOptions(Options options);
    void setDeleteQuestion(DeleteQuestion question) { deleteQuestion_ = std::move(question); }
    // The images a column title may show, and what each means in words.
    void setTitleImages(const QList<QIcon>& images, const QStringList& texts = {}) {
        model_.setTitleImages(images);
        model_.setTitleImageTexts(texts);
    }
    void setCellHint(DBGridModel::CellHint hint) { model_.setCellHint(std::move(hint)); }
    // Shown on a right click.
    void setContextMenu(QMenu* menu) { contextMenu_ = menu; }
    // Colour of the title row and the indicator column.
    void setFixedColour(const QColor& colour);
    // The colour of the title row and the indicator column.
    QColor fixedColour() const;

    QTableView* view() const { return view_; }
    QScrollBar* recordBar() const { return bar_; }
    const DBGridModel& model() const { return model_; }
    // Rows that fit on the screen.
    int visibleRows() const;

signals:
    // A column title was clicked; carries the column's field name.
    void titleClicked(const QString& fieldName);
    // A column was resized other than by the grid itself (by the user's drag);
    // carries its new width in characters.
    void columnResized(int column, int chars);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Cells may be edited: the Editing option, on a table that takes changes.
    bool editable() const;
    void reload();
    void reloadAt(int screenRow);
    void updateBar();
    bool handleKey(QKeyEvent* key);
    bool ownsKey(const QKeyEvent* key) const;
    void popupContextMenuAtCell();
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onBarAction(int action);
    void onRecordChanged();
    void onRowsChanged();
    void applyColumnWidths();
    // The width of "W" in the cells' font, and what a cell adds around its text.
    int charWidth() const;
    int cellMargins() const;
    void deleteRecord();
    void cancelEdit();
    // The words of every column's title image, to see when the sort order changed.
    QString accessibleTitleMarks() const;
    void updateData();
    // Runs a cursor operation; a failure is reported and the window re-read.
    void run(const std::function<bool(DbTable&)>& step, int screenRow);

    DataControlLink link_;
    DBGridModel model_;
    QTableView* view_;
    QScrollBar* bar_;
    Options options_;
    DeleteQuestion deleteQuestion_;
    QMenu* contextMenu_ = nullptr;
    int screenRow_ = 0;         // where the current record stands on the screen
    int pendingScreenRow_ = -1; // set by the grid's own moves
    bool syncing_ = false;
    bool applyingWidths_ = false; // the grid sets its columns' widths itself
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DBGrid::Options)
