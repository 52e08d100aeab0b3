// The other-data screen, driven as a user would, against a temporary installation.
#include "Pantallas.h"
#include "state/modPrincipal.h"
#include "declaration/clsOtros.h"
#include "app/frmDDJJ.h"
#include "declaration/frmOtros.h"
#include "ui/Ayuda.h"
#include "ui/CampoMascara.h"
#include "ui/Dialogos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using namespace Pantallas;

const QString kCuit = QStringLiteral("30704155294");

// Opens frmOtros through PantallaRegistro on the shared database with the current key, then runs
// the given steps against the open dialog. Every test that drives the screen does so inside these
// steps.
void Conducir(const std::function<void(QDialog&)>& pasos) {
    Pantallas::Conducir(
        [] {
            return PantallaRegistro::Abrir<frmOtros>(nullptr, *modPrincipal::BaseDatos,
                                                     modPrincipal::ClaveActual());
        },
        pasos);
}

QLineEdit* Campo(QDialog& d, const char* nombre) {
    return Hijo<QLineEdit>(d, nombre);
}

// Clears the field before typing so the mask sees only the new keys. QTest::keyClicks alone would
// add to whatever the field already shows, such as the 713 proposed by New or a loaded value.
void Reemplazar(QDialog& d, const char* campo, const QString& texto) {
    Campo(d, campo)->clear();
    QTest::keyClicks(Campo(d, campo), texto);
}

// Reads every OTROS row with no WHERE clause, so an empty list also proves no row was written
// under any other key. Each row becomes its seven columns joined with '|', in the same shape Fila
// builds.
QStringList Filas() {
    QSqlQuery q = modPrincipal::BaseDatos->Ejecutar(QStringLiteral(
        "SELECT CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMULARIO, NVERIFICADOR, MONEDA "
        "FROM OTROS"));
    QStringList filas;
    while (q.next()) {
        QStringList valores;
        // The bound 7 must match the number of columns in the SELECT above; a column added there
        // without changing it would be dropped silently.
        for (int i = 0; i < 7; ++i)
            valores << q.value(i).toString();
        filas << valores.join(QLatin1Char('|'));
    }
    return filas;
}

// Builds the expected Filas() entry for the fixed key 2005/1/3. For example, Fila(713, 4321, 2)
// gives kCuit followed by "|2005|1|3|713|4321|2".
QString Fila(int formulario, int verificador, int moneda) {
    return QStringLiteral("%1|2005|1|3|%2|%3|%4")
        .arg(kCuit)
        .arg(formulario)
        .arg(verificador)
        .arg(moneda);
}

// Stores a row through clsOtros, bypassing the screen, so a test can open the screen on existing
// data. It uses the same key the screen opens with, so the screen loads this row.
void GuardarFila(qint16 formulario, qint32 verificador, quint8 moneda) {
    clsOtros o;
    o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2005, 1, 3});
    o.setFormulario(formulario);
    o.setNVerificador(verificador);
    o.setMoneda(moneda);
    o.Grabar();
}

} // namespace

// The base class receives the CUIT, the INSERT for the DDJJ header row, and the period, sequence
// and balance type 2005, 1, 3 that every key in this file repeats.
class tst_frmOtros : public Pantallas::PruebaSeccion {
    Q_OBJECT
public:
    tst_frmOtros()
        : PruebaSeccion(kCuit,
                        QStringLiteral(
                            "INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                            "FECHADESDE, ESTADOSCONTABLES, EMAIL, HORA) VALUES "
                            "(?, 2005, 1, 3, '2005-01-01', '2005-06-30', '', '2005-08-01 09:00:00')"),
                        2005, 1, 3) {}

