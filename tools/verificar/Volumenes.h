#pragma once
// The volumes of a submission file: each opens with a 20-byte header ("HEAD10 ", its number,
// the count of volumes, the record count, LF); every volume but the last of several holds
// 1,400,000 bytes. Their bodies, joined in order, make the packed body.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Informe;

namespace Volumenes {

constexpr qint64 Capacidad = 1400000;
constexpr qint64 LargoCabecera = 20;

struct Volumen {
    QString nombre; // the file's name, without its folder
    int numero = 0;
    int cantidad = 0;
    qint64 registros = 0;
};

struct Lectura {
    QList<Volumen> volumenes;
    // The packed body; none when the volumes cannot be read or put together.
    std::optional<QByteArray> cuerpo;
};

// Reads the files, given in order, and checks their headers, numbering and sizes.
Lectura Leer(const QStringList& rutas, Informe& informe);

} // namespace Volumenes
