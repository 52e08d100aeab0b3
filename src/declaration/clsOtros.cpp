#include "declaration/clsOtros.h"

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

bool clsOtros::Inicializar(const QString& lcuit, qint32 lperiodo, qint16 lsecuencia,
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

std::optional<qint64> clsOtros::PrimeraFila() const {
    const QVariant v =
        base().Valor(QStringLiteral("SELECT rowid FROM OTROS WHERE") + ClaveDDJJ::Condicion() +
                         QStringLiteral(" ORDER BY rowid LIMIT 1"),
                     conjunto_.Parametros());
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

void clsOtros::CargarCampos(qint64 fila) {
    QSqlQuery q = base().Ejecutar(
        QStringLiteral("SELECT FORMULARIO, NVERIFICADOR, MONEDA FROM OTROS WHERE rowid=?"), {fila});
    if (!q.next())
        return;
    formulario_ = static_cast<qint16>(q.value(0).toInt());
    nverificador_ = q.value(1).toInt();
    moneda_ = static_cast<quint8>(q.value(2).toUInt());
}

qint64 clsOtros::FilaActual() const {
    if (!fila_)
        throw plataforma::ErrorBase(kSinFilaActual, QStringLiteral("No hay un registro actual."));
    return *fila_;
}

void clsOtros::Grabar() {
    const QVariantList datos{int(formulario_), nverificador_, int(moneda_)};
    if (editando_) {
        editando_ = false;
        base().Ejecutar(QStringLiteral("UPDATE OTROS SET FORMULARIO=?, NVERIFICADOR=?, MONEDA=? "
                                       "WHERE rowid=?"),
                        datos + QVariantList{FilaActual()});
    } else {
        const QSqlQuery q = base().Ejecutar(
            QStringLiteral("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                           "FORMULARIO, NVERIFICADOR, MONEDA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{cuit_, periodo_, int(secuencia_), int(tipobalance_)} + datos);
        fila_ = q.lastInsertId().toLongLong();
    }
    // The set's first row becomes current again (the row just added when the set was empty).
    if (const auto primera = PrimeraFila())
        fila_ = primera;
}

void clsOtros::Eliminar() {
    base().Ejecutar(QStringLiteral("DELETE FROM OTROS WHERE rowid=?"), {FilaActual()});
    fila_.reset();
    moneda_ = 0;
    nverificador_ = 0;
    formulario_ = 0;
    editando_ = false;
}

QString clsOtros::Tipomoneda() const {
    switch (moneda_) {
    case 0:
        return QStringLiteral("_________");
    case 1:
        return QStringLiteral("Constante");
    case 2:
        return QStringLiteral("Histórica");
    default:
        return {};
    }
}

QString clsOtros::VerificarDatos() const {
    const QString fin = QStringLiteral("\n\r");
    QString motivos;
    if (formulario_ == 0)
        motivos +=
            QStringLiteral("- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.") + fin;
    if (nverificador_ == 0)
        motivos +=
            QStringLiteral("- Falta ingresar el Nro. Verificador del formulario presentado.") + fin;
    if (moneda_ == 0)
        motivos += QStringLiteral("- Falta ingresar el Tipo de Moneda.") + fin;
    return motivos;
}
