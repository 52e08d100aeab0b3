/*
 * Qt Test suite that checks the shared conventions of record screens on a throwaway dialog,
 * through the `Formularios` helpers. `init` builds that dialog with one `BotonImagen` per name in
 * `kBotones`, a side bar label and a data group box holding a labelled line edit, and records
 * every button click in `pulsados`. Each test then calls `Formularios` functions (dressing,
 * availability, keyboard shortcuts, modes, focus, centring, twips) and checks the resulting widget
 * state or the recorded clicks. `cleanup` deletes the dialog, so no test sees widgets or clicks
 * left over from another.
 */
#include "ui/Ayuda.h"
#include "ui/BotonImagen.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <stdexcept>

// The conventions every record screen shares, on a screen built like the program's.
class tst_Formularios : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void vestir_data();
    void vestir();
    void vestirBarraEIcono();
    void vestirDejaLoAjeno();
    void controlDisponible_data();
    void controlDisponible();
    void teclasRapidas_data();
    void teclasRapidas();
    void teclasConBotonOcultoODeshabilitado();
    void erroresDelManejadorSeIgnoran();
    void teclasDesdeUnControl();
    void teclasEnLaPantallaMisma();
    void teclasActuanAlPulsar();
    void escapeCancelaOSale();
    void escapeDeUnaListaAbiertaEsDeLaLista();
    void controlTabSaleDelTexto();
    void focoTrasCambioDeModo_data();
    void focoTrasCambioDeModo();
    void modos_data();
    void modos();
    void centrar();
    void twips();
    void nombresAccesibles();

private:
    // Owns every widget a test creates with it as parent; rebuilt by `init` and deleted by
    // `cleanup` around each test function and each data row.
    QDialog* pantalla = nullptr;
    // The data field inside `fraDatos`; it belongs to `pantalla` and is reassigned in `init`, so
    // it is only valid between `init` and `cleanup`.
    QLineEdit* campo = nullptr;
    // The object names of clicked buttons in click order, so a test can tell which shortcut fired
    // and how many times.
    QStringList pulsados;
};

