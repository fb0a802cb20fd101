// The helper that plays the user's part in modal windows: the windows of a script
// answered in order, nested ones too, and a wrong turn that fails the script with what
// it waited for instead of hanging the test.
#include "support/ModalWindows.h"
#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog as the program builds its messages: a "Message" label and buttons named
// after their answer.
class MessageDialog : public QDialog {
public:
    MessageDialog(const QString& caption, const QString& text) {
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        auto* message = new QLabel(text, this);
        message->setObjectName(QStringLiteral("Message"));
        layout->addWidget(message);
        for (const char* name : {"Yes", "No"}) {
            auto* button = new QPushButton(QString::fromLatin1(name), this);
            button->setObjectName(QString::fromLatin1(name));
            layout->addWidget(button);
            // The lambda copies a pointer to a string literal, which outlives the loop. QByteArray
            // compares the text rather than the address, so Yes ends exec() with Accepted and No
            // with Rejected.
            connect(button, &QPushButton::clicked, this,
                    [this, name] { done(QByteArray(name) == "Yes" ? Accepted : Rejected); });
        }
    }
};

} // namespace

// Three turns are scripted: Ask opens the inner dialog from within the click, No closes that
// dialog, and Yes then closes the outer one.
TEST(ModalWindows, AnswersNestedWindowsInTheirOrderAndKeepsWhatTheyShowed) {
    MessageDialog outer(QStringLiteral("Outer"), QStringLiteral("Go on?"));
    auto* ask = new QPushButton(QStringLiteral("Ask"), &outer);
    ask->setObjectName(QStringLiteral("Ask"));
    outer.layout()->addWidget(ask);
    // Neither Accepted (1) nor Rejected (0), so an inner dialog that never ran cannot satisfy the
    // check below.
    int nested = -1;
    QObject::connect(ask, &QPushButton::clicked, &outer, [&] {
        MessageDialog inner(QStringLiteral("Inner"), QStringLiteral("Sure?"));
        // Runs a second event loop inside the click handler; the outer exec() cannot return before
        // this dialog is answered.
        nested = inner.exec();
    });

    // The script must be complete before exec(), which blocks this function until the outer dialog
    // closes.
    ModalWindows user;
    user.step(
            QStringLiteral("the outer window"),
            [](QWidget* modal) { return modal->windowTitle() == QStringLiteral("Outer"); },
            user.pressing(QStringLiteral("Ask")))
        .programMessage(QStringLiteral("No"))
        .answer(QStringLiteral("Yes"));
    EXPECT_EQ(outer.exec(), QDialog::Accepted);
    EXPECT_TRUE(user.finished()) << user.failure().toStdString();
    EXPECT_EQ(nested, QDialog::Rejected);
    // Outer is expected twice because two turns act on it: Ask before the inner dialog, Yes after
    // it.
    EXPECT_EQ(user.captions(), QStringList({"Outer", "Inner", "Outer"}));
    EXPECT_EQ(user.messages(), QStringList({"Go on?", "Sure?", "Go on?"}));
}

TEST(ModalWindows, AWrongTurnFailsTheScriptWithWhatItWaitedForAndClosesTheWindow) {
    const struct {
        bool windowComes; // else none
        const char* failure;
    } cases[] = {
        {false, "waited 100 ms for message box, pressing OK; none came"},
        {true, "waited 100 ms for message box, pressing OK; the window \"Mask\" (QInputDialog) "
               "came instead"},
    };
    // Both cases wait 100 ms for a message box: the first shows nothing, the second a
    // QInputDialog, which is modal but no QMessageBox.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        ModalWindows user(100);
        user.messageBox(QStringLiteral("OK"));
        if (c.windowComes) {
            QInputDialog prompt;
            prompt.setWindowTitle(QStringLiteral("Mask"));
            EXPECT_EQ(prompt.exec(), QDialog::Rejected); // closed, not left to hang
        }
        // Without a window no exec() has run the event loop, so WaitUntil has to run it here.
        // ASSERT ends the test if no failure arrives, as there would be no text to compare.
        ASSERT_TRUE(WaitUntil([&] { return !user.failure().isEmpty(); }, 5000));
        EXPECT_EQ(user.failure().toStdString(), c.failure);
        EXPECT_FALSE(user.finished());
    }
}

TEST(ModalWindows, AfterTheScriptEveryFurtherDialogIsAnsweredAndItsTextKept) {
    ModalWindows user;
    // No steps are queued before this, so the standing answer has to serve from the first dialog
    // on.
    user.thenAnswerEvery(QStringLiteral("Yes"));
    MessageDialog first(QStringLiteral("First"), QStringLiteral("Delete record?"));
    QDialog plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    EXPECT_EQ(first.exec(), QDialog::Accepted);
    EXPECT_EQ(plain.exec(), QDialog::Rejected); // no button of that name: rejected
    // The plain dialog has no Message label; its title is expected in place of the text.
    EXPECT_EQ(user.messages(), QStringList({"Delete record?", "Plain"}));
}

TEST(ModalWindows, AButtonPressedByItsRoleIsFoundWhateverItsLabel) {
    // The labels are German, so a search for an English caption would find nothing and only the
    // role identifies the button.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Behalten?"));
    box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QAbstractButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    ModalWindows user;
    user.next(user.pressing(QDialogButtonBox::NoRole));
    // With custom buttons the return value of exec() is opaque, so the check below asks
    // clickedButton() instead.
    box.exec();
    EXPECT_TRUE(user.finished()) << user.failure().toStdString();
    EXPECT_EQ(box.clickedButton(), no);
    EXPECT_EQ(user.messages(), QStringList{"Behalten?"});
}
