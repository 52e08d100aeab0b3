#include "platform/Texto.h"

namespace plataforma {

// Replaces each C0 or C1 control, format mark, and line or paragraph separator in place with a
// space, so the text keeps its length.
QString SinControles(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 0x7F && u <= 0x9F) || c.category() == QChar::Other_Format ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return r;
}

} // namespace plataforma
