/*
 * Owns the log writer's life: it configures and starts the thread, queues tagged lines for it and
 * shuts it down. Without a writer, events are dropped and a stop returns at once.
 */
#include "EventLog.h"

#include <QFileInfo>

EventLog::EventLog(LogClock clock) : clock_(std::move(clock)) {}

EventLog::~EventLog() {
    StopLogThread();
}

void EventLog::StartLogThread(const QString& logFileName, bool debugMode) {
    if (logThread_)
        return;
    debugMode_ = debugMode;
    logThread_ = std::make_unique<TztLogThread>(clock_);
    logThread_->MaxLogSizeK = 2000;
    // The file is trimmed to its newest lines every ten minutes, and at once when it
    // is already over its limit, so it never grows far beyond it.
    logThread_->AutoMaint = true;
    // With 2000 the limit is 2,000,000 bytes; a missing file has size 0 and asks for no trimming.
    logThread_->MaintRequested =
        QFileInfo(logFileName).size() > qint64(logThread_->MaxLogSizeK) * 1000;
    logThread_->LogFileName = logFileName;
    logThread_->ReadyEvent = std::make_shared<NamedEvent>(QStringLiteral("LogThreadReady"),
                                                          NamedEvent::ResetMode::Manual);
    logThread_->ReadyEvent->Reset();
    logThread_->DebugMode = debugMode_;
    logThread_->Start();
    // Running() ends the wait when the thread stops without signalling ready, which would
    // otherwise block the caller forever.
    while (!logThread_->ReadyEvent->Wait(100) && logThread_->Running()) {
    }
}

void EventLog::StopLogThread(const QString& source) {
    if (!logThread_)
        return;
    // Queued first, so that the closing line is in the queue before the writer is told to end.
    LogEvent(source, QStringLiteral("Application closing."));
    logThread_->Terminate();
    logThread_->WaitFor();
    logThread_.reset();
}

void EventLog::LogEvent(const QString& source, const QString& message) {
    if (logThread_)
        logThread_->Queue()->AddItem(
            QStringLiteral("[%1] %2").arg(source.leftJustified(10, QLatin1Char(' ')), message));
}

void EventLog::SetDebugMode(bool on) {
    debugMode_ = on;
    if (logThread_)
        logThread_->DebugMode = on;
}
