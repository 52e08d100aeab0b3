/*
 * Pure functions over digit strings and dates, with no state: the CUIT check, its dashed form,
 * record 01's CRC-16 and verifier number, and the official due date.
 */
#include "Reglas.h"

namespace Reglas {

namespace {

bool SoloDigitos(const QByteArray& v) {
    if (v.isEmpty())
        return false;
    for (char c : v)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Pads on the left with zeros to 15; a longer value comes back unchanged, so NumeroVerificador
// refuses those first.
QByteArray Quince(const QByteArray& digitos) {
    return digitos.rightJustified(15, '0');
}

} // namespace

bool CuitValido(const QByteArray& d) {
    if (d.size() != 11 || !SoloDigitos(d))
        return false;
    static const char* const prefijos[] = {"20", "23", "24", "27", "30", "33", "34", "50", "55"};
    bool conocido = false;
    for (const char* p : prefijos)
        conocido = conocido || d.startsWith(p);
    if (!conocido)
        return false;
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (d.at(i) - '0') * pesos[i];
    // A sum of 99 leaves 0, so resto is 11 and the check digit must be 0. A sum of 100 leaves 1,
    // so resto is 10 and the CUIT is refused.
    const int resto = 11 - suma % 11;
    if (resto == 10)
        return false;
    return (resto == 11 ? 0 : resto) == d.at(10) - '0';
}

QString CuitConGuiones(const QString& d) {
    if (d.size() != 11)
        return d;
    return d.left(2) + u'-' + d.mid(2, 8) + u'-' + d.right(1);
}

quint16 Crc16(const QByteArray& bytes) {
    quint16 crc = 0xFFFF;
    // Most significant bit first: each byte enters the high half, and each of the eight shifts
    // feeds back the polynomial when the top bit falls out.
    for (char c : bytes) {
        crc ^= quint16(quint8(c) << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString NumeroVerificador(const QByteArray& cuit, const QByteArray& declaracion,
                          const QByteArray& contador, const QByteArray& hora) {
    for (const QByteArray& v : {cuit, declaracion, contador, hora})
        if (!SoloDigitos(v) || v.size() > 15)
            return {};
    if (hora.size() != 6)
        return {};
    // With hora "143507", hora.at(3) is '5', the units digit of the minutes. A CRC of 4660, padded
    // to "04660", then gives "504660".
    const quint16 crc =
        Crc16(Quince(cuit) + Quince(declaracion) + Quince(contador) + Quince(hora));
    // Five digits hold 0 to 65535; the sixth, in front, is the units digit of the minutes.
    return QChar::fromLatin1(hora.at(3)) + QStringLiteral("%1").arg(crc, 5, 10, QLatin1Char('0'));
}

QDate VencimientoOficial(int digito, int anio, int mes) {
    if (digito < 0 || digito > 9 || mes < 1 || mes > 12)
        return {};
    // Five months after the first day of the closing month, then 12 days plus half the digit
    // rounded down: digit 5 adds 14 days, which lands on the 15th.
    const QDate dia = QDate(anio, mes, 1).addMonths(5).addDays(12 + digito / 2);
    switch (dia.dayOfWeek()) {
    case Qt::Saturday:
        return dia.addDays(2);
    case Qt::Sunday:
        return dia.addDays(1);
    default:
        return dia;
    }
}

} // namespace Reglas
