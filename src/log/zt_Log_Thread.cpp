/*
 * Lines from any thread are stamped and queued under a mutex, and one writer thread moves them to
 * the log file in small passes. Execute runs BeginExecute once, then RunCycle until Terminate is
 * called, then EndExecute, which flushes what is left. A pass opens, locks, appends and closes the
 * file, so the writer holds no descriptor between passes. A pass that writes nothing leaves its
 * lines queued and bounds the queue; the next good pass lifts the bound and reports the losses.
 * The thread's own messages go through the same queue.
 */
#include "zt_Log_Thread.h"

#include "LogMaintenance.h"
#include "platform/os/FileLock.h"
#include "platform/os/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// Keeps the exclusive lock short, so that readers get their turn between passes.
constexpr int MaxLinesPerPass = 10;
constexpr qint64 MsecsPerDay = 24 * 60 * 60 * 1000;

// Calling an empty std::function throws, so a missing clock is replaced here and clock_ can be
// called unchecked.
LogClock OrSystemClock(LogClock clock) {
    if (clock)
        return clock;
    return [] { return QDateTime::currentDateTime(); };
}

// Appends the whole line; on a failure or a short write (a full disk) the file is
// cut back to where it was, so that no part of the line stays behind.
bool WriteLine(int fd, const QByteArray& bytes) {
    // The end before the write is the place to cut back to.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    ssize_t written;
    do {
        // EINTR means that no byte went out, so a retry cannot write part of the line twice.
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written == bytes.size())
        return true;
    if (written > 0 && end >= 0)
        (void)::ftruncate(fd, end);
    return false;
}

// A message's line breaks as visible escapes.
QString OneLine(const QString& text) {
    static const QString breaks = QStringLiteral("\r\n\u0085\u2028\u2029");
    // Returning the text itself shares its data instead of building a second string.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return breaks.contains(c); }))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (breaks.contains(c))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- TLogQueue

TLogQueue::TLogQueue(LogClock clock)
    : clock_(OrSystemClock(std::move(clock))), itemSignal_(QString(), NamedEvent::ResetMode::Auto) {
}

// The stamp has 24 characters for years up to 9999, the closing blank included: "2024-03-05
// 07:08:09.042 ".
QString TLogQueue::Stamp(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", date.year(),
                  date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec());
    return QString::fromLatin1(text);
}

void TLogQueue::AddItem(const QString& text) {
    {
        // The clock is read under the lock so that the lines keep the order of their stamps.
        std::lock_guard guard(lock_);
        items_.push_back(Stamp(clock_()) + OneLine(text));
        // With a limit of 3 and a, b, c waiting, adding d drops a and counts one loss.
        while (limit_ > 0 && items_.size() > limit_) {
            items_.pop_front();
            ++dropped_;
        }
    }
    // Set after the lock is released, so that the woken writer does not run straight into the
    // mutex.
    itemSignal_.Set();
}

void TLogQueue::ReturnItem(const QString& text) {
    std::lock_guard guard(lock_);
    // The text already has its stamp and is not stamped again. No limit is applied here, so the
    // queue can be one over until the next AddItem or SetLimit.
    items_.push_front(text);
}

// These lines are not added to dropped_; FinalFlush sums the two numbers itself.
int TLogQueue::Clear() {
    std::lock_guard guard(lock_);
    const int count = int(items_.size());
    items_.clear();
    return count;
}

void TLogQueue::SetLimit(int maxItems) {
    std::lock_guard guard(lock_);
    // A negative number counts as 0, no limit. A queue already over the new limit is trimmed at
    // once.
    limit_ = size_t(std::max(0, maxItems));
    while (limit_ > 0 && items_.size() > limit_) {
        items_.pop_front();
        ++dropped_;
    }
}

qint64 TLogQueue::TakeDroppedCount() {
    std::lock_guard guard(lock_);
    return std::exchange(dropped_, 0);
}

bool TLogQueue::GetItem(QString& text) {
    std::lock_guard guard(lock_);
    if (items_.empty()) {
        text.clear();
        return false;
    }
    text = std::move(items_.front());
    items_.pop_front();
    return true;
}

int TLogQueue::ItemCount() const {
    std::lock_guard guard(lock_);
    return int(items_.size());
}

void TLogQueue::WaitForItem() {
    // Terminate and MaintRequested do not set the signal; the timeout is what lets the main loop
    // notice them, and a new day, while no lines arrive.
    itemSignal_.Wait(100);
}

// ---------------------------------------------------------------- TztLogThread

TztLogThread::TztLogThread(LogClock clock)
    : clock_(OrSystemClock(std::move(clock))), queue_(std::make_unique<TLogQueue>(clock_)) {
    // Up time counts from construction, not from Start().
    StartTime = Now();
    LastDayMark = StartTime;
}

// The thread uses the members, so it must have ended before they go. This can take as long as the
// final flush.
TztLogThread::~TztLogThread() {
    Terminate();
    WaitFor();
}

