#pragma once
// The lookup of database servers on the local network. PostgreSQL servers announce
// themselves by DNS-SD under the service type "_postgresql._tcp"; the desktop's Avahi
// daemon browses for them. Each server that answers becomes "name@host:port", the
// form the transport takes, with the announced instance name as the server name.
#include <QString>
#include <QStringList>

// How long a lookup listens for answers at most.
inline constexpr int ServerLookupWaitMs = 2000;

// Appends the servers that answered within waitMs to names, sorted by name without
// regard to case, one entry per announced name (IPv4 preferred, then the lowest
// address; link-local IPv6 addresses are left out, a server name cannot hold their zone).
// False with a reason when the Avahi daemon cannot be reached or fails during the
// lookup; names then keeps what was found until then.
bool LookupNetworkServers(QStringList& names, QString& error, int waitMs = ServerLookupWaitMs);
