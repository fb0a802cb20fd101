#pragma once
#include <QString>
#include <QVector>

// One server of a server name: a host name, an IPv4 address or an IPv6 address
// (kept without its brackets), and a port.
struct DbServerHost {
    QString host;
    int port = 5432;
};

// What a server name selects. Empty or "Local" (any case): the embedded engine,
// one SQLite file per alias in the program's folder. "name@host" or
// "name@host:port": a PostgreSQL server at that host and port (5432 by default),
// the host a host name, an IPv4 address or a bracketed IPv6 address ("[::1]").
// "name@host1[:port1],host2[:port2],...": the same database on several servers, a
// primary and its standbys; the client uses whichever is the primary now.
// `name` must equal each server's cluster_name when the server sets one.
struct DbServerName {
    bool embedded = true;
    QString name; // the part before '@'
    QVector<DbServerHost> hosts;

    bool isList() const { return hosts.size() > 1; }
    // The hosts and ports as libpq takes them: comma-separated, in list order.
    QString hostList() const;
    QString portList() const;
    // "host:port" of each server, comma-separated, for messages.
    QString addresses() const;

    // False (with a reason) for a name that is neither form.
    static bool parse(const QString& text, DbServerName& out, QString& error);
    static bool isLocal(const QString& text);
};
