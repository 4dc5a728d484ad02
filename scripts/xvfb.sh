# Sourced by the test scripts: the editor tests need a display, so a private Xvfb serves them
# when none is set. Xvfb picks a free display number itself; it goes away when the sourcing
# script exits.
if [[ -z "${DISPLAY:-}" ]]; then
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
    for _ in $(seq 50); do
        [[ -s $display_file ]] && break
        sleep 0.1
    done
    DISPLAY=:$(head -n 1 "$display_file")
    export DISPLAY
fi
