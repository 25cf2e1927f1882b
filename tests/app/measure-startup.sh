#!/usr/bin/env bash
# Measures start-up of the real program offscreen: time from launching the process to the first
# frame of the splash screen and to the first frame of home, on a warm start (onboarding done,
# caches filled). Prints each run and the medians.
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

# The program asks the build's service port; use a stand-in already running there, else start one.
port=$(sed -n 's/^CIRRANEL_STANDIN_PORT:STRING=//p' "$build/CMakeCache.txt")
port=${port:-8765}
standin_pid=
if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  "$standin" --port "$port" >"$work/standin.out" &
  standin_pid=$!
  for _ in $(seq 1 50); do grep -q "listening" "$work/standin.out" 2>/dev/null && break; sleep 0.1; done
fi

export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export CIRRANEL_GROUP_DIR=$work/group QT_QPA_PLATFORM=offscreen CIRRANEL_EXIT_WHEN_HOME=1
export CIRRANEL_NMEA_FILE=$PWD/resources/nmea/sample.nmea

# First start: onboarding, so that later starts go straight home.
CIRRANEL_DRIVE=onboarding CIRRANEL_FRAME_LOG=$work/first.log "$app" >/dev/null 2>&1 || true

splash=() home=()
for i in $(seq 1 "$runs"); do
  log=$work/run$i.log
  start=$(date +%s%3N)
  CIRRANEL_FRAME_LOG=$log "$app" >/dev/null 2>&1 || true
  s=$(sed -n 's/^splashScreen-first-frame epoch_ms=\([0-9]*\).*/\1/p' "$log")
  h=$(sed -n 's/^home-first-frame epoch_ms=\([0-9]*\).*/\1/p' "$log")
  splash+=($((s - start))) home+=($((h - start)))
  echo "run $i: splash first frame $((s - start)) ms, home first frame $((h - start)) ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: splash first frame $(median "${splash[@]}") ms, home first frame $(median "${home[@]}") ms"
