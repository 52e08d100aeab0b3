#pragma once
// Files from the tests: their bytes and their permission bits.
#include <QByteArray>
#include <QString>

namespace Archivos {

// The whole file; empty when it cannot be read.
QByteArray Leer(const QString& ruta);
// Writes the whole file anew; the test fails when it cannot.
void Escribir(const QString& ruta, const QByteArray& datos);
// The permission bits (07777) of what the path names; -1 when it does not exist.
int Modo(const QString& ruta);

} // namespace Archivos
