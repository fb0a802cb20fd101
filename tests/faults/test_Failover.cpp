// A library on a primary with a streaming standby, the server name listing both: the
// primary's machine dies (an immediate stop) and the standby is promoted while the
// main window shows the grid, while a song is being edited and while qxcli imports.
// The window comes back on the new primary at the same song with the edit still
// there to post; the import ends with status 2 and every song it reported as stored
// is on the new primary. With only the standby up the library is read-only.
#include "ServerWindowTest.h"
#include "music/TProgressForm.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "support/ModalWindows.h"
#include "support/WaitUntil.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using namespace importruns;

namespace {

// A primary and its standby of the test's own.
class FailoverTest : public ServerWindowTest {
protected:
    FailoverTest() : ServerWindowTest(dbtest::OwnPgServer::Kind::Pair) {}

    // The primary's machine dies; the station promotes the standby.
    void failOver() {
        rememberLink();
        ASSERT_TRUE(servers->stopPrimary());
        ASSERT_TRUE(servers->promote());
    }
    // Types into the second song's title, then the primary dies and the standby is
    // promoted; the window reconnects with the edit still there.
    void editThenFailOver() {
        ASSERT_NO_FATAL_FAILURE(startWindow());
        clickNavigator(DBNavigator::Next);
        DBEdit* title = window->MusicDataPage->wwDBTitle;
        QTest::mouseClick(title, Qt::LeftButton);
        title->end(false);
        QTest::keyClicks(title, QStringLiteral(" live"));
        QApplication::processEvents();
        ASSERT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);
        ASSERT_NO_FATAL_FAILURE(failOver());
        ASSERT_TRUE(reconnects()) << window->StatusPanel0->text().toStdString();
        EXPECT_EQ(title->text(), "Title 1 live");
    }
};

TEST_F(FailoverTest, TheWindowComesBackOnTheNewPrimaryAtTheSameSong) {
    ASSERT_NO_FATAL_FAILURE(startWindow());
    for (int i = 0; i < 5; ++i)
        clickNavigator(DBNavigator::Next);
    const QString before = currentCart();
    ASSERT_EQ(before, QString::fromLatin1(cart(5)));

    ASSERT_NO_FATAL_FAILURE(failOver());
    ASSERT_TRUE(reconnects()) << window->StatusPanel0->text().toStdString();
    EXPECT_EQ(currentCart(), before);
    EXPECT_TRUE(window->MusicDataPage->isEnabled());
    EXPECT_TRUE(window->mnuImportMusic->isEnabled());
    // The grid reads on: the next song comes from the new primary.
    clickNavigator(DBNavigator::Next);
    EXPECT_EQ(currentCart(), QString::fromLatin1(cart(6)));
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

// What was typed before the loss is still in the edit and posts to the new primary.
TEST_F(FailoverTest, AnEditInProgressPostsAfterTheReconnection) {
    ASSERT_NO_FATAL_FAILURE(editThenFailOver());
    clickNavigator(DBNavigator::Post);
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Browse);
    EXPECT_EQ(storedTitle(cart(1)), "Title 1 live");
}

// The check against changes by others still holds for the edit kept over the loss.
TEST_F(FailoverTest, AnEditKeptOverTheLossDoesNotOverwriteAnotherStudiosChange) {
    ASSERT_NO_FATAL_FAILURE(editThenFailOver());
    keptEditMeetsAnotherStudiosChange();
}

