#!/usr/bin/env bash
# Makes the radar settings' map-style thumbnails from the stand-in's base-map tiles (a zoom-4 tile
# over central Europe), cropped to the middle and scaled to 88 × 88. "auto" is the light style on
# its left half and the dark one on its right. Each is cut to a disc (transparent corners), so views
# show it round without a mask effect. Needs a built stand-in and ffmpeg.
#   tools/resources/radar-map-thumbnails.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=src/radar/screen/images
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT

"$build/tools/standin/cirranel-standin" --port 0 > "$tmp/standin.out" 2>/dev/null &
pid=$!
for _ in $(seq 1 50); do grep -q listening "$tmp/standin.out" && break; sleep 0.1; done
port=$(sed -n 's/^listening on 127.0.0.1://p' "$tmp/standin.out")

for style in light dark satellite; do
  curl -sf -o "$tmp/$style.png" "http://127.0.0.1:$port/basemap/$style/4/8/5.png"
done
square() { ffmpeg -loglevel error -y -i "$1" -vf "crop=160:160:48:48,scale=88:88:flags=lanczos" "$2"; }
disc() {
  ffmpeg -loglevel error -y -i "$1" \
    -vf "format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='255*clip(44.5-hypot(X-43.5,Y-43.5),0,1)'" "$2"
}
square "$tmp/light.png" "$tmp/normal.png"
square "$tmp/dark.png" "$tmp/dark-square.png"
square "$tmp/satellite.png" "$tmp/satellite-square.png"
ffmpeg -loglevel error -y -i "$tmp/normal.png" -i "$tmp/dark-square.png" \
  -filter_complex "[1:v]crop=44:88:44:0[right];[0:v][right]overlay=44:0" "$tmp/auto.png"
disc "$tmp/normal.png" "$out/radar_layer_map_normal.png"
disc "$tmp/dark-square.png" "$out/radar_layer_map_dark.png"
disc "$tmp/satellite-square.png" "$out/radar_layer_map_satellite.png"
disc "$tmp/auto.png" "$out/radar_layer_map_auto.png"
