#pragma once
// Helpers shared by the event log tests: a clock the test moves by hand, and readers
// for log files and queues.
#include "log/zt_Log_Thread.h"

#include <QFile>
#include <QStringList>
#include <mutex>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class ManualClock {
public:
    explicit ManualClock(const QDateTime& start) : now_(start) {}
    void Set(const QDateTime& moment) {
        std::lock_guard guard(mutex_);
        now_ = moment;
    }
    LogClock Function() {
        return [this] {
            std::lock_guard guard(mutex_);
            return now_;
        };
    }

private:
    std::mutex mutex_;
    QDateTime now_;
};

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The file's lines, split at CR LF (every line, the last included, must end with one).
inline QStringList ReadLines(const QString& path) {
    QStringList lines = QString::fromUtf8(ReadBytes(path)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// A line without its "yyyy-mm-dd hh:mm:ss.zzz " stamp.
inline QString Text(const QString& line) {
    return line.mid(24);
}

// Takes every waiting line out of the queue, stamps removed.
inline QStringList Drain(TLogQueue& queue) {
    QStringList texts;
    QString item;
    while (queue.GetItem(item))
        texts << Text(item);
    return texts;
}
