// A whole declaration made with the keyboard alone, as a user who cannot use a mouse makes
// it: every key is pressed and released on the control that has the focus, Tab and the arrows
// move, the Alt letters and the shortcuts act; the test never puts the focus anywhere and
// never clicks. After each Aceptar and Cancelar it checks where the focus landed, and that
// the screen's shortcuts work from there. The declaration, every section through its screen
// (the report with its notes text, the books with the book list) and the submission file
// generated into a folder.
#include "Instalacion.h"
#include "Pantallas.h"
#include "UiCajas.h"
#include "app/mdiPrincipal.h"
#include "state/modPrincipal.h"
#include "platform/Reloj.h"
#include "submission/Volumenes.h"
#include "ui/Ayuda.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace modPrincipal;

namespace {

using Pantallas::Arrancar;

const QString kPersona = QStringLiteral("20274589133"); // natural person

// What the window manager does when a window opens: it becomes the active window. The focus
// inside it is the program's business.
void Activar(QWidget& ventana) {
    QApplication::setActiveWindow(ventana.window());
}

QWidget* Foco() {
    return QApplication::focusWidget();
}

QString NombreFoco() {
    QWidget* w = Foco();
    return w ? w->objectName() : QStringLiteral("(sin foco)");
}

// One key as a keyboard sends it: pressed on the focused control, released on whichever
// control has the focus once the press has acted.
void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = Foco();
    QVERIFY2(w, "no control has the focus");
    QTest::keyPress(w, tecla, mods);
    QWidget* despues = Foco();
    QTest::keyRelease(despues ? despues : w, tecla, mods);
}

void Teclear(const QString& texto) {
    for (const QChar c : texto) {
        QWidget* w = Foco();
        QVERIFY2(w, "no control has the focus");
        QTest::keyPress(w, char(c.unicode()));
        QTest::keyRelease(Foco() ? Foco() : w, char(c.unicode()));
    }
}

// Tab until the focus is on the named control; fails after a lap of the screen.
void TabHasta(const QString& nombre) {
    for (int i = 0; i < 60 && NombreFoco() != nombre; ++i)
        Tecla(Qt::Key_Tab);
    QCOMPARE(NombreFoco(), nombre);
}

// Down in the focused list until it shows the wanted entry.
void BajarHasta(const std::function<bool(QComboBox*)>& es) {
    auto* lista = qobject_cast<QComboBox*>(Foco());
    QVERIFY2(lista, qPrintable(NombreFoco()));
    for (int i = 0; i < 40 && !es(lista); ++i)
        Tecla(Qt::Key_Down);
    QVERIFY2(es(lista), qPrintable(lista->currentText()));
}

bool Visible(QWidget& p, const char* nombre) {
    QWidget* w = p.findChild<QWidget*>(QLatin1String(nombre));
    return w && w->isVisible();
}

QTreeWidgetItem* NodoActual(QWidget& ddjj) {
    return ddjj.findChild<QTreeWidget*>(QStringLiteral("TreDDJJ"))->currentItem();
}

QString ClaveActual(QWidget& ddjj) {
    QTreeWidgetItem* n = NodoActual(ddjj);
    return n ? n->data(0, Qt::UserRole).toString() : QString();
}

} // namespace

class tst_SoloTeclado : public Pantallas::PruebaPrograma {
    Q_OBJECT


