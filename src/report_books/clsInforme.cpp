#include "report_books/clsInforme.h"

#include "app/modPrincipal.h"
#include "platform/ErrorBase.h"
#include "report_books/ExisteTabla.h"
#include "report_books/clsNotas.h"

#include <QSqlQuery>

using modPrincipal::BaseDatos;

namespace {

const QString kNotasTemp = QStringLiteral("NOTASTEMP");

// Dates are ISO text; a Null column is the zero date.
QDate fechaDe(const QVariant& v) {
    if (v.isNull())
        return {};
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariant textoFecha(const QDate& d) {
    return d.toString(Qt::ISODate);
}

quint8 byteDe(const QVariant& v) {
    return static_cast<quint8>(v.toUInt());
}

} // namespace

ClaveDDJJ clsInforme::clave() const {
    return {cuit_, periodo_, secuencia_, tipobalance_};
}

void clsInforme::limpiarCampos() {
    tipoInforme_ = opinion_ = alcance_ = valuacion_ = exposicion_ = uniformidad_ = incertidumbre_ =
        marcafecha_ = 0;
    fechainforme_ = fechalegal_ = fechavenci_ = QDate();
    fila_ = 0;
}

bool clsInforme::Inicializar(const QString& cuit, qint32 periodo, qint16 secuencia,
                             quint8 tipobalance) {
    cuit_ = cuit;
    periodo_ = periodo;
    secuencia_ = secuencia;
    tipobalance_ = tipobalance;
    limpiarCampos();
    modificar_ = false;
    QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral("select rowid AS fila, * from informe where") +
                                          ClaveDDJJ::Condicion(),
                                      clave().Parametros());
    if (!q.next())
        return false;
    fila_ = q.value(QStringLiteral("fila")).toLongLong();
    tipoInforme_ = byteDe(q.value(QStringLiteral("TIPOINFORME")));
    opinion_ = byteDe(q.value(QStringLiteral("OPINION")));
    alcance_ = byteDe(q.value(QStringLiteral("ALCANCE")));
    valuacion_ = byteDe(q.value(QStringLiteral("VALUACION")));
    exposicion_ = byteDe(q.value(QStringLiteral("EXPOSICION")));
    uniformidad_ = byteDe(q.value(QStringLiteral("UNIFORMIDAD")));
    incertidumbre_ = byteDe(q.value(QStringLiteral("INCERTIDUMBRE")));
    fechainforme_ = fechaDe(q.value(QStringLiteral("FECHAINFORME")));
    fechalegal_ = fechaDe(q.value(QStringLiteral("FECHALEGAL")));
    fechavenci_ = fechaDe(q.value(QStringLiteral("FECHAVENCI")));
    marcafecha_ = byteDe(q.value(QStringLiteral("MARCAFECHA")));
    return true;
}

void clsInforme::Grabar() {
    QStringList columnas{QStringLiteral("TIPOINFORME"),  QStringLiteral("OPINION"),
                         QStringLiteral("ALCANCE"),      QStringLiteral("VALUACION"),
                         QStringLiteral("EXPOSICION"),   QStringLiteral("UNIFORMIDAD"),
                         QStringLiteral("INCERTIDUMBRE")};
    QVariantList valores{tipoInforme_, opinion_,     alcance_,      valuacion_,
                         exposicion_,  uniformidad_, incertidumbre_};
    const auto fecha = [&](const char* columna, const QDate& d) {
        if (d.isNull())
            return;
        columnas << QString::fromLatin1(columna);
        valores << textoFecha(d);
    };
    fecha("FECHAINFORME", fechainforme_);
    fecha("FECHALEGAL", fechalegal_);
    fecha("FECHAVENCI", fechavenci_);
    columnas << QStringLiteral("MARCAFECHA");
    valores << marcafecha_;

    if (modificar_) {
        modificar_ = false;
        // Changing a row that is not there would lose the data without a word.
        if (fila_ == 0)
            throw plataforma::ErrorBase(3021, QStringLiteral("No hay un registro actual."));
        BaseDatos->Ejecutar(QStringLiteral("UPDATE INFORME SET %1=? WHERE rowid=?")
                                .arg(columnas.join(QStringLiteral("=?, "))),
                            valores << fila_);
        return;
    }
    columnas = QStringList{QStringLiteral("CUIT"), QStringLiteral("PERIODO"),
                           QStringLiteral("SECUENCIA"), QStringLiteral("TIPOBALANCE")} +
               columnas;
    valores = clave().Parametros() + valores;
    QStringList marcas;
    marcas.fill(QStringLiteral("?"), columnas.size());
    QSqlQuery q = BaseDatos->Ejecutar(
        QStringLiteral("INSERT INTO INFORME (%1) VALUES (%2)")
            .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        valores);
    fila_ = q.lastInsertId().toLongLong();
}

