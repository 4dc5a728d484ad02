#!/usr/bin/env bash
# Kolbrin in a real DAW: Debian's Ardour 7 scans the built plug-in, hosts it on a stereo track
# of a new session on the Dummy backend at 48 kHz, bounces the track with several settings,
# saves the session, reloads it in a new process, bounces again and renders the session
# through Ardour's export. The rendered levels are checked against the filter's design and
# against what our own host measures with the same settings.
#
# Every Ardour process runs once. One that dies from a signal fails the test: with our
# plug-in loaded that is what a memory fault of ours looks like. Its core is kept in
# WORK_FOLDER/cores and its backtrace printed (gdb; where the kernel writes core files into
# the working folder, as Debian's default "core" does).
#
# Usage: ardour_e2e.sh PLUGIN KOLBRIN_HOST WORK_FOLDER
# Exits 0 when every check passes, 1 when one fails, 77 when Ardour is not installed
# (scripts/deps.sh installs it). WORK_FOLDER is emptied first and kept for inspection.
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 PLUGIN KOLBRIN_HOST WORK_FOLDER" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
plugin=$(realpath "$1")
host=$(realpath "$2")
work=$3

ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst-scanner
lua_tool=$(command -v ardour7-lua || true)
if [[ -z $lua_tool || ! -x $scanner ]]; then
    echo "SKIPPED: Ardour 7 (ardour7-lua, ardour-vst-scanner) is not installed"
    exit 77
fi

rate=48000
frequencies=50,100,1000,8000,15000
tone_amplitude=0.15                 # each tone of tests/ardour/kolbrin_test_tones.lua
measure_start=2 measure_seconds=1   # well after the filter and its crossfades have settled
host_tolerance_db=0.02              # Ardour's render against our host, same settings
design_tolerance_db=0.01            # Ardour's render against the filter's design
started=$SECONDS

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
die() {
    echo "FAIL: $*"
    exit 1
}
section() { printf '\n== %s\n' "$*"; }

rm -rf "$work"
mkdir -p "$work/vst" "$work/export" "$work/lv2" "$work/cores"
work=$(realpath "$work")

# Everything Ardour reads or writes stays in the work folder.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export LXVST_PATH=$work/vst VST_PATH=$work/vst LV2_PATH=$work/lv2
unset VST3_PATH LADSPA_PATH
mkdir -p "$XDG_CONFIG_HOME/ardour7/scripts" "$XDG_CONFIG_HOME/ardour7/export"
cp "$here/kolbrin_test_tones.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"
cp "$here/export/"* "$XDG_CONFIG_HOME/ardour7/export/"

# Ardour ignores a cache entry older than the plug-in file, at whole-second resolution: a
# copy made just before the scan would be silently missing.
vst=$work/vst/Kolbrin.so
cp "$plugin" "$vst"
touch -d '1 hour ago' "$vst"

# Ardour's programs run in the cores folder, where the kernel's default pattern puts a core.
ulimit -c unlimited 2>/dev/null || echo "Core dumps cannot be enabled here (hard limit $(ulimit -Hc))"

# Runs one of Ardour's programs, bounded by SECONDS, with its output in LOG and printed
# without the lines meant for this script. The test ends unless the program passes; one that
# died from a signal is reported with the backtrace from its core.
ardour_must_pass() {
    local what=$1 log=$2 seconds=$3 program=$4
    shift 4
    local status=0
    (cd "$work/cores" && exec timeout -k 10 "$seconds" "$@") >"$log" 2>&1 || status=$?
    grep -v -e '^\s*$' -e '^@@ ' -e 'encoder is not available' "$log" || true
    ((status == 0)) && return
    if ((status > 128 && status != 137)); then
        echo "$what died from signal $((status - 128)) (SIG$(kill -l $((status - 128))))"
        report_core "$program"
    fi
    die "$what ended with status $status (124: timed out, 137: killed); log in $log"
}

