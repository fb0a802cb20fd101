#pragma once
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <functional>

class DBGrid;
class DBGridModel;
class QTableView;

// What a screen reader sees of a data grid: a table of every record of the data set,
// not only of the rows on the screen. The row count is the table's record count and
// a cell's row is its record's place in the current order; only the rows on screen
// have cells with text, a row elsewhere answers with an empty one, so nothing is
// read for it. Children are numbered as the view numbers them in its focus events:
// the title row first (when shown), each row led by its indicator (when shown).
class DBGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    DBGridAccessible(QTableView* view, DBGrid* grid);
    ~DBGridAccessible() override;

    // The factory for QAccessible::installFactory: the view inside a DBGrid.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The record index (from 0, in the whole table) of a row on the screen.
    int recordIndexOf(int screenRow) const;
    // The screen row of a record index, -1 when it is not on the screen.
    int screenRowOf(int recordIndex) const;
    QTableView* view() const;
    const DBGridModel& model() const;
    // The header cell of a column, -1 for the indicator column.
    QAccessibleInterface* columnHeader(int column) const;
    // The indicator of a screen row, nullptr without the indicator column.
    QAccessibleInterface* rowHeader(int screenRow) const;

private:
    bool hasTitleRow() const;
    bool hasIndicator() const;
    int childColumns() const;
    QAccessibleInterface* cached(qint64 key, QHash<qint64, QAccessible::Id>& cache,
                                 const std::function<QAccessibleInterface*()>& make) const;
    void dropCells();

    QPointer<DBGrid> grid_;
    mutable QHash<qint64, QAccessible::Id> children_;  // by child index
    mutable QHash<qint64, QAccessible::Id> offScreen_; // by record index * columns + column
};
