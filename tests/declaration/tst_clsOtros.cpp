// The other data of a declaration, without a screen.
#include "PruebaInstalacion.h"
#include "declaration/clsOtros.h"
#include "platform/ErrorBase.h"
#include "state/modPrincipal.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Passed to the PruebaInstalacion base constructor; every key in this file uses it.
const QString kCuit = QStringLiteral("20274589133");

// Prints the whole OTROS table, ordered by period, as "periodo:formulario/verificador/moneda"
// entries joined by spaces. A test can then check all rows in one comparison, for example
// "2003:1/0/0 2004:713/0/0".
QString FilasOtros() {
    QSqlQuery q = modPrincipal::BaseDatos->Ejecutar(QStringLiteral(
        "SELECT PERIODO, FORMULARIO, NVERIFICADOR, MONEDA FROM OTROS ORDER BY PERIODO"));
    QStringList filas;
    while (q.next())
        filas << QStringLiteral("%1:%2/%3/%4")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString());
    return filas.join(QLatin1Char(' '));
}

} // namespace

class tst_clsOtros : public PruebaInstalacion {
    Q_OBJECT

public:
    tst_clsOtros() : PruebaInstalacion(kCuit) {}

private Q_SLOTS:
    // Inicializar returns false when OTROS has no row for the key.
    void sinFilaDevuelveFalso() {
        clsOtros o;
        QVERIFY(!o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
    }

    // The first Grabar on a key with no row inserts one. Reading it back gives the same values;
    // currency 2 shows as "Histórica", and a complete record verifies with an empty string.
    void grabarYLeer() {
        clsOtros o;
        o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 3});
        o.setFormulario(713);
        o.setNVerificador(999999);
        o.setMoneda(2);
        o.Grabar();
        QCOMPARE(FilasOtros(), QStringLiteral("2004:713/999999/2"));

        clsOtros leido;
        QVERIFY(leido.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 3}));
        QCOMPARE(leido.Formulario(), qint16(713));
        QCOMPARE(leido.NVerificador(), 999999);
        QCOMPARE(leido.moneda(), quint8(2));
        QCOMPARE(leido.Tipomoneda(), QStringLiteral("Histórica"));
        QCOMPARE(leido.VerificarDatos(), QString());
    }

    // Saving without any setters writes zeros. VerificarDatos then lists each missing item in the
    // order form, verifier, currency, each line ending in "\n\r", and currency 0 shows as
    // underscores.
    void filaVaciaYSusFaltantes() {
        clsOtros o;
        o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        o.Grabar();
        QCOMPARE(FilasOtros(), QStringLiteral("2004:0/0/0"));
        clsOtros leido;
        QVERIFY(leido.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        QCOMPARE(
            leido.VerificarDatos(),
            QStringLiteral("- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.\n\r"
                           "- Falta ingresar el Nro. Verificador del formulario presentado.\n\r"
                           "- Falta ingresar el Tipo de Moneda.\n\r"));
        QCOMPARE(leido.Tipomoneda(), QStringLiteral("_________"));
    }

    // A field counts as missing only when it is zero, and each case with one missing field yields
    // only that field's line.
    void verificarDatos_data() {
        QTest::addColumn<int>("formulario");
        QTest::addColumn<int>("verificador");
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("motivos");
        QTest::newRow("falta el formulario")
            << 0 << 5 << 1
            << QStringLiteral(
                   "- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.\n\r");
        QTest::newRow("falta el verificador")
            << 713 << 0 << 2
            << QStringLiteral(
                   "- Falta ingresar el Nro. Verificador del formulario presentado.\n\r");
        QTest::newRow("falta la moneda")
            << 713 << 1 << 0 << QStringLiteral("- Falta ingresar el Tipo de Moneda.\n\r");
        QTest::newRow("completo") << 1 << 1 << 1 << QString();
    }
    // The object is never initialised, so VerificarDatos works from the setter values alone.
    void verificarDatos() {
        QFETCH(int, formulario);
        QFETCH(int, verificador);
        QFETCH(int, moneda);
        clsOtros o;
        o.setFormulario(qint16(formulario));
        o.setNVerificador(verificador);
        o.setMoneda(quint8(moneda));
        QTEST(o.VerificarDatos(), "motivos");
    }

    // Codes 0 to 2 have texts, and code 3 gives an empty string.
    void tipomoneda_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0 << QStringLiteral("_________");
        QTest::newRow("1") << 1 << QStringLiteral("Constante");
        QTest::newRow("2") << 2 << QStringLiteral("Histórica");
        QTest::newRow("3") << 3 << QString();
    }
    void tipomoneda() {
        QFETCH(int, moneda);
        clsOtros o;
        o.setMoneda(quint8(moneda));
        QTEST(o.Tipomoneda(), "texto");
    }

    // Modificar followed by Grabar updates the row just inserted: form 713 stays, the verifier
    // becomes 42, and no second row appears.
    void modificarEditaLaFila() {
        clsOtros o;
        o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        o.setFormulario(713);
        o.Grabar();
        o.Modificar();
        o.setNVerificador(42);
        o.Grabar();
        QCOMPARE(FilasOtros(), QStringLiteral("2004:713/42/0"));
    }

    // Delete leaves the object clear: a later save adds a row even after an edit was begun.
    void eliminarCeraLosValoresYElAltaVuelve() {
        // A row of another period that the later delete must leave alone.
        clsOtros otra;
        otra.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2003, 1, 1});
        otra.setFormulario(1);
        otra.Grabar();

        clsOtros o;
        o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        o.setFormulario(713);
        o.setNVerificador(12);
        o.setMoneda(1);
        o.Grabar();
        o.Modificar();
        // Eliminar removes only the 2004 row and zeroes the object's three values, even though an
        // edit had been begun.
        o.Eliminar();
        QCOMPARE(o.Formulario(), qint16(0));
        QCOMPARE(o.NVerificador(), 0);
        QCOMPARE(o.moneda(), quint8(0));
        QCOMPARE(FilasOtros(), QStringLiteral("2003:1/0/0"));

        // After the delete, Grabar inserts a new 2004 row instead of trying to update the one that
        // is gone.
        o.setFormulario(713);
        o.Grabar();
        QCOMPARE(FilasOtros(), QStringLiteral("2003:1/0/0 2004:713/0/0"));
    }

    // Deleting when no row exists throws ErrorBase.
    void eliminarSinFilaFalla() {
        clsOtros o;
        o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, o.Eliminar());
    }
};

QTEST_GUILESS_MAIN(tst_clsOtros)
#include "tst_clsOtros.moc"
