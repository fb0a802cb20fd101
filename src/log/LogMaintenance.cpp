#include "LogMaintenance.h"

#include "platform/os/FileLock.h"
#include "zt_Log_Thread.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <thread>

namespace {

// Closes the file and reports a failure; a file that was never opened counts as one.
bool CloseReported(QFile& file, const QString& where, TLogQueue& queue) {
    const bool ok = file.isOpen() && (!file.isWritable() || file.flush());
    file.close();
    if (!ok)
        queue.AddItem(QStringLiteral("Unable to close file %1 [%2]").arg(file.fileName(), where));
    return ok;
}

// Deletes a log file unless it is read-only or another part of the program holds it
// (a viewer's lock): unlink alone would remove it whatever its permissions.
bool RemoveLogFile(const QString& name) {
    if (!(QFileInfo(name).permissions() & QFileDevice::WriteOwner))
        return false;
    FileLock lock(name, FileLock::Mode::Exclusive);
    return lock.isLocked() && QFile::remove(name);
}

// One line without its line end (LF, CR LF).
QByteArray ReadLine(QFile& file) {
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

bool ztCreateTFile(const QString& name, TLogQueue& queue) {
    QFile file(name);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!ok)
        queue.AddItem(QStringLiteral("Unable to initialize file %1 [ztCreateTFile]").arg(name));
    if (!CloseReported(file, QStringLiteral("ztCreateTFile"), queue))
        ok = false;
    return ok;
}

QString LogMaintenance::BackupName(const QString& logFileName) {
    const int slash = logFileName.lastIndexOf(QLatin1Char('/'));
    const int dot = logFileName.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? logFileName.left(dot) : logFileName) + QStringLiteral(".BK1");
}

void LogMaintenance::Run() {
    if (thread_.DailyLog)
        DeleteOldDailyFiles();
    else
        TrimSingleFile();
}

void LogMaintenance::DeleteOldDailyFiles() {
    const QString prefix = QStringLiteral("Log file maintenance: ");
    QDateTime day = thread_.Now().addDays(-thread_.DailyLogCount);
    int deleted = 0;
    for (int i = 0; i < thread_.DailyLogCount; ++i, day = day.addDays(-1)) {
        const QString name = thread_.GetDailyLogFileName(day.date());
        if (!QFileInfo::exists(name))
            continue;
        if (RemoveLogFile(name)) {
            thread_.AddTagged(prefix + QStringLiteral("Deleted file ") + name);
            ++deleted;
        } else {
            thread_.AddTagged(prefix + QStringLiteral("Unable to delete file ") + name);
        }
    }
    if (deleted > 0)
        thread_.AddTagged(prefix + QStringLiteral("Deleted %1 file(s).").arg(deleted));
}

void LogMaintenance::TrimSingleFile() {
    const QString name = thread_.LogFileName;
    const qint64 size = thread_.GetLogFileSize();
    const qint64 limit = qint64(thread_.MaxLogSizeK) * 1000;
    if (size <= limit) {
        // Nothing to trim: said only when debugging, or every pass would add a line.
        if (thread_.DebugMode)
            thread_.AddTagged(
                QStringLiteral("Log file maximum size: %1 Current Size: %2").arg(limit).arg(size));
        return;
    }
    thread_.AddTagged(QStringLiteral("Log file maintenance started. [%1]").arg(size));
    std::this_thread::sleep_for(std::chrono::milliseconds(thread_.MaintPauseMs));

    const QString backup = BackupName(name);
    if (QFileInfo::exists(backup) && !RemoveLogFile(backup))
        return;
    // Nobody may read the old lines while they move to the backup.
    FileLock oldLines(name, FileLock::Mode::Exclusive);
    if (!oldLines.isLocked() || !QFile::rename(name, backup)) {
        thread_.AddTagged(QStringLiteral("Rename of original file to backup file failed."));
        return;
    }
    oldLines.release();
    TLogQueue& queue = *thread_.Queue();
    if (!ztCreateTFile(name, queue)) {
        if (QFile::rename(backup, name))
            thread_.AddTagged(QStringLiteral("Rename of backup file to original name."));
        else
            thread_.AddTagged(QStringLiteral("Rename of backup file to original file failed."));
        return;
    }

    QFile out(name);
    QFile in(backup);
    bool copied = OpenBoth(out, in) && CopyNewestLines(in, out, size - limit / 2);
    // The backup goes only once the new file is safely closed; else its lines would be lost.
    copied = CloseReported(out, QStringLiteral("pDoLogMaint"), queue) && copied;
    CloseReported(in, QStringLiteral("pDoLogMaint"), queue);
    if (!copied)
        return;
    if (RemoveLogFile(backup))
        thread_.AddTagged(
            QStringLiteral("Log file maintenance complete. [%1]").arg(thread_.GetLogFileSize()));
    else
        thread_.AddTagged(QStringLiteral("Unable to delete backup log file ") + backup);
}

bool LogMaintenance::OpenBoth(QFile& out, QFile& in) {
    TLogQueue& queue = *thread_.Queue();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        queue.AddItem(
            QStringLiteral("Unable to open %1 for write. [pDoLogMaint]").arg(out.fileName()));
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        queue.AddItem(
            QStringLiteral("Unable to open %1 for read. [pDoLogMaint]").arg(in.fileName()));
        return false;
    }
    return true;
}

// Skips the oldest lines until their lengths (line ends not counted) reach skipBytes,
// the line that reaches it included, then copies the rest, each line with CR LF.
bool LogMaintenance::CopyNewestLines(QFile& in, QFile& out, qint64 skipBytes) {
    TLogQueue& queue = *thread_.Queue();
    const auto readFailed = [&] {
        if (in.error() == QFileDevice::NoError)
            return false;
        queue.AddItem(
            QStringLiteral("Unable to read data from %1 [pDoLogMaint]").arg(in.fileName()));
        return true;
    };
    qint64 skipped = 0;
    do {
        skipped += ReadLine(in).size();
        if (readFailed())
            return false;
    } while (skipped < skipBytes && !in.atEnd());

    while (!in.atEnd()) {
        const QByteArray line = ReadLine(in) + "\r\n";
        if (readFailed())
            return false;
        if (out.write(line) != line.size()) {
            queue.AddItem(QStringLiteral("Unable to read write data to %1 [pDoLogMaint]")
                              .arg(out.fileName()));
            return false;
        }
    }
    return true;
}
