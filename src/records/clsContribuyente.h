#pragma once
// The taxpayer as the host module Pelvar keeps it in "..\koru.mdb" and "..\sistema.mdb".
// Only reads: both host files are opened read-only.
#include "platform/Conexion.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

class clsContribuyente {
public:
    // Opens "..\koru.mdb". Throws plataforma::ErrorBase naming the file when it is missing
    // or is not a database.
    clsContribuyente();

    // Reads the taxpayer whose cuit is lcuit. Without such a taxpayer the properties stay as
    // they were. A Null name throws plataforma::ErrorBase naming the field, and leaves the
    // properties untouched. Without a "Principal" activity codactiv is empty.
    void Inicializar(const QString& lcuit);

    // The readable fiscal address; empty without a fiscal address. Opens "..\sistema.mdb"
    // on each call (throws naming the file when it cannot).
    QString DomicilioFiscal();
    // The fiscal address's thirteen values as the host keeps them (street, number, sector,
    // tower, floor, office, block, neighbourhood, its type, town, district, province code,
    // postal code); empty without a fiscal address.
    QVariantList DomicilioFiscalCampos();
    // Postal code of the fiscal address; empty without one.
    QString ObtenerCP();

    const QString& descripcion() const { return descripcion_; }
    void setDescripcion(const QString& v) { descripcion_ = v; }
    qint16 mescierre() const { return mescierre_; }
    void setMescierre(qint16 v) { mescierre_ = v; }
    qint16 formajuridica() const { return formajuridica_; }
    void setFormajuridica(qint16 v) { formajuridica_ = v; }
    qint16 tipopersona() const { return tipopersona_; }
    void setTipopersona(qint16 v) { tipopersona_ = v; }
    const QString& codactiv() const { return codactiv_; }
    void setCodactiv(const QString& v) { codactiv_ = v; }
    // The host's internal number of the taxpayer, kept whole (it can exceed 16 bits).
    qint32 contrib() const { return contrib_; }
    void setContrib(qint32 v) { contrib_ = v; }

    // "" when the value is Null or only blanks, else etiqueta + valor (valor untrimmed).
    static QString Etiquetar(const QString& etiqueta, const QVariant& valor);

    // The host's folder, where "koru.mdb" and "sistema.mdb" are looked for: the one fixed
    // (the start-up fixes the program folder's parent), else the executable folder's parent.
    static void FijarCarpetaHost(const QString& carpeta);
    static QString CarpetaHost();
    // Full path of a file in the host's folder.
    static QString RutaHost(const QString& archivo);

    // The books indicator of a legal-form code: 0 keeps no corporate books (78, 191, 902),
    // 2 the special group (108, 116, 125, 175), 1 every other form.
    static quint8 CalcularLlevaLibros(qint16 formajuridica);

private:
    QString ObtenerActividad();
    QSqlQuery DomicilioFiscalFila();

    plataforma::ConexionPtr koru_;
    QString descripcion_;
    qint16 mescierre_ = 0;
    qint16 formajuridica_ = 0;
    qint16 tipopersona_ = 0;
    QString codactiv_;
    qint32 contrib_ = 0;
};
