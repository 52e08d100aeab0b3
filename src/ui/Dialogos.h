#pragma once
// One door for every box and dialog the program shows, so tests can answer them.
// Each function calls the installed hook when there is one, else the real dialog.
#include <QMessageBox>
#include <QString>
#include <functional>

namespace Dialogos {

struct Caja {
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QString titulo;
    QString texto;
    QMessageBox::StandardButtons botones = QMessageBox::Ok;
    QMessageBox::StandardButton predeterminado = QMessageBox::NoButton;
};

using MostradorCaja = std::function<QMessageBox::StandardButton(const Caja&)>;

// Shows a modal message box and returns the button chosen.
QMessageBox::StandardButton MostrarCaja(const Caja& caja);
// Installs a hook in place of the real box (tests); an empty function restores it.
void FijarMostradorCaja(MostradorCaja mostrador);

} // namespace Dialogos
