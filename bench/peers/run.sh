#!/usr/bin/env bash
# Kiv side by side with Qt on the same workloads, on this machine, in one run.
#
#   bash bench/peers/run.sh [--pairs N] [--rows "1000 100000 1000000"] [--shapes "flat tree"]
#                           [--workloads "build repaint expand delete memory scroll toggle
#                                        keys edit-loop"]
#
# Installs what the programs need (the project's packages through scripts/setup.sh, and
# Debian's qtbase5-dev), builds kiv_tree_bench against the project's libraries, and against Qt
# qt_tree_bench (a QTreeWidget) and qt_model_bench (a QTreeView over a QAbstractItemModel of its
# own), then runs Kiv in its default mode, Kiv with KivFlagLargeTree (kiv_tree_bench
# --large-tree) and both Qt programs on every workload, size and shape, in a rotating order, in a
# fresh process each time, for N rounds (5 by default). Prints, per workload, the median figure
# of each and the medians of the rounds' Kiv / Qt ratios against each Qt program. Times are CPU
# time of the process. Raw figures and the table go to build-peers/results/.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$repo/build-peers"
pairs=5
sizes="1000 100000 1000000"
shapes="flat tree"
workloads="build repaint expand delete memory scroll toggle keys edit-loop"

while [ $# -gt 0 ]; do
  case "$1" in
    --pairs) pairs="$2"; shift 2 ;;
    --rows) sizes="$2"; shift 2 ;;
    --shapes) shapes="$2"; shift 2 ;;
    --workloads) workloads="$2"; shift 2 ;;
    *) echo "usage: $0 [--pairs N] [--rows \"N ...\"] [--shapes \"flat tree\"]" \
            "[--workloads \"build repaint expand delete memory scroll toggle keys edit-loop\"]" >&2
       exit 2 ;;
  esac
done
if ! [[ "$pairs" =~ ^[1-9][0-9]*$ ]]; then
  echo "error: --pairs needs a positive number" >&2
  exit 2
fi

# --- What the programs need ---------------------------------------------------------------------

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

bash "$repo/scripts/setup.sh"
if ! installed qtbase5-dev; then
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "error: qtbase5-dev is missing and neither root nor sudo is available" >&2
    exit 1
  fi
  echo "Installing: qtbase5-dev"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends qtbase5-dev
fi

# --- Building -----------------------------------------------------------------------------------

jobs=6
cmake -S "$repo" -B "$build/kiv" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKIV_BUILD_BENCH=ON -DKIV_BUILD_TESTS=OFF -DKIV_BUILD_DEMO=OFF \
  -DCMAKE_PROJECT_Kiv_INCLUDE="$repo/bench/peers/kiv/main_project_hook.cmake" >/dev/null
cmake --build "$build/kiv" --target kiv_tree_bench -j "$jobs" >/dev/null
cmake -S "$repo/bench/peers/qt" -B "$build/qt" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
cmake --build "$build/qt" -j "$jobs" >/dev/null

kiv="$build/kiv/kiv_tree_bench"
qt="$build/qt/qt_tree_bench"
qt_model="$build/qt/qt_model_bench"

# --- Running ------------------------------------------------------------------------------------

results="$build/results"
mkdir -p "$results"
raw="$results/raw.txt"
errors="$results/errors.txt"
: >"$raw"
: >"$errors"
# Qt wants a private runtime directory; without one it says so on every start.
export XDG_RUNTIME_DIR="$build/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# run PAIR PROGRAM-NAME WORKLOAD SHAPE ROWS: one fresh process; its figures go to the raw file.
run() {
  local pair="$1" name="$2" workload="$3" shape="$4" rows="$5" program output
  program=("$kiv")
  [ "$name" = kiv-large ] && program=("$kiv" --large-tree)
  [ "$name" = qt ] && program=("$qt")
  [ "$name" = qt-model ] && program=("$qt_model")
  if output="$("${program[@]}" --workload "$workload" --shape "$shape" --rows "$rows" 2>"$results/stderr")"; then
    awk -v p="$pair" -v n="$name" -v w="$workload" -v s="$shape" -v r="$rows" \
      '$1 == "figure" { print p, n, w, s, r, $2, $3 }' <<<"$output" >>"$raw"
  else
    echo "$name $workload $shape $rows: $(tr '\n' ' ' <"$results/stderr")" >>"$errors"
  fi
}

total=0
for workload in $workloads; do for shape in $shapes; do for rows in $sizes; do
  total=$((total + 1))
done; done; done
for pair in $(seq 1 "$pairs"); do
  echo "round $pair of $pairs ($total workloads, each on the four programs)" >&2
  for workload in $workloads; do for shape in $shapes; do for rows in $sizes; do
    # Rotate which program goes first, so that a drift of the machine's speed falls on all.
    case $((pair % 4)) in
      1) order="kiv kiv-large qt qt-model" ;;
      2) order="qt-model kiv kiv-large qt" ;;
      3) order="qt qt-model kiv kiv-large" ;;
      0) order="kiv-large qt qt-model kiv" ;;
    esac
    for name in $order; do run "$pair" "$name" "$workload" "$shape" "$rows"; done
  done; done; done
