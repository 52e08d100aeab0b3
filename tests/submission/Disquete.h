#pragma once
// A temporary installation for one declaration of the demo company 30704155294
// (Metalúrgica Río Cuarto S.A., legal-form group 4, keeps books), built through
// ConstructorDeclaracion; a private working folder, boxes and modal screens answered and
// recorded, and the submission file read back through the real packer.
#include "Archivos.h"
#include "ConstructorDeclaracion.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "app/GenerarPresentacion.h"
#include "records/ClaveDDJJ.h"
#include "state/modPrincipal.h"
#include "submission/Empaquetado.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace Disquete {

class Entorno {
public:
    explicit Entorno(const QString& cuit = ConstructorDeclaracion::kCuit, qint16 secuencia = 0)
        : secuencia_(secuencia) {
        if (QCoreApplication::organizationName().isEmpty())
            QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
        QDir(trabajo_.path()).mkpath(QStringLiteral("trabajo"));
        QSettings().setValue(QStringLiteral("Trabajo/Directorio"), Trabajo());
        instalacion_.Preparar(cuit);
        ddjj().Seleccionar();
        // Each generation's working files go with it: the body the destination screen was
        // handed is kept here for the checks.
        cajas_.AlAbrirPantalla([this](QDialog& pantalla) {
            const QString carpeta = pantalla.property("pathOrigen").toString();
            if (carpeta.isEmpty())
                return;
            carpetaCuerpo_ = carpeta;
            const QString origen = QDir(carpeta).filePath(pantalla.property("fileOrigen").toString());
            modoCuerpo_ = QFile::permissions(origen);
            QFile::remove(Cuerpo());
            QFile::copy(origen, Cuerpo());
        });
    }
    ~Entorno() { QSettings().remove(QStringLiteral("Trabajo/Directorio")); }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    // The working folder, with its final "/".
    QString Trabajo() const { return trabajo_.filePath(QStringLiteral("trabajo")) + u'/'; }
    QString Fuera(const QString& nombre) const { return trabajo_.filePath(nombre); }
    // A copy of the packed body the last destination screen was handed, its folder (the
    // generation's own, gone once the generation ends) and its mode there.
    QString Cuerpo() const { return trabajo_.filePath(QStringLiteral("cuerpo-entregado")); }
    const QString& CarpetaCuerpo() const { return carpetaCuerpo_; }
    QFile::Permissions ModoCuerpo() const { return modoCuerpo_; }
    Instalacion& instalacion() { return instalacion_; }
    UiCajas& cajas() { return cajas_; }
    const QString& cuit() const { return modPrincipal::CuitActual; }
    qint16 secuencia() const { return secuencia_; }

    // The declaration of this taxpayer and sequence, 2005, type 1, in the working database.
    ConstructorDeclaracion ddjj() const {
        return ConstructorDeclaracion::Actual(ConstructorDeclaracion::Clave(cuit(), secuencia_));
    }

    // --- the generation ------------------------------------------------------------------------
    bool Generar() {
        return Generar(modPrincipal::CuitActual, modPrincipal::PeriodoActual,
                       modPrincipal::SecuenciaActual, modPrincipal::TipoBalanceActual);
    }
    // A declaration given by its keys, whatever the working state holds, as the declaration
    // screen generates it: true when the file was generated and the destination screen closed.
    bool Generar(const QString& cuit, qint32 periodo, qint16 secuencia, quint8 tipobalance) {
        const clsGenerarDisquete::Resultado r = GenerarPresentacion(
            nullptr, *modPrincipal::BaseDatos, ClaveDDJJ{cuit, periodo, secuencia, tipobalance},
            modPrincipal::LlevaLibros, modPrincipal::EstadoLibros);
        cantidad_ = r.cantidadRegistros;
        verificador_ = r.nroVerificador;
        return r.fin == clsGenerarDisquete::Fin::Generado;
    }
    qint32 cantidad() const { return cantidad_; }
    const QString& verificador() const { return verificador_; }

    // What the packed body gives back through "pakrun /D": the header line and the records.
    QByteArray Desempaquetado() const {
        const QString salida = trabajo_.filePath(QStringLiteral("vuelta.txt"));
        QFile::remove(salida);
        QProcess p;
        p.start(instalacion_.ruta(QStringLiteral("pakrun")),
                {QStringLiteral("/D"), Cuerpo(), salida});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return "pakrun /D falló: " + p.readAllStandardError();
        return Archivos::Leer(salida);
    }
    // The record lines, without the header line and without their LF.
    QList<QByteArray> Registros() const {
        QList<QByteArray> lineas = Desempaquetado().split('\n');
        if (!lineas.isEmpty() && lineas.last().isEmpty())
            lineas.removeLast();
        if (!lineas.isEmpty())
            lineas.removeFirst();
        return lineas;
    }
    // The first record of that type, or empty.
    QByteArray Registro(const QByteArray& tipo) const {
        for (const QByteArray& r : Registros())
            if (r.startsWith(tipo))
                return r;
        return {};
    }
    // Files and folders left in the working folder.
    QStringList ArchivosDeTrabajo() const {
        return QDir(Trabajo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::Name);
    }

private:
    QTemporaryDir trabajo_;
    Instalacion instalacion_;
    UiCajas cajas_;
    qint16 secuencia_;
    qint32 cantidad_ = 0;
    QString verificador_;
    QString carpetaCuerpo_;
    QFile::Permissions modoCuerpo_;
};

} // namespace Disquete
