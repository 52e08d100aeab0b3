#pragma once
// Whether a submission file is the one Velmora wrote: its SHA-256 (of the volumes one after
// the other) against a SHA-256 the user gives, or against the record of generated files of
// a Velmora database (Qel.mdb), opened read-only. Reads only what it is given.
#include <QString>
#include <QStringList>

class Informe;

namespace Huella {

// SHA-256 in lowercase hexadecimal of the volumes in order, and of each one; empty when one
// of them is not a regular file that can be read whole.
struct Huellas {
    QString total;
    QStringList volumenes;
};
Huellas Calcular(const QStringList& rutas);

// Compares with the SHA-256 given (any case, blanks around ignored); the result goes to the
// report: a note when it matches, a problem when it does not.
void CompararCon(const QString& esperado, const Huellas& h, Informe& informe);

// Looks the file up in the record of generated files of the database at `base`.
void BuscarEnBase(const QString& base, const Huellas& h, int cantidadVolumenes,
                  Informe& informe);

} // namespace Huella
