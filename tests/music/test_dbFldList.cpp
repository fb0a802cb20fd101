// The field selection window: its fixed frame, its items, the pop-up commands and
// the way it closes.
#include "music/dbFldList.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so a tick changed in one test cannot reach the
// next. Every test starts with three rows, ticked, unticked, ticked.
class FieldListTest : public testing::Test {
protected:
    FieldListTest() {
        for (const auto& [name, checked] :
             {std::pair{"CartNo", true}, std::pair{"Title", false}, std::pair{"Misc", true}})
            form.addField({name, checked, 70, name});
    }

    // Reads the ticks back through choices(), in row order, so a test compares the whole list at
    // once: the starting rows give {true, false, true}.
    QVector<bool> ticks() const {
        QVector<bool> result;
        for (const GridFieldList::FieldChoice& c : form.choices())
            result.append(c.checked);
        return result;
    }

    // Finds a pop-up command by its object name, not its caption; null when the menu has no such
    // child.
    QAction* action(const char* name) const {
        return form.PopupMenu1->findChild<QAction*>(QString::fromLatin1(name));
    }

    TfrmFieldList form;
};

} // namespace

TEST_F(FieldListTest, FixedDialogWithItsTexts) {
    EXPECT_EQ(form.windowTitle(), "Fields to Display");
    EXPECT_EQ(form.size(), QSize(277, 319));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.LabelHeading->text(), "\"Checked\" fields will be displayed");
    EXPECT_EQ(form.BtnOK->text(), "&OK");
    EXPECT_EQ(form.BtnCancel->text(), "&Cancel");
    EXPECT_EQ(form.CheckList->visualItemRect(form.CheckList->item(0)).height(), 16);
}

TEST_F(FieldListTest, ItemsKeepTheirFieldsAndTicks) {
    const QVector<GridFieldList::FieldChoice> choices = form.choices();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[2].name, "Misc");
    EXPECT_EQ(choices[2].displayWidth, 70);
    EXPECT_EQ(ticks(), QVector<bool>({true, false, true}));
}

TEST_F(FieldListTest, PopupCommandsTickAndUntickEverything) {
    ASSERT_NE(action("mnuSelectAll"), nullptr);
    EXPECT_EQ(action("mnuSelectAll")->text(), "Select All Fields");
    EXPECT_EQ(action("mnuDeselectAll")->text(), "De-select (uncheck) All Fields");
    // Only Title starts unticked, so this must change row 1 and leave the other two ticked.
    action("mnuSelectAll")->trigger();
    EXPECT_EQ(ticks(), QVector<bool>({true, true, true}));
    // Runs on the fully ticked list left by the command above, so all three rows have to change.
    action("mnuDeselectAll")->trigger();
    EXPECT_EQ(ticks(), QVector<bool>({false, false, false}));
}

TEST_F(FieldListTest, ClickingARowTogglesIt) {
    form.show();
    QListWidgetItem* title = form.CheckList->item(1);
    // visualItemRect() answers in viewport coordinates, so the click goes to the viewport and not
    // to the list widget itself.
    QTest::mouseClick(form.CheckList->viewport(), Qt::LeftButton, {},
                      form.CheckList->visualItemRect(title).center());
    EXPECT_EQ(ticks(), QVector<bool>({true, true, true}));
    // Space acts on the current row, which the click made Title, so its tick goes back from true
    // to false.
    QTest::keyClick(form.CheckList, Qt::Key_Space);
    EXPECT_EQ(ticks(), QVector<bool>({true, false, true}));
}

TEST_F(FieldListTest, ButtonsAndEscapeGiveTheirResults) {
    struct Case {
        const char* name;
        // Takes the form as a parameter, so the table's lambdas need no capture.
        std::function<void(TfrmFieldList&)> press;
        int result;
    } cases[] = {
        {"OK", [](TfrmFieldList& f) { f.BtnOK->click(); }, QDialog::Accepted},
        {"Cancel", [](TfrmFieldList& f) { f.BtnCancel->click(); }, QDialog::Rejected},
        {"Esc", [](TfrmFieldList& f) { QTest::keyClick(&f, Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalWindows user;
        // Has to be set up before exec(), which blocks until the dialog closes.
        user.next([&](QWidget*) { c.press(form); });
        // The same form is run three times, so each press must end its own exec() before the next
        // case starts.
        EXPECT_EQ(form.exec(), c.result);
    }
}
