#pragma once
// The main window on a PostgreSQL library of the test's own, one server or a primary
// with its streaming standby, which the test stops and starts. The library holds
// kSongs songs with the carts cart(0)..cart(kSongs-1), titled "Title <i>".
#include "ImportRuns.h"
#include "app/Main.h"
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "settings/ztIniFiles.h"
#include "support/CloseTestWindow.h"
#include "support/DbTestServer.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace importruns {

class ServerWindowTest : public ::testing::Test {
protected:
    static constexpr int kSongs = 40;

    explicit ServerWindowTest(dbtest::OwnPgServer::Kind kind) : kind_(kind) {}

    void SetUp() override {
        QX_SKIP_WITHOUT_POSTGRESQL();
        servers = std::make_unique<dbtest::OwnPgServer>(kind_);
        ASSERT_FALSE(servers->server().isEmpty()) << "could not start servers of our own";
        schema = std::make_unique<dbtest::ServerSession>(servers->server(), QxSchema::kAlias);
        ASSERT_TRUE(schema->ok()) << schema->error().toStdString();
        DbDatabase db(&schema->session, QxSchema::kAlias, QStringLiteral("Fill"));
        DbTable songs(&db, QStringLiteral("Music"));
        ASSERT_TRUE(db.setActive(true) && songs.open()) << songs.lastError().toStdString();
        for (int i = 0; i < kSongs; ++i) {
            ASSERT_TRUE(songs.append());
            songs.setFieldText(QStringLiteral("CartNo"), QString::fromLatin1(cart(i)));
            songs.setFieldText(QStringLiteral("Title"), QStringLiteral("Title %1").arg(i));
            ASSERT_TRUE(songs.post()) << songs.lastError().toStdString();
        }
    }
    void TearDown() override {
        errors.reset();
        CloseTestWindow(window);
    }

    // The window as the program starts it, on the music page. Its errors are caught in
    // `errors`, or, `withItsDialog`, told in the program's dialog and logged.
    void startWindow(bool withItsDialog = false) {
        TztIniFile(home.file(QStringLiteral("qxClient.ini")))
            .WriteString(QStringLiteral("Defaults"), QStringLiteral("DefaultServer"),
                         servers->server());
        ModalWindows answerer;
        answerer.thenAnswerEvery();
        window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
        nothingheld::Watch(window.get());
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(window->Connected());
        ASSERT_EQ(answerer.messages(), QStringList());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (!withItsDialog)
            errors = std::make_unique<ReportedErrors>();
        QTabBar* tabs = window->cxPageControlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QApplication::processEvents();
    }
    void clickNavigator(DBNavigator::Button button) {
        QTest::mouseClick(window->MusicDataPage->wwDBNavigator1->button(button), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Types onto the second song's title, as a user does.
    void typeOntoTheTitle(const QString& typed) {
        clickNavigator(DBNavigator::Next);
        DBEdit* title = window->MusicDataPage->wwDBTitle;
        QTest::mouseClick(title, Qt::LeftButton);
        title->end(false);
        QTest::keyClicks(title, typed);
        QApplication::processEvents();
    }
    // The server stops; the window says so, and that it reconnects by itself.
    void loseTheServer() {
        rememberLink();
        ModalWindows loss;
        loss.programMessage(QStringLiteral("OK"));
        servers->stop();
        ASSERT_TRUE(WaitUntil([&] { return loss.finished(); }, 20000))
            << "no loss message: " << loss.failure().toStdString();
        EXPECT_EQ(loss.messages().join('|').toStdString(),
                  "The connection to the remote database has been lost.\r\n"
                  "The program reconnects by itself as soon as the host\r\n"
                  "database answers again; what you typed is kept until then.");
        EXPECT_TRUE(window->StatusPanel0->text().startsWith(
            "Disconnected from: " + servers->server() + " - reconnecting"))
            << window->StatusPanel0->text().toStdString();
    }
    // The link the window reads on now; reconnects() waits for a new one.
    void rememberLink() { lostLink = window ? window->DMQXClient()->ffDb1->link() : nullptr; }
    // The window is connected again, on a new link, within the time a studio can
    // wait, and says so.
    bool reconnects() {
        return WaitUntil(
            [&] {
                const DbConnection* link = window->DMQXClient()->ffDb1->link();
                return link && link != lostLink && !link->isLost() &&
                       window->DMQXClient()->ffClientMain->isActive() &&
                       window->StatusPanel0->text() == "Connected to: " + servers->server();
            },
            10000);
    }
    // The second song's title, typed " live" onto and kept over a loss, is changed by
    // another studio before it is posted: the post is refused, the change stays
    // stored, and the typing stays for the user to give up.
    void keptEditMeetsAnotherStudiosChange() {
        Library other(servers->server());
        ASSERT_NE(other.link(), nullptr) << other.error().toStdString();
        QString error;
        ASSERT_TRUE(
            other.link()
                ->exec(QStringLiteral("UPDATE \"Music\" SET \"Title\" = 'Changed elsewhere', "
                                      "\"qx_version\" = \"qx_version\" + 1 WHERE \"CartNo\" = ?"),
                       {QString::fromLatin1(cart(1))})
                .passes(error))
            << error.toStdString();
        clickNavigator(DBNavigator::Post);
        EXPECT_FALSE(errors->isEmpty()) << "the other studio's change was overwritten";
        EXPECT_EQ(storedTitle(cart(1)), "Changed elsewhere");
        EXPECT_EQ(window->MusicDataPage->wwDBTitle->text(), "Title 1 live");
        clickNavigator(DBNavigator::Cancel);
        EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Browse);
    }
    QString currentCart() const {
        return window->DMQXClient()->ffEditMusic->fieldText(QStringLiteral("CartNo"));
    }
    // The title the library holds for a cart, read on whichever server is the primary.
    QString storedTitle(const QByteArray& cartNo) {
        Library library(servers->server());
        if (!library.link())
            return QStringLiteral("unreadable: ") + library.error();
        QVector<QVariantList> rows;
        QString error;
        if (!library.link()
                 ->exec(QStringLiteral("SELECT \"Title\" FROM \"Music\" WHERE "
                                       "\"CartNo\" = ?"),
                        {QString::fromLatin1(cartNo)}, &rows)
                 .passes(error))
            return QStringLiteral("unreadable: ") + error;
        return rows.isEmpty() ? QStringLiteral("missing") : rows[0].value(0).toString();
    }

    TempHome home;
    std::unique_ptr<dbtest::OwnPgServer> servers;
    std::unique_ptr<dbtest::ServerSession> schema; // the library, made on the primary
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ReportedErrors> errors;
    const DbConnection* lostLink = nullptr;

private:
    dbtest::OwnPgServer::Kind kind_;
};

} // namespace importruns
