// The accountant's screen, driven as a user would, against a temporary installation.
#include "Pantallas.h"
#include "state/modPrincipal.h"
#include "declaration/clsProfesional.h"
#include "app/frmDDJJ.h"
#include "declaration/frmProfesional.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using namespace Pantallas;

// The declaration's CUIT; it has the same value as kContador, which is used as the accountant's
// CUIT.
const QString kCuit = QStringLiteral("20274589133");
const QString kContador = QStringLiteral("20274589133"); // natural person, valid
const QString kEstudio = QStringLiteral("30712345604");  // legal person, valid

// Opens frmProfesional on the shared database with the current key, then runs the given steps
// against the dialog.
void Conducir(const std::function<void(QDialog&)>& pasos) {
    Pantallas::Conducir(
        [] {
            return PantallaRegistro::Abrir<frmProfesional>(nullptr, *modPrincipal::BaseDatos,
                                                           modPrincipal::ClaveActual());
        },
        pasos);
}

// Types key by key; Latin-1 letters too, whose key codes are their capitals' code points.
void Escribir(QDialog& d, const char* campo, const QString& texto) {
    // Each character is sent as its own click carrying the character as text, so the field's key
    // filter runs once per character. For example, 'ó' is sent with the key code of 'Ó'. An empty
    // string sends nothing.
    QWidget* w = Hijo(d, campo);
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// Chooses by item data, the council code, not by position. If findData finds no such code it
// returns -1, which leaves no item selected.
void ElegirConsejo(QDialog& d, int codigo) {
    auto* lista = Hijo<QComboBox>(d, "dbcConsejos");
    lista->setCurrentIndex(lista->findData(codigo));
}

QString Texto(QDialog& d, const char* campo) {
    return Hijo<QLineEdit>(d, campo)->text();
}

// Reads only the row for the key 2004/0/1 and returns an empty string when there is none, so tests
// compare with QString() for "nothing stored". An unset CUITESTUDIO shows as an empty field
// between two bars ("||").
QString FilaGuardada() {
    QSqlQuery q = modPrincipal::BaseDatos->Ejecutar(
        QStringLiteral(
            "SELECT PROFESIONAL, CUITCONTADOR, CUITESTUDIO, CONSEJO, TOMO, FOLIO, NUMERO, ESTUDIO "
            "FROM PROFESIONAL WHERE CUIT=? AND PERIODO=2004 AND SECUENCIA=0 AND TIPOBALANCE=1"),
        {kCuit});
    if (!q.next())
        return {};
    QStringList valores;
    for (int i = 0; i < 8; ++i)
        valores << q.value(i).toString();
    return valores.join(QLatin1Char('|'));
}

// Stores a row through clsProfesional with a fixed name and the accountant's CUIT in dashed form.
// The firm's CUIT is never set, so every row it writes has an empty CUITESTUDIO.
void GuardarFila(qint16 consejo, qint16 tomo, qint16 folio, qint32 numero) {
    clsProfesional p;
    p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 0, 1});
    p.setProfesional(QStringLiteral("Gómez, Ana"));
    p.setCuitContador(QStringLiteral("20-27458913-3"));
    p.setConsejo(consejo);
    p.setTomo(tomo);
    p.setFolio(folio);
    p.setNumero(numero);
    p.Grabar();
}

} // namespace

class tst_frmProfesional : public Pantallas::PruebaSeccion {
    Q_OBJECT
public:
    // The base class gets the CUIT, the DDJJ header INSERT, and the key 2004, 0, 1 that
    // FilaGuardada and GuardarFila also use.
    tst_frmProfesional()
        : PruebaSeccion(kCuit,
                        QStringLiteral("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                            "NUMEROBALANCE, ESTADOSCONTABLES, EMAIL, HORA) VALUES "
                            "(?, 2004, 0, 1, 1, '2004-12-31', '', '2005-03-01 10:20:30')"),
                        2004, 0, 1) {}

