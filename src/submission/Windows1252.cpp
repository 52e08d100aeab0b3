/*
 * Converts text to Windows-1252 bytes with its own table: one byte per character, code points the
 * code page shares with Unicode kept as they are, the 80–9F characters found through a lookup
 * table, anything else turned into "?".
 */
#include "submission/Windows1252.h"

namespace Windows1252 {

namespace {

// The characters of bytes 80 to 9F; 0 where the code page leaves the byte undefined.
constexpr char16_t Altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char Byte(char16_t u) {
    // Below 0x80 and from A0 to FF the code page and Unicode agree, so the byte is the code point
    // itself: U+00E9 gives 0xE9.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    // Table position i stands for byte 0x80 + i: U+20AC sits at 0 and gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (Altos[i] != 0 && Altos[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray Codificar(const QString& texto) {
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A well-formed pair is skipped as one character, so it yields one "?".
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        r += c.isSurrogate() ? '?' : Byte(c.unicode());
    }
    return r;
}

} // namespace Windows1252