namespace {

// The twelve bar buttons `init` creates; `focoTrasCambioDeModo` also chains the tab order in this
// array's order.
const char* const kBotones[] = {"cmdAceptar",   "cmdCancelar", "cmdNuevo",      "cmdModificar",
                                "cmdEliminar",  "cmdDetallar", "cmdImportar",   "cmdSalir",
                                "cmdConsultar", "cmdGenerar",  "cmdFormulario", "cmdImprimir"};

// Returns an empty string when Qt provides no accessible interface for the widget.
QString nombreAccesible(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// Renders an icon at 32x32 with device pixel ratio 1, so two icons are compared by pixels,
// whatever the screen's scaling.
QImage imagenDe(const QIcon& icono) {
    return icono.pixmap(QSize(32, 32), 1.0).toImage();
}

} // namespace

// Buttons with captions as the screens create them, a side bar, a data frame with a field.
void tst_Formularios::init() {
    pantalla = new QDialog;
    pantalla->setObjectName(QStringLiteral("frmPrueba"));
    pantalla->resize(400, 300);
    for (const char* n : kBotones) {
        // The caption is the name without its first three characters, lower-cased: "cmdNuevo"
        // becomes "nuevo".
        auto* b =
            new BotonImagen(QLatin1String(n), QString::fromLatin1(n).mid(3).toLower(), pantalla);
        // Connected before any test adds its own handlers; Qt runs slots in connection order, so
        // this recording always comes first.
        connect(b, &QPushButton::clicked, this, [this, b] { pulsados << b->objectName(); });
    }
    // cmdGenerar gets a tooltip and help topic 14 before any dressing, so `vestir` can check that
    // dressing keeps them.
    Formularios::Control(pantalla, QStringLiteral("cmdGenerar"))
        ->setToolTip(QStringLiteral("Generar Disquete"));
    Ayuda::FijarTema(Formularios::Control(pantalla, QStringLiteral("cmdGenerar")), 14);
    auto* barra = new QLabel(pantalla);
    barra->setObjectName(QStringLiteral("picbarra"));
    auto* datos = new QGroupBox(QStringLiteral(" Datos "), pantalla);
    datos->setObjectName(QStringLiteral("fraDatos"));
    auto* etiqueta = new QLabel(QStringLiteral("&Periodo:"), datos);
    campo = new QLineEdit(datos);
    campo->setObjectName(QStringLiteral("txtPeriodo"));
    // The buddy link is what lets `nombresAccesibles` expect "Periodo" as the field's accessible
    // name.
    etiqueta->setBuddy(campo);
    // The list is a member that outlives each test, so it is emptied for every new one.
    pulsados.clear();
}

void tst_Formularios::cleanup() {
    // Deleting the dialog also deletes the widgets that tests add to it, such as grids, combo
    // boxes and check boxes.
    delete pantalla;
    pantalla = nullptr;
}

// For each bar button: the tooltip, picture name and help topic expected after dressing; an empty
// tooltip with topic 0 means dressing gives that button only its picture.
void tst_Formularios::vestir_data() {
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("imagen");
    QTest::addColumn<int>("tema");
    QTest::newRow("cmdAceptar") << "cmdAceptar"
                                << "Aceptar"
                                << "aceptar" << 11;
    QTest::newRow("cmdCancelar") << "cmdCancelar"
                                 << "Cancelar"
                                 << "cancelar" << 11;
    QTest::newRow("cmdNuevo") << "cmdNuevo"
                              << "Nuevo (Ctrl + N)"
                              << "agregar" << 11;
    QTest::newRow("cmdModificar") << "cmdModificar"
                                  << "Modificar (Ctrl + M)"
                                  << "modificar" << 11;
    QTest::newRow("cmdEliminar") << "cmdEliminar"
                                 << "Eliminar (Ctrl + Supr)"
                                 << "eliminar" << 11;
    QTest::newRow("cmdDetallar") << "cmdDetallar"
                                 << "Detalle (Ctrl + D)"
                                 << "detallar" << 11;
    QTest::newRow("cmdImportar") << "cmdImportar"
                                 << "Importar (Ctrl + I)"
                                 << "importar" << 11;
    QTest::newRow("cmdSalir") << "cmdSalir"
                              << "Salir"
                              << "salir" << 11;
    QTest::newRow("cmdConsultar, tooltip propio vacío") << "cmdConsultar"
                                                        << ""
                                                        << "consultar" << 0;
    QTest::newRow("cmdGenerar conserva lo suyo") << "cmdGenerar"
                                                 << "Generar Disquete"
                                                 << "generar" << 14;
    QTest::newRow("cmdFormulario") << "cmdFormulario"
                                   << ""
                                   << "formulario" << 0;
    QTest::newRow("cmdImprimir") << "cmdImprimir"
                                 << ""
                                 << "imprimir" << 0;
}

// The `tooltip` and `tema` columns are read by `QTEST` directly, so only the button name and
// picture name are fetched.
void tst_Formularios::vestir() {
    QFETCH(QString, boton);
    QFETCH(QString, imagen);
    Formularios::VestirFormulario(pantalla);
    auto* b = qobject_cast<QPushButton*>(Formularios::Control(pantalla, boton));
    QVERIFY(b);
    // Dressing removes the caption that `init` gave, for every button in the table.
    QCOMPARE(b->text(), QString());
    QTEST(b->toolTip(), "tooltip");
    QTEST(Ayuda::TemaDe(b), "tema");
    QVERIFY(!b->icon().isNull());
    QCOMPARE(imagenDe(b->icon()), imagenDe(Imagenes::Icono(imagen)));
}

void tst_Formularios::vestirBarraEIcono() {
    Formularios::VestirFormulario(pantalla);
    auto* barra = pantalla->findChild<QLabel*>(QStringLiteral("picbarra"));
    // The side bar label gets the program's side bar picture, and the dialog gets the program
    // icon.
    QVERIFY(!barra->pixmap().isNull());
    QCOMPARE(barra->pixmap().toImage(), Imagenes::BarraLateral().toImage());
    QVERIFY(!pantalla->windowIcon().isNull());
    QCOMPARE(imagenDe(pantalla->windowIcon()), imagenDe(Imagenes::IconoPrograma()));
}

// A button that dressing does not know keeps its tooltip and picture; a graphical one loses
// its caption, a plain one keeps it.
void tst_Formularios::vestirDejaLoAjeno() {
    auto* grafico = new BotonImagen(QStringLiteral("cmdTexto"), QStringLiteral("Texto"), pantalla);
    grafico->setToolTip(QStringLiteral("Ver texto"));
    auto* comun = new QPushButton(QStringLiteral("&Notas"), pantalla);
    comun->setObjectName(QStringLiteral("cmdNotas"));
    // Created without a parent and then moved into another dialog, which deletes it when `otra`
    // leaves scope. The upper-case name shows that dressing matches names without regard to case.
    auto* aceptarComun = new QPushButton(QStringLiteral("Aceptar"));
    aceptarComun->setObjectName(QStringLiteral("CMDACEPTAR"));
    QDialog otra;
    aceptarComun->setParent(&otra);
    Formularios::VestirFormulario(pantalla);
    Formularios::VestirFormulario(&otra);
    QCOMPARE(grafico->text(), QString());
    QCOMPARE(grafico->toolTip(), QStringLiteral("Ver texto"));
    QVERIFY(grafico->icon().isNull());
    QCOMPARE(comun->text(), QStringLiteral("&Notas"));
    // A plain `QPushButton` keeps its caption but still gets the tooltip and topic 11 of a known
    // name.
    QCOMPARE(aceptarComun->text(), QStringLiteral("Aceptar"));
    QCOMPARE(aceptarComun->toolTip(), QStringLiteral("Aceptar"));
    QCOMPARE(Ayuda::TemaDe(aceptarComun), 11);
    // On a screen with a topic of its own, its dressed buttons open that topic.
    Ayuda::FijarTema(&otra, 30);
    QCOMPARE(Ayuda::TemaDe(aceptarComun), 30);
}

// `estado` chooses how the control is made unavailable: hidden, disabled, or disabled through its
// enclosing frame.
void tst_Formularios::controlDisponible_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("presente") << "cmdNuevo"
                              << "" << true;
    QTest::newRow("sin distinguir mayúsculas") << "CMDNUEVO"
                                               << "" << true;
    QTest::newRow("oculto") << "cmdNuevo"
                            << "oculto" << false;
    QTest::newRow("deshabilitado") << "cmdNuevo"
                                   << "deshabilitado" << false;
    QTest::newRow("en marco deshabilitado") << "txtPeriodo"
                                            << "marco" << false;
    QTest::newRow("campo en marco habilitado") << "txtperiodo"
                                               << "" << true;
    QTest::newRow("inexistente") << "cmdNada"
                                 << "" << false;
}

