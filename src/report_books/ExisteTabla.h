#pragma once
// Whether a table of that name is visible on the application database: its own tables,
// the linked ones and the temporary tables of the connection (NOTASTEMP).
#include <QString>

bool ExisteTabla(const QString& nombre);
