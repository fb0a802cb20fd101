#pragma once
#include "ModalWindows.h"
#include "NothingHeld.h"

#include <memory>

// Closes and frees a test's window; a test that failed half-way leaves no dialog for
// the closing to hang on.
template <class Window> void CloseTestWindow(std::unique_ptr<Window>& window) {
    nothingheld::Stop();
    ModalWindows closing;
    closing.thenAnswerEvery();
    if (window)
        window->close();
    window.reset();
}
