#!/usr/bin/env bash
# Takes the screenshots in docs/: the main window in each skin and with skins off,
# in a real window under Xvfb, and the two tabs with sample data drawn by the page
# tests' screenshot cases; then some of them again on a screen scaled by two
# (QT_SCALE_FACTOR=2, the *-scale2.png files). Needs xvfb, imagemagick and x11-utils.
#   scripts/screenshots.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bindir="${1:-$root/build}/bin"
bin="$bindir/qxClient"
out="$root/docs"
display=:97

Xvfb "$display" -screen 0 2800x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1

shoot() { # name skinned skin-index [tab [scale factor]]
    local name="$1" skinned="$2" skin="$3" tab="${4:-0}" scale="${5:-1}"
    local home
    home="$(mktemp -d)"
    printf '[MainUI]\nSkinned=%s\nSkinIdx=%s\nTabIndex=%s\n' "$skinned" "$skin" "$tab" >"$home/qxClient.ini"
    [ -n "${QX_SCREENSHOT_DB:-}" ] && mkdir -p "$home/db" && cp "$QX_SCREENSHOT_DB" "$home/db/Qvorda.sqlite"
    DISPLAY=$display QXCLIENT_HOME="$home" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$bin" &
    local pid=$!
    local id=""
    for _ in $(seq 1 50); do
        id="$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
            awk '/"Qvordex Database Client": \("qxClient"/ {print $1; exit}')"
        [ -n "$id" ] && break
        sleep 0.2
    done
    sleep 2 # the splash goes 750 ms after the first show
    DISPLAY=$display import -window "$id" "$out/$name.png"
    kill -TERM "$pid"
    wait "$pid" || true
    rm -rf "$home"
    echo "wrote docs/$name.png"
}

shoot main-lavender True 0
shoot main-itunes True 1
shoot main-cream True 2
shoot main-plain False 0
shoot main-high-contrast True 3
shoot main-scale2-plain False 0 0 2
shoot main-scale2-high-contrast True 3 1 2
shoot main-scale2-lavender True 0 1 2

DISPLAY=$display QT_QPA_PLATFORM=xcb QX_CARTS_SCREENSHOT="$out/carts-tab.png" \
    "$bindir/app_tests" --gtest_filter='*/CartMasksPageTest.Screenshot/Embedded' >/dev/null
echo "wrote docs/carts-tab.png"
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_IMPORT_SCREENSHOTS="$out" \
    "$bindir/app_tests" --gtest_filter='MusicImportScreenshots.*' >/dev/null
echo "wrote docs/import-selection.png and docs/import-progress.png"
QT_QPA_PLATFORM=offscreen QX_MUSIC_SCREENSHOT="$out/music-tab.png" \
    "$bindir/app_tests" --gtest_filter='*/MusicPageTest.Screenshot/Embedded' >/dev/null
echo "wrote docs/music-tab.png"
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_LOGVIEW_SCREENSHOT="$out/log-viewer.png" \
    "$bindir/log_tests" --gtest_filter='*.Screenshot' >/dev/null
echo "wrote docs/log-viewer.png"
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_PREFS_SCREENSHOT="$out/preferences.png" \
    "$bindir/data_tests" --gtest_filter='*.Screenshot' >/dev/null
echo "wrote docs/preferences.png"
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_ABOUT_SCREENSHOT="$out/about.png" \
    "$bindir/about_tests" --gtest_filter='*.Screenshot' >/dev/null
echo "wrote docs/about.png"
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_EXPORT_SCREENSHOT="$out/export-settings.png" \
    "$bindir/app_tests" --gtest_filter='GridExportTest.Screenshot' >/dev/null
echo "wrote docs/export-settings.png"
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_KEEP_SCREENSHOT="$out/proper-case-exceptions.png" \
    "$bindir/app_tests" --gtest_filter='MaintenanceCommandsTest.Screenshot' >/dev/null
echo "wrote docs/proper-case-exceptions.png"
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_HISTORY_SCREENSHOT="$out/library-history.png" \
    "$bindir/app_tests" --gtest_filter='*/LibraryHistoryTest.Screenshot/Embedded' >/dev/null
echo "wrote docs/library-history.png"
# On a screen scaled by two: the tests' screenshot cases again.
scaled() { # file platform test-binary filter variable
    local file="$1" platform="$2" binary="$3" filter="$4" variable="$5"
    env DISPLAY=$display QT_QPA_PLATFORM="$platform" QT_SCALE_FACTOR=2 "$variable=$out/$file" \
        "$bindir/$binary" --gtest_filter="$filter" >/dev/null
    echo "wrote docs/$file"
}
scaled music-tab-scale2.png offscreen app_tests '*/MusicPageTest.Screenshot/Embedded' QX_MUSIC_SCREENSHOT
scaled carts-tab-scale2.png xcb app_tests '*/CartMasksPageTest.Screenshot/Embedded' QX_CARTS_SCREENSHOT
scaled export-settings-scale2.png xcb app_tests 'GridExportTest.Screenshot' QX_EXPORT_SCREENSHOT
scaled about-scale2.png xcb about_tests '*.Screenshot' QX_ABOUT_SCREENSHOT
scaled preferences-scale2.png xcb data_tests '*.Screenshot' QX_PREFS_SCREENSHOT
