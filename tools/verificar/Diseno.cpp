/*
 * Builds the record layouts at compile time from tables of widths, kinds and names, and answers
 * lookups of a record type, a field by name and the layout for a file's program version. Ubicar
 * turns each table into fields with first positions, and Largo gives a record's length from its
 * last field. version1 groups the eight records into the single layout held in disposiciones. A
 * static_assert over Completas stops the build if any record does not open with its type as a
 * literal, or if a named field the checker reads is absent, so lookups of those names always
 * succeed.
 */
#include "Diseno.h"

#include <QByteArray>
#include <array>

namespace Diseno {

namespace {

using enum Clase;

// A field as the tables below write it: its width, its kind and its name or literal; its
// position follows from the widths before it.
struct Definicion {
    int ancho;
    Clase clase;
    const char* texto;
};

// Positions start at 1, and each field begins where the previous one ends. In d06 the type is at 1
// (width 2), the piece number at 3 (width 3) and the notes at 6 (width 200).
template <std::size_t N> constexpr std::array<Campo, N> Ubicar(const Definicion (&d)[N]) {
    std::array<Campo, N> campos{};
    int desde = 1;
    for (std::size_t i = 0; i < N; ++i) {
        campos[i] = Campo{desde, d[i].ancho, d[i].clase, d[i].texto};
        desde += d[i].ancho;
    }
    return campos;
}

// The last position of the last field: for r06 it is 6 + 200 − 1 = 205, and for r01 the widths add
// up to 134.
template <std::size_t N> constexpr int Largo(const std::array<Campo, N>& campos) {
    return campos.back().desde + campos.back().ancho - 1;
}

// A compile-time string equality, usable inside Completas and Buscable; at run time it serves
// CampoDe.
constexpr bool Iguales(const char* a, const char* b) {
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

constexpr Definicion d01[] = {
    {2, Literal, "01"},
    {11, Cuit, "CUIT del contribuyente"},
    {40, Texto, "denominación"},
    {2, Literal, "00"},
    {11, Cuit, "CUIT del contador"},
    {2, Digitos, "consejo profesional"},
    {8, Fecha, "fecha de creación"},
    {3, Literal, "010"},
    {3, Literal, "981"},
    {1, Digitos, "secuencia"},
    {6, Hora, "hora de creación"},
    {4, Digitos, "período"},
    {6, Digitos, "número verificador"},
    {4, Literal, "0780"},
    {5, Literal, "00102"},
    {11, CuitOCeros, "CUIT del estudio"},
    {7, Digitos, "versión"},
    {8, Mayusculas, "código postal"},
};
constexpr auto r01 = Ubicar(d01);

constexpr Definicion d02[] = {
    {2, Literal, "02"},
    {1, Digitos, "tipo de balance"},
    {1, Digitos, "tipo de informe"},
    {8, Fecha, "fecha del informe"},
    {8, Fecha, "fecha de legalización"},
    {8, Fecha, "fecha de vencimiento"},
    {1, Digitos, "marca de fecha"},
    {8, Fecha, "fecha de los estados contables"},
    {1, Digitos, "opinión"},
};
constexpr auto r02 = Ubicar(d02);

constexpr Definicion d03[] = {
    {2, Literal, "03"},
    {40, Texto, "contador"},
    {3, Digitos, "tomo"},
    {3, Digitos, "folio"},
    {6, Digitos, "número de matrícula"},
};
constexpr auto r03 = Ubicar(d03);

constexpr Definicion d04[] = {
    {2, Literal, "04"},
    {1, Digitos, "subdiarios"},
    {40, Texto, "autoridad de contralor"},
    {10, Digitos, "número de autorización"},
    {8, Fecha, "fecha de autorización"},
    {1, Digitos, "inscripta"},
    {40, Texto, "registro público"},
    {6, Digitos, "libro"},
    {6, Digitos, "folio"},
    {3, Digitos, "otra forma jurídica"},
    {10, Digitos, "ley"},
    {15, Texto, "número de inscripción"},
    {8, Fecha, "fecha de fin del contrato"},
};
constexpr auto r04 = Ubicar(d04);

constexpr Definicion d05[] = {
    {2, Literal, "05"},
    {2, Digitos, "tipo de libro"},
    {10, Texto, "número de rúbrica"},
    {8, Fecha, "fecha de rúbrica"},
    {4, Digitos, "número de inventario"},
    {20, Texto, "nombre del libro"},
    {6, Digitos, "último folio"},
};
constexpr auto r05 = Ubicar(d05);

constexpr Definicion d06[] = {
    {2, Literal, "06"},
    {3, Digitos, "número de parte"},
    {200, Reducido, "texto de las notas"},
};
constexpr auto r06 = Ubicar(d06);

constexpr Definicion d07[] = {
    {2, Literal, "07"},
    {4, Digitos, "formulario"},
    {6, Digitos, "verificador del formulario"},
    {1, Digitos, "moneda"},
    {50, Texto, "correo electrónico"},
};
constexpr auto r07 = Ubicar(d07);

constexpr Definicion d08[] = {
    {2, Literal, "08"},
    {20, Mayusculas, "calle"},
    {6, Mayusculas, "número"},
    {5, Mayusculas, "sector"},
    {5, Mayusculas, "torre"},
    {5, Mayusculas, "piso"},
    {5, Mayusculas, "departamento/oficina/local"},
    {5, Mayusculas, "manzana"},
    {20, Mayusculas, "barrio"},
    {1, Mayusculas, "tipo de barrio"},
    {15, Mayusculas, "localidad"},
    {50, Mayusculas, "partido"},
    {2, Digitos, "código de provincia"},
    {8, Mayusculas, "código postal"},
};
constexpr auto r08 = Ubicar(d08);

// Records 01 to 08 as every program version so far writes them.
constexpr std::array<Registro, 8> version1{{
    {"01", Largo(r01), r01},
    {"02", Largo(r02), r02},
    {"03", Largo(r03), r03},
    {"04", Largo(r04), r04},
    {"05", Largo(r05), r05},
    {"06", Largo(r06), r06},
    {"07", Largo(r07), r07},
    {"08", Largo(r08), r08},
}};

// Every layout the checker knows, oldest first: each program version of record 01 reads by
// one of them. A change to a record adds a layout and closes the range of the one before.
constexpr std::array<Disposicion, 1> disposiciones{{
    {"0000000", "9999999", version1},
}};

// Every record opens with its type as a literal, and every field the checker reads by name
// is in every layout.
constexpr bool Buscable(const Disposicion& d, const char* tipo, const char* nombre) {
    for (const Registro& r : d.registros)
        if (Iguales(r.tipo, tipo))
            for (const Campo& c : r.campos)
                if (Iguales(c.texto, nombre))
                    return true;
    return false;
}

// Returns false, and so fails the static_assert below, if a record's first field is not the
// literal of its type, if a length is not positive, or if any name in R01, R02 or R06 is missing
// from its record.
constexpr bool Completas() {
    for (const Disposicion& d : disposiciones) {
        for (const Registro& r : d.registros)
            if (r.campos.front().clase != Literal || !Iguales(r.campos.front().texto, r.tipo) ||
                r.largo <= 0)
                return false;
        for (const char* nombre :
             {R01::Cuit, R01::CuitContador, R01::Secuencia, R01::Hora, R01::Periodo,
              R01::Verificador, R01::Version})
            if (!Buscable(d, "01", nombre))
                return false;
        for (const char* nombre :
             {R02::TipoInforme, R02::Opinion, R02::Vencimiento, R02::MarcaFecha, R02::FechaEstados})
            if (!Buscable(d, "02", nombre))
                return false;
        if (!Buscable(d, "06", R06::Parte))
            return false;
    }
    return true;
}
static_assert(Completas());

} // namespace

// A linear search by the two type characters; it returns nullptr when the layout has no such type,
// for example "09" or "0a".
const Registro* De(const Disposicion& disposicion, char primero, char segundo) {
    for (const Registro& r : disposicion.registros)
        if (r.tipo[0] == primero && r.tipo[1] == segundo)
            return &r;
    return nullptr;
}

const Registro* De(char primero, char segundo) {
    return De(Ultima(), primero, segundo);
}

const Registro* De(const char* tipo) {
    // A null or empty string gives nullptr without reading tipo[1]. A one-character string passes
    // its terminator as the second character, which matches no type.
    return tipo && tipo[0] ? De(tipo[0], tipo[1]) : nullptr;
}

// The fallback to the first field, the type literal, is reached only for a name the record lacks,
// which the compile-time check rules out for the names in R01, R02 and R06.
const Campo& CampoDe(const Registro& registro, const char* nombre) {
    for (const Campo& c : registro.campos)
        if (Iguales(c.texto, nombre))
            return c;
    // Every name the checker asks for is in every layout (checked when compiling).
    return registro.campos.front();
}

const Disposicion& Ultima() {
    return disposiciones.back();
}

std::span<const Disposicion> Disposiciones() {
    return disposiciones;
}

// Takes the first layout whose range holds the record's seven-digit version. Byte comparison of
// equal-length digit strings matches numeric order, so "0001234" lies between "0000000" and
// "9999999". The version field starts at position 120, so a record shorter than 126 bytes, or an
// empty one when the file has no 01, skips every layout and gets the newest.
const Disposicion& Elegir(const QByteArray& registro01) {
    for (const Disposicion& d : disposiciones) {
        const Registro* r = De(d, '0', '1');
        const Campo& v = CampoDe(*r, R01::Version);
        if (registro01.size() < v.desde - 1 + v.ancho)
            continue;
        const QByteArray version = registro01.mid(v.desde - 1, v.ancho);
        bool digitos = true;
        for (char c : version)
            digitos = digitos && c >= '0' && c <= '9';
        if (digitos && version >= QByteArray(d.desde) && version <= QByteArray(d.hasta))
            return d;
    }
    return Ultima();
}

} // namespace Diseno
