// The termination signals reach the program through a pipe; the handler must not
// disturb the code it interrupts.
#include "platform/os/UnixSignalWatcher.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The handler runs between any two instructions of the program: a signal that
// arrives right after a failed call must not change the errno that code reads next,
// even when the pipe is full and the handler's own write fails.
TEST(UnixSignalWatcher, TheHandlerLeavesErrnoAsItFoundIt) {
    UnixSignalWatcher watcher;
    // Nobody reads the pipe here, so it fills up after a few hundred signals.
    for (int i = 0; i < 20000; ++i) {
        errno = EDOM;
        std::raise(SIGTERM);
        ASSERT_EQ(errno, EDOM) << "after signal " << i + 1;
    }
}

} // namespace
