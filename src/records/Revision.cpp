/*
 * Keeps the review marks as rows of REVISION, each addressed by the four declaration keys plus the
 * section key. Each call runs one statement on the connection it is given. The bound values are
 * always ClaveDDJJ::Parametros with the section appended, which matches ClaveDDJJ::Condicion
 * followed by SECCION.
 */
#include "records/Revision.h"

#include "platform/Conexion.h"

#include <QSqlQuery>

namespace Revision {

void Marcar(plataforma::Conexion& base, const ClaveDDJJ& clave, const QString& seccion) {
    // With OR IGNORE, a mark that conflicts with an existing row is skipped instead of raising an
    // error.
    base.Ejecutar(QStringLiteral("INSERT OR IGNORE INTO REVISION (CUIT, PERIODO, SECUENCIA, "
                                 "TIPOBALANCE, SECCION) VALUES (?, ?, ?, ?, ?)"),
                  clave.Parametros() << seccion);
}

void Quitar(plataforma::Conexion& base, const ClaveDDJJ& clave, const QString& seccion) {
    base.Ejecutar(QStringLiteral("DELETE FROM REVISION WHERE") + ClaveDDJJ::Condicion() +
                      QStringLiteral(" AND SECCION=?"),
                  clave.Parametros() << seccion);
}

bool Pendiente(plataforma::Conexion& base, const ClaveDDJJ& clave, const QString& seccion) {
    // Valor yields Null when no row matches, so any non-null result means the mark is there.
    return !base.Valor(QStringLiteral("SELECT 1 FROM REVISION WHERE") + ClaveDDJJ::Condicion() +
                           QStringLiteral(" AND SECCION=? LIMIT 1"),
                       clave.Parametros() << seccion)
                .isNull();
}

QStringList Pendientes(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    QStringList secciones;
    QSqlQuery q = base.Ejecutar(QStringLiteral("SELECT SECCION FROM REVISION WHERE") +
                                    ClaveDDJJ::Condicion(),
                                clave.Parametros());
    // Every matching row is read, one section key per row.
    while (q.next())
        secciones << q.value(0).toString();
    return secciones;
}

} // namespace Revision