    // --- the declaration screen ----------------------------------------------------------------
    void NuevaDeclaracion(QWidget& ddjj) {
        // at start the focus is on the screen, on New since there is no declaration yet
        QCOMPARE(NombreFoco(), QStringLiteral("cmdNuevo"));
        Tecla(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(NombreFoco(), QStringLiteral("txtPeriodo"));
        Teclear("2023");
        Tecla(Qt::Key_Tab);
        QCOMPARE(NombreFoco(), QStringLiteral("dbcSecuencia"));
        // Esc closing an open list is the list's: the new declaration stays
        Tecla(Qt::Key_Down, Qt::AltModifier);
        QVERIFY(QApplication::activePopupWidget());
        Tecla(Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(Visible(ddjj, "cmdAceptar"));
        QCOMPARE(NombreFoco(), QStringLiteral("dbcSecuencia"));
        BajarHasta([](QComboBox* l) { return l->currentText() == u"Original"; });
        Tecla(Qt::Key_Tab);
        BajarHasta([](QComboBox* l) { return l->currentData().toInt() == 1; });
        Tecla(Qt::Key_Tab);
        QCOMPARE(NombreFoco(), QStringLiteral("txtNumero"));
        Teclear("5");
        Tecla(Qt::Key_Tab);
        // the statements date came from the period; entering it selects it, typing replaces
        QCOMPARE(NombreFoco(), QStringLiteral("txtEstados"));
        auto* estados = qobject_cast<QLineEdit*>(Foco());
        QVERIFY(!estados->text().isEmpty());
        Teclear("31122023");
        QCOMPARE(estados->text(), QStringLiteral("31/12/2023"));
        Tecla(Qt::Key_Tab);
        QCOMPARE(NombreFoco(), QStringLiteral("txtEmail"));
        Teclear("estudio@gomez");
        // Enter: the box tells the address is wrong; the Esc that closes a box is pressed in
        // the box, and only its release reaches the screen, which must not cancel
        Tecla(Qt::Key_Return);
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("La dirección de e-mail ingresada no es válida.")});
        QTest::keyRelease(Foco(), Qt::Key_Escape);
        QVERIFY(Visible(ddjj, "cmdAceptar"));
        QCOMPARE(NombreFoco(), QStringLiteral("txtEmail"));
        Tecla(Qt::Key_A, Qt::ControlModifier);
        Teclear("estudio@gomez.com.ar");
        QCOMPARE(qobject_cast<QLineEdit*>(Foco())->text(), QStringLiteral("estudio@gomez.com.ar"));
        cajas_->Limpiar();
        Tecla(Qt::Key_Return);
        QCOMPARE(cajas_->Textos(), QStringList());
        QCOMPARE(PeriodoActual, 2023);
        // after Aceptar: the grid
        QCOMPARE(NombreFoco(), QStringLiteral("GridDDJJ"));
        // Modificar from there, Cancelar by Esc, and the focus back on the grid
        Tecla(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(Visible(ddjj, "cmdAceptar"));
        QCOMPARE(NombreFoco(), QStringLiteral("txtNumero"));
        Tecla(Qt::Key_Escape);
        QVERIFY(!Visible(ddjj, "cmdAceptar"));
        QCOMPARE(NombreFoco(), QStringLiteral("GridDDJJ"));
        // Tab leaves the grid for the section tree
        Tecla(Qt::Key_Tab);
        QCOMPARE(NombreFoco(), QStringLiteral("TreDDJJ"));
        Tecla(Qt::Key_Home);
        QCOMPARE(ClaveActual(ddjj), QStringLiteral("Detalle"));
    }

    // Down on the tree to the section, Enter opens its screen.
    void AbrirSeccion(QWidget& ddjj, const QString& clave) {
        QCOMPARE(NombreFoco(), QStringLiteral("TreDDJJ"));
        for (int i = 0; i < 10 && ClaveActual(ddjj) != clave; ++i)
            Tecla(Qt::Key_Down);
        QCOMPARE(ClaveActual(ddjj), clave);
        Tecla(Qt::Key_Return);
        Activar(ddjj);
        // the screen closed: the focus is back on its node
        QCOMPARE(NombreFoco(), QStringLiteral("TreDDJJ"));
        QCOMPARE(ClaveActual(ddjj), clave);
    }

    void Profesional(QWidget& ddjj) {
        cajas_->Conducir([](QDialog& d) {
            Activar(d);
            QCOMPARE(QString::fromLatin1(d.metaObject()->className()), QStringLiteral("frmProfesional"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdNuevo"));
            Tecla(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(NombreFoco(), QStringLiteral("txtProfesional"));
            Teclear("Gomez, Ana");
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("txtCuitContador"));
            Teclear(kPersona);
            TabHasta("dbcConsejos");
            BajarHasta([](QComboBox* l) { return l->currentData().toInt() == 5; });
            TabHasta("txtNumero");
            Teclear("123456");
            Tecla(Qt::Key_Return);
            QVERIFY(!Visible(d, "cmdAceptar"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar"));
            Tecla(Qt::Key_M, Qt::ControlModifier);
            QCOMPARE(NombreFoco(), QStringLiteral("txtProfesional"));
            Tecla(Qt::Key_Escape);
            QVERIFY(!Visible(d, "cmdAceptar"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar"));
            Tecla(Qt::Key_Escape); // Esc in view mode leaves the screen
            QVERIFY(!d.isVisible());
        });
        AbrirSeccion(ddjj, "profesional");
    }

    void Informe(QWidget& ddjj) {
        cajas_->Conducir([this](QDialog& d) {
            Activar(d);
            QCOMPARE(QString::fromLatin1(d.metaObject()->className()), QStringLiteral("frmInforme"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdNuevo"));
            Tecla(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(NombreFoco(), QStringLiteral("optTipoInforme0"));
            Tecla(Qt::Key_I, Qt::AltModifier);
            QCOMPARE(NombreFoco(), QStringLiteral("optTipoInforme1"));
            // the Alt letter presses the option as a click does, a moment later
            QTRY_VERIFY(d.findChild<QAbstractButton*>(QStringLiteral("optTipoInforme1"))->isChecked());
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("optOpinion0"));
            for (int i = 0; i < 3; ++i)
                Tecla(Qt::Key_Down);
            QCOMPARE(NombreFoco(), QStringLiteral("optOpinion3"));
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("chkCausa0"));
            Tecla(Qt::Key_Space);
            TabHasta("cmdTexto");
            cajas_->Conducir([](QDialog& t) {
                Activar(t);
                QCOMPARE(QString::fromLatin1(t.metaObject()->className()),
                         QStringLiteral("frmCausas"));
                QCOMPARE(NombreFoco(), QStringLiteral("cmdNuevo"));
                Tecla(Qt::Key_N, Qt::ControlModifier);
                QCOMPARE(NombreFoco(), QStringLiteral("rtbDetalle"));
                Teclear("Informe del auditor.");
                Tecla(Qt::Key_Return);
                Tecla(Qt::Key_Tab); // Tab types a tab
                Teclear("Nota 1.");
                QCOMPARE(NombreFoco(), QStringLiteral("rtbDetalle"));
                Tecla(Qt::Key_Tab, Qt::ControlModifier); // Ctrl+Tab leaves the text
                QCOMPARE(NombreFoco(), QStringLiteral("cmdAceptar"));
                Tecla(Qt::Key_Space);
                QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar"));
                Tecla(Qt::Key_Escape);
                QVERIFY(!t.isVisible());
            });
            Tecla(Qt::Key_Space);
            Activar(d);
            QCOMPARE(NombreFoco(), QStringLiteral("cmdTexto"));
            TabHasta("txtFechaInforme");
            Teclear("10032024");
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("txtFechaLegal"));
            Teclear("20032024");
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("txtFechaVenci"));
            Teclear("16052024");
            Tecla(Qt::Key_Return);
            QCOMPARE(cajas_->Textos(), QStringList());
            QVERIFY(!Visible(d, "cmdAceptar"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar"));
            // in view mode the saved text is read, not changed
            TabHasta("cmdTexto");
            cajas_->Conducir([](QDialog& t) {
                Activar(t);
                auto* area = t.findChild<QPlainTextEdit*>(QStringLiteral("rtbDetalle"));
                QVERIFY(area->toPlainText().startsWith(QStringLiteral("Informe del auditor.")));
                QVERIFY(area->isReadOnly());
                for (const char* b : {"cmdNuevo", "cmdImportar", "cmdModificar", "cmdEliminar",
                                      "cmdAceptar", "cmdCancelar"})
                    QVERIFY2(!Visible(t, b), b);
                QCOMPARE(NombreFoco(), QStringLiteral("cmdSalir"));
                Tecla(Qt::Key_M, Qt::ControlModifier);
                QVERIFY(area->isReadOnly());
                Tecla(Qt::Key_Escape);
                QVERIFY(!t.isVisible());
            });
            Tecla(Qt::Key_Space);
            Activar(d);
            QCOMPARE(NombreFoco(), QStringLiteral("cmdTexto"));
            Tecla(Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        AbrirSeccion(ddjj, "informe");
        QVERIFY(BaseDatos->Valor(QStringLiteral("SELECT DETALLE FROM NOTAS"))
                    .toString()
                    .startsWith(QStringLiteral("Informe del auditor.")));
    }

    void Libros(QWidget& ddjj) {
        cajas_->Conducir([this](QDialog& d) {
            Activar(d);
            QCOMPARE(QString::fromLatin1(d.metaObject()->className()), QStringLiteral("frmLibros"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar"));
            Tecla(Qt::Key_M, Qt::ControlModifier);
            QCOMPARE(NombreFoco(), QStringLiteral("chkInscripta"));
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("txtRegistroPF"));
            Teclear("Cordoba");
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("txtLibroPF"));
            Teclear("12");
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("txtFolioPF"));
            Teclear("345");
            Tecla(Qt::Key_Return);
            QCOMPARE(cajas_->Textos(), QStringList());
            QVERIFY(!Visible(d, "cmdAceptar"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar"));
            cajas_->Conducir([](QDialog& l) {
                Activar(l);
                QCOMPARE(QString::fromLatin1(l.metaObject()->className()), QStringLiteral("frmDetalleLibros"));
                QCOMPARE(NombreFoco(), QStringLiteral("cmdNuevo"));
                for (const QString& tipo :
                     {QStringLiteral("Diario"), QStringLiteral("Inventario y Balances")}) {
                    Tecla(Qt::Key_N, Qt::ControlModifier);
                    QCOMPARE(NombreFoco(), QStringLiteral("dbcTipoLibro"));
                    // The list marks the required types after their name.
                    BajarHasta([tipo](QComboBox* c) {
                        return c->currentText() == tipo ||
                               c->currentText() == tipo + QStringLiteral(" (obligatorio)");
                    });
                    Tecla(Qt::Key_Tab);
                    QCOMPARE(NombreFoco(), QStringLiteral("txtLetraR"));
                    Teclear("B");
                    Tecla(Qt::Key_Tab);
                    QCOMPARE(NombreFoco(), QStringLiteral("txtNumeroR"));
                    Teclear("45");
                    Tecla(Qt::Key_Tab);
                    QCOMPARE(NombreFoco(), QStringLiteral("txtFechaR"));
                    Teclear("01022020");
                    Tecla(Qt::Key_Tab);
                    if (NombreFoco() == u"txtNroInventario") {
                        Teclear("3");
                        Tecla(Qt::Key_Tab);
                    }
                    QCOMPARE(NombreFoco(), QStringLiteral("txtUltimoFolio"));
                    Teclear("120");
                    Tecla(Qt::Key_Return);
                    QVERIFY(!Visible(l, "cmdAceptar"));
                    QCOMPARE(NombreFoco(), QStringLiteral("dbgDetalle"));
                }
                QCOMPARE(l.findChild<QTableView*>(QStringLiteral("dbgDetalle"))->model()->rowCount(),
                         2);
                // Modificar and Cancelar from the list: back on the list
                Tecla(Qt::Key_M, Qt::ControlModifier);
                QVERIFY(Visible(l, "cmdAceptar"));
                Tecla(Qt::Key_Escape);
                QCOMPARE(NombreFoco(), QStringLiteral("dbgDetalle"));
                Tecla(Qt::Key_Escape);
                QVERIFY(!l.isVisible());
            });
            Tecla(Qt::Key_D, Qt::ControlModifier);
            Activar(d);
            QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar")); // where Ctrl+D was pressed
            Tecla(Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        AbrirSeccion(ddjj, "libro");
        QCOMPARE(cajas_->Textos(), QStringList());
    }

    void Otros(QWidget& ddjj) {
        cajas_->Conducir([](QDialog& d) {
            Activar(d);
            QCOMPARE(QString::fromLatin1(d.metaObject()->className()), QStringLiteral("frmOtros"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdNuevo"));
            Tecla(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(NombreFoco(), QStringLiteral("txtDeclaracion"));
            Tecla(Qt::Key_Tab);
            QCOMPARE(NombreFoco(), QStringLiteral("txtNVerificador"));
            Teclear("4321");
            Tecla(Qt::Key_Tab);
            BajarHasta([](QComboBox* l) { return l->currentText() == QStringLiteral("Histórica"); });
            Tecla(Qt::Key_Return);
            QVERIFY(!Visible(d, "cmdAceptar"));
            QCOMPARE(NombreFoco(), QStringLiteral("cmdModificar"));
            Tecla(Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        AbrirSeccion(ddjj, "otros");
    }

private Q_SLOTS:
    void DeclaracionSoloConTeclado() {
        const QString disco = Disco();
        const QString destino = disco + QStringLiteral("/ddjj");
        bool generada = false;
        QCOMPARE(Arrancar(kPersona,
                          [&](mdiPrincipal& v) {
                              QWidget& ddjj = *v.PantallaDDJJ();
                              NuevaDeclaracion(ddjj);
                              Profesional(ddjj);
                              Informe(ddjj);
                              Libros(ddjj);
                              Otros(ddjj);
                              // generation: the destination screen by keys, into the folder
                              cajas_->Conducir([&](QDialog& d) {
                                  Activar(d);
                                  QCOMPARE(QString::fromLatin1(d.metaObject()->className()), QStringLiteral("frmGenerarDisquete"));
                                  Tecla(Qt::Key_T, Qt::AltModifier);
                                  QCOMPARE(d.findChild<QTabWidget*>(QStringLiteral("tabDestino"))
                                               ->currentIndex(),
                                           1);
                                  TabHasta("dirDirectorio");
                                  auto* arbol = qobject_cast<QTreeWidget*>(Foco());
                                  Tecla(Qt::Key_Home);
                                  Tecla(Qt::Key_Right);
                                  for (int i = 0; i < 10 && arbol->currentItem()->text(0) != u"ddjj";
                                       ++i)
                                      Tecla(Qt::Key_Down);
                                  QCOMPARE(arbol->currentItem()->text(0), QStringLiteral("ddjj"));
                                  generada = true;
                                  Tecla(Qt::Key_Return);
                              });
                              TabHasta("cmdGenerar");
                              Tecla(Qt::Key_Space);
                              // back on the button, the keyboard goes on from there
                              Activar(ddjj);
                              QCOMPARE(NombreFoco(), QStringLiteral("cmdGenerar"));
                          }),
                 0);
        QVERIFY(generada);
        const QStringList archivos = QDir(destino).entryList(QDir::Files);
        QCOMPARE(archivos.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}F0780\\.dat$"))
                     .match(archivos.value(0))
                     .hasMatch(),
                 qPrintable(archivos.value(0)));
    }
};

QTEST_MAIN(tst_SoloTeclado)
#include "tst_SoloTeclado.moc"
