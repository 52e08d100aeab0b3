#pragma once
// The packed body unpacked (a zlib stream) and what it holds: the header line
// "HEAD10vv cc rrrrrr" and the records 01 to 08, each ended by LF, in the file's order.
#include <QByteArray>
#include <optional>

class Informe;

namespace Contenido {

// The most text that a submission holds, whatever its header line says.
constexpr qint64 Techo = qint64(16) << 20;

// The unpacked text; none when the body is not one whole zlib stream or when its text passes
// what its header line allows (each record at most 206 bytes with its LF), or the ceiling.
std::optional<QByteArray> Desempaquetar(const QByteArray& cuerpo, Informe& informe);

// Checks the header line and every record, and gives the declaration of record 01 to the
// report. Returns the number of records.
qint64 Verificar(const QByteArray& texto, Informe& informe);

} // namespace Contenido
