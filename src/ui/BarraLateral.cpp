#include "ui/BarraLateral.h"

BarraLateral::BarraLateral(QWidget* padre) : QLabel(padre) {
    setObjectName(QStringLiteral("PicBarra"));
    setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
}

// The picture's width; no height of its own, so the screen's content sets it.
QSize BarraLateral::sizeHint() const {
    return QSize(QLabel::sizeHint().width(), 0);
}

QSize BarraLateral::minimumSizeHint() const {
    return QSize(QLabel::minimumSizeHint().width(), 0);
}
