#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (a session logout, a service manager, Ctrl+C in a
// terminal) into a queued Qt signal on the main thread, so the program can close
// its main window the ordinary way instead of dying mid-write.
// One watcher per process; the signal handler only writes a byte to a pipe.
class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier* notifier_ = nullptr;
};
