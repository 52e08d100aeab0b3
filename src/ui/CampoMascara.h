#pragma once
// The masked field, for numbers or short texts. The text is read and written as a string;
// Valor() is its numeric value, an empty text being 0.
// Numbers: digits (and "," with decimals), at most the maximum length. With the range check
// on, a value above the maximum cannot be typed, and one below the minimum is emptied when
// the field is left or Enter is pressed. The display mask "000..." writes the number with
// leading zeros to the mask's width when the field is left; "###..." writes it plainly.
#include <QLineEdit>

class CampoMascara : public QLineEdit {
    Q_OBJECT
public:
    enum class Tipo { Numeros, Texto };

    explicit CampoMascara(QWidget* padre = nullptr);

    void FijarTipo(Tipo tipo);
    Tipo tipo() const { return tipo_; }
    // Also sets the maximum length to the mask's when none was set.
    void FijarMascara(const QString& mascara);
    const QString& Mascara() const { return mascara_; }
    void FijarLargoMaximo(int largo);
    void FijarLimites(double minimo, double maximo);
    double Minimo() const { return minimo_; }
    double Maximo() const { return maximo_; }
    void FijarDecimales(int decimales);
    int Decimales() const { return decimales_; }
    void FijarControlRango(bool activo);
    bool ControlRango() const { return controlRango_; }

    double Valor() const { return ValorDe(text()); }
    // True when the value lies within the limits (always with the range check off, and for
    // texts and the empty text).
    bool DentroDeRango() const;

    // The numeric value of a text ("," or "." as decimal point); 0 when empty or not a number.
    static double ValorDe(const QString& texto);

Q_SIGNALS:
    // The text changed, by the user or by the program.
    void cambio();
    // A key was pressed in the field (before the field handles it).
    void teclaPulsada(int tecla, const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;

private:
    void aplicarMascara();
    void actualizarValidador();

    Tipo tipo_ = Tipo::Numeros;
    QString mascara_;
    double minimo_ = 0;
    double maximo_ = 0;
    bool hayLimites_ = false;
    int decimales_ = 0;
    bool controlRango_ = true;
    bool largoFijado_ = false;
    bool formateando_ = false;
    bool tecleando_ = false;
};
