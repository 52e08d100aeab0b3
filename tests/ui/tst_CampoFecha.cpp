/*
 * Checks CampoFecha, a line edit for d/m/yyyy dates, and how the three entry fields treat their
 * content when focus enters. Typing is filtered key by key: a digit that would make the date
 * impossible, or put it outside the limits given by FijarLimites, is dropped, and slashes are
 * added after a two-digit day and month. Text set by the program is kept as written, but fecha()
 * returns a date only when the text is complete and within the limits. EsFecha checks the format
 * alone. The last two tests build a small window, bring focus in for various reasons and check
 * whether the old content is selected, so that typing replaces it.
 */
#include "ui/CampoCuit.h"
#include "ui/CampoFecha.h"
#include "ui/CampoMascara.h"

#include <QtTest>

// The date field with the report screen's limits, 01/01/1991 to 31/12/2051.
class tst_CampoFecha : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tecleo_data();
    void tecleo();
    void borrarLaBarra();
    void fecha_data();
    void fecha();
    void esFecha_data();
    void esFecha();
    void fijarFecha();
    void sinLimites();
    void entrarPorTecladoSelecciona_data();
    void entrarPorTecladoSelecciona();
    void volverALaVentanaNoSelecciona();
};

namespace {
// Sets the report screen's range; sinLimites shows that without this call a year such as 1800 is
// accepted.
void limitar(CampoFecha& c) {
    c.FijarLimites(QDate(1991, 1, 1), QDate(2051, 12, 31));
}
} // namespace

void tst_CampoFecha::tecleo_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("completa");
    QTest::newRow("solo dígitos") << "30062004"
                                  << "30/06/2004" << true;
    QTest::newRow("con barras") << "30/06/2004"
                                << "30/06/2004" << true;
    // A one-digit day and month with typed slashes are kept as typed, with no zero added.
    QTest::newRow("día de un dígito") << "1/6/2004"
                                      << "1/6/2004" << true;
    QTest::newRow("límite inferior") << "01011991"
                                     << "01/01/1991" << true;
    QTest::newRow("límite superior") << "31122051"
                                     << "31/12/2051" << true;
    // The final 0 would make 31/12/1990, one day before the minimum, so it is dropped and the date
    // stays incomplete; the next row does the same past the maximum.
    QTest::newRow("antes del mínimo: el último dígito no entra") << "31121990"
                                                                 << "31/12/199" << false;
    QTest::newRow("después del máximo") << "01012052"
                                        << "01/01/205" << false;
    // No day starts with 32, so the 2 after the 3 is refused.
    QTest::newRow("día 32 no entra") << "32"
                                     << "3" << false;
    QTest::newRow("mes 13 no entra") << "0113"
                                     << "01/1" << false;
    // Day 31 and month 02 both enter; the refusal comes only with the fourth year digit, when the
    // whole date is known, as with 29 February of 2003 below.
    QTest::newRow("31 de febrero no entra") << "31022004"
                                            << "31/02/200" << false;
    QTest::newRow("29 de febrero bisiesto") << "29022004"
                                            << "29/02/2004" << true;
    QTest::newRow("29 de febrero no bisiesto") << "29022003"
                                               << "29/02/200" << false;
    // Letters are dropped and the remaining digits still get their slashes.
    QTest::newRow("letras no entran") << "3a0b0620c04"
                                      << "30/06/2004" << true;
    QTest::newRow("incompleta") << "3006"
                                << "30/06/" << false;
}

void tst_CampoFecha::tecleo() {
    QFETCH(QString, tecleado);
    QFETCH(QString, texto);
    QFETCH(bool, completa);
    CampoFecha c;
    limitar(c);
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, tecleado);
    QCOMPARE(c.text(), texto);
    // completa is checked against both fecha() and hasAcceptableInput, so the field's validator
    // and its date reading must agree.
    QCOMPARE(c.fecha().isValid(), completa);
    QCOMPARE(c.hasAcceptableInput(), completa);
}

