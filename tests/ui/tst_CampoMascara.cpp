/*
 * Checks CampoMascara, a line edit set up by mask, limits, decimals, maximum length and type.
 * Typing is filtered as it happens: characters past the mask or length are dropped, as are letters
 * in numeric fields and any digit that would push the value over the maximum or complete it below
 * the minimum. Leaving the field or pressing Return applies the mask, padding "0" positions with
 * zeros, and empties a value still under the minimum unless range control is off. Text set by the
 * program gets the mask but is not refused; DentroDeRango reports it. Valor and the static ValorDe
 * read the number, and the cambio and teclaPulsada signals report edits and keys.
 */
#include "ui/CampoMascara.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// The masked field with the settings the screens give it: the period (1991 to 2050,
// "####"), the registration number (1 to 999999, "000000"), the rubric letter.
class tst_CampoMascara : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tecleo_data();
    void tecleo();
    void alSalir_data();
    void alSalir();
    void enterVaciaLoQueQuedaBajoElMinimo();
    void mascaraAlEscribirElPrograma();
    void valorDe_data();
    void valorDe();
    void texto();
    void eventos();
};

namespace {

// Applies one screen's settings by name; an unknown name leaves the field at its defaults. "tomo
// sin control" turns range control off, so 0 survives a minimum of 1; "importe" has no mask, only
// a length of 10, two decimals and a 0 to 99999 range.
void configurar(CampoMascara& c, const QString& clase) {
    if (clase == u"periodo") {
        c.FijarMascara(QStringLiteral("####"));
        c.FijarLimites(1991, 2050);
    } else if (clase == u"numero") {
        c.FijarMascara(QStringLiteral("000000"));
        c.FijarLimites(1, 999999);
    } else if (clase == u"tomo sin control") {
        c.FijarMascara(QStringLiteral("000"));
        c.FijarLimites(1, 999);
        c.FijarControlRango(false);
    } else if (clase == u"importe") {
        c.FijarLargoMaximo(10);
        c.FijarDecimales(2);
        c.FijarLimites(0, 99999);
    }
}

} // namespace

void tst_CampoMascara::tecleo_data() {
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("texto");
    // Valor is compared as a double, so integer and decimal amounts share one column.
    QTest::addColumn<double>("valor");
    QTest::newRow("periodo dentro") << "periodo"
                                    << "2004"
                                    << "2004" << 2004.0;
    QTest::newRow("periodo mínimo") << "periodo"
                                    << "1991"
                                    << "1991" << 1991.0;
    QTest::newRow("periodo máximo") << "periodo"
                                    << "2050"
                                    << "2050" << 2050.0;
    // The 1 would make 2051, over the maximum, so "205" stays and Valor reads 205; that is under
    // the minimum, but nothing is emptied while focus stays.
    QTest::newRow("periodo sobre el máximo: no entra el último") << "periodo"
                                                                 << "2051"
                                                                 << "205" << 205.0;
    // 1990 is complete and under 1991, so its last digit is refused, whereas an incomplete value
    // under the minimum is allowed while typing.
    QTest::newRow("periodo bajo el mínimo completo: no entra") << "periodo"
                                                               << "1990"
                                                               << "199" << 199.0;
    // A fifth digit does not fit the four positions of the mask.
    QTest::newRow("periodo: solo cuatro cifras") << "periodo"
                                                 << "20045"
                                                 << "2004" << 2004.0;
    QTest::newRow("periodo: letras no") << "periodo"
                                        << "2a0b04"
                                        << "2004" << 2004.0;
    QTest::newRow("número máximo") << "numero"
                                   << "999999"
                                   << "999999" << 999999.0;
    QTest::newRow("número: siete cifras no") << "numero"
                                             << "1234567"
                                             << "123456" << 123456.0;
    // With range control off, 000 enters and reads as 0 though the minimum is 1.
    QTest::newRow("tomo sin control: cero entra") << "tomo sin control"
                                                  << "000"
                                                  << "000" << 0.0;
    QTest::newRow("importe con decimales") << "importe"
                                           << "1234,56"
                                           << "1234,56" << 1234.56;
    // FijarDecimales(2) refuses a third decimal.
    QTest::newRow("importe: tercer decimal no") << "importe"
                                                << "12,345"
                                                << "12,34" << 12.34;
    // 100000 would exceed 99999, so the last zero is refused.
    QTest::newRow("importe sobre el máximo") << "importe"
                                             << "100000"
                                             << "10000" << 10000.0;
}

void tst_CampoMascara::tecleo() {
    QFETCH(QString, clase);
    QFETCH(QString, tecleado);
    CampoMascara c;
    configurar(c, clase);
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, tecleado);
    QTEST(c.text(), "texto");
    QTEST(c.Valor(), "valor");
}

