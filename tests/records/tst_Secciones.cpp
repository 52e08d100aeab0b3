// The list of a declaration's sections, and what reads it: the shipped tree table, the
// application database's tables, the copy's exceptions, the deletion of a declaration.
#include "Instalacion.h"
#include "state/modPrincipal.h"
#include "declaration/clsDDJJ.h"
#include "declaration/ReglaSecciones.h"

#include <QSqlQuery>
#include "records/Esquema.h"

#include <QtTest>

using modPrincipal::BaseDatos;
namespace Clave = Secciones::Clave;

namespace {
const QString kCuit = QStringLiteral("20274589133");

int Filas(const QString& tabla, qint32 periodo) {
    return BaseDatos
        ->Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT=? AND PERIODO=? AND "
                               "SECUENCIA=0 AND TIPOBALANCE=1")
                    .arg(tabla),
                {kCuit, periodo})
        .toInt();
}

// A declaration of the period, and a row of every section table under its key.
void Declaracion(qint32 periodo) {
    BaseDatos->Ejecutar(QStringLiteral("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                       "ESTADOSCONTABLES) VALUES (?, ?, 0, 1, ?)"),
                        {kCuit, periodo, QStringLiteral("%1-12-31").arg(periodo)});
    for (const QString& tabla : Secciones::Tablas())
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO %1 (CUIT, PERIODO, SECUENCIA, TIPOBALANCE) "
                                           "VALUES (?, ?, 0, 1)")
                                .arg(tabla),
                            {kCuit, periodo});
}
} // namespace

