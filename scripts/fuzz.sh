#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for SECONDS (outside CI; the
# tests never build them). Findings are left in build-fuzz/hallazgos/<target>/.
#
#   scripts/fuzz.sh SECONDS [fuzz_pakrun|fuzz_contenido|fuzz_verificar ...]
#
# Needs Debian's clang (clang-14 carries libFuzzer); scripts/setup.sh does not install it.
# A unit is a hang only after 120 s: on a shared, loaded machine a sound unit can wait its
# turn for many seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:?"uso: scripts/fuzz.sh SEGUNDOS [objetivo...]"}
shift
objetivos=("$@")
[ ${#objetivos[@]} -eq 0 ] && objetivos=(fuzz_pakrun fuzz_contenido fuzz_verificar)
cxx=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++ || true)}
if [ -z "$cxx" ]; then
  echo "Falta clang (paquete clang-14 de Debian)." >&2
  exit 2
fi
build=${BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DVELMORA_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${objetivos[@]}"

# Seeds: a sound text of every record type, its zlib body and the volume that carries it.
semillas=$build/semillas
mkdir -p "$semillas"
"$(command -v /usr/bin/python3 || command -v python3)" - tools/fuzz/semillas/contenido.txt "$semillas" <<'PY'
import sys, zlib, os
texto = open(sys.argv[1], "rb").read()
carpeta = sys.argv[2]
cuerpo = zlib.compress(texto, 9)
cuenta = texto[12:18]
for nombre, datos in {
    "contenido": texto,
    "cuerpo": cuerpo,
    "volumen": b"\0" + b"HEAD10 01 01 " + cuenta + b"\n" + cuerpo,
}.items():
    os.makedirs(os.path.join(carpeta, nombre), exist_ok=True)
    open(os.path.join(carpeta, nombre, "semilla"), "wb").write(datos)
PY

for objetivo in "${objetivos[@]}"; do
  case $objetivo in
    fuzz_pakrun) semilla=cuerpo ;;
    fuzz_contenido) semilla=contenido ;;
    fuzz_verificar) semilla=volumen ;;
    *) echo "Objetivo desconocido: $objetivo" >&2; exit 2 ;;
  esac
  corpus=$build/corpus/$objetivo
  hallazgos=$build/hallazgos/$objetivo
  mkdir -p "$corpus" "$hallazgos"
  echo "== $objetivo, $segundos s"
  "$build/bin/$objetivo" "$corpus" "$semillas/$semilla" -max_total_time="$segundos" \
    -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=120 -print_final_stats=1 \
    -artifact_prefix="$hallazgos/" 2>&1 | grep -v -e '^#[0-9]*.*\(NEW\|REDUCE\|pulse\)' -e NEW_FUNC || true
  if compgen -G "$hallazgos/*" >/dev/null; then
    echo "Hallazgos de $objetivo en $hallazgos:"
    ls "$hallazgos"
  fi
done