// enRango is true in every row: after leaving, a value under the minimum has been emptied, and
// with control off 0 counts as in range.
void tst_CampoMascara::alSalir_data() {
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("enRango");
    QTest::newRow("número rellenado con ceros") << "numero"
                                                << "42"
                                                << "000042" << true;
    // 0 is under the minimum of 1, so it is emptied rather than padded to "000000".
    QTest::newRow("número cero: bajo el mínimo, vacío") << "numero"
                                                        << "0"
                                                        << "" << true;
    // "19" is incomplete and under 1991, so leaving empties it.
    QTest::newRow("periodo incompleto bajo el mínimo: vacío") << "periodo"
                                                              << "19"
                                                              << "" << true;
    // "#" positions add no padding, so the period is left as typed.
    QTest::newRow("periodo escrito tal cual") << "periodo"
                                              << "2004"
                                              << "2004" << true;
    // With range control off, 0 is padded to "000" and kept.
    QTest::newRow("tomo sin control: cero queda") << "tomo sin control"
                                                  << "0"
                                                  << "000" << true;
    QTest::newRow("tomo sin control: 7") << "tomo sin control"
                                         << "7"
                                         << "007" << true;
}

// Leaving the field gives the text its mask, and empties what stayed below the minimum.
void tst_CampoMascara::alSalir() {
    QFETCH(QString, clase);
    QFETCH(QString, tecleado);
    // A real window with a second editor, so moving focus to it gives the field a genuine
    // focus-out.
    QWidget ventana;
    auto* c = new CampoMascara(&ventana);
    auto* otro = new QLineEdit(&ventana);
    configurar(*c, clase);
    ventana.show();
    // Focus changes only take effect in an active window, so the test waits for it first.
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    c->setFocus();
    QTest::keyClicks(c, tecleado);
    otro->setFocus();
    // Makes sure the focus-out happened before the text is read.
    QVERIFY(!c->hasFocus());
    QTEST(c->text(), "texto");
    QTEST(c->DentroDeRango(), "enRango");
}

// Return runs the same check as leaving: "20" is under 1991, so it is emptied and Valor becomes 0.
void tst_CampoMascara::enterVaciaLoQueQuedaBajoElMinimo() {
    CampoMascara c;
    configurar(c, QStringLiteral("periodo"));
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, QStringLiteral("20"));
    QTest::keyClick(&c, Qt::Key_Return);
    QCOMPARE(c.text(), QString());
    QCOMPARE(c.Valor(), 0.0);
}

// setText applies the mask too: "42" is padded to six digits, while empty text stays empty with
// Valor 0.
void tst_CampoMascara::mascaraAlEscribirElPrograma() {
    CampoMascara c;
    configurar(c, QStringLiteral("numero"));
    c.setText(QStringLiteral("42"));
    QCOMPARE(c.text(), QStringLiteral("000042"));
    QCOMPARE(c.Valor(), 42.0);
    c.setText(QString());
    QCOMPARE(c.text(), QString());
    QCOMPARE(c.Valor(), 0.0);
    // Text written by the program is not refused; the range tells it.
    CampoMascara periodo;
    configurar(periodo, QStringLiteral("periodo"));
    // 1800 is kept although it is under the minimum; only DentroDeRango tells that it is out of
    // range.
    periodo.setText(QStringLiteral("1800"));
    QCOMPARE(periodo.text(), QStringLiteral("1800"));
    QVERIFY(!periodo.DentroDeRango());
}

// ValorDe reads leading zeros and either a comma or a point as decimal separator, and gives 0 for
// empty, blank or non-numeric text.
void tst_CampoMascara::valorDe_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::newRow("vacío") << "" << 0.0;
    QTest::newRow("blancos") << "   " << 0.0;
    QTest::newRow("ceros a la izquierda") << "000042" << 42.0;
    QTest::newRow("coma decimal") << "12,5" << 12.5;
    QTest::newRow("punto decimal") << "12.5" << 12.5;
    QTest::newRow("no numérico") << "abc" << 0.0;
}

void tst_CampoMascara::valorDe() {
    QFETCH(QString, texto);
    QTEST(CampoMascara::ValorDe(texto), "valor");
}

// The rubric letter: one character of text, no range.
void tst_CampoMascara::texto() {
    // With type Texto and length 1 a letter enters and the second is refused; no range applies, so
    // DentroDeRango is true.
    CampoMascara c;
    c.FijarTipo(CampoMascara::Tipo::Texto);
    c.FijarLargoMaximo(1);
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, QStringLiteral("AB"));
    QCOMPARE(c.text(), QStringLiteral("A"));
    QVERIFY(c.DentroDeRango());
}

// cambio fires once per accepted key and once more when setText clears the field, 2 then 3;
// teclaPulsada carries the key code and then the text, as the second press gives Key_2 and "2".
void tst_CampoMascara::eventos() {
    CampoMascara c;
    configurar(c, QStringLiteral("numero"));
    // The spies are made before any typing, so their counts start at zero.
    QSignalSpy cambios(&c, &CampoMascara::cambio);
    QSignalSpy teclas(&c, &CampoMascara::teclaPulsada);
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, QStringLiteral("12"));
    QCOMPARE(cambios.size(), 2);
    QCOMPARE(teclas.size(), 2);
    QCOMPARE(teclas.at(1).at(0).toInt(), int(Qt::Key_2));
    QCOMPARE(teclas.at(1).at(1).toString(), QStringLiteral("2"));
    c.setText(QString());
    QCOMPARE(cambios.size(), 3);
}

QTEST_MAIN(tst_CampoMascara)
#include "tst_CampoMascara.moc"
