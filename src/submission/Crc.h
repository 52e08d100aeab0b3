#pragma once
// The integrity checksum of the reference tables, in the manner of CRC-32: a table of 256
// four-byte entries (byte 0 the most significant) built once per object, and a four-byte
// register that starts at 00 FF FF FF and is never shifted between characters (so, past the
// first byte, a result is not the common CRC-32 of the same bytes). The result is the
// register's four bytes as uppercase hexadecimal, each without a leading zero: 4 to 8
// characters.
#include "platform/Conexion.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <array>

class Crc {
public:
    // The carry mask of the table's shift; 0x80 gives the common CRC-32 table.
    static constexpr quint8 MascaraAcarreo = 0x80;

    explicit Crc(quint8 mascaraAcarreo = MascaraAcarreo);

    // Every table of the list, in order; its rows in primary-key order (rowid when it has no
    // primary key), every field from the first column to the last. "Falta tabla " and the
    // index from 0 of the first table that cannot be read.
    QString CrcTablas(plataforma::Conexion& base, const QStringList& tablas) const;
    // The bytes of the file; "No Existe" for an empty path or no such file.
    QString CrcArchivo(const QString& ruta) const;

    // Entry i of the table as a 32-bit value (byte 0 the most significant).
    quint32 Entrada(int i) const;

private:
    // A field as the checksum reads it: null "", a number "#0.00" with ",", a date column's
    // value "dd/MM/yyyy hh:mm:ss", else the text without blanks at both ends.
    static QString TextoDeCampo(const QVariant& valor, bool columnaFecha);

    using Bytes4 = std::array<quint8, 4>;

    static Bytes4 RegistroInicial();
    // Every byte XORed with FF, then written as text.
    static QString Resultado(Bytes4 r);
    void Aplicar(Bytes4& r, quint8 x) const;
    void CrcTabla(plataforma::Conexion& base, const QString& tabla, Bytes4& r, quint8& x) const;

    std::array<Bytes4, 256> tabla_{};
};