private Q_SLOTS:

    void sinDatosNuevoYAceptar() {
        Conducir([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral(" Datos del Contador"));
            QCOMPARE(Ayuda::TemaDe(&d), 25);
            QCOMPARE(Hijo<QLabel>(d, "lblNota")->text(),
                     QStringLiteral("Para presentar por Internet debe informar la CUIT del "
                                    "Contador matriculado que ha suscripto el correspondiente "
                                    "Convenio de Adhesion con el Consejo Profesional."));
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdNuevo", "cmdSalir"}));
            // The data frame stays disabled until New; every field and the council combo start
            // empty.
            QVERIFY(!Hijo(d, "fraDatos")->isEnabled());
            for (const char* campo : {"txtProfesional", "txtCuitContador", "txtCuitEstudio",
                                      "txtTomo", "txtFolio", "txtNumero"})
                QCOMPARE(Texto(d, campo), QString());
            QCOMPARE(Hijo<QComboBox>(d, "dbcConsejos")->currentText(), QString());

            Clic(d, "cmdNuevo");
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdAceptar", "cmdCancelar"}));
            QVERIFY(Hijo(d, "fraDatos")->isEnabled());
            QCOMPARE(d.focusWidget(), Hijo(d, "txtProfesional"));
            // Only the name, the accountant's CUIT, council 5 and the number are given; the firm,
            // volume (tomo) and folio stay empty.
            Escribir(d, "txtProfesional", QStringLiteral("Gómez, Ana"));
            Escribir(d, "txtCuitContador", kContador);
            ElegirConsejo(d, 5);
            Escribir(d, "txtNumero", QStringLiteral("123456"));
            Clic(d, "cmdAceptar");
            QCOMPARE(cajas().Textos(), QStringList());
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
        });
        // The eleven digits typed are stored dashed as 20-27458913-3. The empty firm gives an
        // empty field; volume, folio and the last column are stored as 0.
        QCOMPARE(FilaGuardada(), QStringLiteral("Gómez, Ana|20-27458913-3||5|0|0|123456|0"));
    }

    // Tomo typed and Aceptar pressed without leaving the field, Folio typed and left: after
    // Aceptar both show through the one mask, as on opening.
    void tomoYFolioConLaMismaMascaraTrasAceptar() {
        QString tomo, folio, tomoAlAbrir, folioAlAbrir;
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            Escribir(d, "txtProfesional", QStringLiteral("Gómez, Ana"));
            Escribir(d, "txtCuitContador", kContador);
            ElegirConsejo(d, 5);
            Hijo(d, "txtFolio")->setFocus();
            // The folio is typed first and then left by moving the focus to tomo. Return in tomo
            // then accepts without tomo ever losing focus, which is the path this test checks.
            Escribir(d, "txtFolio", QStringLiteral("34"));
            Hijo(d, "txtTomo")->setFocus();
            Escribir(d, "txtTomo", QStringLiteral("12"));
            QTest::keyClick(Hijo(d, "txtTomo"), Qt::Key_Return);
            QCOMPARE(cajas().Textos(), QStringList());
            tomo = Texto(d, "txtTomo");
            folio = Texto(d, "txtFolio");
        });
        QCOMPARE(FilaGuardada(), QStringLiteral("Gómez, Ana|20-27458913-3||5|12|34|0|0"));
        Conducir([&](QDialog& d) {
            tomoAlAbrir = Texto(d, "txtTomo");
            folioAlAbrir = Texto(d, "txtFolio");
        });
        // Tomo and folio are shown padded to three digits on reopening ("012", "034"), and the
        // values read right after Aceptar must already match them.
        QCOMPARE(tomoAlAbrir, QStringLiteral("012"));
        QCOMPARE(folioAlAbrir, QStringLiteral("034"));
        QCOMPARE(tomo, tomoAlAbrir);
        QCOMPARE(folio, folioAlAbrir);
    }

    void consejosPorCodigo() {
        Conducir([&](QDialog& d) {
            auto* lista = Hijo<QComboBox>(d, "dbcConsejos");
            // The combo is filled from CargarConsejos in the same order: each item's text is the
            // council's descripcion and its data is its codigo.
            const QList<DatosConsejo> consejos = clsProfesional::CargarConsejos(*modPrincipal::BaseDatos);
            QCOMPARE(lista->count(), consejos.size());
            for (int i = 0; i < consejos.size(); ++i) {
                QCOMPARE(lista->itemText(i), consejos.at(i).descripcion);
                QCOMPARE(lista->itemData(i).toInt(), int(consejos.at(i).codigo));
            }
        });
    }

    void consejoCeroOcultaYVaciaElNumero() {
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            // Council 5 shows both the number panel and the tomo/folio panel. Typing a number
            // hides tomo/folio.
            ElegirConsejo(d, 5);
            QVERIFY(Visible(d, "picNumero"));
            QVERIFY(Visible(d, "picTomoFolio"));
            Escribir(d, "txtNumero", QStringLiteral("77"));
            QVERIFY(!Visible(d, "picTomoFolio"));
            // Switching to council 0 hides the number panel, clears its text, and brings
            // tomo/folio back, so no hidden number is left to store.
            ElegirConsejo(d, 0);
            QVERIFY(!Visible(d, "picNumero"));
            QCOMPARE(Texto(d, "txtNumero"), QString());
            QVERIFY(Visible(d, "picTomoFolio"));
        });
    }

    void tomoYNumeroSeExcluyen() {
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            // With council 3, text in either group hides the other group, and clearing it shows
            // the other group again. A folio alone is enough to hide the number.
            ElegirConsejo(d, 3);
            QVERIFY(Visible(d, "picNumero"));
            QVERIFY(Visible(d, "picTomoFolio"));

            Escribir(d, "txtNumero", QStringLiteral("45"));
            QVERIFY(!Visible(d, "picTomoFolio"));
            Hijo<QLineEdit>(d, "txtNumero")->clear();
            QVERIFY(Visible(d, "picTomoFolio"));

            Escribir(d, "txtTomo", QStringLiteral("1"));
            QVERIFY(!Visible(d, "picNumero"));
            QCOMPARE(Texto(d, "txtNumero"), QString());
            Hijo<QLineEdit>(d, "txtTomo")->clear();
            QVERIFY(Visible(d, "picNumero"));

            Escribir(d, "txtFolio", QStringLiteral("2"));
            QVERIFY(!Visible(d, "picNumero"));
            Hijo<QLineEdit>(d, "txtFolio")->clear();
            // Once the folio is cleared the number panel is back, so 9 can be typed; tomo and
            // folio are left empty behind the hidden panel.
            Escribir(d, "txtNumero", QStringLiteral("9"));
            QVERIFY(!Visible(d, "picTomoFolio"));
            QCOMPARE(Texto(d, "txtTomo"), QString());
            QCOMPARE(Texto(d, "txtFolio"), QString());
        });
    }

    // Each row gives what is typed, the council to choose (-1 leaves the combo as it opens), the
    // single expected message, and the widget that must get the focus. An empty message means
    // Aceptar must succeed.
    void validaciones_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QString>("estudio");
        QTest::addColumn<int>("consejo"); // -1: none chosen
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("tomo");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");

        const QString n = QStringLiteral("Gómez, Ana");
        QTest::newRow("sin nombre")
            << QString() << kContador << QString() << 5 << "12"
            << ""
            << ""
            << "Falta ingresar el Apellido y Nombre/s del Profesional responsable."
            << "txtProfesional";
        QTest::newRow("sin CUIT del contador") << n << QString() << QString() << 5 << "12"
                                               << ""
                                               << ""
                                               << "Falta ingresar la CUIT del Contador responsable."
                                               << "txtCuitContador";
        // Besides a wrong check digit, the accountant's CUIT is rejected when it is a valid
        // legal-person CUIT (kEstudio) or only seven digits long.
        QTest::newRow("dígito verificador erróneo") << n << "20274589134" << QString() << 5 << "12"
                                                    << ""
                                                    << ""
                                                    << "CUIT del Contador erróneo."
                                                    << "txtCuitContador";
        QTest::newRow("contador persona jurídica") << n << kEstudio << QString() << 5 << "12"
                                                   << ""
                                                   << ""
                                                   << "CUIT del Contador erróneo."
                                                   << "txtCuitContador";
        QTest::newRow("CUIT incompleta") << n << "2027458" << QString() << 5 << "12"
                                         << ""
                                         << ""
                                         << "CUIT del Contador erróneo."
                                         << "txtCuitContador";
        // The firm's CUIT is optional (most rows leave it empty and get past it), but a valid
        // natural-person CUIT is rejected there, as is one with a wrong last digit.
        QTest::newRow("estudio persona física") << n << kContador << kContador << 5 << "12"
                                                << ""
                                                << ""
                                                << "CUIT del Estudio Contable erróneo."
                                                << "txtCuitEstudio";
        QTest::newRow("estudio con dígito erróneo") << n << kContador << "30712345605" << 5 << "12"
                                                    << ""
                                                    << ""
                                                    << "CUIT del Estudio Contable erróneo."
                                                    << "txtCuitEstudio";
        QTest::newRow("sin consejo") << n << kContador << kEstudio << -1 << "12"
                                     << ""
                                     << ""
                                     << "Debe ingresar el Consejo Profesional."
                                     << "dbcConsejos";
        // Council 5 accepts either Tomo and Folio or Número. With none of them it asks for either
        // and focuses tomo; a number of "0" counts as missing and gets its own message.
        QTest::newRow("consejo 5 sin registro") << n << kContador << QString() << 5 << ""
                                                << ""
                                                << ""
                                                << "Debe ingresar Tomo y Folio ó Número."
                                                << "txtTomo";
        QTest::newRow("número cero") << n << kContador << QString() << 5 << "0"
                                     << ""
                                     << ""
                                     << "Debe ingresar Numero."
                                     << "txtNumero";
        // Council 0 accepts only Tomo and Folio, and zeros count as missing. When just one of the
        // two is missing, the message names it and focuses that field.
        QTest::newRow("consejo 0 sin registro") << n << kContador << QString() << 0 << ""
                                                << ""
                                                << ""
                                                << "Debe ingresar número de Tomo y número de Folio."
                                                << "txtTomo";
        QTest::newRow("tomo y folio cero") << n << kContador << QString() << 0 << ""
                                           << "0"
                                           << "0"
                                           << "Debe ingresar número de Tomo y número de Folio."
                                           << "txtTomo";
        QTest::newRow("sin tomo") << n << kContador << QString() << 0 << ""
                                  << ""
                                  << "8"
                                  << "Debe ingresar número de Tomo."
                                  << "txtTomo";
        QTest::newRow("consejo 0, tomo 12 sin folio") << n << kContador << QString() << 0 << ""
                                                      << "12"
                                                      << ""
                                                      << "Debe ingresar número de Folio."
                                                      << "txtFolio";
        // Council 5 with tomo but no folio gets the same folio message as council 0, so a started
        // tomo/folio pair must be completed even where a number would do.
        QTest::newRow("consejo 5, tomo sin folio") << n << kContador << QString() << 5 << ""
                                                   << "12"
                                                   << ""
                                                   << "Debe ingresar número de Folio."
                                                   << "txtFolio";
        // The two accepted cases: council 5 with number 1, and council 0 with tomo, folio and a
        // valid firm CUIT.
        QTest::newRow("con número") << n << kContador << QString() << 5 << "1"
                                    << ""
                                    << "" << QString() << QString();
        QTest::newRow("con tomo y folio, y estudio") << n << kContador << kEstudio << 0 << ""
                                                     << "12"
                                                     << "34" << QString() << QString();
    }
    void validaciones() {
        QFETCH(QString, nombre);
        QFETCH(QString, contador);
        QFETCH(QString, estudio);
        QFETCH(int, consejo);
        QFETCH(QString, numero);
        QFETCH(QString, tomo);
        QFETCH(QString, folio);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            Escribir(d, "txtProfesional", nombre);
            Escribir(d, "txtCuitContador", contador);
            Escribir(d, "txtCuitEstudio", estudio);
            if (consejo >= 0)
                ElegirConsejo(d, consejo);
            Escribir(d, "txtNumero", numero);
            Escribir(d, "txtTomo", tomo);
            Escribir(d, "txtFolio", folio);
            Clic(d, "cmdAceptar");
            // On success no box appears and the buttons switch to Modify; the test stops here.
            if (mensaje.isEmpty()) {
                QCOMPARE(cajas().Textos(), QStringList());
                QVERIFY(Visible(d, "cmdModificar"));
                return;
            }
            // On failure exactly one box is shown, titled Atención, the focus moves to the row's
            // field, and the screen stays in editing with Aceptar visible.
            QCOMPARE(cajas().Textos(), QStringList{mensaje});
            QCOMPARE(cajas().Ultima().titulo, QStringLiteral("Atención"));
            QCOMPARE(d.focusWidget()->objectName(), foco);
            QVERIFY(Visible(d, "cmdAceptar"));
        });
        // A row is stored exactly when no message was expected.
        QCOMPARE(FilaGuardada().isEmpty(), !mensaje.isEmpty());
    }

    void caracteresExcluidosYLargoDelNombre() {
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            // Apostrophes, double quotes and ´ are dropped as typed: "O'Hara \"Juan\" Pe´rez"
            // becomes "OHara Juan Perez".
            Escribir(d, "txtProfesional", QStringLiteral("O'Hara \"Juan\" Pe´rez"));
            QCOMPARE(Texto(d, "txtProfesional"), QStringLiteral("OHara Juan Perez"));
            Hijo<QLineEdit>(d, "txtProfesional")->clear();
            // The name stops at 40 characters: 45 are typed and 40 remain.
            Escribir(d, "txtProfesional", QString(45, QLatin1Char('a')));
            QCOMPARE(Texto(d, "txtProfesional"), QString(40, QLatin1Char('a')));
        });
    }

    void cargaConNumero_data() {
        QTest::addColumn<int>("consejo");
        QTest::addColumn<int>("tomo");
        QTest::addColumn<int>("folio");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("textoTomo");
        QTest::addColumn<QString>("textoFolio");
        QTest::addColumn<QString>("textoNumero");
        QTest::addColumn<bool>("conTomoFolio");
        QTest::addColumn<bool>("conNumero");
        // A stored 0 is shown as an empty field. The number panel is shown only for a non-zero
        // number, padded to six digits (4567 gives "004567"). Non-zero tomo and folio are padded
        // to three digits.
        QTest::newRow("número 0") << 5 << 12 << 34 << 0 << "012"
                                  << "034"
                                  << "" << true << false;
        QTest::newRow("con número") << 5 << 0 << 0 << 4567 << ""
                                    << ""
                                    << "004567" << false << true;
        QTest::newRow("consejo 0") << 0 << 1 << 2 << 0 << "001"
                                   << "002"
                                   << "" << true << false;
    }
    void cargaConNumero() {
        QFETCH(int, consejo);
        QFETCH(int, tomo);
        QFETCH(int, folio);
        QFETCH(int, numero);
        // The data columns are int, so they are narrowed to the qint16 that GuardarFila takes; the
        // values used all fit.
        GuardarFila(qint16(consejo), qint16(tomo), qint16(folio), numero);
        Conducir([&](QDialog& d) {
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
            QCOMPARE(Texto(d, "txtProfesional"), QStringLiteral("Gómez, Ana"));
            QCOMPARE(Texto(d, "txtCuitContador"), QStringLiteral("20-27458913-3"));
            QCOMPARE(Hijo<QComboBox>(d, "dbcConsejos")->currentData().toInt(), consejo);
            // QTEST compares with the data column of the given name for the current row.
            QTEST(Texto(d, "txtTomo"), "textoTomo");
            QTEST(Texto(d, "txtFolio"), "textoFolio");
            QTEST(Texto(d, "txtNumero"), "textoNumero");
            QTEST(Visible(d, "picTomoFolio"), "conTomoFolio");
            QTEST(Visible(d, "picNumero"), "conNumero");
        });
    }

    void modificarYCancelar() {
        GuardarFila(5, 12, 34, 0);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdModificar");
            QCOMPARE(d.focusWidget(), Hijo(d, "txtProfesional"));
            // The field is not cleared, so the text is added to the loaded name; the leading space
            // separates the two parts. Typing a number hides tomo/folio.
            Escribir(d, "txtProfesional", QStringLiteral(" María"));
            Escribir(d, "txtNumero", QStringLiteral("99"));
            QVERIFY(!Visible(d, "picTomoFolio"));
            // Cancel reloads the stored row: the original name, tomo "012", an empty number, and
            // the tomo/folio panel shown again.
            Clic(d, "cmdCancelar");
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
            QCOMPARE(Texto(d, "txtProfesional"), QStringLiteral("Gómez, Ana"));
            QCOMPARE(Texto(d, "txtTomo"), QStringLiteral("012"));
            QCOMPARE(Texto(d, "txtNumero"), QString());
            QVERIFY(Visible(d, "picTomoFolio"));

            Clic(d, "cmdModificar");
            Escribir(d, "txtProfesional", QStringLiteral(" María"));
            // A second Modify and Aceptar stores the longer name while tomo 12 and folio 34 stay
            // as they were.
            Clic(d, "cmdAceptar");
        });
        QCOMPARE(FilaGuardada(), QStringLiteral("Gómez, Ana María|20-27458913-3||5|12|34|0|0"));
    }

    // Esc with something typed asks first: No (the default) keeps it, Yes cancels.
    void escapeEnEdicionCancela() {
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            Escribir(d, "txtProfesional", QStringLiteral("Pérez"));
            // No answer is queued, so the question takes its default No; the screen stays in
            // editing with the typed text.
            QTest::keyClick(Hijo(d, "txtProfesional"), Qt::Key_Escape);
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdAceptar", "cmdCancelar"}));
            QCOMPARE(Texto(d, "txtProfesional"), QStringLiteral("Pérez"));
            QCOMPARE(cajas().Textos(),
                     QStringList{QStringLiteral("Hay datos sin grabar en «Datos del Contador». "
                                                "¿Desea salir sin grabarlos?")});
            cajas().Responder(QMessageBox::Yes);
            // With Yes queued, Esc cancels the edit but does not close the dialog; it returns to
            // the empty New/Salir state.
            QTest::keyClick(Hijo(d, "txtProfesional"), Qt::Key_Escape);
            QVERIFY(d.isVisible());
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdNuevo", "cmdSalir"}));
            QCOMPARE(Texto(d, "txtProfesional"), QString());
        });
        // Nothing is stored after the cancelled New.
        QCOMPARE(FilaGuardada(), QString());
    }

    void eliminar_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("sí") << true;
        QTest::newRow("no") << false;
    }
    void eliminar() {
        QFETCH(bool, si);
        // The stored row uses number 321. The queued answer decides whether the delete
        // confirmation is accepted.
        GuardarFila(5, 0, 0, 321);
        cajas().Responder(si ? QMessageBox::Yes : QMessageBox::No);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdEliminar");
            QCOMPARE(cajas().Ultima().titulo, QStringLiteral("Eliminar"));
            QCOMPARE(cajas().Ultima().texto,
                     QStringLiteral("¿ Desea eliminar los datos del Profesional?"));
            // Yes clears the fields and goes back to New/Salir. No keeps the loaded name and the
            // Modify/Delete buttons.
            QCOMPARE(Texto(d, "txtProfesional"), si ? QString() : QStringLiteral("Gómez, Ana"));
            QCOMPARE(BotonesVisibles(d),
                     si ? QStringList({"cmdNuevo", "cmdSalir"})
                        : QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
            // Salir hides the dialog in both cases.
            Clic(d, "cmdSalir");
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(FilaGuardada().isEmpty(), si);
    }

    // Opened from the declaration screen's tree: closing it updates the section's picture.
    void desdeElArbol() {
        // There is no row yet, so the "profesional" node starts as "vacio".
        frmDDJJ ddjj;
        ddjj.show();
        QCOMPARE(modPrincipal::PeriodoActual, 2004);
        QCOMPARE(ImagenDelNodo(ddjj, QStringLiteral("profesional")), QStringLiteral("vacio"));

        // The modal driver runs these steps when AbrirSeccion opens the screen. Council 0 with
        // tomo 12 and folio 34 passes the checks, so the row is stored before Salir.
        Dialogos::FijarConductorModal([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            Escribir(d, "txtProfesional", QStringLiteral("Gómez, Ana"));
            Escribir(d, "txtCuitContador", kContador);
            ElegirConsejo(d, 0);
            Escribir(d, "txtTomo", QStringLiteral("12"));
            Escribir(d, "txtFolio", QStringLiteral("34"));
            Clic(d, "cmdAceptar");
            Clic(d, "cmdSalir");
        });
        ddjj.AbrirSeccion(QStringLiteral("profesional"));
        QCOMPARE(ImagenDelNodo(ddjj, QStringLiteral("profesional")), QStringLiteral("lleno"));

        // The second opening deletes the row after Yes to the confirmation, and the node goes back
        // to "vacio".
        cajas().Responder(QMessageBox::Yes);
        Dialogos::FijarConductorModal([&](QDialog& d) {
            Clic(d, "cmdEliminar");
            Clic(d, "cmdSalir");
        });
        ddjj.AbrirSeccion(QStringLiteral("profesional"));
        QCOMPARE(ImagenDelNodo(ddjj, QStringLiteral("profesional")), QStringLiteral("vacio"));
        // The only box recorded is the delete question, so the accepted entry in the first opening
        // raised none.
        QCOMPARE(cajas().Textos(), QStringList{"¿ Desea eliminar los datos del Profesional?"});
    }
};

QTEST_MAIN(tst_frmProfesional)
#include "tst_frmProfesional.moc"
