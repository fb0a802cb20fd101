#pragma once
#include "platform/db/link/DbRoles.h"

#include <QObject>
#include <QString>

class ConnectionRecovery;
class ConnectionStates;
class TDMQXClient;

// What the main window shows of its connection to a PostgreSQL server, one server
// or a primary with standbys. While the connection is lost the controls that need
// the server (grids, navigators, record count, finders, the commands on the library)
// are off, the edits keep what they show, also what was typed, read-only, and the
// status line says that the client is reconnecting; once a server answers they come
// back at the record they were on, an edit ready to post. A library open on a
// standby only is read-only: browsing, search, locate and export work, editing,
// import and maintenance are off with a note in the status line, until a primary
// answers. A login the server lets only read is read-only the same way, and one that
// may edit but not run on the whole library has import and maintenance off, both with
// the reason in the status line. The window is told through its named states; which
// controls show them is the window's to decide.
class FailoverStatus : public QObject {
    Q_OBJECT
public:
    // `dataModule` outlives this object; `parent` owns it.
    FailoverStatus(ConnectionStates& window, TDMQXClient& dataModule, QObject* parent);
    ~FailoverStatus() override;

    // The data module has just connected (start-up or a new default server).
    void Started();
    // The connection to the server was lost: reconnect in the background.
    void Lost();
    // Stops reconnecting (the data module is about to connect elsewhere).
    void Stop();
    // Turns the controls that need the server off while there is no connection, and
    // the commands that change the library while it cannot be written (read-only, or
    // without a connection). The tab rule runs it, also when a music command ends
    // and has given its grid back.
    void ApplyConnection();

private:
    void onRetrying(int attempt, int pauseMs);
    void onReconnected(bool readOnly);
    void showConnected();
    bool readOnly() const;
    DbRoles::Rights rights() const;

    ConnectionStates& window_;
    TDMQXClient& dataModule_;
    ConnectionRecovery* recovery_;
};
