/*
 * Links the program's reference tables to the reference database in the program folder, stamps the
 * program version, and brings the open database's schema up to the program's table descriptions.
 * ActualizarVinculos goes through TablasVinculadas and lets VincularTabla rewrite only the links
 * that differ. ActualizarEsquema drops the change-counting triggers, adds what is missing through
 * AgregarFaltantes, runs the three type changes, then makes the triggers again. The schema
 * functions work on the shared modPrincipal::BaseDatos, which must be open; the link functions
 * take the connection they are given.
 */
#include "app/Vinculos.h"

#include "platform/Version.h"
#include "records/Esquema.h"
#include "state/modPrincipal.h"
#include "ui/Dialogos.h"

#include <QDir>

namespace Vinculos {

// The ten linked tables, built once on the first call and handed out by reference after that.
const QStringList& TablasVinculadas() {
    static const QStringList t{
        QStringLiteral("LibrosSocietarios"), QStringLiteral("MsgConfig"),
        QStringLiteral("Opciones"),          QStringLiteral("OtrasFormasJuridicas"),
        QStringLiteral("Consejos"),          QStringLiteral("Secuencia"),
        QStringLiteral("SociedadLibros"),    QStringLiteral("TablaArbol"),
        QStringLiteral("TipoBalance"),       QStringLiteral("Vencimientos")};
    return t;
}

// The link text: ";DATABASE=", then the program folder, a slash and the reference database's file
// name, then ";".
QString ConexionVinculos() {
    return QStringLiteral(";DATABASE=") + modPrincipal::CarpetaPrograma() + QLatin1Char('/') +
           Version::NombreBaseReferencia() + QLatin1Char(';');
}

void VincularTabla(const QString& tabla, const QString& conexion, plataforma::Conexion& db) {
    // Changes the current folder of the whole process, on every call, before the link is looked
    // up.
    QDir::setCurrent(modPrincipal::CarpetaPrograma());
    QString actual;
    try {
        actual = db.ConexionDeVinculo(tabla);
    } catch (const plataforma::ErrorBase&) {
        actual.clear(); // a failed look-up counts as an absent link
    }
    if (actual == conexion)
        return; // equal, case counted: nothing to do
    // Reached only when the stored link is absent, could not be read, or differs from `conexion`.
    db.GuardarVinculo(tabla, conexion);
}

void ActualizarVinculos(plataforma::Conexion& db) {
    try {
        const QString conexion = ConexionVinculos();
        for (const QString& t : TablasVinculadas())
            VincularTabla(t, conexion, db);
        // The version is stamped only when every link succeeded; an ErrorBase from any link or
        // from this update stops the rest and is shown in a message box, not thrown on.
        db.Ejecutar(QStringLiteral("UPDATE verDB_EXE SET VERSION =?"), {Version::ValorVersion()});
    } catch (const plataforma::ErrorBase& e) {
        Dialogos::MostrarCaja(Dialogos::Caja{
            QMessageBox::NoIcon, QStringLiteral("Velmora"),
            QStringLiteral("Error: ") + QString::number(e.numero()) + QLatin1Char(' ') +
                e.descripcion() + QStringLiteral("\n\r") +
                QStringLiteral("en el módulo ActualizarVinculos."),
            QMessageBox::Ok, QMessageBox::Ok});
    }
}

namespace {

// A no-op unless the column's type is exactly `viejo`; the values pass through a temporary column
// and back, so the column keeps its name and comes back last in the table with type `nuevo`.
void cambiarTipo(const QString& tabla, const QString& columna, const QString& viejo,
                 const QString& nuevo) {
    plataforma::Conexion& db = *modPrincipal::BaseDatos;
    if (db.TipoColumna(tabla, columna) != viejo)
        return;
    // For LEY the temporary column is LEY1.
    const QString tmp = columna + QLatin1Char('1');
    db.Transaccion([&] {
        db.Ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabla, tmp, nuevo));
        db.Ejecutar(QStringLiteral("UPDATE %1 SET %2=%3").arg(tabla, tmp, columna));
        db.Ejecutar(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabla, columna));
        db.Ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabla, columna, nuevo));
        db.Ejecutar(QStringLiteral("UPDATE %1 SET %2=%3").arg(tabla, columna, tmp));
        db.Ejecutar(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabla, tmp));
    });
}

// Names and definition come from the program's own table descriptions.
void AnadirColumna(plataforma::Conexion& db, const QString& tabla, const QString& columna,
                   const QString& definicion) {
    db.Ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabla, columna, definicion));
}

} // namespace

void CambiarTipoColumnaLey() {
    cambiarTipo(QStringLiteral("Libros"), QStringLiteral("LEY"), QStringLiteral("LONG"),
                QStringLiteral("DOUBLE"));
}
void CambiarTipoColumnaNumero() {
    cambiarTipo(QStringLiteral("Profesional"), QStringLiteral("NUMERO"), QStringLiteral("INTEGER"),
                QStringLiteral("LONG"));
}
void CambiarTipoColumnaUltimoFolio() {
    cambiarTipo(QStringLiteral("DETALLELIBROS"), QStringLiteral("ULTIMOFOLIO"),
                QStringLiteral("INTEGER"), QStringLiteral("LONG"));
}

// An empty type is taken to mean the column is absent; an existing column is never altered.
void AgregarColumna(const QString& tabla, const QString& columna, const QString& definicion) {
    plataforma::Conexion& db = *modPrincipal::BaseDatos;
    if (db.TipoColumna(tabla, columna).isEmpty())
        AnadirColumna(db, tabla, columna, definicion);
}

void AgregarFaltantes() {
    plataforma::Conexion& db = *modPrincipal::BaseDatos;
    const QStringList propias = db.TablasPropias();
    for (const Esquema::Tabla& t : Esquema::Tablas()) {
        // Table names are compared without case, as are column names below; a present table only
        // gains its missing columns, each added on its own.
        if (propias.contains(t.nombre, Qt::CaseInsensitive)) {
            const QStringList tiene = db.NombresColumnas(t.nombre);
            for (const Esquema::Columna& c : t.columnas)
                if (!tiene.contains(c.nombre, Qt::CaseInsensitive))
                    AnadirColumna(db, t.nombre, c.nombre, Esquema::Definicion(c));
            continue;
        }
        // A missing table is created together with its indexes inside one Transaccion call.
        db.Transaccion([&] {
            db.Ejecutar(Esquema::SentenciaCrear(t));
            for (const QString& indice : Esquema::SentenciasIndices(t))
                db.Ejecutar(indice);
        });
    }
}

void ActualizarEsquema() {
    // The change-counting triggers name columns, which then could not be dropped: they go
    // first and are made again, as the tables now are, last.
    plataforma::Conexion& db = *modPrincipal::BaseDatos;
    for (const QString& d : Esquema::NombresDisparadores())
        db.Ejecutar(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(d));
    // First what is missing, as a new file has it; then the type changes, which a new
    // file also goes through on its first start.
    AgregarFaltantes();
    // Each type change runs only while its column still has the old type, so running
    // ActualizarEsquema again changes nothing.
    CambiarTipoColumnaLey();
    CambiarTipoColumnaNumero();
    CambiarTipoColumnaUltimoFolio();
    // Made last, on the tables as they now are, because they name columns that the changes above
    // drop.
    db.Transaccion([&] {
        for (const QString& d : Esquema::SentenciasDisparadores())
            db.Ejecutar(d);
    });
}

} // namespace Vinculos
