#pragma once
// Looking at files from the tests: their bytes and their permission bits.
#include <QByteArray>
#include <QString>

namespace Archivos {

// The whole file; empty when it cannot be read.
QByteArray Leer(const QString& ruta);
// The permission bits (07777) of what the path names; -1 when it does not exist.
int Modo(const QString& ruta);

} // namespace Archivos
