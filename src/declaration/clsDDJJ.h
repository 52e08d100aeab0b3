#pragma once
// The headers of the taxpayer's sworn declarations (table DDJJ), the balance rules, and
// the delete of a declaration with every section that hangs from it.
// A null QDate is the zero date: the date was not entered.
#include "records/RegistroSeccion.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

class clsDDJJ : public RegistroSeccion {
public:
    // A statement with its bound values, for a grid that re-queries and re-sorts it.
    struct Consulta {
        QString sql;
        QVariantList parametros;
    };
    // One entry of a code list: the value it yields and the text it shows.
    struct Codigo {
        int codigo = 0;
        QString descripcion;
    };

    clsDDJJ();

    // Keeps the connection and the taxpayer whose declarations this object works on; no row
    // is current.
    void Inicializar(plataforma::Conexion& base, const QString& lcuit);

    // The grid's list: period, balance description, sequence, balance type; newest period
    // first, then by the balance type's description.
    Consulta CargarData() const;
    static QList<Codigo> CargarTipoBalance(plataforma::Conexion& base);
    static QList<Codigo> CargarSecuencia(plataforma::Conexion& base);

    // Makes the taxpayer's first declaration of that period and balance type the current
    // one and loads it into the properties. Clears the edit flag. False (nothing changes
    // but the flag) when there is none.
    bool Buscar(qint32 lperiodo, quint8 ltipobalance);
    bool modificando() const { return modificar_; }
    // A new row takes the keys and Hora; an edit keeps them. FechaDesde is written only
    // when it is not the zero date. The written row becomes the current one.
    void Grabar();
    // Deletes the current declaration and its rows in notas, detallelibros, informe,
    // libros, profesional and otros, all or nothing.
    void Eliminar();

    // The message that refuses these data, or "" when they are acceptable. While editing,
    // the statements date is checked against the report of the declaration being edited.
    QString ValidarDatosObjeto(qint32 lperiodo, quint8 ltipobalance,
                               const QDate& lestadocontable) const;
    // True when the declaration's books were entered under this legal-form group, or it
    // has no books record yet.
    bool ObtenerVerificacion(quint8 grupo) const;

    qint16 NumeroBalance() const { return numeroBalance_; }
    void setNumeroBalance(qint16 v) { numeroBalance_ = v; }
    const QDate& FechaDesde() const { return fechaDesde_; }
    void setFechaDesde(const QDate& v) { fechaDesde_ = v; }
    const QDate& FechaEstados() const { return fechaEstados_; }
    void setFechaEstados(const QDate& v) { fechaEstados_ = v; }
    const QString& Email() const { return email_; }
    void setEmail(const QString& v) { email_ = v; }
    const QDateTime& Hora() const { return hora_; }
    void setHora(const QDateTime& v) { hora_ = v; }

private:
    bool ExisteBalance(qint32 lperiodo, quint8 ltipobalance) const;
    bool TipoBalanceCompleto(quint8 ltipobalance) const;

    qint16 numeroBalance_ = 0;
    QDate fechaDesde_;
    QDate fechaEstados_;
    QString email_;
    QDateTime hora_;
};
