#pragma once
// Runs the batch tool built beside the test (or the one QXCLI names) as a process and
// keeps what it printed and its exit code.
#include "platform/os/ProgramFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

struct CliRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// The batch tool the tests run.
inline QString QxcliProgram() {
    const QString program = qEnvironmentVariable("QXCLI");
    return program.isEmpty() ? QFileInfo(ExecutablePath()).absolutePath() + QStringLiteral("/qxcli")
                             : program;
}

inline CliRun RunCli(const QStringList& args) {
    QProcess process;
    process.start(QxcliProgram(), args);
    CliRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "qxcli did not finish";
        return run;
    }
    run.exitCode = process.exitCode();
    run.out =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
