#pragma once
// The help engine: "VELMORA.hlp" is an HTML file with one anchor per topic number
// (<a name="16">), shown in a help window at the topic. F1 opens the topic of the focused
// control: its own "temaAyuda" property or that of its nearest ancestor that has one.
#include "ui/TemaAyuda.h"

#include <QString>
#include <functional>

class QApplication;
class QTextBrowser;
class QWidget;

namespace Ayuda {

// The help file (Main makes it the program folder's "VELMORA.hlp").
void FijarArchivo(const QString& ruta);
QString Archivo();

// Opens the help window at a topic; 0 opens the file at its start. A missing file is told
// to the user with a message box.
void Mostrar(int tema);
// Tests: a hook called with the topic in place of the window; an empty function restores it.
using Mostrador = std::function<void(int tema)>;
void FijarMostrador(Mostrador mostrador);

// What F1 does on a control: open the help at TemaDe(control).
void MostrarTemaDe(const QWidget* control);

// Makes F1 open the topic of the focused control anywhere in the application.
void InstalarF1(QApplication& app);

// The help window's browser while it exists (the real window only), else nullptr.
QTextBrowser* Navegador();

} // namespace Ayuda
