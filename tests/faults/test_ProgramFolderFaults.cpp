// The program folder read-only, or its disk full, while the databases stay
// writable: settings that cannot be saved leave the file as it was and nobody is
// told; the event log keeps its lines and shows nothing; an import log or an export
// that cannot be written is reported, the old file stays whole, the songs are kept.
#include "ImportRuns.h"
#include "MountedHome.h"
#include "app/Main.h"
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace importruns;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QByteArray kSettings = "[Defaults]\r\nDefaultServer=Local\r\n[MainUI]\r\nTabIndex=1\r\n"
                             "SkinIdx=2\r\n";
const QByteArray kOldImportLog = "2026-01-01 10:00:00.000 [ffMusicUtil] an earlier run\r\n";

struct FolderFault {
    const char* situation;
    bool (*apply)(MountedHome&);
    const char* reason; // the system's, as messages give it
};

const FolderFault kFolderFaults[] = {
    {"read-only", [](MountedHome& home) { return home.makeReadOnly(); }, "Read-only file system"},
    {"full",
     [](MountedHome& home) {
         home.fill();
         return true;
     },
     "No space left on device"},
};

// qxcli import stores its songs and says it could not save its log; qxcli export
// fails; neither leaves a short file in place of the one that was there.
TEST(ProgramFolderFaults, TheBatchToolKeepsTheSongsAndReportsWhatItCouldNotWrite) {
    for (const FolderFault& fault : kFolderFaults) {
        SCOPED_TRACE(fault.situation);
        MountedHome home;
        if (home.skipReason())
            GTEST_SKIP() << home.skipReason();
        constexpr int kSongs = 250;
        const QString songs = home.outside(QStringLiteral("songs.zmt"));
        ASSERT_TRUE(musicfiles::writeFile(songs, songFile(0, kSongs)));
        const QString settings = home.file(QStringLiteral("qxClient.ini"));
        const QString importLog = home.file(QStringLiteral("Music_EventLog.txt"));
        const QString exported = home.file(QStringLiteral("songs.csv"));
        const QByteArray oldExport = "\"CartNo\"\r\n\"0000\"\r\n";
        ASSERT_TRUE(writeBytes(settings, kSettings));
        ASSERT_TRUE(writeBytes(importLog, kOldImportLog));
        ASSERT_TRUE(writeBytes(exported, oldExport));
        ASSERT_TRUE(fault.apply(home));

        std::unique_ptr<QProcess> run = startImport(QString(), songs);
        ASSERT_TRUE(run->waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(run->readAllStandardError());
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run->exitCode(), 1) << "stored, but the log is not: " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("Unable to save the import log ") + importLog +
                                 QStringLiteral(": ") + QString::fromLatin1(fault.reason)))
            << err.toStdString();
        EXPECT_EQ(parseReport(err).added, kSongs) << err.toStdString();
        QStringList carts;
        QString error;
        ASSERT_TRUE(storedCarts(QStringLiteral("Local"), carts, error)) << error.toStdString();
        EXPECT_EQ(carts.size(), kSongs);
        EXPECT_EQ(readBytes(importLog), kOldImportLog) << "never a part of the new log";

        QProcess exporting;
        exporting.start(qxcliPath(), {QStringLiteral("export"), QStringLiteral("--format"),
                                      QStringLiteral("csv"), QStringLiteral("--out"), exported});
        ASSERT_TRUE(exporting.waitForFinished(60000));
        const QString exportErr = QString::fromLocal8Bit(exporting.readAllStandardError());
        EXPECT_EQ(exporting.exitCode(), 2) << exportErr.toStdString();
        EXPECT_TRUE(exportErr.contains(exported)) << exportErr.toStdString();
        EXPECT_TRUE(exportErr.contains(QString::fromLatin1(fault.reason)))
            << exportErr.toStdString();
        EXPECT_EQ(readBytes(exported), oldExport) << "never a part of the new export";
        EXPECT_EQ(readBytes(settings), kSettings);
    }
}

// The main window on a program folder it cannot write: it starts, connects, a song
// edited by the user is stored; the settings it cannot save (a skin picked, those of
// the close) are left as they were and nobody is told, the event log it cannot write
// makes no noise, and the window still closes.
TEST(ProgramFolderFaults, TheMainWindowWorksOnAProgramFolderItCannotWrite) {
    for (const FolderFault& fault : kFolderFaults) {
        SCOPED_TRACE(fault.situation);
        MountedHome home;
        if (home.skipReason())
            GTEST_SKIP() << home.skipReason();
        const QString settings = home.file(QStringLiteral("qxClient.ini"));
        const QString eventLog = home.file(QStringLiteral("qxClient_EventLog.txt"));
        ASSERT_TRUE(writeBytes(settings, kSettings));
        {
            // The library is made beforehand, with one song to edit.
            QProcess init;
            init.start(qxcliPath(), {QStringLiteral("init")});
            ASSERT_TRUE(init.waitForFinished(60000));
            ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
            Library library(QStringLiteral("Local"));
            ASSERT_TRUE(library.link()) << library.error().toStdString();
            QString error;
            ASSERT_TRUE(library.link()
                            ->exec(QStringLiteral(
                                "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", "
                                "\"Misc\") VALUES ('0001', 'Old Title', 'Band', '')"))
                            .passes(error))
                << error.toStdString();
        }
        ASSERT_TRUE(fault.apply(home));

        ModalWindows dialogs; // a dialog that comes up is answered and counted
        dialogs.thenAnswerEvery();
        auto window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
        window->show();
        QApplication::processEvents();
        ReportedErrors errors; // in place of the window's error dialog
        ASSERT_TRUE(window->Connected());
        QTabBar* tabs = window->cxPageControlMain->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        MusicPage& page = *window->MusicDataPage;
        QTest::mouseClick(page.wwDBTitle, Qt::LeftButton);
        page.wwDBTitle->selectAll();
        QTest::keyClicks(page.wwDBTitle, QStringLiteral("New Title"));
        QTest::mouseClick(page.wwDBNavigator1->button(DBNavigator::Post), Qt::LeftButton);
        window->Skin11->trigger();
        window->close();
        QElapsedTimer closing;
        closing.start();
        window.reset();
        EXPECT_LT(closing.elapsed(), 20000) << "closing waits for an event log it cannot write";

        EXPECT_TRUE(errors.isEmpty()) << errors.joined().toStdString();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(readBytes(settings), kSettings);
        const QByteArray log = readBytes(eventLog);
        EXPECT_TRUE(log == "<missing>" || log.isEmpty()) << "no part of a line: " << log.data();
        Library library(QStringLiteral("Local"));
        ASSERT_TRUE(library.link()) << library.error().toStdString();
        QVector<QVariantList> rows;
        QString error;
        ASSERT_TRUE(library.link()
                        ->exec(QStringLiteral("SELECT \"Title\" FROM \"Music\""), {}, &rows)
                        .passes(error))
            << error.toStdString();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("New Title"));
    }
}

} // namespace