void TztLogThread::Start() {
    // Assigning over a thread not yet joined ends the program, so WaitFor must come before another
    // Start. An ended thread stays joinable until then, which is why Running() also needs
    // finished_.
    thread_ = std::thread([this] {
        Execute();
        finished_ = true;
    });
}

void TztLogThread::WaitFor() {
    // Makes the call do nothing when the thread was never started or is already joined.
    if (thread_.joinable())
        thread_.join();
}

void TztLogThread::AddTagged(const QString& text) {
    queue_->AddItem(LogTag + text);
}

void TztLogThread::Execute() {
    BeginExecute();
    while (!terminated_)
        RunCycle();
    EndExecute();
}

void TztLogThread::BeginExecute() {
    lastMaint_ = Now();
    // gettid names the calling thread, so this has to run on the log thread itself.
    LogTag = QStringLiteral("[TztLogThread: %1] ").arg(qint64(::gettid()));
    if (DebugMode) {
        AddTagged(QStringLiteral("Started. Version: ") + QLocale().toString(Version));
        if (DailyLog) {
            AddTagged(QStringLiteral("Daily log file enabled."));
            AddTagged(QStringLiteral("Daily log count: %1").arg(DailyLogCount));
        } else {
            AddTagged(QStringLiteral("Single log file enabled."));
        }
        if (AutoMaint) {
            AddTagged(QStringLiteral("Automatic log maintenance enabled."));
            // An interval of 90 minutes is shown as 01:30:00.
            AddTagged(QString::asprintf("Log maintenance interval: %2.2d:%2.2d:00",
                                        MaintInterval / 60, MaintInterval % 60));
        } else {
            AddTagged(QStringLiteral("Automatic log maintenance disabled."));
        }
    }
    if (LogFileName.isEmpty())
        LogFileName = QStringLiteral("ztThreadLog.txt");
}

void TztLogThread::RunCycle() {
    // Set in the first turn, after BeginExecute, so whoever waits on ReadyEvent finds LogTag and
    // LogFileName filled in.
    if (!Ready) {
        Ready = true;
        if (ReadyEvent)
            ReadyEvent->Set();
    }
    // ReportUpTime moves LastDayMark to today, so the line comes once for a new day.
    if (LastDayMark.date() != Now().date())
        ReportUpTime();
    queue_->WaitForItem();
    // An empty queue counts as success, so only a failed pass pauses. Without the pause, arriving
    // lines would make the loop retry a locked file at once.
    if (!WriteQueue())
        std::this_thread::sleep_for(std::chrono::milliseconds(RetryPauseMs));
    // The request is cleared before the work, so one made during maintenance is kept for the next
    // turn.
    if (MaintRequested.exchange(false))
        pDoLogMaint();
    if (AutoMaint && Now() > lastMaint_.addSecs(qint64(MaintInterval) * 60)) {
        if (DebugMode)
            AddTagged(QStringLiteral("Automatic maintenance signaled."));
        // Set before the run, so its duration does not lengthen the interval. With 10 minutes and
        // a last run at 12:00 the next is due on the first turn after 12:10. A requested run
        // leaves this time alone.
        lastMaint_ = Now();
        pDoLogMaint();
    }
}

void TztLogThread::EndExecute() {
    // Queued before the flush, so that these lines are written too.
    ReportUpTime();
    if (DebugMode)
        AddTagged(QStringLiteral("Terminating. %1 item(s) in queue, Size: %2")
                      .arg(queue_->ItemCount())
                      .arg(GetLogFileSize()));
    FinalFlush();
    Ready = false;
}

// The last lines must reach the file, but closing the program must not hang on a log
// file that stays locked or unwritable: once FinalFlushTimeoutMs pass without a pass
// that could write, the lines still queued are dropped (and counted).
void TztLogThread::FinalFlush() {
    using Clock = std::chrono::steady_clock;
    const auto patience = std::chrono::milliseconds(FinalFlushTimeoutMs);
    auto deadline = Clock::now() + patience;
    while (queue_->ItemCount() > 0) {
        if (WriteQueue()) {
            // Progress renews the deadline: 5000 waiting lines need 500 passes and may take longer
            // than the timeout in total.
            deadline = Clock::now() + patience;
            continue;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            // Adds the lines still waiting to those the limit dropped earlier.
            const qint64 dropped = queue_->Clear() + queue_->TakeDroppedCount();
            qWarning("qxClient: %lld log line(s) could not be written to %s", dropped,
                     qPrintable(CurrentLogFileName()));
            return;
        }
        std::this_thread::sleep_for(
            std::min<Clock::duration>(std::chrono::milliseconds(100), deadline - now));
    }
}

// Reports thin out: 1, 10, 20 up to 100, then 200 up to 900, then 1000, 2000 and so on, so that a
// file that stays locked does not flood the queue.
bool TztLogThread::IsWriteErrorReported(int count) {
    if (count == 1)
        return true;
    if (count <= 100)
        return count % 10 == 0;
    if (count <= 999)
        return count % 100 == 0;
    return count % 1000 == 0;
}

