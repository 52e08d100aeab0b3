#include "Diseno.h"

#include <array>

namespace Diseno {

namespace {

using enum Clase;

constexpr Campo r01[] = {
    {1, 2, Literal, "01"},
    {3, 11, Cuit, "CUIT del contribuyente"},
    {14, 40, Texto, "denominación"},
    {54, 2, Literal, "00"},
    {56, 11, Cuit, "CUIT del contador"},
    {67, 2, Digitos, "consejo profesional"},
    {69, 8, Fecha, "fecha de creación"},
    {77, 3, Literal, "010"},
    {80, 3, Literal, "981"},
    {83, 1, Digitos, "secuencia"},
    {84, 6, Hora, "hora de creación"},
    {90, 4, Digitos, "período"},
    {94, 6, Digitos, "número verificador"},
    {100, 4, Literal, "0780"},
    {104, 5, Literal, "00102"},
    {109, 11, CuitOCeros, "CUIT del estudio"},
    {120, 7, Digitos, "versión"},
    {127, 8, Mayusculas, "código postal"},
};

constexpr Campo r02[] = {
    {1, 2, Literal, "02"},
    {3, 1, Digitos, "tipo de balance"},
    {4, 1, Digitos, "tipo de informe"},
    {5, 8, Fecha, "fecha del informe"},
    {13, 8, Fecha, "fecha de legalización"},
    {21, 8, Fecha, "fecha de vencimiento"},
    {29, 1, Digitos, "marca de fecha"},
    {30, 8, Fecha, "fecha de los estados contables"},
    {38, 1, Digitos, "opinión"},
};

constexpr Campo r03[] = {
    {1, 2, Literal, "03"},
    {3, 40, Texto, "contador"},
    {43, 3, Digitos, "tomo"},
    {46, 3, Digitos, "folio"},
    {49, 6, Digitos, "número de matrícula"},
};

constexpr Campo r04[] = {
    {1, 2, Literal, "04"},
    {3, 1, Digitos, "subdiarios"},
    {4, 40, Texto, "autoridad de contralor"},
    {44, 10, Digitos, "número de autorización"},
    {54, 8, Fecha, "fecha de autorización"},
    {62, 1, Digitos, "inscripta"},
    {63, 40, Texto, "registro público"},
    {103, 6, Digitos, "libro"},
    {109, 6, Digitos, "folio"},
    {115, 3, Digitos, "otra forma jurídica"},
    {118, 10, Digitos, "ley"},
    {128, 15, Texto, "número de inscripción"},
    {143, 8, Fecha, "fecha de fin del contrato"},
};

constexpr Campo r05[] = {
    {1, 2, Literal, "05"},
    {3, 2, Digitos, "tipo de libro"},
    {5, 10, Texto, "número de rúbrica"},
    {15, 8, Fecha, "fecha de rúbrica"},
    {23, 4, Digitos, "número de inventario"},
    {27, 20, Texto, "nombre del libro"},
    {47, 6, Digitos, "último folio"},
};

constexpr Campo r06[] = {
    {1, 2, Literal, "06"},
    {3, 3, Digitos, "número de parte"},
    {6, 200, Reducido, "texto de las notas"},
};

constexpr Campo r07[] = {
    {1, 2, Literal, "07"},
    {3, 4, Digitos, "formulario"},
    {7, 6, Digitos, "verificador del formulario"},
    {13, 1, Digitos, "moneda"},
    {14, 50, Texto, "correo electrónico"},
};

constexpr Campo r08[] = {
    {1, 2, Literal, "08"},
    {3, 20, Mayusculas, "calle"},
    {23, 6, Mayusculas, "número"},
    {29, 5, Mayusculas, "sector"},
    {34, 5, Mayusculas, "torre"},
    {39, 5, Mayusculas, "piso"},
    {44, 5, Mayusculas, "departamento/oficina/local"},
    {49, 5, Mayusculas, "manzana"},
    {54, 20, Mayusculas, "barrio"},
    {74, 1, Mayusculas, "tipo de barrio"},
    {75, 15, Mayusculas, "localidad"},
    {90, 50, Mayusculas, "partido"},
    {140, 2, Digitos, "código de provincia"},
    {142, 8, Mayusculas, "código postal"},
};

constexpr std::array<Registro, 8> registros{{
    {"01", 134, r01},
    {"02", 38, r02},
    {"03", 54, r03},
    {"04", 150, r04},
    {"05", 52, r05},
    {"06", 205, r06},
    {"07", 63, r07},
    {"08", 149, r08},
}};

// Every layout covers its record from position 1 to its length, field after field.
constexpr bool Contiguo(const Registro& r) {
    int siguiente = 1;
    for (const Campo& c : r.campos) {
        if (c.desde != siguiente || c.ancho <= 0)
            return false;
        siguiente += c.ancho;
    }
    return siguiente == r.largo + 1 && r.campos.front().clase == Literal &&
           r.campos.front().texto[0] == r.tipo[0] && r.campos.front().texto[1] == r.tipo[1];
}

constexpr bool TodosContiguos() {
    for (const Registro& r : registros)
        if (!Contiguo(r))
            return false;
    return true;
}
static_assert(TodosContiguos());

} // namespace

const Registro* De(char primero, char segundo) {
    for (const Registro& r : registros)
        if (r.tipo[0] == primero && r.tipo[1] == segundo)
            return &r;
    return nullptr;
}

const Registro* De(const char* tipo) {
    return tipo && tipo[0] ? De(tipo[0], tipo[1]) : nullptr;
}

} // namespace Diseno
