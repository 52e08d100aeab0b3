#include "records/Esquema.h"

#include "platform/ErrorBase.h"

namespace Esquema {

namespace {

Columna texto(const char* n, int ancho, bool requerido = false, bool vacioPermitido = true) {
    return {QString::fromLatin1(n), Tipo::Texto, ancho, requerido, true, vacioPermitido};
}
Columna numero(const char* n, Tipo tipo, bool requerido = false, bool conDefecto = true) {
    return {QString::fromLatin1(n), tipo, 0, requerido, conDefecto, true};
}
Columna fecha(const char* n, bool requerido = false) {
    return {QString::fromLatin1(n), Tipo::Fecha, 0, requerido, false, true};
}

// The four key columns; TIPOBALANCE is Byte or Integer. Tables with a primary or a
// required index never hold a Null key column.
QList<Columna> clave(Tipo tipoBalance, bool indiceRequerido = true) {
    return {texto("CUIT", 13, true, false), numero("PERIODO", Tipo::Long, true, false),
            numero("SECUENCIA", Tipo::Integer, true, false),
            numero("TIPOBALANCE", tipoBalance, indiceRequerido, true)};
}

Tabla deDeclaracion(const char* nombre, Tipo tipoBalance, const QList<Columna>& datos,
                    QList<Indice> indices = {}) {
    return {QString::fromLatin1(nombre), clave(tipoBalance) + datos, ColumnasClave(),
            std::move(indices)};
}

QList<Tabla> describir() {
    const Tipo B = Tipo::Byte, I = Tipo::Integer, L = Tipo::Long;
    QList<Tabla> t;
    t << Tabla{QStringLiteral("verDB_EXE"), {texto("version", 7, false, false)}, {}, {}, false};
    t << deDeclaracion("DDJJ", B,
                       {numero("NUMEROBALANCE", I), fecha("FECHADESDE"),
                        fecha("ESTADOSCONTABLES", true), texto("EMAIL", 50), fecha("HORA")},
                       {{QStringLiteral("DDJJTIPOBALANCE"), {QStringLiteral("TIPOBALANCE")}}});
    // Several books of one kind: no primary key. Index and table names share one namespace
    // in SQLite, and names are case-blind: the index cannot carry the table's own name.
    Tabla detalle = deDeclaracion(
        "DETALLELIBROS", I,
        {numero("TIPOLIBRO", I, true), numero("NROINVENTARIO", I), texto("NOMBRELIBRO", 20),
         texto("NRORUBRICA", 10), fecha("FECHARUBRICA"), numero("ULTIMOFOLIO", L)},
        {{QStringLiteral("DetalleLibrosIndice"), ColumnasClave() + QStringList{QStringLiteral("TIPOLIBRO")}}});
    detalle.clavePrimaria.clear();
    t << detalle;
    t << deDeclaracion("INFORME", B,
                       {numero("TIPOINFORME", B), numero("OPINION", B), numero("ALCANCE", B),
                        numero("VALUACION", B, true), numero("EXPOSICION", B),
                        numero("UNIFORMIDAD", B), numero("INCERTIDUMBRE", B),
                        fecha("FECHAINFORME"), fecha("FECHALEGAL"), fecha("FECHAVENCI"),
                        numero("MARCAFECHA", B)});
    t << deDeclaracion("LIBROS", I,
                       {numero("FORMAJURIDICA", B), numero("SUBDIARIOS", B),
                        texto("AUTORIDAD", 40), texto("NROAUTORIZACION", 10),
                        fecha("FECHAAUTORIZACION"), numero("INSCRIPTA", B),
                        texto("REGISTRO", 40), numero("LIBRO", L), numero("FOLIO", L),
                        texto("NROINSCRIPCION", 15), fecha("FECHAFINCONTRATO"),
                        numero("OTRAJURIDICA", I), numero("LEY", L), numero("LLEVALIBRO", B),
                        numero("INGRESOTODOS", B)});
    Tabla notas = deDeclaracion("NOTAS", B, {numero("ORDEN", I, true), texto("DETALLE", 200)});
    notas.clavePrimaria << QStringLiteral("ORDEN");
    t << notas;
    t << deDeclaracion("OTROS", B,
                       {numero("FORMULARIO", I), numero("NVERIFICADOR", L), numero("MONEDA", B)});
    t << deDeclaracion("PROFESIONAL", B,
                       {texto("PROFESIONAL", 50, true), texto("CUITCONTADOR", 13),
                        texto("CUITESTUDIO", 13), numero("CONSEJO", I), numero("TOMO", L),
                        numero("FOLIO", L), numero("NUMERO", L), numero("ESTUDIO", L)});
    // The sections a copy filled that the user has not reviewed yet (records/Revision).
    Tabla revision = deDeclaracion("REVISION", B, {texto("SECCION", 20, true, false)});
    revision.clavePrimaria << QStringLiteral("SECCION");
    t << revision;
    // Every submission file written, once it is complete at its destination: when, where
    // (a folder, or the mount point of removable volumes and their count), its name, verifier
    // number, records, bytes and SHA-256 (of the volumes one after the other), each volume's
    // SHA-256 on a line of its own, and the declaration's change count when it was written.
    Tabla archivos = deDeclaracion(
        "ARCHIVOSGENERADOS", B,
        {fecha("MOMENTO", true), numero("MEDIO", B), Columna{QStringLiteral("DESTINO"), Tipo::Memo},
         numero("VOLUMENES", I), texto("ARCHIVO", 64), texto("VERIFICADOR", 6), numero("REGISTROS", L),
         numero("TAMANO", L), texto("SHA256", 64), Columna{QStringLiteral("HUELLAS"), Tipo::Memo},
         numero("CAMBIOS", L)},
        {{QStringLiteral("ArchivosGeneradosDDJJ"), ColumnasClave()}});
    archivos.clavePrimaria.clear();
    t << archivos;
    // How many times the declaration's header or sections changed: kept by the triggers of
    // Disparadores(), never written by the program. Beside it, the declaration's state by the
    // sections' rules (0 empty, 1 incomplete, 2 complete) as last worked out, with the count
    // and the taxpayer's form it was worked out for (ESTADOLEIDO 1): the due-dates listing
    // works it out again only when either differs.
    t << deDeclaracion("CAMBIOSDDJJ", B,
                       {numero("CAMBIOS", L), numero("ESTADO", B), numero("ESTADOCAMBIOS", L),
                        numero("ESTADOFORMA", L), numero("ESTADOLEIDO", B)});
    // The working table of the printed notes: any number of rows, Null keys allowed.
    t << Tabla{QStringLiteral("TEMP"),
               clave(B, false) << Columna{QStringLiteral("DETALLE"), Tipo::Memo},
               {},
               {{QStringLiteral("Principal"), ColumnasClave()}}};
    return t;
}

QString rango(Tipo tipo) {
    switch (tipo) {
    case Tipo::Byte:
        return QStringLiteral("0 AND 255");
    case Tipo::Integer:
        return QStringLiteral("-32768 AND 32767");
    default:
        return QStringLiteral("-2147483648 AND 2147483647");
    }
}

QString Trigger(const QString& nombre, const QString& evento, const QString& tabla,
                const QString& fila, const QString& cuando = QString()) {
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3%4 BEGIN "
                          "INSERT INTO CAMBIOSDDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, CAMBIOS) "
                          "VALUES (%5.CUIT, %5.PERIODO, %5.SECUENCIA, %5.TIPOBALANCE, 1) "
                          "ON CONFLICT (CUIT, PERIODO, SECUENCIA, TIPOBALANCE) "
                          "DO UPDATE SET CAMBIOS = CAMBIOS + 1; END")
        .arg(nombre, evento, tabla, cuando.isEmpty() ? QString() : QStringLiteral(" WHEN ") + cuando,
             fila);
}

// NEW.c IS NOT OLD.c for every data column: an update that writes the same values changes
// nothing.
QString Distinto(const Tabla& t) {
    QStringList partes;
    for (const QString& c : Columnas(t.nombre))
        partes << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(c);
    return partes.join(QStringLiteral(" OR "));
}

} // namespace

