/*
 * Exercises clsInforme, whose report row is keyed by CUIT, period and two further values:
 * Inicializar loads it, Modificar switches Grabar from insert to update, and Eliminar also removes
 * that period's notes. Notes sit in NOTAS as DETALLE pieces in ORDEN order. CargarNotas builds the
 * NOTASTEMP copy edited through clsNotas, ActualizarNotas writes it back and drops it, and
 * LimpiarNotas drops it unsaved. init empties INFORME, NOTAS and DDJJ and drops the copy, so every
 * test starts without rows or copy, while the due-date and missing-date checks run on their own.
 */
#include "PruebaInstalacion.h"
#include "report_books/ExisteTabla.h"
#include "report_books/clsInforme.h"
#include "report_books/clsNotas.h"
#include "state/modPrincipal.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

using modPrincipal::BaseDatos;

namespace {
const QString kCuit = QStringLiteral("20274589133");

// The first column of the first row as an int, used for counts.
int contar(const QString& sql, const QVariantList& p = {}) {
    return BaseDatos->Valor(sql, p).toInt();
}

// One NOTAS row per string, with ORDEN counting from 1; columns three and four are always 1, as in
// the keys the tests pass to Inicializar.
void guardarNotas(const QString& cuit, qint32 periodo, const QStringList& filas) {
    int orden = 0;
    for (const QString& f : filas)
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS VALUES (?, ?, 1, 1, ?, ?)"),
                            {cuit, periodo, ++orden, f});
}

// Joins DETALLE in ORDEN order, so text split over several rows compares as one string; the result
// is empty when the period has no notes.
QString textoGuardado(qint32 periodo) {
    QSqlQuery q = BaseDatos->Ejecutar(
        QStringLiteral("SELECT DETALLE FROM NOTAS WHERE CUIT=? AND PERIODO=? ORDER BY ORDEN"),
        {kCuit, periodo});
    QString t;
    while (q.next())
        t += q.value(0).toString();
    return t;
}

// "viejo" stored as the 2004 notes and copied by the report to be edited; the copy's record.
clsNotas CopiaDeViejo(clsInforme& i) {
    guardarNotas(kCuit, 2004, {QStringLiteral("viejo")});
    // CargarNotas after Inicializar makes the copy that the returned clsNotas then opens.
    i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
    i.CargarNotas();
    clsNotas n;
    n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
    return n;
}
} // namespace

class TestClsInforme : public PruebaInstalacionUnica {
    Q_OBJECT

public:
    TestClsInforme() : PruebaInstalacionUnica(kCuit) {}

private slots:
    // BorrarCopia runs first, so a copy left by a failed test does not reach the next one.
    void init() {
        clsNotas::BorrarCopia(*modPrincipal::BaseDatos);
        for (const char* t : {"INFORME", "NOTAS", "DDJJ"})
            BaseDatos->Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }

