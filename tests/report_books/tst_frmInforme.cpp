// The report screen driven as a user would, against a temporary installation, with the
// text screen opened from it through the modal door.
#include "Pantallas.h"
#include "UiCajas.h"
#include "Instalacion.h"
#include "state/modPrincipal.h"
#include "platform/ErrorBase.h"
#include "platform/Reloj.h"
#include "report_books/ExisteTabla.h"
#include "report_books/frmCausas.h"
#include "report_books/frmInforme.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QApplication>
#include <QtTest>
#include <functional>
#include <memory>

using modPrincipal::BaseDatos;

namespace {

// Every row the tests write and the installation itself use this key, and init makes it the
// current one, so the screen reads exactly the rows these helpers insert.
const QString kCuit = QStringLiteral("20274589133");   // last digit 3
// With the closing date 2004-12-31 the screen shows this text in lblFechaDefecto, and
// GuardarInforme stores the same day as '2005-05-16'; typing it into txtFechaVenci keeps
// MARCAFECHA at 0, as the "la oficial" row of marcaFecha shows.
const QString kOficial = QStringLiteral("16/05/2005"); // closing 12/2004, digit 3

using Pantallas::Hijo;

// A click as the user makes it: only on a control that is on view and enabled.
bool Clic(QWidget& d, const QString& nombre) {
    // Returning false instead of clicking lets each caller's QVERIFY fail when the control is
    // hidden or greyed, which is how the tests check that a button or option is not offered.
    QWidget* w = Hijo(d, nombre);
    if (!w->isVisible() || !w->isEnabled())
        return false;
    // The point is 8 pixels from the left edge at half the height, so the click lands on a check
    // box's or radio button's indicator or text rather than on empty space to the right of it.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    return true;
}

// Dates are typed as digits; the field puts the separators in.
void Escribir(QWidget& d, const QString& campo, const QString& fecha) {
    auto* c = Hijo<QLineEdit>(d, campo);
    // Clearing first makes the typed digits replace anything already there, such as a default date
    // the field filled in on focus.
    c->clear();
    QString digitos = fecha;
    // remove() changes digitos in place, so "10/03/2005" is typed as "10032005"; an empty date
    // types nothing and leaves the field empty, and "10/03/20" types only six digits, giving an
    // incomplete date.
    QTest::keyClicks(c, digitos.remove(QLatin1Char('/')));
}

// Returns the field as shown, separators included, for example "10/03/2005".
QString Texto(QWidget& d, const QString& campo) {
    return Hijo<QLineEdit>(d, campo)->text();
}

// The six names are checked in this fixed order, so the QStringList literals the tests compare
// against must list buttons in the same order; the text screen is checked with this too, so it
// carries all six names.
QStringList BotonesVisibles(QWidget& d) {
    QStringList r;
    for (const char* b :
         {"cmdNuevo", "cmdModificar", "cmdEliminar", "cmdAceptar", "cmdCancelar", "cmdSalir"})
        if (Hijo(d, QLatin1String(b))->isVisible())
            r << QLatin1String(b);
    return r;
}

// Goes through QAbstractButton so the same helper reads both radio buttons and check boxes.
bool Marcado(QWidget& d, const QString& nombre) {
    return Hijo<QAbstractButton>(d, nombre)->isChecked();
}

// TIPOINFORME|OPINION|five causes|three dates|MARCAFECHA of the stored report.
QString FilaGuardada() {
    // Reads only the first INFORME row; init empties the table, so a test has at most the one row
    // it or the screen wrote.
    QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral(
        "SELECT TIPOINFORME, OPINION, ALCANCE, VALUACION, EXPOSICION, UNIFORMIDAD, "
        "INCERTIDUMBRE, FECHAINFORME, FECHALEGAL, FECHAVENCI, MARCAFECHA FROM INFORME"));
    // No row gives an empty string, which tests compare with QString() to prove nothing was
    // stored.
    if (!q.next())
        return {};
    QStringList v;
    // Eleven matches the SELECT list; after the join MARCAFECHA is field 10 counting from 0, which
    // marcaFecha reads with section().
    for (int i = 0; i < 11; ++i)
        v << q.value(i).toString();
    return v.join(QLatin1Char('|'));
}

QString NotasGuardadas() {
    // The DETALLE values are joined in ORDEN order with no separator, so a text stored over
    // several rows compares as one string; an empty table gives an empty string.
    QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral("SELECT DETALLE FROM NOTAS ORDER BY ORDEN"));
    QString t;
    while (q.next())
        t += q.value(0).toString();
    return t;
}

void GuardarInforme(int tipo, int opinion, int alcance) {
    // The key uses period 2004, sequence 1 and balance type 1, the same values init sets as
    // current, so the screen finds this row; for example GuardarInforme(1, 3, 1) reads back as
    // "1|3|1|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0", the unlisted cause columns included as
    // 0.
    BaseDatos->Ejecutar(
        QStringLiteral("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, TIPOINFORME, "
                       "OPINION, ALCANCE, VALUACION, FECHAINFORME, FECHALEGAL, FECHAVENCI, "
                       "MARCAFECHA) VALUES (?, 2004, 1, 1, ?, ?, ?, 0, '2005-03-10', "
                       "'2005-03-20', '2005-05-16', 0)"),
        {kCuit, tipo, opinion, alcance});
}

// Six positional values; the key parts match GuardarInforme's row, so the notes belong to that
// report.
void GuardarNotas(const QString& texto) {
    BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 1, ?)"),
                        {kCuit, texto});
}

