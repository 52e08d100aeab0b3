#pragma once
// The layout of records 01 to 08 of the submission file, as the generation writes them:
// every field in order with its kind and its width. Each record's length is the sum of its
// widths, computed when the program is compiled; the builders only give the values.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <span>

namespace DisenoRegistros {

enum class Clase {
    Literal,    // the field's text, exactly
    Texto,      // left-aligned, padded with blanks and cut to the width
    Numero,     // zero-padded on the left to the width, never cut; not numeric or negative: 0
    Entero,     // the plain number, as many digits as it has (one-digit fields)
    Signado,    // zero-padded on the left to the width, a minus sign in front when negative
    Fecha,      // "YYYYMMDD" of a date; the zero date "00000000"
    Hora,       // "hhmmss" of a date and time; none "000000"
    Cuit,       // the CUIT's eleven digits
    CuitOCeros, // the same, or eleven zeros when there is none
    Mayusculas, // upper case, left-aligned, padded with blanks, never cut
    Codigo,     // the number the text begins with, zero-padded; a Null value is all zeros
};

struct Campo {
    Clase clase;
    int ancho;
    const char* texto; // the literal, or the field's name
    // The stored text column the field sends, "TABLA.COLUMNA"; nullptr for any other field.
    const char* columna = nullptr;
};

struct Registro {
    int numero; // 1 to 8
    std::span<const Campo> campos;
    int largo;
};

// The sum of the widths.
constexpr int Largo(std::span<const Campo> campos) {
    int n = 0;
    for (const Campo& c : campos)
        n += c.ancho;
    return n;
}

// Records 01 to 08, in that order.
std::span<const Registro> Registros();
// The layout of record `numero` (1 to 8).
const Registro& De(int numero);

// Record `numero` with its fields filled in order: the literals from the layout, every other
// field from the next of `valores`. Fewer values than fields leave the record short after
// the last value given; a value too long for a field that is never cut lengthens it. Either
// way its length is no longer De(numero).largo.
QString Componer(int numero, const QVariantList& valores);

// One field's text as the record carries it.
QString Formatear(const Campo& campo, const QVariant& valor);

} // namespace DisenoRegistros