    // Without a row, Inicializar returns false yet keeps the key it was given, with type 0 and
    // null dates.
    void sinInformeNoHayFila() {
        clsInforme i;
        QVERIFY(!i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        QCOMPARE(i.TipoInforme(), quint8(0));
        QVERIFY(i.fechainforme().isNull());
        QCOMPARE(i.cuit(), kCuit);
        QCOMPARE(i.periodo(), 2004);
    }

    // An unset due date is stored as NULL and dates as ISO text; reading with a different fourth
    // key value finds nothing.
    void grabarYLeer() {
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        i.setTipoInforme(1);
        i.setOpinion(3);
        i.setAlcance(1);
        i.setValuacion(0);
        i.setExposicion(1);
        i.setUniformidad(0);
        i.setIncertidumbre(1);
        i.setFechainforme(QDate(2005, 3, 10));
        i.setFechalegal(QDate(2005, 3, 20));
        i.setMarcafecha(1);
        i.Grabar();
        QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM INFORME WHERE FECHAVENCI IS NULL "
                                       "AND FECHAINFORME='2005-03-10'")),
                 1);

        clsInforme l;
        QVERIFY(l.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        QCOMPARE(l.TipoInforme(), quint8(1));
        QCOMPARE(l.opinion(), quint8(3));
        QCOMPARE(l.alcance(), quint8(1));
        QCOMPARE(l.valuacion(), quint8(0));
        QCOMPARE(l.exposicion(), quint8(1));
        QCOMPARE(l.uniformidad(), quint8(0));
        QCOMPARE(l.incertidumbre(), quint8(1));
        QCOMPARE(l.fechainforme(), QDate(2005, 3, 10));
        QCOMPARE(l.fechalegal(), QDate(2005, 3, 20));
        QVERIFY(l.fechavenci().isNull());
        QCOMPARE(l.marcafecha(), quint8(1));
        QVERIFY(!l.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 2}));
    }

    // The first Grabar inserts. Once Inicializar finds the row, Modificar makes the next Grabar
    // update it, so the count stays at 1.
    void modificarCambiaLaFilaCargada() {
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        i.setFechavenci(QDate(2005, 5, 16));
        i.Grabar();
        QVERIFY(i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        i.Modificar();
        i.setTipoInforme(1);
        i.setFechavenci(QDate(2005, 6, 1));
        i.Grabar();
        QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM INFORME")), 1);
        clsInforme l;
        l.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        QCOMPARE(l.TipoInforme(), quint8(1));
        QCOMPARE(l.fechavenci(), QDate(2005, 6, 1));
    }

    // Modificar with no loaded row makes Grabar throw and insert nothing.
    void modificarSinFilaEsUnError() {
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        i.Modificar();
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, i.Grabar());
        QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM INFORME")), 0);
    }

    // Eliminar removes the 2004 notes along with the row, while the 2005 notes stay.
    void eliminarBorraTambienSuTexto() {
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        i.Grabar();
        guardarNotas(kCuit, 2004, {QStringLiteral("texto")});
        guardarNotas(kCuit, 2005, {QStringLiteral("otra")});
        QVERIFY(i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        i.Eliminar();
        QVERIFY(!i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        QCOMPARE(textoGuardado(2004), QString());
        QCOMPARE(textoGuardado(2005), QStringLiteral("otra"));
    }

    // Only 0 and 1 have a text; any other value, up to 255, gives empty text.
    void tipoInforme_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("certificación") << 0 << QStringLiteral("Certificación profesional");
        QTest::newRow("informe") << 1 << QStringLiteral("Informe de Auditoría");
        QTest::newRow("otro") << 2 << QString();
        QTest::newRow("255") << 255 << QString();
    }
    void tipoInforme() {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        clsInforme i;
        i.setTipoInforme(static_cast<quint8>(tipo));
        QCOMPARE(i.ObtenerTipoInforme(), texto);
    }

    // Due the fifth month after closing, on the 13th plus half the digit, moved off weekends.
    void vencimiento_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<int>("cierre");
        QTest::addColumn<QString>("fecha");
        // For kCuit the last digit is 3: closing 200412 gives May 2005 and day 13 + 3/2 = 14, a
        // Saturday, moved to Monday 16. Digit 0 with 200406 gives 13 November 2004, a Saturday,
        // which becomes the 15th. Digit 9 gives 13 + 4 = 17 November 2023, a Friday, which is
        // kept.
        QTest::newRow("dígito 3, sábado pasa al lunes")
            << kCuit << 200412 << QStringLiteral("16/05/2005");
        QTest::newRow("mismo dígito, otro CUIT")
            << QStringLiteral("30712345603") << 200412 << QStringLiteral("16/05/2005");
        QTest::newRow("dígito 0") << QStringLiteral("30715833060") << 200406
                                  << QStringLiteral("15/11/2004");
        QTest::newRow("dígito 9, viernes")
            << QStringLiteral("20000000009") << 202306 << QStringLiteral("17/11/2023");
        // A closing of 209901 and the month 13 both give empty text.
        QTest::newRow("sin fila") << kCuit << 209901 << QString();
        QTest::newRow("mes inexistente") << kCuit << 200413 << QString();
    }
    void vencimiento() {
        QFETCH(QString, cuit);
        QFETCH(int, cierre);
        QFETCH(QString, fecha);
        clsInforme i;
        // Only the CUIT is given, and the closing is passed as yyyymm.
        i.Inicializar(*modPrincipal::BaseDatos, {cuit});
        QCOMPARE(i.ObtenerVencimiento(cierre), fecha);
    }

    // Messages come in the order informe, legal, due date. The second and third start with a
    // newline and carriage return even when alone, so a lone missing legal date yields text
    // beginning with them.
    void verificarDatos_data() {
        QTest::addColumn<QDate>("informe");
        QTest::addColumn<QDate>("legal");
        QTest::addColumn<QDate>("venci");
        QTest::addColumn<QString>("texto");
        const QDate d(2005, 1, 1);
        const QString a = QStringLiteral("- Falta ingresar la FECHA DEL INFORME.");
        const QString b = QStringLiteral(
            "\n\r- Falta ingresar la FECHA DE LEGALIZACION DE LOS ESTADOS CONTABLES.");
        const QString c =
            QStringLiteral("\n\r- Falta ingresar la FECHA DE VENCIMIENTO DE LA DDJJ.");
        QTest::newRow("todas") << d << d << d << QString();
        QTest::newRow("ninguna") << QDate() << QDate() << QDate() << a + b + c;
        QTest::newRow("sólo informe falta") << QDate() << d << d << a;
        QTest::newRow("sólo legal falta") << d << QDate() << d << b;
        QTest::newRow("sólo vencimiento falta") << d << d << QDate() << c;
    }
    void verificarDatos() {
        QFETCH(QDate, informe);
        QFETCH(QDate, legal);
        QFETCH(QDate, venci);
        QFETCH(QString, texto);
        clsInforme i;
        i.setFechainforme(informe);
        i.setFechalegal(legal);
        i.setFechavenci(venci);
        QCOMPARE(i.VerificarDatos(), texto);
    }

    // CargarNotas creates NOTASTEMP even with no notes, and HayNotas stays false until a note is
    // loaded; LimpiarNotas drops the table. ExisteTabla is expected to ignore case and surrounding
    // blanks.
    void hayNotas() {
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
        QVERIFY(!i.HayNotas());
        i.CargarNotas();
        QVERIFY(ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral(" notastemp ")));
        QVERIFY(!i.HayNotas());
        guardarNotas(kCuit, 2004, {QStringLiteral("x")});
        i.CargarNotas();
        QVERIFY(i.HayNotas());
        i.LimpiarNotas();
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
        QVERIFY(!i.HayNotas());
    }

    // The 250-character text goes through clsNotas into the copy. ActualizarNotas replaces the
    // 2004 text, leaves 2005 alone and drops the copy.
    void actualizarNotasReemplazaElTextoGuardado() {
        guardarNotas(kCuit, 2004, {QStringLiteral("viejo")});
        guardarNotas(kCuit, 2005, {QStringLiteral("ajeno")});
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        i.CargarNotas();
        clsNotas n;
        n.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        n.setDetalle(QString(250, QLatin1Char('n')));
        n.Grabar();
        i.ActualizarNotas();
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
        QCOMPARE(textoGuardado(2004), QString(250, QLatin1Char('n')));
        QCOMPARE(textoGuardado(2005), QStringLiteral("ajeno"));
    }

    // Deleting the copy's record and then updating erases the saved text instead of keeping it.
    void actualizarNotasConCopiaVaciaBorraElTexto() {
        clsInforme i;
        clsNotas n = CopiaDeViejo(i);
        n.Eliminar();
        i.ActualizarNotas();
        QCOMPARE(textoGuardado(2004), QString());
    }

    // Without CargarNotas there is no copy, so neither call touches the saved text.
    void sinCopiaNadaCambia() {
        guardarNotas(kCuit, 2004, {QStringLiteral("viejo")});
        clsInforme i;
        i.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        i.ActualizarNotas();
        i.LimpiarNotas();
        QCOMPARE(textoGuardado(2004), QStringLiteral("viejo"));
    }

    // LimpiarNotas discards the edited copy, so the later ActualizarNotas has nothing to write and
    // "viejo" survives.
    void limpiarNotasDejaElTextoGuardado() {
        clsInforme i;
        clsNotas n = CopiaDeViejo(i);
        n.setDetalle(QStringLiteral("nuevo"));
        n.Grabar();
        i.LimpiarNotas();
        i.ActualizarNotas();
        QCOMPARE(textoGuardado(2004), QStringLiteral("viejo"));
    }
};

QTEST_GUILESS_MAIN(TestClsInforme)
#include "tst_clsInforme.moc"
