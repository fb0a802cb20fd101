// The program as a process: a termination signal closes it the way "Exit" does, so
// its settings are saved and its log is flushed.
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

TEST(ProgramEntry, TerminationSignalsCloseTheWindowLikeExit) {
    for (int number : {SIGTERM, SIGINT}) {
        TempHome home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qxClient"), {});
        ASSERT_TRUE(program.waitForStarted(10000));

        const QString log = home.file(QStringLiteral("qxClient_EventLog.txt"));
        auto logText = [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        for (int i = 0; i < 200 && !logText().contains(QStringLiteral("Database started")); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(logText().contains(QStringLiteral("Database started"))) << logText().toStdString();

        ::kill(static_cast<pid_t>(program.processId()), number);
        ASSERT_TRUE(program.waitForFinished(15000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "signal " << number;
        EXPECT_TRUE(logText().contains(QStringLiteral("[qxClient  ] Application closing.")));
        EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("qxClient.ini"))));
    }
}
