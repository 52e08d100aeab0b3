/*
 * Computes the checksum bit by bit: each byte enters the register's high byte, then eight shifts
 * follow, each XORing 0x1021 when the top bit was set.
 */
#include "submission/Quorvel.h"

namespace quorvel {

qint16 ordinal2(const QString& a, const QString& b, const QString& c, const QString& d) {
    const QByteArray bytes = (a + b + c + d).toLatin1();
    quint16 crc = 0xFFFF;
    for (char byte : bytes) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return qint16(crc);
}

} // namespace quorvel