// A report with an opinion that has causes, and its stored text "viejo".
void GuardarConTextoViejo() {
    // Row "1|3|1": mostrarModificarYCancelar shows it loads as optTipoInforme1, optOpinion3 and
    // chkCausa0 ticked, which makes the text button available.
    GuardarInforme(1, 3, 1);
    GuardarNotas(QStringLiteral("viejo"));
}

// These dates pass every check: the report date is after the 31/12/2004 closing and before the
// fixed clock's 30/06/2005, legalization follows it, and the due date is the default, so
// MARCAFECHA stays 0.
void FechasValidas(QWidget& f) {
    Escribir(f, QStringLiteral("txtFechaInforme"), QStringLiteral("10/03/2005"));
    Escribir(f, QStringLiteral("txtFechaLegal"), QStringLiteral("20/03/2005"));
    Escribir(f, QStringLiteral("txtFechaVenci"), kOficial);
}

// Drives the text screen when the report screen opens it.
void AlAbrirTexto(const std::function<void(QDialog&)>& pasos) {
    // The driver receives the dialog the report screen opens through Dialogos and runs the test's
    // steps on it; cleanup clears it so no later test inherits it.
    Dialogos::FijarConductorModal([pasos](QDialog& d) {
        // A failing QVERIFY returns only from this lambda, so the remaining steps are skipped
        // while QtTest still records the failure.
        QVERIFY(qobject_cast<frmCausas*>(&d));
        pasos(d);
    });
}

using Pantallas::Teclear;

} // namespace

// Before each test init empties INFORME and NOTAS, writes one DDJJ row closing on 2004-12-31, sets
// the current key and fixes the clock, so every test starts from a screen with no stored report.
class TestFrmInforme : public QObject {
    Q_OBJECT
    std::unique_ptr<Instalacion> inst;
    // Recreated in every init, so Textos() lists only the message boxes of the current test;
    // Responder sets the answer given to the next box.
    std::unique_ptr<UiCajas> cajas;

    // The screen is shown non-modally so the test can drive it directly; the unique_ptr deletes it
    // when the test ends.
    std::unique_ptr<frmInforme> Abrir() {
        auto f = std::make_unique<frmInforme>(nullptr, *modPrincipal::BaseDatos,
                                              modPrincipal::ClaveActual());
        f->show();
        return f;
    }

