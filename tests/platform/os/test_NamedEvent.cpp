/*
 * Checks that events share state by name, how the reset modes differ, and that a set in one thread
 * wakes a wait in another.
 */
#include "platform/os/NamedEvent.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(NamedEvent, ObjectsWithTheSameNameShareOneState) {
    NamedEvent first(QStringLiteral("test.shared"));
    NamedEvent second(QStringLiteral("test.shared"));
    NamedEvent other(QStringLiteral("test.other"));
    first.Set();
    EXPECT_TRUE(second.IsSet());
    EXPECT_FALSE(other.IsSet());
    second.Reset();
    EXPECT_FALSE(first.Wait(0));
}

TEST(NamedEvent, UnnamedEventsAreIndependent) {
    // Braces are needed here, since parentheses around QString() would declare a function.
    NamedEvent first{QString()};
    NamedEvent second{QString()};
    first.Set();
    EXPECT_FALSE(second.IsSet());
}

TEST(NamedEvent, ManualResetStaysSetAutoResetIsClearedByOneWait) {
    struct Case {
        NamedEvent::ResetMode mode;
        bool setAfterWait;
    };
    for (const Case c :
         {Case{NamedEvent::ResetMode::Manual, true}, Case{NamedEvent::ResetMode::Auto, false}}) {
        NamedEvent event(QString(), c.mode, true);
        // This first wait uses up an automatic event, so the two checks after it see it cleared.
        EXPECT_TRUE(event.Wait(0));
        EXPECT_EQ(event.IsSet(), c.setAfterWait);
        EXPECT_EQ(event.Wait(0), c.setAfterWait);
    }
}

TEST(NamedEvent, WaitReturnsWhenAnotherThreadSets) {
    NamedEvent event(QStringLiteral("test.cross-thread"), NamedEvent::ResetMode::Auto);
    std::thread setter([] { NamedEvent(QStringLiteral("test.cross-thread")).Set(); });
    // A set that comes before the wait is not lost, because the event stays set until a wait takes
    // it. A failure here still reaches join, without which the thread's destructor would end the
    // program.
    EXPECT_TRUE(event.Wait(10000));
    setter.join();
}

} // namespace
