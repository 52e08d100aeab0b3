#include "declaration/clsProfesional.h"

#include "platform/ErrorBase.h"

clsProfesional::clsProfesional()
    : RegistroSeccion(QStringLiteral("PROFESIONAL"),
                      {QStringLiteral("PROFESIONAL"), QStringLiteral("CUITCONTADOR"),
                       QStringLiteral("CUITESTUDIO"), QStringLiteral("CONSEJO"),
                       QStringLiteral("TOMO"), QStringLiteral("FOLIO"), QStringLiteral("NUMERO"),
                       QStringLiteral("ESTUDIO")}) {}

bool clsProfesional::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    if (!InicializarPrimeraFila(base, clave))
        return false;
    QSqlQuery q = LeerFila(*fila_);
    if (q.next()) {
        profesional_ = q.value(0).toString();
        cuitContador_ = q.value(1).toString();
        cuitEstudio_ = q.value(2).toString();
        consejo_ = static_cast<qint16>(q.value(3).toInt());
        tomo_ = static_cast<qint16>(q.value(4).toInt());
        folio_ = static_cast<qint16>(q.value(5).toInt());
        numero_ = q.value(6).toInt();
        estudio_ = static_cast<qint16>(q.value(7).toInt());
    }
    return true;
}

void clsProfesional::Grabar() {
    GrabarFila({profesional_, cuitContador_, cuitEstudio_, int(consejo_), int(tomo_), int(folio_),
                numero_, int(estudio_)});
}

QList<DatosConsejo> clsProfesional::CargarConsejos(plataforma::Conexion& base) {
    QList<DatosConsejo> consejos;
    QSqlQuery q =
        base.Ejecutar(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM CONSEJOS ORDER BY CODIGO"));
    while (q.next())
        consejos.append({static_cast<qint16>(q.value(0).toInt()), q.value(1).toString()});
    return consejos;
}

QString clsProfesional::ObtenerLugar() const {
    QSqlQuery q = base().Ejecutar(QStringLiteral("SELECT DESCRIPCION FROM CONSEJOS WHERE CODIGO=?"),
                                  {int(consejo_)});
    if (!q.next())
        throw plataforma::ErrorBase(kSinFilaActual, QStringLiteral("No hay un registro actual."));
    return q.value(0).toString();
}