// Backspace after an automatic slash removes only the slash, leaving "30"; two more empty the
// field, and an empty field gives a null QDate.
void tst_CampoFecha::borrarLaBarra() {
    CampoFecha c;
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, QStringLiteral("30"));
    QCOMPARE(c.text(), QStringLiteral("30/"));
    QTest::keyClick(&c, Qt::Key_Backspace);
    QCOMPARE(c.text(), QStringLiteral("30"));
    QTest::keyClick(&c, Qt::Key_Backspace);
    QTest::keyClick(&c, Qt::Key_Backspace);
    QCOMPARE(c.text(), QString());
    QVERIFY(c.fecha().isNull());
}

// The text always stays as given, while fecha() gives QDate() for empty, out-of-range, nonexistent
// or incomplete text.
void tst_CampoFecha::fecha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("vacía") << "" << QDate();
    QTest::newRow("dentro") << "15/03/2004" << QDate(2004, 3, 15);
    QTest::newRow("un dígito") << "5/3/2004" << QDate(2004, 3, 5);
    QTest::newRow("mínimo") << "01/01/1991" << QDate(1991, 1, 1);
    QTest::newRow("máximo") << "31/12/2051" << QDate(2051, 12, 31);
    QTest::newRow("un día antes del mínimo") << "31/12/1990" << QDate();
    QTest::newRow("un día después del máximo") << "01/01/2052" << QDate();
    QTest::newRow("inexistente") << "31/04/2004" << QDate();
    QTest::newRow("incompleta") << "15/03/" << QDate();
}

// Text written by the program is read back as a date only inside the limits.
void tst_CampoFecha::fecha() {
    QFETCH(QString, texto);
    CampoFecha c;
    limitar(c);
    c.setText(texto);
    // setText does not filter as typing does: even a date outside the limits is kept verbatim.
    QCOMPARE(c.text(), texto);
    QTEST(c.fecha(), "fecha");
}

// Only a real date written as d/m/yyyy or dd/mm/yyyy passes; a two-digit year, another separator
// or the year first are refused. EsFecha is called without a field, so no limits apply.
void tst_CampoFecha::esFecha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("es");
    QTest::newRow("dd/mm/aaaa") << "30/06/2004" << true;
    QTest::newRow("d/m/aaaa") << "1/6/2004" << true;
    QTest::newRow("vacío") << "" << false;
    QTest::newRow("año de dos cifras") << "30/06/04" << false;
    QTest::newRow("día inexistente") << "31/06/2004" << false;
    QTest::newRow("otro separador") << "30-06-2004" << false;
    QTest::newRow("orden ISO") << "2004/06/30" << false;
    QTest::newRow("texto") << "mañana" << false;
}

void tst_CampoFecha::esFecha() {
    QFETCH(QString, texto);
    QTEST(CampoFecha::EsFecha(texto), "es");
}

// FijarFecha writes a zero-padded day and month; a null QDate empties the field.
void tst_CampoFecha::fijarFecha() {
    CampoFecha c;
    c.FijarFecha(QDate(2004, 6, 30));
    QCOMPARE(c.text(), QStringLiteral("30/06/2004"));
    c.FijarFecha(QDate());
    QCOMPARE(c.text(), QString());
}

void tst_CampoFecha::sinLimites() {
    CampoFecha c;
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, QStringLiteral("01011800"));
    QCOMPARE(c.fecha(), QDate(1800, 1, 1));
}

