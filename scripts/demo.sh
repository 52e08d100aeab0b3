#!/usr/bin/env bash
# Builds Velmora, lays out the demo installation in build/demo/ and starts the program
# for a demo taxpayer (the natural person unless a CUIT is given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target velmora pakrun shipped
cmake --build "$build" --target demo
cuit=${1:-20274589133}
programa="$build/demo/velmora/velmora"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay una pantalla disponible (DISPLAY vacío)."
  echo "Para verlo bajo Xvfb:"
  echo "  sudo apt-get install -y xvfb && xvfb-run -s '-screen 0 1366x768x24' $programa $cuit"
  exit 0
fi
exec "$programa" "$cuit"
