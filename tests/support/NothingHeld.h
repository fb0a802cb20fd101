#pragma once
// No question, message or dialog may wait while the program holds a transaction or
// the library's run lock: another studio would wait for the answer. The helpers that
// answer modal windows check it for every window they see, through the check that
// the test's window fixture sets.
#include "platform/db/link/DbDatabase.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace nothingheld {

// What the program holds right now ("a transaction", "the run lock"), or empty.
inline std::function<QString()>& Check() {
    static std::function<QString()> check;
    return check;
}

// Fails the test when something is held while `modal` waits.
inline void Expect(const QWidget* modal) {
    if (!Check())
        return;
    const QString held = Check()();
    EXPECT_TRUE(held.isEmpty()) << held.toStdString() << " held while the window \""
                                << modal->windowTitle().toStdString() << "\" waits";
}

// Checks the main window `window` (a TfrmMain) from now on: its database's
// transaction and run lock. Ends with the window, or with Stop().
template <class Window> void Watch(Window* window) {
    Check() = [window = QPointer<Window>(window)]() -> QString {
        if (!window || !window->DMQXClient())
            return {};
        const auto* db = window->DMQXClient()->ffDb1;
        return db->holdsRunLock()    ? QStringLiteral("The run lock is")
               : db->inTransaction() ? QStringLiteral("A transaction is")
                                     : QString();
    };
}
inline void Stop() {
    Check() = nullptr;
}

} // namespace nothingheld
