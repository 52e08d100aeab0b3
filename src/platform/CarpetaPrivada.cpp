/*
 * Manages the per-user folders of each installation. CarpetaDeInstalacion names a folder under the
 * application's local data, keyed by the program folder's canonical path. AsegurarCarpetaPrivada
 * creates that folder and any missing parents and, on POSIX, requires a real directory of this
 * user with owner-only bits; any failure throws ErrorBase with an errno and a Spanish message.
 * AnotarCarpetaDelPrograma writes the program path into a note inside the folder.
 * InstalacionesHuerfanas reads the notes of sibling folders to find those whose program folder is
 * gone. ArchivoPropio decides which notes are believed.
 */
#include "platform/CarpetaPrivada.h"

#include "platform/ArchivoNuevo.h"
#include "platform/ErrorBase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plataforma {

namespace {

QString Nativa(const QString& ruta) {
    return QDir::toNativeSeparators(ruta);
}

QString Mayuscula(const QString& texto) {
    // Capitalizes the first character for messages that open with the folder's name, so "la
    // carpeta" becomes "La carpeta".
    return texto.isEmpty() ? texto : texto.at(0).toUpper() + texto.mid(1);
}

// A zero errno is reported as EACCES so the error always carries a code.
[[noreturn]] void NoSePuedeCrear(int numero, const QString& ruta, const QString& nombre) {
    throw ErrorBase(numero ? numero : EACCES,
                    QStringLiteral("No se puede crear %1 %2.").arg(nombre, Nativa(ruta)));
}

} // namespace

QString CarpetaDeInstalacion(const QString& carpetaPrograma) {
    const QFileInfo info(carpetaPrograma);
    // The canonical path is empty when the folder does not exist; the cleaned absolute path stands
    // in so the hash is still defined.
    QString canonica = info.canonicalFilePath();
    if (canonica.isEmpty())
        canonica = QDir::cleanPath(info.absoluteFilePath());
    QString nombre = QFileInfo(canonica).fileName();
    // Every character outside letters, digits, underscore and hyphen becomes "_", and the result
    // is cut to 32 characters. For example, "Mi Programa" becomes "Mi_Programa".
    static const QRegularExpression otros(QStringLiteral("[^A-Za-z0-9_-]"));
    nombre.replace(otros, QStringLiteral("_"));
    nombre = nombre.left(32);
    if (nombre.isEmpty())
        nombre = QStringLiteral("programa");
    // The hash of the full canonical path separates two installations whose folder names are the
    // same; 16 hex digits of it are kept.
    const QByteArray suma =
        QCryptographicHash::hash(QFile::encodeName(canonica), QCryptographicHash::Sha256);
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                           QStringLiteral("/instalaciones/") + nombre + QLatin1Char('-') +
                           QString::fromLatin1(suma.toHex().left(16)));
}

