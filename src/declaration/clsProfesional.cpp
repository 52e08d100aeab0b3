/*
 * Loads, saves and deletes the PROFESIONAL row of a declaration through RegistroSeccion's row
 * helpers, and looks council codes up in the CONSEJOS table. Inicializar picks the row the other
 * calls act on and fills the eight fields from it. Grabar writes all eight back together.
 */
#include "declaration/clsProfesional.h"

#include "platform/ErrorBase.h"

clsProfesional::clsProfesional() : RegistroSeccion(QStringLiteral("PROFESIONAL")) {}

bool clsProfesional::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    // With no row, the fields keep the values they already hold.
    if (!InicializarPrimeraFila(base, clave))
        return false;
    QSqlQuery q = LeerFila(*fila_);
    if (q.next()) {
        profesional_ = q.value(QStringLiteral("PROFESIONAL")).toString();
        cuitContador_ = q.value(QStringLiteral("CUITCONTADOR")).toString();
        cuitEstudio_ = q.value(QStringLiteral("CUITESTUDIO")).toString();
        // The small integer columns are read as int and narrowed to the field's type; Grabar
        // widens them back to int.
        consejo_ = static_cast<qint16>(q.value(QStringLiteral("CONSEJO")).toInt());
        tomo_ = static_cast<qint16>(q.value(QStringLiteral("TOMO")).toInt());
        folio_ = static_cast<qint16>(q.value(QStringLiteral("FOLIO")).toInt());
        numero_ = q.value(QStringLiteral("NUMERO")).toInt();
        estudio_ = static_cast<qint16>(q.value(QStringLiteral("ESTUDIO")).toInt());
    }
    return true;
}

void clsProfesional::Grabar() {
    GrabarFila({{QStringLiteral("PROFESIONAL"), profesional_},
                {QStringLiteral("CUITCONTADOR"), cuitContador_},
                {QStringLiteral("CUITESTUDIO"), cuitEstudio_},
                {QStringLiteral("CONSEJO"), int(consejo_)},
                {QStringLiteral("TOMO"), int(tomo_)},
                {QStringLiteral("FOLIO"), int(folio_)},
                {QStringLiteral("NUMERO"), numero_},
                {QStringLiteral("ESTUDIO"), int(estudio_)}});
}

// Static and run on the connection it is given, so a council list can be filled before any object
// is initialized. Columns are read by position: code first, then description.
QList<DatosConsejo> clsProfesional::CargarConsejos(plataforma::Conexion& base) {
    QList<DatosConsejo> consejos;
    QSqlQuery q =
        base.Ejecutar(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM CONSEJOS ORDER BY CODIGO"));
    while (q.next())
        consejos.append({static_cast<qint16>(q.value(0).toInt()), q.value(1).toString()});
    return consejos;
}

QString clsProfesional::ObtenerLugar() const {
    // Runs on the connection kept by Inicializar, so that call must come first.
    QSqlQuery q = base().Ejecutar(QStringLiteral("SELECT DESCRIPCION FROM CONSEJOS WHERE CODIGO=?"),
                                  {int(consejo_)});
    // An unknown code finds no row and throws, rather than returning an empty text.
    if (!q.next())
        throw plataforma::ErrorBase(kSinFilaActual, QStringLiteral("No hay un registro actual."));
    return q.value(0).toString();
}
