/*
 * Checks the message dialog and the one-line text prompt on two levels: layout arithmetic on plain
 * numbers, then real Qt widgets. The arithmetic tests pin how units are converted, text is
 * measured and rectangles are placed; later tests call the same functions to work out what a built
 * form must look like in whatever font it has. Where a dialog runs modally, the test first queues
 * an action on a ModalWindows object and then makes the blocking call, so the action clicks, types
 * or closes from inside the dialog's own loop. Controls are found by object name, which makes
 * names such as "Yes", "Message" and "Edit" part of the tested contract.
 */
#include "app/HelpViewer.h"
#include "app/ztDlg.h"
#include "platform/os/MonitorList.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives nullptr when the dialog has no button of that name. Callers use the result at once, so ask
// only for buttons the dialog was built with.
QPushButton* Button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// exec returns a plain int; the cast lets the expectations compare against the enum. The call
// blocks until the dialog closes, so whatever closes it must be queued beforehand.
MessageDialogResult Exec(TMessageForm& form) {
    return static_cast<MessageDialogResult>(form.exec());
}

// Buttons left to right.
QList<QPushButton*> ButtonsInRow(QWidget* dialog) {
    // The child list follows the object tree and not the screen, so the order is taken from each
    // button's x.
    QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

// Fixed average character size, 6 wide and 13 high, so the expected pixels below do not depend on
// the installed fonts.
constexpr DialogUnits Units6x13{6, 13};

} // namespace

// Horizontal distances scale with the 6 and vertical ones with the 13. Rounding goes to the
// nearest pixel: 16.25 drops to 16 while 22.75 rises to 23, so plain integer division would fail
// on the button height.
TEST(MessageDialogLayout, ConvertsTheConstantsWithRounding) {
    const MessageDialogMetrics m = ConvertMessageDialogMetrics(Units6x13);
    EXPECT_EQ(m.horzMargin, 12);
    EXPECT_EQ(m.vertMargin, 13);
    EXPECT_EQ(m.horzSpacing, 15);
    EXPECT_EQ(m.vertSpacing, 16); // 16.25
    EXPECT_EQ(m.buttonWidth, 75);
    EXPECT_EQ(m.buttonHeight, 23); // 22.75
    EXPECT_EQ(m.buttonSpacing, 6);
}

// One input for LayoutMessageDialog and the expected result. Only the first button is listed
// because the others follow at a fixed step.
struct LayoutCase {
    const char* name;
    QSize text;
    bool icon;
    int buttons;
    QSize client;
    QRect message;
    QPoint firstButton;
};

