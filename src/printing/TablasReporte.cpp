/*
 * Builds the SELECT statements that the report engine runs for each table it may read. Every
 * statement lists the four key columns, then the table's own columns from its Esquema description
 * with dates, zero codes and special columns rewritten, then any extra description columns, and
 * filters on the four key values bound as parameters. Six tables have their own statement in a
 * list built once; any other section table gets the plain form. DelLlamador names the tables the
 * engine leaves to the caller.
 */
#include "printing/TablasReporte.h"

#include "declaration/ReglaSecciones.h"
#include "records/Esquema.h"

#include <QHash>

namespace TablasReporte {

namespace {

// Every statement starts with the keys, so Columnas skips them to keep them from appearing twice;
// the trailing ", " joins them to the rest.
const QString kClave = QStringLiteral("T.CUIT, T.PERIODO, T.SECUENCIA, T.TIPOBALANCE, ");
// Four placeholders, bound in order from the selected declaration's key.
const QString kCondicion =
    QStringLiteral(" WHERE T.CUIT=? AND T.PERIODO=? AND T.SECUENCIA=? AND T.TIPOBALANCE=?");

QString Fecha(const QString& columna) {
    // The alias keeps the column's own name, so a mark {TABLA.COLUMNA} reaches the formatted
    // value.
    return QStringLiteral("strftime('%d/%m/%Y', T.%1) AS %1").arg(columna);
}

// A code of 0 means "not entered": the report shows nothing.
QString SinCero(const QString& columna) {
    // NULLIF turns 0 into NULL, which the engine writes as empty text.
    return QStringLiteral("NULLIF(T.%1, 0) AS %1").arg(columna);
}

// 'SI' when the condition holds, 'NO' otherwise, including when it evaluates to NULL.
QString Si(const QString& condicion, const char* nombre) {
    return QStringLiteral("CASE WHEN %1 THEN 'SI' ELSE 'NO' END AS %2")
        .arg(condicion, QLatin1String(nombre));
}

// The table's columns (the keys aside), as its description lists them and as reports show
// them: dates day/month/year, the codes of `sinCero` blank when 0, the columns of `distintas`
// by their own expression, the rest as stored. A column added to the table reaches the
// reports with no change here.
QStringList Columnas(const QString& tabla, const QStringList& sinCero = {},
                     const QHash<QString, QString>& distintas = {}) {
    QStringList r;
    for (const Esquema::Columna& c : Esquema::De(tabla).columnas) {
        if (Esquema::ColumnasClave().contains(c.nombre))
            continue;
        // An own expression wins over a zero code, which wins over a date.
        if (const auto d = distintas.constFind(c.nombre); d != distintas.cend())
            r << *d;
        else if (sinCero.contains(c.nombre))
            r << SinCero(c.nombre);
        else if (c.tipo == Esquema::Tipo::Fecha)
            r << Fecha(c.nombre);
        else
            r << QStringLiteral("T.") + c.nombre;
    }
    return r;
}

QString Armar(const QString& tabla, const QStringList& extra, const QString& resto = {},
              const QStringList& sinCero = {}, const QHash<QString, QString>& distintas = {}) {
    // Example: Armar("TEMP", {}) gives SELECT T.CUIT, T.PERIODO, T.SECUENCIA, T.TIPOBALANCE, then
    // TEMP's columns, FROM TEMP T WHERE T.CUIT=? AND ... T.TIPOBALANCE=?; resto, such as a join,
    // goes between the alias and WHERE.
    return QStringLiteral("SELECT ") + kClave +
           (Columnas(tabla, sinCero, distintas) + extra).join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ") + tabla + QStringLiteral(" T") + resto + kCondicion;
}

QString Ddjj() {
    // HORA keeps its time of day, NUMEROBALANCE is blank when 0, and the balance type and sequence
    // descriptions come from their code tables.
    return Armar(QStringLiteral("DDJJ"),
                 {QStringLiteral("(SELECT B.DESCRIPCION FROM TipoBalance B "
                                 "WHERE B.TIPOBALANCE = T.TIPOBALANCE) AS DESCRIPCIONBALANCE"),
                  QStringLiteral("(SELECT S.DESCRIPCION FROM Secuencia S "
                                 "WHERE S.CODIGO = T.SECUENCIA) AS DESCRIPCIONSECUENCIA")},
                 {}, {QStringLiteral("NUMEROBALANCE")},
                 {{QStringLiteral("HORA"),
                   QStringLiteral("strftime('%d/%m/%Y %H:%M:%S', T.HORA) AS HORA")}});
}

QString Profesional() {
    return Armar(QStringLiteral("PROFESIONAL"),
                 {QStringLiteral("(SELECT C.DESCRIPCION FROM Consejos C "
                                 "WHERE C.CODIGO = T.CONSEJO) AS DESCRIPCIONCONSEJO")},
                 {}, {QStringLiteral("TOMO"), QStringLiteral("FOLIO"), QStringLiteral("NUMERO")});
}

QString Informe() {
    // Each nonzero flag adds ", Name" and substr from 3 drops the first ", ": with ALCANCE and
    // EXPOSICION set, ", Alcance, Exposición" becomes "Alcance, Exposición"; with none set the
    // result is empty.
    const QString causas = QStringLiteral(
        "substr((CASE WHEN T.ALCANCE <> 0 THEN ', Alcance' ELSE '' END) || "
        "(CASE WHEN T.VALUACION <> 0 THEN ', Valuación' ELSE '' END) || "
        "(CASE WHEN T.EXPOSICION <> 0 THEN ', Exposición' ELSE '' END) || "
        "(CASE WHEN T.UNIFORMIDAD <> 0 THEN ', Uniformidad' ELSE '' END) || "
        "(CASE WHEN T.INCERTIDUMBRE <> 0 THEN ', Incertidumbre' ELSE '' END), 3) AS CAUSAS");
    // The opinion is described only for report type 1; every other type, and any unknown code,
    // gives empty text.
    return Armar(
        QStringLiteral("INFORME"),
        {QStringLiteral("CASE T.TIPOINFORME WHEN 0 THEN 'Certificación profesional' "
                        "WHEN 1 THEN 'Informe de Auditoría' ELSE '' END AS DESCRIPCIONTIPO"),
         QStringLiteral("CASE WHEN T.TIPOINFORME <> 1 THEN '' ELSE CASE T.OPINION "
                        "WHEN 0 THEN 'Abstención de Opinión' WHEN 1 THEN 'Opinión Adversa' "
                        "WHEN 2 THEN 'Opinión Favorable sin Salvedades' "
                        "WHEN 3 THEN 'Opinión Favorable con Salvedades' ELSE '' END END "
                        "AS DESCRIPCIONOPINION"),
         causas,
         QStringLiteral("CASE WHEN T.MARCAFECHA = 0 THEN 'Vencimiento oficial' "
                        "ELSE 'Otra fecha' END AS DESCRIPCIONVENCIMIENTO")});
}

QString Libros() {
    return Armar(QStringLiteral("LIBROS"),
                 {Si(QStringLiteral("T.SUBDIARIOS = 1"), "DESCRIPCIONSUBDIARIOS"),
                  Si(QStringLiteral("T.NROAUTORIZACION <> ''"), "DESCRIPCIONLISTADOS"),
                  Si(QStringLiteral("T.LLEVALIBRO <> 0"), "DESCRIPCIONLLEVALIBRO")},
                 {}, {QStringLiteral("LIBRO"), QStringLiteral("FOLIO")});
}

QString Otros() {
    return Armar(QStringLiteral("OTROS"),
                 {QStringLiteral("CASE T.MONEDA WHEN 1 THEN 'Constante' WHEN 2 THEN 'Histórica' "
                                 "ELSE '' END AS DESCRIPCIONMONEDA")},
                 {}, {QStringLiteral("FORMULARIO")},
                 {{QStringLiteral("NVERIFICADOR"),
                   QStringLiteral("CASE WHEN T.NVERIFICADOR <> 0 THEN "
                                  "printf('%06d', T.NVERIFICADOR) END AS NVERIFICADOR")}});
}

QString DetalleLibros() {
    // The LEFT JOIN keeps books whose type has no description; ORDER BY is appended after the
    // WHERE that Armar ends with.
    return Armar(QStringLiteral("DETALLELIBROS"), {QStringLiteral("L.DESCRIPCION")},
                 QStringLiteral(" LEFT JOIN LibrosSocietarios L ON L.CODIGO = T.TIPOLIBRO"),
                 {QStringLiteral("NROINVENTARIO")}) +
           QStringLiteral(" ORDER BY L.DESCRIPCION, T.NOMBRELIBRO");
}

QString Temp() {
    return Armar(QStringLiteral("TEMP"), {});
}

const QHash<QString, QString>& Lista() {
    // Built on first use and kept for the rest of the run; keys are in capitals to match
    // Sentencia's lookup.
    static const QHash<QString, QString> lista{
        {QStringLiteral("DDJJ"), Ddjj()},       {QStringLiteral("PROFESIONAL"), Profesional()},
        {QStringLiteral("INFORME"), Informe()}, {QStringLiteral("LIBROS"), Libros()},
        {QStringLiteral("OTROS"), Otros()},     {QStringLiteral("DETALLELIBROS"), DetalleLibros()},
        {QStringLiteral("TEMP"), Temp()},
    };
    return lista;
}

} // namespace

QString Sentencia(const QString& tabla) {
    // A listed table takes its own statement even when it is also a section table.
    const QString nombre = tabla.toUpper();
    if (const auto s = Lista().constFind(nombre); s != Lista().cend())
        return *s;
    // A section's table with no statement of its own: its columns as stored, dates
    // day/month/year.
    if (Secciones::Tablas().contains(nombre))
        return Armar(nombre, {});
    // Empty tells Motor::Leer the table is unknown.
    return {};
}

bool DelLlamador(const QString& tabla) {
    return tabla.compare(QStringLiteral("HOJAANEXA"), Qt::CaseInsensitive) == 0 ||
           tabla.compare(kSecciones, Qt::CaseInsensitive) == 0;
}

QStringList Nombres() {
    QStringList nombres = Lista().keys();
    // Section tables already in the list are not added again.
    for (const QString& tabla : Secciones::Tablas())
        if (!nombres.contains(tabla))
            nombres << tabla;
    nombres.sort();
    return nombres;
}

} // namespace TablasReporte
