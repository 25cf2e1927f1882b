#!/usr/bin/env bash
# Measures start-up of the real program offscreen: time from launching the process to the first
# frame of the splash screen and to the first frame of home, on a warm start (onboarding done,
# caches filled), and to the full home list drawn, beside a bare Qt Quick window's first frame started
# in between (bench/programs/BareQuickWindow.cpp). Prints each run and the medians.
#   tests/app/measure-startup.sh [build-dir] [runs]
# The program writes its frame times when CIRRANEL_FRAME_LOG is set (see src/app/AppTestHooks.h);
# the launch time is taken here, just before exec, so dynamic loading is included.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-10}
app="$build/bin/Cirranel"
standin=$(find "$build/tools/standin" -maxdepth 2 -type f -name cirranel-standin -perm -u+x | head -n 1)
work=$(mktemp -d)
trap '[ -n "${standin_pid:-}" ] && kill "$standin_pid" 2>/dev/null; rm -rf "$work"' EXIT

# A stand-in of our own on a free port, handed to the program through the host variables.
"$standin" --port 0 >"$work/standin.out" &
standin_pid=$!
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1://p' "$work/standin.out" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "The stand-in did not start." >&2; exit 1; }
for host in CIRRANEL_WEATHER_HOST CIRRANEL_AQI_HOST CIRRANEL_TILES_HOST CIRRANEL_NOWCAST_HOST CIRRANEL_ANIMATIONS_HOST; do
  export "$host=http://127.0.0.1:$port"
done

export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export CIRRANEL_GROUP_DIR=$work/group QT_QPA_PLATFORM=offscreen CIRRANEL_EXIT_WHEN_HOME=1
export CIRRANEL_NMEA_FILE=$PWD/resources/nmea/sample.nmea

# First start: onboarding, so that later starts go straight home.
CIRRANEL_DRIVE=onboarding CIRRANEL_FRAME_LOG=$work/first.log "$app" >/dev/null 2>&1 || true

bare_program=$(find "$build/bench" -maxdepth 1 -type f -name home_bare_quick_window -perm -u+x | head -n 1)
splash=() home=() ready=() bare=()
for i in $(seq 1 "$runs"); do
  log=$work/run$i.log
  start=$(date +%s%3N)
  CIRRANEL_FRAME_LOG=$log "$app" >/dev/null 2>&1 || true
  s=$(sed -n 's/^splashScreen-first-frame epoch_ms=\([0-9]*\).*/\1/p' "$log")
  h=$(sed -n 's/^home-first-frame epoch_ms=\([0-9]*\).*/\1/p' "$log")
  r=$(sed -n 's/^home-ready epoch_ms=\([0-9]*\).*/\1/p' "$log")
  splash+=($((s - start))) home+=($((h - start))) ready+=($((r - start)))
  # Interleaved: a bare Qt Quick window's first frame, started the same way.
  if [ -n "$bare_program" ]; then
    bare_start=$(date +%s%3N)
    b=$("$bare_program" 2>/dev/null | sed -n 's/^first-frame epoch_ms=\([0-9]*\).*/\1/p')
    [ -n "$b" ] && bare+=($((b - bare_start)))
  fi
  echo "run $i: splash first frame $((s - start)) ms, home first frame $((h - start)) ms, full home list $((r - start)) ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: splash first frame $(median "${splash[@]}") ms, home first frame $(median "${home[@]}") ms, full home list $(median "${ready[@]}") ms"
if [ ${#bare[@]} -gt 0 ]; then
  b=$(median "${bare[@]}")
  echo "median: bare Qt Quick window first frame $b ms; splash $(awk -v a="$(median "${splash[@]}")" -v b="$b" 'BEGIN{printf "%.1f", a/b}')x, full home list $(awk -v a="$(median "${ready[@]}")" -v b="$b" 'BEGIN{printf "%.1f", a/b}')x"
fi
