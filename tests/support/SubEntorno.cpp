/*
 * Sets up and undoes the submission tests' environment. The constructor puts settings and standard
 * paths in test mode, creates the working folder with a blank in its name, records it in the
 * settings and points the program folder at the build's bin. The destructor removes the setting
 * and restores the program folder it found.
 */
#include "SubEntorno.h"

#include "Archivos.h"

#include "state/modPrincipal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString ClaveTrabajo = QStringLiteral("Trabajo/Directorio");
}

SubEntorno::SubEntorno()
    : UiCajas(SinRespuesta::Negativa), carpetaAnterior_(modPrincipal::CarpetaPrograma()) {
    QStandardPaths::setTestModeEnabled(true);
    // The default QSettings relies on the application's organization name, so a name is set only
    // when none is set yet.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QDir(raiz_.path()).mkpath(QStringLiteral("trabajo con blanco"));
    QSettings().setValue(ClaveTrabajo, raiz_.filePath(QStringLiteral("trabajo con blanco")));
    modPrincipal::FijarCarpetaPrograma(QStringLiteral(VELMORA_BIN_DIR));
}

SubEntorno::~SubEntorno() {
    QSettings().remove(ClaveTrabajo);
    modPrincipal::FijarCarpetaPrograma(carpetaAnterior_);
}

QString SubEntorno::Trabajo() const {
    return raiz_.filePath(QStringLiteral("trabajo con blanco")) + QLatin1Char('/');
}

QString SubEntorno::NuevaCarpeta(const QString& nombre) const {
    QDir(raiz_.path()).mkpath(nombre);
    return raiz_.filePath(nombre);
}

void SubEntorno::EmpaquetadorFalso(const QString& carpeta, const QString& guion) const {
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("pakrun"));
    Escribir(ruta, "#!/bin/sh\n" + guion.toUtf8() + "\n");
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program folder now points at the fake packer; the destructor restores the folder seen at
    // construction, not bin.
    modPrincipal::FijarCarpetaPrograma(carpeta);
}

QByteArray SubEntorno::Leer(const QString& ruta) {
    return Archivos::Leer(ruta);
}

void SubEntorno::Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    // A file that cannot be opened is left untouched and nothing is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(datos);
}

QString SubEntorno::Pakrun() {
    return QDir(QStringLiteral(VELMORA_BIN_DIR)).filePath(QStringLiteral("pakrun"));
}
