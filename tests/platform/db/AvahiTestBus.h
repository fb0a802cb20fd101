#pragma once
// The message bus through which a test reaches an Avahi daemon. The test services
// (scripts/test-services.sh) run a daemon inside a network namespace of their own and
// export its private bus as QX_TEST_AVAHI_BUS; tests never use the machine's own bus.
// The bus library reads the address once per process, so a process keeps the first
// bus a test chose: ctest runs every case in a process of its own.
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace avahi_test_bus {

// Chooses the bus for this process; false (with why in reason) when another was
// chosen before.
inline bool choose(const QByteArray& address, QString& reason) {
    static QByteArray chosen;
    if (chosen.isEmpty()) {
        chosen = address;
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    }
    if (chosen == address)
        return true;
    reason = QStringLiteral("this process already uses another message bus; run the case on its "
                            "own (ctest does)");
    return false;
}

} // namespace avahi_test_bus

// Skips the test unless the test Avahi daemon is there and its bus is this process's.
#define QX_USE_TEST_AVAHI_BUS()                                                                    \
    do {                                                                                           \
        const QByteArray address_ = qgetenv("QX_TEST_AVAHI_BUS");                                  \
        if (address_.isEmpty())                                                                    \
            GTEST_SKIP() << "no test Avahi daemon (QX_TEST_AVAHI_BUS is not set: the test "        \
                            "services need root to make a network namespace)";                     \
        QString reason_;                                                                           \
        if (!avahi_test_bus::choose(address_, reason_))                                            \
            GTEST_SKIP() << reason_.toStdString();                                                 \
    } while (false)

// Points this process at a bus where no daemon listens (nothing is reached at all).
#define QX_USE_MISSING_AVAHI_BUS()                                                                 \
    do {                                                                                           \
        QString reason_;                                                                           \
        const QByteArray address_ = QByteArray("unix:path=/proc/qx-no-such-bus.sock");             \
        if (!avahi_test_bus::choose(address_, reason_))                                            \
            GTEST_SKIP() << reason_.toStdString();                                                 \
    } while (false)

// One PostgreSQL service announced through the chosen bus's daemon for the lifetime of the object.
class TestAnnouncement {
public:
    TestAnnouncement(const QString& name, int port) {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("avahi-publish"),
                       {QStringLiteral("-s"), name, QStringLiteral("_postgresql._tcp"),
                        QString::number(port)});
        // avahi-publish says so once the name is registered on the network.
        while (!output_.contains("Established") && process_.waitForReadyRead(10000))
            output_ += process_.readAll();
    }
    ~TestAnnouncement() {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    bool established() const { return output_.contains("Established"); }
    QString output() const { return QString::fromUtf8(output_); }

private:
    QProcess process_;
    QByteArray output_;
};
