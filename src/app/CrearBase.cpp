#include "app/CrearBase.h"

#include "platform/Version.h"
#include "app/Vinculos.h"
#include "state/modPrincipal.h"
#include "platform/Conexion.h"

#include <QFile>
#include <QStringList>

namespace CrearBase {

namespace {

// Column pieces, with the engine's original type names so the file says what they are.
QString texto(const QString& n, int largo, bool requerido, bool vacioPermitido) {
    QString s = QStringLiteral("%1 TEXT(%2)").arg(n).arg(largo);
    if (requerido)
        s += QStringLiteral(" NOT NULL");
    s += QStringLiteral(" DEFAULT '' COLLATE NOCASE CHECK (length(%1) <= %2").arg(n).arg(largo);
    if (!vacioPermitido)
        s += QStringLiteral(" AND %1 <> ''").arg(n);
    return s + QLatin1Char(')');
}
QString entero(const QString& n, const QString& tipo, bool requerido, bool conDefecto,
               bool noNulo = false) {
    QString rango;
    if (tipo == u"BYTE")
        rango = QStringLiteral("0 AND 255");
    else if (tipo == u"INTEGER")
        rango = QStringLiteral("-32768 AND 32767");
    else
        rango = QStringLiteral("-2147483648 AND 2147483647");
    QString s = n + QLatin1Char(' ') + tipo;
    if (requerido || noNulo)
        s += QStringLiteral(" NOT NULL");
    if (conDefecto)
        s += QStringLiteral(" DEFAULT 0");
    return s + QStringLiteral(" CHECK (%1 BETWEEN %2)").arg(n, rango);
}
QString fecha(const QString& n, bool requerido) {
    return n + QStringLiteral(" DATETIME") + (requerido ? QStringLiteral(" NOT NULL") : QString());
}

// Optional columns, "NAME TYPE" separated by commas: numbers (BYTE, INTEGER, LONG) default
// to 0, TEXT(n) to '' and DATETIME to Null.
QStringList opcionales(const char* lista) {
    QStringList columnas;
    for (const QString& c : QString::fromLatin1(lista).split(QLatin1Char(','))) {
        const QStringList partes = c.trimmed().split(QLatin1Char(' '));
        const QString& n = partes.at(0);
        const QString& tipo = partes.at(1);
        if (tipo.startsWith(u"TEXT("))
            columnas << texto(n, tipo.mid(5, tipo.size() - 6).toInt(), false, true);
        else if (tipo == u"DATETIME")
            columnas << fecha(n, false);
        else
            columnas << entero(n, tipo, false, true);
    }
    return columnas;
}

// The four key columns; TIPOBALANCE is Byte or Integer. Tables with a primary or a
// required index never hold a Null key column.
QStringList clave(const QString& tipoBalance, bool indiceRequerido) {
    return {texto(QStringLiteral("CUIT"), 13, true, false),
            entero(QStringLiteral("PERIODO"), QStringLiteral("LONG"), true, false),
            entero(QStringLiteral("SECUENCIA"), QStringLiteral("INTEGER"), true, false),
            entero(QStringLiteral("TIPOBALANCE"), tipoBalance, false, true, indiceRequerido)};
}

const QString kClavePrimaria =
    QStringLiteral("CONSTRAINT PrimaryKey PRIMARY KEY (CUIT, PERIODO, SECUENCIA, TIPOBALANCE)");

QString tabla(const QString& nombre, const QStringList& columnas) {
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(nombre, columnas.join(QStringLiteral(",\n  ")));
}

} // namespace

void CrearBaseDatos(const QString& nombre) {
    const QString ruta = modPrincipal::RutaPrograma(nombre);
    const QString conexionVinculos = Vinculos::ConexionVinculos();
    try {
        plataforma::ConexionPtr c = plataforma::Conexion::Crear(ruta);
        auto x = [&](const QString& sql) { c->Ejecutar(sql); };
        auto vincular = [&](std::initializer_list<const char*> nombres) {
            for (const char* n : nombres)
                Vinculos::VincularTabla(QString::fromLatin1(n), conexionVinculos, *c);
        };
        {
            x(tabla(QStringLiteral("verDB_EXE"),
                    {QStringLiteral("version TEXT(7) COLLATE NOCASE DEFAULT '' CHECK "
                                    "(length(version) <= 7 AND version <> '')")}));

            x(tabla(QStringLiteral("DDJJ"),
                    clave(QStringLiteral("BYTE"), true)
                        << opcionales("NUMEROBALANCE INTEGER, FECHADESDE DATETIME")
                        << fecha(QStringLiteral("ESTADOSCONTABLES"), true)
                        << opcionales("EMAIL TEXT(50), HORA DATETIME") << kClavePrimaria));
            x(QStringLiteral("CREATE INDEX DDJJTIPOBALANCE ON DDJJ (TIPOBALANCE)"));

            x(tabla(QStringLiteral("DETALLELIBROS"),
                    clave(QStringLiteral("INTEGER"), true)
                        << entero(QStringLiteral("TIPOLIBRO"), QStringLiteral("INTEGER"), true, true)
                        << opcionales("NROINVENTARIO INTEGER, NOMBRELIBRO TEXT(20), "
                                      "NRORUBRICA TEXT(10), FECHARUBRICA DATETIME, "
                                      "ULTIMOFOLIO LONG")));
            // Index and table names share one namespace in SQLite, and names are case-blind:
            // the index cannot carry the table's own name.
            x(QStringLiteral("CREATE INDEX DetalleLibrosIndice ON DETALLELIBROS (CUIT, PERIODO, "
                             "SECUENCIA, TIPOBALANCE, TIPOLIBRO)"));

            x(tabla(QStringLiteral("INFORME"),
                    clave(QStringLiteral("BYTE"), true)
                        << opcionales("TIPOINFORME BYTE, OPINION BYTE, ALCANCE BYTE")
                        << entero(QStringLiteral("VALUACION"), QStringLiteral("BYTE"), true, true)
                        << opcionales("EXPOSICION BYTE, UNIFORMIDAD BYTE, INCERTIDUMBRE BYTE, "
                                      "FECHAINFORME DATETIME, FECHALEGAL DATETIME, "
                                      "FECHAVENCI DATETIME, MARCAFECHA BYTE")
                        << kClavePrimaria));

            x(tabla(QStringLiteral("LIBROS"),
                    clave(QStringLiteral("INTEGER"), true)
                        << opcionales("FORMAJURIDICA BYTE, SUBDIARIOS BYTE, AUTORIDAD TEXT(40), "
                                      "NROAUTORIZACION TEXT(10), FECHAAUTORIZACION DATETIME, "
                                      "INSCRIPTA BYTE, REGISTRO TEXT(40), LIBRO LONG, FOLIO LONG, "
                                      "NROINSCRIPCION TEXT(15), FECHAFINCONTRATO DATETIME, "
                                      "OTRAJURIDICA INTEGER, LEY LONG, LLEVALIBRO BYTE, "
                                      "INGRESOTODOS BYTE")
                        << kClavePrimaria));

            vincular({"LibrosSocietarios", "MsgConfig"});

            x(tabla(QStringLiteral("NOTAS"),
                    clave(QStringLiteral("BYTE"), true)
                        << entero(QStringLiteral("ORDEN"), QStringLiteral("INTEGER"), false, true, true)
                        << texto(QStringLiteral("DETALLE"), 200, false, true)
                        << QStringLiteral("CONSTRAINT PrimaryKey PRIMARY KEY (CUIT, PERIODO, "
                                          "SECUENCIA, TIPOBALANCE, ORDEN)")));

            vincular({"Opciones", "OtrasFormasJuridicas"});

            x(tabla(QStringLiteral("OTROS"),
                    clave(QStringLiteral("BYTE"), true)
                        << opcionales("FORMULARIO INTEGER, NVERIFICADOR LONG, MONEDA BYTE")
                        << kClavePrimaria));

            QStringList profesional = clave(QStringLiteral("BYTE"), true);
            profesional << texto(QStringLiteral("PROFESIONAL"), 50, true, true)
                        << opcionales("CUITCONTADOR TEXT(13), CUITESTUDIO TEXT(13), CONSEJO "
                                      "INTEGER, TOMO LONG, FOLIO LONG, NUMERO LONG, ESTUDIO LONG")
                        << kClavePrimaria;
            x(tabla(QStringLiteral("PROFESIONAL"), profesional));

            vincular({"Consejos", "Secuencia", "SociedadLibros", "TablaArbol"});

            x(tabla(QStringLiteral("TEMP"), clave(QStringLiteral("BYTE"), false)
                                                << QStringLiteral("DETALLE LONGTEXT DEFAULT '' "
                                                                  "COLLATE NOCASE")));
            x(QStringLiteral("CREATE INDEX Principal ON TEMP (CUIT, PERIODO, SECUENCIA, "
                             "TIPOBALANCE)"));

            vincular({"TipoBalance", "Vencimientos"});

            c->Ejecutar(QStringLiteral("INSERT INTO verDB_EXE VALUES (?)"),
                        {Version::ValorVersion()});
        }
        c->Cerrar();
    } catch (...) {
        QFile::remove(ruta);
        throw;
    }
}

} // namespace CrearBase
