#pragma once
// The side-bar picture of the record screens ("PicBarra"): as tall as the screen's content,
// not the other way round. It shows the picture's foot (the program's name), cropping the
// plain top when the screen is shorter than the picture and drawing it on up to the top of
// the content when the screen is taller.
#include <QLabel>

class BarraLateral : public QLabel {
public:
    explicit BarraLateral(QWidget* padre = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
};
