/*
 * A line edit for CUIT numbers that accepts up to 13 digits or dashes, reformats the text once
 * Cuit::Digitos yields digits, and flags a complete but invalid CUIT through its tooltip and the
 * "enError" property. Every text change runs darFormato then marcarError; changing the admitted
 * kinds, the dashes switch or the error text reruns the matching step.
 */
#include "ui/CampoCuit.h"

#include "ui/EntradaTeclado.h"

#include <QRegularExpressionValidator>

CampoCuit::CampoCuit(QWidget* padre) : QLineEdit(padre) {
    EntradaTeclado::SeleccionarAlEntrar(this);
    setMaxLength(13);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,13}")), this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        darFormato();
        marcarError();
    });
}

void CampoCuit::FijarAdmitidos(unsigned tipos) {
    admitidos_ = tipos & Cuit::Todos;
    marcarError();
}

void CampoCuit::Admitir(Cuit::Tipo tipo, bool admitir) {
    FijarAdmitidos(admitir ? (admitidos_ | tipo) : (admitidos_ & ~unsigned(tipo)));
}

void CampoCuit::FijarGuiones(bool mostrar) {
    guiones_ = mostrar;
    darFormato();
}

void CampoCuit::FijarTextoError(const QString& texto) {
    textoError_ = texto;
    marcarError();
}

bool CampoCuit::Validar() const {
    return Cuit::EsValido(text(), admitidos_);
}

// Once the eleven digits are complete they take the form the dashes switch asks for.
void CampoCuit::darFormato() {
    // setText below emits textChanged, which calls darFormato again; this flag stops that
    // re-entry.
    if (formateando_)
        return;
    const QString digitos = Cuit::Digitos(text());
    if (digitos.isEmpty())
        return;
    const QString deseado = guiones_ ? Cuit::ConGuiones(digitos) : digitos;
    if (deseado == text())
        return;
    formateando_ = true;
    setText(deseado);
    formateando_ = false;
}

void CampoCuit::marcarError() {
    const bool completo = !Cuit::Digitos(text()).isEmpty();
    // An empty error text turns the error marking off altogether.
    const bool error = completo && !Validar() && !textoError_.isEmpty();
    // The tooltip in place before an error is saved and restored when the error clears; checking
    // the property first keeps a repeated error from saving the error text over it.
    if (!error && property("enError").toBool()) {
        setToolTip(tooltipPropio_);
        setProperty("enError", false);
    } else if (error && !property("enError").toBool()) {
        tooltipPropio_ = toolTip();
        setToolTip(textoError_);
        setProperty("enError", true);
    }
}
