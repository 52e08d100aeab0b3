#pragma once
// Whether a table of that name is visible on a database: its own tables, the linked ones and
// the temporary tables of the connection (NOTASTEMP).
#include "platform/Conexion.h"

#include <QString>

bool ExisteTabla(plataforma::Conexion& base, const QString& nombre);
