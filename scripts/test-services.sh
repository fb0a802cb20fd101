#!/usr/bin/env bash
# Starts (or stops) the services the network lookup and printing tests use, all of
# them private to one folder and stopped again with it:
#  - an Avahi daemon inside a network namespace of its own (a veth pair and nothing
#    else, so no lookup ever reaches a real network), reached over a private message
#    bus: exports QX_TEST_AVAHI_BUS;
#  - a CUPS server on a socket in the folder whose default printer writes every job as
#    a PDF file (cups-pdf): exports QX_TEST_CUPS_SERVER and QX_TEST_PDF_DIR.
# Both need root (a namespace; cups-pdf runs as root). Without it nothing is started
# and the tests that need them skip, saying why.
#   eval "$(scripts/test-services.sh start DIR)"   ...   scripts/test-services.sh stop DIR
set -uo pipefail
cmd="${1:-}"
dir="${2:-}"
if [ -z "$cmd" ] || [ -z "$dir" ] || [ ! -d "$dir" ]; then
    echo "usage: $0 start|stop DIR" >&2
    exit 2
fi
note() { echo "test-services: $*" >&2; }

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}

start_avahi() {
    local ns="qxtest-$$-$RANDOM"
    for tool in ip dbus-daemon dbus-send avahi-daemon avahi-publish; do
        command -v "$tool" >/dev/null || { note "no $tool: the lookup tests will skip"; return; }
    done
    if ! ip netns add "$ns" 2>/dev/null; then
        note "cannot make a network namespace: the lookup tests will skip"
        return
    fi
    echo "$ns" >"$dir/netns"
    ip netns exec "$ns" sh -e -c '
        ip link set lo up
        ip link add veth0 type veth peer name veth1
        ip addr add 10.213.0.1/24 dev veth0
        ip addr add 10.213.0.2/24 dev veth1
        ip link set veth0 up multicast on
        ip link set veth1 up multicast on' || { note "namespace set-up failed"; return; }

    cat >"$dir/dbus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/dbus.sock</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
CONF
    local bus="unix:path=$dir/dbus.sock"
    if ! timeout 20 dbus-daemon --config-file="$dir/dbus.conf" --fork --print-pid >"$dir/dbus.pid"; then
        note "the private message bus did not start"
        return
    fi
    cat >"$dir/avahi-daemon.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=veth0,veth1
enable-dbus=yes
ratelimit-interval-usec=1000000
ratelimit-burst=1000
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
CONF
    # The daemon keeps its pid file and socket in a folder of its own (a mount private
    # to the namespace's processes), so a system daemon is never disturbed.
    mkdir -p /run/avahi-daemon
    DBUS_SYSTEM_BUS_ADDRESS="$bus" ip netns exec "$ns" sh -c '
        mount -t tmpfs tmpfs /run/avahi-daemon &&
        exec avahi-daemon --no-drop-root --no-chroot --no-rlimits -f "$1"' sh \
        "$dir/avahi-daemon.conf" >"$dir/avahi.log" 2>&1 &
    echo $! >"$dir/avahi.pid"
    # State 2: the daemon is running and has its names.
    if ! wait_for 20 sh -c "DBUS_SYSTEM_BUS_ADDRESS='$bus' dbus-send --system --print-reply \
            --dest=org.freedesktop.Avahi / org.freedesktop.Avahi.Server.GetState | grep -q 'int32 2'"; then
        note "the Avahi daemon did not come up: $(tail -3 "$dir/avahi.log")"
        return
    fi
    echo "export QX_TEST_AVAHI_BUS='$bus'"
}

start_cups() {
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    for tool in cupsd lpadmin lpstat; do
        command -v "$tool" >/dev/null || { note "no $tool: the printing tests will skip"; return; }
    done
    if [ ! -f "$ppd" ] || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
        note "no cups-pdf printer driver: the printing tests will skip"
        return
    fi
    mkdir -p "$dir/cups" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/tmp"
    chmod 1777 "$dir/tmp"
    cat >"$dir/cups/cups-files.conf" <<CONF
ServerRoot $dir/cups
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice No
CONF
    cat >"$dir/cups/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing Off
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    cupsd -f -c "$dir/cups/cupsd.conf" -s "$dir/cups/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    export CUPS_SERVER="$dir/cups.sock"
    if ! wait_for 20 lpstat -r; then
        note "the CUPS server did not come up: $(tail -3 "$dir/log/error_log" 2>/dev/null)"
        return
    fi
    # 600 dpi; poppler's cairo renderer keeps the text of a PDF readable through the
    # PostScript step; files are named after the job's title.
    local printer=qxtestpdf
    if ! timeout 30 lpadmin -p "$printer" -E -v cups-pdf:/ -P "$ppd" -o Resolution=600dpi \
            -o pdftops-renderer-default=pdftocairo -o TitlePref=1 2>"$dir/log/lpadmin.err" ||
        ! timeout 30 lpadmin -d "$printer"; then
        note "the PDF printer could not be set up: $(grep -v deprecated "$dir/log/lpadmin.err")"
        return
    fi
    # cups-pdf writes into the PDF folder of the home of the user who printed.
    local home
    home="$(getent passwd "$(id -un)" | cut -d: -f6)"
    echo "export QX_TEST_CUPS_SERVER='$dir/cups.sock' QX_TEST_PDF_DIR='$home/PDF'"
}

stop_pid() {
    local file="$dir/$1.pid"
    [ -f "$file" ] || return 0
    local pid
    pid="$(cat "$file")"
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
    fi
    rm -f "$file"
}

case "$cmd" in
start)
    if [ "$(id -u)" -ne 0 ]; then
        note "not root: no network namespace or PDF printer; the lookup and printing tests will skip"
        exit 0
    fi
    start_avahi
    start_cups
    ;;
stop)
    stop_pid avahi
    stop_pid dbus
    stop_pid cupsd
    if [ -f "$dir/netns" ]; then
        ip netns del "$(cat "$dir/netns")" 2>/dev/null
        rm -f "$dir/netns"
    fi
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
exit 0
