#pragma once
// The whole check of a submission file given as its volumes, in order.
#include <QStringList>

class Informe;

namespace Verificacion {

// Volumes, body, header line, records, and the file's name against record 01's verifier
// number; every problem goes to the report.
void Verificar(const QStringList& rutas, Informe& informe);

} // namespace Verificacion
