#!/usr/bin/env bash
# Builds the benchmark in release mode and runs it offscreen on a database filled to scale;
# prints one row per figure: median, floor, ratio and target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_velmora velmora pakrun shipped >/dev/null
echo "Máquina: $(uname -srm), $(nproc) núcleos, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
QT_QPA_PLATFORM=offscreen "$build/bin/bench_velmora" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2) | awk -F'\t' '
  BEGIN { printf "%-46s %10s %10s %7s  %s\n", "figura", "mediana", "piso", "razón", "meta" }
  {
    ratio = ($3 == "-" || $3 == 0) ? "-" : sprintf("%.2f", $2 / $3)
    unidad = ($1 ~ /memoria/) ? " MB" : " ms"
    printf "%-46s %10s %10s %7s  %s\n", $1, $2 unidad, ($3 == "-" ? "-" : $3 unidad), ratio, $4
  }'
