#pragma once
#include <QString>

// The states of the main window that follow its connection and what the login and the
// server let it do, each set as a whole: the window decides which of its controls show
// it. `FailoverStatus` sets them; the main window implements them.
class ConnectionStates {
public:
    virtual ~ConnectionStates() = default;

    // True while the data module's client is connected.
    virtual bool Connected() const = 0;
    // The controls that read the server (grids, navigators, the history) are on while
    // a server answers; the edits follow the connection themselves.
    virtual void setServerControlsEnabled(bool enabled) = 0;
    // The commands that change songs and categories are on while the library can be
    // written.
    virtual void setLibraryWritable(bool writable) = 0;
    // The runs on the whole library (import, emptying, maintenance, its history) may
    // start: when not, they are off; when they may, the page shown decides.
    virtual void setLibraryRunsAllowed(bool allowed) = 0;
    // The status line's text about the connection.
    virtual void setConnectionText(const QString& text) = 0;
    // The connection came back or went: the commands are decided again for the page
    // shown.
    virtual void ConnectionChanged() = 0;

protected:
    ConnectionStates() = default;
    ConnectionStates(const ConnectionStates&) = default;
    ConnectionStates& operator=(const ConnectionStates&) = default;
};
