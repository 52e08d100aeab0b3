/*
 * Checks each record of the unpacked text field by field against its Diseno layout and sends each
 * problem to Informe. Bytes are read as Windows-1252. Caracter maps 0x80–0x9F through Tabla80 and
 * passes every other byte through as its own code point, and ComoTexto uses it to show values in
 * messages. Verificar first reports at most one control byte and one undefined byte per record. It
 * then cuts each field with Tomar, using 1-based positions, and asks Problema for a message,
 * placed at the field's start or at the offending character. VerificadorCalculado recomputes a
 * type 01 record's check number from four of its fields through Reglas.
 */
#include "Campos.h"

#include "Informe.h"
#include "Reglas.h"

#include <QDate>
#include <QTime>

namespace Campos {

namespace {

using Diseno::Clase;

// Windows-1252 from 0x80 to 0x9F; 0 where the code page leaves a byte undefined.
constexpr char16_t Tabla80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Caracter(unsigned char b) {
    if (b >= 0x80 && b < 0xA0)
        return Tabla80[b - 0x80];
    // Outside 0x80–0x9F, Windows-1252 matches Latin-1, so 0xE9 gives U+00E9.
    return b;
}

QString Citado(const QByteArray& valor) {
    return u'"' + ComoTexto(valor) + u'"';
}

bool EsFecha(const QByteArray& v) {
    if (!SonDigitos(v))
        return false;
    // All zeros passes as an empty date. Otherwise the eight digits must form a real calendar
    // date, so a day past the month's end fails.
    return v == "00000000" || QDate::fromString(QString::fromLatin1(v), u"yyyyMMdd").isValid();
}

bool EsHora(const QByteArray& v) {
    // Digits are checked first, so toInt never sees a letter. A value of 235960 fails on the
    // seconds.
    return SonDigitos(v) && v.left(2).toInt() < 24 && v.mid(2, 2).toInt() < 60 &&
           v.mid(4, 2).toInt() < 60;
}

bool EsCuit(const QByteArray& v) {
    return Reglas::CuitValido(v);
}

bool SinMinusculas(const QByteArray& v) {
    const QString t = ComoTexto(v);
    // The comparison is on decoded text, so accented lower-case letters such as 0xE9 are caught
    // too.
    return t.toUpper() == t;
}

// The first character that the reduced notes text never holds; -1 when there is none.
qsizetype NoReducido(const QByteArray& v) {
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char c = v.at(i);
        // Only ASCII letters, digits and spaces pass. Any accented byte or punctuation returns its
        // index.
        if (!(c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
              (c >= 'a' && c <= 'z')))
            return i;
    }
    return -1;
}

// The problem of a field, or an empty text when the field is right; `posicion` starts at the
// field's first position and moves to the character at fault where one is named.
QString Problema(const Diseno::Campo& c, const QByteArray& v, int* posicion) {
    switch (c.clase) {
    case Clase::Literal:
        return v == c.texto ? QString()
                            : QStringLiteral("debe decir \"%1\" y dice %2.")
                                  .arg(QString::fromLatin1(c.texto), Citado(v));
    case Clase::Texto:
        return {};
    case Clase::Mayusculas:
        return SinMinusculas(v) ? QString()
                                : QStringLiteral("hay minúsculas en %1.").arg(Citado(v));
    case Clase::Reducido: {
        const qsizetype i = NoReducido(v);
        if (i < 0)
            return {};
        *posicion = c.desde + int(i);
        return QStringLiteral("%1 no es una letra sin acento, un dígito ni un blanco.")
            .arg(Citado(v.mid(i, 1)));
    }
    case Clase::Digitos:
        return SonDigitos(v) ? QString()
                             : QStringLiteral("se esperaban dígitos y dice %1.").arg(Citado(v));
    case Clase::Fecha:
        return EsFecha(v) ? QString()
                          : QStringLiteral("%1 no es una fecha válida ni ceros.").arg(Citado(v));
    case Clase::Hora:
        return EsHora(v) ? QString() : QStringLiteral("%1 no es una hora válida.").arg(Citado(v));
    case Clase::Cuit:
        return EsCuit(v) ? QString() : QStringLiteral("%1 no es un CUIT válido.").arg(Citado(v));
    case Clase::CuitOCeros:
        // Eleven zeros pass as an absent CUIT before the check rule is tried.
        return v == "00000000000" || EsCuit(v)
                   ? QString()
                   : QStringLiteral("%1 no es un CUIT válido ni ceros.").arg(Citado(v));
    }
    return {};
}

} // namespace

void VerificarCaracteres(qint64 numero, const QByteArray& r, const QByteArray& tipo,
                         Informe& informe) {
    bool control = false, fuera = false;
    for (int i = 0; i < r.size(); ++i) {
        const auto b = static_cast<unsigned char>(r.at(i));
        // Each kind is reported only at its first occurrence, with a 1-based column.
        if ((b < 32 || b == 0x7F) && !control) {
            control = true;
            informe.Agregar(Informe::Registro(numero, tipo, i + 1),
                            QStringLiteral("carácter de control (código %1).").arg(b));
        } else if (b >= 0x80 && Caracter(b) == 0 && !fuera) {
            fuera = true;
            informe.Agregar(Informe::Registro(numero, tipo, i + 1),
                            QStringLiteral("el byte 0x%1 no es un carácter de Windows-1252.")
                                .arg(QString::number(b, 16).toUpper()));
        }
    }
}

QString ComoTexto(const QByteArray& bytes) {
    QString t;
    t.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t u = Caracter(b);
        // Control bytes become spaces and undefined ones U+FFFD, so messages never carry raw
        // control characters.
        t += b < 32 || b == 0x7F ? QChar(u' ') : u == 0 ? QChar(QChar::ReplacementCharacter) : QChar(u);
    }
    return t;
}

QByteArray Tomar(const QByteArray& registro, int desde, int ancho) {
    // desde is 1-based. mid clips at the record's end, so a short record yields a shorter or empty
    // value.
    return registro.mid(desde - 1, ancho);
}

bool SonDigitos(const QByteArray& valor) {
    if (valor.isEmpty())
        return false;
    for (char c : valor)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void Verificar(qint64 numero, const QByteArray& registro, const Diseno::Registro& diseno,
               Informe& informe) {
    const QByteArray tipo(diseno.tipo, 2);
    VerificarCaracteres(numero, registro, tipo, informe);
    for (const Diseno::Campo& c : diseno.campos) {
        int posicion = c.desde;
        const QString problema = Problema(c, Tomar(registro, c.desde, c.ancho), &posicion);
        if (!problema.isEmpty())
            informe.Agregar(Informe::Registro(
                                numero, tipo, posicion,
                                c.clase == Clase::Literal ? QString() : QString::fromUtf8(c.texto)),
                            problema);
    }
}

QString VerificadorCalculado(const QByteArray& r, const Diseno::Registro& diseno01) {
    using namespace Diseno;
    const auto tomar = [&](const char* nombre) {
        const Campo& c = CampoDe(diseno01, nombre);
        return Tomar(r, c.desde, c.ancho);
    };
    const QByteArray cuit = tomar(R01::Cuit);
    // The declaration is the period followed directly by the sequence.
    const QByteArray declaracion = tomar(R01::Periodo) + tomar(R01::Secuencia);
    const QByteArray contador = tomar(R01::CuitContador);
    const QByteArray hora = tomar(R01::Hora);
    return Reglas::NumeroVerificador(cuit, declaracion, contador, hora);
}

} // namespace Campos
