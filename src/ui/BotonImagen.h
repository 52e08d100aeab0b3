#pragma once
// A graphical button of a screen's bar: a picture and no caption once the screen is dressed.
// Its accessible name follows its tooltip ("Nuevo (Ctrl + N)"), so a screen reader can name
// it although it shows no text.
#include <QPushButton>

#include <initializer_list>

class QHBoxLayout;

class BotonImagen : public QPushButton {
    Q_OBJECT
public:
    // The caption is kept until Formularios::VestirFormulario clears it; it names the
    // button while it has no tooltip.
    explicit BotonImagen(const QString& nombre, const QString& caption = {},
                         QWidget* padre = nullptr);

    // The one size of the buttons of a screen's bar, on every screen: 660 twips square.
    void DeBarra();

protected:
    bool event(QEvent* evento) override;

private:
    void nombrarAccesible();
};

// A bar button whose click runs one of the screen's handlers; its parent is the screen
// unless another is given.
template <class Pantalla>
BotonImagen* CrearBoton(Pantalla* pantalla, const QString& nombre, const QString& caption,
                        void (Pantalla::*clic)(), QWidget* padre = nullptr) {
    auto* b = new BotonImagen(nombre, caption, padre ? padre : pantalla);
    b->DeBarra();
    QObject::connect(b, &QPushButton::clicked, pantalla, clic);
    return b;
}

// A row of buttons at the right, in the order given (a screen's Accept / Cancel row).
QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones);
