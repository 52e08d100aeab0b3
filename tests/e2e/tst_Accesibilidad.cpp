// Every window of the program as a screen reader and the font in use meet it: the main window
// and the declaration screen, every screen, box and dialog reachable from there, and the
// start-up and closing windows. Each window must carry its caption as its name; each input
// control, button and list a name of its own within the window, without blanks around it;
// and no label, button, group title, tab or grid column may be narrower than its text.
#include "Pantallas.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "app/frmCerrando.h"
#include "app/frmInicioMensaje.h"
#include "app/frmSplash.h"
#include "app/mdiPrincipal.h"
#include "state/modPrincipal.h"
#include "platform/Reloj.h"
#include "printing/Impresora.h"
#include "printing/frmImpresion.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"
#include "submission/frmGenerarDisquete.h"
#include "ui/frmMensaje.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace modPrincipal;

namespace {

// Passed to Instalacion::Preparar in init, so every test starts from a fresh installation prepared
// for this key.
const QString kSA = QStringLiteral("30704155294"); // Sociedad Anónima: books of form 86

using Pantallas::Hijo;

// Fails with the control's name as the message when the button is hidden or disabled; otherwise it
// clicks 4 pixels from the left edge at half height, a point inside even a narrow button.
void Clic(QWidget& p, const QString& nombre) {
    auto* b = Hijo<QAbstractButton>(p, nombre);
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(nombre));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

// Types as a user would: select-all plus Backspace clears the old text, the keystrokes then go
// through the field one by one, and the closing Tab moves focus away, so whatever the field does
// when focus leaves also runs.
void Escribir(QWidget& p, const QString& nombre, const QString& texto) {
    auto* c = Hijo<QLineEdit>(p, nombre);
    c->setFocus();
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Backspace);
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
}

// Sets the index directly instead of opening the popup; an index of -1, as findData gives for a
// missing value, leaves the list with no current item.
void Elegir(QWidget& p, const QString& nombre, int indice) {
    auto* lista = Hijo<QComboBox>(p, nombre);
    lista->setFocus();
    lista->setCurrentIndex(indice);
}

// The name the accessibility layer reports, which is what a screen reader reads; an empty string
// when Qt has no accessible interface for the object.
QString Nombre(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QString();
}

// Label used in fault messages, such as "cmdSalir (QPushButton)", so a fault can be traced to its
// control.
QString Describir(const QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName(),
                                         QString::fromLatin1(w->metaObject()->className()));
}

// A part that Qt builds inside another control (a list's own view, a tab bar's arrows, a
// scroll area's bars...) is named by the control that holds it.
bool EsParteInterna(const QWidget* w, const QWidget* ventana) {
    // Qt gives the widgets it creates for its own use names that start with "qt_".
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Walks up from the parent and stops at the window, so a line edit inside a spin box counts as
    // internal, while a combo box placed directly in the window does not.
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || p->inherits("QPrintPreviewWidget") ||
            p->inherits("QAbstractSpinBox"))
            return true;
    return false;
}

