/*
 * Walks the accessible tree depth first and collects a line for each control whose name fails the
 * word test. One list is passed by reference down the recursion, so a control is listed before
 * those nested in it.
 */
#include "AccessibleNames.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QObject>
#include <QRegularExpression>

namespace {

// StaticText is absent because its role alone does not decide; walk() also looks at whether it can
// take the focus.
bool interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ProgressBar:
        return true;
    default:
        return false;
    }
}

// The match may start anywhere in the name, in any script: "OK" passes, while "F5", "+" and an
// empty name fail.
bool hasWords(const QString& name) {
    static const QRegularExpression word(QStringLiteral("\\p{L}{2}"));
    return word.match(name).hasMatch();
}

// Climbs from the control and prepends, so the outermost name comes first; objects without a name
// leave no gap.
QString pathOf(QAccessibleInterface* iface) {
    QStringList parts;
    for (QAccessibleInterface* at = iface; at; at = at->parent()) {
        QObject* object = at->object();
        if (object && !object->objectName().isEmpty())
            parts.prepend(object->objectName());
        // Stops at the top-level widget, which keeps the application object above it out of the
        // path.
        if (object && object->isWidgetType() && !object->parent())
            break;
    }
    return parts.join(QLatin1Char('/'));
}

void walk(QAccessibleInterface* iface, QStringList& unnamed, int depth) {
    // A root without an accessible interface ends here too, giving an empty list; controls deeper
    // than 40 levels go unreported.
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::Role role = iface->role();
    // Menu separators are no controls.
    const bool separator = role == QAccessible::Separator;
    // A text that takes the focus (a read-only text to read) counts as a control.
    const bool control =
        interactive(role) || (role == QAccessible::StaticText && iface->state().focusable);
    if (control && !separator && !hasWords(iface->text(QAccessible::Name)))
        unnamed.append(
            QStringLiteral("%1 '%2' at %3")
                .arg(QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role)),
                     iface->text(QAccessible::Name), pathOf(iface)));
    // A table's or a list's items are data; a combo box's list is the combo box's.
    if (role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree ||
        role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), unnamed, depth + 1);
}

} // namespace

QStringList UnnamedControls(QObject* root) {
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(root), unnamed, 0);
    return unnamed;
}
