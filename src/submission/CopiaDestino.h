#pragma once
// What the destination copy rests on, without a screen: the volume header, the error table
// and its numbering of the system's errors, the split of a body over volumes, and a file
// that is written under a temporary name and takes its final name only when complete.
#include "platform/ArchivoNuevo.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace CopiaDestino {

// The header line with its LF.
constexpr qint64 LargoCabecera = 20;

// "HEAD10 ", the volume number "00", a blank, the count of volumes "00", a blank, the record
// count "000000": 19 characters (the volume number comes first in the text).
QString cabeceraVolumen(qint16 cantVolumenes, qint16 nroVolumen, qint32 cantReg);
// The header as written: its 19 characters and LF.
QByteArray LineaCabecera(qint16 cantVolumenes, qint16 nroVolumen, qint32 cantReg);

// The copy's message for an error number (0, 52, 57, 61, 63-68, 70, 71 have their own);
// any other number reads "<number>: Error de grabación.".
QString MensajeDeError(int numero);

// The table's number for a system error code (errno; GetLastError on Windows): no space 61,
// write-protected or read-only or denied 70, medium or path missing 71, input/output 57,
// device gone 68, bad name 64, too many files 67, already exists 58 (the run-time number of
// "file already exists"). Any other code c becomes 1000 + c, so that it never reads as one
// of the table's.
int NumeroDeError(int codigoSistema);
// The number of the last failed system call of this thread.
int UltimoError();

// A body of `largo` bytes over volumes of `capacidad` bytes, each opening with a header:
// m0 = largo / capacidad rounded up, then the count m = (largo + header x m0) / capacidad
// rounded up (at least one), and the total written, largo + header x m.
struct Reparto {
    qint64 m0 = 0;
    qint64 m = 0;
    qint64 total = 0;
};
Reparto Repartir(qint64 largo, qint64 capacidad);

// The folder tab's words for the same numbers: a folder is neither a diskette nor a drive.
// 21 (a folder holds the final name) and 70 (the folder cannot be written) have their own.
QString MensajeDeCarpeta(int numero, const QString& archivo);

// Where a copy goes: a removable volume (the volume tab's messages) or a folder.
enum class Medio { Volumen, Carpeta };

// The destination file of a copy: written under a temporary name created exclusively beside
// it (ArchivoNuevo), flushed to the medium and renamed over `destino` by Confirmar, so a file
// it replaces stays whole until the new one is. Destroyed unconfirmed, it removes what it
// wrote. Failures throw plataforma::ErrorBase with the table's number and the medium's message.
class ArchivoDestino {
public:
    explicit ArchivoDestino(QString destino, Medio medio = Medio::Volumen);
    ~ArchivoDestino();
    ArchivoDestino(const ArchivoDestino&) = delete;
    ArchivoDestino& operator=(const ArchivoDestino&) = delete;

    void Abrir();
    void Escribir(const QByteArray& datos);
    qint64 Largo() const { return archivo_.Escritos(); }
    void Confirmar();
    void Descartar();

private:
    [[noreturn]] void Fallar(int codigoSistema);

    QString destino_;
    Medio medio_;
    ArchivoNuevo archivo_;
};

} // namespace CopiaDestino
