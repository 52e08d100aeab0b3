/*
 * Turns system error codes into the copy's table numbers and Spanish messages, builds the volume
 * header line, splits a body over volumes, and wraps ArchivoNuevo in ArchivoDestino.
 * ArchivoDestino is used in order: Abrir, then Escribir as often as needed, then Confirmar. Any
 * failing step goes through Fallar, which discards the partial file and throws ErrorBase with the
 * number and the medium's message.
 */
#include "submission/CopiaDestino.h"

#include "platform/ErrorBase.h"

#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace CopiaDestino {

namespace {

// Pads on the left to the width without cutting: 7 at width 2 gives "07", while 123 gives "123".
QString Ceros(qint64 valor, int ancho) {
    return QString::number(valor).rightJustified(ancho, u'0');
}

// Where the system code says which entry of the table it is; 0 when none.
int NumeroDeTabla(int c) {
#ifdef Q_OS_WIN
    switch (c) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return 61;
    case ERROR_WRITE_PROTECT:
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return 70;
    case ERROR_NOT_READY:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return 71;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return 57;
    case ERROR_DEV_NOT_EXIST:
    case ERROR_INVALID_DRIVE:
        return 68;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return 64;
    case ERROR_TOO_MANY_OPEN_FILES:
        return 67;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return 58;
    // An unlisted code gives -1, which NumeroDeError turns into 1000 plus the code; 0 is returned
    // only for success.
    default:
        return -1;
    }
#else
    switch (c) {
    case 0:
        return 0;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EROFS:
    case EACCES:
    case EPERM:
        return 70;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return 71;
    case EIO:
        return 57;
    case ENODEV:
        return 68;
    case ENAMETOOLONG:
    case EINVAL:
        return 64;
    case EMFILE:
    case ENFILE:
        return 67;
    case EEXIST:
        return 58;
    default:
        return -1;
    }
#endif
}

using plataforma::ErrorBase;

} // namespace

// Three volumes, volume two and 1500 records give "HEAD10 02 03 001500".
QString cabeceraVolumen(qint16 cantVolumenes, qint16 nroVolumen, qint32 cantReg) {
    return QStringLiteral("HEAD10 ") + Ceros(nroVolumen, 2) + QLatin1Char(' ') +
           Ceros(cantVolumenes, 2) + QLatin1Char(' ') + Ceros(cantReg, 6);
}

QByteArray LineaCabecera(qint16 cantVolumenes, qint16 nroVolumen, qint32 cantReg) {
    return cabeceraVolumen(cantVolumenes, nroVolumen, cantReg).toLatin1() + '\n';
}

QString MensajeDeError(int numero) {
    static const struct {
        QList<int> numeros;
        const char* texto;
    } kMensajes[] = {
        {{0}, "El proceso finalizó exitosamente."},
        {{52, 71}, "Disquete no insertado o defectuoso."},
        {{57}, "Disquetera en mal funcionamiento."},
        {{61}, "No hay suficiente espacio disponible en la unidad destino."},
        {{63, 64, 65, 66, 67}, "Error de grabación."},
        {{68}, "Disquetera no disponible."},
        {{70}, "Disquete protegido contra escritura."},
    };
    // A linear search through the entries. 58 is in none of them and reads "58: Error de
    // grabación.", and so does any 1000-plus number.
    for (const auto& m : kMensajes)
        if (m.numeros.contains(numero))
            return QString::fromUtf8(m.texto);
    return QString::number(numero) + QStringLiteral(": Error de grabación.");
}

int NumeroDeError(int codigoSistema) {
    const int numero = NumeroDeTabla(codigoSistema);
    // Code 0 maps to 0 on both systems, while an unlisted errno 95 becomes 1095.
    return numero >= 0 ? numero : 1000 + codigoSistema;
}

int UltimoError() {
#ifdef Q_OS_WIN
    // Must be read right after the failing call, before another system call replaces it.
    return static_cast<int>(GetLastError());
#else
    return errno;
#endif
}

