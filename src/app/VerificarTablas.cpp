#include "app/modPrincipal.h"
#include "submission/Crc.h"

namespace modPrincipal {

namespace {
// Checksum of the reference tables as the program ships them.
const QString kSumaTablas = QStringLiteral("00000000");
} // namespace

bool VerificarTablas() {
    Crc crc;
    const QString suma = crc.CrcTablas(*BaseDatos, {QStringLiteral("LibrosSocietarios"),
                                                    QStringLiteral("OtrasFormasJuridicas"),
                                                    QStringLiteral("Consejos"),
                                                    QStringLiteral("Secuencia"),
                                                    QStringLiteral("SociedadLibros"),
                                                    QStringLiteral("TablaArbol"),
                                                    QStringLiteral("TipoBalance"),
                                                    QStringLiteral("Vencimientos")});
    return suma == kSumaTablas;
}

} // namespace modPrincipal