// A control is unavailable when it is hidden, disabled, inside a disabled frame or absent; the
// lower-case "txtperiodo" row shows the name match ignores case.
void tst_Formularios::controlDisponible() {
    QFETCH(QString, nombre);
    QFETCH(QString, estado);
    if (estado == u"oculto")
        Formularios::Control(pantalla, nombre)->hide();
    if (estado == u"deshabilitado")
        Formularios::Control(pantalla, nombre)->setEnabled(false);
    if (estado == u"marco")
        Formularios::Control(pantalla, QStringLiteral("fraDatos"))->setEnabled(false);
    // Checked once before and once after `show`, so the answer must not depend on whether the
    // dialog is on screen yet.
    QTEST(Formularios::ControlDisponible(pantalla, nombre), "esperado");
    pantalla->show();
    QTEST(Formularios::ControlDisponible(pantalla, nombre), "esperado");
}

// Each row gives a key, its modifiers and the button it should click; an empty name means the key
// is no shortcut. The keypad modifier is ignored, Esc accepts Shift or Alt but not Ctrl, and an
// extra Shift cancels Ctrl+N.
void tst_Formularios::teclasRapidas_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("pulsado");
    // Stored as plain ints because the columns are `int`; the test converts back with
    // `Qt::KeyboardModifiers`.
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    QTest::newRow("Ctrl+Supr") << int(Qt::Key_Delete) << ctrl << "cmdEliminar";
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << "cmdDetallar";
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << ctrl << "cmdImportar";
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << "cmdModificar";
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << "cmdNuevo";
    QTest::newRow("Ctrl+N del teclado numérico")
        << int(Qt::Key_N) << int(ctrl | Qt::KeypadModifier) << "cmdNuevo";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "cmdCancelar";
    QTest::newRow("Mayús+Esc") << int(Qt::Key_Escape) << shift << "cmdCancelar";
    QTest::newRow("Alt+Esc") << int(Qt::Key_Escape) << alt << "cmdCancelar";
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << ctrl << "";
    QTest::newRow("Ctrl+Mayús+N") << int(Qt::Key_N) << (ctrl | shift) << "";
    QTest::newRow("N sola") << int(Qt::Key_N) << 0 << "";
    QTest::newRow("Alt+N") << int(Qt::Key_N) << alt << "";
    QTest::newRow("Supr sola") << int(Qt::Key_Delete) << 0 << "";
    QTest::newRow("Ctrl+A no es atajo") << int(Qt::Key_A) << ctrl << "";
}

