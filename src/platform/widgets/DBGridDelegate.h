#pragma once
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class DBGridModel;

// Cell editors of the grid: opening one starts editing the record, Esc in one
// cancels the record's changes, text editors take the field's length limit (and a
// fixed length's rule).
class DBGridDelegate : public QStyledItemDelegate {
public:
    // `startEdit` puts the record in edit (false: no editor opens); `cancel` drops the
    // record's changes.
    DBGridDelegate(const DBGridModel& model, std::function<bool()> startEdit,
                   std::function<void()> cancel, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // The cell editor open now (it may have lost the focus), and its column.
    QWidget* openEditor() const { return editor_; }
    int openEditorColumn() const { return editorColumn_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    const DBGridModel& model_;
    mutable QPointer<QWidget> editor_;
    mutable int editorColumn_ = -1;
    std::function<bool()> startEdit_;
    std::function<void()> cancel_;
};
