#pragma once
#include "platform/db/link/DbResult.h"

#include <QObject>
#include <QStringList>

class DbClient;

// A session of a client: activating it connects the client.
class DbSession : public QObject {
    Q_OBJECT
public:
    DbSession(DbClient* client, const QString& sessionName, QObject* parent = nullptr);

    DbClient* client() const { return client_; }
    const QString& sessionName() const { return sessionName_; }
    bool isActive() const { return active_; }
    bool setActive(bool active);
    const DbResult& lastResult() const { return last_; }
    const QString& lastError() const { return last_.message(); }

    // The server's alias names; false with lastResult when the session cannot ask.
    bool aliasNames(QStringList& names);

signals:
    void closing();

private:
    void close();

    DbClient* client_;
    QString sessionName_;
    bool active_ = false;
    DbResult last_;
};