// capacidad must be positive, since it divides. Example: 590 bytes on 300-byte volumes give m0 =
// 2, then (590 + 40 + 299) / 300 = 3 volumes, because the two headers push the body past two
// volumes; total is 650. An empty body still gives one volume and 20 bytes.
Reparto Repartir(qint64 largo, qint64 capacidad) {
    Reparto r;
    r.m0 = (largo + capacidad - 1) / capacidad;
    r.m = qMax<qint64>(1, (largo + LargoCabecera * r.m0 + capacidad - 1) / capacidad);
    r.total = largo + LargoCabecera * r.m;
    return r;
}

QString MensajeDeCarpeta(int numero, const QString& archivo) {
    switch (numero) {
    case 0:
        return MensajeDeError(0);
    // The only message that names the file: a folder already holds the final name.
    case 21:
        return QStringLiteral("Ya existe una carpeta llamada ") + archivo +
               QStringLiteral(" en la carpeta de destino. Elija otra carpeta de destino.");
    case 52:
    case 71:
        return QStringLiteral("La carpeta de destino no existe o no está disponible.");
    case 57:
        return QStringLiteral("Error de lectura o escritura en la unidad de la carpeta de "
                              "destino.");
    case 61:
        return MensajeDeError(61);
    case 64:
        return QStringLiteral("El nombre del archivo no es válido en la carpeta de destino.");
    case 68:
        return QStringLiteral("La unidad de la carpeta de destino no está disponible.");
    case 70:
        return QStringLiteral("No se puede grabar en la carpeta de destino: es de solo lectura "
                              "o no tiene permiso para escribir en ella.");
    default:
        return QString::number(numero) +
               QStringLiteral(": No se pudo grabar el archivo en la carpeta de destino.");
    }
}

// destino_ is declared before archivo_, so it is already built when ArchivoNuevo receives it.
// ArchivoNuevo also gets the ".parcial" suffix and read-write permission for owner, group and
// others.
ArchivoDestino::ArchivoDestino(QString destino, Medio medio)
    : destino_(std::move(destino)), medio_(medio),
      archivo_(destino_, QStringLiteral(".parcial"),
               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                   QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther) {}

ArchivoDestino::~ArchivoDestino() {
    Descartar();
}

void ArchivoDestino::Fallar(int codigoSistema) {
    int numero = NumeroDeError(codigoSistema);
#ifndef Q_OS_WIN
    // Writing onto a folder's name reports 21.
    if (codigoSistema == EISDIR)
        numero = 21;
#endif
    // Checked on every system because Windows has no EISDIR: a destination that is a folder reads
    // 21 whatever the code.
    if (QFileInfo(destino_).isDir())
        numero = 21;
    // Discarded before the throw, so no partial file remains when the caller catches.
    Descartar();
    throw ErrorBase(numero, medio_ == Medio::Carpeta
                                ? MensajeDeCarpeta(numero, QFileInfo(destino_).fileName())
                                : MensajeDeError(numero));
}

void ArchivoDestino::Abrir() {
    if (!archivo_.Abrir())
        Fallar(archivo_.Error());
}

void ArchivoDestino::Escribir(const QByteArray& datos) {
    if (!archivo_.Escribir(datos))
        Fallar(archivo_.Error());
}

void ArchivoDestino::Confirmar() {
    // A file it replaces keeps its permissions.
    const QFileInfo anterior(destino_);
    // Only a regular file that is not a link lends its permissions; otherwise the new file keeps
    // the ones set at construction.
    if (anterior.isFile() && !anterior.isSymLink())
        archivo_.archivo().setPermissions(anterior.permissions());
    // On the medium before it takes its name: a removable volume is taken away next.
    if (!archivo_.Confirmar(true))
        Fallar(archivo_.Error());
}

void ArchivoDestino::Descartar() {
    archivo_.Descartar();
}

} // namespace CopiaDestino
