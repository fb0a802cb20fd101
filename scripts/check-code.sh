#!/usr/bin/env bash
# Checks of the code that the compiler does not make: every source file as
# clang-format writes it, every include of src/ pointing down the layers, and no two
# units of src/app including each other.
#   check-code.sh            every check; exit 1 when one fails
# Generated files (under build trees) are not in git and so not checked.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
status=0

# ---------------------------------------------------------------- formatting
mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "check-code: the files above are not as clang-format writes them (clang-format -i FILE)" >&2
    status=1
fi

# ---------------------------------------------------------------- layers
# Each folder of src/ and the folders it may include from directly; what those may
# include is allowed too. This is the table of the library links in src/*/CMakeLists.txt.
declare -A uses=(
    [platform/os]=""
    [platform/db]="platform/os"
    [platform/print]=""
    [platform/widgets]="platform/db"
    [settings]="platform/os"
    [log]="platform/os platform/widgets"
    [data]="platform/db platform/widgets settings log"
    [carts]="data platform/widgets"
    [music]="data about platform/widgets"
    [about]="platform/os platform/print platform/widgets settings"
    [app]="carts music about data log settings platform/widgets"
    [cli]="music data about log settings"
)
# Every folder a folder reaches, itself included.
reach() {
    local seen=" $1 " todo=($1) next dep
    while [ ${#todo[@]} -gt 0 ]; do
        next=${todo[0]}
        todo=("${todo[@]:1}")
        for dep in ${uses[$next]}; do
            case "$seen" in *" $dep "*) ;; *) seen+="$dep "; todo+=("$dep") ;; esac
        done
    done
    echo "$seen"
}
folder_of() { # src/platform/db/x/y.h -> platform/db; src/music/x.h -> music
    local rel=${1#src/}
    case "$rel" in platform/*) rel=${rel#platform/}; echo "platform/${rel%%/*}" ;; *) echo "${rel%%/*}" ;; esac
}
declare -A allowed
for f in "${!uses[@]}"; do allowed[$f]="$(reach "$f")"; done
while IFS= read -r line; do
    file=${line%%:*}
    inc=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
    [ -e "src/$inc" ] || continue # a file of its own folder, or not of src/
    from=$(folder_of "$file")
    to=$(folder_of "src/$inc")
    if [ -z "${allowed[$from]+set}" ]; then
        echo "check-code: $file: folder $from is not in the table of layers" >&2
        status=1
    elif [[ "${allowed[$from]}" != *" $to "* ]]; then
        echo "check-code: $file includes $inc: $from may not include from $to" >&2
        status=1
    fi
done < <(git grep -n -E '^\s*#\s*include "' -- 'src/*.cpp' 'src/*.h' 'src/*.c' | sed -E 's/^([^:]+):[0-9]+:/\1:/')
# ---------------------------------------------------------------- window units
# A unit of src/app (X.h with X.cpp) never includes a unit that includes it back:
# the main window's helpers reach it through the interfaces it implements.
declare -A appUses=()
while IFS= read -r line; do
    file=${line%%:*}
    inc=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
    unit=$(basename "${file%.*}")
    target=$(basename "${inc%.*}")
    [ -e "src/app/$target.h" ] && [ "$unit" != "$target" ] && appUses[$unit]+=" $target "
done < <(git grep -n -E '^\s*#\s*include "' -- 'src/app/*.cpp' 'src/app/*.h' | sed -E 's/^([^:]+):[0-9]+:/\1:/')
for unit in "${!appUses[@]}"; do
    for target in ${appUses[$unit]}; do
        if [[ "$unit" < "$target" && "${appUses[$target]:-}" == *" $unit "* ]]; then
            echo "check-code: src/app units $unit and $target include each other" >&2
            status=1
        fi
    done
done
exit $status
