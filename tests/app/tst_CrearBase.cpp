// A new application database: its tables, links, columns, rules and version row.
#include "Instalacion.h"
#include "app/CrearBase.h"
#include "state/modPrincipal.h"
#include "platform/Conexion.h"
#include "records/Esquema.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using plataforma::Conexion;
using plataforma::ErrorBase;

class tst_CrearBase : public QObject {
    Q_OBJECT

    QStringList columnas(Conexion& c, const QString& tabla) {
        QStringList r;
        QSqlQuery q = c.Ejecutar("SELECT name, type FROM pragma_table_info(?)", {tabla});
        while (q.next())
            r << q.value(0).toString() + " " + q.value(1).toString();
        return r;
    }

private slots:
    // Each test calls CrearBaseDatos and then opens the file at inst.rutaQel(); here the twelve
    // own tables are compared after a case-insensitive sort and there must be exactly one version
    // row.
    void doceTablasDiezVinculosYLaVersion() {
        Instalacion inst(false);
        // CrearBaseDatos takes only the file name while the test opens inst.rutaQel(), so both
        // must lead to the same file.
        CrearBase::CrearBaseDatos("Qel.mdb");
        auto c = Conexion::Abrir(inst.rutaQel());
        QStringList propias = c->TablasPropias();
        propias.sort(Qt::CaseInsensitive);
        QCOMPARE(propias, (QStringList{"ARCHIVOSGENERADOS", "CAMBIOSDDJJ", "DDJJ", "DETALLELIBROS",
                                       "INFORME", "LIBROS", "NOTAS", "OTROS", "PROFESIONAL",
                                       "REVISION", "TEMP", "verDB_EXE"}));
        // The links are compared unsorted, so they must come back in exactly this order.
        QCOMPARE(c->Vinculos(),
                 (QStringList{"LibrosSocietarios", "MsgConfig", "Opciones", "OtrasFormasJuridicas",
                              "Consejos", "Secuencia", "SociedadLibros", "TablaArbol",
                              "TipoBalance", "Vencimientos"}));
        // Exactly one version row, whose version column holds the text "0100002", compared as
        // text.
        QCOMPARE(c->Valor("SELECT count(*) FROM verDB_EXE").toInt(), 1);
        QCOMPARE(c->Valor("SELECT version FROM verDB_EXE").toString(), QString("0100002"));
        // the links answer through unqualified names
        QVERIFY(c->Valor("SELECT count(*) FROM tipobalance").toInt() > 0);
    }

