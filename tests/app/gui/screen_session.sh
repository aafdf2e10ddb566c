#!/usr/bin/env bash
# Runs inside xvfb-run: the program on a model, a picture, a second start
# with a copy, a second picture, then the first program ends.
#   screen_session.sh <program> <xshot> <model> <copy> <out-dir>
set -uo pipefail
program="$1" xshot="$2" model="$3" copy="$4" out="$5"
layout="$out/layout.json"

# Polls the layout until python's condition on it holds; false after $2 s.
wait_layout() {
  local condition="$1" seconds="$2" i
  for ((i = 0; i < seconds * 5; i++)); do
    if [[ -s "$layout" ]] && python3 - "$layout" "$condition" <<'PY' 2>/dev/null; then
import json, sys
r = json.load(open(sys.argv[1]))
w = r.get("mdi", {}).get("windows", [])
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
      return 0
    fi
    sleep 0.2
  done
  return 1
}

"$program" --report-layout "$layout" "$model" &
first=$!
if ! wait_layout 'len(w) == 1' 60; then
  echo "screen_session: no layout with the model window" >&2
  kill "$first"; exit 3
fi
sleep 1.5   # the splash has gone and the window has painted
cp "$layout" "$out/first.json"
"$xshot" "$out/first.png" || { kill "$first"; exit 4; }

timeout 10 "$program" "$copy"
second=$?
echo "$second" > "$out/second_exit.txt"
if ! wait_layout 'len(w) == 2 and any(x["active"] and x["title"] == "copia.ald" for x in w)' 20; then
  echo "screen_session: the handed-over model is not the active window" >&2
  kill "$first"; exit 5
fi
sleep 1
cp "$layout" "$out/second.json"
"$xshot" "$out/second.png"
kill "$first"
wait "$first" 2>/dev/null
exit 0
