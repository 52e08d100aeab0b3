/*
 * Normalises a CUIT text to eleven digits, classifies its two-digit prefix as one bit of Tipo, and
 * checks the modulo-11 digit. EsValido needs all three to pass and the kind to be among the
 * admitted bits. ConGuiones reformats through the same normalisation.
 */
#include "platform/Cuit.h"

namespace Cuit {

QString Digitos(const QString& texto) {
    QString t = texto.trimmed();
    // Dashes are accepted only at positions 2 and 11 of a 13-character text: "20-12345678-6"
    // becomes "20123456786".
    if (t.size() == 13 && t.at(2) == QLatin1Char('-') && t.at(11) == QLatin1Char('-'))
        t = t.left(2) + t.mid(3, 8) + t.right(1);
    if (t.size() != 11)
        return {};
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return t;
}

unsigned TipoDe(const QString& digitos) {
    const QString p = digitos.left(2);
    if (p == u"20" || p == u"23" || p == u"24" || p == u"27")
        return FisicaNacional;
    if (p == u"30" || p == u"33" || p == u"34")
        return JuridicaNacional;
    if (p == u"50")
        return FisicaExtranjera;
    if (p == u"55")
        return JuridicaExtranjera;
    return 0;
}

bool DigitoVerificadorValido(const QString& digitos) {
    if (digitos.size() != 11)
        return false;
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (digitos.at(i).unicode() - '0') * pesos[i];
    // Example: 2012345678 weighs to 148, and 148 % 11 is 5, so the check digit is 6. A remainder
    // of 0 gives 11, stored as 0; a remainder of 1 gives 10, which no digit can match.
    int dv = 11 - suma % 11;
    if (dv == 11)
        dv = 0;
    if (dv == 10)
        return false;
    return dv == digitos.at(10).unicode() - '0';
}

bool EsValido(const QString& texto, unsigned admitidos) {
    const QString d = Digitos(texto);
    if (d.isEmpty() || !DigitoVerificadorValido(d))
        return false;
    return (TipoDe(d) & admitidos) != 0;
}

QString ConGuiones(const QString& texto) {
    const QString d = Digitos(texto);
    if (d.isEmpty())
        return texto;
    return d.left(2) + QLatin1Char('-') + d.mid(2, 8) + QLatin1Char('-') + d.right(1);
}

} // namespace Cuit