done

# --- The table ----------------------------------------------------------------------------------

median() {
  sort -g | awk '{ v[NR] = $1 }
    END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2];
          else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# figure PROGRAM WORKLOAD SHAPE ROWS FIGURE: that figure of every pair, one a line.
figure() {
  awk -v n="$1" -v w="$2" -v s="$3" -v r="$4" -v f="$5" \
    '$2 == n && $3 == w && $4 == s && $5 == r && $6 == f { print $7 }' "$raw"
}

# ratios PROGRAM PEER WORKLOAD SHAPE ROWS FIGURE: PROGRAM / PEER of every round in which both
# gave the figure.
ratios() {
  awk -v n="$1" -v q="$2" -v w="$3" -v s="$4" -v r="$5" -v f="$6" \
    '$3 == w && $4 == s && $5 == r && $6 == f { v[$1 "," $2] = $7; seen[$1] = 1 }
     END { for (p in seen) if ((p "," n) in v && (p "," q) in v && v[p "," q] != 0)
             print v[p "," n] / v[p "," q] }' "$raw"
}

# show VALUE SCALE: the value divided by the scale, or "n/a".
show() {
  if [ "$1" = nan ]; then echo "n/a"; else awk -v v="$1" -v s="$2" 'BEGIN { printf "%.3g", v / s }'; fi
}

table="$results/table.md"
{
  echo "| workload | shape | rows | Kiv | Kiv large tree | QTreeWidget | QTreeView model |" \
    "Kiv / QTreeWidget | Kiv large tree / QTreeWidget | Kiv / model | Kiv large tree / model |"
  echo "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  for workload in $workloads; do
    case "$workload" in
      memory) figures="bytes_per_row bytes_per_row_shown" ;;
      *) figures="cpu_ns" ;;
    esac
    for f in $figures; do
      case "$f" in
        cpu_ns) label="$workload, ms"; scale=1000000 ;;
        bytes_per_row) label="memory, bytes per row"; scale=1 ;;
        bytes_per_row_shown) label="memory when shown, bytes per row"; scale=1 ;;
      esac
      for shape in $shapes; do for rows in $sizes; do
        k="$(figure kiv "$workload" "$shape" "$rows" "$f" | median)"
        l="$(figure kiv-large "$workload" "$shape" "$rows" "$f" | median)"
        q="$(figure qt "$workload" "$shape" "$rows" "$f" | median)"
        m="$(figure qt-model "$workload" "$shape" "$rows" "$f" | median)"
        cells=""
        for program in kiv kiv-large; do for peer in qt qt-model; do
          cells="$cells $(ratios "$program" "$peer" "$workload" "$shape" "$rows" "$f" | median)"
        done; done
        read -r kq km lq lm <<<"$cells"
        echo "| $label | $shape | $rows | $(show "$k" "$scale") | $(show "$l" "$scale") |" \
          "$(show "$q" "$scale") | $(show "$m" "$scale") | $(show "$kq" 1) | $(show "$lq" 1) |" \
          "$(show "$km" 1) | $(show "$lm" 1) |"
      done; done
    done
  done
} >"$table"

# Kiv's drawing pass waits before it draws; the headless clock makes the wait free, so it is not
# in the CPU figures. What the pass waited, as the virtual clock saw it:
wait_ms="$(awk '$2 == "kiv" && $3 == "repaint" && $6 == "wait_ms" { print $7 }' "$raw" | median)"

cpu="$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
{
  echo "Machine: $cpu; $(nproc) cores; $(free -h | awk '/^Mem:/ { print $2 }') memory;" \
    "$(. /etc/os-release && echo "$PRETTY_NAME"); $(g++ --version | head -1);" \
    "Qt $(dpkg-query -W -f='${Version}' qtbase5-dev)"
  echo "Rounds: $pairs; times are the process's CPU time (median of the runs inside a process," \
    "then median of the rounds)"
  echo
  cat "$table"
  echo
  if [ "$wait_ms" = nan ]; then
    echo "Kiv's wait before drawing: n/a (no repaint measured)"
  else
    echo "Every Kiv drawing pass in the default mode also waits $(show "$wait_ms" 1) ms before it" \
      "draws (the control's design), on top of the CPU time above; it is free on the headless" \
      "clock. With KivFlagLargeTree no pass waits."
  fi
  if [ -s "$errors" ]; then
    echo
    echo "Runs that failed (n/a above):"
    sort -u "$errors" | sed 's/^/  /'
  fi
} | tee "$results/summary.md"
