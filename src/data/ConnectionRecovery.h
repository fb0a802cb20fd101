#pragma once
#include <QObject>
#include <QString>
#include <QThread>

class QTimer;
class TDMQXClient;

// Brings the data module back to a PostgreSQL server after its connection is lost,
// and out of read-only mode once a primary answers again. It asks the server name's
// hosts in a thread of its own, with a growing pause between tries (kept within
// kMaxPauseMs), so the windows stay usable; once a server answers it connects the
// client and the database again under the open tables: they keep their current
// record and any record being edited, whose post still meets the check against
// changes by others. Tables in browse are read again. Each step goes to the event log.
class ConnectionRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstPauseMs = 500;
    static constexpr int kMaxPauseMs = 4000;
    // How often a library opened read-only asks whether a primary answers again.
    static constexpr int kPrimaryWatchMs = 3000;

    explicit ConnectionRecovery(TDMQXClient* dataModule, QObject* parent = nullptr);
    ~ConnectionRecovery() override;

    // The connection was lost: try the server again until it answers.
    void reconnect();
    // The library is open on a standby: switch over once a primary answers.
    void awaitPrimary();
    // Stops trying (the program connects elsewhere or closes).
    void stop();

    // The pause after `failures` failed tries: doubling from kFirstPauseMs, at most
    // kMaxPauseMs.
    static int pauseAfter(int failures);

signals:
    // Try `attempt` failed for `reason`; the next one follows after `pauseMs`.
    void retrying(int attempt, int pauseMs, const QString& reason);
    // Connected again, with the tables open at their records; `readOnly` when only a
    // standby answered.
    void reconnected(bool readOnly);

private:
    enum class Mode { Idle, Reconnecting, AwaitingPrimary };
    struct Probe;

    void schedule(int pauseMs);
    void startProbe();
    void probeDone(const Probe& result);
    bool switchOver(QString& error);
    void reopenTables();

    TDMQXClient* dataModule_;
    Mode mode_ = Mode::Idle;
    int failures_ = 0;
    QTimer* timer_;
    QThread* probeThread_ = nullptr;
};