// The import loses its server half-way: it ends with status 2 and what it reported
// as stored is on the promoted standby; the next import completes there.
TEST_F(FailoverTest, AnImportEndsWithTheLossAndTheNextOneCompletesOnTheNewPrimary) {
    constexpr int kFileSongs = 20000;
    const QString path = home.file(QStringLiteral("songs.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(kSongs, kFileSongs)));
    std::unique_ptr<QProcess> run = startImport(servers->server(), path);
    QString found;
    ASSERT_TRUE(waitForSongs(servers->server(), kSongs + 300, *run, 120000, found))
        << "the import ended before the failover (" << found.toStdString()
        << "): " << run->readAllStandardError().toStdString();
    ASSERT_NO_FATAL_FAILURE(failOver());
    ASSERT_TRUE(run->waitForFinished(120000)) << "the run hangs on the lost server";
    const QString err = QString::fromLocal8Bit(run->readAllStandardError());
    EXPECT_EQ(run->exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.contains(DbConnection::lostText())) << err.toStdString();

    const Report report = parseReport(err);
    ASSERT_GE(report.added, 200) << err.toStdString();
    QStringList carts;
    QString error;
    ASSERT_TRUE(storedCarts(servers->server(), carts, error)) << error.toStdString();
    carts.sort();
    // Every song reported as stored is there, and no other, but for those of a commit
    // reported in doubt: one under way when the primary died, whose fate the run could
    // not find out on the servers.
    EXPECT_GE(carts.size(), kSongs + report.added);
    EXPECT_LE(carts.size(), kSongs + report.added + report.inDoubt) << err.toStdString();
    QStringList expected;
    for (int i = 0; i < carts.size(); ++i)
        expected << QString::fromLatin1(cart(i));
    expected.sort();
    EXPECT_EQ(carts, expected) << "the songs stored are the first ones of the file";

    std::unique_ptr<QProcess> again = startImport(servers->server(), path);
    ASSERT_TRUE(again->waitForFinished(240000));
    EXPECT_EQ(again->exitCode(), 0) << again->readAllStandardError().toStdString();
    ASSERT_TRUE(storedCarts(servers->server(), carts, error)) << error.toStdString();
    EXPECT_EQ(carts.size(), kSongs + kFileSongs);
}

// An import in the window loses its server half-way, and no server answers for a
// while: the window starts reconnecting while the run still works; when the run ends
// the music grid and its navigator stay off until the reconnection, then the grid is
// back with the library on it.
TEST_F(FailoverTest, AnImportInTheWindowThatLosesItsServerLeavesTheGridOffUntilTheReconnection) {
    constexpr int kFileSongs = 20000;
    const QString path = home.file(QStringLiteral("songs.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(kSongs, kFileSongs)));
    // The open dialog starts in the file's folder, as after an earlier import from it.
    TztIniFile(home.file(QStringLiteral("qxClient.ini")))
        .WriteString(QStringLiteral("MusicData"), QStringLiteral("LastImpFolder"), home.path());
    ASSERT_NO_FATAL_FAILURE(startWindow());

    ModalWindows script;
    script.step(
        QStringLiteral("the music system"),
        [](QWidget* modal) { return modal->findChild<QComboBox*>("cxComboMusicSystem"); },
        [](QWidget* modal) {
            auto* systems = modal->findChild<QComboBox*>("cxComboMusicSystem");
            systems->setFocus();
            QTest::keyClick(systems, Qt::Key_Home);
            while (systems->currentText() != "Pavtools Generic")
                QTest::keyClick(systems, Qt::Key_Down);
            QTest::mouseClick(modal->findChild<QPushButton*>("cxBtnOK"), Qt::LeftButton);
        });
    script.fileName(QStringLiteral("songs.zmt")).messageBox(QStringLiteral("Yes")); // append
    // Both servers go down once the progress window says the songs are being stored.
    bool stopped = false, reconnectingDuringRun = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* progress = window->findChild<TProgressForm*>();
        if (!stopped && progress && progress->Label1->text().startsWith("Importing music")) {
            stopped = true;
            servers->stop();
            // The window learns of the loss while the run still works.
            reconnectingDuringRun = WaitUntil(
                [&] { return window->StatusPanel0->text().contains("reconnecting"); }, 10000);
        }
    });
    watch.start(5);
    window->mnuImportMusic->trigger();
    watch.stop();
    ASSERT_TRUE(stopped) << "the import ended before the servers went down; script at \""
                         << script.failure().toStdString() << "\", messages "
                         << script.messages().join(" | ").toStdString();
    ASSERT_TRUE(reconnectingDuringRun) << window->StatusPanel0->text().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !QApplication::activeModalWidget(); }, 5000));
    errors.reset(); // the lost server was reported

    EXPECT_TRUE(window->StatusPanel0->text().contains("reconnecting"))
        << window->StatusPanel0->text().toStdString();
    MusicPage& music = *window->MusicDataPage;
    for (QWidget* control :
         std::initializer_list<QWidget*>{music.wwDBGridMusic, music.wwDBNavigator1})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(window->mnuImportMusic->isEnabled());

    ASSERT_TRUE(servers->restart());
    ASSERT_TRUE(reconnects()) << window->StatusPanel0->text().toStdString();
    for (QWidget* control :
         std::initializer_list<QWidget*>{music.wwDBGridMusic, music.wwDBNavigator1})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(window->mnuImportMusic->isEnabled());
    EXPECT_EQ(window->MusicDataPage->wwDBGridMusic->dataSource(),
              window->DMQXClient()->DSEditMusic);
    EXPECT_EQ(currentCart(), QString::fromLatin1(cart(0)));
}

