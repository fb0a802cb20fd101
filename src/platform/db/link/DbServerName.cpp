/*
 * Turns the text of a server name into either the embedded engine or a named list of hosts with
 * ports. parse() settles the local case first, cuts the rest at the first '@' and then at commas,
 * and hands each piece to parseHost(), which checks the host with isIpv6() or isHostName() before
 * the port. A refusal fills the error text and passes false upward. hostList(), portList() and
 * addresses() join the parsed hosts back into text.
 */
#include "platform/db/link/DbServerName.h"

#include <QStringList>
#include <algorithm>

namespace {
bool invalidHost(const QString& text, QString& error) {
    error = QStringLiteral("Server name \"%1\" has an invalid host: give a host name, an IPv4 "
                           "address or an IPv6 address in brackets ([::1]).")
                .arg(text);
    return false;
}

// A DNS name or an IPv4 address: labels of letters, digits and inner hyphens,
// separated by single dots. Nothing that libpq would read as a socket folder
// ("/..."), a list of hosts (",", split off before) or anything else.
bool isHostName(const QString& host) {
    if (host.isEmpty() || host.size() > 253)
        return false;
    // Empty labels stay in the list, so "db..lan" and "db.lan." are both refused below.
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label)
            if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                  (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-') ||
                  c == QLatin1Char('_')))
                return false;
    }
    return true;
}

// An IPv6 address as written inside brackets: hex groups and colons, an IPv4 tail
// allowed; no zone.
bool isIpv6(const QString& host) {
    // Overlapping matches count, so ":::" holds "::" twice and is refused.
    if (host.size() < 2 || !host.contains(QLatin1Char(':')) ||
        host.count(QStringLiteral("::")) > 1 || host.count(QLatin1Char(':')) > 7)
        return false;
    for (const QChar c : host)
        if (!(c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')) ||
              c == QLatin1Char(':') || c == QLatin1Char('.')))
            return false;
    const QStringList groups = host.split(QLatin1Char(':'));
    for (int i = 0; i < groups.size(); ++i) {
        const QString& group = groups[i];
        if (group.contains(QLatin1Char('.'))) {
            const QStringList parts = group.split(QLatin1Char('.'));
            if (i != groups.size() - 1 || parts.size() != 4 ||
                std::any_of(parts.begin(), parts.end(), [](const QString& part) {
                    return part.isEmpty() || part.size() > 3 || part.contains(QLatin1Char(':'));
                }))
                return false;
        } else if (group.size() > 4) {
            return false;
        }
    }
    return true;
}
} // namespace

bool DbServerName::isLocal(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0;
}

namespace {
// One "host[:port]" of a server name.
bool parseHost(const QString& t, const QString& hostPort, DbServerHost& out, QString& error) {
    QString host = hostPort;
    QString port;
    bool hasPort = false;
    if (hostPort.startsWith(QLatin1Char('['))) {
        // A bracketed IPv6 address keeps its colons: [::1]:5432
        const qsizetype close = hostPort.indexOf(QLatin1Char(']'));
        if (close < 0 || (close + 1 < hostPort.size() && hostPort[close + 1] != QLatin1Char(':')))
            return invalidHost(t, error);
        // For "[::1]:5432" close is 4: the host is the 3 characters from 1 and the port starts at
        // 6. A colon with nothing after it still counts as a port and fails the number check.
        host = hostPort.mid(1, close - 1);
        hasPort = close + 1 < hostPort.size();
        if (hasPort)
            port = hostPort.mid(close + 2);
        if (!isIpv6(host))
            return invalidHost(t, error);
    } else {
        // The first colon ends the host, so an IPv6 address without brackets is refused: "fe80::1"
        // gives host "fe80" and port ":1".
        const qsizetype colon = hostPort.indexOf(QLatin1Char(':'));
        hasPort = colon >= 0;
        if (hasPort) {
            host = hostPort.left(colon);
            port = hostPort.mid(colon + 1);
        }
        if (!isHostName(host))
            return invalidHost(t, error);
    }
    if (hasPort) {
        bool ok = false;
        const int number = port.toInt(&ok);
        // toInt() alone would take a plus sign and surrounding spaces.
        if (!ok || number <= 0 || number > 65535 || port.contains(QLatin1Char('+')) ||
            port.contains(QLatin1Char(' '))) {
            error = QStringLiteral("Server name \"%1\" has an invalid port.").arg(t);
            return false;
        }
        out.port = number;
    }
    out.host = host;
    return true;
}
} // namespace

bool DbServerName::parse(const QString& text, DbServerName& out, QString& error) {
    // Reset first and filled only at the end: after a failure out holds the defaults, which say
    // embedded, so check the return value before using it.
    out = DbServerName();
    if (isLocal(text))
        return true;
    const QString t = text.trimmed();
    const qsizetype at = t.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == t.size() - 1) {
        error = QStringLiteral("Server name \"%1\" is not of the form name@host[:port] or "
                               "name@host1[:port1],host2[:port2],...")
                    .arg(t);
        return false;
    }
    // Empty pieces are kept, so "a@h1,,h2" fails on its empty host. "a@h1:5433,h2" gives h1 with
    // 5433 and h2 with the default 5432.
    const QStringList servers = t.mid(at + 1).split(QLatin1Char(','));
    QVector<DbServerHost> hosts;
    for (const QString& hostPort : servers) {
        DbServerHost host;
        if (!parseHost(t, hostPort, host, error))
            return false;
        hosts.append(host);
    }
    out.embedded = false;
    out.name = t.left(at);
    out.hosts = hosts;
    return true;
}

QString DbServerName::hostList() const {
    QStringList list;
    for (const DbServerHost& h : hosts)
        list << h.host;
    return list.join(QLatin1Char(','));
}

// Each host has an entry, the default port included, so positions match those of hostList().
QString DbServerName::portList() const {
    QStringList list;
    for (const DbServerHost& h : hosts)
        list << QString::number(h.port);
    return list.join(QLatin1Char(','));
}

QString DbServerName::addresses() const {
    QStringList list;
    for (const DbServerHost& h : hosts)
        list << QStringLiteral("%1:%2").arg(h.host).arg(h.port);
    return list.join(QLatin1Char(','));
}
