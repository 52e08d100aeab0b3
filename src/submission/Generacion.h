#pragma once
// The records of the submission file of one declaration, built from what is stored: shows
// nothing, writes nothing and reads no working state. The caller writes the records, packs
// them and tells the user.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

struct ClaveDDJJ;
namespace plataforma {
class Conexion;
}

namespace Generacion {

// Called while the books' records are built: how many of `total` are done. The last call
// gives hechos == total, also when a book's record is refused and the list stops there.
using Progreso = std::function<void(qint64 hechos, qint64 total)>;

struct Resultado {
    // The lines built, records 01 to 08 in the file's order, each in Windows-1252 with no
    // control characters and without its LF. All of them when motivos is empty.
    QList<QByteArray> registros;
    // Why the file cannot be generated, each reason followed by LF and CR; empty when the
    // records are complete.
    QString motivos;
    // Six digits, known once record 01 is built.
    QString nroVerificador;
};

// The records of the declaration `clave` in `base`. `llevaLibros` and `estadoLibros`: the
// books state of the declaration (0 no books / 1 books / 2 the special group, and whether
// every required book is listed), as the declaration has them stored. The taxpayer is read
// from the host's files. Throws plataforma::ErrorBase, its description ending with the
// record being built ("(Registro 5)").
Resultado Registros(plataforma::Conexion& base, const ClaveDDJJ& clave, quint8 llevaLibros,
                    qint16 estadoLibros, const Progreso& progreso = {});

} // namespace Generacion
