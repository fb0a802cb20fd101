#include "DBGridDelegate.h"

#include "DBGridModel.h"
#include "FixedLengthValidator.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

DBGridDelegate::DBGridDelegate(const DBGridModel& model, std::function<bool()> startEdit,
                               std::function<void()> cancel, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), startEdit_(std::move(startEdit)),
      cancel_(std::move(cancel)) {}

QWidget* DBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    if (!startEdit_())
        return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const int f = model_.fieldOf(index.column());
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && f >= 0) {
        const int fixed = model_.columns()[index.column()].fixedLength;
        line->setMaxLength(fixed > 0 ? fixed : model_.table()->fields()[f].size);
        if (fixed > 0)
            line->setValidator(new FixedLengthValidator(fixed, line));
    }
    editor_ = editor;
    editorColumn_ = index.column();
    if (auto* date = qobject_cast<QDateEdit*>(editor))
        date->setCalendarPopup(true);
    return editor;
}

bool DBGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    // Esc is the cell's, before any key of the page the grid stands on.
    if (editor && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    if (editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        cancel_();
        return true;
    }
    // An incomplete entry (a cart number short of its length) stays open in its
    // cell when the focus goes elsewhere, rather than being dropped; posting the
    // record refuses it with a message.
    if (auto* line = qobject_cast<QLineEdit*>(object);
        line && event->type() == QEvent::FocusOut && line->validator() &&
        !line->hasAcceptableInput() && line->isModified())
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