void clsInforme::Eliminar() {
    // The stored text belongs to the report: it goes with it, or a later report would
    // inherit it.
    BaseDatos->Transaccion([&] {
        if (fila_ != 0)
            BaseDatos->Ejecutar(QStringLiteral("DELETE FROM INFORME WHERE rowid=?"), {fila_});
        BaseDatos->Ejecutar(QStringLiteral("DELETE FROM NOTAS WHERE") + ClaveDDJJ::Condicion(),
                            clave().Parametros());
    });
    limpiarCampos();
    modificar_ = false;
}

QString clsInforme::ObtenerTipoInforme() const {
    switch (tipoInforme_) {
    case 0:
        return QStringLiteral("Certificación profesional");
    case 1:
        return QStringLiteral("Informe de Auditoría");
    default:
        return {};
    }
}

QString clsInforme::ObtenerVencimiento(qint32 cierre) const {
    // The check digit is the CUIT's last character read as a number (0 when it is none).
    const int digito = cuit_.isEmpty() ? 0 : qMax(0, cuit_.back().digitValue());
    const QVariant v = BaseDatos->Valor(
        QStringLiteral("Select vencimiento from VENCIMIENTOS Where DIGITOVERIF= ? And "
                       "CIERREESTADOS = ?"),
        {digito, cierre});
    const QDate d = fechaDe(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString clsInforme::VerificarDatos() const {
    const QString separador = QStringLiteral("\n\r");
    QString faltan;
    if (fechainforme_.isNull())
        faltan += QStringLiteral("- Falta ingresar la FECHA DEL INFORME.");
    if (fechalegal_.isNull())
        faltan +=
            separador + QStringLiteral("- Falta ingresar la FECHA DE LEGALIZACION DE LOS ESTADOS "
                                       "CONTABLES.");
    if (fechavenci_.isNull())
        faltan +=
            separador + QStringLiteral("- Falta ingresar la FECHA DE VENCIMIENTO DE LA DDJJ.");
    return faltan;
}

QStringList clsInforme::FechasFaltantes() const {
    // Without its date or its due date a report cannot be printed or sent; a missing
    // legalisation date alone only drops its clause from the form.
    if (!fechainforme_.isNull() && !fechavenci_.isNull())
        return {};
    return VerificarDatos().split(QStringLiteral("\n\r"), Qt::SkipEmptyParts);
}

void clsInforme::CargarNotas() {
    clsNotas notas;
    notas.Inicializar(cuit_, periodo_, secuencia_, tipobalance_);
}

void clsInforme::ActualizarNotas() {
    if (!ExisteTabla(kNotasTemp))
        return;
    // All or nothing: a failure leaves the stored text and the working copy as they were.
    // A savepoint, so that it also runs inside the caller's transaction (GrabarConNotas).
    BaseDatos->Ejecutar(QStringLiteral("SAVEPOINT ActualizarNotas"));
    try {
        BaseDatos->Ejecutar(QStringLiteral("DELETE FROM NOTAS WHERE") + ClaveDDJJ::Condicion(),
                            clave().Parametros());
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, ORDEN, "
                           "DETALLE) SELECT CUIT, PERIODO, SECUENCIA, TIPOBALANCE, ORDEN, DETALLE "
                           "FROM NOTASTEMP"));
        LimpiarNotas();
    } catch (...) {
        BaseDatos->Ejecutar(QStringLiteral("ROLLBACK TO ActualizarNotas"));
        BaseDatos->Ejecutar(QStringLiteral("RELEASE ActualizarNotas"));
        throw;
    }
    BaseDatos->Ejecutar(QStringLiteral("RELEASE ActualizarNotas"));
}

void clsInforme::GrabarConNotas() {
    const clsInforme antes = *this;
    try {
        BaseDatos->Transaccion([&] {
            Grabar();
            ActualizarNotas();
        });
    } catch (...) {
        // Nothing was stored: the object is again the one the screen holds.
        *this = antes;
        throw;
    }
}

void clsInforme::LimpiarNotas() {
    clsNotas::BorrarCopia();
}

bool clsInforme::HayNotas() const {
    if (!ExisteTabla(kNotasTemp))
        return false;
    return BaseDatos->Valor(QStringLiteral("select count(*) from notastemp")).toInt() != 0;
}
