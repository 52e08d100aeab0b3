/*
 * Builds a 256-entry byte table from Polinomio and a carry mask, then folds text or bytes into a
 * four-byte register with it. CrcTablas walks the tables in the given order, each ordered by its
 * primary key. It turns every field into text with TextoDeCampo and feeds the characters through
 * CrcTabla. The register and the last index x carry over between tables, so table order changes
 * the result. CrcArchivo feeds raw file bytes, and Resultado renders the register.
 */
#include "submission/Crc.h"

#include "submission/Formato.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Most significant byte first; xored into the register after each shift whose top bit was set.
constexpr std::array<quint8, 4> Polinomio{0x04, 0xC1, 0x1D, 0xB7};

// Reverses the bit order: 0x01 becomes 0x80, and 0x03 becomes 0xC0.
quint8 reflejar(quint8 b) {
    quint8 r = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (b & (1u << bit))
            r |= quint8(0x80u >> bit);
    return r;
}

// Double quotes inside are doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString nombreSql(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Only ASCII spaces are stripped; tabs and newlines stay.
QString sinBlancos(const QString& t) {
    qsizetype desde = 0, hasta = t.size();
    while (desde < hasta && t.at(desde) == QLatin1Char(' '))
        ++desde;
    while (hasta > desde && t.at(hasta - 1) == QLatin1Char(' '))
        --hasta;
    return t.mid(desde, hasta - desde);
}

struct Columnas {
    std::vector<bool> fecha; // by column index: a DATE/TIME column
    QString orden;           // the primary key's columns, or rowid
};

Columnas columnasDe(plataforma::Conexion& base, const QString& tabla) {
    Columnas c;
    QStringList clave;
    QSqlQuery q = base.Ejecutar(
        QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?) ORDER BY cid"),
        {tabla});
    std::vector<std::pair<int, QString>> pk;
    while (q.next()) {
        const QString tipo = q.value(1).toString();
        c.fecha.push_back(tipo.contains(QLatin1String("DATE")) ||
                          tipo.contains(QLatin1String("TIME")));
        if (q.value(2).toInt() > 0)
            pk.emplace_back(q.value(2).toInt(), nombreSql(q.value(0).toString()));
    }
    std::sort(pk.begin(), pk.end());
    for (const auto& p : pk)
        clave << p.second;
    c.orden = clave.isEmpty() ? QStringLiteral("rowid") : clave.join(QLatin1Char(','));
    return c;
}


// A date column's ISO text ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss") as "dd/MM/yyyy hh:mm:ss";
// empty when it is not one. Read by hand: the start-up reads thousands of dates, and the
// general parser with its time-zone look-ups made that the slowest step of the start.
QString textoFechaIso(const QString& t) {
    // Only two lengths are accepted: 10 for a date alone, 19 with the time.
    if (t.size() != 10 && t.size() != 19)
        return {};
    // Reads a fixed run of digits; a sign, blank or any other character fails it.
    auto numero = [&t](int desde, int largo, int& n) {
        n = 0;
        for (int i = desde; i < desde + largo; ++i) {
            const QChar c = t.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            n = n * 10 + (c.unicode() - '0');
        }
        return true;
    };
    int a, m, d, h = 0, mi = 0, s = 0;
    // QDate::isValid rejects month 13, day 31 of a 30-day month, and 29 February outside leap
    // years.
    if (!numero(0, 4, a) || t.at(4) != QLatin1Char('-') || !numero(5, 2, m) ||
        t.at(7) != QLatin1Char('-') || !numero(8, 2, d) || !QDate::isValid(a, m, d))
        return {};
    if (t.size() == 19 &&
        (t.at(10) != QLatin1Char(' ') || !numero(11, 2, h) || t.at(13) != QLatin1Char(':') ||
         !numero(14, 2, mi) || t.at(16) != QLatin1Char(':') || !numero(17, 2, s) ||
         !QTime::isValid(h, mi, s)))
        return {};
    // dd/MM/yyyy HH:mm:ss written digit by digit: a formatted print per date cost more than
    // the rest of the check.
    QString r(19, Qt::Uninitialized);
    QChar* p = r.data();
    // Writes right to left and keeps leading zeros: 5 in two digits is "05".
    auto digitos = [&p](int n, int cuantos) {
        for (int i = cuantos - 1; i >= 0; --i, n /= 10)
            p[i] = QLatin1Char(char('0' + n % 10));
        p += cuantos;
    };
    auto separador = [&p](char c) { *p++ = QLatin1Char(c); };
    // Day, month, then year. A 10-character date leaves h, mi and s at 0, so its time reads
    // "00:00:00".
    digitos(d, 2);
    separador('/');
    digitos(m, 2);
    separador('/');
    digitos(a, 4);
    separador(' ');
    digitos(h, 2);
    separador(':');
    digitos(mi, 2);
    separador(':');
    digitos(s, 2);
    return r;
}

} // namespace

