#include "declaration/clsDDJJ.h"

#include "app/modPrincipal.h"
#include "platform/ErrorBase.h"
#include "records/Secciones.h"
#include "report_books/clsInforme.h"

#include <QSqlQuery>

using modPrincipal::BaseDatos;
using plataforma::ErrorBase;

namespace {

// Dates are ISO text; a Null column is the zero date.
QDate FechaDe(const QVariant& v) {
    if (v.isNull())
        return {};
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
QVariant TextoFecha(const QDate& d) {
    return d.isNull() ? QVariant(QMetaType::fromType<QString>()) : d.toString(Qt::ISODate);
}
QVariant TextoMomento(const QDateTime& m) {
    return m.isNull() ? QVariant(QMetaType::fromType<QString>())
                      : m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QList<clsDDJJ::Codigo> Codigos(const QString& sql) {
    QList<clsDDJJ::Codigo> lista;
    QSqlQuery q = BaseDatos->Ejecutar(sql);
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

ErrorBase SinRegistroActual() {
    return ErrorBase(3021, QStringLiteral("No hay ninguna Declaración Jurada seleccionada."));
}

} // namespace

ClaveDDJJ clsDDJJ::clave() const {
    return {cuit_, periodo_, secuencia_, tipobalance_};
}

void clsDDJJ::Inicializar(const QString& lcuit) {
    cuit_ = lcuit;
    fila_ = 0;
    modificar_ = false;
}

clsDDJJ::Consulta clsDDJJ::CargarData() const {
    return {QStringLiteral("SELECT DDJJ.PERIODO, TIPOBALANCE.DESCRIPCION, DDJJ.SECUENCIA, "
                           "DDJJ.TIPOBALANCE "
                           "FROM DDJJ INNER JOIN TIPOBALANCE ON DDJJ.TIPOBALANCE = "
                           "TIPOBALANCE.TIPOBALANCE "
                           "where CUIT=? ORDER BY DDJJ.PERIODO DESC,TIPOBALANCE.DESCRIPCION"),
            {cuit_}};
}

QList<clsDDJJ::Codigo> clsDDJJ::CargarTipoBalance() {
    return Codigos(QStringLiteral("SELECT TIPOBALANCE, DESCRIPCION FROM TIPOBALANCE"));
}

QList<clsDDJJ::Codigo> clsDDJJ::CargarSecuencia() {
    return Codigos(QStringLiteral("SELECT CODIGO, DESCRIPCION from SECUENCIA"));
}

bool clsDDJJ::Buscar(qint32 lperiodo, quint8 ltipobalance) {
    modificar_ = false;
    QSqlQuery q = BaseDatos->Ejecutar(
        QStringLiteral("SELECT rowid AS fila, PERIODO, SECUENCIA, TIPOBALANCE, NUMEROBALANCE, "
                       "FECHADESDE, ESTADOSCONTABLES, EMAIL, HORA FROM DDJJ "
                       "WHERE CUIT=? AND PERIODO=? AND TIPOBALANCE=? ORDER BY rowid LIMIT 1"),
        {cuit_, lperiodo, ltipobalance});
    if (!q.next())
        return false;
    fila_ = q.value(0).toLongLong();
    periodo_ = q.value(1).toInt();
    secuencia_ = static_cast<qint16>(q.value(2).toInt());
    tipobalance_ = static_cast<quint8>(q.value(3).toUInt());
    numeroBalance_ = static_cast<qint16>(q.value(4).toInt());
    fechaDesde_ = FechaDe(q.value(5));
    fechaEstados_ = FechaDe(q.value(6));
    email_ = q.value(7).toString();
    hora_ = q.value(8).isNull() ? QDateTime()
                                : QDateTime::fromString(q.value(8).toString(),
                                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return true;
}

void clsDDJJ::Grabar() {
    QStringList columnas{QStringLiteral("NUMEROBALANCE"), QStringLiteral("ESTADOSCONTABLES"),
                         QStringLiteral("EMAIL")};
    QVariantList valores{numeroBalance_, TextoFecha(fechaEstados_), email_};
    if (!fechaDesde_.isNull()) {
        columnas << QStringLiteral("FECHADESDE");
        valores << TextoFecha(fechaDesde_);
    }
    if (modificar_) {
        modificar_ = false;
        if (fila_ == 0)
            throw SinRegistroActual();
        valores << fila_;
        QSqlQuery q = BaseDatos->Ejecutar(
            QStringLiteral("UPDATE DDJJ SET %1=? WHERE rowid=?").arg(columnas.join(u"=?, ")),
            valores);
        if (q.numRowsAffected() != 1)
            throw SinRegistroActual();
        return;
    }
    columnas =
        QStringList{QStringLiteral("CUIT"), QStringLiteral("PERIODO"), QStringLiteral("SECUENCIA"),
                    QStringLiteral("TIPOBALANCE"), QStringLiteral("HORA")} +
        columnas;
    valores =
        QVariantList{cuit_, periodo_, secuencia_, tipobalance_, TextoMomento(hora_)} + valores;
    QSqlQuery q =
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO DDJJ (%1) VALUES (%2)")
                                .arg(columnas.join(u", "),
                                     QStringList(columnas.size(), QStringLiteral("?")).join(u", ")),
                            valores);
    fila_ = q.lastInsertId().toLongLong();
}

void clsDDJJ::Eliminar() {
    if (fila_ == 0)
        throw SinRegistroActual();
    const ClaveDDJJ k = clave();
    BaseDatos->Transaccion([&] {
        BaseDatos->Ejecutar(QStringLiteral("DELETE FROM DDJJ WHERE rowid=?"), {fila_});
        for (const QString& tabla : Secciones::Tablas())
            BaseDatos->Ejecutar(QStringLiteral("DELETE FROM %1 WHERE").arg(tabla) +
                                    ClaveDDJJ::Condicion(),
                                k.Parametros());
    });
    fila_ = 0;
    modificar_ = false;
}

bool clsDDJJ::ExisteBalance(qint32 lperiodo, quint8 ltipobalance) const {
    return !BaseDatos
                ->Valor(QStringLiteral("SELECT 1 FROM DDJJ WHERE CUIT=? AND PERIODO=? AND "
                                       "TIPOBALANCE=? LIMIT 1"),
                        {cuit_, lperiodo, ltipobalance})
                .isNull();
}

bool clsDDJJ::TipoBalanceCompleto(quint8 ltipobalance) const {
    const int cantidad = BaseDatos
                             ->Valor(QStringLiteral("SELECT count(*) FROM DDJJ WHERE CUIT=? AND "
                                                    "TIPOBALANCE=?"),
                                     {cuit_, ltipobalance})
                             .toInt();
    return cantidad >= (ltipobalance == 3 ? 2 : 1);
}

QString clsDDJJ::ValidarDatosObjeto(qint32 lperiodo, quint8 ltipobalance,
                                    const QDate& lestadocontable) const {
    if (modificar_) {
        clsInforme informe;
        if (!informe.Inicializar(modPrincipal::CuitActual, modPrincipal::PeriodoActual,
                                 modPrincipal::SecuenciaActual, modPrincipal::TipoBalanceActual))
            return {};
        // A report without its date has nothing to compare with.
        if (informe.fechainforme().isNull() || lestadocontable <= informe.fechainforme())
            return {};
        return QStringLiteral("La fecha de los Estados Contables no puede ser mayor\r\n"
                              "a la fecha del Dictamen o Certificación ingresada.");
    }
    if (ExisteBalance(lperiodo, ltipobalance))
        return QStringLiteral("El Balance que intenta ingresar ya existe.");
    if (TipoBalanceCompleto(ltipobalance)) {
        if (ltipobalance == 2)
            return QStringLiteral("Ya existe un Balance Inicial ingresado.");
        if (ltipobalance == 3)
            return QStringLiteral("Ya existen 2 Balances Irregulares ingresados.");
    }
    return {};
}

bool clsDDJJ::ObtenerVerificacion(quint8 grupo) const {
    QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral("Select formajuridica from libros where") +
                                          ClaveDDJJ::Condicion(),
                                      clave().Parametros());
    if (!q.next())
        return true;
    return q.value(0).isNull() || q.value(0).toInt() == grupo;
}