class tst_Secciones : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seccion_data() {
        QTest::addColumn<QString>("nombrada"); // the key the code names it by
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("tablas");
        QTest::addColumn<QStringList>("faltas"); // printing's, generation's
        QTest::newRow("profesional") << Clave::Profesional << "profesional"
                                     << "Datos del Profesional" << QStringList{"PROFESIONAL"}
                                     << QStringList{"- Faltan ingresar DATOS DEL CONTADOR.",
                                                    "- Faltan ingresar los Datos del Contador."};
        QTest::newRow("informe") << Clave::Informe << "informe"
                                 << "Datos del Informe" << QStringList{"INFORME", "NOTAS"}
                                 << QStringList{"- Faltan ingresar DATOS DEL INFORME.",
                                                "- Faltan ingresar los Datos del Informe."};
        QTest::newRow("libros") << Clave::Libros << "libro"
                                << "Libros Societarios" << QStringList{"LIBROS", "DETALLELIBROS"}
                                << QStringList{"- Faltan ingresar DATOS DE LIBROS.",
                                               "- Falta ingresar Datos de Libros."};
        QTest::newRow("otros") << Clave::Otros << "otros"
                               << "Otros Datos" << QStringList{"OTROS"}
                               << QStringList{"- Faltan ingresar OTROS DATOS.",
                                              "- Faltan ingresar Otros Datos."};
    }
    void seccion() {
        QFETCH(QString, nombrada);
        QFETCH(QString, clave);
        const Secciones::Seccion& s = Secciones::De(nombrada);
        QCOMPARE(s.clave, clave);
        QTEST(s.titulo, "titulo");
        QTEST(s.tablas, "tablas");
        QTEST((QStringList{s.faltaImpresion, s.faltaGeneracion}), "faltas");
        QCOMPARE(Secciones::Buscar(clave), &s);
        // The copy screen's tick is the title with its access key.
        QCOMPARE(QString(s.atajo).remove(QLatin1Char('&')), s.titulo);
        QCOMPARE(s.atajo.count(QLatin1Char('&')), 1);
        QVERIFY(s.regla);
        QVERIFY(s.pantalla);
    }

    // The tree's and the menu's order.
    void orden() {
        QStringList claves;
        for (const Secciones::Seccion& s : Secciones::Todas())
            claves << s.clave;
        QCOMPARE(claves, (QStringList{"profesional", "informe", "libro", "otros"}));
        QCOMPARE(Secciones::Tablas(), (QStringList{"PROFESIONAL", "INFORME", "NOTAS", "LIBROS",
                                                   "DETALLELIBROS", "OTROS"}));
    }

    void claveDesconocida_data() {
        QTest::addColumn<QString>("clave");
        QTest::newRow("vacía") << QString();
        QTest::newRow("raíz del árbol") << "Detalle";
        QTest::newRow("nombre de tabla") << "LIBROS";
        QTest::newRow("mayúsculas") << "Profesional";
    }
    void claveDesconocida() {
        QFETCH(QString, clave);
        QCOMPARE(Secciones::Buscar(clave), nullptr);
    }

    // The tree is built from the shipped table TablaArbol: it names the same sections, with
    // the same texts, in the same order.
    void tablaArbolNombraLasMismasSecciones() {
        Instalacion inst;
        inst.Preparar();
        QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral(
            "SELECT codigo, descripcion FROM TablaArbol WHERE detalle ORDER BY orden"));
        QStringList arbol, registro;
        while (q.next())
            arbol << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        for (const Secciones::Seccion& s : Secciones::Todas())
            registro << s.clave + QLatin1Char('=') + s.titulo;
        QCOMPARE(arbol, registro);
    }

    // Every table of the application database keyed by a declaration, but the declaration's
    // own, the notes' working copy and the record of its files and changes, belongs to a
    // section.
    void cadaTablaDeDeclaracionEsDeUnaSeccion() {
        Instalacion inst;
        inst.Preparar();
        QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral(
            "SELECT m.name FROM sqlite_master m WHERE m.type='table' AND "
            "(SELECT count(*) FROM pragma_table_info(m.name) p WHERE upper(p.name) IN "
            "('CUIT', 'PERIODO', 'SECUENCIA', 'TIPOBALANCE')) = 4 ORDER BY m.name"));
        QStringList conClave;
        while (q.next())
            conClave << q.value(0).toString().toUpper();
        // Besides the header and the notes' working copy: the files generated, the change
        // counts, and the marks of the sections a copy filled and the user has not reviewed yet.
        QStringList esperadas = Secciones::Tablas() + QStringList{"ARCHIVOSGENERADOS", "CAMBIOSDDJJ",
                                                                  "DDJJ", "REVISION", "TEMP"};
        esperadas.sort();
        QCOMPARE(conClave, esperadas);
    }

    // A change to any row of the header or of a section counts as a change of the
    // declaration: the counting triggers cover exactly those tables.
    void cambiosCuentanCadaSeccion() {
        QStringList cuentan = Esquema::TablasConCambios();
        for (QString& t : cuentan)
            t = t.toUpper();
        cuentan.sort();
        QStringList esperadas = Secciones::Tablas() + QStringList{"DDJJ"};
        esperadas.sort();
        QCOMPARE(cuentan, esperadas);
    }

    // What the copy leaves empty are columns of the section's own tables, none of the keys.
    void copiaDejaVaciasColumnasDeLaSeccion() {
        Instalacion inst;
        inst.Preparar();
        for (const Secciones::Seccion& s : Secciones::Todas()) {
            QStringList columnas;
            for (const QString& tabla : s.tablas) {
                QSqlQuery q =
                    BaseDatos->Ejecutar(QStringLiteral("PRAGMA table_info(%1)").arg(tabla));
                while (q.next())
                    columnas << q.value(1).toString().toUpper();
            }
            for (const QString& c : s.copia.sinCopiar) {
                QVERIFY2(columnas.contains(c), qPrintable(s.clave + QLatin1Char('.') + c));
                QVERIFY(!QStringList({"CUIT", "PERIODO", "SECUENCIA", "TIPOBALANCE"}).contains(c));
            }
        }
    }

    void eliminarDeclaracionBorraLaTabla_data() {
        QTest::addColumn<QString>("tabla");
        for (const QString& t : Secciones::Tablas())
            QTest::newRow(qPrintable(t)) << t;
    }
    void eliminarDeclaracionBorraLaTabla() {
        QFETCH(QString, tabla);
        Instalacion inst;
        inst.Preparar();
        Declaracion(2004);
        Declaracion(2003);
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 1));
        d.Eliminar();
        QCOMPARE(Filas(QStringLiteral("DDJJ"), 2004), 0);
        QCOMPARE(Filas(tabla, 2004), 0);
        QCOMPARE(Filas(tabla, 2003), 1);
    }
};

QTEST_GUILESS_MAIN(tst_Secciones)
#include "tst_Secciones.moc"
