#include "declaration/clsOtros.h"

clsOtros::clsOtros()
    : RegistroSeccion(QStringLiteral("OTROS"),
                      {QStringLiteral("FORMULARIO"), QStringLiteral("NVERIFICADOR"),
                       QStringLiteral("MONEDA")}) {}

bool clsOtros::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    if (!InicializarPrimeraFila(base, clave))
        return false;
    QSqlQuery q = LeerFila(*fila_);
    if (q.next()) {
        formulario_ = static_cast<qint16>(q.value(0).toInt());
        nverificador_ = q.value(1).toInt();
        moneda_ = static_cast<quint8>(q.value(2).toUInt());
    }
    return true;
}

void clsOtros::Grabar() {
    GrabarFila({int(formulario_), nverificador_, int(moneda_)});
}

void clsOtros::Eliminar() {
    EliminarFila();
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
