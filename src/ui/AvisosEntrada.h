#pragma once
// What a field says when it changes or refuses what was typed, so that nothing typed is
// lost without a sign: letters with accents written as their plain letter, and the field's
// maximum length reached. The sign is a tip beside the field and a beep; the field keeps the
// notice as its tool tip and accessible description.
#include <QString>
#include <QValidator>

class QLineEdit;

namespace AvisosEntrada {

// The tip shown beside the field (QToolTip), with a beep.
void Avisar(QLineEdit* campo, const QString& texto);

// The text with every letter with an accent or a tilde as its plain letter ("Córdoba" gives
// "Cordoba", "ñ" gives "n"); the other characters unchanged.
QString SinAcentos(const QString& texto);

// The field tells "Este campo admite hasta N caracteres." when a key is refused because the
// field is full.
void AvisarLargoMaximo(QLineEdit* campo);

// Admits the characters of a pattern (a character class with its repetition, such as
// "[ A-Za-z]*"); letters with accents are first written as their plain letter, and the
// field then tells "Las letras con acento se escriben sin acento." Installs itself on the
// field.
class ValidadorSinAcentos : public QValidator {
    Q_OBJECT
public:
    ValidadorSinAcentos(const QString& patron, QLineEdit* campo);
    State validate(QString& entrada, int& posicion) const override;

private:
    QRegularExpressionValidator* base_;
    QLineEdit* campo_;
};

} // namespace AvisosEntrada
