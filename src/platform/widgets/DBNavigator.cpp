/*
 * Turns button clicks and shortcut keys into moves and edits on the table behind a data source. A
 * button and its key share one index, the button's bit position, which also selects the row in
 * kButtons, hints_ and the list of enabled states. Both lead to click, which runs the table call,
 * updates the buttons, brings the focus back to a data control and reports a failure last. The
 * link's signals call updateButtons too, so the buttons follow changes made outside the navigator.
 */
#include "DBNavigator.h"

#include "QxApplication.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace {
// An entry's position must equal its button's bit, since the constructor makes each Button as 1 <<
// i. The hint is kept untranslated here and goes through tr() when the buttons are built.
struct ButtonInfo {
    const char* name;
    const char* glyph;
    const char* hint;
    QKeyCombination key; // works while the focus is on the navigator's page
};

// In bit order of DBNavigator::Button.
const ButtonInfo kButtons[DBNavigator::kButtonCount] = {
    {"First", "|\u25C0", QT_TRANSLATE_NOOP("DBNavigator", "First record"), Qt::CTRL | Qt::Key_Home},
    {"Prior", "\u25C0", QT_TRANSLATE_NOOP("DBNavigator", "Prior record"), Qt::CTRL | Qt::Key_Up},
    {"Next", "\u25B6", QT_TRANSLATE_NOOP("DBNavigator", "Next record"), Qt::CTRL | Qt::Key_Down},
    {"Last", "\u25B6|", QT_TRANSLATE_NOOP("DBNavigator", "Last record"), Qt::CTRL | Qt::Key_End},
    {"Insert", "+", QT_TRANSLATE_NOOP("DBNavigator", "Insert record"),
     QKeyCombination(Qt::Key_Insert)},
    {"Delete", "\u2212", QT_TRANSLATE_NOOP("DBNavigator", "Delete record"),
     Qt::CTRL | Qt::Key_Delete},
    {"Edit", "\u25B2", QT_TRANSLATE_NOOP("DBNavigator", "Edit record"),
     QKeyCombination(Qt::Key_F2)},
    {"Post", "\u2714", QT_TRANSLATE_NOOP("DBNavigator", "Post edit"), Qt::CTRL | Qt::Key_Return},
    {"Cancel", "\u2716", QT_TRANSLATE_NOOP("DBNavigator", "Cancel edit"),
     QKeyCombination(Qt::Key_Escape)},
    {"Refresh", "\u21BB", QT_TRANSLATE_NOOP("DBNavigator", "Refresh data"),
     QKeyCombination(Qt::Key_F5)},
    {"PriorPage", "\u25C0\u25C0", QT_TRANSLATE_NOOP("DBNavigator", "Prior page"),
     Qt::CTRL | Qt::Key_PageUp},
    {"NextPage", "\u25B6\u25B6", QT_TRANSLATE_NOOP("DBNavigator", "Next page"),
     Qt::CTRL | Qt::Key_PageDown},
    {"SaveBookmark", "\u2691", QT_TRANSLATE_NOOP("DBNavigator", "Save bookmark"),
     Qt::CTRL | Qt::Key_B},
    {"RestoreBookmark", "\u21B5", QT_TRANSLATE_NOOP("DBNavigator", "Go to bookmark"),
     Qt::CTRL | Qt::SHIFT | Qt::Key_B},
};

