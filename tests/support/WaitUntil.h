#pragma once
#include <functional>

// Runs the event loop until `condition` holds; false when `milliseconds` pass first.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 20000);
