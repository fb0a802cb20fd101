/*
 * Shows any local server name as "Local", and announces disabling while the transport still counts
 * as enabled.
 */
#include "platform/db/link/DbTransport.h"

#include "platform/db/link/DbServerName.h"

QString DbTransport::serverName() const {
    return DbServerName::isLocal(serverName_) ? QStringLiteral("Local") : serverName_;
}

void DbTransport::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    if (!enabled)
        emit disabling();
    enabled_ = enabled;
}
