/*
 * Builds the database file from scratch: every Esquema table with its indexes, then the links to
 * the reference tables over the links connection, then one version row, and closes it.
 */
#include "app/CrearBase.h"

#include "platform/Version.h"
#include "app/Vinculos.h"
#include "records/Esquema.h"
#include "state/modPrincipal.h"
#include "platform/Conexion.h"

#include <QFile>

namespace CrearBase {

void CrearBaseDatos(const QString& nombre) {
    const QString ruta = modPrincipal::RutaPrograma(nombre);
    const QString conexionVinculos = Vinculos::ConexionVinculos();
    try {
        plataforma::ConexionPtr c = plataforma::Conexion::Crear(ruta);
        for (const Esquema::Tabla& t : Esquema::Tablas()) {
            c->Ejecutar(Esquema::SentenciaCrear(t));
            for (const QString& indice : Esquema::SentenciasIndices(t))
                c->Ejecutar(indice);
        }
        for (const QString& t : Vinculos::TablasVinculadas())
            Vinculos::VincularTabla(t, conexionVinculos, *c);
        c->Ejecutar(QStringLiteral("INSERT INTO verDB_EXE VALUES (?)"), {Version::ValorVersion()});
        c->Cerrar();
    } catch (...) {
        // Any failure, of any type, removes the partial file before rethrowing, so no half-built
        // file stays at that path.
        QFile::remove(ruta);
        throw;
    }
}

} // namespace CrearBase
