#pragma once
// A read-only way for SQLite to read a database file where it lies, with the scramble of its
// first bytes undone as they are read: a copy is checked in place, and nothing is written
// beside it nor into it.
#include <QString>

namespace plataforma {

// The URI that opens `ruta` read-only and immutable (no journal, no lock, nothing written),
// through the reader that XORs every tenth byte of the first 400 with `mascara` (0: the file
// is read as it is). To be opened with QSQLITE_OPEN_URI.
QString UriEnSitio(const QString& ruta, unsigned char mascara);

} // namespace plataforma
