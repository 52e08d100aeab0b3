#include "ui/BarraLateral.h"

#include <QPainter>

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

// The picture drawn by its foot: QLabel crops a picture of a denser screen (double size)
// from the wrong row, which on a short screen cut the program's name. The painter places it
// in the widget's own units whatever the picture's density.
void BarraLateral::paintEvent(QPaintEvent*) {
    const QPixmap imagen = pixmap();
    if (imagen.isNull())
        return;
    const QSizeF tam = imagen.deviceIndependentSize();
    QPainter pintor(this);
    const qreal x = (width() - tam.width()) / 2;
    const qreal arriba = height() - tam.height();
    pintor.drawPixmap(QPointF(x, arriba), imagen);
    // A screen taller than the picture: the bar still starts at the top of the content, its
    // plain top (the picture's first row, the same all the way down to the name) drawn on
    // above the picture.
    if (arriba > 0)
        pintor.drawPixmap(QRectF(x, 0, tam.width(), arriba + 1), imagen,
                          QRectF(0, 0, imagen.width(), 1));
}
