#pragma once
// The packed body unpacked (a zlib stream) and what it holds: the header line
// "HEAD10vv cc rrrrrr" and the records 01 to 08, each ended by LF, in the file's order.
#include <QByteArray>
#include <optional>

class Informe;

namespace Contenido {

// The unpacked text; none when the body is not one whole zlib stream.
std::optional<QByteArray> Desempaquetar(const QByteArray& cuerpo, Informe& informe);

// Checks the header line and every record, and gives the declaration of record 01 to the
// report. Returns the number of records.
qint64 Verificar(const QByteArray& texto, Informe& informe);

} // namespace Contenido