report_core() {
    local program=$1 core
    shopt -s nullglob
    local cores=("$work/cores"/core*)
    shopt -u nullglob
    if ((${#cores[@]} == 0)); then
        echo "No core in $work/cores; the kernel's core pattern is '$(cat /proc/sys/kernel/core_pattern)'"
        return
    fi
    for core in "${cores[@]}"; do
        echo "Core: $core"
        command -v gdb >/dev/null || continue
        # gdb with its own libraries, not Ardour's; the core names the ones Ardour loaded.
        env -u LD_LIBRARY_PATH gdb -batch -nx -q -ex 'thread apply all bt' "$program" "$core" \
            >"$core.backtrace" 2>&1 || true
        echo "Backtrace of the thread that died (every thread's: $core.backtrace):"
        env -u LD_LIBRARY_PATH gdb -batch -nx -q -ex bt "$program" "$core" 2>&1 |
            grep -E '^(#|Program terminated)' | uniq || true
    done
}

# --- 1. The scanner -------------------------------------------------------------------------
section "Ardour's VST2 scanner"
ardour_must_pass "ardour-vst-scanner on $vst" "$work/scan.log" 60 "$scanner" \
    env LD_LIBRARY_PATH=$ardour_lib "$scanner" -f "$vst"
shopt -s nullglob
caches=("$XDG_CACHE_HOME"/ardour7/vst/*.v2i)
shopt -u nullglob
((${#caches[@]} == 1)) || die "the scanner wrote ${#caches[@]} cache entries, expected 1"
cache=${caches[0]}
cat "$cache"

info=$(grep -o '<VST2Info [^>]*>' "$cache" || true)
[[ -n $info ]] || die "the scanner found no VST2 plug-in in $vst"
attribute() { grep -o " $1=\"[^\"]*\"" <<<"$info" | head -1 | cut -d'"' -f2; }
grep -q " binary=\"$vst\"" "$cache" || fail "the cache entry is not for $vst"
# 1265593442 is the unique ID 'Kolb'.
for expected in id=1265593442 name=Kolbrin "creator=Pellmar Audio" category=Effect n_inputs=2 n_outputs=2 \
    n_midi_inputs=0 n_midi_outputs=0 is_instrument=0 can_process_replace=1 has_editor=1; do
    key=${expected%%=*}
    value=$(attribute "$key")
    [[ $value == "${expected#*=}" ]] || fail "the scanner reports $key=\"$value\", expected \"${expected#*=}\""
done
echo "Scanner: \"$(attribute name)\" by \"$(attribute creator)\", $(attribute n_inputs) in / $(attribute n_outputs) out," \
    "editor $(attribute has_editor)"

# --- 2. A new session: the insert, its parameters and renders -------------------------------
# ardour7-lua is a shell script that sets up Ardour's environment and runs luasession.
run_lua_script() {
    local log=$1 script=$2
    shift 2
    ardour_must_pass "ardour7-lua $(basename "$script")" "$log" 150 "$ardour_lib/luasession" \
        "$lua_tool" "$script" "$@"
}

section "A new session in ardour7-lua"
run_lua_script "$work/create.log" "$here/create_session.lua" "$work/session" kolbrin
section "The saved session, reloaded in a new Ardour process, bounced and exported"
run_lua_script "$work/reload.log" "$here/reload_session.lua" "$work/session" kolbrin "$work/export"
grep -h '^@@ ' "$work/create.log" "$work/reload.log" | cut -c4- >"$work/results"

# The filter's design: the ladder's analog response at the frequency that the bilinear
# transform, pre-warped at 2 kHz at the oversampled rate, maps to f. Arguments: normalised
# values of Pow, LowCut, HiCut, Z and the frequency; prints the level change in dB.
design_level() {
    awk -v pow="$1" -v lowcut="$2" -v hicut="$3" -v z="$4" -v f="$5" -v rate="$rate" 'BEGIN {
        if (pow < 0.5) { printf "%.6f\n", 0; exit }
        split("1e-4 5.13e-6 4.13e-6 3.13e-6 2.13e-6 1.13e-6 6.3e-7 3.8e-7 2.6e-7 1.9e-7 1.3e-7", C1t)
        split("15.6 0.8 0.5 0.39 0.26 0.16 0.08 0.052 0.039 0.026 0.02", L1t)
        split("4e-7 3.3e-7 2.2e-7 1.5e-7 1.066e-7 1e-7 7.5e-8 6.8e-8 5e-8 3.9e-8 7.7e-10", C2t)
        split("0.08 0.052 0.034 0.025 0.02 0.016 0.013 0.01 0.008 0.0065 0.001", L2t)
        lc = int(lowcut * 10 + 0.5) + 1; hc = int(hicut * 10 + 0.5) + 1
        R = (z < 0.5) ? 500 : 600; C1 = C1t[lc]; L1 = L1t[lc]; C2 = C2t[hc]; L2 = L2t[hc]
        pi = atan2(0, -1)
        fs = (rate < 50000) ? 4 * rate : (rate < 100000 ? 2 * rate : rate); f0 = 2000
        w = 2 * pi * f0 * (sin(pi * f / fs) / cos(pi * f / fs)) / (sin(pi * f0 / fs) / cos(pi * f0 / fs))
        d1 = R * (2 * C1 + C2)
        d2 = 2 * C1 * L1 + R * R * C1 * (C1 + C2) + (2 * C1 + C2) * L2
        d3 = 2 * R * C1 * (C1 + C2) * (L1 + L2)
        d4 = 2 * C1 * L1 * L2 * (C1 + C2) + R * R * C1 * C1 * C2 * (L1 + L2) + C1 * C2 * L2 * L2
        d5 = R * C1 * C1 * C2 * L2 * (2 * L1 + L2)
        d6 = C1 * C1 * C2 * L1 * L2 * L2
        re = 1 - d2 * w^2 + d4 * w^4 - d6 * w^6
        im = d1 * w - d3 * w^3 + d5 * w^5
        # H(s) = (2 R C1^2 L1) s^3 / D(s): the load sees half the source voltage in the passband.
        printf "%.6f\n", 20 * log(2 * R * C1 * C1 * L1 * w^3 / sqrt(re * re + im * im)) / log(10)
    }'
}

# Whether two levels in dB are finite and at most $3 apart (a silent render measures -inf).
within() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {
        number = "^-?[0-9]+([.][0-9]+)?$"
        if (a !~ number || b !~ number) exit 1
        d = a - b
        exit !(d <= t && -d <= t)
    }'
}

# --- 3. Rendered levels against our host and against the design -----------------------------
section "Rendered levels (dB) at $frequencies Hz: Ardour's render, our host, the design"
# Levels of the left channel from the first file and of the right one from the second (a
# bounce writes one mono file per channel, the export one stereo file).
measure_render() {
    local name=$1 left_file=$2 right_file=$3
    timeout -k 5 60 "$host" wav-levels "$left_file" $measure_start $measure_seconds $tone_amplitude $frequencies \
        >"$work/levels/$name.left" || die "cannot measure $left_file"
    timeout -k 5 60 "$host" wav-levels "$right_file" $measure_start $measure_seconds $tone_amplitude $frequencies \
        >"$work/levels/$name.right" || die "cannot measure $right_file"
    paste -d' ' <(cut -d' ' -f1,2 "$work/levels/$name.left") <(cut -d' ' -f3 "$work/levels/$name.right")
}

mkdir -p "$work/levels"
declare -A ardour_levels
while read -r kind name left_file right_file pow lowcut hicut z; do
    [[ $kind == render ]] || continue
    values=$pow,$lowcut,$hicut,$z
    measure_render "$name" "$left_file" "$right_file" >"$work/levels/$name.ardour"
    timeout -k 5 120 "$host" levels "$plugin" $rate "$values" $frequencies >"$work/levels/$name.host" ||
        die "our host cannot measure the plug-in with $values"
    ardour_levels[$name]=$(cat "$work/levels/$name.ardour")
    echo "$name (Pow, LowCut, HiCut, Z = $values):"
    printf '  %8s %12s %12s %12s %12s\n' Hz "Ardour L" "Ardour R" "our host" design
    while read -r f left right <&3 && read -r hf hleft hright <&4; do
        design=$(design_level "$pow" "$lowcut" "$hicut" "$z" "$f")
        printf '  %8s %12.4f %12.4f %12.4f %12.4f\n' "$f" "$left" "$right" "$hleft" "$design"
        [[ $f == "$hf" ]] || die "the measurements list different frequencies"
        within "$left" "$hleft" $host_tolerance_db || fail "$name, $f Hz left: Ardour $left dB, our host $hleft dB"
        within "$right" "$hright" $host_tolerance_db || fail "$name, $f Hz right: Ardour $right dB, our host $hright dB"
        within "$left" "$design" $design_tolerance_db || fail "$name, $f Hz: Ardour $left dB, the design $design dB"
    done 3<"$work/levels/$name.ardour" 4<"$work/levels/$name.host"
done <"$work/results"

for name in default telephone telephone-program saved-on restored restored-on export; do
    [[ -n ${ardour_levels[$name]:-} ]] || fail "no render named $name"
done
# Renders with the same settings must sound the same: the program and the parameters set
# one by one; the settings before saving, after reloading, and through the export.
for pair in telephone:telephone-program saved-on:restored-on restored-on:export; do
    a=${pair%%:*} b=${pair#*:}
    [[ -n ${ardour_levels[$a]:-} && -n ${ardour_levels[$b]:-} ]] || continue
    paste -d' ' <(echo "${ardour_levels[$a]}") <(echo "${ardour_levels[$b]}") |
        while read -r f l1 r1 _ l2 r2; do
            within "$l1" "$l2" 0.001 && within "$r1" "$r2" 0.001 || echo "$f Hz $l1/$r1 against $l2/$r2"
        done >"$work/differences"
    [[ ! -s $work/differences ]] || fail "$a and $b sound different: $(paste -sd';' "$work/differences")"
done

# --- 4. The saved state ---------------------------------------------------------------------
section "Saved and restored parameters"
saved=$(awk '$1 == "values" && $2 == "saved" { $1 = $2 = ""; print }' "$work/results")
restored=$(awk '$1 == "values" && $2 == "restored" { $1 = $2 = ""; print }' "$work/results")
echo "saved:   $saved"
echo "reload:  $restored"
[[ -n $saved && $saved == "$restored" ]] || fail "the reloaded session brings back$restored, not$saved"

# Ardour keeps the plug-in's own state block in the session file.
session_file=$work/session/kolbrin.ardour
chunk=$(sed -n '/<lxvst/,/<\/lxvst>/p' "$session_file" | sed -n 's:.*<chunk[^>]*>\([^<]*\)</chunk>.*:\1:p' | head -1)
if [[ -z $chunk ]]; then
    fail "the session holds no state block of the Kolbrin insert"
else
    base64 -d <<<"$chunk" >"$work/state.bin" || fail "the state block is not base64"
    size=$(stat -c %s "$work/state.bin")
    magic=$(head -c 4 "$work/state.bin")
    length=$(od -An -tu4 -j4 -N4 "$work/state.bin" | tr -d ' ')
    last=$(tail -c 1 "$work/state.bin" | od -An -tu1 | tr -d ' ')
    text=$(tail -c +9 "$work/state.bin" | head -c "${length:-0}")
    echo "state block: $size bytes, magic '$magic', text of $length bytes: $text"
    [[ $magic == 'VC2!' && $length == $((size - 9)) && $last == 0 ]] || fail "the state block is not framed as ours"
    for param in 'Pow" value="0.0' 'LowCut" value="3.0' 'HiCut" value="6.0' 'Z" value="1.0'; do
        [[ $text == *"<PARAM id=\"$param\"/>"* ]] || fail "the saved state lacks $param"
    done
fi

# --- 5. Ardour's timing of the insert -------------------------------------------------------
section "Ardour's per-cycle time of the Kolbrin insert"
awk -v rate=$rate '$1 == "cycle" {
    if ($4 == "none") { printf "  %-8s no figures\n", $2; next }
    budget = $3 / rate * 1e6
    printf "  %-8s cycles of %d samples (%.0f us): min %d us, mean %s us (%.2f %% of the cycle), max %d us, deviation %s us\n",
        $2, $3, budget, $4, $6, 100 * $6 / budget, $5, $7 }' "$work/results"

printf '\nArdour end-to-end test: %d failure(s), %d s\n' "$failures" $((SECONDS - started))
((failures == 0))
