#include "submission/Verificador.h"

#include "app/modPrincipal.h"
#include "submission/Formato.h"
#include "submission/Quorvel.h"

namespace Verificador {

namespace {
QString quinceDigitos(const QString& valor) {
    return Formato::FormatearCampo(valor, 15, 0);
}
} // namespace

QString ObtenerNroVerificador(const QString& cuitContador, const QString& hora) {
    const QString contribuyente =
        quinceDigitos(Formato::FormatearCuit(modPrincipal::CuitActual, false));
    const QString declaracion = quinceDigitos(QString::number(modPrincipal::PeriodoActual) +
                                              QString::number(modPrincipal::SecuenciaActual));
    const QString contador = quinceDigitos(Formato::FormatearCuit(cuitContador, false));
    const QString tiempo = quinceDigitos(hora);

    int v = quorvel::ordinal2(contribuyente, declaracion, contador, tiempo);
    if (v < 0)
        v += 65536;
    QString numero = QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0'));
    if (numero.startsWith(QLatin1Char('0')))
        numero = hora.mid(3, 1) + numero.right(5);
    return numero;
}

} // namespace Verificador