    void columnasEnElOrdenDeCreacion_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("esperadas");
        // The three key columns every table here starts with; each row appends the table's own
        // columns in creation order.
        const QStringList k{"CUIT TEXT(13)", "PERIODO LONG", "SECUENCIA INTEGER"};
        QTest::newRow("DDJJ") << "DDJJ"
                              << (k + QStringList{"TIPOBALANCE BYTE", "NUMEROBALANCE INTEGER",
                                                  "FECHADESDE DATETIME", "ESTADOSCONTABLES DATETIME",
                                                  "EMAIL TEXT(50)", "HORA DATETIME"});
        // LIBROS and DETALLELIBROS declare TIPOBALANCE INTEGER; the other rows declare it BYTE.
        QTest::newRow("LIBROS") << "LIBROS"
                                << (k + QStringList{"TIPOBALANCE INTEGER", "FORMAJURIDICA BYTE",
                                                    "SUBDIARIOS BYTE", "AUTORIDAD TEXT(40)",
                                                    "NROAUTORIZACION TEXT(10)",
                                                    "FECHAAUTORIZACION DATETIME", "INSCRIPTA BYTE",
                                                    "REGISTRO TEXT(40)", "LIBRO LONG", "FOLIO LONG",
                                                    "NROINSCRIPCION TEXT(15)",
                                                    "FECHAFINCONTRATO DATETIME",
                                                    "OTRAJURIDICA INTEGER", "LEY LONG",
                                                    "LLEVALIBRO BYTE", "INGRESOTODOS BYTE"});
        QTest::newRow("PROFESIONAL")
            << "PROFESIONAL"
            << (k + QStringList{"TIPOBALANCE BYTE", "PROFESIONAL TEXT(50)", "CUITCONTADOR TEXT(13)",
                                "CUITESTUDIO TEXT(13)", "CONSEJO INTEGER", "TOMO LONG", "FOLIO LONG",
                                "NUMERO LONG", "ESTUDIO LONG"});
        QTest::newRow("DETALLELIBROS")
            << "DETALLELIBROS"
            << (k + QStringList{"TIPOBALANCE INTEGER", "TIPOLIBRO INTEGER", "NROINVENTARIO INTEGER",
                                "NOMBRELIBRO TEXT(20)", "NRORUBRICA TEXT(10)",
                                "FECHARUBRICA DATETIME", "ULTIMOFOLIO LONG"});
        QTest::newRow("NOTAS") << "NOTAS"
                               << (k + QStringList{"TIPOBALANCE BYTE", "ORDEN INTEGER",
                                                   "DETALLE TEXT(200)"});
        // TEMP's DETALLE is the only LONGTEXT column among these rows.
        QTest::newRow("TEMP") << "TEMP" << (k + QStringList{"TIPOBALANCE BYTE", "DETALLE LONGTEXT"});
    }
    // The list is compared exactly, so a renamed, retyped, reordered, missing or extra column
    // fails the row.
    void columnasEnElOrdenDeCreacion() {
        QFETCH(QString, tabla);
        QFETCH(QStringList, esperadas);
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        auto c = Conexion::Abrir(inst.rutaQel());
        QCOMPARE(columnas(*c, tabla), esperadas);
    }

    // The file holds the described tables and no other, each with the described columns in
    // their order.
    void laBaseEsLaDescrita() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        auto c = Conexion::Abrir(inst.rutaQel());
        QStringList tablas;
        // Every described table must match column by column, with the type text that
        // Esquema::NombreTipo gives.
        for (const Esquema::Tabla& t : Esquema::Tablas()) {
            tablas << t.nombre;
            QStringList descritas;
            for (const Esquema::Columna& col : t.columnas)
                descritas << col.nombre + " " + Esquema::NombreTipo(col);
            QCOMPARE(columnas(*c, t.nombre), descritas);
        }
        tablas.sort(Qt::CaseInsensitive);
        QStringList propias = c->TablasPropias();
        propias.sort(Qt::CaseInsensitive);
        // Both lists are sorted case-insensitively and compared whole, so a table in the file that
        // the description lacks, or the reverse, fails.
        QCOMPARE(propias, tablas);
    }

    void reglasDeLasColumnas() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        auto c = Conexion::Abrir(inst.rutaQel());
        // CUIT may not be empty; PROFESIONAL may be empty but not Null
        QVERIFY_THROWS_EXCEPTION(ErrorBase, c->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, "
                                                        "SECUENCIA) VALUES ('', 2024, 0)"));
        // An empty PROFESIONAL is accepted; this row, with key ('20274589133', 2024, 0), is also
        // the one the later duplicate-key insert collides with.
        c->Ejecutar("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, PROFESIONAL) VALUES "
                    "('20274589133', 2024, 0, '')");
        // After this refused insert only the row above remains; its unset TIPOBALANCE and CONSEJO
        // default to 0 and CUITESTUDIO to '', so the concatenation below reads 0, /, 0, /, an
        // empty text and /, that is "0/0//".
        QVERIFY_THROWS_EXCEPTION(ErrorBase,
                                 c->Ejecutar("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, "
                                             "TIPOBALANCE, PROFESIONAL) VALUES ('20274589133', "
                                             "2024, 0, 1, NULL)"));
        // defaults: 0 for numbers, '' for text
        QCOMPARE(c->Valor("SELECT TIPOBALANCE || '/' || CONSEJO || '/' || CUITESTUDIO || '/' "
                          "FROM PROFESIONAL")
                     .toString(),
                 QString("0/0//"));
        // a text longer than its size and a byte out of range are refused
        QVERIFY_THROWS_EXCEPTION(ErrorBase, c->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, "
                                                        "SECUENCIA) VALUES ('12345678901234', "
                                                        "2024, 0)"));
        // MONEDA gets 256, one above a byte's top of 255; the CUIT before it had 14 characters
        // against its TEXT(13).
        QVERIFY_THROWS_EXCEPTION(ErrorBase, c->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, "
                                                        "SECUENCIA, MONEDA) VALUES ('1', 2024, "
                                                        "0, 256)"));
        // the primary key refuses a second row with the same key
        QVERIFY_THROWS_EXCEPTION(ErrorBase,
                                 c->Ejecutar("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, "
                                             "PROFESIONAL) VALUES ('20274589133', 2024, 0, 'x')"));
        // text compares without regard to case
        QCOMPARE(c->Valor("SELECT count(*) FROM PROFESIONAL WHERE CUIT=? ", {"20274589133"}).toInt(),
                 1);
        // Stored in lower case and found with "ABC"; the earlier count of 1 also shows that none
        // of the refused inserts left a row.
        c->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA) VALUES ('abc', 1, 0)");
        QCOMPARE(c->Valor("SELECT count(*) FROM OTROS WHERE CUIT=?", {"ABC"}).toInt(), 1);
    }

    // Two identical rows are both kept, so nothing in DETALLELIBROS refuses duplicates.
    void detalleLibrosAdmiteFilasRepetidas() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        auto c = Conexion::Abrir(inst.rutaQel());
        for (int i = 0; i < 2; ++i)
            c->Ejecutar("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                        "TIPOLIBRO) VALUES ('20274589133', 2024, 0, 1, 4)");
        QCOMPARE(c->Valor("SELECT count(*) FROM DETALLELIBROS").toInt(), 2);
    }

    void sinBaseDeReferenciaNoQuedaArchivoAMedias() {
        Instalacion inst(false);
        // With the reference database Pelvar010002.mdb removed, creation must throw ErrorBase and
        // leave no partial Qel file, nor create the reference file again.
        QFile::remove(inst.ruta("Pelvar010002.mdb"));
        QVERIFY_THROWS_EXCEPTION(ErrorBase, CrearBase::CrearBaseDatos("Qel.mdb"));
        QVERIFY(!QFile::exists(inst.rutaQel()));
        QVERIFY(!QFile::exists(inst.ruta("Pelvar010002.mdb")));
    }
};

// Runs without a GUI application; these tests open no windows.
QTEST_GUILESS_MAIN(tst_CrearBase)
#include "tst_CrearBase.moc"
