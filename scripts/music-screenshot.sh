#!/usr/bin/env bash
# Takes docs/music-tab.png: the "Music Data" tab with a few hundred songs, drawn
# offscreen by the page test's screenshot case.
#   scripts/music-screenshot.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build}/bin/app_test_MusicPage"
QT_QPA_PLATFORM=offscreen QX_MUSIC_SCREENSHOT="$root/docs/music-tab.png" \
    "$bin" --gtest_filter='*Screenshot/Embedded' >/dev/null
echo "wrote docs/music-tab.png"
