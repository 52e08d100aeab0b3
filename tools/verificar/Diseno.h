#pragma once
// The layouts of the eight record types of the submission file: every field with its first
// position (from 1, following from the widths before it), its width, its kind and its name
// or its literal text; one layout for each range of program versions that writes it.
#include <span>

class QByteArray;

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

// One layout of the file: the program versions that write it (record 01's "versión", seven
// digits, from `desde` to `hasta`) and its records 01 to 08.
struct Disposicion {
    const char* desde;
    const char* hasta;
    std::span<const Registro> registros;
};

// Every layout the checker knows, oldest first, and the newest.
std::span<const Disposicion> Disposiciones();
const Disposicion& Ultima();
// The layout of the version a file's record 01 carries; the newest when it carries none the
// checker knows.
const Disposicion& Elegir(const QByteArray& registro01);

// The layout of a record type ("01" to "08") in that layout, or in the newest; nullptr for
// any other.
const Registro* De(const Disposicion& disposicion, char primero, char segundo);
const Registro* De(const char* tipo);
const Registro* De(char primero, char segundo);

// The field of that name; every name below is in every layout (checked when compiling).
const Campo& CampoDe(const Registro& registro, const char* nombre);

// Fields of record 01 that the checker reads for the report, the verifier number and the
// choice of the layout.
namespace R01 {
inline constexpr char Cuit[] = "CUIT del contribuyente";
inline constexpr char CuitContador[] = "CUIT del contador";
inline constexpr char Secuencia[] = "secuencia";
inline constexpr char Hora[] = "hora de creación";
inline constexpr char Periodo[] = "período";
inline constexpr char Verificador[] = "número verificador";
inline constexpr char Version[] = "versión";
} // namespace R01
// Fields of record 02 that decide whether notes (records 06) may follow, and those of its
// due date and the mark that says whether it is the official one.
namespace R02 {
inline constexpr char TipoInforme[] = "tipo de informe";
inline constexpr char Opinion[] = "opinión";
inline constexpr char Vencimiento[] = "fecha de vencimiento";
inline constexpr char MarcaFecha[] = "marca de fecha";
inline constexpr char FechaEstados[] = "fecha de los estados contables";
} // namespace R02
// The piece number of record 06.
namespace R06 {
inline constexpr char Parte[] = "número de parte";
} // namespace R06

} // namespace Diseno
