#pragma once
// The event log: a queue that stamps each line when it is handed in, and a writer
// thread that appends the queued lines to the log file in small passes.
#include "platform/os/NamedEvent.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Where the log reads the time; tests hand in their own to cross midnight.
using LogClock = std::function<QDateTime()>;

// Waiting log lines, oldest first, each stamped "yyyy-mm-dd hh:mm:ss.zzz " when added.
// Any thread may add; the writer thread takes.
class TLogQueue {
public:
    explicit TLogQueue(LogClock clock = {});

    // Line breaks inside the text are written as the visible escapes \r and \n, so
    // that one call is always one line of the file.
    void AddItem(const QString& text);
    // Takes the oldest line; false (and an empty text) when there is none.
    bool GetItem(QString& text);
    // Puts a taken line back in front, for a line that could not be written.
    void ReturnItem(const QString& text);
    // While the log file cannot be written the queue keeps at most this many lines
    // (0: no limit); the oldest are dropped and counted.
    void SetLimit(int maxItems);
    // Drops every waiting line; the number dropped.
    int Clear();
    // Lines dropped by the limit since the last call, which resets the count.
    qint64 TakeDroppedCount();
    // A snapshot of the number of waiting lines.
    int ItemCount() const;
    // Returns when a line has been added since the last wait, at the latest after 100 ms.
    void WaitForItem();

    // The stamp and separator that AddItem puts in front of a text.
    static QString Stamp(const QDateTime& moment);

private:
    LogClock clock_;
    mutable std::mutex lock_;
    std::deque<QString> items_;
    size_t limit_ = 0;
    qint64 dropped_ = 0;
    NamedEvent itemSignal_;
};

// The writer thread. Settings are given before Start(); DebugMode and MaintRequested
// may be changed at any time from any thread.
class TztLogThread {
public:
    static constexpr double Version = 2.6;

    explicit TztLogThread(LogClock clock = {});
    ~TztLogThread();
    TztLogThread(const TztLogThread&) = delete;
    TztLogThread& operator=(const TztLogThread&) = delete;

    // --- settings
    QString LogFileName; // "ztThreadLog.txt" in the current folder when left empty
    bool DailyLog = false;
    QString LogFolder;      // folder of the daily files; empty: the program's folder
    QString DailyLogSuffix; // "_EventLog" when empty
    QString LogFileExt;     // "txt" when empty
    int DailyLogCount = 10;
    bool AutoMaint = false;
    int MaintInterval = 10; // minutes, 0 to 1439
    int MaxLogSizeK = 100;
    std::atomic<bool> MaintRequested{false};
    std::atomic<bool> DebugMode{false};
    std::shared_ptr<NamedEvent> ReadyEvent;
    // How long the last flush at stop keeps trying a log file that cannot be written.
    int FinalFlushTimeoutMs = 5000;
    // Pause after a pass that could not write, before the next try.
    int RetryPauseMs = 100;
    // Lines kept waiting while the log file cannot be written.
    int MaxWaitingLines = 10000;
    // Pause at the start of a maintenance pass that trims the file.
    int MaintPauseMs = 200;

    // --- state
    std::atomic<bool> Ready{false};
    QString LogTag;
    QDateTime StartTime;
    QDateTime LastDayMark;
    int WriteErrorCount = 0; // failed passes (open or write) since the last success

    TLogQueue* Queue() const { return queue_.get(); }
    QDateTime Now() const { return clock_(); }

    // --- thread control
    void Start();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    void WaitFor();
    bool Running() const { return thread_.joinable() && !finished_; }

    // --- the thread's body, in the pieces it runs on its own thread
    void Execute();
    void BeginExecute(); // set-up and start lines
    void RunCycle();     // one turn of the main loop
    void EndExecute();   // up time, last lines, final flush

    // One write pass of at most 10 lines. False when the log file could not be opened
    // or written (the lines not written then stay queued, in their order).
    bool WriteQueue();
    void ReportUpTime();
    qint64 GetLogFileSize();
    QString GetDailyLogFileName(const QDate& date);
    QString CurrentLogFileName();
    void pDoLogMaint();

    // Whether the n-th failure in a row to open the log file is reported.
    static bool IsWriteErrorReported(int count);

    // Queues a line of the thread's own, prefixed with LogTag.
    void AddTagged(const QString& text);

private:
    void FinalFlush();
    bool PassFailed(const QString& report);

    LogClock clock_;
    std::unique_ptr<TLogQueue> queue_;
    QDateTime lastMaint_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};
