#include "declaration/clsProfesional.h"

#include "app/modPrincipal.h"
#include "platform/ErrorBase.h"

#include <QSqlQuery>

namespace {

plataforma::Conexion& base() {
    return *modPrincipal::BaseDatos;
}

// The engine's "no current record": an edit or delete with no row loaded.
constexpr int kSinFilaActual = 3021;

} // namespace

bool clsProfesional::Inicializar(const QString& lcuit, qint32 lperiodo, qint16 lsecuencia,
                                 quint8 ltipobalance) {
    cuit_ = lcuit;
    periodo_ = lperiodo;
    secuencia_ = lsecuencia;
    tipobalance_ = ltipobalance;
    conjunto_ = ClaveDDJJ{lcuit, lperiodo, lsecuencia, ltipobalance};
    fila_ = PrimeraFila();
    if (!fila_)
        return false;
    CargarCampos(*fila_);
    return true;
}

std::optional<qint64> clsProfesional::PrimeraFila() const {
    const QVariant v =
        base().Valor(QStringLiteral("SELECT rowid FROM PROFESIONAL WHERE") +
                         ClaveDDJJ::Condicion() + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                     conjunto_.Parametros());
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

void clsProfesional::CargarCampos(qint64 fila) {
    QSqlQuery q = base().Ejecutar(
        QStringLiteral("SELECT PROFESIONAL, CUITCONTADOR, CUITESTUDIO, CONSEJO, TOMO, FOLIO, "
                       "NUMERO, ESTUDIO FROM PROFESIONAL WHERE rowid=?"),
        {fila});
    if (!q.next())
        return;
    profesional_ = q.value(0).toString();
    cuitContador_ = q.value(1).toString();
    cuitEstudio_ = q.value(2).toString();
    consejo_ = static_cast<qint16>(q.value(3).toInt());
    tomo_ = static_cast<qint16>(q.value(4).toInt());
    folio_ = static_cast<qint16>(q.value(5).toInt());
    numero_ = q.value(6).toInt();
    estudio_ = static_cast<qint16>(q.value(7).toInt());
}

qint64 clsProfesional::FilaActual() const {
    if (!fila_)
        throw plataforma::ErrorBase(kSinFilaActual, QStringLiteral("No hay un registro actual."));
    return *fila_;
}

void clsProfesional::Grabar() {
    const QVariantList datos{profesional_, cuitContador_, cuitEstudio_, int(consejo_),
                             int(tomo_),   int(folio_),   numero_,      int(estudio_)};
    if (editando_) {
        editando_ = false;
        base().Ejecutar(QStringLiteral("UPDATE PROFESIONAL SET PROFESIONAL=?, CUITCONTADOR=?, "
                                       "CUITESTUDIO=?, CONSEJO=?, TOMO=?, FOLIO=?, NUMERO=?, "
                                       "ESTUDIO=? WHERE rowid=?"),
                        datos + QVariantList{FilaActual()});
    } else {
        const QSqlQuery q = base().Ejecutar(
            QStringLiteral("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                           "PROFESIONAL, CUITCONTADOR, CUITESTUDIO, CONSEJO, TOMO, FOLIO, "
                           "NUMERO, ESTUDIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{cuit_, periodo_, int(secuencia_), int(tipobalance_)} + datos);
        fila_ = q.lastInsertId().toLongLong();
    }
    // The set's first row becomes current again (the row just added when the set was empty).
    if (const auto primera = PrimeraFila())
        fila_ = primera;
}

void clsProfesional::Eliminar() {
    base().Ejecutar(QStringLiteral("DELETE FROM PROFESIONAL WHERE rowid=?"), {FilaActual()});
    fila_.reset();
    editando_ = false;
}

QList<DatosConsejo> clsProfesional::CargarConsejos() {
    QList<DatosConsejo> consejos;
    QSqlQuery q =
        base().Ejecutar(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM CONSEJOS ORDER BY CODIGO"));
    while (q.next())
        consejos.append({static_cast<qint16>(q.value(0).toInt()), q.value(1).toString()});
    return consejos;
}

QString clsProfesional::ObtenerLugar() const {
    QSqlQuery q = base().Ejecutar(QStringLiteral("SELECT DESCRIPCION FROM CONSEJOS WHERE CODIGO=?"),
                                  {int(consejo_)});
    if (!q.next())
        throw plataforma::ErrorBase(kSinFilaActual, QStringLiteral("No hay un registro actual."));
    return q.value(0).toString();
}