// Compact geometry for messages: QRect(10, 20, 30, 40) gives "10,20 30x40".
QString Rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control inside a scrolled area may lie beyond the window: the area scrolls to it.
bool DentroDeUnaVista(const QWidget* w, const QWidget* ventana) {
    // Only ancestors below the window count; such controls are left out of the out-of-window
    // check, because scrolling can bring them into view.
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// Controls the user types into, picks from or presses; each must have a name of its own, and they
// take part in the overlap check. QAbstractButton also covers check boxes, radio buttons and tool
// buttons.
bool TomaDatos(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Drops the mnemonic marker so widths are measured on the visible text: "&Salir" is measured as
// "Salir".
QString SinAmpersand(QString texto) {
    return texto.remove(QLatin1Char('&'));
}

// What is wrong with one window, one line per fault.
QStringList Faltas(QWidget* ventana) {
    // Each entry is one readable fault line; an empty list means the window passed.
    QStringList faltas;
    // The title is trimmed but the name is not, so a name with blanks around it never equals the
    // title.
    const QString titulo = ventana->windowTitle().trimmed();
    const QString nombreVentana = Nombre(ventana);
    // A window titled "Consulta" passes only if its accessible name is exactly "Consulta"; an
    // empty name fails even when the title is empty too.
    if (nombreVentana.isEmpty() || nombreVentana != titulo)
        faltas << QStringLiteral("ventana %1: nombre «%2», título «%3»")
                      .arg(Describir(ventana), nombreVentana, titulo);

    // The window within the screen's room, and every control within the window.
    if (const QScreen* s = ventana->screen()) {
        // Available geometry leaves out the room that panels and taskbars take.
        const QSize lugar = s->availableGeometry().size();
        // A window that takes the screen is maximised where there is a window manager (its
        // frame then within the screen) and frameless where there is none; any other window
        // fits with its frame.
        const QSize tam = ventana->size() == lugar
                              ? ventana->size()
                              : ventana->frameGeometry().size().expandedTo(ventana->size());
        // Example: on 1920x1040 of free room, a window of exactly 1920x1040 is judged by its own
        // size and passes; a 1900x1000 window whose frame measures 1910x1030 is judged at
        // 1910x1030 and also passes. expandedTo keeps the size from ever going below the window's
        // own.
        if (tam.width() > lugar.width() || tam.height() > lugar.height())
            faltas << QStringLiteral("ventana de %1x%2 en una pantalla de %3x%4")
                          .arg(tam.width())
                          .arg(tam.height())
                          .arg(lugar.width())
                          .arg(lugar.height());
    }

    // Maps each accessible name to the controls that carry it; it is read at the end to report
    // names used more than once.
    QMap<QString, QStringList> porNombre;
    // findChildren searches all descendants, not only direct children.
    const auto hijos = ventana->findChildren<QWidget*>();
    for (QWidget* w : hijos) {
        // Child windows, such as dialogs parented here, are skipped; each is checked on its own
        // when Revisar is called for it.
        if (w->isWindow() || EsParteInterna(w, ventana))
            continue;
        // Only controls the window actually shows, and that no scroll area can bring into view,
        // must lie inside it.
        if (w->isVisibleTo(ventana) && !DentroDeUnaVista(w, ventana)) {
            // The print screen's bar starts two pixels to the left, as a border.
            const QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
            // Allows a 2-pixel margin on every side: a control at x = -2 passes, one at x = -3 is
            // reported.
            if (!ventana->rect().adjusted(-2, -2, 2, 2).contains(r))
                faltas << QStringLiteral("fuera de la ventana: %1 en %2,%3 %4x%5 de %6x%7")
                              .arg(Describir(w))
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .arg(ventana->width())
                              .arg(ventana->height());
        }
        // The name check comes before the visibility test, so hidden controls must be named too.
        if (TomaDatos(w)) {
            const QString n = Nombre(w);
            // Only names that are neither empty nor padded with blanks are collected, so a bad
            // name is reported once and never again as a duplicate.
            if (n.isEmpty())
                faltas << QStringLiteral("sin nombre: ") + Describir(w);
            else if (n != n.trimmed())
                faltas << QStringLiteral("blancos en «%1»: ").arg(n) + Describir(w);
            else
                porNombre[n] << Describir(w);
        }
        // All size checks below apply only to controls that would be visible.
        if (!w->isVisibleTo(ventana))
            continue;
        // Metrics of the control's own font, so a bold or resized font is measured as drawn.
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            // A wrapped label fails only if it is shorter than the height its text needs at its
            // current width; an unwrapped one fails if it is narrower than its size hint.
            if (l->wordWrap()) {
                // Its width is taken as fixed; only the height is checked.
                if (l->height() < l->heightForWidth(l->width()))
                    faltas << QStringLiteral("etiqueta cortada: «%1»").arg(l->text());
            } else if (l->width() < l->sizeHint().width()) {
                // The message includes both widths, for example "... 80 < 95".
                faltas << QStringLiteral("etiqueta cortada: «%1» %2 < %3")
                              .arg(l->text())
                              .arg(l->width())
                              .arg(l->sizeHint().width());
            }
        }
        // For a push button, the text width plus the icon width if it has one: text of 60 pixels
        // with a 16-pixel icon needs 76, so a button 70 wide is reported as "70 < 76". Padding is
        // not counted.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            int necesario = fm.horizontalAdvance(SinAmpersand(b->text()));
            // The indicator of a check box or radio button is not part of the text, so their size
            // hint is used instead.
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                necesario = b->sizeHint().width();
            else if (!b->icon().isNull())
                necesario += b->iconSize().width();
            if (b->width() < necesario)
                faltas << QStringLiteral("botón cortado: «%1» %2 < %3")
                              .arg(b->text())
                              .arg(b->width())
                              .arg(necesario);
        }
        // Pictures drawn for the screen's density: a high-density screen gets pictures with
        // as many pixels, never a small one stretched.
        const qreal densidad = w->devicePixelRatioF();
        // On a screen with a pixel ratio of 2, a 16x16 icon asks for a 32x32 picture; actualSize
        // gives no more than is asked, and less when the icon has no picture that large.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->icon().isNull()) {
            // QSize times a real number rounds each side.
            const QSize pedido = b->iconSize() * densidad;
            if (b->icon().actualSize(pedido).width() < pedido.width())
                faltas << QStringLiteral("icono borroso en %1").arg(Describir(w));
        }
        // A picture with a ratio of 1 on a screen with a ratio of 2 would be stretched, so it is
        // reported.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->pixmap().isNull() &&
                                                l->pixmap().devicePixelRatio() < densidad)
            faltas << QStringLiteral("imagen borrosa en %1").arg(Describir(w));
        // The whole title must fit within the group's width; margins are not counted.
        if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            if (g->width() < fm.horizontalAdvance(SinAmpersand(g->title())))
                faltas << QStringLiteral("marco cortado: «%1»").arg(g->title());
        }
        // Each visible tab must be at least as wide as its text; hidden tabs are skipped.
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) &&
                    t->tabRect(i).width() < fm.horizontalAdvance(SinAmpersand(t->tabText(i))))
                    faltas << QStringLiteral("pestaña cortada: «%1»").arg(t->tabText(i));
        }
        // Only tables with a model are checked, and hidden columns are skipped.
        if (auto* v = qobject_cast<QTableView*>(w); v && v->model()) {
            QHeaderView* h = v->horizontalHeader();
            for (int c = 0; c < v->model()->columnCount(); ++c) {
                if (v->isColumnHidden(c))
                    continue;
                // Each column needs the wider of its header text and its widest cell; the cast to
                // the base class reaches sizeHintForColumn through its public declaration there,
                // and the virtual call still runs QTableView's version.
                const int necesario =
                    std::max(h->sectionSizeHint(c),
                             static_cast<QAbstractItemView*>(v)->sizeHintForColumn(c));
                // Example: a column 60 wide whose header needs 72 gives "columna cortada: «...» 60
                // < 72".
                if (h->sectionSize(c) < necesario)
                    faltas << QStringLiteral("columna cortada: «%1» %2 < %3")
                                  .arg(v->model()->headerData(c, Qt::Horizontal).toString())
                                  .arg(h->sectionSize(c))
                                  .arg(necesario);
            }
        }
    }
    // No two controls on view over each other (a title's shadow is a copy of its text; a
    // shared border is no overlap).
    QList<QWidget*> aLaVista;
    // Collects the visible input controls and labels for the overlap check, using the same
    // exclusions as above.
    for (QWidget* w : hijos)
        if (!w->isWindow() && !EsParteInterna(w, ventana) && w->isVisibleTo(ventana) &&
            (TomaDatos(w) || qobject_cast<QLabel*>(w)))
            aLaVista << w;
    // Each unordered pair is compared once.
    for (int i = 0; i < aLaVista.size(); ++i)
        for (int j = i + 1; j < aLaVista.size(); ++j) {
            QWidget* a = aLaVista[i];
            QWidget* b = aLaVista[j];
            // Geometry is in the parent's coordinates, so only siblings are compared; a control
            // and its own container always overlap, so that case is skipped.
            if (a->parentWidget() != b->parentWidget() || a->isAncestorOf(b) ||
                b->isAncestorOf(a))
                continue;
            auto* la = qobject_cast<QLabel*>(a);
            auto* lb = qobject_cast<QLabel*>(b);
            // Two labels with the same text are taken to be a title and its shadow.
            if (la && lb && la->text() == lb->text())
                continue;
            // The print screen's buttons share their borders, a few pixels.
            const QRect comun = a->geometry().intersected(b->geometry());
            // Overlaps of 6 pixels or less in either direction are allowed: a shared 4-pixel
            // border passes, while a 10x10 overlap is reported.
            if (!comun.isEmpty() && comun.width() > 6 && comun.height() > 6)
                faltas << QStringLiteral("superpuestos: %1 y %2 (%3 y %4)")
                              .arg(Describir(a), Describir(b), Rect(a->geometry()),
                                   Rect(b->geometry()));
        }
    // QMap keeps its keys in order, so duplicate names are reported in sorted order, each with
    // every control that uses it.
    for (auto it = porNombre.cbegin(); it != porNombre.cend(); ++it)
        if (it->size() > 1)
            faltas << QStringLiteral("nombre repetido «%1»: %2").arg(it.key(), it->join(u", "));
    // Faults come in a fixed order: the window's name, then its size, then per-control faults in
    // child order, then overlaps, then duplicate names.
    return faltas;
}

