#pragma once
// The headers of the taxpayer's sworn declarations (table DDJJ), the balance rules, and
// the delete of a declaration with every section that hangs from it.
// A null QDate is the zero date: the date was not entered.
#include "declaration/ClaveDDJJ.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

class clsDDJJ {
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

    // Keeps the taxpayer whose declarations this object works on; no row is current.
    void Inicializar(const QString& lcuit);

    // The grid's list: period, balance description, sequence, balance type; newest period
    // first, then by the balance type's description.
    Consulta CargarData() const;
    static QList<Codigo> CargarTipoBalance();
    static QList<Codigo> CargarSecuencia();

    // Makes the taxpayer's first declaration of that period and balance type the current
    // one and loads it into the properties. Clears the edit flag. False (nothing changes
    // but the flag) when there is none.
    bool Buscar(qint32 lperiodo, quint8 ltipobalance);
    // The next Grabar edits the current declaration instead of adding one.
    void Modificar() { modificar_ = true; }
    bool modificando() const { return modificar_; }
    // A new row takes the keys and Hora; an edit keeps them. FechaDesde is written only
    // when it is not the zero date. The written row becomes the current one.
    void Grabar();
    // Deletes the current declaration and its rows in notas, detallelibros, informe,
    // libros, profesional and otros, all or nothing.
    void Eliminar();

    // The message that refuses these data, or "" when they are acceptable.
    QString ValidarDatosObjeto(qint32 lperiodo, quint8 ltipobalance,
                               const QDate& lestadocontable) const;
    // True when the declaration's books were entered under this legal-form group, or it
    // has no books record yet.
    bool ObtenerVerificacion(quint8 grupo) const;

    const QString& cuit() const { return cuit_; }
    void setCuit(const QString& v) { cuit_ = v; }
    qint32 periodo() const { return periodo_; }
    void setPeriodo(qint32 v) { periodo_ = v; }
    qint16 secuencia() const { return secuencia_; }
    void setSecuencia(qint16 v) { secuencia_ = v; }
    quint8 tipobalance() const { return tipobalance_; }
    void setTipobalance(quint8 v) { tipobalance_ = v; }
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
    ClaveDDJJ clave() const;
    bool ExisteBalance(qint32 lperiodo, quint8 ltipobalance) const;
    bool TipoBalanceCompleto(quint8 ltipobalance) const;

    QString cuit_;
    qint32 periodo_ = 0;
    qint16 secuencia_ = 0;
    quint8 tipobalance_ = 0;
    qint16 numeroBalance_ = 0;
    QDate fechaDesde_;
    QDate fechaEstados_;
    QString email_;
    QDateTime hora_;

    qint64 fila_ = 0; // rowid of the current declaration, 0 = none
    bool modificar_ = false;
};