// For each index, the reflected byte goes into the top byte, then eight steps shift the register
// left one bit, with byte 0 highest. Byte k's low bit is set when byte k+1 has a bit of
// mascaraAcarreo, so mask 0x80 makes this the plain shift of a 32-bit value. Each finished entry
// is stored with its bytes reversed and each byte reflected.
Crc::Crc(quint8 mascaraAcarreo) {
    for (int i = 0; i < 256; ++i) {
        Bytes4 v{reflejar(quint8(i)), 0, 0, 0};
        for (int paso = 0; paso < 8; ++paso) {
            const bool alto = v[0] & 0x80;
            Bytes4 s{};
            for (int k = 0; k < 4; ++k) {
                s[k] = quint8(v[k] << 1);
                if (k < 3 && (v[k + 1] & mascaraAcarreo))
                    s[k] |= 1;
            }
            if (alto)
                for (int k = 0; k < 4; ++k)
                    s[k] ^= Polinomio[k];
            v = s;
        }
        for (int k = 0; k < 4; ++k)
            tabla_[i][k] = reflejar(v[3 - k]);
    }
}

// Byte 0 becomes the high byte of the value.
quint32 Crc::Entrada(int i) const {
    const Bytes4& e = tabla_.at(i);
    return quint32(e[0]) << 24 | quint32(e[1]) << 16 | quint32(e[2]) << 8 | e[3];
}

// FF FF FF FF shifted right by one whole byte, once.
Crc::Bytes4 Crc::RegistroInicial() {
    return {0x00, 0xFF, 0xFF, 0xFF};
}

// Each byte is complemented and written in uppercase hexadecimal, in register order.
QString Crc::Resultado(Bytes4 r) {
    QString t;
    for (quint8 b : r)
        t += QString::number(b ^ 0xFF, 16).toUpper();
    return t;
}

void Crc::Aplicar(Bytes4& r, quint8 x) const {
    for (int k = 0; k < 4; ++k)
        r[k] ^= tabla_[x][k];
}

QString Crc::TextoDeCampo(const QVariant& valor, bool columnaFecha) {
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        // An integer's text with two decimals, without going through a double.
        if (const qlonglong n = valor.toLongLong(); n > -(1LL << 53) && n < (1LL << 53))
            return QString::number(n) + QStringLiteral(",00");
        break;
    default:
        break;
    }
    // An ISO date text is never read as a number: the date is tried first, which spares
    // the number's parser on every date of the reference tables.
    const bool textoFecha = columnaFecha && valor.typeId() == QMetaType::QString;
    if (textoFecha) {
        const QString t = textoFechaIso(valor.toString().trimmed());
        if (!t.isEmpty())
            return t;
    }
    double numero = 0;
    // Formato::LeerNumero decides what counts as a number, and its value is printed with two
    // decimals and a comma: 3.5 gives "3,50".
    if (Formato::LeerNumero(valor, &numero))
        return QString::number(numero, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate) {
        const QDateTime fecha = valor.toDateTime();
        if (fecha.isValid())
            return fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    } else if (columnaFecha && !textoFecha) {
        // A date column whose value is neither a string nor a date type is still tried as ISO
        // text.
        const QString t = textoFechaIso(valor.toString().trimmed());
        if (!t.isEmpty())
            return t;
    }
    // Anything else keeps its text, less leading and trailing spaces.
    return sinBlancos(valor.toString());
}

void Crc::CrcTabla(plataforma::Conexion& base, const QString& tabla, Bytes4& r, quint8& x) const {
    const Columnas columnas = columnasDe(base, tabla);
    QSqlQuery q = base.Ejecutar(QStringLiteral("SELECT * FROM ") + nombreSql(tabla) +
                                QStringLiteral(" ORDER BY ") + columnas.orden);
    while (q.next()) {
        const int campos = q.record().count();
        for (int c = 0; c < campos; ++c) {
            const bool fecha = c < int(columnas.fecha.size()) && columnas.fecha[c];
            for (QChar ch : TextoDeCampo(q.value(c), fecha)) {
                // A digit sets x from its value and r[3]. Every character, digit or not, applies
                // entry x, so "12,00" applies five entries and the comma repeats the one the 2
                // chose.
                if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                    x = quint8(ch.unicode() - '0') ^ r[3];
                Aplicar(r, x);
            }
        }
    }
}

QString Crc::CrcTablas(plataforma::Conexion& base, const QStringList& tablas) const {
    Bytes4 r = RegistroInicial();
    quint8 x = 0;
    for (qsizetype i = 0; i < tablas.size(); ++i) {
        try {
            CrcTabla(base, tablas.at(i), r, x);
        } catch (const plataforma::ErrorBase&) {
            // The index is zero-based within tablas, and one failing table ends the whole
            // computation.
            return QStringLiteral("Falta tabla ") + QString::number(i);
        }
    }
    return Resultado(r);
}

QString Crc::CrcArchivo(const QString& ruta) const {
    // A missing or non-regular path returns text rather than throwing. Only an unreadable file
    // throws: EACCES on open, EIO on a read error.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return QStringLiteral("No Existe");
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw plataforma::ErrorBase(EACCES, QStringLiteral("No se puede leer el archivo ") + ruta +
                                                QStringLiteral("."));
    Bytes4 r = RegistroInicial();
    while (!f.atEnd()) {
        const QByteArray bloque = f.read(65536);
        if (bloque.isEmpty() && f.error() != QFileDevice::NoError)
            throw plataforma::ErrorBase(EIO, QStringLiteral("No se puede leer el archivo ") + ruta +
                                                 QStringLiteral("."));
        // Each byte is taken unsigned, so 0x80 to 0xFF index entries 128 to 255; it is xored with
        // r[3] to pick the entry.
        for (char b : bloque)
            Aplicar(r, quint8(b) ^ r[3]);
    }
    return Resultado(r);
}
