#pragma once
// zlib streams for the tests and the benchmark: packing, unpacking, and bombs that unpack
// to far more than they weigh.
#include <QByteArray>
#include <QtGlobal>

namespace Zlib {

// `datos` as one zlib stream at that level (0 to 9, or Z_DEFAULT_COMPRESSION).
QByteArray Comprimir(const QByteArray& datos, int nivel = 9);
// A zlib stream unpacked; what was unpacked before an error, empty when it is no stream.
QByteArray Inflar(const QByteArray& datos);
// A zlib stream of `cabecera` followed by `cuantos` bytes 'A': a few KB that unpack to many MB.
QByteArray Bomba(const QByteArray& cabecera, qint64 cuantos);

} // namespace Zlib
