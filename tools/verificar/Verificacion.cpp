/*
 * Runs the checks in order. First the volumes are read and joined. Then the packed body is
 * unpacked, its records are checked, and the record count found is compared with volume 1's
 * header. Only after that, and only once a verifier number has reached the report, are the files'
 * names checked.
 */
#include "Verificacion.h"

#include "Contenido.h"
#include "Informe.h"
#include "Volumenes.h"

namespace Verificacion {

namespace {

const QString Sufijo = QStringLiteral("F0780.dat");

// Every volume bears the verifier number followed by "F0780.dat".
void VerificarNombres(const QList<Volumenes::Volumen>& volumenes, const QString& verificador,
                      Informe& informe) {
    // The prefix test is case-sensitive but the full-name test is not. With verifier "504660", the
    // name "504660F0780.DAT" passes, and "504660F0780 (1).dat" is told its right name.
    for (int i = 0; i < volumenes.size(); ++i) {
        const QString& nombre = volumenes.at(i).nombre;
        const QString lugar = Informe::Volumen(i + 1, nombre);
        if (!nombre.startsWith(verificador))
            informe.Agregar(lugar, QStringLiteral("el nombre no comienza con el número "
                                                  "verificador %1 del registro 01.")
                                       .arg(verificador));
        else if (nombre.compare(verificador + Sufijo, Qt::CaseInsensitive) != 0)
            informe.Agregar(lugar,
                            QStringLiteral("el nombre debe ser %1.").arg(verificador + Sufijo));
    }
}

} // namespace

void Verificar(const QStringList& rutas, Informe& informe) {
    const Volumenes::Lectura lectura = Volumenes::Leer(rutas, informe);
    // Stays -1 when there is no body or the body cannot be unpacked; the report then prints no
    // record count.
    qint64 registros = -1;
    if (lectura.cuerpo) {
        if (const std::optional<QByteArray> texto =
                Contenido::Desempaquetar(*lectura.cuerpo, informe)) {
            registros = Contenido::Verificar(*texto, informe);
            const Volumenes::Volumen& primero = lectura.volumenes.first();
            if (primero.registros != registros)
                informe.Agregar(Informe::Volumen(1, primero.nombre, 14),
                                QStringLiteral("indica %1 registros y el archivo tiene %2.")
                                    .arg(primero.registros)
                                    .arg(registros));
        }
    }
    // Counts every file given, whether it could be read or not.
    informe.FijarResumen(int(rutas.size()), registros);
    const QString verificador = informe.declaracion().verificador;
    if (!verificador.isEmpty())
        VerificarNombres(lectura.volumenes, verificador, informe);
}

} // namespace Verificacion
