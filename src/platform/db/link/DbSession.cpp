/*
 * Tracks whether a session is in use on top of a client it shares: activating opens the client if
 * needed, while closing ends only the session, also when the client announces its own closing.
 */
#include "platform/db/link/DbSession.h"

#include "platform/db/link/DbClient.h"

DbSession::DbSession(DbClient* client, const QString& sessionName, QObject* parent)
    : QObject(parent), client_(client), sessionName_(sessionName) {
    connect(client_, &DbClient::closing, this, &DbSession::close);
}

bool DbSession::setActive(bool active) {
    last_ = DbResult();
    if (!active) {
        close();
        return true;
    }
    // Both must hold: the client may have gone inactive while active_ stayed set.
    if (active_ && client_->isActive())
        return true;
    if (!client_->open()) {
        last_ = client_->lastResult();
        return false;
    }
    active_ = true;
    return true;
}

void DbSession::close() {
    if (!active_)
        return;
    // Emitted while active_ is still true, so directly connected slots still see an active
    // session.
    emit closing();
    active_ = false;
}

bool DbSession::aliasNames(QStringList& names) {
    if (!active_) {
        last_ = DbResult::other(ShownText::worded(
            "DbSession", QT_TRANSLATE_NOOP("DbSession", "The session is not active.")));
        return false;
    }
    if (!client_->aliasNames(names)) {
        last_ = client_->lastResult();
        return false;
    }
    return true;
}
