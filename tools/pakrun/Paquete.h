// The packer's two directions, apart from files so that they can be driven directly.
//
// Packed: a 19-byte lead ("PKRN01", uncompressed length u32 LE, CRC-32 of the input u32 LE,
// compressed length u32 LE, LF), then the zlib stream of the input. Unpacking takes the
// stream alone (the lead already removed) and hands the text on in pieces, never holding it
// whole, and refuses as soon as the text passes the limit that its own header line allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace paquete {

enum Salida {
    Ok = 0,
    ErrorUso = 1,
    ErrorLectura = 2,
    ErrorEscritura = 3,
    ErrorDatos = 4,
    ErrorLimite = 5, // the input or the unpacked text is larger than a submission can be
};

struct Fallo {
    Salida codigo;
    std::string mensaje;
};

using Bytes = std::vector<unsigned char>;

constexpr std::size_t LargoEncabezado = 19;

// The text inside a submission: a header line "HEAD10vv cc rrrrrr" and LF (19 bytes), then at
// most rrrrrr records, the longest of 205 characters and its LF. Whatever the header says,
// the text never passes the ceiling.
constexpr std::size_t LargoLineaCabecera = 19;
constexpr std::size_t LargoRegistroMayor = 205 + 1;
constexpr std::size_t Techo = std::size_t(16) << 20;

// Largest text that may follow from its first bytes: header line plus its count of the
// longest record when they begin with a header line whose count is digits, else the ceiling.
std::size_t Limite(const unsigned char* primeros, std::size_t largo);

// Largest zlib stream that a text within the ceiling can give.
std::size_t LimiteCuerpo();

Bytes Empaquetar(const Bytes& entrada);

// Calls `destino` with every piece of the unpacked text, in order. Throws Fallo on a stream
// that is not one whole zlib stream, that has bytes after its end, or whose text passes its
// limit (checked before each piece is handed on).
void Desempaquetar(const unsigned char* cuerpo, std::size_t largo,
                   const std::function<void(const unsigned char*, std::size_t)>& destino);

} // namespace paquete
