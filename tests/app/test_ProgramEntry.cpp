// The program as a process: a termination signal closes it the way "Exit" does, so
// its settings are saved and its log is flushed.
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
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
        ASSERT_TRUE(logText().contains(QStringLiteral("Database started")))
            << logText().toStdString();

        ::kill(static_cast<pid_t>(program.processId()), number);
        ASSERT_TRUE(program.waitForFinished(15000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "signal " << number;
        EXPECT_TRUE(logText().contains(QStringLiteral("[qxClient  ] Application closing.")));
        EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("qxClient.ini"))));
    }
}

namespace {

// The real program on a private X server of its own, driven with xdotool as a
// person drives it with the keyboard.
class ProgramOnXServer {
public:
    ProgramOnXServer() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return;
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x900x24")});
        for (int i = 0; i < 100 && display_.isEmpty(); ++i) {
            xvfb_.waitForReadyRead(100);
            display_ = QString::fromLatin1(xvfb_.readAllStandardOutput()).trimmed();
        }
    }
    ~ProgramOnXServer() {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }
    bool ready() const { return !display_.isEmpty(); }

    void start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + display_);
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qxClient"), {});
    }
    // The id of the visible window whose title matches `pattern`, waiting up to 10 s.
    QString window(const QString& pattern) {
        for (int i = 0; i < 100; ++i) {
            const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), pattern})
                                   .section(QLatin1Char('\n'), 0, 0);
            if (!id.isEmpty())
                return id;
            QThread::msleep(100);
        }
        return {};
    }
    // Keys pressed with the window holding the keyboard focus (there is no window
    // manager to activate it).
    void keys(const QString& window, const QStringList& keys) {
        xdotool({QStringLiteral("windowfocus"), window});
        xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
            keys);
    }

    QProcess program;

private:
    QString xdotool(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + display_);
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }

    QProcess xvfb_;
    QString display_;
};

struct OpenWindowCase {
    const char* situation;
    QStringList opening; // keys pressed in the main window
    const char* title;   // of the window they open
    QStringList ending;  // keys pressed in the main window then, or none for SIGTERM
};

} // namespace

// Neither a modal prompt nor the help window keeps the program from ending: a
// termination signal cancels the prompt and closes as Exit does; Exit closes the
// help window with the main one.
TEST(ProgramEntry, AnOpenWindowDoesNotKeepTheProgramFromEnding) {
    const OpenWindowCase cases[] = {
        {"mask prompt, SIGTERM", {"alt+a"}, "^Add Mask for", {}},
        {"help window, File > Exit", {"F1"}, "Client Help$", {"alt+f", "x"}},
    };
    for (const OpenWindowCase& c : cases) {
        SCOPED_TRACE(c.situation);
        TempHome home;
        ProgramOnXServer x;
        if (!x.ready())
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh)";
        x.start();
        ASSERT_TRUE(x.program.waitForStarted(10000));
        const QString main = x.window(QStringLiteral("^Qvordex Database Client$"));
        ASSERT_FALSE(main.isEmpty());
        const QString log = home.file(QStringLiteral("qxClient_EventLog.txt"));
        auto logText = [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        for (int i = 0; i < 200 && !logText().contains(QStringLiteral("Database started")); ++i)
            QThread::msleep(50);
        x.keys(main, c.opening);
        ASSERT_FALSE(x.window(QString::fromLatin1(c.title)).isEmpty());

        if (c.ending.isEmpty())
            ::kill(static_cast<pid_t>(x.program.processId()), SIGTERM);
        else
            x.keys(main, c.ending);
        ASSERT_TRUE(x.program.waitForFinished(15000)) << "the program did not end";
        EXPECT_EQ(x.program.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(logText().contains(QStringLiteral("[qxClient  ] Application closing.")));
        EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("qxClient.ini"))));
    }
}
