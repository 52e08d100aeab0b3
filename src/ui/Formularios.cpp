/*
 * Helpers that every record screen calls to find its controls by object name regardless of case,
 * dress the button bar from the kVestidos table, name controls for screen readers, widen texts
 * placed by geometry, and switch between view and edit modes. VestirFormulario sets icons and
 * tooltips first, then runs the naming and text-fitting passes. FijarModo shows and hides the
 * bar's buttons, and EnfocarModo then moves the focus to match. InstalarTeclasRapidas puts a
 * FiltroTeclas on the whole application; it passes key presses inside the screen to TeclasRapidas,
 * which clicks the matching bar button only when ControlDisponible finds it.
 */
#include "ui/Formularios.h"

#include "ui/TemaAyuda.h"
#include "ui/BotonImagen.h"
#include "ui/Imagenes.h"
#include "platform/Texto.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTextEdit>
#include <cmath>

namespace Formularios {

namespace {

// One row of the bar's dressing: the button's object name (matched regardless of case), the
// tooltip that also becomes its accessible name, and the key passed to Imagenes::Icono.
struct Vestido {
    const char* nombre;
    const char* tooltip; // nullptr: the screen's own tooltip and help topic stay
    const char* imagen;
};

// The bar's buttons that dressing knows.
const Vestido kVestidos[] = {
    {"cmdAceptar", "Aceptar", "aceptar"},
    {"cmdCancelar", "Cancelar", "cancelar"},
    {"cmdNuevo", "Nuevo (Ctrl + N)", "agregar"},
    {"cmdModificar", "Modificar (Ctrl + M)", "modificar"},
    {"cmdEliminar", "Eliminar (Ctrl + Supr)", "eliminar"},
    {"cmdDetallar", "Detalle (Ctrl + D)", "detallar"},
    {"cmdImportar", "Importar (Ctrl + I)", "importar"},
    {"cmdCopiar", "Copiar datos de otra DDJJ (Ctrl + R)", "copiar"},
    {"cmdSalir", "Salir", "salir"},
    {"cmdConsultar", nullptr, "consultar"},
    {"cmdGenerar", nullptr, "generar"},
    {"cmdFormulario", nullptr, "formulario"},
    {"cmdImprimir", nullptr, "imprimir"},
};

// Help topic given through Ayuda::FijarTemaSupletorio to each dressed button that has a tooltip;
// rows with a null tooltip skip it.
const int kTemaBotones = 11;

// A Qt::Key code and the object name of the bar button it clicks.
struct Atajo {
    int tecla;
    const char* boton;
};

// The shortcuts with exactly Ctrl held; Esc with any other state is cmdCancelar.
const Atajo kAtajosCtrl[] = {{Qt::Key_Delete, "cmdEliminar"},
                             {Qt::Key_D, "cmdDetallar"},
                             {Qt::Key_I, "cmdImportar"},
                             {Qt::Key_M, "cmdModificar"},
                             {Qt::Key_N, "cmdNuevo"},
                             {Qt::Key_R, "cmdCopiar"}};

// Linear search of kVestidos ignoring case; the first matching row wins, and a name not in the
// table gives nullptr.
const Vestido* vestidoDe(const QString& nombre) {
    for (const Vestido& v : kVestidos)
        if (nombre.compare(QLatin1String(v.nombre), Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// Horizontal logical DPI of the primary screen, or 96 when QGuiApplication has no primary screen,
// so Twips still gives a size.
qreal dpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

// Turns a caption into an accessible name: it drops every '&', collapses whitespace, then strips
// trailing colons with the blanks before them; "&Nombre :" becomes "Nombre :", then "Nombre".
QString sinAmpersand(QString texto) {
    texto.remove(QLatin1Char('&'));
    texto = texto.simplified();
    while (texto.endsWith(QLatin1Char(':')))
        texto = texto.chopped(1).trimmed();
    return texto;
}

// A screen without the named control is left as it is.
void mostrar(QWidget* pantalla, const char* nombre, bool visible) {
    if (QWidget* w = Control(pantalla, QLatin1String(nombre)))
        w->setVisible(visible);
}

// Text areas where Tab types a tab: Ctrl+Tab leaves them.
bool TabEscribe(const QWidget* w) {
    // A text area types the tab only when tabChangesFocus is off. QPlainTextEdit does not derive
    // from QTextEdit, so each type is checked on its own.
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->tabChangesFocus();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->tabChangesFocus();
    return false;
}

// Unlike EnfocarModo's test, isVisible and isEnabled judge the real window state. A widget with a
// focus proxy is skipped, so only the proxy's target is chosen.
bool TomaFocoPorTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() &&
           w->isEnabled() && !w->focusProxy();
}

// Filter on the whole application, owned by the screen as its QObject parent. It is destroyed with
// the screen and then leaves the application's filter list; the QPointer turns null at the same
// time, and every event then passes.
class FiltroTeclas : public QObject {
public:
    explicit FiltroTeclas(QWidget* pantalla) : QObject(pantalla), pantalla_(pantalla) {}

protected:
    // Returns true to swallow a key in three cases: a Ctrl+Tab move out of a text area that types
    // tabs, a shortcut that TeclasRapidas handled, or any Esc on a dialog screen.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !pantalla_ || !objeto->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objeto);
        // Every key press of the program reaches this filter, those of other windows included;
        // only the screen and its descendants go on.
        if (w != pantalla_ && !pantalla_->isAncestorOf(w))
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Meta is left out of this mask, so Ctrl+Meta+Tab still counts as Ctrl+Tab. Alt held
        // blocks the move.
        const Qt::KeyboardModifiers mods =
            tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Shift+Tab may arrive as Key_Backtab, so both keys are accepted. The move goes forward
        // only for Key_Tab without Shift.
        if ((tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) &&
            (mods & ~Qt::ShiftModifier) == Qt::ControlModifier && TabEscribe(w)) {
            const bool adelante = tecla->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
            if (QWidget* siguiente = SiguienteEnTabulacion(w, adelante))
                siguiente->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // The key is swallowed even when SiguienteEnTabulacion finds no control, so the text
            // area never receives the Ctrl+Tab.
            return true;
        }
        // Auto-repeated presses pass through, so holding Ctrl+N or Esc clicks the button once. The
        // Ctrl+Tab move above does repeat.
        if (tecla->isAutoRepeat())
            return false;
        // The full modifier state is passed on; TeclasRapidas applies its own mask, which includes
        // Meta.
        if (TeclasRapidas(tecla->key(), tecla->modifiers(), pantalla_))
            return true;
        // A dialog's own Esc would close it past the screen's rules.
        return tecla->key() == Qt::Key_Escape && qobject_cast<QDialog*>(pantalla_);
    }

private:
    QPointer<QWidget> pantalla_;
};

// Keeps a window's accessible name equal to its caption.
class SeguidorTitulo : public QObject {
public:
    using QObject::QObject;

protected:
    // Never swallows the event; after each WindowTitleChange it only copies the trimmed caption.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::WindowTitleChange && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            w->setAccessibleName(w->windowTitle().trimmed());
        }
        return false;
    }
};

// Every widget of the screen that a layout places.
QSet<QWidget*> EnCapas(QWidget* pantalla) {
    // Widgets placed by any layout of the screen. The screen's top layout is added when
    // findChildren did not list it, and a QSet keeps each widget once.
    QSet<QWidget*> r;
    auto capas = pantalla->findChildren<QLayout*>();
    if (pantalla->layout() && !capas.contains(pantalla->layout()))
        capas << pantalla->layout();
    for (QLayout* capa : capas)
        for (int i = 0; i < capa->count(); ++i)
            if (QWidget* w = capa->itemAt(i)->widget())
                r.insert(w);
    return r;
}

// The width a text control needs to show all of its text; 0 when it shows none or wraps it.
int AnchoNecesario(const QWidget* w) {
    // A wrapping label can reflow, so it gives 0, as does a label or button with no text. Every
    // other widget, line edits included, gives 0 and is never widened.
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->wordWrap() || l->text().isEmpty() ? 0 : l->sizeHint().width();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text().isEmpty() ? 0 : b->sizeHint().width();
    return 0;
}

// Declared ahead because Agrandar and Ensanchar call each other up the chain of parents.
void Ensanchar(QWidget* w, int ancho, const QSet<QWidget*>& enCapas);

// The parent of controls that no longer fit in it grows by what they need.
void Agrandar(QWidget* padre, int exceso, const QSet<QWidget*>& enCapas) {
    // For example, a parent 300 wide with an exceso of 40 is asked for 340.
    const int ancho = padre->width() + exceso;
    if (padre->isWindow()) {
        // Equal minimum and maximum widths mean a fixed width. resize would be clamped to it, so
        // the fixed width itself is raised.
        if (padre->minimumWidth() == padre->maximumWidth())
            padre->setFixedWidth(ancho);
        else
            padre->resize(ancho, padre->height());
    } else if (enCapas.contains(padre)) {
        // A parent placed by a layout only gets a larger minimum width, and its layout gives it
        // the room.
        padre->setMinimumWidth(ancho);
    } else {
        // A parent placed by geometry is widened like any other control, which can push its own
        // neighbours and grow the next parent up in turn.
        Ensanchar(padre, ancho, enCapas);
    }
}

// Widens a control placed by geometry. The controls to its right that it would then cover
// move along with the rest of their column; a text field that no longer fits in the parent
// gives back the room it can spare, else the parent grows.
void Ensanchar(QWidget* w, int ancho, const QSet<QWidget*>& enCapas) {
    // Right edge before the resize. Only siblings starting at or past it are candidates to move,
    // so controls above or below in the same column stay put.
    const int derechaVieja = w->x() + w->width();
    // Positive from both callers, which only ask for a larger width.
    const int extra = ancho - w->width();
    w->resize(ancho, w->height());
    QWidget* padre = w->parentWidget();
    // A window has no siblings to push.
    if (!padre || w->isWindow())
        return;
    QList<QWidget*> derecha;
    bool choca = false;
    for (QObject* o : padre->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == w || s->isWindow() || enCapas.contains(s) || s->x() < derechaVieja)
            continue;
        derecha << s;
        // The hit test uses the widened geometry; if no candidate overlaps it now, nothing moves
        // at all.
        choca = choca || s->geometry().intersects(w->geometry());
    }
    if (!choca)
        return;
    int exceso = 0;
    // When one does overlap, every candidate shifts by extra, not only the overlapping ones, so
    // the columns keep their spacing. A label widened from 100 to 130 moves each of them 30 pixels
    // right.
    for (QWidget* s : derecha) {
        s->move(s->x() + extra, s->y());
        // How far the moved sibling now passes the parent's right edge.
        const int sobra = s->x() + s->width() - padre->width();
        if (sobra <= 0)
            continue;
        // A line edit absorbs the overflow by shrinking, as long as it stays at least its minimum
        // size hint. Any other control records its overflow, and the parent then grows once, by
        // the largest overflow.
        if (qobject_cast<QLineEdit*>(s) && s->width() - sobra >= s->minimumSizeHint().width())
            s->resize(s->width() - sobra, s->height());
        else
            exceso = std::max(exceso, sobra);
    }
    if (exceso > 0)
        Agrandar(padre, exceso, enCapas);
}

} // namespace

