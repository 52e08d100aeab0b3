#include "ui/Dialogos.h"

#include <QApplication>
#include <QPushButton>

namespace Dialogos {

namespace {
MostradorCaja& mostradorCaja() {
    static MostradorCaja m;
    return m;
}
} // namespace

QMessageBox::StandardButton MostrarCaja(const Caja& caja) {
    if (mostradorCaja())
        return mostradorCaja()(caja);
    QMessageBox box(caja.icono, caja.titulo, caja.texto, caja.botones, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (caja.botones & QMessageBox::Yes)
        box.setButtonText(QMessageBox::Yes, QStringLiteral("&Sí"));
    if (caja.botones & QMessageBox::No)
        box.setButtonText(QMessageBox::No, QStringLiteral("&No"));
    if (caja.predeterminado != QMessageBox::NoButton)
        box.setDefaultButton(caja.predeterminado);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void FijarMostradorCaja(MostradorCaja mostrador) { mostradorCaja() = std::move(mostrador); }

} // namespace Dialogos
