#!/usr/bin/env bash
# Checks of the Debian package made from a build tree, and of where a program that
# cannot write its own folder keeps its files.
#   package-checks.sh CHECK BUILD_DIR SOURCE_DIR
# Exit code 77 means skipped; the reason is printed.
set -euo pipefail
check=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; failed=1; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed (scripts/install-deps.sh installs it)"; }
failed=0

scratch=$(mktemp -d /tmp/qx-package.XXXXXX)
gui=
trap '[ -z "$gui" ] || kill -KILL $gui 2>/dev/null; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

the_package() {
    local debs=("$build"/package/qxclient_*.deb)
    [ -f "${debs[0]}" ] || skip "no package in $build/package (the package.build test makes it)"
    echo "${debs[0]}"
}

extract() {
    dpkg-deb -x "$(the_package)" "$scratch/root"
}

# Runs qxcli with a clean environment and a home of its own; the remaining arguments
# are NAME=VALUE settings, then the command line.
run_qxcli() {
    env -i PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}

case $check in
build)
    rm -f "$build"/package/qxclient_*.deb
    need cpack
    need dpkg-shlibdeps
    (cd "$build" && cpack -G DEB --config CPackConfig.cmake >"$scratch/cpack.log" 2>&1) ||
        { cat "$scratch/cpack.log"; exit 1; }
    deb=$(the_package)
    echo "built $deb"
    case $(basename "$deb") in
    qxclient_[0-9]*.[0-9]*_*.deb) ;;
    *) fail "package name $(basename "$deb") is not qxclient_<version>_<arch>.deb" ;;
    esac
    ;;

lintian)
    need lintian
    deb=$(the_package)
    root_flag=()
    [ "$(id -u)" -eq 0 ] && root_flag=(--allow-root)
    lintian "${root_flag[@]}" --fail-on error --tag-display-limit 0 "$deb" | tee "$scratch/lintian.log" ||
        fail "lintian reports errors"
    ;;

