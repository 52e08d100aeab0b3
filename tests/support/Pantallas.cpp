/*
 * Drives the screens as a user would. Controls are found by object name through Hijo, which stops
 * the test when one is missing, and they are pressed or typed into with QTest. Modal screens are
 * reached through the hook Dialogos offers, which Conducir sets for one call and then clears. The
 * fixtures Seccion, PruebaSeccion and PruebaPrograma build a fresh installation for each test
 * function and reset the global hooks they set. Arrancar replaces the main window's start for one
 * run of the real Main.
 */
#include "Pantallas.h"

#include "app/mdiPrincipal.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"
#include "platform/Reloj.h"
#include "submission/Volumenes.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace Pantallas {

bool Visible(QWidget& pantalla, const char* nombre) {
    return Hijo(pantalla, nombre)->isVisible();
}

void Clic(QWidget& pantalla, const char* boton) {
    QTest::mouseClick(Hijo<QPushButton>(pantalla, boton), Qt::LeftButton);
}

void Teclear(QWidget* control, const QString& texto) {
    for (QChar c : texto) {
        // ASCII goes through keyClick as a real key; any other character, such as 'í', is sent as
        // a text-only key event with Qt::Key_unknown so the control still inserts it.
        if (c.unicode() < 128)
            QTest::keyClick(control, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Reescribir(QWidget& pantalla, const QString& campo, const QString& texto) {
    auto* c = Hijo<QLineEdit>(pantalla, campo);
    c->setFocus();
    c->selectAll();
    // Backspace on the full selection clears the field through the control's own editing, so it
    // sees a user's edit rather than a programmatic setText.
    QTest::keyClick(c, Qt::Key_Backspace);
    Teclear(c, texto);
}

void ClicCarpeta(QWidget& destino, const QString& ruta) {
    auto* arbol = Hijo<QTreeWidget>(destino, "dirDirectorio");
    QTreeWidgetItem* encontrado = nullptr;
    // Items are matched by the path stored in their UserRole data, not by their shown text; the
    // first match wins.
    for (QTreeWidgetItemIterator it(arbol); *it && !encontrado; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == ruta)
            encontrado = *it;
    QVERIFY2(encontrado, qPrintable(ruta));
    // Scrolling first brings the item's rectangle into the viewport, so the click lands on it.
    arbol->scrollToItem(encontrado);
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                      arbol->visualItemRect(encontrado).center());
}

void RespuestaSiNo() {
    QTest::addColumn<bool>("si");
    QTest::newRow("no") << false;
    QTest::newRow("sí") << true;
}

QStringList BotonesVisibles(QWidget& pantalla) {
    QStringList visibles;
    for (const char* b :
         {"cmdNuevo", "cmdModificar", "cmdEliminar", "cmdAceptar", "cmdCancelar", "cmdSalir"})
        if (Visible(pantalla, b))
            visibles << QLatin1String(b);
    return visibles;
}

void Conducir(const std::function<int()>& abrir, const std::function<void(QDialog&)>& pasos) {
    bool abierta = false;
    // The flag records whether abrir reached a modal screen at all. The driver is cleared as soon
    // as abrir returns, so later modal screens are not driven by these steps.
    Dialogos::FijarConductorModal([&](QDialog& d) {
        abierta = true;
        pasos(d);
    });
    abrir();
    Dialogos::FijarConductorModal({});
    QVERIFY(abierta);
}

QString ImagenDelNodo(QWidget& ddjj, const QString& clave) {
    QTreeWidgetItem* raiz =
        ddjj.findChild<QTreeWidget*>(QStringLiteral("TreDDJJ"))->topLevelItem(0);
    // Only the direct children of the tree's first top-level item are searched; an unknown key
    // gives an empty string.
    for (int i = 0; i < raiz->childCount(); ++i)
        if (raiz->child(i)->data(0, Qt::UserRole).toString() == clave)
            return raiz->child(i)->data(0, Qt::UserRole + 1).toString();
    return {};
}

Seccion::Seccion(const QString& cuit, const QString& insertarDDJJ, qint32 periodo,
                 qint16 secuencia, quint8 tipobalance) {
    inst_.Preparar(cuit);
    // The statement runs with the CUIT as its one bound value; the period, sequence and balance
    // type are then set in the working state.
    modPrincipal::BaseDatos->Ejecutar(insertarDDJJ, {cuit});
    modPrincipal::PeriodoActual = periodo;
    modPrincipal::SecuenciaActual = secuencia;
    modPrincipal::TipoBalanceActual = tipobalance;
}

Seccion::~Seccion() {
    Dialogos::FijarConductorModal({});
}

PruebaSeccion::PruebaSeccion(const QString& cuit, const QString& insertarDDJJ, qint32 periodo,
                             qint16 secuencia, quint8 tipobalance)
    : cuit_(cuit), insertarDDJJ_(insertarDDJJ), periodo_(periodo), secuencia_(secuencia),
      tipobalance_(tipobalance) {}

PruebaSeccion::~PruebaSeccion() = default;

void PruebaSeccion::init() {
    // init and cleanup run around every test function, so each one gets its own Seccion and no
    // declaration carries over.
    seccion_ = std::make_unique<Seccion>(cuit_, insertarDDJJ_, periodo_, secuencia_, tipobalance_);
}

void PruebaSeccion::cleanup() {
    seccion_.reset();
}

PruebaPrograma::~PruebaPrograma() = default;

void PruebaPrograma::initTestCase() {
    Ayuda::FijarMostrador([](int) {});
}

void PruebaPrograma::init() {
    inst_ = std::make_unique<Instalacion>();
    cajas_ = std::make_unique<UiCajas>();
    Reloj::Fijar(QDateTime(QDate(2024, 6, 15), QTime(11, 22, 33)));
}

QString PruebaPrograma::Disco() {
    const QString disco = inst_->raiz() + QStringLiteral("/disco");
    // qFatal ends the whole test binary, not just the test function, when the folder cannot be
    // made.
    if (!QDir().mkpath(disco + QStringLiteral("/ddjj")))
        qFatal("cannot make the disk's folder");
    // The system hook is replaced so the disk folder is the only volume listed; cleanup installs
    // an empty system again.
    Volumenes::FijarSistema(
        {[disco] {
             return QList<Volumenes::Volumen>{{disco, QDir::toNativeSeparators(disco), {}}};
         },
         [] { return QList<Volumenes::Volumen>{}; },
         {},
         {},
         [](const QString&) { return true; },
         {}});
    return disco;
}

void PruebaPrograma::cleanup() {
    // Restaurar runs after the hooks are reset but while the boxes and the installation still
    // exist; the working connection is dropped last.
    Volumenes::FijarSistema({});
    Restaurar();
    Reloj::Fijar({});
    cajas_.reset();
    inst_.reset();
    modPrincipal::BaseDatos.reset();
}

int Arrancar(const QString& cuit, const std::function<void(mdiPrincipal&)>& guion) {
    bool corrio = false;
    // The real start-up function is kept here and put back once Main returns.
    const std::function<int()> principalReal = modPrincipal::Arranque::MostrarPrincipal;
    modPrincipal::Arranque::MostrarPrincipal = [&] {
        auto* v = new mdiPrincipal;
        v->show();
        // The script runs from a zero timer, so it starts only after the event loop is running
        // with the window shown; Archivo > Salir then ends that loop.
        QTimer::singleShot(0, v, [&, v] {
            corrio = true;
            QApplication::setActiveWindow(v);
            guion(*v);
            v->mnuSalir->trigger();
        });
        // If the script or the exit hangs, the loop ends with result 1 after 50 seconds.
        QTimer guardia; // never wait forever
        guardia.setSingleShot(true);
        QObject::connect(&guardia, &QTimer::timeout, [] { QApplication::exit(1); });
        guardia.start(50000);
        return QApplication::exec();
    };
    const int r = modPrincipal::Main({cuit});
    modPrincipal::Arranque::MostrarPrincipal = principalReal;
    if (!corrio)
        qWarning("the main window never ran its script");
    // A result of -1 tells the caller that Main returned without the window's script ever running.
    return corrio ? r : -1;
}

} // namespace Pantallas
