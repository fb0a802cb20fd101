#pragma once
#include "DataControlLink.h"
#include "platform/db/cursor/DbTable.h"

#include <QFlags>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <functional>

class QShortcut;
class QToolButton;

// A row of flat buttons that move through and edit the records of a data source.
// Each button is enabled by the data set's state: moving while browsing, post and
// cancel only while editing or inserting, post only while the table takes changes
// (read-only or without a connection its hint says why; the edit stays for when it
// takes them again). Buttons are named "First", "Prior", ...
// The buttons never take the keyboard focus: after a click it is on a control of
// the same data source (the one it was on, else the focus control), so what is
// typed after + goes into the new record.
// Each button has a key too (`shortcut`), which works while the focus is anywhere on
// the navigator's parent (its page or group) and its button is on; its hint names it.
// The grid keeps the keys it has of its own (F2, Insert, Esc, Ctrl+Home, ...).
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 1 << 0,
        Prior = 1 << 1,
        Next = 1 << 2,
        Last = 1 << 3,
        Insert = 1 << 4,
        Delete = 1 << 5,
        Edit = 1 << 6,
        Post = 1 << 7,
        Cancel = 1 << 8,
        Refresh = 1 << 9,
        PriorPage = 1 << 10,
        NextPage = 1 << 11,
        SaveBookmark = 1 << 12,
        RestoreBookmark = 1 << 13,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr int kButtonCount = 14;
    static constexpr int kPageSize = 10; // records moved by the page buttons
    static Buttons standardButtons() { return Buttons(0x3FF); }

    explicit DBNavigator(QWidget* parent = nullptr);

    DbDataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DbDataSource* source) { link_.setDataSource(source); }

    Buttons visibleButtons() const { return visible_; }
    void setVisibleButtons(Buttons buttons);
    // Holding a moving button repeats it (500 ms delay, then every 100 ms).
    void setAutoRepeat(bool on);
    // Asked before Delete; answers whether to go on. Without one, nothing is asked.
    void setConfirmDelete(std::function<bool()> confirm) { confirmDelete_ = std::move(confirm); }
    // Asks whether to drop the user's changes (true drops them). Refresh asks it when
    // the pending edit it posts first is refused because another user changed or
    // deleted the record meanwhile, and on true reloads the record from the server.
    // Without one, the refusal is reported and the edit kept.
    void setAskDiscard(std::function<bool(const QString& question)> ask) {
        askDiscard_ = std::move(ask);
    }
    static const char* const kDiscardChanged;
    static const char* const kDiscardDeleted;
    // The control (a grid) that takes the focus after a click when the focus is on
    // no control of the navigator's data source.
    void setFocusControl(QWidget* control) { focusControl_ = control; }

    QToolButton* button(Button which) const;
    // The hint a button shows, followed by its key (the Post button adds why it is
    // off, when it is); the hint alone is the button's name for a screen reader, which
    // reads the tip as its description.
    void setHint(Button which, const QString& hint);
    // The key of a button, and the key as the user reads it ("Ctrl+Home").
    static QKeySequence shortcut(Button which);
    static QString shortcutText(Button which);
    // Runs what a button does (as if it had been clicked).
    void click(Button which);

private:
    void updateButtons();
    void keepFocusOnData();
    bool refresh(DbTable& table);

    DataControlLink link_;
    QToolButton* buttons_[kButtonCount] = {};
    QShortcut* shortcuts_[kButtonCount] = {};
    QString hints_[kButtonCount];
    Buttons visible_ = standardButtons();
    DbBookmark bookmark_ = 0;
    std::function<bool()> confirmDelete_;
    std::function<bool(const QString&)> askDiscard_;
    QPointer<QWidget> focusControl_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DBNavigator::Buttons)
