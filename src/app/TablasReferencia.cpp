#include "app/Arranque.h"
#include "submission/Crc.h"

namespace modPrincipal {

// The reference tables the checksum covers, in its order. The build computes the value the
// program carries with this same function (tools/suma-referencia), so this file must not
// need that value.
QString CrcTablasReferencia(plataforma::Conexion& base) {
    return Crc().CrcTablas(base, {QStringLiteral("LibrosSocietarios"),
                                  QStringLiteral("OtrasFormasJuridicas"), QStringLiteral("Consejos"),
                                  QStringLiteral("Secuencia"), QStringLiteral("SociedadLibros"),
                                  QStringLiteral("TablaArbol"), QStringLiteral("TipoBalance"),
                                  QStringLiteral("Vencimientos")});
}

} // namespace modPrincipal
