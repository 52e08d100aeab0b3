#pragma once
// The program's shared pictures: the button and tree pictures by key, the side bar of every
// screen and the program's icon. They are our own drawings (data/icons), shipped at several
// sizes so that they stay sharp on high-DPI screens.
#include <QIcon>
#include <QPixmap>
#include <QStringList>

namespace Imagenes {

// The 25 keys of the image list: "agregar", "anterior", ... "abajo", "lt".
const QStringList& Claves();
// The picture of a key: one of Claves(), "cerrado"/"abierto" (the tree's root), "incompleto"
// (a section's third state), or a message box's: "informacion", "pregunta", "advertencia",
// "error". An unknown key gives a null icon.
QIcon Icono(const QString& clave);
// The vertical side-bar picture, 48 x 400 logical pixels, at the screen's pixel ratio.
QPixmap BarraLateral();
QIcon IconoPrograma();

} // namespace Imagenes
