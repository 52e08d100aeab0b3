#pragma once
// The declaration's verifier number: six digits that identify one generated declaration,
// the same in record 01, in the destination file's name and on the printed form.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Verificador {

// From the taxpayer's CUIT, the period, the sequence, the accountant's CUIT (each CUIT with
// or without dashes) and the declaration's time "hhmmss". The first digit is the units
// digit of the minutes (the time's fourth character); the other five are Quorvel's answer
// read as 0 to 65535.
QString ObtenerNroVerificador(const QString& cuit, qint32 periodo, qint16 secuencia,
                              const QString& cuitContador, const QString& hora);

// The time the number is computed from: the declaration's creation time (clsDDJJ::Hora)
// as "hhmmss", or "000000" when the declaration has none.
QString HoraVerificador(const QDateTime& hora);

// The number of one declaration, as the submission file and the printed form both show it.
QString NroVerificadorDeclaracion(const QString& cuit, qint32 periodo, qint16 secuencia,
                                  const QString& cuitContador, const QDateTime& hora);

} // namespace Verificador