// The argument must hold exactly one flag, as the loop ends only on an equal single bit. Edit, 1
// << 6, gives 6.
int indexOf(DBNavigator::Button which) {
    int i = 0;
    while ((1 << i) != which)
        ++i;
    return i;
}
} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent), link_(this) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        b->setText(QString::fromUtf8(kButtons[i].glyph));
        hints_[i] = tr(kButtons[i].hint);
        b->setAccessibleName(hints_[i]); // a screen reader reads the hint, not the glyph
        b->setAutoRaise(true);           // flat
        b->setFocusPolicy(Qt::NoFocus);
        // The two timings take effect only once setAutoRepeat has turned repeating on.
        b->setAutoRepeatDelay(500);
        b->setAutoRepeatInterval(100);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const Button which = Button(1 << i);
        connect(b, &QToolButton::clicked, this, [this, which] { click(which); });
        layout->addWidget(b);
        buttons_[i] = b;
        // The keys belong to the page the navigator stands on: they work wherever the
        // focus is on it (the grid, the record's edits), never on another page.
        auto* key = new QShortcut(QKeySequence(kButtons[i].key), parent ? parent : this);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        // The key runs the same click as the button, so both pass the same enabled check.
        connect(key, &QShortcut::activated, this, [this, which] { click(which); });
        shortcuts_[i] = key;
    }
    connect(&link_, &DataControlLink::recordChanged, this, &DBNavigator::updateButtons);
    connect(&link_, &DataControlLink::stateChanged, this, &DBNavigator::updateButtons);
    connect(&link_, &DataControlLink::fieldChanged, this, &DBNavigator::updateButtons);
    connect(&link_, &DataControlLink::rowsChanged, this, &DBNavigator::updateButtons);
    connect(&link_, &DataControlLink::writableChanged, this, &DBNavigator::updateButtons);
    // This has to come last: it ends in updateButtons, which walks all of buttons_ and shortcuts_.
    // It also gives the buttons their first enabled states and tips.
    setVisibleButtons(visible_);
}

QToolButton* DBNavigator::button(Button which) const {
    return buttons_[indexOf(which)];
}

QKeySequence DBNavigator::shortcut(Button which) {
    return QKeySequence(kButtons[indexOf(which)].key);
}

QString DBNavigator::shortcutText(Button which) {
    return shortcut(which).toString(QKeySequence::NativeText);
}

void DBNavigator::setHint(Button which, const QString& hint) {
    hints_[indexOf(which)] = hint;
    button(which)->setAccessibleName(hint);
    updateButtons(); // Post adds why it is off
}

void DBNavigator::setVisibleButtons(Buttons buttons) {
    // The default 0x3FF covers bits 0 to 9, First to Refresh; the page and bookmark buttons show
    // only when asked for.
    visible_ = buttons;
    for (int i = 0; i < kButtonCount; ++i)
        buttons_[i]->setVisible(buttons.testFlag(Button(1 << i)));
    updateButtons();
}

void DBNavigator::setAutoRepeat(bool on) {
    // First and Last are left out, since repeating them would lead nowhere new.
    for (Button b : {Prior, Next, PriorPage, NextPage})
        button(b)->setAutoRepeat(on);
}

void DBNavigator::updateButtons() {
    DbTable* table = link_.activeTable();
    // Moves, Edit and the bookmark buttons need the Browse state, so a pending edit has to be
    // posted or cancelled before they come on. Insert and Delete do not wait for that.
    const bool browsing = table && table->state() == DbTable::State::Browse;
    const bool editing = link_.isEditing();
    const bool hasRows = table && !table->isEmpty();
    // Cancel does not depend on this, so a pending edit can still be dropped while the table takes
    // no changes.
    const bool writable = link_.canWrite();
    const bool canBack = browsing && hasRows && !table->bof();
    const bool canOn = browsing && hasRows && !table->eof();
    const bool enabled[kButtonCount] = {
        canBack,                         // First
        canBack,                         // Prior
        canOn,                           // Next
        canOn,                           // Last
        writable,                        // Insert
        writable && hasRows,             // Delete
        writable && browsing && hasRows, // Edit
        editing && writable,             // Post
        editing,                         // Cancel
        table != nullptr,                // Refresh
        canBack,                         // PriorPage
        canOn,                           // NextPage
        browsing && hasRows,             // SaveBookmark
        browsing && bookmark_ != 0,      // RestoreBookmark
    };
    const int post = indexOf(Post);
    // Outside an edit Post is off simply because there is nothing to post, so no reason is
    // fetched.
    const QString refusal = editing ? link_.writeRefusal().shown : QString();
    for (int i = 0; i < kButtonCount; ++i) {
        buttons_[i]->setEnabled(enabled[i]);
        // A key whose button is off is left to the control that has the focus.
        shortcuts_[i]->setEnabled(enabled[i] && visible_.testFlag(Button(1 << i)));
        // A tip reads like "Next record (Ctrl+Down)"; it is rebuilt on each update because the
        // refusal after Post's key comes and goes.
        QString tip =
            hints_[i] + QStringLiteral(" (") + shortcutText(Button(1 << i)) + QLatin1Char(')');
        if (i == post && !refusal.isEmpty())
            tip += QStringLiteral(" - ") + refusal;
        buttons_[i]->setToolTip(tip);
    }
}

