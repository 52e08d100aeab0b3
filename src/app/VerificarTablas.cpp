#include "app/Arranque.h"
#include "state/modPrincipal.h"
#include "submission/Crc.h"

namespace modPrincipal {

// Checksum of the reference tables as the program ships them.
const QString SumaTablasReferencia = QStringLiteral("F76D3D2D");

QString CrcTablasReferencia(plataforma::Conexion& base) {
    return Crc().CrcTablas(base, {QStringLiteral("LibrosSocietarios"),
                                  QStringLiteral("OtrasFormasJuridicas"), QStringLiteral("Consejos"),
                                  QStringLiteral("Secuencia"), QStringLiteral("SociedadLibros"),
                                  QStringLiteral("TablaArbol"), QStringLiteral("TipoBalance"),
                                  QStringLiteral("Vencimientos")});
}

bool VerificarTablas() { return CrcTablasReferencia(*BaseDatos) == SumaTablasReferencia; }

} // namespace modPrincipal
