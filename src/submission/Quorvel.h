#pragma once
// The core of the verifier number: one function, used wherever that number is computed.
#include <QString>
#include <QtGlobal>

namespace quorvel {

// CRC-16/CCITT-FALSE (polynomial 1021, start FFFF, no reflection, no final XOR) over the four
// texts joined, each as single-byte (Latin-1) characters, read as a signed 16-bit number.
qint16 ordinal2(const QString& a, const QString& b, const QString& c, const QString& d);

} // namespace quorvel
