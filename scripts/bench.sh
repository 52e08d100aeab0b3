#!/usr/bin/env bash
# Builds the benchmark in release mode and runs it offscreen on databases filled to scale:
# one taxpayer with 1,000 declarations, then a practice's database (500 taxpayers x 20
# declarations, closing included). Prints one row per figure: median, floor, ratio and
# target. ESCALAS="uno" or ESCALAS="practica" runs one of them only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_velmora velmora pakrun shipped >/dev/null
echo "Máquina: $(uname -srm), $(nproc) núcleos, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
correr() {
  QT_QPA_PLATFORM=offscreen "$build/bin/bench_velmora" "$@" 2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR >&2) | awk -F'\t' '
    BEGIN { printf "%-62s %10s %10s %7s  %s\n", "figura", "mediana", "piso", "razón", "meta" }
    {
      ratio = ($3 == "-" || $3 == 0) ? "-" : sprintf("%.2f", $2 / $3)
      unidad = ($1 ~ /memoria|tama/) ? " MB" : " ms"
      printf "%-62s %10s %10s %7s  %s\n", $1, $2 unidad, ($3 == "-" ? "-" : $3 unidad), ratio, $4
    }'
}
for escala in ${ESCALAS:-uno practica}; do
  case $escala in
    uno) echo; echo "== Un contribuyente: 1.000 declaraciones =="; correr ;;
    practica) echo; echo "== Un estudio: 500 contribuyentes x 20 declaraciones =="; correr --practica ;;
    *) echo "escala desconocida: $escala" >&2; exit 2 ;;
  esac
done