void tst_Formularios::teclasRapidas() {
    QFETCH(int, tecla);
    QFETCH(int, estado);
    QFETCH(QString, pulsado);
    // The return value must be true exactly when one click happened, and `pulsados` must hold that
    // single click and nothing else.
    const bool r = Formularios::TeclasRapidas(tecla, Qt::KeyboardModifiers(estado), pantalla);
    QCOMPARE(r, !pulsado.isEmpty());
    QCOMPARE(pulsados, pulsado.isEmpty() ? QStringList() : QStringList{pulsado});
}

void tst_Formularios::teclasConBotonOcultoODeshabilitado() {
    Formularios::FijarModo(pantalla, true, false); // edit mode: cmdNuevo hidden
    QVERIFY(!Formularios::TeclasRapidas(Qt::Key_N, Qt::ControlModifier, pantalla));
    // Esc has no other target here, so a disabled Cancelar leaves it unhandled and nothing is
    // clicked.
    Formularios::Control(pantalla, QStringLiteral("cmdCancelar"))->setEnabled(false);
    QVERIFY(!Formularios::TeclasRapidas(Qt::Key_Escape, Qt::NoModifier, pantalla));
    QVERIFY(pulsados.isEmpty());
}

// The second handler throws after the recording lambda has run. `TeclasRapidas` must stop the
// exception from reaching its caller, and the click still counts.
void tst_Formularios::erroresDelManejadorSeIgnoran() {
    auto* nuevo = Formularios::Control(pantalla, QStringLiteral("cmdNuevo"));
    connect(static_cast<QPushButton*>(nuevo), &QPushButton::clicked, this,
            [] { throw std::runtime_error("falla del manejador"); });
    bool lanzo = false;
    try {
        Formularios::TeclasRapidas(Qt::Key_N, Qt::ControlModifier, pantalla);
    } catch (...) {
        lanzo = true;
    }
    QVERIFY(!lanzo);
    QCOMPARE(pulsados, QStringList{QStringLiteral("cmdNuevo")});
}

// The screen sees the keys of its controls first, wherever the focus is in it.
void tst_Formularios::teclasDesdeUnControl() {
    // The keys reach `campo`, not the dialog, so the handling installed here must see them before
    // the line edit does.
    Formularios::InstalarTeclasRapidas(pantalla);
    pantalla->show();
    QVERIFY(QTest::qWaitForWindowExposed(pantalla));
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(pulsados, QStringList{QStringLiteral("cmdModificar")});
    // Ctrl+Shift+N is not a shortcut, so the list keeps its single entry.
    QTest::keyClick(campo, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pulsados.size(), 1);
}

