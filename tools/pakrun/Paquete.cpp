/*
 * Implements packing and the streamed, bounded unpacking declared in Paquete.h. Empaquetar
 * compresses the whole input at the best level and prepends a lead whose numbers AgregarU32 writes
 * in little-endian order. ComoU32 refuses any length that would not fit those 32-bit fields.
 * Desempaquetar inflates into a reused 16 KiB block and gathers the first 19 output bytes so
 * Limite can compute the text's own limit. It checks the running total against that limit before
 * each block reaches the callback. Inflador ties inflateEnd to scope, so a throw after
 * initialisation still frees the zlib state.
 */
#include "Paquete.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string_view>

namespace paquete {

namespace {

// Writes the low byte first, so 0x12345678 becomes 78 56 34 12.
void AgregarU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t ComoU32(std::size_t n, const char* que) {
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw Fallo{ErrorLimite, std::string("el ") + que + " excede 4 GB"};
    return static_cast<std::uint32_t>(n);
}

bool EsDigito(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Frees the inflate state however the unpacking ends.
struct Inflador {
    z_stream z{};
    bool iniciado = false;
    ~Inflador() {
        if (iniciado)
            inflateEnd(&z);
    }
};

} // namespace

// Bytes 12 to 17 of "HEAD10vv cc rrrrrr" are the six-digit record count. A short input, another
// prefix or a non-digit falls back to Techo.
std::size_t Limite(const unsigned char* p, std::size_t largo) {
    if (largo < LargoLineaCabecera || std::string_view(reinterpret_cast<const char*>(p), 6) !=
                                          std::string_view("HEAD10"))
        return Techo;
    std::size_t registros = 0;
    for (std::size_t i = 12; i < 18; ++i) {
        if (!EsDigito(p[i]))
            return Techo;
        registros = registros * 10 + (p[i] - '0');
    }
    // A count of 000010 gives 19 + 10 × 206 = 2079. A count of 999999 gives 205,999,813, which is
    // capped at Techo (16,777,216). Six digits keep the product far from overflow.
    return std::min(Techo, LargoLineaCabecera + registros * LargoRegistroMayor);
}

std::size_t LimiteCuerpo() {
    // Largest zlib output for a Techo-byte input. pakrun uses it as the read cap for a body.
    return compressBound(uLong(Techo));
}

Bytes Empaquetar(const Bytes& entrada) {
    const std::uint32_t largo = ComoU32(entrada.size(), "archivo de entrada");
    // compressBound sizes the buffer so compress2 cannot run short. compress2 then overwrites
    // capacidad with the real length.
    uLongf capacidad = compressBound(largo);
    Bytes zlib(capacidad);
    if (compress2(zlib.data(), &capacidad, entrada.data(), largo, Z_BEST_COMPRESSION) != Z_OK)
        throw Fallo{ErrorDatos, "no se pudo comprimir la entrada"};
    zlib.resize(capacidad);

    // Lead layout: 6 magic bytes, three u32 fields and LF, 19 bytes in all. The static_assert ties
    // this count to LargoEncabezado.
    Bytes salida{'P', 'K', 'R', 'N', '0', '1'};
    AgregarU32(salida, largo);
    AgregarU32(salida, static_cast<std::uint32_t>(crc32(0L, entrada.data(), largo)));
    AgregarU32(salida, ComoU32(zlib.size(), "archivo comprimido"));
    salida.push_back('\n');
    static_assert(sizeof "PKRN01" - 1 + 3 * 4 + 1 == LargoEncabezado);
    salida.insert(salida.end(), zlib.begin(), zlib.end());
    return salida;
}

void Desempaquetar(const unsigned char* cuerpo, std::size_t largo,
                   const std::function<void(const unsigned char*, std::size_t)>& destino) {
    Inflador inf;
    z_stream& z = inf.z;
    if (inflateInit(&z) != Z_OK)
        throw Fallo{ErrorDatos, "no se pudo iniciar la descompresión"};
    // Set only after a successful init, so the destructor never calls inflateEnd on a stream that
    // was not set up.
    inf.iniciado = true;
    z.next_in = const_cast<unsigned char*>(cuerpo);
    // avail_in is 32-bit, so a body over 4 GB is refused here.
    z.avail_in = ComoU32(largo, "cuerpo");

    // The first bytes of the text decide its limit; until they are out, the ceiling holds.
    unsigned char primeros[LargoLineaCabecera];
    std::size_t conocidos = 0;
    std::size_t limite = Techo;
    std::size_t total = 0;
    unsigned char bloque[16384];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = bloque;
        z.avail_out = sizeof bloque;
        r = inflate(&z, Z_NO_FLUSH);
        // With all input consumed and no progress possible, zlib reports Z_BUF_ERROR. Leaving the
        // loop keeps r short of Z_STREAM_END, so the check after the loop reports a cut stream.
        if (r == Z_BUF_ERROR && z.avail_in == 0)
            break; // the stream ends before its end mark
        if (r != Z_OK && r != Z_STREAM_END)
            break;
        const std::size_t n = sizeof bloque - z.avail_out;
        if (conocidos < LargoLineaCabecera) {
            const std::size_t tomar = std::min(n, LargoLineaCabecera - conocidos);
            std::copy(bloque, bloque + tomar, primeros + conocidos);
            conocidos += tomar;
            // Until 19 bytes are out, limite stays Techo. A text shorter than 19 bytes keeps Techo
            // to the end.
            if (conocidos == LargoLineaCabecera)
                limite = Limite(primeros, conocidos);
        }
        total += n;
        // The check comes before destino, so no piece past the limit is ever handed on. With a
        // limit of 2079, a first block of 16384 bytes throws before anything is written.
        if (total > limite)
            throw Fallo{ErrorLimite,
                        "el contenido desempaquetado pasa de los " + std::to_string(limite) +
                            " bytes que admite " +
                            (limite == Techo ? std::string("un archivo de presentación")
                                             : std::string("su línea de encabezado")) +
                            "; no se lo desempaqueta"};
        if (n > 0)
            destino(bloque, n);
    }
    if (r != Z_STREAM_END)
        throw Fallo{ErrorDatos, "el cuerpo no es un archivo empaquetado válido o está incompleto"};
    // Input left over after the end mark is trailing data.
    if (z.avail_in != 0)
        throw Fallo{ErrorDatos, "el cuerpo tiene datos después del final del paquete"};
}

} // namespace paquete
