#pragma once
// What every record screen shares: dressing of the button bar, centring, keyboard
// shortcuts, view/edit modes, accessible names and the twips of the screens' layouts.
// Controls are found by object name, compared without regard to case.
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QAbstractButton;
class QLabel;
class QTableView;
class QWidget;

namespace Formularios {

// --- twips: 1440 per inch, at the screen's logical DPI ----------------------------------------
int Twips(int twips);
QSize Twips(int ancho, int alto);
QRect Twips(int izquierda, int arriba, int ancho, int alto);

// --- controls by name -------------------------------------------------------------------------
// The first descendant of the screen with that object name (any case), or nullptr.
QWidget* Control(const QWidget* pantalla, const QString& nombre);
// True when the screen has such a control and it is shown and enabled within the screen
// (the screen itself need not be on view yet).
bool ControlDisponible(const QWidget* pantalla, const QString& nombre);

// --- dressing and centring --------------------------------------------------------------------
// Gives the screen the program's icon, the side-bar picture to its "PicBarra" label, clears
// the caption of graphical buttons, gives the bar's known buttons (cmdAceptar, cmdNuevo, ...)
// their tooltip, picture and help topic 11 (which yields to the screen's own topic), and
// names every control for screen readers.
void VestirFormulario(QWidget* pantalla);
// Places the screen in the middle of its monitor.
void CentrarFormulario(QWidget* pantalla);
// A graphical button shows a picture and no caption: a BotonImagen, or any button with
// the dynamic property "grafico" set to true.
bool EsGrafico(const QAbstractButton* boton);

// --- accessibility ----------------------------------------------------------------------------
// Makes the label name the control: buddy (so its mnemonic moves the focus there) and
// accessible name = the label's caption without "&" and without a closing ":".
void Etiquetar(QLabel* etiqueta, QWidget* control);
// Gives every control of the screen without an accessible name one: a labelled control
// takes its label's caption, a button its caption or else its tooltip, a group its title.
void NombrarControles(QWidget* pantalla);
// The window's accessible name is its caption without the blanks around it, now and after
// every change of the caption.
void NombrarVentana(QWidget* ventana);

// --- room for the texts -----------------------------------------------------------------------
// Sizes given in twips fit the fonts the layouts were drawn for, not necessarily the one in
// use. Every label, button and check box placed by geometry gets at least the width its text
// needs, pushing the controls placed to its right along (and its parent wider when they no
// longer fit); a window of fixed size grows to what its layout needs.
void AjustarTextos(QWidget* pantalla);
// A control that appears and hides as the user types keeps its room while hidden, so that
// nothing around it moves.
void ReservarLugar(QWidget* control);
// Sets a grid column's width in twips, or the width that its heading or one of its values
// needs when that is more.
void AnchoColumna(QTableView* grilla, int columna, int twips);

// Text from outside (the host's files) as one line of a label (plataforma::SinControles).
QString UnaLinea(const QString& texto);

// --- keyboard shortcuts -----------------------------------------------------------------------
// With exactly Ctrl held: Delete -> cmdEliminar, D -> cmdDetallar, I -> cmdImportar,
// M -> cmdModificar, N -> cmdNuevo. With any other modifiers (none included): Esc ->
// cmdCancelar, or cmdSalir where there is nothing to cancel. The button is clicked only when
// ControlDisponible finds it. Returns true when a button was clicked. Anything thrown by the
// click's handler is swallowed.
bool TeclasRapidas(int tecla, Qt::KeyboardModifiers estado, QWidget* pantalla);
// Routes the key presses of the screen and of every control in it to TeclasRapidas, before
// the controls see them, so a shortcut works wherever the focus is inside the screen. They
// act on the press: a key that a message box or an open list took is not seen by the screen
// when it is released. On a dialog Esc acts only through cmdCancelar or cmdSalir, never as a
// close of its own. Ctrl+Tab and Ctrl+Shift+Tab leave a text area where Tab types a tab.
void InstalarTeclasRapidas(QWidget* pantalla);

// --- view and edit modes ----------------------------------------------------------------------
// The common rule of every record screen. View mode: cmdNuevo shown only when no record
// exists, cmdModificar and cmdEliminar only when it exists, cmdSalir shown. Edit mode:
// cmdAceptar (the default button) and cmdCancelar shown, the rest of those hidden.
// fraDatos is enabled in edit mode only. Missing controls are skipped.
void FijarModo(QWidget* pantalla, bool edicion, bool existe);
// Where the focus goes after a change of mode, so that it is never lost with a disabled frame
// or a hidden button. Edit mode: the first control of fraDatos that takes the focus by Tab
// (on a screen without fraDatos, its first control that is not a button).
// View mode: the screen's grid (a table) when it is enabled and has rows, else the first
// button of the bar on view (cmdNuevo, cmdModificar, ...). Each screen calls it last when it
// changes mode; a screen that wants another field first sets the focus after it.
void EnfocarModo(QWidget* pantalla, bool edicion);
// The next (or previous) control after desde in the window's tab order that takes the focus
// by Tab; nullptr when there is none.
QWidget* SiguienteEnTabulacion(QWidget* desde, bool adelante = true);

} // namespace Formularios
