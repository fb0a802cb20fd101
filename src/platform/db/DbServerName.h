#pragma once
#include <QString>

// What a server name selects. Empty or "Local" (any case): the embedded engine,
// one SQLite file per alias in the program's folder. "name@host" or
// "name@host:port": a PostgreSQL server at that host and port (5432 by default),
// the host a host name, an IPv4 address or a bracketed IPv6 address ("[::1]");
// `name` must equal the server's cluster_name when the server sets one.
struct DbServerName {
    bool embedded = true;
    QString name; // the part before '@'
    QString host;
    int port = 5432;

    // False (with a reason) for a name that is neither form.
    static bool parse(const QString& text, DbServerName& out, QString& error);
    static bool isLocal(const QString& text);
};
