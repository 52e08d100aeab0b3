#pragma once
// Creation of the application database "Qel.mdb": the declaration tables, the links to
// the reference tables and the version row.
#include <QString>

namespace CrearBase {

// Creates `nombre` in the program's folder. Throws plataforma::ErrorBase on failure;
// a partly built file is removed before the error passes on.
void CrearBaseDatos(const QString& nombre);

} // namespace CrearBase
