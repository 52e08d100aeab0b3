#pragma once
// The two rules of the file format that a receiver computes: the CUIT's check digit and the
// verifier number of record 01. Written from the format's description alone, so that the
// checker does not repeat the writer's mistakes.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace Reglas {

// Eleven digits with a known kind-of-person prefix and the right check digit: weights
// 5,4,3,2,7,6,5,4,3,2 over the first ten, 11 less the sum modulo 11 (11 gives 0; 10 has no
// check digit, so no valid CUIT gives it).
bool CuitValido(const QByteArray& digitos);

// "xx-xxxxxxxx-x" of eleven digits; any other text comes back unchanged.
QString CuitConGuiones(const QString& digitos);

// CRC-16/CCITT-FALSE: polynomial 0x1021, start 0xFFFF, no reflection, no final XOR.
quint16 Crc16(const QByteArray& bytes);

// The six-digit verifier number of the taxpayer's CUIT, the period followed by the sequence,
// the accountant's CUIT and the time "hhmmss", all digits: each written as 15 digits, joined,
// their CRC as six digits whose first (always 0) becomes the units digit of the minutes.
// Empty when a value is not digits or the time is not six characters.
QString NumeroVerificador(const QByteArray& cuit, const QByteArray& declaracion,
                          const QByteArray& contador, const QByteArray& hora);

// The official due date of the declaration of a taxpayer whose CUIT ends in `digito`, for
// statements that close in that year and month: the fifth month after the closing, on the
// 13th for digits 0 and 1, the 14th for 2 and 3, the 15th for 4 and 5, the 16th for 6 and 7,
// the 17th for 8 and 9, on the next Monday when that day is a Saturday or a Sunday. Null for a
// digit that is not one or a month that is not.
QDate VencimientoOficial(int digito, int anio, int mes);

} // namespace Reglas