const QStringList& TablasConCambios() {
    static const QStringList tablas = [] {
        QStringList r;
        for (const Tabla& t : Tablas())
            if (t.deDeclaracion &&
                !QStringList{QStringLiteral("TEMP"), QStringLiteral("ARCHIVOSGENERADOS"),
                             QStringLiteral("CAMBIOSDDJJ"), QStringLiteral("REVISION")}
                     .contains(t.nombre, Qt::CaseInsensitive))
                r << t.nombre;
        return r;
    }();
    return tablas;
}

QStringList NombresDisparadores() {
    QStringList r;
    for (const QString& t : TablasConCambios())
        for (const char* e : {"Alta", "Cambio", "Baja"})
            r << QStringLiteral("Cambios%1%2").arg(t, QLatin1String(e));
    r << QStringLiteral("BajaDDJJArchivos");
    return r;
}

QStringList SentenciasDisparadores() {
    QStringList r;
    for (const QString& t : TablasConCambios()) {
        const Tabla& tabla = De(t);
        r << Trigger(QStringLiteral("Cambios%1Alta").arg(t), QStringLiteral("INSERT"), t,
                     QStringLiteral("NEW"));
        r << Trigger(QStringLiteral("Cambios%1Cambio").arg(t), QStringLiteral("UPDATE"), t,
                     QStringLiteral("NEW"), Distinto(tabla));
        // The declaration's own row going takes its count along (below); its sections' rows
        // going count.
        if (t.compare(QStringLiteral("DDJJ"), Qt::CaseInsensitive) != 0)
            r << Trigger(QStringLiteral("Cambios%1Baja").arg(t), QStringLiteral("DELETE"), t,
                         QStringLiteral("OLD"),
                         QStringLiteral("EXISTS (SELECT 1 FROM DDJJ WHERE CUIT = OLD.CUIT AND "
                                        "PERIODO = OLD.PERIODO AND SECUENCIA = OLD.SECUENCIA "
                                        "AND TIPOBALANCE = OLD.TIPOBALANCE)"));
    }
    // A declaration deleted takes its count, the record of its files and its review marks: a
    // new declaration with the same keys was never generated nor copied.
    r << QStringLiteral(
        "CREATE TRIGGER BajaDDJJArchivos AFTER DELETE ON DDJJ BEGIN "
        "DELETE FROM CAMBIOSDDJJ WHERE CUIT = OLD.CUIT AND PERIODO = OLD.PERIODO AND "
        "SECUENCIA = OLD.SECUENCIA AND TIPOBALANCE = OLD.TIPOBALANCE; "
        "DELETE FROM ARCHIVOSGENERADOS WHERE CUIT = OLD.CUIT AND PERIODO = OLD.PERIODO AND "
        "SECUENCIA = OLD.SECUENCIA AND TIPOBALANCE = OLD.TIPOBALANCE; "
        "DELETE FROM REVISION WHERE CUIT = OLD.CUIT AND PERIODO = OLD.PERIODO AND "
        "SECUENCIA = OLD.SECUENCIA AND TIPOBALANCE = OLD.TIPOBALANCE; END");
    return r;
}

