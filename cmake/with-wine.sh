#!/usr/bin/env bash
# Usage: with-wine.sh [--own-display] COMMAND...
# Runs COMMAND with this checkout's Wine prefix up on a private X server, and stops both afterwards.
# With --own-display the user's display is used when there is one.
set -euo pipefail

# Wine fails to start whenever Linux happens to put its heap on a page that Windows programs expect to be free.
if [[ -z ${CORVANE_FIXED_ADDRESSES:-} ]] && setarch -R true 2>/dev/null; then
    CORVANE_FIXED_ADDRESSES=1 exec setarch -R "$0" "$@"
fi

build=$(dirname "$(realpath "$0")")/../build
mkdir -p "$build"
WINEPREFIX=$(realpath "$build")/wine
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

exec 9>"$WINEPREFIX.lock"
flock 9 # a prefix serves one display at a time

xvfb=
managed=Y
stop() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    # A stopped server would hold the signal back, and stay, until it went on.
    [[ -z $xvfb ]] || { kill -CONT "$xvfb" && kill "$xvfb"; }
}
trap stop EXIT

if [[ $1 == --own-display ]]; then
    shift
else
    DISPLAY=
fi
if [[ -z ${DISPLAY:-} ]]; then
    exec 8< <(exec Xvfb -displayfd 1 -screen 0 2048x1280x24 -nolisten tcp -noreset 2>/dev/null 9>&-)
    xvfb=$!
    read -r -u 8 number
    export DISPLAY=:$number
    managed=N # with no window manager to answer, Wine would wait two seconds for every window it hides
fi

# Wine's background processes must not inherit our output: whoever reads it would wait for them.
quietly() {
    "$@" >/dev/null 2>&1 9>&-
}

[[ -f $WINEPREFIX/ready ]] || rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
quietly wineserver -k || true
quietly wineserver -w
quietly wineserver -p
if [[ ! -f $WINEPREFIX/ready ]]; then
    quietly wineboot -i
    ln -s /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$WINEPREFIX/drive_c/windows/Fonts/simhei.ttf"
    quietly wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    touch "$WINEPREFIX/ready"
fi
quietly wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d $managed /f

# The desktop process starts with the first window, here rundll32's, and an idle shell keeps it between programs.
coproc keeper { wine cmd /k 'start /wait rundll32 & echo up' 2>/dev/null 9>&-; }
read -r -u "${keeper[0]}"

"$@" 9>&-