void DBNavigator::click(Button which) {
    DbTable* table = link_.activeTable();
    // Calls from code get this check too. It looks at the enabled state and not at visibility, so
    // a hidden button can still be run from here, though its key is off.
    if (!table || !button(which)->isEnabled())
        return;
    bool ok = true;
    switch (which) {
    case First:
        ok = table->first();
        break;
    // Running into either end is no failure.
    case Prior:
        ok = table->prior() || table->bof();
        break;
    case Next:
        ok = table->next() || table->eof();
        break;
    case Last:
        ok = table->last();
        break;
    case Insert:
        ok = table->insert();
        break;
    case Delete:
        // Declining leaves at once: nothing has changed, so neither buttons nor focus need
        // attention. Without a confirm function the record is deleted unasked.
        if (confirmDelete_ && !confirmDelete_())
            return;
        ok = table->deleteRecord();
        break;
    case Edit:
        ok = table->edit();
        break;
    case Post:
        ok = table->post();
        break;
    case Cancel:
        table->cancel();
        break;
    case Refresh:
        ok = refresh(*table);
        break;
    case PriorPage:
        // A page that stops at the first record counts as success, as with Prior; the same holds
        // for NextPage at the end.
        ok = table->moveBy(-kPageSize) || table->bof();
        break;
    case NextPage:
        ok = table->moveBy(kPageSize) || table->eof();
        break;
    case SaveBookmark:
        // One bookmark is held at a time, and saving again replaces it.
        bookmark_ = table->bookmark();
        break;
    case RestoreBookmark:
        ok = table->gotoBookmark(bookmark_);
        break;
    }
    // bookmark_ belongs to the navigator and not to the table, so this call is what lets
    // RestoreBookmark come on right after a save.
    updateButtons();
    keepFocusOnData();
    if (!ok)
        ReportError(table->lastReport());
}

// The texts are only marked for translation here; refresh passes the chosen one through tr() when
// it asks.
const char* const DBNavigator::kDiscardChanged =
    QT_TRANSLATE_NOOP("DBNavigator", "Another user has changed this record since you read it.\r\n"
                                     "Discard your changes and reload it?");
const char* const DBNavigator::kDiscardDeleted =
    QT_TRANSLATE_NOOP("DBNavigator", "Another user has deleted this record since you read it.\r\n"
                                     "Discard your changes?");

// Refresh posts a pending edit first. When that post is refused because another user
// changed or deleted the record, the user may drop the edit and see the record as the
// server now holds it; declining keeps the edit and is no failure.
bool DBNavigator::refresh(DbTable& table) {
    if (table.refresh())
        return true;
    const DbTable::Conflict conflict = table.lastConflict();
    // Any other failure, or having nobody to ask, returns false, so click reports the table's
    // error and the edit stays.
    if (conflict == DbTable::Conflict::None || !askDiscard_)
        return false;
    if (!askDiscard_(
            tr(conflict == DbTable::Conflict::Changed ? kDiscardChanged : kDiscardDeleted)))
        return true;
    // The edit has to go before the second attempt, which would otherwise try to post it again. A
    // failure of that attempt is reported by click.
    table.cancel();
    return table.refresh();
}

void DBNavigator::keepFocusOnData() {
    const QWidget* focus = QApplication::focusWidget();
    // A control of the same data source keeps the focus, so someone typing in a record's edit is
    // not sent to the grid.
    if (focus && DataControlLink::sourceOf(focus) == dataSource())
        return;
    // The pointer turns null when the control is destroyed. A disabled or hidden control is passed
    // over and the focus stays where it is.
    if (focusControl_ && focusControl_->isEnabled() && focusControl_->isVisible())
        focusControl_->setFocus(Qt::OtherFocusReason);
}
