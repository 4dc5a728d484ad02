# Sourced by the Windows test scripts. A quiet Wine without crash dialogs in a private prefix
# (WINEPREFIX, or the one given to wine_prepare_prefix), and a time limit on every call.

export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or Gecko installers: nothing here needs them and they would ask for downloads.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

wine_loader() {
    case $1 in
        x86_64) echo /usr/lib/wine/wine64 ;;
        i686) echo /usr/lib/wine/wine ;;
        *) echo "unknown Windows arch '$1'" >&2; return 1 ;;
    esac
}

# Creates the prefix if it is not there yet. A 64-bit prefix runs both arches. Several
# processes may ask at once (ctest runs tests in parallel); one creates, the others wait.
wine_prepare_prefix() {
    export WINEPREFIX=$1
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/.kolbrin-ready ]]; then
            rm -rf "$WINEPREFIX"
            timeout -k 10 300 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
            # A crashing test must end with an exit code, not wait for a dialog.
            timeout -k 10 60 /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\WineDbg' \
                /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
            timeout -k 10 60 wineserver -w
            touch "$WINEPREFIX/.kolbrin-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# wine_run ARCH SECONDS PROGRAM [ARGS...]
wine_run() {
    local arch=$1 seconds=$2
    shift 2
    timeout -k 10 "$seconds" "$(wine_loader "$arch")" "$@"
}

# Waits until the prefix's wineserver has exited, so that the next program starts a server
# with the current display settings.
wine_settle() {
    timeout -k 10 60 wineserver -w || true
}

wine_stop() {
    wineserver -k 2>/dev/null || true
}