// The names a screen reader reads for the items of a tree.
QStringList NombresDeItems(QAbstractItemView* vista) {
    // Only children with the TreeItem role are read; an object with no accessible interface gives
    // an empty list.
    QStringList r;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(vista);
    for (int c = 0; i && c < i->childCount(); ++c)
        if (QAccessibleInterface* h = i->child(c); h && h->role() == QAccessible::TreeItem)
            r << h->text(QAccessible::Name);
    return r;
}

} // namespace

// Each test checks every window it reaches with Faltas and gathers the results in faltas_ and
// vistas_; init gives each test a fresh installation and clock, and cleanup tears down the main
// window, the database and the installation.
class tst_Accesibilidad : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacion> inst_;
    // Created in AbrirPrincipal; tests give it a handler with Conducir before the action that
    // opens a dialog, and read the texts of the boxes shown with Textos.
    std::unique_ptr<UiCajas> cajas_;
    QMap<QString, QStringList> faltas_; // by window, every window met
    // Records every check in order, including those with no faults, so a test can prove each
    // window was actually reached.
    QStringList vistas_;
    // A guarded pointer becomes null if the window is destroyed elsewhere; deleting a null pointer
    // in cleanup does nothing.
    QPointer<mdiPrincipal> principal_;

    // The key is the class name plus the moment, such as "frmInforme edición"; a second check
    // under the same key replaces the faults of the first.
    void Revisar(QWidget& ventana, const QString& momento = {}) {
        const QString clave = QString::fromLatin1(ventana.metaObject()->className()) +
                              (momento.isEmpty() ? QString() : u' ' + momento);
        vistas_ << clave;
        // The layouts settled, as the user sees the window once a change is drawn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QStringList f = Faltas(&ventana);
        if (!f.isEmpty())
            faltas_[clave] = f;
    }

    // Fails once with every fault of every window, each line prefixed by its key.
    void ComprobarFaltas() {
        QStringList todas;
        for (auto it = faltas_.cbegin(); it != faltas_.cend(); ++it)
            for (const QString& f : *it)
                todas << it.key() + QStringLiteral(": ") + f;
        QVERIFY2(todas.isEmpty(), qPrintable(todas.join(u'\n')));
    }

    // Runs f once the next modal window of the program is shown and waits for it; the window
    // is then closed.
    void AlAbrirse(const std::function<void(QWidget&)>& f) {
        // A zero timer runs when events are next processed, which happens inside the modal
        // window's own event loop, so it must be set before the call that opens the window;
        // closing it lets that call return.
        QTimer::singleShot(0, [this, f] {
            QWidget* w = QApplication::activeModalWidget();
            QVERIFY(w);
            f(*w);
            w->close();
        });
    }

    // The main window over the whole screen, shown and active; boxes answered from now on.
    mdiPrincipal* AbrirPrincipal() {
        // A new instance per test; cleanup resets it before the window is deleted.
        cajas_ = std::make_unique<UiCajas>();
        auto* v = new mdiPrincipal;
        principal_ = v;
        // Sized exactly to the free room, so Faltas judges it by its own size and not by its
        // frame.
        if (QScreen* s = v->screen())
            v->setGeometry(s->availableGeometry());
        v->show();
        // Focus events reach only the active window, so the focus the helpers set takes effect.
        QApplication::setActiveWindow(v);
        return v;
    }

