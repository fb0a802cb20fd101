#pragma once
#include <QObject>
#include <QString>

// The network transport: which server the client talks to. An empty name or
// "Local" selects the embedded engine and reads back as "Local". Disabling the
// transport drops the connection of every client on it and closes their tables.
class DbTransport : public QObject {
    Q_OBJECT
public:
    explicit DbTransport(QObject* parent = nullptr) : QObject(parent) {}

    QString serverName() const; // "Local" for the embedded engine
    QString rawServerName() const { return serverName_; }
    void setServerName(const QString& name) { serverName_ = name.trimmed(); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void disabling();

private:
    QString serverName_;
    bool enabled_ = false;
};
