#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <chrono>

// Follows one file and says when it has settled in a state not reported before: it
// exists, and its size, modification time and identity (device and inode) have
// stayed the same for the settle time. The file may be rewritten in place, written
// under another name and renamed over, deleted and made again, or written slowly in
// pieces: change notices on the file and on its folder restart the wait, and a slow
// poll covers file systems that give no notices (network shares).
// The state the file is in when the watch starts counts as new, so a file already
// there is reported once it has settled.
class SettledFileWatch : public QObject {
    Q_OBJECT
public:
    SettledFileWatch(const QString& path, std::chrono::milliseconds settle,
                     QObject* parent = nullptr);

    // Starts watching; false with `error` when the file's folder does not exist.
    bool start(QString& error);

    // What identifies a state of the file.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds since the epoch
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp Read(const QString& path);

signals:
    // The file has settled in a new state.
    void settled();

private:
    void noticed();
    void check();
    void watchPaths();

    QString path_;
    QString folder_;
    QFileSystemWatcher watcher_;
    QTimer settleTimer_;
    QTimer pollTimer_;
    Stamp pending_;  // the state the settle time is running for
    Stamp reported_; // the state last reported (none at start)
};
