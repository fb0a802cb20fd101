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

inline CliRun RunCli(const QStringList& args) {
    QString program = qEnvironmentVariable("QXCLI");
    if (program.isEmpty())
        program = QFileInfo(ExecutablePath()).absolutePath() + QStringLiteral("/qxcli");
    QProcess process;
    process.start(program, args);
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
