// A program killed outright while it saves its settings: the file is the old one or
// the new one, whole, never a mix or a cut-off copy.
#include "platform/os/ProgramFolder.h"
#include "settings/IniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

const char kLoopFile[] = "QX_FAULT_SETTINGS_LOOP";
constexpr int kKeys = 300;
const QString kSection = QStringLiteral("Layout");

// Round `round` of the writer: every key of the section carries the round's number.
QList<QPair<QString, QString>> roundEntries(int round) {
    QList<QPair<QString, QString>> entries;
    for (int k = 0; k < kKeys; ++k)
        entries.append({QStringLiteral("Column%1").arg(k),
                        QStringLiteral("%1;width=%2;%3").arg(round).arg(k).arg(QString(40, 'w'))});
    return entries;
}

// The file holds one whole round: every key, all of the same round.
::testing::AssertionResult isOneWholeRound(const QString& path) {
    IniFile ini(path);
    const QStringList keys = ini.keyNames(kSection);
    if (keys.size() != kKeys)
        return ::testing::AssertionFailure() << keys.size() << " keys of " << kKeys;
    const QString round = ini.readString(kSection, keys.first(), QString()).section(';', 0, 0);
    for (int k = 0; k < kKeys; ++k) {
        const QString value = ini.readString(kSection, QStringLiteral("Column%1").arg(k), {});
        if (value != roundEntries(round.toInt())[k].second)
            return ::testing::AssertionFailure()
                   << "key " << k << " of round " << round.toStdString() << " reads \""
                   << value.toStdString() << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Not a test of its own: the writer the test below starts and kills. It saves round
// after round until killed (or, bounded, after a minute).
TEST(SettingsSaveKilled, WriterLoop) {
    const QString path = qEnvironmentVariable(kLoopFile);
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the writer of KeepsTheOldOrTheNewFile";
    IniFile ini(path);
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; clock.elapsed() < 60000; ++round)
        ASSERT_TRUE(ini.writeSection(kSection, roundEntries(round)));
}

TEST(SettingsSaveKilled, KeepsTheOldOrTheNewFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("qxClient.ini"));
    // Kill points spread over a save: the writer's rounds take a few milliseconds.
    for (const int afterMs : {0, 3, 7, 15, 30, 55, 90, 140}) {
        SCOPED_TRACE(afterMs);
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kLoopFile), path);
        writer.setProcessEnvironment(env);
        writer.start(ExecutablePath(),
                     {QStringLiteral("--gtest_filter=SettingsSaveKilled.WriterLoop")});
        ASSERT_TRUE(writer.waitForStarted(30000));
        QDeadlineTimer deadline(30000);
        while (!QFileInfo::exists(path) && !deadline.hasExpired())
            QThread::msleep(1);
        ASSERT_TRUE(QFileInfo::exists(path)) << writer.readAllStandardOutput().toStdString();
        QThread::msleep(afterMs);
        ::kill(pid_t(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(30000));
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";
        EXPECT_TRUE(isOneWholeRound(path));
    }
}

} // namespace
