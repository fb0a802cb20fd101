#pragma once
// Keeps the log files from growing without end: trims the single log file to its
// newest lines, or deletes daily files older than the days to keep. Runs on the
// writer thread between write passes; reports only through the thread's queue.
#include <QString>

class QFile;
class TLogQueue;
class TztLogThread;

class LogMaintenance {
public:
    explicit LogMaintenance(TztLogThread& thread) : thread_(thread) {}
    // One maintenance pass (pDoLogMaint).
    void Run();

    // The backup name used while trimming: the extension replaced by ".BK1".
    static QString BackupName(const QString& logFileName);

private:
    void DeleteOldDailyFiles();
    void TrimSingleFile();
    bool OpenBoth(QFile& out, QFile& in);
    bool CopyNewestLines(QFile& in, QFile& out, qint64 skipBytes);

    TztLogThread& thread_;
};

// Creates the file empty (an existing one is emptied); failures are queued.
bool ztCreateTFile(const QString& name, TLogQueue& queue);
