/*
 * Event filter on a line edit that selects all its text when focus arrives by keyboard or by
 * program. A mouse click, or focus coming back after the window or a popup briefly took it, leaves
 * the text unselected. volvera_ carries the reason for the last focus loss over to the next focus
 * gain.
 */
#include "ui/EntradaTeclado.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace EntradaTeclado {

namespace {

class FiltroEntrada : public QObject {
public:
    // Parented to the field, so the filter is deleted with it.
    explicit FiltroEntrada(QLineEdit* campo) : QObject(campo), campo_(campo) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != campo_)
            return false;
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
            // The window or a popup took the focus for a while: it comes back to the field.
            volvera_ = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
        } else if (evento->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
            const bool regreso =
                volvera_ && (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason);
            volvera_ = false;
            // Tab into the field selects everything. After a popup closes, focus returns with
            // PopupFocusReason and the selection is left as it was.
            if (r != Qt::MouseFocusReason && !regreso)
                campo_->selectAll();
        }
        // The filter never consumes the event, so the field still handles every focus change
        // itself.
        return false;
    }

private:
    QLineEdit* campo_;
    bool volvera_ = false;
};

} // namespace

void SeleccionarAlEntrar(QLineEdit* campo) {
    campo->installEventFilter(new FiltroEntrada(campo));
}

} // namespace EntradaTeclado
