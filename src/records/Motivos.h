#pragma once
// Reasons that both the printing of the form and the generation of the submission file give
// when a section is not ready, written once so that both tell the same.
#include <QString>

namespace Motivos {

// What ends each reason of the list.
inline const QString kFin = QStringLiteral("\n\r");

// A taxpayer that keeps no corporate books whose books record still says it keeps them.
// Told as the list's last line, with no end of its own.
inline const QString kActualizarLibros =
    QStringLiteral("Antes de realizar la impresión debe entrar a la pantalla "
                   "'Libros Societarios'") +
    kFin + QStringLiteral("para actualizar los datos.");

// An audit report with qualifications whose notes text was not entered.
inline const QString kFaltanNotas = QStringLiteral("- Falta ingresar las Notas al Informe.");

} // namespace Motivos
