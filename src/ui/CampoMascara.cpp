/*
 * Masked line edit for numbers or short text. Each setter stores its setting and rebuilds the
 * validator. Numbers without limits get a digits-and-comma regex, and numbers with limits get
 * ValidadorNumero, which reads the field's range, decimals and length on every keystroke. Text
 * gets no validator. aplicarMascara rewrites whole numbers to the mask's zero-padded width,
 * guarded by formateando_ so its own setText does not reach the textChanged handler. tecleando_
 * tells that handler whether a change was typed (mask applied on editingFinished) or written by
 * the program (mask applied at once).
 */
#include "ui/CampoMascara.h"

#include "ui/EntradaTeclado.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

class ValidadorNumero : public QValidator {
public:
    explicit ValidadorNumero(const CampoMascara* campo) : QValidator(nullptr), campo_(campo) {}

    State validate(QString& texto, int&) const override {
        if (texto.isEmpty())
            return Acceptable;
        // With 2 decimals the pattern is "^\d*(,\d{0,2})?$", so "12,34" passes and "12,345" is
        // refused.
        const QString forma = campo_->Decimales() > 0
                                  ? QStringLiteral("^\\d*(,\\d{0,%1})?$").arg(campo_->Decimales())
                                  : QStringLiteral("^\\d*$");
        if (!QRegularExpression(forma).match(texto).hasMatch())
            return Invalid;
        if (texto.size() > campo_->maxLength())
            return Invalid;
        // A minimum above the maximum turns the range check off.
        if (!campo_->ControlRango() || campo_->Minimo() > campo_->Maximo())
            return Acceptable;
        const double v = CampoMascara::ValorDe(texto);
        if (v > campo_->Maximo())
            return Invalid;
        // Below the minimum, text is Intermediate only while there is room for another digit. With
        // min 10 and a length of 2, "5" can still become "50". With a length of 1 it is refused.
        if (v < campo_->Minimo())
            return texto.size() < campo_->maxLength() ? Intermediate : Invalid;
        return Acceptable;
    }

    // What is left below the minimum when the field is left counts as nothing entered.
    void fixup(QString& texto) const override {
        // Runs when the field is left on Intermediate text. With min 10, a leftover "5" becomes
        // empty.
        if (campo_->ControlRango() && !texto.isEmpty() &&
            CampoMascara::ValorDe(texto) < campo_->Minimo())
            texto.clear();
    }

private:
    const CampoMascara* campo_;
};

} // namespace

CampoMascara::CampoMascara(QWidget* padre) : QLineEdit(padre) {
    EntradaTeclado::SeleccionarAlEntrar(this);
    actualizarValidador();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (formateando_)
            return;
        // Text written by the program shows with the mask at once; typed text when the
        // field is left.
        if (!tecleando_)
            aplicarMascara();
        Q_EMIT cambio();
    });
    connect(this, &QLineEdit::editingFinished, this, &CampoMascara::aplicarMascara);
}

void CampoMascara::FijarTipo(Tipo tipo) {
    tipo_ = tipo;
    actualizarValidador();
}

void CampoMascara::FijarMascara(const QString& mascara) {
    mascara_ = mascara;
    // A mask "00000" sets the length to 5 unless FijarLargoMaximo was called first.
    if (!largoFijado_ && !mascara.isEmpty())
        setMaxLength(mascara.size());
    aplicarMascara();
}

void CampoMascara::FijarLargoMaximo(int largo) {
    largoFijado_ = true;
    setMaxLength(largo);
}

void CampoMascara::FijarLimites(double minimo, double maximo) {
    minimo_ = minimo;
    maximo_ = maximo;
    hayLimites_ = true;
    actualizarValidador();
}

void CampoMascara::FijarDecimales(int decimales) {
    decimales_ = decimales;
    actualizarValidador();
}

void CampoMascara::FijarControlRango(bool activo) {
    controlRango_ = activo;
    actualizarValidador();
}

bool CampoMascara::DentroDeRango() const {
    if (tipo_ == Tipo::Texto || !controlRango_ || !hayLimites_ || text().isEmpty())
        return true;
    const double v = Valor();
    return v >= minimo_ && v <= maximo_;
}

double CampoMascara::ValorDe(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

void CampoMascara::keyPressEvent(QKeyEvent* evento) {
    // Emitted before QLineEdit handles the key, so listeners see it before the text changes.
    Q_EMIT teclaPulsada(evento->key(), evento->text());
    tecleando_ = true;
    QLineEdit::keyPressEvent(evento);
    tecleando_ = false;
}

// Composed input counts as typing, so its mask is also deferred.
void CampoMascara::inputMethodEvent(QInputMethodEvent* evento) {
    tecleando_ = true;
    QLineEdit::inputMethodEvent(evento);
    tecleando_ = false;
}

void CampoMascara::actualizarValidador() {
    // validator() returns a const pointer; the old one is kept so it can be deleted after
    // replacement.
    QValidator* anterior = const_cast<QValidator*>(validator());
    if (tipo_ == Tipo::Numeros && !hayLimites_)
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(decimales_ > 0 ? QStringLiteral("\\d*(,\\d{0,%1})?").arg(decimales_)
                                              : QStringLiteral("\\d*")),
            this));
    else if (tipo_ == Tipo::Numeros)
        setValidator(new ValidadorNumero(this));
    else
        setValidator(nullptr);
    // ValidadorNumero is built without a parent, so the field adopts it here.
    if (QValidator* nuevo = const_cast<QValidator*>(validator()); nuevo && !nuevo->parent())
        nuevo->setParent(this);
    // Deleted only after setValidator has moved the field to the new validator.
    delete anterior;
}

// "0" places pad with leading zeros to the mask's width; "#" places write the plain number.
void CampoMascara::aplicarMascara() {
    // Decimal numbers, text fields and an empty mask or text are left as typed.
    if (tipo_ != Tipo::Numeros || mascara_.isEmpty() || text().isEmpty() || decimales_ > 0)
        return;
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    if (!digitos.match(text()).hasMatch())
        return;
    QString numero = text();
    // Leading zeros are stripped first. With mask "00000", "0042" becomes "42" and then "00042".
    // With "#####" it becomes "42".
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    const QString deseado = mascara_.contains(QLatin1Char('0'))
                                ? numero.rightJustified(mascara_.size(), QLatin1Char('0'))
                                : numero;
    if (deseado == text())
        return;
    formateando_ = true;
    setText(deseado);
    formateando_ = false;
}