// A song is being edited when the primary dies and only the standby answers: the
// window goes on read-only, Post is off and its hint says why, and what was typed
// stays; once the standby is promoted Post is on again and the edit is stored.
TEST_F(FailoverTest, AnEditWaitsWithPostOffWhileOnlyTheStandbyAnswers) {
    ASSERT_NO_FATAL_FAILURE(startWindow());
    clickNavigator(DBNavigator::Next);
    MusicPage& music = *window->MusicDataPage;
    QTest::mouseClick(music.wwDBTitle, Qt::LeftButton);
    music.wwDBTitle->end(false);
    QTest::keyClicks(music.wwDBTitle, QStringLiteral(" kept"));
    QApplication::processEvents();
    QToolButton* post = music.wwDBNavigator1->button(DBNavigator::Post);
    ASSERT_TRUE(post->isEnabled());

    rememberLink();
    ASSERT_TRUE(servers->stopPrimary());
    ASSERT_TRUE(
        WaitUntil([&] { return window->StatusPanel0->text().contains("read-only"); }, 20000))
        << window->StatusPanel0->text().toStdString();
    EXPECT_FALSE(post->isEnabled());
    EXPECT_EQ(post->toolTip(),
              "Post changes of current record (Ctrl+Return) - " + DbConnection::readOnlyText());
    EXPECT_TRUE(music.wwDBNavigator1->button(DBNavigator::Cancel)->isEnabled());
    clickNavigator(DBNavigator::Post); // a click on the disabled button does nothing
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    EXPECT_EQ(music.wwDBTitle->text(), "Title 1 kept");
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);

    ASSERT_TRUE(servers->promote());
    ASSERT_TRUE(WaitUntil([&] { return post->isEnabled(); }, 20000))
        << window->StatusPanel0->text().toStdString();
    EXPECT_EQ(post->toolTip(), "Post changes of current record (Ctrl+Return)");
    clickNavigator(DBNavigator::Post);
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Browse);
    EXPECT_EQ(storedTitle(cart(1)), "Title 1 kept");
}

// Only the standby answers: the window opens the library read-only and the batch
// tool exports but refuses to import; once the standby is promoted the window takes
// changes again.
TEST_F(FailoverTest, WithOnlyTheStandbyTheLibraryIsReadOnlyUntilAPrimaryAnswers) {
    ASSERT_TRUE(servers->stopPrimary());
    ASSERT_NO_FATAL_FAILURE(startWindow());
    MusicPage& music = *window->MusicDataPage;
    EXPECT_TRUE(window->StatusPanel0->text().contains("read-only"))
        << window->StatusPanel0->text().toStdString();
    EXPECT_FALSE(window->mnuImportMusic->isEnabled());
    EXPECT_FALSE(window->mnuEmptyMusicDB->isEnabled());
    EXPECT_FALSE(window->mnuProperCaseMusic->isEnabled());
    EXPECT_TRUE(window->mnuExportMusicData->isEnabled());
    EXPECT_TRUE(window->mnuLocateMusic->isEnabled());
    EXPECT_FALSE(music.wwDBNavigator1->button(DBNavigator::Insert)->isEnabled());
    // Browsing works; typing into a song changes nothing.
    clickNavigator(DBNavigator::Next);
    EXPECT_EQ(currentCart(), QString::fromLatin1(cart(1)));
    QTest::mouseClick(music.wwDBTitle, Qt::LeftButton);
    QTest::keyClicks(music.wwDBTitle, QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_EQ(music.wwDBTitle->text(), "Title 1");
    EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Browse);

    const QString out = home.file(QStringLiteral("songs.csv"));
    QProcess exportRun;
    exportRun.start(qxcliPath(), {QStringLiteral("--server"), servers->server(),
                                  QStringLiteral("export"), QStringLiteral("--format"),
                                  QStringLiteral("csv"), QStringLiteral("--out"), out});
    ASSERT_TRUE(exportRun.waitForFinished(60000));
    EXPECT_EQ(exportRun.exitCode(), 0) << exportRun.readAllStandardError().toStdString();
    QFile exported(out);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.readAll().contains("Title 39"));

    const QString path = home.file(QStringLiteral("more.zmt"));
    ASSERT_TRUE(musicfiles::writeFile(path, songFile(kSongs, 10)));
    std::unique_ptr<QProcess> import = startImport(servers->server(), path);
    ASSERT_TRUE(import->waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(import->readAllStandardError());
    EXPECT_NE(import->exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("The library cannot be written: ")) << err.toStdString();

    ASSERT_TRUE(servers->promote());
    ASSERT_TRUE(WaitUntil([&] { return window->mnuImportMusic->isEnabled(); }, 10000))
        << window->StatusPanel0->text().toStdString();
    EXPECT_EQ(window->StatusPanel0->text(), "Connected to: " + servers->server());
    EXPECT_TRUE(music.wwDBNavigator1->button(DBNavigator::Insert)->isEnabled());
    EXPECT_EQ(currentCart(), QString::fromLatin1(cart(1)));
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

} // namespace