    // The closing date as the declaration's header stores it.
    void FijarCierre(const QString& fecha) {
        // The UPDATE has no WHERE, which reaches the single DDJJ row init leaves; the screen
        // derives lblFechaDefecto from this value, so it must be called before Abrir.
        BaseDatos->Ejecutar(QStringLiteral("UPDATE DDJJ SET ESTADOSCONTABLES=?"), {fecha});
    }

private slots:
    // The installation is prepared once for the whole case; the no-op help display keeps help
    // requests from opening anything during the tests.
    void initTestCase() {
        inst = std::make_unique<Instalacion>();
        inst->Preparar(kCuit);
        Ayuda::FijarMostrador([](int) {});
    }
    void init() {
        // NOTASTEMP is dropped as well, so a working copy left by a failing test cannot make a
        // later ExisteTabla check pass or fail wrongly.
        for (const char* t : {"INFORME", "NOTAS", "DDJJ"})
            BaseDatos->Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        BaseDatos->Ejecutar(QStringLiteral("DROP TABLE IF EXISTS NOTASTEMP"));
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE, ESTADOSCONTABLES) VALUES (?, 2004, 1, "
                                           "1, '2004-12-31')"),
                            {kCuit});
        // These globals must match the DDJJ row and the helpers' INSERTs, or the screen would look
        // up another report.
        modPrincipal::CuitActual = kCuit;
        modPrincipal::PeriodoActual = 2004;
        modPrincipal::SecuenciaActual = 1;
        modPrincipal::TipoBalanceActual = 1;
        // The fixed clock makes "today" 30/06/2005, which the validation rows rely on, for example
        // 01/07/2005 being rejected as a future date.
        Reloj::Fijar(QDateTime(QDate(2005, 6, 30), QTime(12, 0)));
        cajas = std::make_unique<UiCajas>();
    }
    void cleanup() {
        // Dropping the driver first keeps a dialog opened later from running a finished test's
        // steps.
        Dialogos::FijarConductorModal({});
        cajas.reset();
    }
    void cleanupTestCase() {
        // An empty QDateTime releases the fixed clock once every test has run.
        Reloj::Fijar({});
        inst.reset();
    }

    // With no stored report only Nuevo and Salir are offered, the type starts as certification,
    // and the opinion, causes and dates are not yet editable.
    void abrirSinInforme() {
        auto f = Abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral(" Datos del Informe"));
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdNuevo", "cmdSalir"}));
        QVERIFY(Marcado(*f, "optTipoInforme0"));
        // isEnabledTo(fraOpinion) looks at the option's own state up to its frame, so it fails
        // only if the option itself is greyed, not merely because the frame is.
        QVERIFY(!Hijo(*f, "optOpinion0")->isEnabledTo(Hijo(*f, "fraOpinion")));
        QVERIFY(Hijo(*f, "cmdTexto")->isHidden());
        QCOMPARE(Hijo<QLabel>(*f, "lblFechaDefecto")->text(), kOficial);
        QVERIFY(!Hijo(*f, "cmdFlecha")->isEnabled());
        QVERIFY(!Hijo(*f, "fraDatos")->isEnabled());
        QCOMPARE(Hijo(*f, "cmdTexto")->toolTip(),
                 QStringLiteral("Copie Informe del Auditori y Notas a los Estados Contables."));
        QCOMPARE(Hijo(*f, "cmdFlecha")->toolTip(), QStringLiteral("Restablecer Fecha por defecto"));
        // The screen registers help topic 18; the help display itself is the no-op set in
        // initTestCase.
        QCOMPARE(Ayuda::TemaDe(f.get()), 18);
    }

    // The title is captured inside the driver because the dialog exists only while
    // PantallaRegistro::Abrir runs; clicking Salir there makes the call return Accepted.
    void abrirPorLaPuertaModal() {
        QString titulo;
        Dialogos::FijarConductorModal([&](QDialog& d) {
            titulo = d.windowTitle();
            QVERIFY(Clic(d, "cmdSalir"));
        });
        QCOMPARE(PantallaRegistro::Abrir<frmInforme>(nullptr, *modPrincipal::BaseDatos,
                                                     modPrincipal::ClaveActual()),
                 int(QDialog::Accepted));
        QCOMPARE(titulo, QStringLiteral(" Datos del Informe"));
    }

    // Choosing certification after an opinion and causes were set clears the opinion, greys the
    // causes and text button, and stores every type, opinion and cause column as 0.
    void certificacionSinOpinionNiCausas() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdAceptar", "cmdCancelar"}));
        QVERIFY(Clic(*f, "optTipoInforme1"));
        QVERIFY(Clic(*f, "optOpinion3"));
        QVERIFY(Clic(*f, "chkCausa0"));
        QVERIFY(Clic(*f, "chkCausa2"));
        // Ticking a cause is what brings up the text button.
        QVERIFY(Hijo(*f, "cmdTexto")->isVisible());
        QVERIFY(Clic(*f, "optTipoInforme0"));
        QVERIFY(!Hijo(*f, "chkCausa0")->isEnabled());
        QVERIFY(!Hijo(*f, "cmdTexto")->isEnabled());
        QVERIFY(!Marcado(*f, "optOpinion3"));
        FechasValidas(*f);
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        // Both ticked causes are dropped on saving: all five cause columns read 0.
        QCOMPARE(FilaGuardada(),
                 QStringLiteral("0|0|0|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0"));
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        // After saving, a certification offers no text button.
        QVERIFY(Hijo(*f, "cmdTexto")->isHidden());
    }

    // Opinion 2 greys the causes but keeps the earlier tick on screen; only validation clears it,
    // so the stored row has no causes.
    void opinionFavorableSinSalvedadesSinCausas() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        QVERIFY(Clic(*f, "optTipoInforme1"));
        QVERIFY(Clic(*f, "chkCausa1"));
        QVERIFY(Clic(*f, "optOpinion2"));
        QVERIFY(!Hijo(*f, "chkCausa1")->isEnabled());
        QVERIFY(Marcado(*f, "chkCausa1")); // until validation
        FechasValidas(*f);
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        QCOMPARE(FilaGuardada(),
                 QStringLiteral("1|2|0|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0"));
    }

    // Choosing the report type preselects opinion 0 and enables the causes; Aceptar with none
    // ticked warns, puts focus on the first cause and keeps the edit with nothing stored.
    void informeEligeAbstencionYPideCausa() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        QVERIFY(Clic(*f, "optTipoInforme1"));
        QVERIFY(Marcado(*f, "optOpinion0"));
        QVERIFY(Hijo(*f, "chkCausa0")->isEnabled());
        // With no cause ticked yet the text button stays hidden even though the causes are
        // enabled.
        QVERIFY(Hijo(*f, "cmdTexto")->isHidden());
        FechasValidas(*f);
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(),
                 QStringList{QStringLiteral("Debe seleccionar una causa como mínimo.")});
        QCOMPARE(cajas->Ultima().titulo, QStringLiteral("Atención"));
        QCOMPARE(f->focusWidget(), Hijo(*f, "chkCausa0"));
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdAceptar", "cmdCancelar"}));
        QCOMPARE(FilaGuardada(), QString());

        QVERIFY(Clic(*f, "chkCausa4"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        // chkCausa4 maps to the fifth cause column, INCERTIDUMBRE, the seventh field of the row.
        QCOMPARE(FilaGuardada(),
                 QStringLiteral("1|0|0|0|0|0|1|2005-03-10|2005-03-20|2005-05-16|0"));
    }

    // Ticking the first cause shows the text button, unticking the last hides it; the type,
    // opinion and cause frames stay as they were.
    void elBotonDelTextoNoMueveNada() {
        // Waiting for exposure makes the geometry read below the real one from the laid-out
        // window.
        auto f = Abrir();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QVERIFY(Clic(*f, "cmdNuevo"));
        QVERIFY(Clic(*f, "optTipoInforme1"));
        // Positions are mapped to the form's own coordinates, so a shift of a frame inside the
        // form shows up even when the form's size does not change.
        const auto lugares = [&f] {
            QList<QRect> r;
            for (const char* n : {"optTipoInforme1", "fraTipoInforme", "fraOpinion", "fraCausa",
                                  "fraFechas"}) {
                QWidget* w = Hijo(*f, QLatin1String(n));
                r << QRect(w->mapTo(f.get(), QPoint(0, 0)), w->size());
            }
            return r;
        };
        // Pending layout work is processed before measuring, so the comparison sees the positions
        // the user would see.
        QApplication::processEvents();
        const QList<QRect> antes = lugares();
        const QSize tam = f->size();
        QVERIFY(Clic(*f, "chkCausa0"));
        QApplication::processEvents();
        QVERIFY(Hijo(*f, "cmdTexto")->isVisible());
        QCOMPARE(lugares(), antes);
        QCOMPARE(f->size(), tam);
        QVERIFY(Clic(*f, "chkCausa0"));
        QApplication::processEvents();
        QVERIFY(Hijo(*f, "cmdTexto")->isHidden());
        QCOMPARE(lugares(), antes);
        QCOMPARE(f->size(), tam);
    }

    // Each row types three dates; an empty mensaje means Aceptar must store the report, otherwise
    // the box text and the field that must get focus are given.
    void validacion_data() {
        QTest::addColumn<QString>("informe");
        QTest::addColumn<QString>("legal");
        QTest::addColumn<QString>("venci");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        // Matches the fixed clock, so this date is accepted as the report date and as the
        // legalization date.
        const QString hoy = QStringLiteral("30/06/2005");
        QTest::newRow("sin fecha de informe")
            << QString() << hoy << kOficial
            << QStringLiteral("Debe ingresar la fecha del Dictamen ó Certificación.")
            << QStringLiteral("txtFechaInforme");
        // Six digits leave the date incomplete, and the screen answers as it does for an empty
        // date.
        QTest::newRow("fecha de informe incompleta")
            << QStringLiteral("10/03/20") << hoy << kOficial
            << QStringLiteral("Debe ingresar la fecha del Dictamen ó Certificación.")
            << QStringLiteral("txtFechaInforme");
        QTest::newRow("informe mañana")
            << QStringLiteral("01/07/2005") << hoy << kOficial
            << QStringLiteral("La fecha del informe no puede ser mayor al día de la fecha.")
            << QStringLiteral("txtFechaInforme");
        // The day before the 31/12/2004 closing; the last row shows the closing day itself is
        // accepted.
        QTest::newRow("informe antes del cierre")
            << QStringLiteral("30/12/2004") << hoy << kOficial
            << QStringLiteral("La fecha del informe no puede ser anterior \n\ra la fecha de cierre "
                              "del balance.")
            << QStringLiteral("txtFechaInforme");
        QTest::newRow("sin legalización")
            << hoy << QString() << kOficial
            << QStringLiteral("Debe ingresar la fecha de la Legalización de los Estados Contables.")
            << QStringLiteral("txtFechaLegal");
        QTest::newRow("legalización antes del informe")
            << hoy << QStringLiteral("29/06/2005") << kOficial
            << QStringLiteral("La fecha de legalización del informe \n\rno puede ser anterior a la "
                              "fecha del Informe.")
            << QStringLiteral("txtFechaLegal");
        QTest::newRow("sin vencimiento")
            << hoy << hoy << QString()
            << QStringLiteral("Debe ingresar la fecha de Vencimiento de la DDJJ.")
            << QStringLiteral("txtFechaVenci");
        // Legalization and due date are both empty too, yet only the report-date message appears:
        // checks run in field order and stop at the first failure.
        QTest::newRow("el orden: informe antes que legal")
            << QStringLiteral("01/07/2005") << QString() << QString()
            << QStringLiteral("La fecha del informe no puede ser mayor al día de la fecha.")
            << QStringLiteral("txtFechaInforme");
        // Report date equal to today passes, so "later than today" means strictly later.
        QTest::newRow("informe hoy, legalizado hoy")
            << hoy << hoy << kOficial << QString() << QString();
        // Report on the closing day and legalized the same day passes both "earlier than" checks,
        // which are strict.
        QTest::newRow("informe en el cierre, legalizado ese día")
            << QStringLiteral("31/12/2004") << QStringLiteral("31/12/2004") << kOficial << QString()
            << QString();
    }
    // Exactly one box is expected per failing row; on failure the screen stays in edit mode with
    // nothing stored.
    void validacion() {
        QFETCH(QString, informe);
        QFETCH(QString, legal);
        QFETCH(QString, venci);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        Escribir(*f, QStringLiteral("txtFechaInforme"), informe);
        Escribir(*f, QStringLiteral("txtFechaLegal"), legal);
        Escribir(*f, QStringLiteral("txtFechaVenci"), venci);
        QVERIFY(Clic(*f, "cmdAceptar"));
        if (mensaje.isEmpty()) {
            QCOMPARE(cajas->Textos(), QStringList());
            QVERIFY(!FilaGuardada().isEmpty());
            QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        } else {
            QCOMPARE(cajas->Textos(), QStringList{mensaje});
            QCOMPARE(cajas->Ultima().titulo, QStringLiteral("Atención"));
            QCOMPARE(f->focusWidget(), Hijo(*f, foco));
            QCOMPARE(FilaGuardada(), QString());
            QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdAceptar", "cmdCancelar"}));
        }
    }

    // cierre is written to DDJJ, venci is typed as the due date, oficial is the default label the
    // screen must show and marca the expected MARCAFECHA.
    void marcaFecha_data() {
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<QString>("venci");
        QTest::addColumn<QString>("oficial");
        QTest::addColumn<QString>("marca");
        QTest::newRow("la oficial")
            << QStringLiteral("2004-12-31") << kOficial << kOficial << QStringLiteral("0");
        QTest::newRow("otra fecha") << QStringLiteral("2004-12-31") << QStringLiteral("17/05/2005")
                                    << kOficial << QStringLiteral("1");
        // A closing on 2004-12-01 gives the same default as 2004-12-31, and typing that default
        // still stores 0.
        QTest::newRow("el día del cierre no cuenta")
            << QStringLiteral("2004-12-01") << kOficial << kOficial << QStringLiteral("0");
        // With this closing there is no default date: the label is empty, the arrow stays
        // disabled, and any due date stores 1.
        QTest::newRow("sin fecha oficial")
            << QStringLiteral("1990-12-31") << kOficial << QString() << QStringLiteral("1");
    }
    void marcaFecha() {
        QFETCH(QString, cierre);
        QFETCH(QString, venci);
        QFETCH(QString, oficial);
        QFETCH(QString, marca);
        FijarCierre(cierre);
        auto f = Abrir();
        QCOMPARE(Hijo<QLabel>(*f, "lblFechaDefecto")->text(), oficial);
        QVERIFY(Clic(*f, "cmdNuevo"));
        // Once editing, the arrow button is enabled only when there is a default date to restore.
        QCOMPARE(Hijo(*f, "cmdFlecha")->isEnabled(), !oficial.isEmpty());
        Escribir(*f, QStringLiteral("txtFechaInforme"), QStringLiteral("10/03/2005"));
        Escribir(*f, QStringLiteral("txtFechaLegal"), QStringLiteral("20/03/2005"));
        Escribir(*f, QStringLiteral("txtFechaVenci"), venci);
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        // section(…, 10) takes everything from the eleventh field on, which is only MARCAFECHA.
        QCOMPARE(FilaGuardada().section(QLatin1Char('|'), 10), marca);
    }

    // Entering the empty due-date field fills in the default; a date the user typed survives
    // leaving and re-entering, and the arrow button puts the default back.
    void fechaPorDefecto() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        f->activateWindow();
        // The window must be active for setFocus to deliver the focus-in that fills the field.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        Hijo(*f, "txtFechaVenci")->setFocus();
        QCOMPARE(Texto(*f, "txtFechaVenci"), kOficial);

        Escribir(*f, QStringLiteral("txtFechaVenci"), QStringLiteral("01/06/2005"));
        // Focus moves away and back so the focus-in runs again on a field that already holds a
        // date.
        Hijo(*f, "txtFechaLegal")->setFocus();
        Hijo(*f, "txtFechaVenci")->setFocus();
        QCOMPARE(Texto(*f, "txtFechaVenci"), QStringLiteral("01/06/2005"));
        QVERIFY(Clic(*f, "cmdFlecha"));
        QCOMPARE(Texto(*f, "txtFechaVenci"), kOficial);
    }

    // With a saved report the text is read in view mode: shown read-only, nothing offered but
    // Salir, and no working copy left behind.
    void textoDeSoloLecturaEnVista() {
        // Stores a report with notes so the text button is available in view mode.
        GuardarInforme(1, 3, 1);
        GuardarNotas(QStringLiteral("guardado"));
        auto f = Abrir();
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        QStringList visibles;
        bool soloLectura = false;
        QString texto;
        AlAbrirTexto([&](QDialog& d) {
            visibles = BotonesVisibles(d);
            // cmdImportar is not among BotonesVisibles' six names, so it is checked apart.
            if (Hijo(d, "cmdImportar")->isVisible())
                visibles << QStringLiteral("cmdImportar");
            auto* area = Hijo<QPlainTextEdit>(d, "rtbDetalle");
            soloLectura = area->isReadOnly();
            texto = area->toPlainText();
            // The area must still be read-only after Ctrl+M; the flag keeps true only if both
            // readings agree.
            QTest::keyClick(&d, Qt::Key_M, Qt::ControlModifier);
            soloLectura = soloLectura && area->isReadOnly();
        });
        QVERIFY(Clic(*f, "cmdTexto"));
        QCOMPARE(visibles, QStringList{"cmdSalir"});
        QVERIFY(soloLectura);
        QCOMPARE(texto, QStringLiteral("guardado"));
        // Opening the text in view mode leaves no NOTASTEMP behind.
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
    }

    // Row "1|3|1" loads as report type, opinion 3 and first cause; dates are shown as dd/MM/yyyy;
    // Cancel restores every loaded value.
    void mostrarModificarYCancelar() {
        GuardarInforme(1, 3, 1);
        auto f = Abrir();
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        QVERIFY(Marcado(*f, "optTipoInforme1"));
        QVERIFY(Marcado(*f, "optOpinion3"));
        QVERIFY(Marcado(*f, "chkCausa0"));
        QVERIFY(!Marcado(*f, "chkCausa1"));
        QVERIFY(!Hijo(*f, "cmdTexto")->isHidden());
        QCOMPARE(Texto(*f, "txtFechaInforme"), QStringLiteral("10/03/2005"));
        QCOMPARE(Texto(*f, "txtFechaVenci"), kOficial);

        QVERIFY(Clic(*f, "cmdModificar"));
        QVERIFY(Clic(*f, "optOpinion1"));
        // Unticking the only ticked cause hides the text button.
        QVERIFY(Clic(*f, "chkCausa0"));
        Escribir(*f, QStringLiteral("txtFechaLegal"), QStringLiteral("21/03/2005"));
        QVERIFY(Hijo(*f, "cmdTexto")->isHidden());
        QVERIFY(Clic(*f, "cmdCancelar"));
        QVERIFY(Marcado(*f, "optOpinion3"));
        QVERIFY(Marcado(*f, "chkCausa0"));
        QCOMPARE(Texto(*f, "txtFechaLegal"), QStringLiteral("20/03/2005"));
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));

        // The second edit keeps chkCausa0 ticked, so ALCANCE stays 1; the count of 1 shows Aceptar
        // updated the row instead of adding one.
        QVERIFY(Clic(*f, "cmdModificar"));
        QVERIFY(Clic(*f, "optOpinion1"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(FilaGuardada(),
                 QStringLiteral("1|1|1|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0"));
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM INFORME")).toInt(), 1);
    }

    // A change made, Esc asks before it is lost; agreed, it cancels. Esc again exits.
    void escCancelaLaEdicionYLuegoCierra() {
        GuardarInforme(1, 3, 1);
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdModificar"));
        QVERIFY(Clic(*f, "optOpinion1"));
        // The answer is set before Esc because the question is asked while the key is handled.
        cajas->Responder(QMessageBox::Yes);
        // Esc pressed in a field reaches the form; with a change pending it asks before dropping
        // it.
        QTest::keyClick(Hijo(*f, "txtFechaLegal"), Qt::Key_Escape);
        QCOMPARE(cajas->Textos(), QStringList{QStringLiteral("Hay datos sin grabar en «Datos del "
                                                             "Informe». ¿Desea salir sin "
                                                             "grabarlos?")});
        QVERIFY(f->isVisible());
        QVERIFY(Marcado(*f, "optOpinion3"));
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        // With no edit in progress, Esc closes the screen.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
    }

    // Tab into a group of options lands on the chosen option, not on the group's first, both
    // ways; the arrows move the choice.
    void tabEntraEnLaOpcionElegida() {
        GuardarInforme(1, 3, 1);
        auto f = Abrir();
        // The window must be active for focus changes made by key presses to take effect.
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QVERIFY(Clic(*f, "cmdModificar"));
        const auto foco = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QString();
        };
        // TabFocusReason makes this focus look like one the user reached with Tab.
        Hijo(*f, "optTipoInforme1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(foco(), QStringLiteral("optOpinion3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(foco(), QStringLiteral("optTipoInforme1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Up from opinion 3 moves focus to opinion 2 and checks it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(foco(), QStringLiteral("optOpinion2"));
        QVERIFY(Marcado(*f, "optOpinion2"));
        // the choice moved: Tab comes back to it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(foco(), QStringLiteral("optOpinion2"));
    }

    // Cancelling a new report returns to the empty certification: type 0, no causes, empty dates,
    // only Nuevo and Salir.
    void cancelarUnNuevoMuestraCertificacionVacia() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        QVERIFY(Clic(*f, "optTipoInforme1"));
        QVERIFY(Clic(*f, "chkCausa3"));
        FechasValidas(*f);
        QVERIFY(Clic(*f, "cmdCancelar"));
        QVERIFY(Marcado(*f, "optTipoInforme0"));
        QVERIFY(!Marcado(*f, "chkCausa3"));
        QCOMPARE(Texto(*f, "txtFechaInforme"), QString());
        QCOMPARE(Texto(*f, "txtFechaVenci"), QString());
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdNuevo", "cmdSalir"}));
    }

    // Pantallas::RespuestaSiNo supplies the bool column si read below.
    void eliminar_data() { Pantallas::RespuestaSiNo(); }
    void eliminar() {
        QFETCH(bool, si);
        // Opinion 0 with the first cause ticked; notes are stored too, so Yes must remove both.
        GuardarInforme(1, 0, 1);
        GuardarNotas(QStringLiteral("texto"));
        auto f = Abrir();
        // The answer is set before the click because the box is shown while the click is handled.
        cajas->Responder(si ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(Clic(*f, "cmdEliminar"));
        QCOMPARE(cajas->Textos(),
                 QStringList{QStringLiteral("¿ Desea eliminar todos los datos ingresados?")});
        QCOMPARE(cajas->Ultima().titulo, QStringLiteral("Eliminar"));
        if (si) {
            QCOMPARE(FilaGuardada(), QString());
            QCOMPARE(NotasGuardadas(), QString());
            QVERIFY(Marcado(*f, "optTipoInforme0"));
            QVERIFY(!Marcado(*f, "chkCausa0"));
            QCOMPARE(Texto(*f, "txtFechaInforme"), QString());
            QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdNuevo", "cmdSalir"}));
        } else {
            QVERIFY(!FilaGuardada().isEmpty());
            QCOMPARE(NotasGuardadas(), QStringLiteral("texto"));
            QVERIFY(Marcado(*f, "chkCausa0"));
            QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        }
    }

    // The working copy across the two screens.
    void textoAceptadoSeGuardaConElInforme() {
        // The text screen edits a working copy: NOTAS keeps "viejo" while it is open and after it
        // closes, and only the report's Aceptar writes "nuevo" and drops NOTASTEMP.
        GuardarConTextoViejo();
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdModificar"));
        QString mostrado;
        AlAbrirTexto([&](QDialog& d) {
            mostrado = Hijo<QPlainTextEdit>(d, "rtbDetalle")->toPlainText();
            QVERIFY(Clic(d, "cmdModificar"));
            // Selecting all first makes the typed word replace the old text instead of adding to
            // it.
            Hijo<QPlainTextEdit>(d, "rtbDetalle")->selectAll();
            QTest::keyClicks(Hijo(d, "rtbDetalle"), QStringLiteral("nuevo"));
            QVERIFY(Clic(d, "cmdAceptar"));
            QVERIFY(Clic(d, "cmdSalir"));
        });
        QVERIFY(Clic(*f, "cmdTexto"));
        QCOMPARE(mostrado, QStringLiteral("viejo"));
        QCOMPARE(NotasGuardadas(), QStringLiteral("viejo"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        QCOMPARE(NotasGuardadas(), QStringLiteral("nuevo"));
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
    }

    // Text accepted in the text screen is thrown away when the report edit is cancelled, and the
    // working copy is removed.
    void cancelarElInformeDejaElTextoGuardado() {
        GuardarConTextoViejo();
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdModificar"));
        AlAbrirTexto([&](QDialog& d) {
            QVERIFY(Clic(d, "cmdModificar"));
            Teclear(Hijo(d, "rtbDetalle"), QStringLiteral(" y más"));
            QVERIFY(Clic(d, "cmdAceptar"));
            QVERIFY(Clic(d, "cmdSalir"));
        });
        QVERIFY(Clic(*f, "cmdTexto"));
        QVERIFY(Clic(*f, "cmdCancelar"));
        QCOMPARE(NotasGuardadas(), QStringLiteral("viejo"));
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
    }

    // Deleting the text inside the text screen, confirmed with Yes, removes the stored notes only
    // once the report is accepted.
    void textoEliminadoSeBorraAlAceptar() {
        GuardarConTextoViejo();
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdModificar"));
        AlAbrirTexto([&](QDialog& d) {
            cajas->Responder(QMessageBox::Yes);
            QVERIFY(Clic(d, "cmdEliminar"));
            QVERIFY(Clic(d, "cmdSalir"));
        });
        QVERIFY(Clic(*f, "cmdTexto"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(NotasGuardadas(), QString());
    }

    // The inner block destroys the screen before the checks, so they see the state after it closed
    // without Aceptar.
    void cerrarSinAceptarDescartaLaCopia() {
        GuardarConTextoViejo();
        {
            auto f = Abrir();
            QVERIFY(Clic(*f, "cmdModificar"));
            AlAbrirTexto([&](QDialog& d) {
                QVERIFY(Clic(d, "cmdModificar"));
                QTest::keyClicks(Hijo(d, "rtbDetalle"), QStringLiteral("!"));
                QVERIFY(Clic(d, "cmdAceptar"));
                QVERIFY(Clic(d, "cmdSalir"));
            });
            QVERIFY(Clic(*f, "cmdTexto"));
            f->close();
        }
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
        QCOMPARE(NotasGuardadas(), QStringLiteral("viejo"));
    }

    // Each row picks an option that has no causes while notes are stored, the warning Aceptar must
    // show, the answer given and the INFORME row expected afterwards.
    void tipoQueBorraElTexto_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("fila");
        const QString certificacion = QStringLiteral(
            "El tipo de informe que acaba de seleccionar eliminará el texto de Notas ingresado."
            "\n\r¿ Confirma el tipo de informe seleccionado?");
        const QString opinion = QStringLiteral(
            "La opinión que acaba de seleccionar eliminará el texto de Notas ingresado."
            "\n\r¿ Confirma la opinión seleccionada?");
        // The row GuardarConTextoViejo stores; No must leave it as is.
        const QString antes = QStringLiteral("1|3|1|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0");
        QTest::newRow("certificación, no")
            << QStringLiteral("optTipoInforme0") << certificacion << false << antes;
        QTest::newRow("certificación, sí")
            << QStringLiteral("optTipoInforme0") << certificacion << true
            << QStringLiteral("0|0|0|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0");
        QTest::newRow("opinión 2, no")
            << QStringLiteral("optOpinion2") << opinion << false << antes;
        QTest::newRow("opinión 2, sí")
            << QStringLiteral("optOpinion2") << opinion << true
            << QStringLiteral("1|2|0|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0");
    }
    // Answering No keeps the edit open with row and notes untouched; Yes stores the new row and
    // deletes the notes.
    void tipoQueBorraElTexto() {
        QFETCH(QString, opcion);
        QFETCH(QString, pregunta);
        QFETCH(bool, si);
        QFETCH(QString, fila);
        GuardarConTextoViejo();
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdModificar"));
        QVERIFY(Clic(*f, opcion));
        cajas->Responder(si ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList{pregunta});
        QCOMPARE(cajas->Ultima().titulo, QStringLiteral("Advertencia"));
        QCOMPARE(FilaGuardada(), fila);
        if (si) {
            QCOMPARE(NotasGuardadas(), QString());
            QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        } else {
            QCOMPARE(NotasGuardadas(), QStringLiteral("viejo"));
            QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdAceptar", "cmdCancelar"}));
        }
    }

    // A certification (an empty screen too) has no opinion: none of the four shows
    // selected, all greyed, on opening and after Cancel, though the stored opinion is 0.
    void certificacionSinOpinion_data() {
        // guardada stores a certification first; cancelar edits to a report with an opinion and
        // then cancels.
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("al abrir") << true << false;
        QTest::newRow("tras Modificar y Cancelar") << true << true;
        QTest::newRow("sin informe, tras Nuevo y Cancelar") << false << true;
    }
    void certificacionSinOpinion() {
        QFETCH(bool, guardada);
        QFETCH(bool, cancelar);
        if (guardada)
            GuardarInforme(0, 0, 0);
        auto f = Abrir();
        if (cancelar) {
            // Switching to the report type and an opinion before Cancel proves Cancel puts back
            // the unselected, greyed state.
            QVERIFY(Clic(*f, guardada ? "cmdModificar" : "cmdNuevo"));
            QVERIFY(Clic(*f, "optTipoInforme1"));
            QVERIFY(Clic(*f, "optOpinion3"));
            QVERIFY(Clic(*f, "cmdCancelar"));
        }
        QVERIFY(Marcado(*f, "optTipoInforme0"));
        for (const char* o : {"optOpinion0", "optOpinion1", "optOpinion2", "optOpinion3"})
            QVERIFY2(!Marcado(*f, QLatin1String(o)), o);
        for (const char* o : {"optOpinion0", "optOpinion1", "optOpinion2", "optOpinion3"})
            QVERIFY2(!Hijo(*f, QLatin1String(o))->isEnabledTo(Hijo(*f, "fraOpinion")), o);
        // isEnabledTo(fraDatos) tests the check box itself, apart from fraDatos being disabled
        // outside editing.
        QVERIFY(!Hijo(*f, "chkCausa0")->isEnabledTo(Hijo(*f, "fraDatos")));
        // Still so while editing, until "&INFORME" is chosen.
        QVERIFY(Clic(*f, guardada ? "cmdModificar" : "cmdNuevo"));
        QVERIFY(!Marcado(*f, "optOpinion0"));
        QVERIFY(!Hijo(*f, "optOpinion0")->isEnabled());
        QVERIFY(!Hijo(*f, "chkCausa0")->isEnabled());
    }

    // Aceptar stores the report and its text together: when storing the text fails nothing
    // is stored, the screen keeps the edit, and a second Aceptar stores both.
    void aceptarFallidoNoGuardaNada_data() {
        // guardado stores a report with notes before the screen opens; filaAntes and notasAntes
        // are what a failed Aceptar must leave.
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<QString>("filaAntes");
        QTest::addColumn<QString>("notasAntes");
        QTest::newRow("informe nuevo") << false << QString() << QString();
        QTest::newRow("informe modificado")
            << true << QStringLiteral("1|3|1|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0")
            << QStringLiteral("viejo");
    }
    // A trigger makes every insert into NOTAS fail, so the report's Aceptar fails while storing
    // the text.
    void aceptarFallidoNoGuardaNada() {
        QFETCH(bool, guardado);
        QFETCH(QString, filaAntes);
        QFETCH(QString, notasAntes);
        if (guardado) {
            GuardarConTextoViejo();
        }
        auto f = Abrir();
        if (guardado) {
            QVERIFY(Clic(*f, "cmdModificar"));
        } else {
            QVERIFY(Clic(*f, "cmdNuevo"));
            QVERIFY(Clic(*f, "optTipoInforme1"));
            QVERIFY(Clic(*f, "chkCausa0"));
            FechasValidas(*f);
        }
        QVERIFY(Clic(*f, "optOpinion1"));
        AlAbrirTexto([&](QDialog& d) {
            // The text screen offers Nuevo when there is no stored text and Modificar when there
            // is.
            QVERIFY(Clic(d, Hijo(d, "cmdNuevo")->isVisible() ? "cmdNuevo" : "cmdModificar"));
            Hijo<QPlainTextEdit>(d, "rtbDetalle")->selectAll();
            QTest::keyClicks(Hijo(d, "rtbDetalle"), QStringLiteral("nuevo"));
            QVERIFY(Clic(d, "cmdAceptar"));
            QVERIFY(Clic(d, "cmdSalir"));
        });
        QVERIFY(Clic(*f, "cmdTexto"));
        // The trigger is created after the text screen closed, so only the report's Aceptar meets
        // it.
        BaseDatos->Ejecutar(QStringLiteral("CREATE TRIGGER notas_falla BEFORE INSERT ON NOTAS "
                                           "BEGIN SELECT RAISE(ABORT, 'sin lugar'); END"));
        // click() is used so the database error raised by Aceptar reaches the macro as
        // plataforma::ErrorBase.
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase,
                                 Hijo<QPushButton>(*f, "cmdAceptar")->click());
        // The INFORME row is also as before, so the report write is undone together with the
        // failed text write.
        QCOMPARE(FilaGuardada(), filaAntes);
        QCOMPARE(NotasGuardadas(), notasAntes);
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdAceptar", "cmdCancelar"}));
        QVERIFY(Marcado(*f, "optOpinion1"));

        // Without the trigger the same still-open edit stores both; the count of 1 shows no
        // duplicate row.
        BaseDatos->Ejecutar(QStringLiteral("DROP TRIGGER notas_falla"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        QCOMPARE(FilaGuardada(),
                 QStringLiteral("1|1|1|0|0|0|0|2005-03-10|2005-03-20|2005-05-16|0"));
        QCOMPARE(NotasGuardadas(), QStringLiteral("nuevo"));
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM INFORME")).toInt(), 1);
        QCOMPARE(BotonesVisibles(*f), (QStringList{"cmdModificar", "cmdEliminar", "cmdSalir"}));
        QVERIFY(!ExisteTabla(*modPrincipal::BaseDatos, QStringLiteral("NOTASTEMP")));
    }

    // With no stored notes, switching to certification asks nothing on Aceptar.
    void sinTextoNoSePregunta() {
        GuardarInforme(1, 3, 1);
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdModificar"));
        QVERIFY(Clic(*f, "optTipoInforme0"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        // Only type and opinion are compared: both 0.
        QCOMPARE(FilaGuardada().left(3), QStringLiteral("0|0"));
    }
};

// QTEST_MAIN creates the QApplication the widgets need; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFrmInforme)
#include "tst_frmInforme.moc"
