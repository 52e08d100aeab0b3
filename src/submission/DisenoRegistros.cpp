/*
 * Holds the field tables of records 01 to 08 and turns values into each record's fixed-width text.
 * Each record is an array of Campo entries, and the registros table pairs it with its number and
 * the width sum from Largo. A compile-time check keeps every record's first field as the two-digit
 * literal of its number. Componer walks a record's fields in order: it writes literals from the
 * table and takes every other field's value from the caller's list. Formatear chooses one field's
 * text by its Clase, handing text, numbers and CUITs to Formato and the time to Verificador.
 */
#include "submission/DisenoRegistros.h"

#include "submission/Formato.h"
#include "submission/Verificador.h"

#include <QDate>
#include <QDateTime>
#include <array>

namespace DisenoRegistros {

namespace {

using enum Clase;

// Componer hands out values in the order of these entries, so adding, removing or moving a
// non-literal field shifts the value every later field receives; here the widths add up to 134.
constexpr Campo r01[] = {
    {Literal, 2, "01"},
    {Cuit, 11, "CUIT del contribuyente"},
    {Texto, 40, "denominación"},
    {Literal, 2, "00"},
    {Cuit, 11, "CUIT del contador"},
    {Numero, 2, "consejo profesional"},
    {Fecha, 8, "fecha de creación"},
    {Literal, 3, "010"},
    {Literal, 3, "981"},
    {Entero, 1, "secuencia"},
    {Hora, 6, "hora de creación"},
    {Entero, 4, "período"},
    {Numero, 6, "número verificador"},
    {Literal, 4, "0780"},
    {Literal, 5, "00102"},
    {CuitOCeros, 11, "CUIT del estudio"},
    {Numero, 7, "versión"},
    {Mayusculas, 8, "código postal"},
};

constexpr Campo r02[] = {
    {Literal, 2, "02"},
    {Entero, 1, "tipo de balance"},
    {Entero, 1, "tipo de informe"},
    {Fecha, 8, "fecha del informe"},
    {Fecha, 8, "fecha de legalización"},
    {Fecha, 8, "fecha de vencimiento"},
    {Entero, 1, "marca de fecha"},
    {Fecha, 8, "fecha de los estados contables"},
    {Entero, 1, "opinión"},
};

// The fourth member, where given, names the stored column the field sends; neither Formatear nor
// Componer reads it.
constexpr Campo r03[] = {
    {Literal, 2, "03"},
    {Texto, 40, "contador", "PROFESIONAL.PROFESIONAL"},
    {Numero, 3, "tomo"},
    {Numero, 3, "folio"},
    {Numero, 6, "número de matrícula"},
};

constexpr Campo r04[] = {
    {Literal, 2, "04"},
    {Entero, 1, "subdiarios"},
    {Texto, 40, "autoridad de contralor", "LIBROS.AUTORIDAD"},
    {Numero, 10, "número de autorización", "LIBROS.NROAUTORIZACION"},
    {Fecha, 8, "fecha de autorización"},
    {Entero, 1, "inscripta"},
    {Texto, 40, "registro público", "LIBROS.REGISTRO"},
    {Numero, 6, "libro"},
    {Numero, 6, "folio"},
    {Numero, 3, "otra forma jurídica"},
    {Numero, 10, "ley"},
    {Texto, 15, "número de inscripción", "LIBROS.NROINSCRIPCION"},
    {Fecha, 8, "fecha de fin del contrato"},
};

constexpr Campo r05[] = {
    {Literal, 2, "05"},
    {Numero, 2, "tipo de libro"},
    {Texto, 10, "número de rúbrica", "DETALLELIBROS.NRORUBRICA"},
    {Fecha, 8, "fecha de rúbrica"},
    {Numero, 4, "número de inventario"},
    {Texto, 20, "nombre del libro", "DETALLELIBROS.NOMBRELIBRO"},
    {Numero, 6, "último folio"},
};

// Formatear cuts this Texto field at 200 characters, so anything past that in one value does not
// reach the record.
constexpr Campo r06[] = {
    {Literal, 2, "06"},
    {Numero, 3, "número de parte"},
    {Texto, 200, "tramo del texto de las notas", "NOTAS.DETALLE"},
};

// A negative value gets its minus sign in front of the padded digits, so -37 in the 4-wide field
// is "-0037", one character over the width.
constexpr Campo r07[] = {
    {Literal, 2, "07"},
    {Signado, 4, "formulario"},
    {Signado, 6, "verificador del formulario"},
    {Entero, 1, "moneda"},
    {Texto, 50, "correo electrónico", "DDJJ.EMAIL"},
};

constexpr Campo r08[] = {
    {Literal, 2, "08"},
    {Mayusculas, 20, "calle"},
    {Mayusculas, 6, "número"},
    {Mayusculas, 5, "sector"},
    {Mayusculas, 5, "torre"},
    {Mayusculas, 5, "piso"},
    {Mayusculas, 5, "departamento/oficina/local"},
    {Mayusculas, 5, "manzana"},
    {Mayusculas, 20, "barrio"},
    {Mayusculas, 1, "tipo de barrio"},
    {Mayusculas, 15, "localidad"},
    {Mayusculas, 50, "partido"},
    {Codigo, 2, "código de provincia"},
    {Mayusculas, 8, "código postal"},
};

// De looks a record up at position numero - 1, so the entries must stay in number order;
// Encabezados checks each first field against numero, not the position.
constexpr std::array<Registro, 8> registros{{
    {1, r01, Largo(r01)},
    {2, r02, Largo(r02)},
    {3, r03, Largo(r03)},
    {4, r04, Largo(r04)},
    {5, r05, Largo(r05)},
    {6, r06, Largo(r06)},
    {7, r07, Largo(r07)},
    {8, r08, Largo(r08)},
}};

// Every record opens with its number as a two-digit literal.
constexpr bool Encabezados() {
    // For record 3 the first field must be the literal "03" of width 2: texto[0] is '0' and
    // texto[1] is '0' + 3; the test only works for numbers 1 to 9.
    for (const Registro& r : registros) {
        const Campo& c = r.campos.front();
        if (c.clase != Literal || c.ancho != 2 || c.texto[0] != '0' ||
            c.texto[1] != char('0' + r.numero))
            return false;
    }
    return true;
}
// Evaluated by the compiler, so an edit that breaks the rule stops the build.
static_assert(Encabezados());

// The number a code kept as text begins with (after its blanks), as the host reads it.
qint32 NumeroInicial(const QString& texto) {
    // Blanks go from both ends, then an optional leading minus and the digits are kept: "  12AB "
    // gives i 2, j 6, digits "12", result 12; a text with no leading digit gives an empty slice
    // and so 0.
    qsizetype i = 0, j = texto.size();
    while (i < j && texto.at(i) == u' ')
        ++i;
    while (j > i && texto.at(j - 1) == u' ')
        --j;
    qsizetype n = i;
    while (n < j && (texto.at(n).isDigit() || (n == i && texto.at(n) == u'-')))
        ++n;
    return texto.mid(i, n - i).toInt();
}

} // namespace

std::span<const Registro> Registros() {
    return registros;
}

// numero outside 1 to 8 makes at() throw std::out_of_range; 0 turns into the largest size_t and
// fails the same way.
const Registro& De(int numero) {
    return registros.at(std::size_t(numero - 1));
}

QString Formatear(const Campo& campo, const QVariant& valor) {
    const int ancho = campo.ancho;
    switch (campo.clase) {
    case Literal:
        return QString::fromUtf8(campo.texto);
    case Texto:
        return Formato::FormatearCampo(valor, 0, qint16(ancho));
    case Numero:
        // No decimals and never cut: 1234.5 in a 6-wide field rounds to 1235 and gives "001235"; a
        // negative or non-numeric value gives "000000".
        return Formato::FormatearCampo(valor, qint16(ancho), 0);
    case Entero:
        // No padding and no width check: a value of 10 in a one-digit field writes two characters
        // and lengthens the record.
        return QString::number(valor.toLongLong());
    case Signado: {
        const qint64 v = valor.toLongLong();
        const QString d = QString::number(qAbs(v)).rightJustified(ancho, QLatin1Char('0'));
        return v < 0 ? QLatin1Char('-') + d : d;
    }
    case Fecha: {
        // A null or invalid date writes the width in zeros.
        const QDate fecha = valor.toDate();
        return fecha.isValid() ? fecha.toString(QStringLiteral("yyyyMMdd"))
                               : QString(ancho, QLatin1Char('0'));
    }
    case Hora:
        return Verificador::HoraVerificador(valor.toDateTime());
    case Cuit:
        // Text that is not a valid CUIT comes back from FormatearCuit as given, so the width is
        // not enforced here.
        return Formato::FormatearCuit(valor.toString(), false);
    case CuitOCeros: {
        // An empty result (null or empty text) gives the zeros; an invalid non-empty text is still
        // written as given.
        const QString cuit = Formato::FormatearCuit(valor.toString(), false);
        return cuit.isEmpty() ? QString(ancho, QLatin1Char('0')) : cuit;
    }
    case Mayusculas:
        // A surrogate pair counts as one '?', so the padding reckons one unit per character;
        // longer text is kept whole.
        return Formato::UnaUnidadPorCaracter(valor.toString().toUpper())
            .leftJustified(ancho, QLatin1Char(' '), false);
    case Codigo:
        if (valor.isNull())
            return QString(ancho, QLatin1Char('0'));
        // " 7 X" in a 2-wide field reads 7 and gives "07".
        return QStringLiteral("%1").arg(NumeroInicial(valor.toString()), ancho, 10,
                                        QLatin1Char('0'));
    }
    // Every Clase value returns inside the switch; this line is reached only by a value outside
    // the enumeration.
    return {};
}

QString Componer(int numero, const QVariantList& valores) {
    const Registro& r = De(numero);
    QString registro;
    registro.reserve(r.largo);
    qsizetype siguiente = 0;
    for (const Campo& c : r.campos) {
        // Literals take no value from the list, so valores holds only the other fields, in table
        // order.
        if (c.clase == Literal) {
            registro += Formatear(c, {});
            continue;
        }
        // Stops at the first field with no value left, so later literals are not written either:
        // Componer(2, {1, 2, date}) writes 12 of record 02's 38 characters; values beyond the last
        // field are ignored.
        if (siguiente >= valores.size())
            break;
        registro += Formatear(c, valores.at(siguiente++));
    }
    return registro;
}

} // namespace DisenoRegistros
