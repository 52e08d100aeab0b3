#include "platform/ArchivoNuevo.h"

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <QFileInfo>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int kNombresPosibles = 100;

#ifndef Q_OS_WIN
// The read and write bits of owner, group and others; Qt keeps each class's rwx in the order
// of the system's bits (owner at 12, group at 4, others at 0). Execution is never given.
mode_t Modo(QFileDevice::Permissions p) {
    const auto bits = static_cast<mode_t>(p.toInt());
    return (((bits >> 12) & 6) << 6) | (((bits >> 4) & 6) << 3) | (bits & 6);
}

// A leftover that may be removed: a regular file (not a link) of this user.
bool EsSobranteNuestro(const QByteArray& ruta) {
    struct stat st {};
    return ::lstat(ruta.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid();
}
#endif

// Creates `nombre` exclusively and opens `archivo` on it for unbuffered writing. 0 on
// success; EEXIST when the name is taken by anything but a leftover regular file of this
// user (which is removed); else the system's code.
int Crear(QFile& archivo, const QString& nombre, QFileDevice::Permissions permisos) {
#ifdef Q_OS_WIN
    for (int intento = 0; intento < 2; ++intento) {
        archivo.setFileName(nombre);
        if (archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                         permisos))
            return 0;
        const int codigo = static_cast<int>(GetLastError());
        if (codigo != ERROR_FILE_EXISTS && codigo != ERROR_ALREADY_EXISTS)
            return codigo != 0 ? codigo : EIO;
        // A leftover regular file of an earlier run is removed; anything else is passed by.
        const QFileInfo info(nombre);
        if (intento > 0 || info.isSymLink() || info.isJunction() || !info.isFile() ||
            !QFile::remove(nombre))
            break;
    }
    return EEXIST;
#else
    const QByteArray ruta = QFile::encodeName(nombre);
    for (int intento = 0; intento < 2; ++intento) {
        const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              Modo(permisos));
        if (fd >= 0) {
            // A private file gets exactly its mode, whatever the user's umask; a shared one is
            // left to the umask, as any new file of the user.
            if ((Modo(permisos) & (S_IRWXG | S_IRWXO)) == 0)
                ::fchmod(fd, Modo(permisos));
            archivo.setFileName(nombre);
            if (!archivo.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                              QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                ::unlink(ruta.constData());
                return EIO;
            }
            return 0;
        }
        if (errno != EEXIST)
            return errno != 0 ? errno : EIO;
        if (intento > 0 || !EsSobranteNuestro(ruta) || ::unlink(ruta.constData()) != 0)
            break;
    }
    return EEXIST;
#endif
}

} // namespace

ArchivoNuevo::ArchivoNuevo(QString final, QString sufijo, QFileDevice::Permissions permisos)
    : final_(std::move(final)), sufijo_(std::move(sufijo)), permisos_(permisos) {}

ArchivoNuevo::~ArchivoNuevo() {
    Descartar();
}

bool ArchivoNuevo::Fallo(int codigo) {
    error_ = codigo != 0 ? codigo : EIO;
    return false;
}

bool ArchivoNuevo::Abrir() {
    Descartar();
    escritos_ = 0;
    error_ = 0;
    for (int n = 1; n <= kNombresPosibles; ++n) {
        const QString nombre =
            final_ + sufijo_ + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n));
        const int codigo = Crear(archivo_, nombre, permisos_);
        if (codigo == 0) {
            temporal_ = nombre;
            return true;
        }
        if (codigo != EEXIST)
            return Fallo(codigo);
    }
    return Fallo(EEXIST);
}

int ArchivoNuevo::CrearVacio(const QString& ruta, QFileDevice::Permissions permisos) {
    QFile archivo;
    const int codigo = Crear(archivo, ruta, permisos);
    archivo.close();
    return codigo;
}

bool ArchivoNuevo::Escribir(const QByteArray& datos) {
    const qint64 escrito = archivo_.write(datos);
    if (escrito > 0)
        escritos_ += escrito;
    if (escrito != datos.size()) {
#ifdef Q_OS_WIN
        return Fallo(static_cast<int>(GetLastError()));
#else
        return Fallo(errno != 0 ? errno : ENOSPC);
#endif
    }
    return true;
}

bool ArchivoNuevo::Confirmar(bool sincronizar) {
    if (!archivo_.isOpen())
        return Fallo(EBADF);
#ifdef Q_OS_WIN
    if (sincronizar &&
        !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(archivo_.handle())))) {
        const int codigo = static_cast<int>(GetLastError());
        Descartar();
        return Fallo(codigo);
    }
    archivo_.close();
    if (!MoveFileExW(reinterpret_cast<LPCWSTR>(temporal_.utf16()),
                     reinterpret_cast<LPCWSTR>(final_.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const int codigo = static_cast<int>(GetLastError());
        Descartar();
        return Fallo(codigo);
    }
#else
    if (sincronizar && ::fsync(archivo_.handle()) != 0) {
        const int codigo = errno;
        Descartar();
        return Fallo(codigo);
    }
    archivo_.close();
    // rename replaces a link at the final name, never what it points to.
    if (::rename(QFile::encodeName(temporal_).constData(),
                 QFile::encodeName(final_).constData()) != 0) {
        const int codigo = errno;
        Descartar();
        return Fallo(codigo);
    }
#endif
    temporal_.clear();
    return true;
}

void ArchivoNuevo::Descartar() {
    if (archivo_.isOpen())
        archivo_.close();
    if (!temporal_.isEmpty()) {
#ifdef Q_OS_WIN
        QFile::remove(temporal_);
#else
        ::unlink(QFile::encodeName(temporal_).constData());
#endif
        temporal_.clear();
    }
}
