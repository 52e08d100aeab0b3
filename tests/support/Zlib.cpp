/*
 * Thin zlib wrappers for building test inputs: one-shot compression, chunked inflation that keeps
 * partial output, and a streamed deflate of a header followed by many 'A' bytes. Bomba holds only
 * one 1 MB block of input at a time.
 */
#include "Zlib.h"

#include <zlib.h>

namespace Zlib {

QByteArray Comprimir(const QByteArray& datos, int nivel) {
    // compressBound gives the worst-case size, so one compress2 call fits, and truncate then cuts
    // the array to the real length.
    uLongf largo = compressBound(uLong(datos.size()));
    QByteArray z(qsizetype(largo), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(z.data()), &largo,
              reinterpret_cast<const Bytef*>(datos.constData()), uLong(datos.size()), nivel);
    z.truncate(qsizetype(largo));
    return z;
}

QByteArray Inflar(const QByteArray& datos) {
    QByteArray salida;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = uInt(datos.size());
    char bloque[16384];
    int r = Z_OK;
    // Works in 16 KB pieces until inflate stops returning Z_OK: Z_STREAM_END ends the stream, and
    // an error or running out of input stops early. A cut stream therefore yields what it held.
    do {
        z.next_out = reinterpret_cast<Bytef*>(bloque);
        z.avail_out = sizeof bloque;
        r = inflate(&z, Z_NO_FLUSH);
        salida.append(bloque, qsizetype(sizeof bloque - z.avail_out));
    } while (r == Z_OK);
    inflateEnd(&z);
    return salida;
}

QByteArray Bomba(const QByteArray& cabecera, qint64 cuantos) {
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const QByteArray bloque(1 << 20, 'A');
    QByteArray salida;
    char buf[65536];
    const auto pasar = [&](const QByteArray& entrada, int modo) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrada.constData()));
        z.avail_in = uInt(entrada.size());
        // Repeats while deflate filled the whole 64 KB buffer, since more output may still be
        // pending.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            deflate(&z, modo);
            salida.append(buf, qsizetype(sizeof buf - z.avail_out));
        } while (z.avail_out == 0);
    };
    pasar(cabecera, Z_NO_FLUSH);
    // The last block is cut to what remains: cuantos = 64 << 20 gives 64 whole blocks.
    for (qint64 hecho = 0; hecho < cuantos; hecho += bloque.size())
        pasar(bloque.left(qsizetype(qMin<qint64>(bloque.size(), cuantos - hecho))), Z_NO_FLUSH);
    // Z_FINISH with no input flushes what deflate still holds and writes the stream's end.
    pasar({}, Z_FINISH);
    deflateEnd(&z);
    return salida;
}

} // namespace Zlib
