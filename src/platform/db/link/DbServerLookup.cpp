/*
 * Browses the local network through the Avahi daemon and turns the answers into sorted
 * "name@host:port" entries. The poll loop in run drives the callbacks: onBrowse starts a resolver
 * for a service seen, and onResolve passes its address and port to add, which keeps one answer per
 * name. They run on the calling thread, so the shared count and list need no lock. The caller's
 * error text doubles as the stop signal of the loop, so it must be empty at the start.
 */
#include "platform/db/link/DbServerLookup.h"

#include <QDeadlineTimer>
#include <QVector>
#include <algorithm>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/address.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>

namespace {

const char* const ServiceType = "_postgresql._tcp";

struct Answer {
    QString name;
    QString host;
    int port = 0;
    bool ipv4 = false;
};

// One browse of the service type, driven by its own poll loop until the daemon has
// reported everything it knows and every answer is resolved, or the time is up.
class Browse {
public:
    explicit Browse(QString& error) : error_(error) {}
    ~Browse() {
        // Freed in the reverse order of making, as the browser belongs to the client and the
        // client works through the poll loop.
        if (browser_)
            avahi_service_browser_free(browser_);
        if (client_)
            avahi_client_free(client_); // frees the resolvers still running too
        if (poll_)
            avahi_simple_poll_free(poll_);
    }
    // Avahi holds this object's address for its callbacks, and a copy would free the same handles
    // a second time.
    Browse(const Browse&) = delete;
    Browse& operator=(const Browse&) = delete;

    bool run(int waitMs) {
        poll_ = avahi_simple_poll_new();
        if (!poll_)
            return fail(QStringLiteral("out of memory"));
        // Without a client there is nothing to ask for the last error, so avahi_client_new leaves
        // its reason here.
        int code = 0;
        client_ = avahi_client_new(avahi_simple_poll_get(poll_), AvahiClientFlags(0),
                                   &Browse::onClient, this, &code);
        if (!client_)
            return fail(QStringLiteral("the Avahi daemon could not be reached (%1)")
                            .arg(QString::fromUtf8(avahi_strerror(code))));
        browser_ =
            avahi_service_browser_new(client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, ServiceType,
                                      nullptr, AvahiLookupFlags(0), &Browse::onBrowse, this);
        if (!browser_)
            return fail(lastClientError());
        QDeadlineTimer deadline(waitMs);
        // Both conditions are needed: once the daemon has reported all it knows, two services may
        // still be resolving, and pending_ is 2. Running out of time is no failure; the answers
        // found so far count.
        while (error_.isEmpty() && !(allForNow_ && pending_ == 0) && !deadline.hasExpired()) {
            // Each wait is cut to the time left: with 2000 ms allowed and 1500 gone it is at most
            // 500. It must not go below zero, which Avahi takes as a wait without end.
            const int remaining = int(std::min<qint64>(deadline.remainingTime(), waitMs));
            if (avahi_simple_poll_iterate(poll_, std::max(remaining, 0)) != 0)
                break;
        }
        return error_.isEmpty();
    }

    const QVector<Answer>& answers() const { return answers_; }

private:
    bool fail(const QString& reason) {
        // The first reason is kept, so that a failure told by a callback is not overwritten by a
        // later one.
        if (error_.isEmpty())
            error_ =
                QStringLiteral("The network lookup of database servers failed: %1.").arg(reason);
        return false;
    }
    QString lastClientError() const {
        return QString::fromUtf8(avahi_strerror(avahi_client_errno(client_)));
    }

    static void onClient(AvahiClient* client, AvahiClientState state, void* self) {
        // avahi_client_new can call this before it returns, while client_ is still null, so the
        // error is read from the client handed in.
        if (state == AVAHI_CLIENT_FAILURE)
            static_cast<Browse*>(self)->fail(
                QString::fromUtf8(avahi_strerror(avahi_client_errno(client))));
    }

    static void onBrowse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiBrowserEvent event, const char* name, const char* type,
                         const char* domain, AvahiLookupResultFlags, void* data) {
        auto* self = static_cast<Browse*>(data);
        switch (event) {
        case AVAHI_BROWSER_NEW:
            // Only a resolver that was made is counted. One that was not never calls back, and
            // would hold the loop until the deadline.
            if (avahi_service_resolver_new(self->client_, interface, protocol, name, type, domain,
                                           AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0),
                                           &Browse::onResolve, self))
                ++self->pending_;
            break;
        case AVAHI_BROWSER_ALL_FOR_NOW:
            self->allForNow_ = true;
            break;
        case AVAHI_BROWSER_FAILURE:
            self->fail(self->lastClientError());
            break;
        case AVAHI_BROWSER_REMOVE:
        case AVAHI_BROWSER_CACHE_EXHAUSTED:
            break;
        }
    }

    static void onResolve(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol,
                          AvahiResolverEvent event, const char* name, const char*, const char*,
                          const char*, const AvahiAddress* address, uint16_t port, AvahiStringList*,
                          AvahiLookupResultFlags, void* data) {
        auto* self = static_cast<Browse*>(data);
        if (event == AVAHI_RESOLVER_FOUND && address)
            self->add(QString::fromUtf8(name), *address, port);
        // A failed resolve counts down too, or the loop would wait for it in vain. Freeing the
        // resolver at its first event keeps it from being counted twice.
        --self->pending_;
        avahi_service_resolver_free(resolver);
    }

    void add(const QString& name, const AvahiAddress& address, int port) {
        char text[AVAHI_ADDRESS_STR_MAX] = {};
        avahi_address_snprint(text, sizeof text, &address);
        Answer answer{name, QString::fromLatin1(text), port, address.proto == AVAHI_PROTO_INET};
        if (!answer.ipv4) {
            // A link-local IPv6 address only works with its interface, which a server
            // name cannot carry: such an answer is of no use.
            if (answer.host.startsWith(QLatin1String("fe80:"), Qt::CaseInsensitive))
                return;
            // The brackets keep the address's own colons apart from the one before the port.
            answer.host = QLatin1Char('[') + answer.host + QLatin1Char(']');
        }
        // The same server answers on every interface and protocol it is seen on; the
        // entry must not depend on which answer came first.
        for (Answer& known : answers_) {
            if (known.name.compare(name, Qt::CaseInsensitive) == 0) {
                // Between families IPv4 wins; within one, the host that sorts first as text, so
                // one beginning with 10 goes before one beginning with 9.
                if (answer.ipv4 != known.ipv4 ? answer.ipv4 : answer.host < known.host)
                    known = answer;
                return;
            }
        }
        answers_ << answer;
    }

    QString& error_;
    AvahiSimplePoll* poll_ = nullptr;
    AvahiClient* client_ = nullptr;
    AvahiServiceBrowser* browser_ = nullptr;
    int pending_ = 0;
    bool allForNow_ = false;
    QVector<Answer> answers_;
};

} // namespace

bool LookupNetworkServers(QStringList& names, QString& error, int waitMs) {
    error.clear();
    QVector<Answer> answers;
    bool ok = false;
    {
        // The answers are copied out before this scope ends, which closes the browse and frees its
        // Avahi handles.
        Browse browse(error);
        ok = browse.run(waitMs);
        answers = browse.answers();
    }
    // add keeps names apart without regard to case, so no two compare equal here and the order is
    // the same each time.
    std::sort(answers.begin(), answers.end(), [](const Answer& a, const Answer& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const Answer& answer : answers)
        names << QStringLiteral("%1@%2:%3").arg(answer.name, answer.host).arg(answer.port);
    return ok;
}
