/*
 * Exercises clsNotas, which keeps a declaration's notes text in a working copy, NOTASTEMP, split
 * into rows of 200 characters numbered by ORDEN from 1. Grabar writes only that copy; the tests
 * move it into NOTAS themselves with INSERT ... SELECT. ObtenerDatos joins the rows back in ORDEN
 * order, building the copy from NOTAS for the declaration asked for. init clears the copy, NOTAS
 * and TEMP, so each test starts empty. IniciarDetalleNotas and TerminarDetalleNotas put the whole
 * text into TEMP and take it out again, and SacarTodosLosEspacios is a static text filter.
 */
#include "PruebaInstalacion.h"
#include "report_books/clsNotas.h"
#include "state/modPrincipal.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

using modPrincipal::BaseDatos;

namespace {
const QString kCuit = QStringLiteral("20274589133");

struct Fila {
    int orden;
    QString detalle;
};

// The table name is pasted into the SQL, so only the literal names the tests use go here.
QList<Fila> filas(const QString& tabla) {
    QSqlQuery q = BaseDatos->Ejecutar(
        QStringLiteral("SELECT ORDEN, DETALLE FROM %1 ORDER BY ORDEN").arg(tabla));
    QList<Fila> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

// Cycles through a to z, so texto(n) has n characters and a cut shows where it fell.
QString texto(int n) {
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar(u'a' + i % 26);
    return t;
}
} // namespace

class TestClsNotas : public PruebaInstalacionUnica {
    Q_OBJECT

public:
    TestClsNotas() : PruebaInstalacionUnica(kCuit) {}

private slots:
    void init() {
        clsNotas::BorrarCopia(*modPrincipal::BaseDatos);
        BaseDatos->Ejecutar(QStringLiteral("DELETE FROM NOTAS"));
        BaseDatos->Ejecutar(QStringLiteral("DELETE FROM TEMP"));
    }

    void grabarEnFilasDeDoscientos() {
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        n.setDetalle(texto(401));
        n.Grabar();
        const QList<Fila> f = filas(QStringLiteral("NOTASTEMP"));
        // 401 characters make 200 + 200 + 1, so three rows numbered 1 to 3.
        QCOMPARE(f.size(), 3);
        QCOMPARE(f[0].orden, 1);
        QCOMPARE(f[1].orden, 2);
        QCOMPARE(f[2].orden, 3);
        QCOMPARE(f[0].detalle.size(), 200);
        QCOMPARE(f[1].detalle.size(), 200);
        QCOMPARE(f[2].detalle, texto(401).right(1));

        // Another object on the same connection reads the copy back, without rebuilding it.
        clsNotas l = n;
        l.setDetalle(QString());
        QVERIFY(l.ObtenerDatos());
        QCOMPARE(l.detalle(), texto(401));
    }

    void elTextoMasLargoCabeEnNotas() {
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        n.setDetalle(texto(clsNotas::kLargoMaximo));
        n.Grabar();
        // kLargoMaximo fills 323 rows of 200, the last one partly, and the text read back from
        // NOTAS is unchanged.
        QCOMPARE(filas(QStringLiteral("NOTASTEMP")).size(), 323);
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS SELECT * FROM NOTASTEMP"));
        clsNotas l;
        l.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        QVERIFY(l.ObtenerDatos());
        QCOMPARE(l.detalle(), texto(clsNotas::kLargoMaximo));
    }

    void unCaracterFueraDelPlanoBasicoNoSeParte() {
        // 199 letters, then a character of two UTF-16 units across the row boundary.
        const QString t = texto(199) + QString::fromUtf8("😀") + QStringLiteral("fin");
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        n.setDetalle(t);
        n.Grabar();
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS SELECT * FROM NOTASTEMP"));
        const QList<Fila> f = filas(QStringLiteral("NOTAS"));
        // The first row keeps the two-unit character whole instead of cutting it, so the second
        // row holds only "fin" and the text reads back unchanged.
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[1].detalle, QStringLiteral("fin"));
        clsNotas l;
        l.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        l.ObtenerDatos();
        QCOMPARE(l.detalle(), t);
    }

