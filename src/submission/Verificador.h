#pragma once
// The declaration's verifier number: six digits that identify one generated declaration,
// the same in record 01, in the destination file's name and on the printed form.
#include <QString>

namespace Verificador {

// From the working state (CuitActual, PeriodoActual, SecuenciaActual), the accountant's CUIT
// (with or without dashes) and the declaration's time "hhmmss". The first digit is the
// units digit of the minutes (the time's fourth character); the other five are Quorvel's
// answer read as 0 to 65535.
QString ObtenerNroVerificador(const QString& cuitContador, const QString& hora);

} // namespace Verificador