private Q_SLOTS:

    // F1 right after the screen opens, the focus on its first bar button, and F1 in its
    // fields: the screen's own topic, never the buttons' general one.
    void f1AbreElTemaDeLaPantalla() {
        // Collects each topic the F1 handler asks to show, through the displayer replaced on the
        // next line instead of a real help window.
        QList<int> temas;
        Ayuda::InstalarF1(*qApp);
        Ayuda::FijarMostrador([&](int tema) { temas << tema; });
        Conducir([&](QDialog& d) {
            // Activates the dialog and waits for it, so focusWidget() reports the screen's initial
            // focus before any key is sent.
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QWidget* foco = d.focusWidget();
            QVERIFY(foco);
            QCOMPARE(foco->objectName(), QStringLiteral("cmdNuevo"));
            QTest::keyClick(foco, Qt::Key_F1);
            Clic(d, "cmdNuevo");
            QTest::keyClick(d.focusWidget(), Qt::Key_F1);
            Hijo(d, "cmdCancelar")->setFocus();
            QTest::keyClick(Hijo(d, "cmdCancelar"), Qt::Key_F1);
        });
        // Restores the default displayer; the lambda captures the local list by reference, and
        // leaving it installed would write into a dead list in later tests.
        Ayuda::FijarMostrador({});
        // Three F1 presses (bar button on opening, first field after New, Cancel button) must all
        // yield the screen's own topic 22.
        QCOMPARE(temas, (QList<int>{22, 22, 22}));
    }

    void sinDatosNuevoPropone713() {
        Conducir([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral(" Otros Datos"));
            QCOMPARE(Ayuda::TemaDe(&d), 22);
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdNuevo", "cmdSalir"}));
            QVERIFY(!Hijo(d, "fraDatos")->isEnabled());
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QString());
            QCOMPARE(Campo(d, "txtNVerificador")->text(), QString());
            auto* moneda = Hijo<QComboBox>(d, "cboMoneda");
            // Index 0 is the empty item, so an opening with nothing stored shows no currency
            // chosen.
            QCOMPARE(moneda->currentIndex(), 0);
            QCOMPARE(moneda->count(), 3);
            QCOMPARE(moneda->itemText(0), QString());
            QCOMPARE(moneda->itemText(1), QStringLiteral("Constante"));
            QCOMPARE(moneda->itemText(2), QStringLiteral("Histórica"));

            // New proposes 713 in the form field and moves the focus there. Cancel with nothing
            // stored goes back to the empty state.
            Clic(d, "cmdNuevo");
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdAceptar", "cmdCancelar"}));
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QStringLiteral("713"));
            QCOMPARE(d.focusWidget(), Hijo(d, "txtDeclaracion"));
            Clic(d, "cmdCancelar");
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdNuevo", "cmdSalir"}));
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QString());
        });
        QCOMPARE(Filas(), QStringList());
    }

    // No validation: an empty form is stored as zeros, and the gaps are reported where used.
    void todoVacioSeGuarda() {
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            // Clears the proposed 713 so that all three values are empty at Accept.
            Campo(d, "txtDeclaracion")->clear();
            Clic(d, "cmdAceptar");
            // No message box appears, so Accept runs no checks on this screen.
            QCOMPARE(cajas().Textos(), QStringList());
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
        });
        // The empty fields are stored as zeros: form 0, verifier 0, currency 0.
        QCOMPARE(Filas(), QStringList{Fila(0, 0, 0)});
        clsOtros o;
        QVERIFY(o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2005, 1, 3}));
        QCOMPARE(
            o.VerificarDatos(),
            QStringLiteral("- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.\n\r"
                           "- Falta ingresar el Nro. Verificador del formulario presentado.\n\r"
                           "- Falta ingresar el Tipo de Moneda.\n\r"));
        // Currency code 0 has no name, so Tipomoneda returns a run of underscores as a blank to
        // fill in.
        QCOMPARE(o.Tipomoneda(), QStringLiteral("_________"));
    }

    // Each row pairs the combo item's text with the code it must store: Histórica is stored as 2
    // and Constante as 1.
    void moneda_data() {
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<int>("codigo");
        QTest::newRow("Histórica") << QStringLiteral("Histórica") << 2;
        QTest::newRow("Constante") << QStringLiteral("Constante") << 1;
    }
    void moneda() {
        QFETCH(QString, elegida);
        QFETCH(int, codigo);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            QTest::keyClicks(Campo(d, "txtNVerificador"), QStringLiteral("4321"));
            auto* lista = Hijo<QComboBox>(d, "cboMoneda");
            // Selects by text rather than by index, so the row's expectation holds whatever order
            // the items are in.
            lista->setCurrentIndex(lista->findText(elegida));
            Clic(d, "cmdAceptar");
        });
        // The 713 proposed by New is kept because the form field is not touched.
        QCOMPARE(Filas(), QStringList{Fila(713, 4321, codigo)});
        clsOtros o;
        QVERIFY(o.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2005, 1, 3}));
        // Tipomoneda maps the stored code back to the same text, and VerificarDatos is empty once
        // all three values are non-zero.
        QCOMPARE(o.Tipomoneda(), elegida);
        QCOMPARE(o.VerificarDatos(), QString());
    }

    void muestraLaFilaGuardada() {
        GuardarFila(713, 42, 2);
        Conducir([&](QDialog& d) {
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QStringLiteral("713"));
            // The verifier is shown zero-padded to six digits: 42 appears as "000042".
            QCOMPARE(Campo(d, "txtNVerificador")->text(), QStringLiteral("000042"));
            QCOMPARE(Hijo<QComboBox>(d, "cboMoneda")->currentText(), QStringLiteral("Histórica"));
        });
    }

    // A stored form number of 0 is replaced by the proposed 713 on Modify; a non-zero one (512) is
    // kept.
    void modificar_data() {
        QTest::addColumn<int>("guardado");
        QTest::addColumn<QString>("propuesto");
        QTest::newRow("formulario vacío") << 0 << QStringLiteral("713");
        QTest::newRow("formulario dado") << 512 << QStringLiteral("512");
    }
    void modificar() {
        QFETCH(int, guardado);
        QFETCH(QString, propuesto);
        GuardarFila(qint16(guardado), 0, 1);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdModificar");
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), propuesto);
            QCOMPARE(d.focusWidget(), Hijo(d, "txtDeclaracion"));
            QTest::keyClicks(Campo(d, "txtNVerificador"), QStringLiteral("999999"));
            Clic(d, "cmdAceptar");
        });
        // The expected row takes its form number from propuesto: 713 for the first data row and
        // 512 for the second.
        QCOMPARE(Filas(), QStringList{Fila(propuesto.toInt(), 999999, 1)});
    }

    void fueraDeLimitesNoSeEscribe() {
        Conducir([&](QDialog& d) {
            Clic(d, "cmdNuevo");
            // The masks cap the lengths. The form field keeps three digits ("1234" gives "123"),
            // and the verifier keeps six ("12345678" gives "123456").
            Reemplazar(d, "txtDeclaracion", QStringLiteral("1234"));
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QStringLiteral("123"));
            Reemplazar(d, "txtNVerificador", QStringLiteral("12345678"));
            QCOMPARE(Campo(d, "txtNVerificador")->text(), QStringLiteral("123456"));
            // Characters other than digits are dropped, minus sign included, so "-5x" leaves the
            // value 5.
            Reemplazar(d, "txtNVerificador", QStringLiteral("-5x"));
            QCOMPARE(Hijo<CampoMascara>(d, "txtNVerificador")->Valor(), 5.0);
            Clic(d, "cmdAceptar");
        });
        // No currency was chosen, so it is stored as 0 next to form 123 and verifier 5.
        QCOMPARE(Filas(), QStringList{Fila(123, 5, 0)});
    }

    void cancelarMuestraLoGuardado() {
        GuardarFila(700, 11, 1);
        Conducir([&](QDialog& d) {
            // Cancel during Modify reloads the stored row, undoing both the typed 9 and the change
            // to index 2. Currency code 1 shows again as "Constante".
            Clic(d, "cmdModificar");
            Reemplazar(d, "txtDeclaracion", QStringLiteral("9"));
            Hijo<QComboBox>(d, "cboMoneda")->setCurrentIndex(2);
            Clic(d, "cmdCancelar");
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QStringLiteral("700"));
            QCOMPARE(Hijo<QComboBox>(d, "cboMoneda")->currentText(), QStringLiteral("Constante"));
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
        });
        QCOMPARE(Filas(), QStringList{Fila(700, 11, 1)});
    }

    // The window's close after typing asks first (No by default: the screen and the typing
    // stay); Yes closes it and nothing is stored.
    void cerrarLaVentanaConDatosTecleados() {
        GuardarFila(700, 11, 1);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdModificar");
            Reemplazar(d, "txtDeclaracion", QStringLiteral("9"));
            // No answer is queued, so the question takes its default No; close() is refused and
            // the typed 9 stays.
            QVERIFY(!d.close());
            QVERIFY(d.isVisible());
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QStringLiteral("9"));
            QCOMPARE(cajas().Textos(), QStringList{QStringLiteral(
                                           "Hay datos sin grabar en «Otros Datos». ¿Desea salir "
                                           "sin grabarlos?")});
            QCOMPARE(cajas().Ultima().predeterminado, QMessageBox::No);
            // With Yes queued, the next close() succeeds, and the table still holds the untouched
            // row.
            cajas().Responder(QMessageBox::Yes);
            QVERIFY(d.close());
        });
        QCOMPARE(Filas(), QStringList{Fila(700, 11, 1)});
    }

    // Modify and Cancel leave an edit pending in the record; Delete clears it, so the next
    // New and Accept add a row instead of editing a deleted one.
    void eliminarLuegoNuevoAgrega() {
        GuardarFila(713, 42, 2);
        // Yes is queued before the screen opens, so the delete confirmation is accepted when it
        // appears.
        cajas().Responder(QMessageBox::Yes);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdModificar");
            Clic(d, "cmdCancelar");
            Clic(d, "cmdEliminar");
            QCOMPARE(cajas().Ultima().titulo, QStringLiteral("Eliminar"));
            QCOMPARE(cajas().Ultima().texto, QStringLiteral("¿ Desea eliminar los datos?"));
            // The row is gone at once, while the dialog is still open.
            QCOMPARE(Filas(), QStringList());
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdNuevo", "cmdSalir"}));
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QString());
            QCOMPARE(Campo(d, "txtNVerificador")->text(), QString());
            // After Delete the combo has no selection at all (-1). On an empty opening it sits on
            // the blank item (0) instead.
            QCOMPARE(Hijo<QComboBox>(d, "cboMoneda")->currentIndex(), -1);

            Clic(d, "cmdNuevo");
            Clic(d, "cmdAceptar");
        });
        // New and Accept after Delete insert a fresh row with the proposed 713 and zeros, rather
        // than updating the deleted one.
        QCOMPARE(Filas(), QStringList{Fila(713, 0, 0)});
    }

    void eliminarNoConservaLaFila() {
        GuardarFila(713, 42, 2);
        // Answering No to the confirmation keeps both the row and the Modify/Delete buttons.
        cajas().Responder(QMessageBox::No);
        Conducir([&](QDialog& d) {
            Clic(d, "cmdEliminar");
            QCOMPARE(BotonesVisibles(d), QStringList({"cmdModificar", "cmdEliminar", "cmdSalir"}));
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QStringLiteral("713"));
        });
        QCOMPARE(Filas(), QStringList{Fila(713, 42, 2)});
    }

    // Opened from the declaration screen's tree: closing it updates the section's picture.
    void desdeElArbol() {
        // A row is stored before frmDDJJ opens, so its "otros" node starts as "lleno".
        GuardarFila(713, 42, 2);
        frmDDJJ ddjj;
        ddjj.show();
        QCOMPARE(modPrincipal::PeriodoActual, 2005);
        QCOMPARE(ImagenDelNodo(ddjj, QStringLiteral("otros")), QStringLiteral("lleno"));

        cajas().Responder(QMessageBox::Yes);
        // The modal driver runs these steps when AbrirSeccion opens the screen modally; they
        // delete the row and leave.
        Dialogos::FijarConductorModal([&](QDialog& d) {
            QCOMPARE(Campo(d, "txtDeclaracion")->text(), QStringLiteral("713"));
            Clic(d, "cmdEliminar");
            Clic(d, "cmdSalir");
        });
        ddjj.AbrirSeccion(QStringLiteral("otros"));
        // Once the screen closes, the node's picture follows the now empty table.
        QCOMPARE(ImagenDelNodo(ddjj, QStringLiteral("otros")), QStringLiteral("vacio"));
        QCOMPARE(Filas(), QStringList());
    }
};

QTEST_MAIN(tst_frmOtros)
#include "tst_frmOtros.moc"
