#pragma once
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
    const QString& lastError() const { return lastError_; }

    // The server's alias names; false with lastError when the session cannot ask.
    bool aliasNames(QStringList& names);

signals:
    void closing();

private:
    void close();

    DbClient* client_;
    QString sessionName_;
    bool active_ = false;
    QString lastError_;
};
