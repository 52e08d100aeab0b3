/*
 * Builds the version's text forms from the three constants; dos pads each one to at least two
 * digits, so 2 prints as "02".
 */
#include "platform/Version.h"

namespace Version {
static QString dos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString NombreBaseReferencia() {
    return QStringLiteral("Pelvar") + dos(Mayor) + dos(Menor) + dos(Revision) +
           QStringLiteral(".mdb");
}

QString ValorVersion() {
    return dos(Mayor) + dos(Menor) + QStringLiteral("%1").arg(Revision, 3, 10, QLatin1Char('0'));
}
QString Texto() {
    return QStringLiteral("%1.%2.%3").arg(Mayor).arg(Menor).arg(Revision);
}
} // namespace Version
