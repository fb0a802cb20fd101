#!/usr/bin/env bash
# Takes docs/carts-tab.png: the cart masks / messages tab with sample data, in a
# real window under Xvfb. Needs xvfb.
#   scripts/carts-screenshot.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build}/bin/app_test_CartMasksPage"
display=:96

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb QX_CARTS_SCREENSHOT="$root/docs/carts-tab.png" \
    "$bin" --gtest_filter='*.Screenshot/Embedded'
echo "wrote docs/carts-tab.png"