// Rounds to the nearest pixel at 1440 twips per inch. At 96 DPI, 1440 twips give 96 pixels and 15
// twips give 1.
int Twips(int twips) {
    return static_cast<int>(std::lround(twips * dpi() / 1440.0));
}

QSize Twips(int ancho, int alto) {
    return QSize(Twips(ancho), Twips(alto));
}

QRect Twips(int izquierda, int arriba, int ancho, int alto) {
    return QRect(Twips(izquierda), Twips(arriba), Twips(ancho), Twips(alto));
}

// Searches every descendant, not only direct children. When several match regardless of case, the
// first in findChildren's order wins.
QWidget* Control(const QWidget* pantalla, const QString& nombre) {
    if (!pantalla)
        return nullptr;
    const auto hijos = pantalla->findChildren<QWidget*>();
    for (QWidget* w : hijos)
        if (w->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

bool ControlDisponible(const QWidget* pantalla, const QString& nombre) {
    const QWidget* w = Control(pantalla, nombre);
    // A button that FijarModo has hidden fails this test, which is how Esc falls back to cmdSalir
    // in view mode.
    return w && w->isVisibleTo(pantalla) && w->isEnabledTo(pantalla);
}

bool EsGrafico(const QAbstractButton* boton) {
    return qobject_cast<const BotonImagen*>(boton) || boton->property("grafico").toBool();
}

void VestirFormulario(QWidget* pantalla) {
    pantalla->setWindowIcon(Imagenes::IconoPrograma());
    // The picture is set only when PicBarra is present, visible and enabled within the screen, and
    // is a QLabel.
    if (ControlDisponible(pantalla, QStringLiteral("PicBarra")))
        if (auto* barra = qobject_cast<QLabel*>(Control(pantalla, QStringLiteral("PicBarra"))))
            barra->setPixmap(Imagenes::BarraLateral());

    const auto botones = pantalla->findChildren<QPushButton*>();
    for (QPushButton* b : botones) {
        // A graphical button loses its caption whatever its name. Only table rows with a tooltip
        // overwrite the tooltip, the accessible name and the help topic; the rest keep the
        // screen's own.
        if (EsGrafico(b))
            b->setText(QString());
        const Vestido* v = vestidoDe(b->objectName());
        if (v && v->tooltip) {
            b->setToolTip(QString::fromUtf8(v->tooltip));
            b->setAccessibleName(QString::fromUtf8(v->tooltip));
            Ayuda::FijarTemaSupletorio(b, kTemaBotones);
        }
    }
    // Every button found in kVestidos gets its picture, whether or not its row has a tooltip.
    for (QPushButton* b : botones)
        if (const Vestido* v = vestidoDe(b->objectName()))
            b->setIcon(Imagenes::Icono(QLatin1String(v->imagen)));

    // Naming runs after the tooltips are set, so a graphical button with no caption takes its
    // tooltip as its name. AjustarTextos runs after the captions were cleared, so AnchoNecesario
    // gives graphical buttons 0.
    NombrarControles(pantalla);
    NombrarVentana(pantalla);
    AjustarTextos(pantalla);
}

void ReservarLugar(QWidget* control) {
    QSizePolicy politica = control->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    control->setSizePolicy(politica);
}

void CentrarFormulario(QWidget* pantalla) {
    // Falls back to the primary screen, and does nothing when there is no screen at all.
    const QScreen* s = pantalla->screen() ? pantalla->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->geometry();
    // frameGeometry includes the title bar and borders, and area is the whole screen geometry, not
    // availableGeometry.
    const QSize tam = pantalla->frameGeometry().size();
    // A 1920 x 1080 screen and a 600 x 400 frame put the window at (660, 340).
    pantalla->move(area.left() + (area.width() - tam.width()) / 2,
                   area.top() + (area.height() - tam.height()) / 2);
}

// Overwrites any accessible name the control had, unlike NombrarControles, which fills only empty
// ones.
void Etiquetar(QLabel* etiqueta, QWidget* control) {
    etiqueta->setBuddy(control);
    control->setAccessibleName(sinAmpersand(etiqueta->text()));
}

void NombrarControles(QWidget* pantalla) {
    // Buddies come first, so a labelled control takes its label's caption before the general pass
    // below could give it a tooltip.
    const auto etiquetas = pantalla->findChildren<QLabel*>();
    for (QLabel* l : etiquetas)
        if (QWidget* b = l->buddy(); b && b->accessibleName().isEmpty())
            b->setAccessibleName(sinAmpersand(l->text()));

    const auto controles = pantalla->findChildren<QWidget*>();
    for (QWidget* w : controles) {
        if (!w->accessibleName().isEmpty())
            continue;
        QString nombre;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            nombre = sinAmpersand(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            nombre = sinAmpersand(g->title());
        // Labels never take their tooltip. Any other widget whose caption or title is empty falls
        // back to its trimmed tooltip; with neither, it stays unnamed.
        if (nombre.isEmpty() && !qobject_cast<QLabel*>(w))
            nombre = w->toolTip().trimmed();
        if (!nombre.isEmpty())
            w->setAccessibleName(nombre);
    }
}

void NombrarVentana(QWidget* ventana) {
    if (!ventana)
        return;
    ventana->setAccessibleName(ventana->windowTitle().trimmed());
    // The filter is a direct child of the window, so this lookup keeps repeated calls from
    // installing a second one.
    if (!ventana->findChild<SeguidorTitulo*>(QString(), Qt::FindDirectChildrenOnly))
        ventana->installEventFilter(new SeguidorTitulo(ventana));
}

void AjustarTextos(QWidget* pantalla) {
    // The set is computed once before any widening, and Ensanchar skips the same controls.
    const QSet<QWidget*> enCapas = EnCapas(pantalla);
    const auto controles = pantalla->findChildren<QWidget*>();
    for (QWidget* w : controles) {
        if (enCapas.contains(w) || w->isWindow())
            continue;
        const int ancho = AnchoNecesario(w);
        // Each control is checked once per call, in findChildren order. A control that an earlier
        // push has moved is still checked against its own text width.
        if (ancho > w->width())
            Ensanchar(w, ancho, enCapas);
    }
    // A fixed size smaller than the layout needs would cut its texts.
    if (pantalla->isWindow() && pantalla->layout() &&
        pantalla->minimumSize() == pantalla->maximumSize()) {
        // totalSizeHint includes the layout's margins. expandedTo only grows each dimension, so a
        // window already larger keeps its size.
        const QSize necesario = pantalla->layout()->totalSizeHint();
        if (necesario.width() > pantalla->width() || necesario.height() > pantalla->height())
            pantalla->setFixedSize(pantalla->size().expandedTo(necesario));
    }
}

void AnchoColumna(QTableView* grilla, int columna, int twips) {
    // Takes the largest of three widths: the converted twips, the heading's hint, and the rows'
    // hint. sizeHintForColumn is called through QAbstractItemView, where it is public. At 96 DPI,
    // 1440 twips give 96, raised to 110 if the heading needs 110.
    int ancho = std::max(Twips(twips), grilla->horizontalHeader()->sectionSizeHint(columna));
    ancho = std::max(ancho, static_cast<const QAbstractItemView*>(grilla)->sizeHintForColumn(columna));
    grilla->setColumnWidth(columna, ancho);
}

bool TeclasRapidas(int tecla, Qt::KeyboardModifiers estado, QWidget* pantalla) {
    // Any exception from the lookup or the click's handlers ends as true, so the filter still
    // swallows the key.
    try {
        const Qt::KeyboardModifiers mascara =
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        const char* nombre = nullptr;
        if ((estado & mascara) == Qt::ControlModifier) {
            // A key absent from the table leaves nombre null and the key goes on to the control;
            // Ctrl+Esc is never a cancel.
            for (const Atajo& a : kAtajosCtrl)
                if (a.tecla == tecla)
                    nombre = a.boton;
        } else if (tecla == Qt::Key_Escape) {
            // In view mode FijarModo hides cmdCancelar, so Esc goes to cmdSalir.
            nombre = ControlDisponible(pantalla, QStringLiteral("cmdCancelar")) ? "cmdCancelar"
                                                                                : "cmdSalir";
            // A screen that guards what was typed answers first whether Esc may cancel it.
            bool permitido = true;
            // Asked only on the cancel path, and only when the screen's meta-object lists
            // EscPermitido(). A refusal returns true, so the press is swallowed and nothing is
            // clicked. When the invocation fails, permitido stays true.
            if (qstrcmp(nombre, "cmdCancelar") == 0 &&
                pantalla->metaObject()->indexOfMethod("EscPermitido()") >= 0 &&
                QMetaObject::invokeMethod(pantalla, "EscPermitido", Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, permitido)) &&
                !permitido)
                return true;
        }
        // The Ctrl shortcuts arrive here untested, so availability is checked for every path
        // before a click.
        if (!nombre || !ControlDisponible(pantalla, QLatin1String(nombre)))
            return false;
        // A control with that name that is not a button gives false, and the key goes through.
        auto* boton = qobject_cast<QAbstractButton*>(Control(pantalla, QLatin1String(nombre)));
        if (!boton)
            return false;
        boton->click();
        return true;
    } catch (...) {
        return true;
    }
}

void InstalarTeclasRapidas(QWidget* pantalla) {
    qApp->installEventFilter(new FiltroTeclas(pantalla));
}

// Only visibility changes. With edicion false and existe true, cmdModificar, cmdEliminar and
// cmdSalir show, while cmdNuevo, cmdAceptar and cmdCancelar hide.
void FijarModo(QWidget* pantalla, bool edicion, bool existe) {
    mostrar(pantalla, "cmdNuevo", !edicion && !existe);
    mostrar(pantalla, "cmdModificar", !edicion && existe);
    mostrar(pantalla, "cmdEliminar", !edicion && existe);
    mostrar(pantalla, "cmdAceptar", edicion);
    mostrar(pantalla, "cmdCancelar", edicion);
    mostrar(pantalla, "cmdSalir", !edicion);
    // Disabling the frame disables all of its children, so in view mode its fields take neither
    // focus nor typing.
    if (QWidget* datos = Control(pantalla, QStringLiteral("fraDatos")))
        datos->setEnabled(edicion);
    if (auto* aceptar = qobject_cast<QPushButton*>(Control(pantalla, QStringLiteral("cmdAceptar"))))
        aceptar->setDefault(true);
}

// Walks the focus chain from desde in either direction and stops on coming back round to desde.
// Widgets of other windows that share the chain are skipped.
QWidget* SiguienteEnTabulacion(QWidget* desde, bool adelante) {
    if (!desde)
        return nullptr;
    QWidget* ventana = desde->window();
    for (QWidget* w = adelante ? desde->nextInFocusChain() : desde->previousInFocusChain();
         w && w != desde; w = adelante ? w->nextInFocusChain() : w->previousInFocusChain())
        if (w->window() == ventana && TomaFocoPorTab(w))
            return w;
    return nullptr;
}

void EnfocarModo(QWidget* pantalla, bool edicion) {
    // Judges visibility relative to the screen, so it works before the first show and right after
    // FijarModo changed what is on view.
    const auto enfocable = [pantalla](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
               w->isVisibleTo(pantalla) && w->isEnabledTo(pantalla);
    };
    // The controls of the screen in its tab order.
    QList<QWidget*> orden;
    // The chain can hold widgets outside the screen; only its descendants are kept, in chain
    // order.
    for (QWidget* w = pantalla->nextInFocusChain(); w && w != pantalla; w = w->nextInFocusChain())
        if (pantalla->isAncestorOf(w) && enfocable(w))
            orden.append(w);
    QWidget* destino = nullptr;
    if (edicion) {
        // Without a data frame, the first control that is not a button.
        QWidget* datos = Control(pantalla, QStringLiteral("fraDatos"));
        for (QWidget* w : orden)
            if (datos ? datos->isAncestorOf(w) : !qobject_cast<QAbstractButton*>(w)) {
                destino = w;
                break;
            }
    } else {
        // A table counts only with a model and at least one row, so an empty grid sends the focus
        // to a button instead.
        for (QWidget* w : orden)
            if (auto* lista = qobject_cast<QTableView*>(w);
                lista && lista->model() && lista->model()->rowCount() > 0) {
                destino = w;
                break;
            }
        // Otherwise the first focusable button whose name is in kVestidos.
        for (int i = 0; !destino && i < orden.size(); ++i)
            if (qobject_cast<QAbstractButton*>(orden[i]) && vestidoDe(orden[i]->objectName()))
                destino = orden[i];
    }
    // With no candidate, the focus stays where it is.
    if (destino)
        destino->setFocus(Qt::OtherFocusReason);
}

QString UnaLinea(const QString& texto) {
    return plataforma::SinControles(texto);
}

} // namespace Formularios
