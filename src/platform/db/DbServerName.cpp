/*
 * Splits a server name into its parts, starting from the embedded defaults, which stay for an
 * empty or "Local" text. For "lib@db1:5433" parse() yields name lib, host db1 and port 5433; on
 * failure `out` may be partly filled.
 */
#include "DbServerName.h"

bool DbServerName::isLocal(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0;
}

bool DbServerName::parse(const QString& text, DbServerName& out, QString& error) {
    out = DbServerName();
    if (isLocal(text))
        return true;
    const QString t = text.trimmed();
    const qsizetype at = t.indexOf(QLatin1Char('@'));
    // Catches a missing '@' (-1), an empty name (0) and an empty host ('@' comes last).
    if (at <= 0 || at == t.size() - 1) {
        error = QStringLiteral("Server name \"%1\" is not of the form name@host[:port].").arg(t);
        return false;
    }
    out.embedded = false;
    out.name = t.left(at);
    QString hostPort = t.mid(at + 1);
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    // A bracketed IPv6 address keeps its colons: [::1]:5432
    if (colon > 0 && !hostPort.endsWith(QLatin1Char(']'))) {
        bool ok = false;
        const int port = hostPort.mid(colon + 1).toInt(&ok);
        if (!ok || port <= 0 || port > 65535) {
            error = QStringLiteral("Server name \"%1\" has an invalid port.").arg(t);
            return false;
        }
        out.port = port;
        hostPort = hostPort.left(colon);
    }
    // The brackets just mark the address off from the port, so "[::1]" is stored as "::1".
    if (hostPort.startsWith(QLatin1Char('[')) && hostPort.endsWith(QLatin1Char(']')))
        hostPort = hostPort.mid(1, hostPort.size() - 2);
    out.host = hostPort;
    if (out.host.isEmpty() || out.host.contains(QLatin1Char(' '))) {
        error = QStringLiteral("Server name \"%1\" has an invalid host.").arg(t);
        return false;
    }
    return true;
}
