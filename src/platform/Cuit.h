#pragma once
// The CUIT validity test shared by the CUIT field and the submission's checks:
// eleven digits (dashes allowed as "xx-xxxxxxxx-x"), check digit modulo 11 with weights
// 5,4,3,2,7,6,5,4,3,2, and the kind of person given by the first two digits.
#include <QString>

namespace Cuit {

enum Tipo : unsigned {
    FisicaNacional = 1,  // 20, 23, 24, 27
    JuridicaNacional = 2, // 30, 33, 34
    FisicaExtranjera = 4, // 50
    JuridicaExtranjera = 8, // 55
    Todos = 15
};

// The eleven digits without dashes, or empty when the text is not a CUIT's shape.
QString Digitos(const QString& texto);
// Kind of person of a CUIT's eleven digits; 0 when the prefix is none of the above.
unsigned TipoDe(const QString& digitos);
bool DigitoVerificadorValido(const QString& digitos);
// True when the text is a well-formed CUIT with a valid check digit, of an admitted kind.
bool EsValido(const QString& texto, unsigned admitidos = Todos);
// "xx-xxxxxxxx-x" from eleven digits (other texts come back unchanged).
QString ConGuiones(const QString& texto);

} // namespace Cuit
