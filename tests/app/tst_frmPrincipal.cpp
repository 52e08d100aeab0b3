// The frame of the program: start-up windows in order, the start-up message switch, the
// main window's menus, and the closing sequence through Archivo > Salir.
#include "UiCajas.h"
#include "Instalacion.h"
#include "app/CMsgIni.h"
#include "app/ConfigRegional.h"
#include "app/clsInicio.h"
#include "app/frmCerrando.h"
#include "app/frmInicioMensaje.h"
#include "app/frmSplash.h"
#include "app/mdiPrincipal.h"
#include "declaration/ReglaSecciones.h"
#include "app/Arranque.h"
#include "platform/Conexion.h"
#include "state/modPrincipal.h"
#include "ui/Ayuda.h"
#include "ui/CampoCuit.h"
#include "ui/Dialogos.h"
#include "ui/PantallaRegistro.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

using namespace modPrincipal;
using ConfigRegional::Elemento;

namespace {
// Stands in for the system's regional settings, keeping them in a map so that a test can see what
// the program writes there during a run and what it puts back on closing.
class PlataformaFalsa : public ConfigRegional::Plataforma {
public:
    // Starts with a point as both decimal separators and a comma as both thousands separators, so
    // a test can tell the values it started with from the ones the program writes while running.
    QMap<Elemento, QString> valores{{Elemento::Decimal, "."},
                                    {Elemento::DecimalMoneda, "."},
                                    {Elemento::Miles, ","},
                                    {Elemento::MilesMoneda, ","}};
    int LocaleUsuario() override { return 1033; }
    // Returns at most n characters of the stored value; an element that was never stored reads as
    // an empty string.
    QString Leer(int, Elemento e, int n) override { return valores.value(e).left(n); }
    // Stores the value and always reports success, so the code under test never sees a failed
    // write.
    bool Escribir(int, Elemento e, const QString& v) override {
        valores[e] = v;
        return true;
    }
};

// Reads the whole file; a file that cannot be opened gives an empty array, which then differs from
// any real file's contents.
QByteArray leer(const QString& r) {
    QFile f(r);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Free pages in the database: the closing compacts only a file that has some.
static void LiberarPaginas() {
    // Twenty rows of 4000 random bytes take up many pages; dropping the table puts those pages on
    // the free list without shrinking the file.
    modPrincipal::BaseDatos->Ejecutar("CREATE TABLE Relleno (x)");
    for (int i = 0; i < 20; ++i)
        modPrincipal::BaseDatos->Ejecutar("INSERT INTO Relleno VALUES (randomblob(4000))");
    modPrincipal::BaseDatos->Ejecutar("DROP TABLE Relleno");
    // Checks that free pages are really there; without them the closing would skip compaction and
    // the test that calls this would prove nothing.
    QVERIFY(modPrincipal::BaseDatos->Valor("PRAGMA freelist_count").toInt() > 0);
}

// Each test builds its own installation, answers modal dialogs through a driver, and replaces the
// main window's display step, so that Main returns without waiting on a user.
class tst_frmPrincipal : public QObject {
    Q_OBJECT

    QStringList modales;
    // The real main-window step, saved once so that cleanup can put it back after each test
    // replaces it.
    std::function<int()> principalReal;

    // Answers the start-up windows: Enter on the splash, and on the start-up message
    // ticks the box when asked, then presses btnInicio.
    void conducir(bool tildar) {
        // The driver is called for each modal dialog in turn; the names it collects give the order
        // in which the start-up windows appeared.
        Dialogos::FijarConductorModal([this, tildar](QDialog& d) {
            modales << d.objectName();
            if (auto* s = qobject_cast<frmSplash*>(&d)) {
                QCOMPARE(s->panel->lblEstado->text(), QString("Inicializando Sistema..."));
                QTest::keyClick(&d, Qt::Key_Return);
            } else if (auto* m = qobject_cast<frmInicioMensaje*>(&d)) {
                // The tick is set before btnInicio is pressed because the press is what stores the
                // choice.
                m->chkNoMostrar->setChecked(tildar);
                QTest::mouseClick(m->btnInicio, Qt::LeftButton);
            }
        });
    }

    // Opens its own connection to the message configuration; a nonzero Activo means the start-up
    // message will show again on the next start.
    bool activo(const Instalacion& inst) {
        auto c = plataforma::Conexion::Abrir(inst.ruta("Pelvar010002.mdb"));
        return c->Valor("SELECT Activo FROM MsgConfig").toInt() != 0;
    }

private slots:
    // Runs once before all tests, so principalReal holds the real step and not a replacement left
    // by an earlier test.
    void initTestCase() { principalReal = Arranque::MostrarPrincipal; }
    void init() {
        modales.clear();
        // By default the main window step returns 0 at once, so Main ends right after the start-up
        // windows.
        Arranque::MostrarPrincipal = [] { return 0; };
    }
    // Undoes every global setting a test may have changed, so that a failing test leaves no
    // driver, fake platform or replaced step to the tests after it.
    void cleanup() {
        Dialogos::FijarConductorModal({});
        ConfigRegional::FijarPlataforma(nullptr);
        Arranque::MostrarPrincipal = principalReal;
    }

    // Shown modelessly with no driver, the splash runs by itself: its status text changes within 3
    // seconds and it accepts and hides itself within 5.
    void elSplashCambiaSuTextoYSeCierraSolo() {
        Instalacion inst(false);
        frmSplash splash;
        splash.show();
        QCOMPARE(splash.panel->lblEstado->text(), QString("Inicializando Sistema..."));
        QCOMPARE(splash.panel->lblVersion->text(), QString(" Versión 1.0"));
        QCOMPARE(splash.panel->lblRelease->text(), QString(" Release 2"));
        QTRY_COMPARE_WITH_TIMEOUT(splash.panel->lblEstado->text(),
                                  QString("Cargando contribuyente..."), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 5000);
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    // The splash's position depends only on the screen size and its own size; a 400x300 splash on
    // a 1000x800 screen goes to (280, 234).
    void ubicacionDelSplash() {
        QCOMPARE(frmSplash::Ubicacion(QSize(1000, 800), QSize(400, 300)), QPoint(280, 234));
    }

    // The about window shares the splash's panel but has no status label, and any key, not only
    // Enter or Esc, closes it.
    void cualquierTeclaCierraElAcercaDe() {
        Instalacion inst(false);
        frmAcede acerca;
        QCOMPARE(acerca.windowTitle(), QString("Acerca De..."));
        QVERIFY(acerca.panel->lblEstado == nullptr);
        acerca.show();
        QTest::keyClick(&acerca, Qt::Key_X);
        QVERIFY(!acerca.isVisible());
    }

    // Each case runs once with the box left clear and once with it ticked.
    void ordenDelArranqueYElMensajeQueNoSeMuestraMas_data() {
        QTest::addColumn<bool>("tildar");
        QTest::newRow("sin tildar") << false;
        QTest::newRow("tildado") << true;
    }
    // Starts twice with the same argument: the first run shows both start-up windows in order and
    // stores the choice, the second shows the message again only if the box was left clear.
    void ordenDelArranqueYElMensajeQueNoSeMuestraMas() {
        QFETCH(bool, tildar);
        Instalacion inst(false);
        UiCajas cajas;
        conducir(tildar);
        QStringList orden;
        // Copies the names collected so far at the moment the main window would appear, so later
        // dialogs cannot change what is checked.
        Arranque::MostrarPrincipal = [&] {
            orden = modales;
            return 0;
        };
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(orden, (QStringList{"frmSplash", "frmInicioMensaje"}));
        // A ticked box switches the message off in the configuration, so Activo is the opposite of
        // tildar.
        QCOMPARE(activo(inst), !tildar);
        modales.clear();
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(modales, tildar ? QStringList{"frmSplash"}
                                 : (QStringList{"frmSplash", "frmInicioMensaje"}));
        // Neither start may show a message box.
        QVERIFY(cajas.Cajas().isEmpty());
    }

    // Esc on the start-up message does what its button does: a ticked box is stored.
    void escEnElMensajeDeInicio_data() {
        QTest::addColumn<bool>("tildar");
        QTest::newRow("sin tildar") << false;
        QTest::newRow("tildado") << true;
    }
    void escEnElMensajeDeInicio() {
        QFETCH(bool, tildar);
        Instalacion inst(false);
        UiCajas cajas;
        // Does what conducir does, but works only by keyboard, to prove that Esc keeps the state
        // of the box just as the button does.
        Dialogos::FijarConductorModal([this, tildar](QDialog& d) {
            modales << d.objectName();
            if (qobject_cast<frmSplash*>(&d)) {
                QTest::keyClick(&d, Qt::Key_Return);
            } else if (auto* m = qobject_cast<frmInicioMensaje*>(&d)) {
                // Focus and key events reach only the active window, so the message is made active
                // first.
                QApplication::setActiveWindow(m);
                if (tildar) {
                    // Tabs at most five times to bring focus to the check box, so that a focus
                    // chain that never reaches it does not loop forever; the check after the space
                    // then fails.
                    for (int i = 0; i < 5 && QApplication::focusWidget() != m->chkNoMostrar; ++i)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    QTest::keyClick(m->chkNoMostrar, Qt::Key_Space);
                    QVERIFY(m->chkNoMostrar->isChecked());
                }
                QWidget* foco = QApplication::focusWidget();
                // Esc goes to the focused widget when there is one, otherwise to the dialog
                // itself.
                QTest::keyClick(foco ? foco : m, Qt::Key_Escape);
                QVERIFY(!m->isVisible());
            }
        });
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(modales, (QStringList{"frmSplash", "frmInicioMensaje"}));
        QCOMPARE(activo(inst), !tildar);
    }

    // The message window reads its title, shadow and text from CMsgIni, so both are built on the
    // same prepared installation and must agree.
    void elMensajeDeInicioMuestraLaConfiguracion() {
        Instalacion inst(false);
        inst.Preparar();
        frmInicioMensaje m;
        CMsgIni msg;
        QCOMPARE(m.lblMensaje->text(), msg.Mensaje());
        QCOMPARE(m.lblTitulo->text(), msg.NombreAplicativo());
        QCOMPARE(m.lblSombra->text(), msg.NombreAplicativo());
        QCOMPARE(m.chkNoMostrar->text(),
                 QString("No mostrar esta ventana cada vez que inicia el sistema"));
        QCOMPARE(m.btnAyuda->toolTip(), QString("Ver ayuda"));
        QCOMPARE(m.btnInicio->toolTip(), QString("Salir y ejecutar el sistema"));
    }

    // With the declaration screen open but no declaration selected, a section menu warns instead
    // of opening the section.
    void menuSinDDJJSeleccionada() {
        Instalacion inst;
        inst.Preparar();
        UiCajas cajas;
        auto* v = new mdiPrincipal;
        v->show();
        // The main window opens the declaration screen as soon as it is shown.
        QVERIFY(v->PantallaDDJJ());
        v->mnuSeccion(Secciones::Clave::Otros)->trigger();
        QCOMPARE(cajas.Textos(), QStringList{"No hay ninguna DDJJ seleccionada."});
        QCOMPARE(cajas.Ultima().titulo, QString("Atención"));
        QVERIFY(v->windowTitle().startsWith("Velmora"));
        QVERIFY(v->lblPrincipal->text().contains("Paredes"));
        // The check-digit field for the taxpayer number is hidden on the main window.
        QVERIFY(v->verifcuit->isHidden());
        delete v;
    }

    // A file with no free pages is already compact: the closing leaves it as it is, but for
    // the scramble.
    void elCierreNoReescribeUnaBaseCompacta() {
        // After VACUUM the file has no free pages, so the closing has nothing to compact.
        Instalacion inst(false);
        inst.Preparar();
        BaseDatos->Ejecutar("VACUUM");
        QCOMPARE(BaseDatos->Valor("PRAGMA freelist_count").toInt(), 0);
        // Releases the program's connection and closes all others, so the closing works on a file
        // no one holds open and the bytes read next are final.
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
        const QByteArray antes = leer(inst.rutaQel());
        // The closing puts the regional separators back, so it gets the fake platform instead of
        // the real settings.
        PlataformaFalsa regional;
        ConfigRegional::FijarPlataforma(&regional);
        UiCajas cajas;
        auto* c = new frmCerrando(nullptr); // deletes itself on close
        // Calls the timer's slot directly, so the whole closing runs before the next line and no
        // event loop is needed.
        c->tmrCerrar_Timer();
        // The closing leaves the file scrambled; toggling it once more gives back the plain bytes
        // for the comparison.
        Mezcla::Alternar(inst.rutaQel());
        QCOMPARE(leer(inst.rutaQel()), antes);
        QCOMPARE(cajas.Textos(), QStringList());

        // with free pages it is compacted
        auto b = plataforma::Conexion::Abrir(inst.rutaQel());
        // Same steps as LiberarPaginas, done on a local connection, since the program's own
        // connection was released above.
        b->Ejecutar("CREATE TABLE Relleno (x)");
        for (int i = 0; i < 20; ++i)
            b->Ejecutar("INSERT INTO Relleno VALUES (randomblob(4000))");
        b->Ejecutar("DROP TABLE Relleno");
        b.reset();
        plataforma::Conexion::CerrarTodas();
        // The size before closing; a compacted file must come out smaller.
        const qint64 largo = QFileInfo(inst.rutaQel()).size();
        auto* d = new frmCerrando(nullptr);
        d->tmrCerrar_Timer();
        QVERIFY(QFileInfo(inst.rutaQel()).size() < largo);
        Mezcla::Alternar(inst.rutaQel());
        // Only after the toggle does the file open as a database again, and it has no free pages
        // left.
        auto e = plataforma::Conexion::Abrir(inst.rutaQel());
        QCOMPARE(e->Valor("PRAGMA freelist_count").toInt(), 0);
    }

    // Runs a full session through the real event loop: start-up windows, the main window, Archivo
    // > Salir, the closing window, then a second start that reads the file the first one
    // scrambled.
    void salirCompactaMezclaYRestaura() {
        Instalacion inst;
        PlataformaFalsa regional;
        ConfigRegional::FijarPlataforma(&regional);
        UiCajas cajas;
        conducir(true);
        // a leftover auxiliary file from an interrupted closing
        QFile resto(inst.ruta("SBaseAux.mdb"));
        QVERIFY(resto.open(QIODevice::WriteOnly));
        resto.write("resto");
        resto.close();

        QString titulo, linea1, linea2, separadorDuranteLaEjecucion;
        // Replaces the display step with one that shows the main window and runs the event loop,
        // so that Main returns only when the closing ends it.
        Arranque::MostrarPrincipal = [&] {
            auto* v = new mdiPrincipal;
            v->showMaximized();
            // Runs once the event loop has started, so the menu action works as it would for a
            // user.
            QTimer::singleShot(0, [&, v] {
                // Reads the decimal separator while the program runs, to check that start-up
                // changed it from the fake platform's starting point.
                separadorDuranteLaEjecucion = regional.valores.value(Elemento::Decimal);
                v->mnuSalir->trigger();
                // Gives the closing window 100 ms to appear and then copies its texts while it is
                // still on screen.
                QTimer::singleShot(100, [&] {
                    const auto tops = QApplication::topLevelWidgets();
                    for (QWidget* w : tops)
                        if (auto* c = qobject_cast<frmCerrando*>(w)) {
                            titulo = c->windowTitle();
                            linea1 = c->lblLinea1->text();
                            linea2 = c->lblLinea2->text();
                        }
                });
            });
            // If the closing never ends the loop, this ends it with 1, which makes Main's result
            // fail the check instead of hanging the test.
            QTimer::singleShot(20000, [] { QApplication::exit(1); }); // never wait forever
            return QApplication::exec();
        };
        QCOMPARE(Main({"20274589133"}), 0);
        // Start-up changed the decimal separator to a comma, and the closing must set it back to a
        // point.
        QCOMPARE(separadorDuranteLaEjecucion, QString(","));
        QCOMPARE(titulo, QString("Velmora - Cerrando el sistema"));
        QCOMPARE(linea1,
                 QString("Recuerde que debe realizar diariamente un respaldo de la información."));
        QCOMPARE(linea2, QString("Esta operación puede tardar unos minutos. Por favor espere "
                                 "mientras se cierra el sistema..."));
        // The main window is gone once the run has ended.
        QVERIFY(!mdiPrincipal::Actual());
        QVERIFY(!QFile::exists(inst.ruta("SBaseAux.mdb")));
        QCOMPARE(regional.valores.value(Elemento::Decimal), QString("."));
        QCOMPARE(regional.valores.value(Elemento::Miles), QString(","));
        // A scrambled file no longer starts with the SQLite header, so opening it as a database
        // throws.
        QVERIFY(!leer(inst.rutaQel()).startsWith("SQLite format 3"));
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, plataforma::Conexion::Abrir(inst.rutaQel()));
        QVERIFY(cajas.Cajas().isEmpty());

        // the next start opens the file through the toggle
        Arranque::MostrarPrincipal = [] { return 0; };
        // The second start toggles the file back before using it, so no error box shows and the
        // header is there again.
        QCOMPARE(Main({"20274589133"}), 0);
        QVERIFY(cajas.Cajas().isEmpty());
        QVERIFY(leer(inst.rutaQel()).startsWith("SQLite format 3"));
    }

    void ctrlSDesdeLaPantallaDeDDJJ() {
        Instalacion inst;
        inst.Preparar();
        auto* v = new mdiPrincipal;
        v->show();
        // Salir is bound to Ctrl+S.
        QCOMPARE(v->mnuSalir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        // only the shortcut is under test here, not the closing it starts
        QObject::disconnect(v->mnuSalir, &QAction::triggered, v, &mdiPrincipal::mnuSalir_Click);
        // Counts triggers of the action, now that it is disconnected from its slot.
        QSignalSpy salir(v->mnuSalir, &QAction::triggered);
        // Key events reach only the active window's focus chain, so the main window is made active
        // before the shortcut is pressed.
        QApplication::setActiveWindow(v);
        // The shortcut is pressed on the declaration screen, a child of the work area, to prove it
        // reaches the main window from there.
        QTest::keyClick(v->PantallaDDJJ(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(salir.count(), 1);
        delete v;
    }

    // The work area is announced as nothing: no "layered pane", no name; the screen inside it
    // is still reached through it and names itself.
    void elAreaDeTrabajoNoSeAnuncia() {
        Instalacion inst;
        inst.Preparar();
        auto* v = new mdiPrincipal;
        v->show();
        // The work area's accessible interface must exist and be a plain client with an empty
        // name.
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(v->area);
        QVERIFY(area);
        QVERIFY(area->role() != QAccessible::LayeredPane);
        QCOMPARE(area->role(), QAccessible::Client);
        QCOMPARE(area->text(QAccessible::Name), QString());
        // The declaration screen hangs below it.
        QWidget* pantalla = v->PantallaDDJJ();
        QVERIFY(pantalla);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(pantalla);
        // Walks up the accessible parents from the screen; reaching the area proves the screen is
        // exposed as a descendant of it.
        while (i && i->object() != v->area)
            i = i->parent();
        QVERIFY(i);
        QCOMPARE(QAccessible::queryAccessibleInterface(pantalla)->text(QAccessible::Name),
                 QStringLiteral("Datos de la Declaración Jurada"));
        delete v;
    }

    // The help window is no screen of the main window: Ctrl+S there does not end the program.
    void ctrlSEnLaAyudaNoCierra() {
        Instalacion inst;
        inst.Preparar();
        // The help window reads this installation's help file.
        Ayuda::FijarArchivo(inst.ruta("VELMORA.hlp"));
        auto* v = new mdiPrincipal;
        v->show();
        // The action is disconnected so that a wrong trigger only counts and never starts the
        // closing.
        QObject::disconnect(v->mnuSalir, &QAction::triggered, v, &mdiPrincipal::mnuSalir_Click);
        QSignalSpy salir(v->mnuSalir, &QAction::triggered);
        // Opens help and returns without waiting, so its browser is available right after.
        Ayuda::Mostrar(16);
        QTextBrowser* navegador = Ayuda::Navegador();
        QVERIFY(navegador);
        // The help window is made active so that the key press is delivered where a user in help
        // would make it.
        QApplication::setActiveWindow(navegador->window());
        navegador->setFocus();
        QTest::keyClick(navegador, Qt::Key_S, Qt::ControlModifier);
        // No trigger and the help stays visible: the shortcut is bound to the main window, not to
        // the whole application.
        QCOMPARE(salir.count(), 0);
        QVERIFY(navegador->window()->isVisible());
        QApplication::setActiveWindow(v);
        // The same key in the main window still triggers once, so the count of zero above came
        // from the help window, not from a broken shortcut.
        QTest::keyClick(v->PantallaDDJJ(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(salir.count(), 1);
        // The help window is not a child of the main window, so it is deleted on its own.
        delete navegador->window();
        delete v;
    }

    void compactacionFallidaConservaLaBase() {
        Instalacion inst(false);
        inst.Preparar();
        // A known row, so that after the failure the test can prove the data is still readable,
        // not only that the bytes are equal.
        BaseDatos->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                            "FORMULARIO) VALUES ('20274589133', 2024, 0, 1, 713)");
        BaseDatos.reset();
        // The compaction copies through SBaseAux.mdb; a folder of that name makes the copy fail
        // before the database is touched.
        QDir().mkpath(inst.ruta("SBaseAux.mdb")); // a folder in the way: the copy fails
        const QByteArray antes = leer(inst.rutaQel());
        // The failure comes out as an ErrorBase thrown by CompactoBaseDatos.
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, CompactoBaseDatos(inst.rutaQel()));
        QCOMPARE(leer(inst.rutaQel()), antes);
        auto c = plataforma::Conexion::Abrir(inst.rutaQel());
        QCOMPARE(c->Valor("SELECT FORMULARIO FROM OTROS").toInt(), 713);
    }

    // The window's own close, a polite end signal and the end of the desktop session end the
    // run as Archivo > Salir does: the closing window, compaction, scramble, separators back.
    // A signal also closes a section screen left open, without asking.
    void cerrarDeOtraFormaPasaPorElCierre_data() {
        // Each case names one way to end the run; the test body branches on the name.
        QTest::addColumn<QString>("como");
        QTest::newRow("cierre de la ventana") << "ventana";
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("SIGTERM con una pantalla abierta") << "SIGTERM y pantalla";
        QTest::newRow("SIGHUP") << "SIGHUP";
    }
    // Whatever the way out, the run must show the closing window, end with no main window, leave
    // the file scrambled, put the separator back and show no message box.
    void cerrarDeOtraFormaPasaPorElCierre() {
        QFETCH(QString, como);
        Instalacion inst;
        PlataformaFalsa regional;
        ConfigRegional::FijarPlataforma(&regional);
        UiCajas cajas;
        conducir(false);
        bool cerrando = false;
        Arranque::MostrarPrincipal = [&] {
            auto* v = new mdiPrincipal;
            v->show();
            // The main window is the timer's context, so the call is dropped if the window is gone
            // before the loop runs it.
            QTimer::singleShot(0, v, [&, v] {
                if (como == u"ventana") {
                    // close is refused because the closing window takes over and closes the main
                    // window itself.
                    QVERIFY(!v->close()); // the closing window closes it
                } else if (como == u"SIGTERM y pantalla") {
                    // A modal screen in edit mode with something typed.
                    Dialogos::FijarConductorModal([](QDialog& d) {
                        // Inside the modal section screen: New puts it in edit mode and text is
                        // typed, so it has unsaved data when the signal arrives.
                        QTest::mouseClick(d.findChild<QPushButton*>("cmdNuevo"), Qt::LeftButton);
                        QTest::keyClicks(d.findChild<QLineEdit*>("txtProfesional"), "Gomez");
                        ::raise(SIGTERM);
                    });
                    // Opens the section modally; the driver set just above handles it.
                    v->AbrirSeccion(QStringLiteral("profesional"));
                } else {
                    ::raise(como == u"SIGHUP" ? SIGHUP : SIGTERM);
                }
                // Gives the closing 100 ms to show its window, then records whether one is up; the
                // flag is only ever set, never cleared.
                QTimer::singleShot(100, [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        cerrando = cerrando || qobject_cast<frmCerrando*>(w);
                });
            });
            QTimer::singleShot(20000, [] { QApplication::exit(1); }); // never wait forever
            return QApplication::exec();
        };
        // Only this case needs a declaration: without one, the section menu would warn instead of
        // opening the section.
        if (como == u"SIGTERM y pantalla") {
            // A declaration selected, so that its sections open.
            inst.Preparar("20274589133");
            // The row is written through the program's connection, which is then released so that
            // Main opens the file fresh.
            modPrincipal::BaseDatos->Ejecutar(
                "INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, ESTADOSCONTABLES) "
                "VALUES ('20274589133', 2004, 0, 2, '2004-12-31')");
            modPrincipal::BaseDatos.reset();
            plataforma::Conexion::CerrarTodas();
        }
        QCOMPARE(Main({"20274589133"}), 0);
        // Clears the driver set inside the run, so cleanup is not the only thing keeping it out of
        // later tests.
        Dialogos::FijarConductorModal({});
        // A signal switches the section screen into closing without asking; this switches it back
        // so later tests still get the question.
        PantallaRegistro::CerrarSinPreguntar(false);
        QVERIFY(cerrando);
        QVERIFY(!mdiPrincipal::Actual());
        QVERIFY(!leer(inst.rutaQel()).startsWith("SQLite format 3"));
        QCOMPARE(regional.valores.value(Elemento::Decimal), QString("."));
        QVERIFY(cajas.Cajas().isEmpty());
    }
    // The closing window refuses Esc and its own close, and stays visible, until the closing has
    // finished.
    void elCierreNoSeSaltaConEscNiCerrandoLaVentana() {
        Instalacion inst(false);
        inst.Preparar();
        auto* c = new frmCerrando(nullptr);
        // Becomes null if the window deletes itself, so the checks can tell hidden from deleted.
        QPointer<frmCerrando> vivo(c);
        // The long interval and the stop keep the timer from ever starting the closing while the
        // keys and close are tried.
        c->tmrCerrar->setInterval(60000); // the closing itself is not under test here
        c->show();
        c->tmrCerrar->stop();
        QTest::keyClick(c, Qt::Key_Escape);
        QVERIFY(vivo && c->isVisible());
        // close returns false because the window refuses the close event.
        QVERIFY(!c->close());
        QVERIFY(vivo && c->isVisible());
        delete c;
    }

    // Two modes the closing must keep on the file it rewrites.
    void elCierreConservaElModoDeLaBase_data() {
        QTest::addColumn<int>("permisos");
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
    }
    void elCierreConservaElModoDeLaBase() {
        QFETCH(int, permisos);
        Instalacion inst(false);
        inst.Preparar();
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
        // Clears every permission first, so that only the mode chmod sets below is left on the
        // file.
        QVERIFY(QFile::setPermissions(inst.rutaQel(), QFileDevice::Permissions()));
        // chmod sets the exact octal mode, which Qt's permission flags cannot set bit for bit.
        QVERIFY(::chmod(QFile::encodeName(inst.rutaQel()).constData(), mode_t(permisos)) == 0);
        PlataformaFalsa regional;
        ConfigRegional::FijarPlataforma(&regional);
        auto* c = new frmCerrando(nullptr); // deletes itself on close
        c->tmrCerrar_Timer();
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(inst.rutaQel()).constData(), &st) == 0);
        // Only the permission bits are compared: 07777 drops the file-type bits, so a 0640 file
        // must still read 0640 after being rewritten.
        QCOMPARE(int(st.st_mode & 07777), permisos);
        QVERIFY(!leer(inst.rutaQel()).startsWith("SQLite format 3")); // compacted and scrambled
    }

    // A damaged index: the table still reads, but the compaction fails. The closing
    // repairs the file, keeps the damaged one beside it and compacts the repaired one.
    void elCierreReparaUnaBaseDanada() {
        Instalacion inst(false);
        inst.Preparar();
        // 200 rows in one transaction; row i gets the number "20" followed by i padded to nine
        // digits, so i = 200 gives "20000000200" with SECUENCIA 200, checked at the end.
        BaseDatos->Transaccion([] {
            for (int i = 1; i <= 200; ++i)
                BaseDatos->Ejecutar("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                    "ESTADOSCONTABLES) VALUES (?, 2024, ?, 1, '2024-12-31')",
                                    {QString("20%1").arg(i, 9, 10, QChar('0')), i});
        });
        LiberarPaginas(); // so that the closing compacts
        // The row count read while the file is sound, to compare with the repaired file.
        const int filas = BaseDatos->Valor("SELECT count(*) FROM DDJJ").toInt();
        // The root page of the index built for the table's key: damaging it leaves the table
        // readable but breaks the compaction.
        const int pagina =
            BaseDatos->Valor("SELECT rootpage FROM sqlite_master WHERE name=?",
                             {QString("sqlite_autoindex_DDJJ_1")})
                .toInt();
        const int tamano = BaseDatos->Valor("PRAGMA page_size").toInt();
        QVERIFY(pagina > 0);
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
        {
            QFile f(inst.rutaQel());
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Pages are numbered from 1, so page p starts at (p - 1) * page size; page 5 at 4096
            // bytes a page starts at byte 16384.
            QVERIFY(f.seek(qint64(pagina - 1) * tamano));
            // Fills the whole page with 0xFF bytes, which is not a valid page layout.
            f.write(QByteArray(tamano, '\xFF'));
        }
        // The damaged bytes, which the closing must keep unchanged in the .danada copy.
        const QByteArray danados = leer(inst.rutaQel());
        {
            // Scoped so that this connection is released before CerrarTodas and the closing.
            auto c = plataforma::Conexion::Abrir(inst.rutaQel());
            QVERIFY(c->Valor("PRAGMA integrity_check").toString() != "ok");
        }
        plataforma::Conexion::CerrarTodas();
        PlataformaFalsa regional;
        ConfigRegional::FijarPlataforma(&regional);
        UiCajas cajas;
        auto* c = new frmCerrando(nullptr); // deletes itself on close
        c->tmrCerrar_Timer();
        // The only message box is the notice of the repair and of the copy's name.
        QCOMPARE(cajas.Textos(),
                 QStringList{"La base de datos estaba dañada y fue reparada. Se guardó una copia "
                             "del archivo dañado como Qel.mdb.danada."});
        QCOMPARE(leer(inst.rutaQel() + ".danada"), danados);
        QVERIFY(!leer(inst.rutaQel()).startsWith("SQLite format 3")); // compacted and scrambled
        Mezcla::Alternar(inst.rutaQel());
        auto b = plataforma::Conexion::Abrir(inst.rutaQel());
        QCOMPARE(b->Valor("PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(b->Valor("SELECT count(*) FROM DDJJ").toInt(), filas);
        // A row from the end of the data, found through the rebuilt key, shows the repair kept
        // data that lay past the damaged page.
        QCOMPARE(b->Valor("SELECT SECUENCIA FROM DDJJ WHERE CUIT='20000000200'").toInt(), 200);
    }

    // A sound file whose compaction fails for another reason is neither repaired nor copied.
    void elCierreConUnaCompactacionFallidaSinDanoSoloAvisa() {
        // The file is sound and has free pages, so the closing tries to compact it, and the folder
        // in the way makes that fail.
        Instalacion inst(false);
        inst.Preparar();
        LiberarPaginas(); // so that the closing compacts
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
        QDir().mkpath(inst.ruta("SBaseAux.mdb")); // a folder in the way: the copy fails
        UiCajas cajas;
        const QByteArray antes = leer(inst.rutaQel());
        PlataformaFalsa regional;
        ConfigRegional::FijarPlataforma(&regional);
        auto* c = new frmCerrando(nullptr); // deletes itself on close
        c->tmrCerrar_Timer();
        // The first box must start with the notice; the failure message printed by QVERIFY2 shows
        // its full text.
        QVERIFY(!cajas.Cajas().isEmpty());
        QVERIFY2(cajas.Textos().first().startsWith(
                     "No se pudo compactar la base de datos. Los datos no se han perdido y el "
                     "sistema se cerrará igualmente.\n"),
                 qPrintable(cajas.Textos().first()));
        // No damage was found, so no copy of the file is kept.
        QVERIFY(!QFile::exists(inst.rutaQel() + ".danada"));
        Mezcla::Alternar(inst.rutaQel());
        // Toggled back, the file holds exactly the bytes it had before: a failed compaction leaves
        // it as it was.
        QCOMPARE(leer(inst.rutaQel()), antes);
    }

    // Ctrl+S (Archivo > Salir) and the window manager's close, with a declaration being
    // typed: asked first, No the default; No keeps the screen and what was typed.
    void salirConDatosSinGrabarPregunta_data() {
        // Ctrl+S triggers Salir; the window manager's close calls close on the main window.
        QTest::addColumn<bool>("porElGestor");
        QTest::newRow("Ctrl+S") << false;
        QTest::newRow("cierre de la ventana") << true;
    }
    // Types a period into a new declaration, tries to leave, refuses at the question, then leaves
    // with Yes.
    void salirConDatosSinGrabarPregunta() {
        QFETCH(bool, porElGestor);
        Instalacion inst(false);
        inst.Preparar();
        auto* v = new mdiPrincipal;
        QPointer<mdiPrincipal> viva(v);
        v->show();
        QApplication::setActiveWindow(v);
        QWidget* ddjj = v->PantallaDDJJ();
        // New puts the declaration screen in edit mode, so what is typed next counts as unsaved.
        QTest::mouseClick(ddjj->findChild<QPushButton*>("cmdNuevo"), Qt::LeftButton);
        auto* periodo = ddjj->findChild<QLineEdit*>("txtPeriodo");
        periodo->setFocus();
        QTest::keyClicks(periodo, "2025");
        // The text as the field keeps it, which may differ from the keys typed, so it is read back
        // and compared later.
        const QString tecleado = periodo->text();
        QVERIFY(tecleado.contains("2025"));

        UiCajas cajas; // no answer queued: the default button
        // Both ways return false when leaving is refused: close returns its result, the shortcut
        // path always false.
        auto salir = [&] {
            if (porElGestor)
                return v->close();
            QTest::keyClick(periodo, Qt::Key_S, Qt::ControlModifier);
            return false;
        };
        QVERIFY(!salir());
        // Exactly one question, with Yes and No and No as the default, which is the answer given
        // when none is queued.
        QCOMPARE(cajas.Cajas().size(), 1);
        const Dialogos::Caja caja = cajas.Ultima();
        QCOMPARE(caja.texto, QString("Hay datos sin grabar en «Datos de la Declaración Jurada». "
                                     "¿Desea salir sin grabarlos?"));
        QCOMPARE(caja.botones, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(caja.predeterminado, QMessageBox::No);
        QVERIFY(viva && v->isVisible());
        QCOMPARE(periodo->text(), tecleado);
        // Refusing leaves the database connection open and no closing window shown.
        QVERIFY(BaseDatos);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmCerrando*>(w));

        // Yes leaves: the window closes, or the closing sequence starts.
        cajas.Responder(QMessageBox::Yes);
        {
            // With Yes queued, the window close is again refused, this time because the closing
            // window takes over.
            if (porElGestor)
                QVERIFY(!v->close()); // the closing window closes it
            else
                QTest::keyClick(periodo, Qt::Key_S, Qt::ControlModifier);
            frmCerrando* cerrando = nullptr;
            // Polls the top-level windows until the closing window appears; it may show later than
            // the key press or close.
            QTRY_VERIFY([&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* c = qobject_cast<frmCerrando*>(w))
                        cerrando = c;
                return cerrando != nullptr;
            }());
            // Stopped before it fires so that the closing does not run; deleting the closing
            // window then lets the main window go.
            cerrando->tmrCerrar->stop(); // the closing itself is tested above
            delete cerrando;
            // QPointer turns null once the main window is deleted.
            QTRY_VERIFY(!viva);
        }
        // The second box is the question answered with Yes; the closing shows no box of its own.
        QCOMPARE(cajas.Cajas().size(), 2);
    }

    // The backups screen, whose restore closes the system, does not open over a declaration
    // being typed: it says why, and what was typed stays.
    void respaldosConDatosSinGrabarNoAbre() {
        // The main window lives on the stack here, since no closing is started that would delete
        // it.
        Instalacion inst;
        inst.Preparar();
        UiCajas cajas;
        mdiPrincipal v;
        v.show();
        QApplication::setActiveWindow(&v);
        QCOMPARE(cajas.Textos(), QStringList());
        QWidget* ddjj = v.PantallaDDJJ();
        QTest::mouseClick(ddjj->findChild<QPushButton*>("cmdNuevo"), Qt::LeftButton);
        auto* periodo = ddjj->findChild<QLineEdit*>("txtPeriodo");
        periodo->setFocus();
        QTest::keyClicks(periodo, "2025");
        const QString tecleado = periodo->text();
        // The declaration screen reports unsaved data, which is what blocks the backups screen.
        QVERIFY(!v.PantallaSinGrabar().isEmpty());

        // Any dialog that opens anyway is rejected at once, so the test cannot hang; the checks
        // below prove none opened.
        cajas.Conducir([](QDialog& d) { d.reject(); });
        v.mnuRespaldos->trigger();
        QCOMPARE(cajas.Textos(),
                 QStringList{"Hay datos sin grabar en «Datos de la Declaración Jurada». Grábelos "
                             "o cancélelos antes de abrir los respaldos: restaurar una copia "
                             "cierra el sistema."});
        // No screen was opened: only the message box showed.
        QVERIFY(cajas.Pantallas().isEmpty());
        QCOMPARE(periodo->text(), tecleado);
    }

    // With nothing typed, the window manager's close asks nothing: the closing starts.
    void cerrarSinDatosSinGrabarNoPregunta() {
        // Without unsaved data the window close goes straight to the closing window, with no
        // question.
        Instalacion inst(false);
        inst.Preparar();
        auto* v = new mdiPrincipal;
        QPointer<mdiPrincipal> viva(v);
        v->show();
        QVERIFY(v->PantallaSinGrabar().isEmpty());
        UiCajas cajas;
        // close is refused because the closing window closes the main window itself.
        QVERIFY(!v->close());
        frmCerrando* cerrando = nullptr;
        QTRY_VERIFY([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<frmCerrando*>(w))
                    cerrando = c;
            return cerrando != nullptr;
        }());
        // Stopped before it fires; deleting the closing window lets the main window be deleted.
        cerrando->tmrCerrar->stop(); // the closing itself is tested above
        delete cerrando;
        QTRY_VERIFY(!viva);
        QVERIFY(cajas.Cajas().isEmpty());
    }

    // The host's name with line breaks, a direction override or DEL shows on one line, in
    // its order; the stored name is not touched.
    void laLineaDelContribuyenteEnUnaLinea() {
        Instalacion inst;
        {
            // The taxpayer's name is changed in the installation's own copy of koru.mdb before the
            // program reads it.
            auto koru = plataforma::Conexion::Abrir(inst.raiz() + "/koru.mdb");
            koru->Ejecutar("UPDATE contribs SET descrip=? WHERE cuit=?",
                           {QString::fromUtf8("Paredes\r\nJulián\u202E\u007FAndrés"),
                            QString("20274589133")});
        }
        // Preparar runs after the name is changed, so the program reads the altered name.
        inst.Preparar();
        auto* v = new mdiPrincipal;
        v->show();
        const QString linea = v->lblPrincipal->text();
        // Each control character becomes a space: CR and LF give two spaces, the direction
        // override and DEL two more.
        QVERIFY2(linea.contains(QString::fromUtf8("Denominación: Paredes  Julián  Andrés")),
                 qPrintable(linea));
        // Every character shown must be printable: at least 32, not DEL, and not a format
        // character such as the direction override.
        for (QChar c : linea)
            QVERIFY2(c.unicode() >= 32 && c.unicode() != 0x7F &&
                         c.category() != QChar::Other_Format,
                     qPrintable(linea));
        delete v;
    }

    // The label shows markup as it is: a heading tag leaves the height of one line of text and the
    // text unchanged.
    void laLineaDelContribuyenteEsTextoLlano() {
        Instalacion inst(false);
        inst.Preparar();
        auto* v = new mdiPrincipal;
        QCOMPARE(v->lblPrincipal->textFormat(), Qt::PlainText);
        v->lblPrincipal->setText("Paredes");
        // The height of plain one-line text, to compare with the text that holds a heading tag.
        const int unaLinea = v->lblPrincipal->sizeHint().height();
        v->lblPrincipal->setText("<h1>Paredes</h1>");
        QCOMPARE(v->lblPrincipal->sizeHint().height(), unaLinea); // no heading rendered
        QCOMPARE(v->lblPrincipal->text(), QString("<h1>Paredes</h1>"));
        delete v;
    }
};

// Creates the application object the widgets need and runs each slot in turn, with the init and
// cleanup slots around every test and data row.
QTEST_MAIN(tst_frmPrincipal)
#include "tst_frmPrincipal.moc"