QString AsegurarCarpetaPrivada(const QString& rutaDada, const QString& nombre) {
    const QString ruta = QDir::cleanPath(QFileInfo(rutaDada).absoluteFilePath());
#ifdef Q_OS_WIN
    // On Windows the path is only created when missing; no owner or mode checks follow.
    if (!QFileInfo(ruta).isDir() && !QDir().mkpath(ruta))
        NoSePuedeCrear(EACCES, ruta, nombre);
    return ruta;
#else
    // The missing folders, from the top down: each one made private as it is made.
    QStringList faltan;
    // Climbs until an entry exists (lstat, so a link counts) or the root is reached. For target
    // /a/b/c with only /a present, faltan becomes [/a/b, /a/b/c].
    for (QString r = ruta;; r = QFileInfo(r).absolutePath()) {
        struct stat st {};
        if (::lstat(QFile::encodeName(r).constData(), &st) == 0)
            break;
        faltan.prepend(r);
        if (QFileInfo(r).absolutePath() == r)
            break;
    }
    for (const QString& r : faltan) {
        const QByteArray n = QFile::encodeName(r);
        errno = 0;
        // EEXIST is tolerated, since a folder made by another process is acceptable. The message
        // names the target by nombre and any parent as "la carpeta".
        if (::mkdir(n.constData(), S_IRWXU) != 0 && errno != EEXIST)
            NoSePuedeCrear(errno, r, r == ruta ? nombre : QStringLiteral("la carpeta"));
        struct stat st {};
        // Each folder of this user gets its bits beyond the owner's cleared.
        if (::lstat(n.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            (st.st_mode & 07777) != (st.st_mode & S_IRWXU))
            ::chmod(n.constData(), st.st_mode & S_IRWXU);
    }
    const QByteArray n = QFile::encodeName(ruta);
    struct stat st {};
    // These checks run whether the folder was just made or already there: a link gives ELOOP, a
    // non-folder gives ENOTDIR, and another owner gives EACCES.
    if (::lstat(n.constData(), &st) != 0)
        NoSePuedeCrear(errno, ruta, nombre);
    if (S_ISLNK(st.st_mode))
        throw ErrorBase(ELOOP, QStringLiteral("%1 %2 es un enlace a otro lugar: por seguridad el "
                                              "programa no lo sigue. Quite el enlace para que el "
                                              "programa cree la carpeta.")
                                   .arg(Mayuscula(nombre), Nativa(ruta)));
    if (!S_ISDIR(st.st_mode))
        throw ErrorBase(ENOTDIR, QStringLiteral("En lugar de %1 %2 hay otro tipo de archivo.")
                                     .arg(nombre, Nativa(ruta)));
    if (st.st_uid != ::getuid())
        throw ErrorBase(EACCES, QStringLiteral("%1 %2 pertenece a otro usuario: por seguridad el "
                                               "programa no la usa.")
                                    .arg(Mayuscula(nombre), Nativa(ruta)));
    // Wider modes are narrowed to the owner's bits; a narrower one the user chose (0500) stays.
    if ((st.st_mode & 07777) != (st.st_mode & S_IRWXU) &&
        ::chmod(n.constData(), st.st_mode & S_IRWXU) != 0)
        throw ErrorBase(errno ? errno : EACCES,
                        QStringLiteral("%1 %2 puede ser modificada por otros usuarios y no se "
                                       "pudo hacer privada.")
                            .arg(Mayuscula(nombre), Nativa(ruta)));
    return ruta;
#endif
}

const char* const kNotaDeInstalacion = "carpeta-del-programa.txt";

void AnotarCarpetaDelPrograma(const QString& carpetaInstalacion, const QString& carpetaPrograma) {
    // Without a resolvable program folder no note is written.
    QString canonica = QFileInfo(carpetaPrograma).canonicalFilePath();
    if (canonica.isEmpty())
        return;
    const QByteArray texto = QFile::encodeName(canonica) + '\n';
    const QString nota = carpetaInstalacion + QLatin1Char('/') + QLatin1String(kNotaDeInstalacion);
    {
        QFile f(nota);
        // Reading one byte more than expected keeps a longer note from matching. An unchanged note
        // of this user is left alone.
        if (ArchivoPropio(nota) && f.open(QIODevice::ReadOnly) && f.read(texto.size() + 1) == texto)
            return;
    }
    // The note is written under a ".tmp" name and renamed only when complete; a failure leaves the
    // earlier note as it was.
    ArchivoNuevo archivo(nota, QStringLiteral(".tmp"));
    if (archivo.Abrir() && archivo.Escribir(texto))
        archivo.Confirmar();
}

QList<InstalacionHuerfana> InstalacionesHuerfanas(const QString& propia) {
    QList<InstalacionHuerfana> huerfanas;
    const QString nuestra = QDir::cleanPath(propia);
    // Only real sibling folders are listed, sorted by name, with links excluded.
    const QFileInfoList carpetas = QFileInfo(nuestra).dir().entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& c : carpetas) {
        const QString ruta = QDir::cleanPath(c.absoluteFilePath());
        if (ruta == nuestra || c.isSymLink())
            continue;
#ifndef Q_OS_WIN
        if (c.ownerId() != ::getuid())
            continue;
#endif
        const QString nota = ruta + QLatin1Char('/') + QLatin1String(kNotaDeInstalacion);
        if (!ArchivoPropio(nota))
            continue;
        QFile f(nota);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The program path is the first line within the first 8192 bytes of the note.
        const QString programa = QFile::decodeName(f.read(8192)).section(QLatin1Char('\n'), 0, 0);
        // A folder counts as orphaned only when its note names a path that is no longer a
        // directory.
        if (programa.isEmpty() || QFileInfo(programa).isDir())
            continue;
        huerfanas << InstalacionHuerfana{ruta, programa};
    }
    return huerfanas;
}

bool ArchivoPropio(const QString& ruta) {
#ifdef Q_OS_WIN
    const QFileInfo info(ruta);
    return info.isFile() && !info.isSymLink();
#else
    struct stat st {};
    // lstat means a link never counts as the user's own. Refusing group and other write bits keeps
    // other users from planting a note's contents.
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#endif
}

} // namespace plataforma
