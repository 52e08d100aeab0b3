#!/usr/bin/env bash
# Decompression bomb: a submission file of about 600 KB whose body unpacks to 600 MB, given to
# velmora-verificar (as a volume) and to pakrun /D (as a bare body). Prints, for each run, the
# exit code, the elapsed time and the peak resident memory that /usr/bin/time -v reports.
#
#   bench/bomba.sh [BIN_DIR]     BIN_DIR holds velmora-verificar and pakrun (default build/bin)
#
# Two bombs: one whose header line tells the truth about a small record count (12) and one
# that claims the most records the six digits can say (999999).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

hacer_bomba() { # $1 record count of the header line, $2 output folder
  /usr/bin/python3 - "$1" "$2" <<'EOF'
import sys, zlib, os
cuenta, carpeta = int(sys.argv[1]), sys.argv[2]
os.makedirs(carpeta, exist_ok=True)
z = zlib.compressobj(9)
partes = [z.compress(b"HEAD1001 01 %06d\n" % cuenta)]
bloque = b"A" * (1 << 20)
for _ in range(600):
    partes.append(z.compress(bloque))
partes.append(z.flush())
cuerpo = b"".join(partes)
with open(os.path.join(carpeta, "cuerpo"), "wb") as f:
    f.write(cuerpo)
with open(os.path.join(carpeta, "722223F0780.dat"), "wb") as f:
    f.write(b"HEAD10 01 01 %06d\n" % cuenta + cuerpo)
EOF
}

medir() { # $1 label, then the command
  local etiqueta=$1; shift
  local salida=$tmp/time.txt codigo=0
  /usr/bin/time -v "$@" >/dev/null 2>"$salida" || codigo=$?
  local seg mem
  seg=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
        for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }' "$salida")
  mem=$(awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$salida")
  printf "%-44s código %-4s %8s s %9s MB\n" "$etiqueta" "$codigo" "$seg" "$mem"
}

echo "Máquina: $(uname -srm), $(nproc) núcleos"
for cuenta in 12 999999; do
  hacer_bomba "$cuenta" "$tmp/b$cuenta"
  tam=$(stat -c %s "$tmp/b$cuenta/722223F0780.dat")
  echo "Bomba con $cuenta registros declarados: $tam bytes, 600 MB desempaquetados"
  medir "velmora-verificar" "$bin/velmora-verificar" "$tmp/b$cuenta/722223F0780.dat"
  medir "pakrun /D" "$bin/pakrun" /D "$tmp/b$cuenta/cuerpo" "$tmp/b$cuenta/contenido"
  rm -f "$tmp/b$cuenta/contenido"
done
