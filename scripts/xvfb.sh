# shellcheck shell=bash
# Sourced by the test scripts: the editor tests need a display, so a private Xvfb serves them
# when none is set. Xvfb picks a free display number itself. It goes away when the sourcing
# script exits, after the EXIT trap that script had set before sourcing this file (which may
# still need the display). When Xvfb does not come up, this says why and returns non-zero, so
# a script under `set -e` stops here rather than failing later for no clear reason.
if [[ -z "${DISPLAY:-}" ]]; then
    kolbrin_xvfb_dir=$(mktemp -d)
    kolbrin_xvfb_pid=
    kolbrin_xvfb_stop() {
        if [[ -n $kolbrin_xvfb_pid ]]; then
            kill "$kolbrin_xvfb_pid" 2>/dev/null || true
        fi
        rm -rf "$kolbrin_xvfb_dir"
    }

    # Chain onto the caller's EXIT trap, which `trap -p` prints as "trap -- 'command' EXIT".
    kolbrin_xvfb_take_trap() { kolbrin_xvfb_previous=${3:-}; }
    kolbrin_xvfb_previous=
    eval "kolbrin_xvfb_take_trap $(trap -p EXIT)"
    trap "$kolbrin_xvfb_previous"$'\n''kolbrin_xvfb_stop' EXIT

    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "xvfb.sh: Xvfb is not installed (scripts/deps.sh installs it)" >&2
        return 1
    fi
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$kolbrin_xvfb_dir/display" \
        >"$kolbrin_xvfb_dir/log" 2>&1 &
    kolbrin_xvfb_pid=$!
    # Xvfb writes its display number once it accepts clients; on a loaded machine that can take
    # a few seconds. It may also give up at once.
    for _ in $(seq 200); do
        [[ -s $kolbrin_xvfb_dir/display ]] && break
        kill -0 "$kolbrin_xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $kolbrin_xvfb_dir/display ]]; then
        echo "xvfb.sh: Xvfb did not start; its output:" >&2
        cat "$kolbrin_xvfb_dir/log" >&2
        return 1
    fi
    DISPLAY=:$(head -n 1 "$kolbrin_xvfb_dir/display")
    export DISPLAY
fi
