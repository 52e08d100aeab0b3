/*
 * Builds a temporary installation. The constructor copies the reference database, the packer, the
 * help and the report files from the build's bin folder into <raiz>/velmora. It can also load the
 * demo host databases from SQL, and it points the working state at the new folder with no
 * connection open. Preparar then does start-up's work on that folder. The destructor releases the
 * working connection and closes all connections before the temporary folder is removed.
 */
#include "Instalacion.h"

#include "app/CrearBase.h"
#include "platform/Version.h"
#include "app/Vinculos.h"
#include "app/clsInicio.h"
#include "state/modPrincipal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

#include "ui/Idioma.h"

#include <QCoreApplication>

// The tests' application speaks the program's language, as the program's own does.
static void CargarIdioma() {
    Idioma::CargarTraduccionQt(*QCoreApplication::instance());
}
Q_COREAPP_STARTUP_FUNCTION(CargarIdioma)

void Instalacion::CargarSql(const QString& archivoSql, const QString& base) {
    QProcess p;
    p.setStandardInputFile(archivoSql);
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), base});
    // A run that takes longer than a minute, or that sqlite3 ends with a non-zero status (-bail
    // stops at the first failing statement), throws with sqlite3's error output in the message.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error(("sqlite3 falló con " + archivoSql + ": " +
                                  QString::fromLocal8Bit(p.readAllStandardError()))
                                     .toStdString());
}

Instalacion::Instalacion(bool conHost) {
    if (!dir_.isValid())
        throw std::runtime_error("no se pudo crear la carpeta temporal");
    // Test mode sends QStandardPaths to test locations instead of the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(carpeta());
    const QDir bin(QStringLiteral(VELMORA_BIN_DIR));
    QStringList archivos{Version::NombreBaseReferencia(), QStringLiteral("pakrun"),
                         QStringLiteral("VELMORA.hlp")};
    archivos += bin.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    // Files missing from bin are skipped, so a build without reports or help still gets an
    // installation.
    for (const QString& a : archivos)
        if (QFileInfo::exists(bin.filePath(a)))
            QFile::copy(bin.filePath(a), ruta(a));
    // The copied packer gets the permissions of the one in bin, so it keeps whatever execute bits
    // it has there.
    QFile::setPermissions(ruta(QStringLiteral("pakrun")),
                          QFile::permissions(bin.filePath(QStringLiteral("pakrun"))));
    if (conHost) {
        const QDir demo(QStringLiteral(VELMORA_DEMO_SQL_DIR));
        for (const char* h : {"koru", "sistema"}) {
            const QString sql = demo.filePath(QString::fromLatin1(h) + QStringLiteral(".sql"));
            // The host databases go beside the program folder as <raiz>/koru.mdb and
            // <raiz>/sistema.mdb; a missing SQL file leaves that database out.
            if (QFileInfo::exists(sql))
                CargarSql(sql, raiz() + QLatin1Char('/') + QString::fromLatin1(h) +
                                   QStringLiteral(".mdb"));
        }
    }
    modPrincipal::FijarCarpetaPrograma(carpeta());
    // The connection is dropped and the state reset so nothing from an earlier installation in the
    // same process carries over.
    modPrincipal::BaseDatos.reset();
    modPrincipal::ReiniciarEstado();
    modPrincipal::CuitActual.clear();
}

Instalacion::~Instalacion() {
    // Connections are released while the temporary folder still exists, because dir_ is destroyed
    // only after this body ends.
    modPrincipal::BaseDatos.reset();
    plataforma::Conexion::CerrarTodas();
}

void Instalacion::Preparar(const QString& cuit) {
    // Qel.mdb is created only when it is missing, so a second Preparar reuses the existing file.
    if (!QFileInfo::exists(rutaQel()))
        CrearBase::CrearBaseDatos(QStringLiteral("Qel.mdb"));
    clsInicio inicio;
    if (!inicio.AbrirBase(QStringLiteral("Qel"), modPrincipal::BaseDatos))
        throw std::runtime_error("no se pudo abrir Qel.mdb");
    Vinculos::ActualizarVinculos(*modPrincipal::BaseDatos);
    Vinculos::ActualizarEsquema();
    modPrincipal::CuitActual = cuit;
}
