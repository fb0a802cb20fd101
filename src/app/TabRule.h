#pragma once
#include <optional>

// Whether the music commands (search, locate, import, empty, export, case tools) are
// enabled for a page of the main window: never without a connection; with one, off
// on the first page and on for "Music Data". Any other page index leaves them as
// they are (no value).
inline std::optional<bool> MusicCommandsEnabled(bool connected, int pageIndex) {
    if (!connected)
        return false;
    if (pageIndex == 0)
        return false;
    if (pageIndex == 1)
        return true;
    return std::nullopt;
}
