#include "printing/TablasReporte.h"

#include <QHash>

namespace TablasReporte {

namespace {

const QString kClave = QStringLiteral("T.CUIT, T.PERIODO, T.SECUENCIA, T.TIPOBALANCE, ");
const QString kCondicion =
    QStringLiteral(" WHERE T.CUIT=? AND T.PERIODO=? AND T.SECUENCIA=? AND T.TIPOBALANCE=?");

// The table's own columns as they are: "A B" is T.A, T.B.
QStringList Propias(const char* columnas) {
    QStringList r;
    for (const QString& c : QString::fromLatin1(columnas).split(QLatin1Char(' ')))
        r << QStringLiteral("T.") + c;
    return r;
}

QString Fecha(const char* columna) {
    return QStringLiteral("strftime('%d/%m/%Y', T.%1) AS %1").arg(QLatin1String(columna));
}

// A code of 0 means "not entered": the report shows nothing.
QString SinCero(const char* columna) {
    return QStringLiteral("NULLIF(T.%1, 0) AS %1").arg(QLatin1String(columna));
}

QString Si(const QString& condicion, const char* nombre) {
    return QStringLiteral("CASE WHEN %1 THEN 'SI' ELSE 'NO' END AS %2")
        .arg(condicion, QLatin1String(nombre));
}

QString Armar(const QString& tabla, const QStringList& columnas, const QString& resto = {}) {
    return QStringLiteral("SELECT ") + kClave + columnas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ") + tabla + QStringLiteral(" T") + resto + kCondicion;
}

QString Ddjj() {
    return Armar(QStringLiteral("DDJJ"),
                 {SinCero("NUMEROBALANCE"), Fecha("FECHADESDE"), Fecha("ESTADOSCONTABLES"),
                  QStringLiteral("T.EMAIL"),
                  QStringLiteral("strftime('%d/%m/%Y %H:%M:%S', T.HORA) AS HORA"),
                  QStringLiteral("(SELECT B.DESCRIPCION FROM TipoBalance B "
                                 "WHERE B.TIPOBALANCE = T.TIPOBALANCE) AS DESCRIPCIONBALANCE"),
                  QStringLiteral("(SELECT S.DESCRIPCION FROM Secuencia S "
                                 "WHERE S.CODIGO = T.SECUENCIA) AS DESCRIPCIONSECUENCIA")});
}

QString Profesional() {
    return Armar(QStringLiteral("PROFESIONAL"),
                 Propias("PROFESIONAL CUITCONTADOR CUITESTUDIO CONSEJO")
                     << SinCero("TOMO") << SinCero("FOLIO") << SinCero("NUMERO")
                     << QStringLiteral("T.ESTUDIO")
                     << QStringLiteral("(SELECT C.DESCRIPCION FROM Consejos C "
                                       "WHERE C.CODIGO = T.CONSEJO) AS DESCRIPCIONCONSEJO"));
}

QString Informe() {
    const QString causas = QStringLiteral(
        "substr((CASE WHEN T.ALCANCE <> 0 THEN ', Alcance' ELSE '' END) || "
        "(CASE WHEN T.VALUACION <> 0 THEN ', Valuación' ELSE '' END) || "
        "(CASE WHEN T.EXPOSICION <> 0 THEN ', Exposición' ELSE '' END) || "
        "(CASE WHEN T.UNIFORMIDAD <> 0 THEN ', Uniformidad' ELSE '' END) || "
        "(CASE WHEN T.INCERTIDUMBRE <> 0 THEN ', Incertidumbre' ELSE '' END), 3) AS CAUSAS");
    return Armar(
        QStringLiteral("INFORME"),
        Propias("TIPOINFORME OPINION ALCANCE VALUACION EXPOSICION UNIFORMIDAD INCERTIDUMBRE") +
            QStringList{
                Fecha("FECHAINFORME"), Fecha("FECHALEGAL"), Fecha("FECHAVENCI"),
                QStringLiteral("T.MARCAFECHA"),
                QStringLiteral("CASE T.TIPOINFORME WHEN 0 THEN 'Certificación profesional' "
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
                 Propias("FORMAJURIDICA SUBDIARIOS AUTORIDAD NROAUTORIZACION")
                     << Fecha("FECHAAUTORIZACION") << Propias("INSCRIPTA REGISTRO")
                     << SinCero("LIBRO") << SinCero("FOLIO") << QStringLiteral("T.NROINSCRIPCION")
                     << Fecha("FECHAFINCONTRATO")
                     << Propias("OTRAJURIDICA LEY LLEVALIBRO INGRESOTODOS")
                     << Si(QStringLiteral("T.SUBDIARIOS = 1"), "DESCRIPCIONSUBDIARIOS")
                     << Si(QStringLiteral("T.NROAUTORIZACION <> ''"), "DESCRIPCIONLISTADOS")
                     << Si(QStringLiteral("T.LLEVALIBRO <> 0"), "DESCRIPCIONLLEVALIBRO"));
}

QString Otros() {
    return Armar(QStringLiteral("OTROS"),
                 {SinCero("FORMULARIO"),
                  QStringLiteral("CASE WHEN T.NVERIFICADOR <> 0 THEN "
                                 "printf('%06d', T.NVERIFICADOR) END AS NVERIFICADOR"),
                  QStringLiteral("T.MONEDA"),
                  QStringLiteral("CASE T.MONEDA WHEN 1 THEN 'Constante' WHEN 2 THEN 'Histórica' "
                                 "ELSE '' END AS DESCRIPCIONMONEDA")});
}

QString DetalleLibros() {
    return Armar(QStringLiteral("DETALLELIBROS"),
                 {QStringLiteral("T.TIPOLIBRO"), QStringLiteral("L.DESCRIPCION"),
                  SinCero("NROINVENTARIO"), QStringLiteral("T.NOMBRELIBRO"),
                  QStringLiteral("T.NRORUBRICA"), Fecha("FECHARUBRICA"),
                  QStringLiteral("T.ULTIMOFOLIO")},
                 QStringLiteral(" LEFT JOIN LibrosSocietarios L ON L.CODIGO = T.TIPOLIBRO")) +
           QStringLiteral(" ORDER BY L.DESCRIPCION, T.NOMBRELIBRO");
}

QString Temp() {
    return Armar(QStringLiteral("TEMP"), {QStringLiteral("T.DETALLE")});
}

const QHash<QString, QString>& Lista() {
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
    return Lista().value(tabla.toUpper());
}

bool DelLlamador(const QString& tabla) {
    return tabla.compare(QStringLiteral("HOJAANEXA"), Qt::CaseInsensitive) == 0;
}

QStringList Nombres() {
    QStringList nombres = Lista().keys();
    nombres.sort();
    return nombres;
}

} // namespace TablasReporte
