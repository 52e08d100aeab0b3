#include "app/CrearBase.h"

#include "app/Version.h"
#include "app/Vinculos.h"
#include "app/modPrincipal.h"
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
                        << entero(QStringLiteral("NUMEROBALANCE"), QStringLiteral("INTEGER"), false, true)
                        << fecha(QStringLiteral("FECHADESDE"), false)
                        << fecha(QStringLiteral("ESTADOSCONTABLES"), true)
                        << texto(QStringLiteral("EMAIL"), 50, false, true)
                        << fecha(QStringLiteral("HORA"), false) << kClavePrimaria));
            x(QStringLiteral("CREATE INDEX DDJJTIPOBALANCE ON DDJJ (TIPOBALANCE)"));

            x(tabla(QStringLiteral("DETALLELIBROS"),
                    clave(QStringLiteral("INTEGER"), true)
                        << entero(QStringLiteral("TIPOLIBRO"), QStringLiteral("INTEGER"), true, true)
                        << entero(QStringLiteral("NROINVENTARIO"), QStringLiteral("INTEGER"), false, true)
                        << texto(QStringLiteral("NOMBRELIBRO"), 20, false, true)
                        << texto(QStringLiteral("NRORUBRICA"), 10, false, true)
                        << fecha(QStringLiteral("FECHARUBRICA"), false)
                        << entero(QStringLiteral("ULTIMOFOLIO"), QStringLiteral("LONG"), false, true)));
            // Index and table names share one namespace in SQLite, and names are case-blind:
            // the index cannot carry the table's own name.
            x(QStringLiteral("CREATE INDEX DetalleLibrosIndice ON DETALLELIBROS (CUIT, PERIODO, "
                             "SECUENCIA, TIPOBALANCE, TIPOLIBRO)"));

            QStringList informe = clave(QStringLiteral("BYTE"), true);
            for (const char* n : {"TIPOINFORME", "OPINION", "ALCANCE"})
                informe << entero(QString::fromLatin1(n), QStringLiteral("BYTE"), false, true);
            informe << entero(QStringLiteral("VALUACION"), QStringLiteral("BYTE"), true, true);
            for (const char* n : {"EXPOSICION", "UNIFORMIDAD", "INCERTIDUMBRE"})
                informe << entero(QString::fromLatin1(n), QStringLiteral("BYTE"), false, true);
            for (const char* n : {"FECHAINFORME", "FECHALEGAL", "FECHAVENCI"})
                informe << fecha(QString::fromLatin1(n), false);
            informe << entero(QStringLiteral("MARCAFECHA"), QStringLiteral("BYTE"), false, true)
                    << kClavePrimaria;
            x(tabla(QStringLiteral("INFORME"), informe));

            x(tabla(QStringLiteral("LIBROS"),
                    clave(QStringLiteral("INTEGER"), true)
                        << entero(QStringLiteral("FORMAJURIDICA"), QStringLiteral("BYTE"), false, true)
                        << entero(QStringLiteral("SUBDIARIOS"), QStringLiteral("BYTE"), false, true)
                        << texto(QStringLiteral("AUTORIDAD"), 40, false, true)
                        << texto(QStringLiteral("NROAUTORIZACION"), 10, false, true)
                        << fecha(QStringLiteral("FECHAAUTORIZACION"), false)
                        << entero(QStringLiteral("INSCRIPTA"), QStringLiteral("BYTE"), false, true)
                        << texto(QStringLiteral("REGISTRO"), 40, false, true)
                        << entero(QStringLiteral("LIBRO"), QStringLiteral("LONG"), false, true)
                        << entero(QStringLiteral("FOLIO"), QStringLiteral("LONG"), false, true)
                        << texto(QStringLiteral("NROINSCRIPCION"), 15, false, true)
                        << fecha(QStringLiteral("FECHAFINCONTRATO"), false)
                        << entero(QStringLiteral("OTRAJURIDICA"), QStringLiteral("INTEGER"), false, true)
                        << entero(QStringLiteral("LEY"), QStringLiteral("LONG"), false, true)
                        << entero(QStringLiteral("LLEVALIBRO"), QStringLiteral("BYTE"), false, true)
                        << entero(QStringLiteral("INGRESOTODOS"), QStringLiteral("BYTE"), false, true)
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
                        << entero(QStringLiteral("FORMULARIO"), QStringLiteral("INTEGER"), false, true)
                        << entero(QStringLiteral("NVERIFICADOR"), QStringLiteral("LONG"), false, true)
                        << entero(QStringLiteral("MONEDA"), QStringLiteral("BYTE"), false, true)
                        << kClavePrimaria));

            QStringList profesional = clave(QStringLiteral("BYTE"), true);
            profesional << texto(QStringLiteral("PROFESIONAL"), 50, true, true)
                        << texto(QStringLiteral("CUITCONTADOR"), 13, false, true)
                        << texto(QStringLiteral("CUITESTUDIO"), 13, false, true)
                        << entero(QStringLiteral("CONSEJO"), QStringLiteral("INTEGER"), false, true);
            for (const char* n : {"TOMO", "FOLIO", "NUMERO", "ESTUDIO"})
                profesional << entero(QString::fromLatin1(n), QStringLiteral("LONG"), false, true);
            profesional << kClavePrimaria;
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
