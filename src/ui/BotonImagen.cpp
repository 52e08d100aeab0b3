#include "ui/BotonImagen.h"

#include <QEvent>
#include <QHBoxLayout>

BotonImagen::BotonImagen(const QString& nombre, const QString& caption, QWidget* padre)
    : QPushButton(caption, padre) {
    setObjectName(nombre);
    setProperty("grafico", true);
    setIconSize(QSize(24, 24));
    nombrarAccesible();
}

bool BotonImagen::event(QEvent* evento) {
    const bool resultado = QPushButton::event(evento);
    if (evento->type() == QEvent::ToolTipChange)
        nombrarAccesible();
    return resultado;
}

void BotonImagen::nombrarAccesible() {
    QString nombre = toolTip().trimmed();
    if (nombre.isEmpty())
        nombre = text().remove(QLatin1Char('&')).trimmed();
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