// A pass that could not open or write the file: counted, reported at the counts
// IsWriteErrorReported names, and the queue is bounded until a pass succeeds.
bool TztLogThread::PassFailed(const QString& report) {
    ++WriteErrorCount;
    // The limit comes first, so a report added to a full queue pushes out the oldest line.
    queue_->SetLimit(MaxWaitingLines);
    if (IsWriteErrorReported(WriteErrorCount))
        AddTagged(report);
    return false;
}

bool TztLogThread::WriteQueue() {
    // The count taken here bounds the pass; lines added meanwhile wait for the next one.
    const int count = queue_->ItemCount();
    if (count == 0)
        return true;
    const QString name = CurrentLogFileName();
    const QByteArray path = QFile::encodeName(name);
    int fd;
    if (QFileInfo::exists(name)) {
        // Without O_CREAT a file that vanishes after the check fails this pass, and a later one
        // creates it.
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    } else {
        // Catches a midnight that falls between the check in RunCycle and this point.
        if (LastDayMark.date() != Now().date())
            ReportUpTime();
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }
    // Readers (the log viewer) hold a shared lock; while they do, the file counts as
    // not openable and the lines wait for a later pass.
    std::optional<FileLock> lock;
    if (fd >= 0) {
        lock.emplace(fd, FileLock::Mode::Exclusive);
        if (!lock->isLocked()) {
            // The lock was made from this descriptor, so it goes first: after the close the number
            // may name another file.
            lock.reset();
            ::close(fd);
            fd = -1;
        }
    }
    // The text is built before PassFailed raises the count, hence the plus one.
    if (fd < 0)
        return PassFailed(QStringLiteral("Unable to open log file %1 for write. (%2)")
                              .arg(name)
                              .arg(WriteErrorCount + 1));
    const int batch = std::min(count, MaxLinesPerPass);
    int written = 0;
    QString item;
    // The batch is tested first, so that no line is taken from the queue beyond it.
    for (; written < batch && queue_->GetItem(item); ++written) {
        if (!WriteLine(fd, item.toUtf8() + "\r\n")) {
            // A full disk: the line stays first in the queue for a later pass.
            queue_->ReturnItem(item);
            // The break skips the increment, so written counts only complete lines. If 3 of 10
            // went out, the pass still succeeds and the next starts with the fourth.
            break;
        }
    }
    lock.reset();
    ::close(fd);
    if (written == 0)
        return PassFailed(QStringLiteral("Unable to write queue item to disk."));
    if (WriteErrorCount > 0) {
        AddTagged(QStringLiteral("Last write error count: %1").arg(WriteErrorCount));
        WriteErrorCount = 0;
    }
    // Lifted before the losses are read, so no line can be dropped after the count is taken.
    queue_->SetLimit(0);
    if (const qint64 dropped = queue_->TakeDroppedCount())
        AddTagged(QStringLiteral("%1 line(s) dropped while the log file could not be written.")
                      .arg(dropped));
    return true;
}

void TztLogThread::ReportUpTime() {
    const QDateTime now = Now();
    // A clock set back before StartTime gives 0. For 93784000 ms the result is 1 day and 02:03:04.
    const qint64 elapsed = std::max<qint64>(0, StartTime.msecsTo(now));
    const QString time = QTime::fromMSecsSinceStartOfDay(int(elapsed % MsecsPerDay))
                             .toString(QStringLiteral("hh:mm:ss"));
    AddTagged(QStringLiteral("Up time: %1 day(s), %2 (%3).")
                  .arg(elapsed / MsecsPerDay)
                  .arg(time, QLocale().toString(StartTime, QLocale::ShortFormat)));
    LastDayMark = now;
}

QString TztLogThread::CurrentLogFileName() {
    // Worked out anew in each call, so lines stamped before midnight but written after it go to
    // the new day's file.
    return DailyLog ? GetDailyLogFileName(Now().date()) : LogFileName;
}

qint64 TztLogThread::GetLogFileSize() {
    const QFileInfo file(CurrentLogFileName());
    return file.exists() ? file.size() : 0;
}

QString TztLogThread::GetDailyLogFileName(const QDate& date) {
    // The defaults are stored in the settings, not just used for this name. With them, 5 March
    // 2024 gives 20240305_EventLog.txt.
    if (DailyLogSuffix.isEmpty())
        DailyLogSuffix = QStringLiteral("_EventLog");
    if (LogFileExt.isEmpty())
        LogFileExt = QStringLiteral("txt");
    QString folder = LogFolder.isEmpty() ? ProgramFolder() : LogFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day()) +
           DailyLogSuffix + QLatin1Char('.') + LogFileExt;
}

// RunCycle calls this after its write pass, when that pass has closed the file.
void TztLogThread::pDoLogMaint() {
    LogMaintenance(*this).Run();
}
