#!/usr/bin/env bash
# Installs what Velmora needs to build and test, only what is missing. Safe to run again.
set -euo pipefail
# qt6-translations-l10n: Qt's Spanish catalogue (qtbase_es.qm), shipped beside the program so
# that the standard dialogs and buttons speak Spanish. qt6-l10n-tools: lrelease, which builds the
# program's own catalogue (data/traducciones) that says "archivo" where Qt's says "fichero".
paquetes=(build-essential cmake qt6-base-dev libqt6sql6-sqlite libsqlite3-dev zlib1g-dev sqlite3
          qt6-translations-l10n qt6-l10n-tools)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${faltan[@]}"
fi
