#pragma once
// The layout of the eight record types of the submission file: every field with its first
// position (from 1), its width, its kind and its name or its literal text.
#include <span>

namespace Diseno {

enum class Clase {
    Literal,    // exactly the characters given
    Texto,      // any characters
    Mayusculas, // no lower-case letters
    Reducido,   // the notes text: unaccented letters, digits and blanks only
    Digitos,    // decimal digits only
    Fecha,      // "YYYYMMDD" of a real date, or "00000000"
    Hora,       // "hhmmss" of a real time of day
    Cuit,       // eleven digits of a valid CUIT
    CuitOCeros, // a valid CUIT, or eleven zeros when there is none
};

struct Campo {
    int desde;
    int ancho;
    Clase clase;
    const char* texto; // the literal, or the field's name for the report
};

struct Registro {
    const char* tipo;
    int largo;
    std::span<const Campo> campos;
};

// The layout of a record type ("01" to "08"); nullptr for any other.
const Registro* De(const char* tipo);
const Registro* De(char primero, char segundo);

// Fields of record 01 that the checker reads for the report and the verifier number.
namespace R01 {
constexpr int Cuit = 3, CuitContador = 56, Secuencia = 83, Hora = 84, Periodo = 90,
              Verificador = 94;
}
// Fields of record 02 that decide whether notes (records 06) may follow, and those of its
// due date and the mark that says whether it is the official one.
namespace R02 {
constexpr int TipoInforme = 4, Vencimiento = 21, MarcaFecha = 29, FechaEstados = 30, Opinion = 38;
}
// The piece number of record 06.
namespace R06 {
constexpr int Parte = 3, AnchoParte = 3;
}

} // namespace Diseno
