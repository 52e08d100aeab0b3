/*
 * Reads, writes and deletes the OTROS row of a declaration through RegistroSeccion's row helpers,
 * and checks that its three values were entered. Inicializar must run first, because it picks the
 * row that LeerFila, GrabarFila and EliminarFila then work on. A 0 in any field means "not
 * entered", which is what Tipomoneda and VerificarDatos test for.
 */
#include "declaration/clsOtros.h"

clsOtros::clsOtros() : RegistroSeccion(QStringLiteral("OTROS")) {}

bool clsOtros::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    // With no row for these keys, the fields keep whatever values they already hold.
    if (!InicializarPrimeraFila(base, clave))
        return false;
    QSqlQuery q = LeerFila(*fila_);
    if (q.next()) {
        formulario_ = static_cast<qint16>(q.value(QStringLiteral("FORMULARIO")).toInt());
        nverificador_ = q.value(QStringLiteral("NVERIFICADOR")).toInt();
        moneda_ = static_cast<quint8>(q.value(QStringLiteral("MONEDA")).toUInt());
    }
    return true;
}

void clsOtros::Grabar() {
    // The narrow fields are widened to int, so each bound value is a plain int.
    GrabarFila({{QStringLiteral("FORMULARIO"), int(formulario_)},
                {QStringLiteral("NVERIFICADOR"), nverificador_},
                {QStringLiteral("MONEDA"), int(moneda_)}});
}

void clsOtros::Eliminar() {
    EliminarFila();
    // Zeroing leaves the object in the "nothing entered" state: VerificarDatos then lists all
    // three items, and Tipomoneda gives the underscores.
    moneda_ = 0;
    nverificador_ = 0;
    formulario_ = 0;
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
