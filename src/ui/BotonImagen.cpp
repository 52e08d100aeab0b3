/*
 * A push button marked with the "grafico" property and a 24-pixel icon, whose accessible name is
 * taken from its tooltip or, when the tooltip is empty, from its caption with '&' removed. event()
 * recomputes that name after each tooltip change. FilaBotones right-aligns buttons after a
 * stretch.
 */
#include "ui/BotonImagen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <QHBoxLayout>

BotonImagen::BotonImagen(const QString& nombre, const QString& caption, QWidget* padre)
    : QPushButton(caption, padre) {
    setObjectName(nombre);
    setProperty("grafico", true);
    setIconSize(QSize(24, 24));
    nombrarAccesible();
}

// In twips at the screen's logical resolution, as the screens' layouts (Formularios::Twips).
void BotonImagen::DeBarra() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const qreal dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // 660 twips is 660/1440 inch: at 96 dpi that is 44 pixels, at 144 dpi 66 pixels.
    const int lado = static_cast<int>(std::lround(660 * dpi / 1440.0));
    setFixedSize(lado, lado);
}

bool BotonImagen::event(QEvent* evento) {
    // The base class runs first so the new tooltip is already in place when the name is
    // recomputed.
    const bool resultado = QPushButton::event(evento);
    if (evento->type() == QEvent::ToolTipChange)
        nombrarAccesible();
    return resultado;
}

void BotonImagen::nombrarAccesible() {
    QString nombre = toolTip().trimmed();
    if (nombre.isEmpty())
        nombre = text().remove(QLatin1Char('&')).trimmed();
    // With both tooltip and caption empty, the previous accessible name is kept.
    if (!nombre.isEmpty())
        setAccessibleName(nombre);
}

QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones) {
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QPushButton* b : botones)
        fila->addWidget(b);
    return fila;
}
