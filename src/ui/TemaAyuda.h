#pragma once
// The help topic of a screen or control, kept in its dynamic property "temaAyuda". Screens
// set it while they are dressed; the help engine reads it when F1 is pressed.
class QWidget;

namespace Ayuda {

void FijarTema(QWidget* control, int tema);
// A topic that yields to the screen's: F1 on the control opens it only when neither the
// control nor its screen has a topic of its own (the common bar buttons' "Botones y teclas").
void FijarTemaSupletorio(QWidget* control, int tema);
// The topic of the control or of its nearest ancestor that has one; else the nearest
// supletory topic; 0 when there is none.
int TemaDe(const QWidget* control);

} // namespace Ayuda