    // A save with no text leaves no copy rows, and ObtenerDatos then returns false even though
    // NOTAS still holds 'x' for the same declaration.
    void textoVacioDejaLaCopiaVacia() {
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 1, 'x')"),
                            {kCuit});
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        n.Grabar();
        QVERIFY(filas(QStringLiteral("NOTASTEMP")).isEmpty());
        QVERIFY(!n.ObtenerDatos());
        QCOMPARE(filas(QStringLiteral("NOTAS")).size(), 1);
    }

    // Rows join by ORDEN, not insertion order, and only rows of this CUIT, period, sequence and
    // balance type take part, giving 'uno' then 'dos'.
    void inicializarCopiaSoloSuDeclaracion() {
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 2, 'dos'), "
                                           "(?, 2004, 1, 1, 1, 'uno'), (?, 2004, 1, 3, 1, 'no'), "
                                           "('30712345604', 2004, 1, 1, 1, 'ajeno')"),
                            {kCuit, kCuit, kCuit});
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        QVERIFY(n.ObtenerDatos());
        QCOMPARE(n.detalle(), QStringLiteral("unodos"));
        // A second copy replaces the first; what was written to it is gone.
        n.setDetalle(QStringLiteral("cambio"));
        n.Grabar();
        clsNotas otra;
        otra.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 3});
        QVERIFY(otra.ObtenerDatos());
        QCOMPARE(otra.detalle(), QStringLiteral("no"));
    }

    // Eliminar empties the copy only; the NOTAS row stays.
    void eliminarVaciaLaCopia() {
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 1, 'x')"),
                            {kCuit});
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        n.Eliminar();
        QVERIFY(!n.ObtenerDatos());
        QCOMPARE(filas(QStringLiteral("NOTAS")).size(), 1);
    }

    // IniciarDetalleNotas writes the whole text, not split, to one TEMP row for the declaration;
    // TerminarDetalleNotas empties TEMP entirely, including the other taxpayer's 2003 row.
    void detalleEnTemp() {
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO TEMP VALUES ('30712345604', 2003, 1, 1, "
                                           "'otra')"));
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        n.setDetalle(texto(1000));
        n.IniciarDetalleNotas();
        QCOMPARE(BaseDatos
                     ->Valor(QStringLiteral("SELECT DETALLE FROM TEMP WHERE CUIT=? AND "
                                            "PERIODO=2004 AND SECUENCIA=1 AND TIPOBALANCE=1"),
                             {kCuit})
                     .toString(),
                 texto(1000));
        n.TerminarDetalleNotas();
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM TEMP")).toInt(), 0);
    }

    // ASCII letters and digits pass and lowercase á é í ó ú lose the accent; any other character,
    // such as ñ, ü, uppercase accented letters, punctuation, line breaks or characters outside
    // Windows-1252, becomes a space, and a run of them a single space.
    void sacarTodosLosEspacios_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("salida");
        QTest::newRow("ejemplo") << QStringLiteral("Nota 1: Ñandú, año.")
                                 << QStringLiteral("Nota 1 andu a o ");
        QTest::newRow("vacío") << QString() << QString();
        QTest::newRow("dos blancos") << QStringLiteral("  ") << QStringLiteral(" ");
        QTest::newRow("mayúsculas acentuadas") << QStringLiteral("ÁÉ") << QStringLiteral(" ");
        QTest::newRow("vocales minúsculas") << QStringLiteral("áéíóú") << QStringLiteral("aeiou");
        QTest::newRow("diéresis y eñe")
            << QStringLiteral("pingüino ñ") << QStringLiteral("ping ino ");
        QTest::newRow("renglones") << QStringLiteral("A\r\n\tB") << QStringLiteral("A B");
        QTest::newRow("empieza y termina") << QStringLiteral("-x-") << QStringLiteral(" x ");
        QTest::newRow("fuera de Windows-1252")
            << QString::fromUtf8("a€b😀c") << QStringLiteral("a b c");
        QTest::newRow("límites") << QStringLiteral("/09:@AZ[`az{") << QStringLiteral(" 09 AZ az ");
    }
    void sacarTodosLosEspacios() {
        QFETCH(QString, entrada);
        QFETCH(QString, salida);
        QCOMPARE(clsNotas::SacarTodosLosEspacios(entrada), salida);
    }
};

QTEST_GUILESS_MAIN(TestClsNotas)
#include "tst_clsNotas.moc"
