#pragma once
// The real main window of one studio, shown, active and connected to a database of
// its own on one engine (the embedded file, or the shared PostgreSQL server; the
// remote half is skipped without QX_TEST_PG), whose lists already hold rows: three
// cart categories, two messages of "News" and 40 songs.
#include "app/Main.h"
#include "data/DM_QXClient.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/widgets/DBGrid.h"
#include "settings/ztIniFiles.h"
#include "support/CloseTestWindow.h"
#include "support/DbTestServer.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class StudioWindowTest : public dbtest::OnEngine {
protected:
    static constexpr int kSongs = 40;

    void SetUp() override {
        OnEngine::SetUp();
        if (setUpStopped())
            return;
        server = std::make_unique<dbtest::ServerSession>(dbtest::serverFor(GetParam()));
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        fill();
        TztIniFile(home.file(QStringLiteral("qxClient.ini")))
            .WriteString(QStringLiteral("Defaults"), QStringLiteral("DefaultServer"),
                         dbtest::serverFor(GetParam()));
        openWindow();
        errors = std::make_unique<ReportedErrors>(); // in place of the window's dialog
    }
    // Opens the main window on the studio's database, as the program starts it.
    void openWindow() {
        window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
        window->DMQXClient()->ffDb1->setAliasName(server->alias());
        nothingheld::Watch(window.get());
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(window->Connected());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        errors.reset();
        CloseTestWindow(window);
    }

    // A second studio's cursor on a table of the same database.
    std::unique_ptr<DbTable> otherCursor(const QString& table) {
        if (!otherDb) {
            otherDb = std::make_unique<DbDatabase>(&server->session, server->alias(),
                                                   QStringLiteral("OtherStudio"));
            EXPECT_TRUE(otherDb->setActive(true)) << otherDb->lastError().toStdString();
        }
        auto cursor = std::make_unique<DbTable>(otherDb.get(), table);
        EXPECT_TRUE(cursor->open()) << cursor->lastError().toStdString();
        return cursor;
    }

    // What a person does.
    void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    }
    void showTab(int index) {
        QTabBar* tabs = window->cxPageControlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QApplication::processEvents();
    }
    // Clicks the grid's cell that shows `text` in its first column.
    void clickCell(DBGrid* grid, const QString& text) {
        QTableView* view = grid->view();
        for (int row = 0; row < grid->model().rowCount(); ++row) {
            const QModelIndex cell = grid->model().index(row, 0);
            if (cell.data().toString() == text) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  view->visualRect(cell).center());
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no cell shows " << text.toStdString();
    }
    // Opens a window (a finder) with a click on `opener` and works it with `act`, which
    // closes it; fails the test when no such window opens.
    template <typename Form> void inWindow(QWidget* opener, const std::function<void(Form&)>& act) {
        ModalWindows script;
        script.step(QString::fromLatin1(Form::staticMetaObject.className()),
                    ModalWindows::is<Form>(),
                    [&act](QWidget* modal) { act(*qobject_cast<Form*>(modal)); });
        click(opener);
        ASSERT_TRUE(script.finished()) << script.failure().toStdString();
    }
    // Types into whatever has the keyboard focus, key by key.
    void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* focus = focused();
            ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
            QTest::keyClick(focus, c.toLatin1());
        }
        QApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = focused();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
    }
    // The widget that has the keyboard focus. When a dialog has closed, the window
    // manager makes the main window active again, and with it the widget that had the
    // focus in it; the offscreen platform leaves that to us.
    QWidget* focused() {
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return QApplication::focusWidget();
    }

    TempHome home;
    std::unique_ptr<dbtest::ServerSession> server;
    std::unique_ptr<DbDatabase> otherDb;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ReportedErrors> errors;

private:
    void fill() {
        DbDatabase db(&server->session, server->alias(), QStringLiteral("Fill"));
        ASSERT_TRUE(db.setActive(true)) << db.lastError().toStdString();
        DbTable cats(&db, QStringLiteral("CARTCAT"));
        DbTable msgs(&db, QStringLiteral("MESSAGES"));
        DbTable music(&db, QStringLiteral("Music"));
        for (DbTable* t : {&cats, &msgs, &music})
            ASSERT_TRUE(t->open()) << t->lastError().toStdString();
        for (const char* category : {"Ads", "News", "Promos"}) {
            ASSERT_TRUE(cats.append());
            cats.setFieldText(QStringLiteral("Category"), QString::fromLatin1(category));
            ASSERT_TRUE(cats.post()) << cats.lastError().toStdString();
        }
        for (const char* desc : {"Headlines", "Sports"}) {
            ASSERT_TRUE(msgs.append());
            msgs.setFieldText(QStringLiteral("Category"), QStringLiteral("News"));
            msgs.setFieldText(QStringLiteral("Desc"), QString::fromLatin1(desc));
            msgs.setFieldText(QStringLiteral("Line1"), QStringLiteral("%1 at ten").arg(desc));
            ASSERT_TRUE(msgs.post()) << msgs.lastError().toStdString();
        }
        ASSERT_TRUE(db.startTransaction());
        for (int i = 0; i < kSongs; ++i) {
            ASSERT_TRUE(music.append());
            music.setFieldText(QStringLiteral("CartNo"),
                               QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
            music.setFieldText(QStringLiteral("Title"), QStringLiteral("Song %1").arg(i));
            music.setFieldText(QStringLiteral("Artist"), QStringLiteral("Band %1").arg(i % 7));
            ASSERT_TRUE(music.post()) << music.lastError().toStdString();
        }
        ASSERT_TRUE(db.commit());
    }
};
