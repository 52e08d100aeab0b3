/*
 * Takes the lock that guards a single running copy and holds it for the object's life. On Windows
 * a QLockFile is tried once without waiting. On POSIX the file is checked with lstat, opened or
 * created without following links or blocking, rechecked with fstat, and locked with a
 * non-blocking exclusive flock. The descriptor stays open until the destructor. Tomar reports the
 * outcome as an Estado, with tipo_ or numero_ holding the detail.
 */
#include "platform/Candado.h"

#include <QFile>
#include <QLockFile>
#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
QString TipoDe(mode_t modo) {
    if (S_ISDIR(modo))
        return QStringLiteral("una carpeta");
    if (S_ISLNK(modo))
        return QStringLiteral("un enlace");
    return QStringLiteral("un archivo especial");
}
#endif

} // namespace

Candado::Candado(QString ruta) : ruta_(std::move(ruta)) {}

Candado::~Candado() {
#ifndef Q_OS_WIN
    if (fd_ >= 0)
        ::close(fd_); // the lock goes with the descriptor
#endif
}

Candado::Estado Candado::Tomar() {
#ifdef Q_OS_WIN
    candado_ = std::make_unique<QLockFile>(ruta_);
    candado_->setStaleLockTime(0);
    if (candado_->tryLock(0))
        return Estado::Tomado;
    // Any failure on Windows records EACCES as the system code.
    numero_ = EACCES;
    return candado_->error() == QLockFile::LockFailedError ? Estado::EnUso : Estado::Error;
#else
    const QByteArray nombre = QFile::encodeName(ruta_);
    struct stat st {};
    // lstat catches a folder, link or device before anything is opened; a missing name passes on
    // to open, which creates it.
    if (::lstat(nombre.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        tipo_ = TipoDe(st.st_mode);
        return Estado::NoEsArchivo;
    }
    // O_NOFOLLOW makes a link placed after the lstat fail with ELOOP, reported as a link.
    // O_NONBLOCK keeps a FIFO from stalling the open.
    const int fd =
        ::open(nombre.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        numero_ = errno;
        if (numero_ == ELOOP) {
            tipo_ = TipoDe(S_IFLNK);
            return Estado::NoEsArchivo;
        }
        return Estado::Error;
    }
    // fstat checks what was actually opened, not what the name held earlier.
    if (::fstat(fd, &st) != 0) {
        numero_ = errno;
        ::close(fd);
        return Estado::Error;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        tipo_ = TipoDe(st.st_mode);
        return Estado::NoEsArchivo;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        // EWOULDBLOCK means another process holds the lock, so Tomar answers at once instead of
        // waiting.
        if (e == EWOULDBLOCK)
            return Estado::EnUso;
        numero_ = e;
        return Estado::Error;
    }
    fd_ = fd;
    // The number of the process that holds it, for a person who looks; never read back.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd_, 0) == 0 && ::write(fd_, pid.constData(), size_t(pid.size())) < 0) {
        // what the file says is only a note
    }
    return Estado::Tomado;
#endif
}