// Traced for "warning with OK": the text starts at 12 + 32 + 15 = 59, after margin, icon and
// spacing. The width is 59 + 200 + 12 = 271. The height is 13 + 32 + 16 + 23 + 13 = 97, where 32
// is the taller of icon and text. The button is centred at (271 - 75) / 2 = 98.
TEST(MessageDialogLayout, PlacesIconTextAndButtons) {
    // With three buttons and no text the row decides the width: 3 * 75 + 2 * 6 + 2 * 12 = 261.
    // With no buttons the height still includes the row: 13 + 13 + 16 + 23 + 13 = 78.
    const LayoutCase cases[] = {
        {"warning with OK", {200, 13}, true, 1, {271, 97}, {59, 13, 200, 13}, {98, 61}},
        {"no icon, two buttons", {200, 13}, false, 2, {224, 78}, {12, 13, 200, 13}, {34, 42}},
        {"empty text keeps the icon's height",
         {0, 0},
         true,
         3,
         {261, 97},
         {59, 13, 0, 0},
         {12, 61}},
        {"wrapped text", {400, 65}, true, 1, {471, 130}, {59, 13, 400, 65}, {198, 94}},
        {"no buttons", {100, 13}, false, 0, {124, 78}, {12, 13, 100, 13}, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageDialogLayout layout =
            LayoutMessageDialog(Units6x13, c.text, c.icon, c.buttons);
        EXPECT_EQ(layout.clientSize, c.client);
        EXPECT_EQ(layout.messageRect, c.message);
        // The icon sits at the two margins whatever the text size; without an icon the rectangle
        // must be null, not merely unused.
        EXPECT_EQ(layout.iconRect, c.icon ? QRect(12, 13, 32, 32) : QRect());
        // Must be an ASSERT, because the loop below indexes the list and a short one would be read
        // past its end.
        ASSERT_EQ(layout.buttonRects.size(), c.buttons);
        // The step of 81 is the button width of 75 plus the spacing of 6.
        for (int i = 0; i < c.buttons; ++i)
            EXPECT_EQ(layout.buttonRects[i],
                      QRect(c.firstButton + QPoint(i * 81, 0), QSize(75, 23)));
    }
}

// Short text keeps its natural width, so the wrap width is a limit and not a fixed size.
TEST(MessageDialogLayout, MeasuresShortLongAndMultiLineTexts) {
    const QFontMetrics fm(QApplication::font("QMessageBox"));
    const int wrap = 300;
    const QString longText = QString(QStringLiteral("several words of text ")).repeated(20);

    const QSize shortSize = MeasureMessageText(fm, QStringLiteral("Short text"), wrap);
    EXPECT_EQ(shortSize, QSize(fm.horizontalAdvance(QStringLiteral("Short text")), fm.height()));

    // Where lines break depends on the font, so only bounds are checked: within the limit, yet
    // more than half of it, which shows the width was really used.
    const QSize longSize = MeasureMessageText(fm, longText, wrap);
    EXPECT_LE(longSize.width(), wrap);
    EXPECT_GT(longSize.width(), wrap / 2);
    EXPECT_GE(longSize.height(), 4 * fm.height());

    // A CR LF pair must count as one line break. Counting both characters would add blank lines
    // and push the height past the upper bound of four lines.
    const QSize lines =
        MeasureMessageText(fm, QStringLiteral("one\r\ntwo\r\nthe third line"), wrap);
    EXPECT_EQ(lines.width(), fm.horizontalAdvance(QStringLiteral("the third line")));
    EXPECT_GE(lines.height(), 3 * fm.height());
    EXPECT_LT(lines.height(), 4 * fm.height());
}

// Half of the difference is taken, not the difference of two halves. In the second case (1280 -
// 411) / 2 = 434 gives x = -846, whereas 640 - 205 = 435 would give -845.
TEST(MessageDialogLayout, CentresWithTruncatedHalves) {
    EXPECT_EQ(CentredOver(QRect(100, 50, 601, 401), QSize(200, 100)), QPoint(300, 200));
    EXPECT_EQ(CentredOver(QRect(-1280, 0, 1280, 1024), QSize(411, 161)), QPoint(-846, 431));
    // larger than the area: the halves go towards zero, not down
    EXPECT_EQ(CentredOver(QRect(0, 0, 300, 100), QSize(411, 161)), QPoint(-55, -30));
}

// The custom type differs from the others twice: its caption is the application's display name,
// and it has no image label at all, rather than an empty one.
TEST(MessageDialog, CaptionAndIconFollowTheType) {
    const struct {
        MessageDialogType type;
        QString caption;
        bool icon;
    } cases[] = {
        {MessageDialogType::Warning, QStringLiteral("Warning"), true},
        {MessageDialogType::Error, QStringLiteral("Error"), true},
        {MessageDialogType::Information, QStringLiteral("Information"), true},
        {MessageDialogType::Confirmation, QStringLiteral("Confirm"), true},
        {MessageDialogType::Custom, QGuiApplication::applicationDisplayName(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        std::unique_ptr<TMessageForm> form(
            BuildMessageDialog(QStringLiteral("Text"), c.type, MessageDialogButton::OK));
        EXPECT_EQ(form->windowTitle(), c.caption);
        const QLabel* image = form->findChild<QLabel*>(QStringLiteral("Image"));
        EXPECT_EQ(image != nullptr, c.icon);
        if (image) {
            EXPECT_EQ(image->geometry().size(), QSize(32, 32));
            EXPECT_FALSE(image->pixmap().isNull());
        }
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Message"))->text(), "Text");
    }
}

TEST(MessageDialog, IsSizedFromItsFontAndWrapsAtHalfTheScreen) {
    // The faked screen is 1000 pixels wide, which is where the wrap width of 500 below comes from.
    const FakeMonitorList monitors({{QRect(0, 0, 1000, 700), true, 0}});
    SetSystemMonitors(&monitors);
    const QString texts[] = {
        QStringLiteral("The database could not be started."),
        QStringLiteral("word ").repeated(200),
        QStringLiteral("Errors occurred during import.\r\nView details?"),
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        std::unique_ptr<TMessageForm> form(
            BuildMessageDialog(text, MessageDialogType::Information,
                               MessageDialogButton::Yes | MessageDialogButton::No));
        const QFontMetrics fm(form->font());
        // The expected geometry is rebuilt from the form's own font, so the test holds for any
        // font as long as the form goes through the same measuring and layout functions.
        const QSize textSize = MeasureMessageText(fm, text, 500);
        const MessageDialogLayout layout =
            LayoutMessageDialog(AverageCharSize(fm), textSize, true, 2);
        EXPECT_EQ(form->size(), layout.clientSize);
        EXPECT_EQ(form->minimumSize(), form->maximumSize()); // fixed size
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Message"))->geometry(),
                  layout.messageRect);
        EXPECT_LE(textSize.width(), 500);
        EXPECT_EQ(Button(form.get(), "Yes")->geometry(), layout.buttonRects[0]);
        EXPECT_EQ(Button(form.get(), "No")->geometry(), layout.buttonRects[1]);
    }
    // The list is a local whose address was handed over above, so the pointer has to be replaced
    // before the list is destroyed. The loop uses only EXPECT, which does not leave the test
    // early.
    SetSystemMonitors(nullptr);
}

// The second window, 120 by 90 at the origin, is smaller than the dialog, so centring gives
// negative coordinates and both are raised to 0.
TEST(MessageDialog, CentresOverTheMainWindowButNeverOffTheTopLeft) {
    const struct {
        QRect main;
        bool clamped;
    } cases[] = {{QRect(200, 150, 640, 480), false}, {QRect(0, 0, 120, 90), true}};
    for (const auto& c : cases) {
        QMainWindow main;
        main.setGeometry(c.main);
        // The window has to be up before the form is built, because the position is already set by
        // the build: pos() is read below without the form ever being shown.
        main.show();
        std::unique_ptr<TMessageForm> form(BuildMessageDialog(
            QStringLiteral("Hello there"), MessageDialogType::Warning, MessageDialogButton::OK));
        EXPECT_EQ(form->pos(),
                  c.clamped ? QPoint(0, 0) : CentredOver(main.frameGeometry(), form->size()));
    }
}

// Expected object name, caption and result of one button. The table's order is the expected order
// on screen.
struct ButtonCase {
    const char* name;
    const char* caption;
    MessageDialogResult result;
};

TEST(MessageDialog, CreatesButtonsInBitOrderWithTheirResults) {
    const ButtonCase expected[] = {
        {"Yes", "&Yes", MessageDialogResult::Yes},
        {"No", "&No", MessageDialogResult::No},
        {"OK", "OK", MessageDialogResult::OK},
        {"Cancel", "Cancel", MessageDialogResult::Cancel},
        {"Abort", "&Abort", MessageDialogResult::Abort},
        {"Retry", "&Retry", MessageDialogResult::Retry},
        {"Ignore", "&Ignore", MessageDialogResult::Ignore},
        {"All", "&All", MessageDialogResult::All},
        {"NoToAll", "N&o to All", MessageDialogResult::NoToAll},
        {"YesToAll", "Yes to &All", MessageDialogResult::YesToAll},
        {"Help", "&Help", MessageDialogResult::None},
    };
    // Eleven low bits set, one for each row of the table.
    const auto all = MessageDialogButtons::fromInt(0x7FF);
    std::unique_ptr<TMessageForm> form(
        BuildMessageDialog(QStringLiteral("All buttons"), MessageDialogType::Custom, all));
    const QList<QPushButton*> row = ButtonsInRow(form.get());
    // Stops the test on a count mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(row.size(), int(std::size(expected)));
    for (int i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(row[i]->objectName(), expected[i].name);
        EXPECT_EQ(row[i]->text(), expected[i].caption);
        // Pressing Help does not end the dialog, so an Exec waiting for that click would not
        // return.
        if (expected[i].result == MessageDialogResult::None)
            continue;
        // A fresh form for each click, so no earlier result or closed state carries over.
        std::unique_ptr<TMessageForm> single(
            BuildMessageDialog(QStringLiteral("One"), MessageDialogType::Warning, all));
        const char* name = expected[i].name;
        ModalWindows user;
        user.next([name](QWidget* dialog) { Button(dialog, name)->click(); });
        EXPECT_EQ(Exec(*single), expected[i].result);
    }
}

// The table shows the order of choice: Cancel is preferred to No or OK as cancel button, and a
// lone OK takes both roles. Abort, Retry and Ignore have a default but nothing for Escape to
// press, and Help takes neither role.
TEST(MessageDialog, GivesDefaultAndCancelRoles) {
    using B = MessageDialogButton;
    const struct {
        MessageDialogButtons buttons;
        const char* defaultButton; // nullptr: none
        const char* cancelButton;
    } cases[] = {
        {B::OK, "OK", "OK"},
        {B::Yes | B::No, "Yes", "No"},
        {B::Yes | B::No | B::Cancel, "Yes", "Cancel"},
        {B::OK | B::Cancel, "OK", "Cancel"},
        {B::Abort | B::Retry | B::Ignore, "Retry", nullptr},
        {B::Help, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons.toInt());
        std::unique_ptr<TMessageForm> form(BuildMessageDialog(
            QStringLiteral("Roles"), MessageDialogType::Confirmation, c.buttons));
        // Collecting all defaults instead of stopping at the first also catches two buttons marked
        // as default.
        QStringList defaults;
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (button->isDefault())
                defaults << button->objectName();
        EXPECT_EQ(defaults, c.defaultButton ? QStringList{c.defaultButton} : QStringList{});
        EXPECT_EQ(form->cancelButton() ? form->cancelButton()->objectName() : QString(),
                  c.cancelButton ? QString::fromLatin1(c.cancelButton) : QString());
    }
}

// The result is that of the button standing in for Cancel, not a general "cancelled": Yes and No
// give No, and a single OK gives OK.
TEST(MessageDialog, EscapePressesTheCancelRoleButton) {
    using B = MessageDialogButton;
    const struct {
        MessageDialogType type;
        MessageDialogButtons buttons;
        MessageDialogResult result;
    } cases[] = {
        {MessageDialogType::Information, B::Yes | B::No, MessageDialogResult::No},
        {MessageDialogType::Warning, B::OK, MessageDialogResult::OK},
        {MessageDialogType::Confirmation, B::Yes | B::No | B::Cancel, MessageDialogResult::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons.toInt());
        std::unique_ptr<TMessageForm> form(
            BuildMessageDialog(QStringLiteral("Esc"), c.type, c.buttons));
        ModalWindows user;
        user.next([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        EXPECT_EQ(Exec(*form), c.result);
    }
}

// Escape has no button to press here and must leave the dialog open. Closing the frame still ends
// it, with Cancel as the result although there is no such button.
TEST(MessageDialog, WithOnlyHelpOnlyTheFrameClosesIt) {
    std::unique_ptr<TMessageForm> form(BuildMessageDialog(
        QStringLiteral("Help only"), MessageDialogType::Warning, MessageDialogButton::Help));
    bool openAfterEscape = false;
    ModalWindows user;
    user.next([&openAfterEscape](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Recorded before close(), because afterwards the dialog is hidden whatever Escape did.
        openAfterEscape = dialog->isVisible();
        dialog->close();
    });
    EXPECT_EQ(Exec(*form), MessageDialogResult::Cancel);
    EXPECT_TRUE(openAfterEscape);
}

TEST(MessageDialog, HelpButtonOpensTheHelpAndKeepsTheDialogOpen) {
    std::unique_ptr<TMessageForm> form(
        BuildMessageDialog(QStringLiteral("Need help?"), MessageDialogType::Information,
                           MessageDialogButton::OK | MessageDialogButton::Help));
    // The context set here decides which part of the help opens; the fragment "import" is checked
    // at the end.
    form->setHelpContext(HelpImport);
    bool openAfterHelp = false;
    ModalWindows user;
    user.next([&openAfterHelp](QWidget* dialog) {
        Button(dialog, "Help")->click();
        openAfterHelp = dialog->isVisible();
        // Help leaves the modal loop running, so the action has to press OK itself or Exec would
        // not return.
        Button(dialog, "OK")->click();
    });
    EXPECT_EQ(Exec(*form), MessageDialogResult::OK);
    EXPECT_TRUE(openAfterHelp);
    HelpViewer* help = HelpViewer::instance();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser()->source().fragment(), "import");
    // The viewer comes from instance() and outlives this dialog, so it is closed here to keep it
    // from staying open into later tests.
    help->close();
}

// A negative coordinate means "leave this edge centred", separately for each axis: -1 and 30 give
// the centred x with a top of 30.
TEST(MessageDialog, ShowAtMovesTheGivenEdges) {
    const struct {
        int left;
        int top;
    } cases[] = {{40, 30}, {-1, 30}, {40, -1}};
    for (const auto& c : cases) {
        QPoint centred;
        {
            // Built with the same text, type and buttons, so it has the same size and centred
            // position as the dialog shown below. It is destroyed before that one opens.
            std::unique_ptr<TMessageForm> probe(BuildMessageDialog(
                QStringLiteral("Where"), MessageDialogType::Warning, MessageDialogButton::OK));
            centred = probe->pos();
        }
        QPoint shownAt;
        ModalWindows user;
        user.next([&shownAt](QWidget* dialog) {
            shownAt = dialog->pos();
            Button(dialog, "OK")->click();
        });
        EXPECT_EQ(ShowMessageDialogAt(QStringLiteral("Where"), MessageDialogType::Warning,
                                      MessageDialogButton::OK, 0, c.left, c.top),
                  MessageDialogResult::OK);
        EXPECT_EQ(shownAt,
                  QPoint(c.left >= 0 ? c.left : centred.x(), c.top >= 0 ? c.top : centred.y()));
    }
}

TEST(MessageDialog, ShowReturnsThePressedButton) {
    ModalWindows user;
    user.next([](QWidget* dialog) { Button(dialog, "Yes")->click(); });
    // 11 is 1 + 2 + 8, the bits of Yes, No and Cancel.
    EXPECT_EQ(
        ShowMessageDialog(QStringLiteral("Are you sure you want to delete all music records?"),
                          MessageDialogType::Confirmation, MessageDialogButtons::fromInt(11)),
        MessageDialogResult::Yes);
}

// Runs the prompt modally on a text member that serves as both input and output, so a test sets it
// before Prompt and reads it afterwards.
class TextPrompt : public ::testing::Test {
protected:
    // Runs PromptForText on text while action works the prompt's controls.
    bool Prompt(std::function<void(QDialog*, QLineEdit*)> action) {
        ModalWindows user;
        // The action is held by copy and runs while PromptForText is blocking. It must close the
        // dialog itself, or Prompt does not return.
        user.next([action](QWidget* widget) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            action(dialog, dialog->findChild<QLineEdit*>(QStringLiteral("Edit")));
        });
        return PromptForText(QStringLiteral("Add Mask for Jingles"),
                             QStringLiteral("Enter 4-character Mask: "), -1, -1, text);
    }

    // Starting text; tests that expect no change compare with it.
    QString text = QStringLiteral("????");
};

// The prompt opens with its whole text selected, so the four typed characters replace the question
// marks instead of being added to them.
TEST_F(TextPrompt, OkReturnsTheTypedTextReplacingTheSelection) {
    QString selected;
    EXPECT_TRUE(Prompt([&selected](QDialog* dialog, QLineEdit* edit) {
        selected = edit->selectedText();
        QTest::keyClicks(edit, QStringLiteral("JN01"));
        Button(dialog, "OK")->click();
    }));
    EXPECT_EQ(selected, "????");
    EXPECT_EQ(text, "JN01");
}

TEST_F(TextPrompt, CancelAndEscapeLeaveTheTextUnchanged) {
    // Three ways out without accepting: the button, the key and the frame.
    const std::function<void(QDialog*)> closers[] = {
        [](QDialog* dialog) { Button(dialog, "Cancel")->click(); },
        [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
        [](QDialog* dialog) { dialog->close(); },
    };
    // The text member is shared by all three rounds, so a change leaking out of one would also
    // show in the next.
    for (const auto& close : closers) {
        EXPECT_FALSE(Prompt([&close](QDialog* dialog, QLineEdit* edit) {
            QTest::keyClicks(edit, QStringLiteral("XY"));
            close(dialog);
        }));
        EXPECT_EQ(text, "????");
    }
}

// The key goes to the edit field, not to the button; it reaches OK because that is the default
// button.
TEST_F(TextPrompt, EnterPressesOk) {
    EXPECT_TRUE(Prompt([](QDialog*, QLineEdit* edit) {
        QTest::keyClicks(edit, QStringLiteral("AB12"));
        QTest::keyClick(edit, Qt::Key_Return);
    }));
    EXPECT_EQ(text, "AB12");
}

TEST_F(TextPrompt, RefusesThe256thCharacter) {
    text = QString(PromptTextLimit, QLatin1Char('x'));
    EXPECT_TRUE(Prompt([](QDialog* dialog, QLineEdit* edit) {
        // End drops the initial selection. Without it the typed letter would replace the whole
        // text, and the length limit would not be tested.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Y);
        Button(dialog, "OK")->click();
    }));
    EXPECT_EQ(text, QString(PromptTextLimit, QLatin1Char('x')));
}

// Positions are given in dialog units and scale with the font. Across, the design adds up to 180:
// 8 + 164 + 8 for the edit field, and 38 + 50 + 4 + 50 + 38 for the centred buttons.
TEST(TextPromptLayout, FollowsTheDialogUnitsOfItsFont) {
    std::unique_ptr<QDialog> prompt(BuildTextPrompt(
        QStringLiteral("Caption"), QStringLiteral("Prompt: "), 20, 30, QStringLiteral("abc")));
    const DialogUnits u = AverageCharSize(QFontMetrics(prompt->font()));
    // Adding half the divisor rounds to the nearest pixel. With units of 6 by 13, h(50) = 302 / 4
    // = 75 and v(14) = 186 / 8 = 23, the same button size as in the message dialog.
    const auto h = [&u](int v) { return (v * u.x + 2) / 4; };
    const auto v = [&u](int n) { return (n * u.y + 4) / 8; };
    EXPECT_EQ(prompt->windowTitle(), "Caption");
    EXPECT_EQ(prompt->pos(), QPoint(20, 30));
    EXPECT_EQ(prompt->size(), QSize(h(180), v(63)));
    EXPECT_TRUE(prompt->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(prompt->findChild<QLabel*>(QStringLiteral("Prompt"))->pos(), QPoint(h(8), v(8)));
    const QLineEdit* edit = prompt->findChild<QLineEdit*>(QStringLiteral("Edit"));
    EXPECT_EQ(edit->pos(), QPoint(h(8), v(19)));
    EXPECT_EQ(edit->width(), h(164));
    EXPECT_EQ(edit->maxLength(), 255);
    EXPECT_EQ(Button(prompt.get(), "OK")->geometry(), QRect(h(38), v(41), h(50), v(14)));
    EXPECT_EQ(Button(prompt.get(), "Cancel")->geometry(), QRect(h(92), v(41), h(50), v(14)));
    EXPECT_TRUE(Button(prompt.get(), "OK")->isDefault());
}
