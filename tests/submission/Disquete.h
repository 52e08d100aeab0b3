#pragma once
// A temporary installation with one declaration of the demo company 30704155294
// (Metalúrgica Río Cuarto S.A., legal-form group 4, keeps books) entered through the record
// classes, a private working folder, boxes and modal screens answered and recorded, and
// the submission file read back through the real packer.
#include "Instalacion.h"
#include "UiCajas.h"
#include "state/modPrincipal.h"
#include "declaration/clsDDJJ.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "submission/Empaquetado.h"
#include "submission/clsGenerarDisquete.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace Disquete {

inline const QString kCuit = QStringLiteral("30704155294");
constexpr qint32 kPeriodo = 2005;
constexpr quint8 kTipoBalance = 1;
inline const QDateTime kHora(QDate(2006, 3, 15), QTime(14, 27, 9));

inline QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(datos);
}

class Entorno {
public:
    explicit Entorno(const QString& cuit = kCuit, qint16 secuencia = 0) : secuencia_(secuencia) {
        if (QCoreApplication::organizationName().isEmpty())
            QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
        QDir(trabajo_.path()).mkpath(QStringLiteral("trabajo"));
        QSettings().setValue(QStringLiteral("Trabajo/Directorio"), Trabajo());
        instalacion_.Preparar(cuit);
        modPrincipal::PeriodoActual = kPeriodo;
        modPrincipal::SecuenciaActual = secuencia_;
        modPrincipal::TipoBalanceActual = kTipoBalance;
        modPrincipal::GrupoFormaJuridica = 4;
        modPrincipal::LlevaLibros = 1;
        modPrincipal::EstadoLibros = 1;
        modPrincipal::FormaJuridicaVerificada = true;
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

    // --- the sections, with values that show padding, cutting, zeros and capitals ---------
    void Encabezado(const QString& email = QStringLiteral("contable@metalurgica.example")) {
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, cuit());
        d.setPeriodo(kPeriodo);
        d.setSecuencia(secuencia_);
        d.setTipobalance(kTipoBalance);
        d.setNumeroBalance(1);
        d.setFechaEstados(QDate(2005, 6, 30));
        d.setEmail(email);
        d.setHora(kHora);
        d.Grabar();
    }
    clsProfesional Profesional() const {
        clsProfesional p;
        p.Inicializar(*modPrincipal::BaseDatos, {cuit(), kPeriodo, secuencia_, kTipoBalance});
        p.setProfesional(QStringLiteral("Gómez, Ana María"));
        p.setCuitContador(QStringLiteral("20-12345678-6"));
        p.setCuitEstudio(QStringLiteral("30-71234560-4"));
        p.setConsejo(5);
        p.setTomo(12);
        p.setFolio(345);
        return p;
    }
    clsInforme Informe() const {
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {cuit(), kPeriodo, secuencia_, kTipoBalance});
        i.setTipoInforme(1);
        i.setOpinion(1);
        i.setAlcance(1);
        i.setFechainforme(QDate(2006, 3, 10));
        i.setFechavenci(QDate(2006, 5, 15));
        i.setMarcafecha(1);
        return i;
    }
    clsLibro Libro() const {
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {cuit(), kPeriodo, secuencia_, kTipoBalance});
        l.setFormajuridica(4);
        l.setSubdiarios(1);
        l.setAutoridad(QStringLiteral("Inspección General de Justicia"));
        l.setNroautorizacion(QStringLiteral("4567"));
        l.setFechaautorizacion(QDate(2004, 8, 1));
        l.setInscripta(1);
        l.setRegistro(QStringLiteral("Registro Público de Comercio"));
        l.setLibro(12);
        l.setFolio(3456);
        l.setLey(195501984);
        l.setNroinscripcion(QStringLiteral("ins-12345"));
        l.setFechafincontrato(QDate(2050, 12, 31));
        l.setLlevalibro(1);
        return l;
    }
    clsOtros Otros() const {
        clsOtros o;
        o.Inicializar(*modPrincipal::BaseDatos, {cuit(), kPeriodo, secuencia_, kTipoBalance});
        o.setFormulario(713);
        o.setNVerificador(4521);
        o.setMoneda(1);
        return o;
    }
    void Libro(qint16 tipo, const QString& nombre, const QString& rubrica, const QDate& fecha,
               qint32 folio, qint32 inventario = 0) {
        clsDetalleLibros d;
        d.Inicializar(*modPrincipal::BaseDatos, {cuit(), kPeriodo, secuencia_, kTipoBalance});
        d.setTipolibro(tipo);
        d.setNombrelibro(nombre);
        d.setNrorubrica(rubrica);
        d.setFecharubrica(fecha);
        d.setUltimofolio(folio);
        d.setNroinventario(inventario);
        d.Grabar();
    }
    // Three books entered out of the order of their descriptions.
    void TresLibros() {
        Libro(9, QStringLiteral("Caja chica"), QStringLiteral("C000007"), QDate(2002, 1, 3), 9);
        Libro(1, QString(), QStringLiteral("A000123"), QDate(2000, 5, 2), 45);
        Libro(8, QString(), QStringLiteral("B000045"), QDate(2001, 4, 2), 120, 17);
    }
    // The stored notes text, in rows of 200 characters as the notes screen keeps it.
    void Notas(const QString& texto) {
        for (qsizetype desde = 0, orden = 1; desde < texto.size(); desde += 200, ++orden)
            modPrincipal::BaseDatos->Ejecutar(
                QStringLiteral("INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, ORDEN, "
                               "DETALLE) VALUES (?, ?, ?, ?, ?, ?)"),
                {cuit(), kPeriodo, secuencia_, kTipoBalance, orden, texto.mid(desde, 200)});
    }
    // 450 letters: three records 06.
    static QString Texto450() {
        QString t;
        for (int i = 0; i < 450; ++i)
            t += QChar(u'a' + i % 26);
        return t;
    }
    template <typename T> static void Grabar(T registro) { registro.Grabar(); }

    // Every section entered and complete.
    void Completa() {
        Encabezado();
        Grabar(Profesional());
        Grabar(Informe());
        Grabar(Libro());
        TresLibros();
        Notas(Texto450());
        Grabar(Otros());
    }

    // --- the generation ------------------------------------------------------------------------
    bool Generar() {
        return Generar(modPrincipal::CuitActual, modPrincipal::PeriodoActual,
                       modPrincipal::SecuenciaActual, modPrincipal::TipoBalanceActual);
    }
    // A declaration given by its keys, whatever the working state holds.
    bool Generar(const QString& cuit, qint32 periodo, qint16 secuencia, quint8 tipobalance) {
        clsGenerarDisquete g(*modPrincipal::BaseDatos, modPrincipal::LlevaLibros, modPrincipal::EstadoLibros);
        const bool r = g.GenerarDisquete(cuit, periodo, secuencia, tipobalance);
        cantidad_ = g.cantidadRegistros();
        verificador_ = g.nroVerificador();
        return r;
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
        return Leer(salida);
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