private Q_SLOTS:
    void initTestCase() {
        // Help requests during the tests show nothing; copiaRespaldosYAyuda restores the real
        // display for its own check and then puts the no-op back.
        Ayuda::FijarMostrador([](int) {});
    }
    void init() {
        // A fresh installation for each test.
        inst_ = std::make_unique<Instalacion>();
        inst_->Preparar(kSA);
        // A fixed clock keeps any date shown identical from run to run.
        Reloj::Fijar(QDateTime(QDate(2024, 6, 15), QTime(11, 22, 33)));
        faltas_.clear();
        vistas_.clear();
    }
    // The order matters: the chooser and the clock are restored, the box handler is dropped, and
    // the window is deleted before the database and the installation it was opened on.
    void cleanup() {
        Impresora::FijarElectorGuardar({});
        Reloj::Fijar({});
        cajas_.reset();
        delete principal_.data();
        BaseDatos.reset();
        inst_.reset();
    }

    // The main window, the declaration screen in both modes and every screen reached from
    // it, each in view and in edit mode.
    void pantallasDeLaDeclaracion() {
        mdiPrincipal* v = AbrirPrincipal();
        // The declaration screen appears only after the main window has started, so the test waits
        // for it.
        QTRY_VERIFY(v->PantallaDDJJ() != nullptr);
        QWidget& ddjj = *v->PantallaDDJJ();
        Revisar(*v, QStringLiteral("sin declaraciones"));

        // Fills in a new declaration the way a user would, checking the window both while it is
        // being edited and after it is saved.
        Clic(ddjj, "cmdNuevo");
        Escribir(ddjj, "txtPeriodo", "2023");
        Elegir(ddjj, "dbcSecuencia", 0);
        auto* balance = Hijo<QComboBox>(ddjj, "dbcTipoBalance");
        Elegir(ddjj, "dbcTipoBalance", balance->findData(1));
        Escribir(ddjj, "txtNumero", "5");
        Revisar(*v, QStringLiteral("edición"));
        Clic(ddjj, "cmdAceptar");
        // No box was shown, so saving raised no warning.
        QCOMPARE(cajas_->Textos(), QStringList());
        Revisar(*v, QStringLiteral("con una declaración"));
        auto* arbol = Hijo<QTreeWidget>(ddjj, "TreDDJJ");
        // Checks what a screen reader says for each node of the tree: each section with its state.
        QCOMPARE(NombresDeItems(arbol),
                 (QStringList{"Detalle", "Datos del Profesional, sin datos",
                              "Datos del Informe, sin datos", "Libros Societarios, sin datos",
                              "Otros Datos, sin datos", "Presentación: no generada"}));

        // Registers the handler first, because pressing Return on the node opens the section's
        // dialog; the node is found by its UserRole value, not by its text.
        auto abrir = [&](const QString& seccion, std::function<void(QDialog&)> conductor) {
            cajas_->Conducir(std::move(conductor));
            auto* arbol = Hijo<QTreeWidget>(ddjj, "TreDDJJ");
            QTreeWidgetItem* raiz = arbol->topLevelItem(0);
            for (int i = 0; i < raiz->childCount(); ++i)
                if (raiz->child(i)->data(0, Qt::UserRole).toString() == seccion) {
                    arbol->setCurrentItem(raiz->child(i));
                    arbol->setFocus();
                    QTest::keyClick(arbol, Qt::Key_Return);
                }
        };

        abrir(QStringLiteral("profesional"), [this](QDialog& d) {
            Revisar(d, QStringLiteral("consulta"));
            Clic(d, "cmdNuevo");
            Revisar(d, QStringLiteral("edición"));
            Clic(d, "cmdCancelar");
            Clic(d, "cmdSalir");
        });
        abrir(QStringLiteral("informe"), [this](QDialog& d) {
            Revisar(d, QStringLiteral("consulta"));
            Clic(d, "cmdNuevo");
            Clic(d, "optTipoInforme1");
            Clic(d, "optOpinion3");
            Clic(d, "chkCausa0");
            Revisar(d, QStringLiteral("edición"));
            // Registered before cmdTexto is clicked, because that click opens the frmCausas dialog
            // from inside this one.
            cajas_->Conducir([this](QDialog& t) {
                Revisar(t, QStringLiteral("consulta"));
                Clic(t, "cmdNuevo");
                Revisar(t, QStringLiteral("edición"));
                Clic(t, "cmdCancelar");
                Clic(t, "cmdSalir");
            });
            Clic(d, "cmdTexto");
            Clic(d, "cmdCancelar");
            Clic(d, "cmdSalir");
        });
        abrir(QStringLiteral("libro"), [this](QDialog& d) {
            Revisar(d, QStringLiteral("consulta"));
            Clic(d, "cmdModificar");
            Revisar(d, QStringLiteral("edición"));
            Escribir(d, "txtInscripcion", "IGJ-77");
            Escribir(d, "txtFechaFinContrato", "31012090");
            Clic(d, "cmdAceptar");
            // Registered before cmdDetallar, which opens the book list from this dialog.
            cajas_->Conducir([this](QDialog& l) {
                Revisar(l, QStringLiteral("vacía"));
                Clic(l, "cmdNuevo");
                auto* tipos = Hijo<QComboBox>(l, "dbcTipoLibro");
                Elegir(l, "dbcTipoLibro", tipos->findData(8));
                Escribir(l, "txtLetraR", "B");
                Escribir(l, "txtNumeroR", "45");
                Escribir(l, "txtFechaR", "01022020");
                Escribir(l, "txtNroInventario", "3");
                Escribir(l, "txtUltimoFolio", "120");
                Revisar(l, QStringLiteral("edición"));
                Clic(l, "cmdAceptar");
                Revisar(l, QStringLiteral("con un libro"));
                auto* lista = Hijo<QTableView>(l, "dbgDetalle");
                // Column 2 holds the last folio; both the cell and its header must be
                // right-aligned.
                const int folio = 2;
                QCOMPARE(lista->model()->index(0, folio).data().toInt(), 120);
                QCOMPARE(lista->model()->index(0, folio).data(Qt::TextAlignmentRole).toInt(),
                         int(Qt::AlignRight | Qt::AlignVCenter));
                QCOMPARE(lista->model()->headerData(folio, Qt::Horizontal,
                                                    Qt::TextAlignmentRole)
                             .toInt(),
                         int(Qt::AlignRight | Qt::AlignVCenter));
                Clic(l, "cmdSalir");
            });
            Clic(d, "cmdDetallar");
            Clic(d, "cmdSalir");
        });
        abrir(QStringLiteral("otros"), [this](QDialog& d) {
            Revisar(d, QStringLiteral("consulta"));
            Clic(d, "cmdNuevo");
            Revisar(d, QStringLiteral("edición"));
            Clic(d, "cmdCancelar");
            Clic(d, "cmdSalir");
        });

        // Only the books were stored; leaving the list named the books it lacks, and the
        // tree says the section is incomplete.
        QCOMPARE(NombresDeItems(arbol),
                 (QStringList{"Detalle", "Datos del Profesional, sin datos",
                              "Datos del Informe, sin datos", "Libros Societarios, incompleto",
                              "Otros Datos, sin datos",
                              "Presentación: no generada"}));
        // Leaving the list with a single book shows exactly one box, naming the mandatory books
        // still missing.
        QCOMPARE(cajas_->Textos(),
                 QStringList{"No ingreso todos los libros obligatorios. Faltan: Actas de "
                             "Asamblea; Actas de Directorio; Depósito de Acciones y Asistencia a "
                             "Asambleas; Diario General; Mayor General; Registro de Acciones."});
        // Cleared so that later checks of Textos start empty.
        cajas_->Limpiar();

        // The consultation and the print screen it opens.
        cajas_->Conducir([this](QDialog& d) {
            // The print screen fills in after it appears, so the test waits until the document
            // exists and cmdSalir is enabled before checking it.
            Revisar(d);
            cajas_->Conducir([this](QDialog& impresion) {
                auto& p = static_cast<frmImpresion&>(impresion);
                QTRY_VERIFY(p.documento() != nullptr);
                QTRY_VERIFY(Hijo(p, "cmdSalir")->isEnabled());
                Revisar(p);
                Clic(p, "cmdSalir");
            });
            Clic(d, "cmdAceptar");
            Clic(d, "cmdSalir");
        });
        // Opens the consultation, which the handler registered above drives.
        Clic(ddjj, "cmdConsultar");

        // The destination screen, shown on its own: the declaration is not complete.
        frmGenerarDisqueteAbierta();

        // The full order of the checks; a dialog that failed to open would be missing from this
        // list.
        QCOMPARE(vistas_,
                 (QStringList{"mdiPrincipal sin declaraciones", "mdiPrincipal edición",
                              "mdiPrincipal con una declaración", "frmProfesional consulta",
                              "frmProfesional edición", "frmInforme consulta", "frmInforme edición",
                              "frmCausas consulta", "frmCausas edición", "frmLibros consulta",
                              "frmLibros edición", "frmDetalleLibros vacía",
                              "frmDetalleLibros edición", "frmDetalleLibros con un libro",
                              "frmOtros consulta", "frmOtros edición", "frmConsulta",
                              "frmImpresion", "frmGenerarDisquete",
                              "frmGenerarDisquete carpeta"}));
        ComprobarFaltas();
    }

    // The copy between declarations, the backups and the help window.
    void copiaRespaldosYAyuda() {
        mdiPrincipal* v = AbrirPrincipal();
        QTRY_VERIFY(v->PantallaDDJJ() != nullptr);
        QWidget& ddjj = *v->PantallaDDJJ();
        auto* balance = Hijo<QComboBox>(ddjj, "dbcTipoBalance");
        // Two declarations, so the copy screen has more than one to copy between.
        for (const char* periodo : {"2022", "2023"}) {
            Clic(ddjj, "cmdNuevo");
            Escribir(ddjj, "txtPeriodo", QString::fromLatin1(periodo));
            Elegir(ddjj, "dbcSecuencia", 0);
            Elegir(ddjj, "dbcTipoBalance", balance->findData(1));
            Escribir(ddjj, "txtNumero", "5");
            Clic(ddjj, "cmdAceptar");
        }
        // Neither save showed a box.
        QCOMPARE(cajas_->Textos(), QStringList());
        cajas_->Conducir([this](QDialog& d) {
            Revisar(d);
            Clic(d, "cmdCancelar");
        });
        Clic(ddjj, "cmdCopiar");
        cajas_->Conducir([this](QDialog& d) {
            Revisar(d);
            Clic(d, "cmdSalir");
        });
        // Menu actions are triggered directly by object name, each after its handler is
        // registered.
        v->findChild<QAction*>(QStringLiteral("mnuRespaldos"))->trigger();
        cajas_->Conducir([this](QDialog& d) {
            Revisar(d);
            Clic(d, "btnSalir");
        });
        v->findChild<QAction*>(QStringLiteral("mnuVencimientos"))->trigger();
        cajas_->Conducir([this](QDialog& d) {
            Revisar(d);
            Clic(d, "btnSalir");
        });
        v->findChild<QAction*>(QStringLiteral("mnuArchivosGenerados"))->trigger();

        Ayuda::FijarMostrador({});
        // The help window is checked with the help file taken from the installation.
        Ayuda::FijarArchivo(inst_->ruta(QStringLiteral("VELMORA.hlp")));
        Ayuda::Mostrar(16);
        QTextBrowser* navegador = Ayuda::Navegador();
        QVERIFY(navegador);
        // The window must be on screen before it is measured.
        QVERIFY(QTest::qWaitForWindowExposed(navegador->window()));
        Revisar(*navegador->window());
        navegador->window()->close();
        // Restored so that no later step opens the help window.
        Ayuda::FijarMostrador([](int) {});

        // The help window is a plain QWidget, hence the key "QWidget".
        QCOMPARE(vistas_, (QStringList{"frmCopiarDatos", "frmRespaldos", "frmVencimientos",
                                       "frmArchivosGenerados", "QWidget"}));
        ComprobarFaltas();
    }

    // The start-up windows, the about box and the timed message.
    void ventanasDeArranqueYAyuda() {
        // Windows that are not modal are shown, checked and closed one after another, without any
        // handler.
        frmSplash splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        Revisar(splash);
        splash.close();

        frmAcede acerca;
        acerca.show();
        QVERIFY(QTest::qWaitForWindowExposed(&acerca));
        Revisar(acerca);
        acerca.close();

        frmInicioMensaje mensaje;
        mensaje.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mensaje));
        Revisar(mensaje);
        mensaje.close();

        // frmMensaje::Mostrar is modal, so the check has to be set up before the call.
        AlAbrirse([this](QWidget& w) { Revisar(w); });
        frmMensaje::Mostrar(QStringLiteral("Información"), QStringLiteral("Impresión finalizada."),
                            Qt::AlignCenter);

        ComprobarFaltas();
    }

    // The boxes of the program, as Qt shows them.
    void cajas_data() {
        // The enum values travel as ints in the data columns and are cast back in cajas.
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("botones");
        QTest::newRow("Información") << int(QMessageBox::Information) << "Información"
                                     << int(QMessageBox::Ok);
        QTest::newRow("Pregunta") << int(QMessageBox::Question) << "Eliminar"
                                  << int(QMessageBox::Yes | QMessageBox::No);
        QTest::newRow("ERROR") << int(QMessageBox::Critical) << "ERROR" << int(QMessageBox::Ok);
    }
    void cajas() {
        QFETCH(int, icono);
        QFETCH(QString, titulo);
        QFETCH(int, botones);
        AlAbrirse([this](QWidget& w) { Revisar(w); });
        // All rows use the same message text, so only the icon, the title and the buttons vary.
        Dialogos::MostrarCaja(Dialogos::Caja{QMessageBox::Icon(icono), titulo,
                                             QStringLiteral("¿ Desea eliminar los datos?"),
                                             QMessageBox::StandardButtons(botones)});
        // Exactly one check proves the box appeared and was seen.
        QCOMPARE(vistas_.size(), 1);
        ComprobarFaltas();
    }

    void cajaDeTexto() {
        AlAbrirse([this](QWidget& w) { Revisar(w); });
        Dialogos::PedirTexto(QStringLiteral("Crear carpeta"),
                             QStringLiteral("Nombre de la nueva carpeta:"));
        // One check proves the text box appeared.
        QCOMPARE(vistas_.size(), 1);
        ComprobarFaltas();
    }

    // The closing window, checked before its timer ends the run.
    void cierre() {
        auto* cerrando = new frmCerrando(nullptr);
        cerrando->show();
        // The timers are stopped right after show, before any event is processed, so the window
        // stays up while it is checked.
        for (QTimer* t : cerrando->findChildren<QTimer*>())
            t->stop();
        QVERIFY(QTest::qWaitForWindowExposed(cerrando));
        Revisar(*cerrando);
        // The closing window's accessible name must be exactly this caption.
        QCOMPARE(Nombre(cerrando), QStringLiteral("Velmora - Cerrando el sistema"));
        delete cerrando;
        ComprobarFaltas();
    }

    // Without a window manager to maximise it, the print screen still takes the screen.
    void impresionOcupaLaPantalla() {
        // The print screen is built without being shown; its size must already equal the free room
        // of the screen.
        Reporte reporte;
        reporte.FijarBase(modPrincipal::BaseDatos);
        reporte.FijarArchivo(inst_->ruta(QStringLiteral("Consulta1.rpt")));
        frmImpresion p(reporte);
        QScreen* s = p.screen();
        QVERIFY(s);
        QCOMPARE(p.geometry().size(), s->availableGeometry().size());
    }

private:
    void frmGenerarDisqueteAbierta();
};

// Shown on its own, without the main window; it is checked again after switching to the tab at
// index 1, under the key "carpeta".
void tst_Accesibilidad::frmGenerarDisqueteAbierta() {
    frmGenerarDisquete destino;
    destino.show();
    QVERIFY(QTest::qWaitForWindowExposed(&destino));
    Revisar(destino);
    Hijo<QTabWidget>(destino, "tabDestino")->setCurrentIndex(1);
    Revisar(destino, QStringLiteral("carpeta"));
    destino.close();
}

// Creates the application and runs each private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_Accesibilidad)
#include "tst_Accesibilidad.moc"
