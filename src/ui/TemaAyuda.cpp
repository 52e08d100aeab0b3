#include "ui/TemaAyuda.h"

#include <QVariant>
#include <QWidget>

namespace Ayuda {

namespace {
const char* const kPropiedad = "temaAyuda";
} // namespace

void FijarTema(QWidget* control, int tema) {
    control->setProperty(kPropiedad, tema);
}

int TemaDe(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPropiedad);
        if (v.isValid() && v.toInt() > 0)
            return v.toInt();
    }
    return 0;
}

} // namespace Ayuda