contents)
    deb=$(the_package)
    dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$scratch/files"
    expected=(
        /usr/bin/qxClient /usr/bin/qxcli /usr/share/qxclient/qxClient.html
        /usr/share/qxclient/qxClient_de.html /usr/share/qxclient/qxClient_fr.html
        /usr/share/qxclient/qxClient_es.html
        /usr/share/applications/qxclient.desktop
        /usr/share/metainfo/org.qvordex.qxclient.metainfo.xml
        /usr/share/man/man1/qxClient.1.gz /usr/share/man/man1/qxcli.1.gz
        /usr/share/bash-completion/completions/qxcli
        /usr/share/doc/qxclient/copyright /usr/share/doc/qxclient/changelog.gz
    )
    for size in 16 22 24 32 48 64 128 256; do
        expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/qxclient.png")
    done
    for file in "${expected[@]}"; do
        grep -qx "$file" "$scratch/files" || fail "the package lacks $file"
    done
    # Each icon is drawn at the size its folder names.
    extract
    for png in "$scratch"/root/usr/share/icons/hicolor/*/apps/qxclient.png; do
        folder=$(basename "$(dirname "$(dirname "$png")")")
        size=$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
        [ "$size" = "$folder" ] || fail "icon in $folder is $size"
    done
    # Dependencies: the linked libraries through dpkg-shlibdeps, plus the SQLite driver
    # Qt loads as a plug-in; PostgreSQL's driver and CUPS only recommended.
    depends=$(dpkg-deb -f "$deb" Depends)
    recommends=$(dpkg-deb -f "$deb" Recommends)
    echo "Depends: $depends"
    echo "Recommends: $recommends"
    for package in libc6 libqt6core6 libqt6widgets6 libqt6sql6-sqlite; do
        [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
            fail "Depends lacks $package"
    done
    for package in libqt6sql6-psql cups; do
        [[ ", $depends," != *", $package "* && ", $depends," != *", $package,"* ]] ||
            fail "$package is a hard dependency"
        [[ $recommends == *"$package"* ]] || fail "Recommends lacks $package"
    done
    ;;

desktop_files)
    need desktop-file-validate
    need appstreamcli
    extract
    desktop-file-validate "$scratch"/root/usr/share/applications/qxclient.desktop ||
        fail "desktop-file-validate"
    appstreamcli validate --no-net "$scratch"/root/usr/share/metainfo/org.qvordex.qxclient.metainfo.xml ||
        fail "appstreamcli validate"
    ;;

extracted)
    extract
    bin=$scratch/root/usr/bin
    version=$(run_qxcli "$bin/qxcli" --version) || fail "qxcli --version exits with $?"
    [[ $version =~ ^qxcli\ [0-9]+\.[0-9]+\.[0-9]+\ \[Build:\ [0-9.]+\]$ ]] ||
        fail "qxcli --version printed '$version'"
    if ldd "$bin/qxClient" "$bin/qxcli" | grep 'not found'; then
        fail "libraries missing"
    fi

    # Laid out as installed, the programs keep their files in the user's folders even
    # where the user could write beside them; QXCLIENT_HOME still wins.
    home=$scratch/home
    mkdir -p "$home"
    run_qxcli HOME="$home" "$bin/qxcli" init || fail "qxcli init in a temporary home"
    [ -f "$home/.local/share/qxClient/db/Qvorda.sqlite" ] ||
        fail "qxcli init made no database in the user's data folder"
    [ ! -e "$bin/db" ] || fail "qxcli init wrote beside the installed program"
    run_qxcli HOME="$home" QXCLIENT_HOME="$scratch/chosen" "$bin/qxcli" init ||
        fail "qxcli init with QXCLIENT_HOME"
    [ -f "$scratch/chosen/db/Qvorda.sqlite" ] || fail "QXCLIENT_HOME was not used"

    # The window program too: its event log goes to the data folder, and closing (on
    # SIGTERM, as at logout) writes its settings to the config folder. The log's
    # fStartDB line comes once the window is up and closes on the signal.
    gui_home=$scratch/gui-home
    mkdir -p "$gui_home"
    env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$gui_home" QT_QPA_PLATFORM=offscreen \
        "$bin/qxClient" >"$scratch/gui.log" 2>&1 &
    gui=$!
    for ((i = 0; i < 300; i++)); do
        grep -qs fStartDB "$gui_home/.local/share/qxClient/qxClient_EventLog.txt" && break
        kill -0 $gui 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM $gui 2>/dev/null || true
    wait $gui || true
    gui=
    [ -s "$gui_home/.local/share/qxClient/qxClient_EventLog.txt" ] ||
        { cat "$scratch/gui.log"; fail "qxClient wrote no event log in the user's data folder"; }
    [ -s "$gui_home/.config/qxClient/qxClient.ini" ] ||
        fail "qxClient wrote no settings in the user's config folder"
    [ -z "$(ls "$bin")" ] || [ "$(ls "$bin")" = "$(printf 'qxClient\nqxcli')" ] ||
        fail "files appeared beside the installed programs: $(ls "$bin")"

    # The manual page documents every command the program lists.
    commands=$(run_qxcli "$bin/qxcli" --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }')
    [ -n "$commands" ] || fail "qxcli --help lists no commands"
    man=$(zcat "$scratch/root/usr/share/man/man1/qxcli.1.gz")
    for command in $commands; do
        grep -qx "\.B $command" <<<"$man" || fail "qxcli.1 does not document the command $command"
        run_qxcli "$bin/qxcli" "$command" --help | grep -q "^Usage: qxcli .*$command" ||
            fail "qxcli $command --help prints no usage line"
    done

    # Bash completes commands, options and option values from the same help.
    completion=/usr/share/bash-completion/bash_completion
    if [ -f "$completion" ]; then
        complete_line() {
            bash -c 'source "$1"; source "$2"; COMP_LINE="$3"; read -ra COMP_WORDS <<<"$COMP_LINE"
                [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
                COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_POINT=${#COMP_LINE}
                _qxcli; printf "%s\n" "${COMPREPLY[@]}" | sort' \
                _ "$completion" "$scratch/root/usr/share/bash-completion/completions/qxcli" "$1"
        }
        completed=$(complete_line "$bin/qxcli ")
        [ "$completed" = "$(sort <<<"$commands")" ] ||
            fail "bash completes '$completed' for the commands '$commands'"
        # line typed | words the completion must offer
        while IFS='|' read -r line wanted; do
            completed=$(complete_line "$bin/qxcli $line")
            for word in $wanted; do
                grep -qx -- "$word" <<<"$completed" ||
                    fail "bash does not complete '$line' to $word (offers: $(echo $completed))"
            done
        done <<'CASES'
--|--help --version --server
--server Local i|init
init --|--server --help
--server |Local
import --system p|powergold pavtools
CASES
    else
        echo "bash completion not checked: bash-completion is not installed"
    fi
    ;;

read_only_folder)
    # A program copied into a folder its user cannot write keeps its files in the
    # user's data folder; the same copy in a writable folder keeps them beside itself.
    qxcli=$build/bin/qxcli
    [ -x "$qxcli" ] || skip "$qxcli is not built"
    program=$scratch/program
    home=$scratch/home
    mkdir -p "$program" "$home"
    cp "$qxcli" "$program/"
    chmod 755 "$scratch" "$program"

    run_qxcli HOME="$home" "$program/qxcli" init >/dev/null || fail "portable qxcli init"
    [ -f "$program/db/Qvorda.sqlite" ] || fail "a portable copy did not keep its database beside itself"
    rm -rf "$program/db"

    if [ "$(id -u)" -eq 0 ]; then
        command -v runuser >/dev/null || skip "running as root without runuser"
        id nobody >/dev/null 2>&1 || skip "running as root without the user nobody"
        chown nobody "$home"
        as_user=(runuser -u nobody --)
        runuser -u nobody -- test -w "$program" && skip "nobody can write $program"
    else
        chmod 555 "$program"
        as_user=()
        [ -w "$program" ] && skip "cannot make $program read-only"
    fi
    "${as_user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" "$program/qxcli" init ||
        fail "qxcli init from a read-only folder"
    [ -f "$home/.local/share/qxClient/db/Qvorda.sqlite" ] ||
        fail "no database in the user's data folder"
    [ ! -e "$program/db" ] || fail "wrote into the read-only program folder"
    chmod 755 "$program"
    ;;

*)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
exit $failed