void tst_Formularios::teclasEnLaPantallaMisma() {
    Formularios::InstalarTeclasRapidas(pantalla);
    pantalla->show();
    // Shortcuts also work when the key event goes to the dialog itself rather than to a child.
    QTest::keyClick(pantalla, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(pulsados, QStringList{QStringLiteral("cmdDetallar")});
}

// On the press, as desktop programs do: Ctrl let go a moment before the letter still counts,
// and a release whose press went elsewhere (a message box) does nothing.
void tst_Formularios::teclasActuanAlPulsar() {
    Formularios::InstalarTeclasRapidas(pantalla);
    Formularios::FijarModo(pantalla, true, false);
    pantalla->show();
    campo->setFocus();
    // A release with no matching press is ignored; only the press clicks Cancelar.
    QTest::keyRelease(campo, Qt::Key_Escape);
    QVERIFY(pulsados.isEmpty());
    QTest::keyPress(campo, Qt::Key_Escape);
    QCOMPARE(pulsados, QStringList{QStringLiteral("cmdCancelar")});
    Formularios::FijarModo(pantalla, false, false);
    pulsados.clear();
    // Ctrl is held at the press and gone at the release, yet Nuevo fires once, because the press
    // alone decides.
    QTest::keyPress(pantalla, Qt::Key_N, Qt::ControlModifier);
    QTest::keyRelease(pantalla, Qt::Key_N, Qt::NoModifier);
    QCOMPARE(pulsados, QStringList{QStringLiteral("cmdNuevo")});
}

// Esc cancels an edit; with nothing to cancel it is Salir. The dialog never closes by itself.
void tst_Formularios::escapeCancelaOSale() {
    Formularios::InstalarTeclasRapidas(pantalla);
    // View mode with a record: Esc has no edit to cancel, so it clicks Salir, whose test handler
    // only records. The dialog staying visible shows Esc does not also reject the `QDialog`.
    Formularios::FijarModo(pantalla, false, true);
    pantalla->show();
    QTest::keyClick(pantalla, Qt::Key_Escape);
    QVERIFY(pantalla->isVisible());
    QCOMPARE(pulsados, QStringList{QStringLiteral("cmdSalir")});
    Formularios::FijarModo(pantalla, true, true);
    QTest::keyClick(pantalla, Qt::Key_Escape);
    QCOMPARE(pulsados, (QStringList{QStringLiteral("cmdSalir"), QStringLiteral("cmdCancelar")}));
    // In edit mode with Cancelar disabled, Esc clicks nothing: the count stays 2 and the dialog is
    // still open.
    Formularios::Control(pantalla, QStringLiteral("cmdCancelar"))->setEnabled(false);
    QTest::keyClick(pantalla, Qt::Key_Escape);
    QVERIFY(pantalla->isVisible());
    QCOMPARE(pulsados.size(), 2);
}

// Opens the combo box popup with Alt+Down; the Esc that closes it belongs to the popup and must
// not reach Cancelar.
void tst_Formularios::escapeDeUnaListaAbiertaEsDeLaLista() {
    auto* lista = new QComboBox(Formularios::Control(pantalla, QStringLiteral("fraDatos")));
    lista->addItems({QStringLiteral("Original"), QStringLiteral("Rectificativa")});
    Formularios::InstalarTeclasRapidas(pantalla);
    Formularios::FijarModo(pantalla, true, false);
    pantalla->show();
    QApplication::setActiveWindow(pantalla);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
    QWidget* abierta = QApplication::activePopupWidget();
    QVERIFY(abierta);
    // Sends to the focus widget when there is one, otherwise to the open popup itself.
    QTest::keyPress(QApplication::focusWidget() ? QApplication::focusWidget() : abierta,
                    Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    // The release that follows the popup closing must not fire the shortcut either.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(pulsados.isEmpty());
}

// In a plain text edit, Tab is typed as text, Ctrl+Tab leaves the editor, and Ctrl+Shift+Backtab
// moves back to `campo`, the field before it in tab order. The text stays a single tab, so neither
// Ctrl combination inserts anything.
void tst_Formularios::controlTabSaleDelTexto() {
    auto* texto = new QPlainTextEdit(Formularios::Control(pantalla, QStringLiteral("fraDatos")));
    texto->setObjectName(QStringLiteral("rtbDetalle"));
    Formularios::InstalarTeclasRapidas(pantalla);
    pantalla->show();
    QApplication::setActiveWindow(pantalla);
    texto->setFocus();
    QTest::keyClick(texto, Qt::Key_Tab);
    QCOMPARE(texto->toPlainText(), QStringLiteral("\t"));
    QCOMPARE(QApplication::focusWidget(), texto);
    QTest::keyClick(texto, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(QApplication::focusWidget() != texto);
    texto->setFocus();
    QTest::keyClick(texto, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), campo);
    QCOMPARE(texto->toPlainText(), QStringLiteral("\t"));
}

// Columns: target mode, whether a record exists, grid row count, and the object name that should
// end up with the focus.
void tst_Formularios::focoTrasCambioDeModo_data() {
    QTest::addColumn<bool>("edicion");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("foco");
    QTest::newRow("edición: el primer campo") << true << false << 1 << "txtPeriodo";
    QTest::newRow("vista con filas: la grilla") << false << true << 2 << "grilla";
    QTest::newRow("vista sin filas, sin registro: Nuevo") << false << false << 0 << "cmdNuevo";
    QTest::newRow("vista sin filas, con registro: Modificar")
        << false << true << 0 << "cmdModificar";
}

// The focus never stays on a control that the new mode disables or hides.
void tst_Formularios::focoTrasCambioDeModo() {
    QFETCH(bool, edicion);
    QFETCH(bool, existe);
    QFETCH(int, filas);
    // A grid with `filas` rows, so the view rows can tell an empty grid from a filled one.
    auto* grilla = new QTableView(pantalla);
    grilla->setObjectName(QStringLiteral("grilla"));
    auto* modelo = new QStandardItemModel(filas, 2, grilla);
    grilla->setModel(modelo);
    // the bar's buttons come after the grid and the data in the tab order
    QWidget::setTabOrder(grilla, campo);
    // Chains the bar buttons after `campo` in `kBotones` order, so the first of them in tab order
    // is cmdAceptar.
    QWidget* previo = campo;
    for (const char* n : kBotones) {
        QWidget* b = Formularios::Control(pantalla, QLatin1String(n));
        QWidget::setTabOrder(previo, b);
        previo = b;
    }
    pantalla->show();
    QApplication::setActiveWindow(pantalla);
    // Starts from the opposite mode, with focus set where that mode would have it, so
    // `EnfocarModo` must move focus across the switch.
    Formularios::FijarModo(pantalla, !edicion, existe);
    if (edicion)
        Formularios::Control(pantalla, QStringLiteral("cmdCancelar"))->setFocus();
    else
        campo->setFocus();
    Formularios::FijarModo(pantalla, edicion, existe);
    // The grid is enabled only in view mode; the test does this itself, since `FijarModo` is only
    // given the dialog.
    grilla->setEnabled(!edicion);
    // Per the rows: edit mode focuses the first field; view mode focuses the grid when it has
    // rows, otherwise Modificar if a record exists and Nuevo if not.
    Formularios::EnfocarModo(pantalla, edicion);
    QVERIFY(QApplication::focusWidget());
    QTEST(QApplication::focusWidget()->objectName(), "foco");
}

// The mode buttons that must be available in each mode; view mode shows Modificar and Eliminar
// only when a record exists.
void tst_Formularios::modos_data() {
    QTest::addColumn<bool>("edicion");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QStringList>("visibles");
    const QStringList edicion = {QStringLiteral("cmdAceptar"), QStringLiteral("cmdCancelar")};
    QTest::newRow("vista sin registro")
        << false << false << QStringList{QStringLiteral("cmdNuevo"), QStringLiteral("cmdSalir")};
    QTest::newRow("vista con registro")
        << false << true
        << QStringList{QStringLiteral("cmdModificar"), QStringLiteral("cmdEliminar"),
                       QStringLiteral("cmdSalir")};
    QTest::newRow("edición de uno nuevo") << true << false << edicion;
    QTest::newRow("edición de uno existente") << true << true << edicion;
}

void tst_Formularios::modos() {
    QFETCH(bool, edicion);
    QFETCH(bool, existe);
    QFETCH(QStringList, visibles);
    Formularios::FijarModo(pantalla, edicion, existe);
    for (const char* n :
         {"cmdNuevo", "cmdModificar", "cmdEliminar", "cmdAceptar", "cmdCancelar", "cmdSalir"}) {
        const QString nombre = QLatin1String(n);
        // Each of the six mode buttons must be available exactly when listed; `QVERIFY2` names the
        // button on failure.
        QVERIFY2(Formularios::ControlDisponible(pantalla, nombre) == visibles.contains(nombre),
                 qPrintable(nombre));
    }
    // The data frame is enabled only while editing.
    QCOMPARE(Formularios::Control(pantalla, QStringLiteral("fraDatos"))->isEnabled(), edicion);
    // In every mode row, Aceptar is the dialog's default button.
    QVERIFY(static_cast<QPushButton*>(Formularios::Control(pantalla, QStringLiteral("cmdAceptar")))
                ->isDefault());
    // The other buttons of the bar are the screen's own business.
    QVERIFY(Formularios::ControlDisponible(pantalla, QStringLiteral("cmdGenerar")));
}

void tst_Formularios::centrar() {
    // The odd width checks that centring truncates: on a 1920-pixel-wide screen the left edge is
    // (1920 - 401) / 2 = 759.
    pantalla->setFixedSize(401, 300);
    Formularios::CentrarFormulario(pantalla);
    // Centring is checked against the full screen geometry, taskbar included.
    const QRect area = pantalla->screen()->geometry();
    QCOMPARE(pantalla->pos(), QPoint(area.left() + (area.width() - 401) / 2,
                                     area.top() + (area.height() - 300) / 2));
}

void tst_Formularios::twips() {
    // One inch is 1440 twips, converted with the primary screen's logical DPI. At 96 DPI: 1440
    // becomes 96, 720 becomes 48, and 5985 by 4035 becomes 399 by 269.
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    QCOMPARE(Formularios::Twips(1440), qRound(dpi));
    QCOMPARE(Formularios::Twips(0), 0);
    QCOMPARE(Formularios::Twips(720), qRound(dpi / 2));
    QCOMPARE(Formularios::Twips(5985, 4035),
             QSize(qRound(5985 * dpi / 1440), qRound(4035 * dpi / 1440)));
    // Each rectangle value is converted on its own: at 96 DPI, 15 twips becomes qRound(1.0) = 1
    // pixel of height.
    QCOMPARE(Formularios::Twips(1440, 720, 2880, 15),
             QRect(qRound(dpi), qRound(dpi / 2), qRound(2 * dpi), qRound(15 * dpi / 1440)));
}

// Dressed buttons lose their captions, so their accessible names come from their tooltips. The
// field and check box are named without the `&`, a captionless button falls back to its tooltip,
// and the group box name drops its padding spaces.
void tst_Formularios::nombresAccesibles() {
    auto* marca = new QCheckBox(QStringLiteral("&Subdiarios"), pantalla);
    auto* sinTexto = new QPushButton(pantalla);
    sinTexto->setToolTip(QStringLiteral("Ver ayuda"));
    Formularios::VestirFormulario(pantalla);
    QCOMPARE(nombreAccesible(Formularios::Control(pantalla, QStringLiteral("cmdNuevo"))),
             QStringLiteral("Nuevo (Ctrl + N)"));
    QCOMPARE(nombreAccesible(Formularios::Control(pantalla, QStringLiteral("cmdAceptar"))),
             QStringLiteral("Aceptar"));
    QCOMPARE(nombreAccesible(Formularios::Control(pantalla, QStringLiteral("cmdGenerar"))),
             QStringLiteral("Generar Disquete"));
    QCOMPARE(nombreAccesible(campo), QStringLiteral("Periodo"));
    QCOMPARE(nombreAccesible(marca), QStringLiteral("Subdiarios"));
    QCOMPARE(nombreAccesible(sinTexto), QStringLiteral("Ver ayuda"));
    QCOMPARE(nombreAccesible(Formularios::Control(pantalla, QStringLiteral("fraDatos"))),
             QStringLiteral("Datos"));
}

// `QTEST_MAIN` creates the application object and runs every private slot as a test; the moc
// include is needed because the `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(tst_Formularios)
#include "tst_Formularios.moc"
