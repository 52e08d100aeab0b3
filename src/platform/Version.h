#pragma once
// The program's version, in one place. CMake's project version feeds the three numbers.
#include <QString>

namespace Version {
constexpr int Mayor = VELMORA_MAYOR;
constexpr int Menor = VELMORA_MENOR;
constexpr int Revision = VELMORA_REVISION;

// "Pelvar" + two digits each of major, minor and revision + ".mdb": "Pelvar010002.mdb".
QString NombreBaseReferencia();
// Two digits of major, two of minor, three of revision: "0100002".
QString ValorVersion();
// The version as the user reads it wherever no other form is prescribed: "1.0.2". (The
// splash and about boxes keep " Versión 1.0" / " Release 2", the printed form "1.00.02".)
QString Texto();
} // namespace Version