const Columna* Tabla::Buscar(const QString& columna) const {
    for (const Columna& c : columnas)
        if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QStringList& ColumnasClave() {
    static const QStringList k{QStringLiteral("CUIT"), QStringLiteral("PERIODO"),
                               QStringLiteral("SECUENCIA"), QStringLiteral("TIPOBALANCE")};
    return k;
}

const QList<Tabla>& Tablas() {
    static const QList<Tabla> tablas = describir();
    return tablas;
}

const Tabla& De(const QString& tabla) {
    for (const Tabla& t : Tablas())
        if (t.nombre.compare(tabla, Qt::CaseInsensitive) == 0)
            return t;
    throw plataforma::ErrorBase(0, QStringLiteral("La tabla %1 no es de la base.").arg(tabla));
}

int Ancho(const QString& tabla, const QString& columna) {
    const Columna* c = De(tabla).Buscar(columna);
    if (!c)
        throw plataforma::ErrorBase(
            0, QStringLiteral("La columna %1 no es de la tabla %2.").arg(columna, tabla));
    return c->ancho;
}

QStringList Columnas(const QString& tabla) {
    const Tabla& t = De(tabla);
    QStringList r;
    for (const Columna& c : t.columnas)
        if (!t.deDeclaracion || !ColumnasClave().contains(c.nombre))
            r << c.nombre;
    return r;
}

QString NombreTipo(const Columna& c) {
    switch (c.tipo) {
    case Tipo::Byte:
        return QStringLiteral("BYTE");
    case Tipo::Integer:
        return QStringLiteral("INTEGER");
    case Tipo::Long:
        return QStringLiteral("LONG");
    case Tipo::Texto:
        return QStringLiteral("TEXT(%1)").arg(c.ancho);
    case Tipo::Fecha:
        return QStringLiteral("DATETIME");
    case Tipo::Memo:
        return QStringLiteral("LONGTEXT");
    }
    return {};
}

QString Definicion(const Columna& c) {
    QString s = NombreTipo(c);
    if (c.requerido)
        s += QStringLiteral(" NOT NULL");
    switch (c.tipo) {
    case Tipo::Fecha:
        return s;
    case Tipo::Memo:
        return s + QStringLiteral(" DEFAULT '' COLLATE NOCASE");
    case Tipo::Texto:
        s += QStringLiteral(" DEFAULT '' COLLATE NOCASE CHECK (length(%1) <= %2")
                 .arg(c.nombre)
                 .arg(c.ancho);
        if (!c.vacioPermitido)
            s += QStringLiteral(" AND %1 <> ''").arg(c.nombre);
        return s + QLatin1Char(')');
    default:
        if (c.conDefecto)
            s += QStringLiteral(" DEFAULT 0");
        return s + QStringLiteral(" CHECK (%1 BETWEEN %2)").arg(c.nombre, rango(c.tipo));
    }
}

QString SentenciaCrear(const Tabla& t) {
    QStringList partes;
    for (const Columna& c : t.columnas)
        partes << c.nombre + QLatin1Char(' ') + Definicion(c);
    if (!t.clavePrimaria.isEmpty())
        partes << QStringLiteral("CONSTRAINT PrimaryKey PRIMARY KEY (%1)")
                      .arg(t.clavePrimaria.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(t.nombre, partes.join(QStringLiteral(",\n  ")));
}

QStringList SentenciasIndices(const Tabla& t) {
    QStringList r;
    for (const Indice& i : t.indices)
        r << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                 .arg(i.nombre, t.nombre, i.columnas.join(QStringLiteral(", ")));
    return r;
}

} // namespace Esquema
