/*
 * Builds the verifier number from four fields, each made fifteen digits, run through the checksum
 * and shown as six digits whose first comes from the time.
 */
#include "submission/Verificador.h"

#include "submission/Formato.h"
#include "submission/Quorvel.h"

namespace Verificador {

namespace {
QString quinceDigitos(const QString& valor) {
    return Formato::FormatearCampo(valor, 15, 0);
}
} // namespace

QString ObtenerNroVerificador(const QString& cuit, qint32 periodo, qint16 secuencia,
                              const QString& cuitContador, const QString& hora) {
    const QString contribuyente = quinceDigitos(Formato::FormatearCuit(cuit, false));
    // Period and sequence are joined as text before padding: 202312 and 1 give 2023121, then
    // 000000002023121.
    const QString declaracion =
        quinceDigitos(QString::number(periodo) + QString::number(secuencia));
    const QString contador = quinceDigitos(Formato::FormatearCuit(cuitContador, false));
    const QString tiempo = quinceDigitos(hora);

    int v = quorvel::ordinal2(contribuyente, declaracion, contador, tiempo);
    // The signed checksum is read back as 0 to 65535, so -1 becomes 65535.
    if (v < 0)
        v += 65536;
    QString numero = QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0'));
    // Since v is at most 65535, the six-digit form always starts with 0, so the first digit always
    // comes from the time. For example, v=4660 gives 004660, and with hora 153742 it becomes
    // 704660.
    if (numero.startsWith(QLatin1Char('0')))
        numero = hora.mid(3, 1) + numero.right(5);
    return numero;
}

QString HoraVerificador(const QDateTime& hora) {
    return hora.isValid() && hora.time().isValid()
               ? hora.time().toString(QStringLiteral("hhmmss"))
               : QStringLiteral("000000");
}

QString NroVerificadorDeclaracion(const QString& cuit, qint32 periodo, qint16 secuencia,
                                  const QString& cuitContador, const QDateTime& hora) {
    return ObtenerNroVerificador(cuit, periodo, secuencia, cuitContador, HoraVerificador(hora));
}

} // namespace Verificador
