#pragma once
#include <QObject>
#include <QString>

class ConnectionRecovery;
class TfrmMain;

// What the main window shows of its connection to a PostgreSQL server with a
// standby: while the connection is lost the pages and the commands on the library
// wait and the status line says that the client is reconnecting; once a server
// answers they come back at the record they were on. A library open on a standby
// only is read-only: browsing, search, locate and export work, editing, import and
// maintenance are off with a note in the status line, until a primary answers.
class FailoverStatus : public QObject {
    Q_OBJECT
public:
    explicit FailoverStatus(TfrmMain& window);
    ~FailoverStatus() override;

    // The data module has just connected (start-up or a new default server).
    void Started();
    // The connection to a server was lost: reconnect in the background.
    void Lost();
    // Stops reconnecting (the data module is about to connect elsewhere).
    void Stop();
    bool Reconnecting() const;
    // Turns the commands that change the library off while it is read-only.
    void ApplyReadOnly();

private:
    void onRetrying(int attempt, int pauseMs);
    void onReconnected(bool readOnly);
    void showConnected();
    void setPagesEnabled(bool enabled);
    bool readOnly() const;

    TfrmMain& window_;
    ConnectionRecovery* recovery_;
};
