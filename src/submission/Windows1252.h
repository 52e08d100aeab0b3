#pragma once
// Text as the submission file carries it: one byte per character in Windows-1252. Our own
// table, so the bytes do not depend on the converters a Qt build happens to carry.
#include <QByteArray>
#include <QString>

namespace Windows1252 {

// One byte per character; a character outside the code page (a C1 control, a character of
// another script, a pair of surrogates or a lone one) becomes "?".
QByteArray Codificar(const QString& texto);

} // namespace Windows1252
