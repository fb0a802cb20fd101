#pragma once
// The main window's event log: owns the one writer thread, writes tagged lines and
// carries the debug-logging choice. The window only forwards to it.
#include "zt_Log_Thread.h"

#include <QString>
#include <memory>

class EventLog {
public:
    explicit EventLog(LogClock clock = {});
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Starts the writer on logFileName and returns once it reports ready.
    void StartLogThread(const QString& logFileName, bool debugMode);
    // Logs the closing line under `source`, stops the writer and waits until it has
    // written its lines.
    void StopLogThread(const QString& source = QStringLiteral("qxClient"));
    // Queues "[" + source padded to 10 + "] " + message; does nothing without a writer.
    void LogEvent(const QString& source, const QString& message);

    void SetDebugMode(bool on);
    bool DebugMode() const { return debugMode_; }

    // The writer's queue for those who stamp their own tag; null without a writer.
    TLogQueue* Queue() const { return logThread_ ? logThread_->Queue() : nullptr; }
    TztLogThread* LogThread() const { return logThread_.get(); }

private:
    LogClock clock_;
    bool debugMode_ = false;
    std::unique_ptr<TztLogThread> logThread_;
};
