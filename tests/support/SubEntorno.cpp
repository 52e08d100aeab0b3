#include "SubEntorno.h"

#include "app/modPrincipal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString ClaveTrabajo = QStringLiteral("Trabajo/Directorio");
}

SubEntorno::SubEntorno() : carpetaAnterior_(modPrincipal::CarpetaPrograma()) {
    QStandardPaths::setTestModeEnabled(true);
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QDir(raiz_.path()).mkpath(QStringLiteral("trabajo con blanco"));
    QSettings().setValue(ClaveTrabajo, raiz_.filePath(QStringLiteral("trabajo con blanco")));
    modPrincipal::FijarCarpetaPrograma(QStringLiteral(VELMORA_BIN_DIR));
    Dialogos::FijarMostradorCaja([this](const Dialogos::Caja& caja) {
        cajas_ << caja;
        if (alMostrar_)
            alMostrar_(caja);
        if (!respuestas_.isEmpty())
            return respuestas_.takeFirst();
        if (caja.botones & QMessageBox::No)
            return QMessageBox::No;
        return caja.botones & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::NoButton;
    });
}

SubEntorno::~SubEntorno() {
    Dialogos::FijarMostradorCaja({});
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
    modPrincipal::FijarCarpetaPrograma(carpeta);
}

void SubEntorno::Responder(QMessageBox::StandardButton respuesta) {
    respuestas_ << respuesta;
}

void SubEntorno::AlMostrar(std::function<void(const Dialogos::Caja&)> accion) {
    alMostrar_ = std::move(accion);
}

QByteArray SubEntorno::Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SubEntorno::Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(datos);
}

QString SubEntorno::Pakrun() {
    return QDir(QStringLiteral(VELMORA_BIN_DIR)).filePath(QStringLiteral("pakrun"));
}
