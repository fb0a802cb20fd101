#pragma once
// The user works in another program while the window stays on screen: the window
// system tells the application that it is no longer the active one, and again when it
// ends (at the end of the scope). The offscreen platform never says so by itself; it
// is told the way a desktop platform tells it.
#include <QGuiApplication>

// Declared as the platform interface of Qt declares it; the library exports it.
class QWindowSystemInterface {
public:
    struct SynchronousDelivery;
    template <typename Delivery>
    static void handleApplicationStateChanged(Qt::ApplicationState newState,
                                              bool forcePropagate = false);
};

class OtherProgramActive {
public:
    OtherProgramActive() { tell(Qt::ApplicationInactive); }
    ~OtherProgramActive() { tell(Qt::ApplicationActive); }
    OtherProgramActive(const OtherProgramActive&) = delete;
    OtherProgramActive& operator=(const OtherProgramActive&) = delete;

private:
    static void tell(Qt::ApplicationState state) {
        QWindowSystemInterface::handleApplicationStateChanged<
            QWindowSystemInterface::SynchronousDelivery>(state);
    }
};