// The three entry controls: entered by keyboard (or by the program, as after a message),
// their content is selected and typing replaces it; entered by a click it is not.
void tst_CampoFecha::entrarPorTecladoSelecciona_data() {
    // Each row names the field class, the focus reason as an int, the initial text, what is typed
    // and the expected text. On a click the full date is expected unchanged, since no selected
    // content is replaced.
    QTest::addColumn<QString>("clase");
    QTest::addColumn<int>("razon");
    QTest::addColumn<QString>("lleno");
    QTest::addColumn<QString>("tecleo");
    QTest::addColumn<QString>("esperado");
    const QString fecha = QStringLiteral("30/06/2024");
    QTest::newRow("fecha, Tab") << "fecha" << int(Qt::TabFocusReason) << fecha << "31122024"
                                << "31/12/2024";
    QTest::newRow("fecha, Mayús+Tab")
        << "fecha" << int(Qt::BacktabFocusReason) << fecha << "31122024" << "31/12/2024";
    QTest::newRow("fecha, letra Alt")
        << "fecha" << int(Qt::ShortcutFocusReason) << fecha << "31122024" << "31/12/2024";
    QTest::newRow("fecha, tras un mensaje")
        << "fecha" << int(Qt::OtherFocusReason) << fecha << "31122024" << "31/12/2024";
    QTest::newRow("fecha, clic") << "fecha" << int(Qt::MouseFocusReason) << fecha << "31122024"
                                 << fecha;
    // The period field: "2024" is replaced by "2023", both within its limits.
    QTest::newRow("máscara, Tab") << "mascara" << int(Qt::TabFocusReason) << "2024"
                                  << "2023" << "2023";
    QTest::newRow("máscara, tras un mensaje")
        << "mascara" << int(Qt::OtherFocusReason) << "2024" << "2023" << "2023";
    // The CUIT field: the typed digits replace the old CUIT and come out dashed.
    QTest::newRow("CUIT, Tab") << "cuit" << int(Qt::TabFocusReason) << "20-27458913-3"
                               << "30704155294" << "30-70415529-4";
}

void tst_CampoFecha::entrarPorTecladoSelecciona() {
    QFETCH(QString, clase);
    QFETCH(int, razon);
    QFETCH(QString, lleno);
    QFETCH(QString, tecleo);
    QWidget ventana;
    // antes is created before campo, and Qt's default tab order follows creation order, so Tab
    // from antes lands on campo with TabFocusReason.
    auto* antes = new QLineEdit(&ventana);
    QLineEdit* campo = nullptr;
    if (clase == u"fecha")
        campo = new CampoFecha(&ventana);
    else if (clase == u"cuit")
        campo = new CampoCuit(&ventana);
    else {
        auto* m = new CampoMascara(&ventana);
        m->FijarMascara(QStringLiteral("####"));
        m->FijarLimites(1991, 2050);
        campo = m;
    }
    // Moved so the two editors do not overlap.
    campo->move(0, 40);
    campo->setText(lleno);
    ventana.show();
    // Activating the window directly lets focus changes take effect without waiting on the window
    // system.
    QApplication::setActiveWindow(&ventana);
    antes->setFocus();
    // Tab is sent as a real key so the reason comes from Qt's own tab handling; the other reasons
    // are passed straight to setFocus.
    if (razon == Qt::TabFocusReason)
        QTest::keyClick(antes, Qt::Key_Tab);
    else
        campo->setFocus(Qt::FocusReason(razon));
    // Confirms that focus really entered the field with the given reason before the typing is
    // judged.
    QCOMPARE(QApplication::focusWidget(), campo);
    QTest::keyClicks(campo, tecleo);
    QTEST(campo->text(), "esperado");
}

// Coming back to the window leaves the field as it was: no selection over what was typed.
void tst_CampoFecha::volverALaVentanaNoSelecciona() {
    // Switching to another window and back gives the field focus again through window activation;
    // the half-typed "30/06/" must not be selected, so the year is appended rather than replacing
    // it.
    QWidget ventana, otra;
    auto* campo = new CampoFecha(&ventana);
    ventana.show();
    otra.show();
    QApplication::setActiveWindow(&ventana);
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(campo, QStringLiteral("3006"));
    QApplication::setActiveWindow(&otra);
    QApplication::setActiveWindow(&ventana);
    QCOMPARE(QApplication::focusWidget(), campo);
    QVERIFY(!campo->hasSelectedText());
    QTest::keyClicks(campo, QStringLiteral("2024"));
    QCOMPARE(campo->text(), QStringLiteral("30/06/2024"));
}

QTEST_MAIN(tst_CampoFecha)
#include "tst_CampoFecha.moc"
