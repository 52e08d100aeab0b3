#include "ui/AvisosEntrada.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>

namespace AvisosEntrada {

void Avisar(QLineEdit* campo, const QString& texto) {
    QApplication::beep();
    // The field keeps the notice as its tip and its description, for the pointer and for
    // screen readers, after the shown tip is gone.
    campo->setToolTip(texto);
    campo->setAccessibleDescription(texto);
    QToolTip::showText(campo->mapToGlobal(QPoint(0, campo->height())), texto);
}

QString SinAcentos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (!c.isLetter() || c.decompositionTag() != QChar::Canonical) {
            r += c;
            continue;
        }
        // The canonical decomposition starts with the plain letter; the marks follow.
        const QString partes = c.decomposition();
        r += partes.isEmpty() ? c : partes.at(0);
    }
    return r;
}

void AvisarLargoMaximo(QLineEdit* campo) {
    QObject::connect(campo, &QLineEdit::inputRejected, campo, [campo] {
        if (campo->text().size() >= campo->maxLength())
            Avisar(campo, QStringLiteral("Este campo admite hasta %1 caracteres.")
                              .arg(campo->maxLength()));
    });
}

ValidadorSinAcentos::ValidadorSinAcentos(const QString& patron, QLineEdit* campo)
    : QValidator(campo),
      base_(new QRegularExpressionValidator(QRegularExpression(patron), this)), campo_(campo) {
    campo->setValidator(this);
}

QValidator::State ValidadorSinAcentos::validate(QString& entrada, int& posicion) const {
    const QString llano = SinAcentos(entrada);
    if (llano != entrada) {
        entrada = llano;
        // Told once the field has taken the text.
        QLineEdit* campo = campo_;
        QTimer::singleShot(0, campo, [campo] {
            Avisar(campo, QStringLiteral("Las letras con acento se escriben sin acento."));
        });
    }
    return base_->validate(entrada, posicion);
}

} // namespace AvisosEntrada
