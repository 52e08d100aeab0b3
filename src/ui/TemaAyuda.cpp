/*
 * Stores help topics as two dynamic properties and finds F1's topic by walking up the parent
 * chain: a control's own topics first, fallback topics only when no ancestor has one.
 */
#include "ui/TemaAyuda.h"

#include <QVariant>
#include <QWidget>

namespace Ayuda {

namespace {
const char* const kPropiedad = "temaAyuda";
const char* const kSupletorio = "temaAyudaSupletorio";

int Buscar(const QWidget* control, const char* propiedad) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant v = w->property(propiedad);
        // Unset, zero or negative values are skipped, so the parent is asked next.
        if (v.isValid() && v.toInt() > 0)
            return v.toInt();
    }
    return 0;
}
} // namespace

void FijarTema(QWidget* control, int tema) {
    control->setProperty(kPropiedad, tema);
}

void FijarTemaSupletorio(QWidget* control, int tema) {
    control->setProperty(kSupletorio, tema);
}

int TemaDe(const QWidget* control) {
    if (const int tema = Buscar(control, kPropiedad))
        return tema;
    return Buscar(control, kSupletorio);
}

} // namespace Ayuda
