#pragma once
// The help topic of a screen or control, kept in its dynamic property "temaAyuda". Screens
// set it while they are dressed; the help engine reads it when F1 is pressed.
class QWidget;

namespace Ayuda {

void FijarTema(QWidget* control, int tema);
// The topic of the control or of its nearest ancestor that has one; 0 when none has.
int TemaDe(const QWidget* control);

} // namespace Ayuda
