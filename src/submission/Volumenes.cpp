/*
 * Lists and inspects the system's volumes through Qt's storage queries and starts the file manager
 * or disk utility. Each public call first asks the process-wide Sistema; a member set through
 * FijarSistema answers instead, and an empty one falls back to the platform code here. Pseudo file
 * systems are left out of both lists. Removability comes from the drive type on Windows, the
 * kernel's block flag on Linux and the /Volumes/ prefix on macOS.
 */
#include "submission/Volumenes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Volumenes {

namespace {

// A function-local static built on first use; FijarSistema replaces it whole, so members left
// empty in the new value return to the system's own.
Sistema& sistema() {
    static Sistema s;
    return s;
}

// Kernel and runtime file systems hold no user's folders.
bool EsPseudo(const QStorageInfo& v) {
    static const QList<QByteArray> tipos = {
        "proc",     "sysfs",      "cgroup",    "cgroup2", "devpts",          "mqueue",
        "devtmpfs", "securityfs", "debugfs",   "tracefs", "pstore",          "bpf",
        "configfs", "fusectl",    "hugetlbfs", "autofs",  "binfmt_misc",     "efivarfs",
        "nsfs",     "rpc_pipefs", "squashfs",  "ramfs",   "overlay_internal"};
    if (tipos.contains(v.fileSystemType()))
        return true;
    // Mount points under these trees are dropped whatever their type; adding '/' to the prefix
    // keeps /system or /devices from matching /sys or /dev.
    const QString raiz = v.rootPath();
    for (const char* prefijo : {"/proc", "/sys", "/dev", "/snap"})
        if (raiz == QLatin1String(prefijo) || raiz.startsWith(QLatin1String(prefijo) + '/'))
            return true;
    // Runtime mounts under /run/ are dropped, except /run/media/, where desktops mount removable
    // media.
    return raiz.startsWith(QLatin1String("/run/")) &&
           !raiz.startsWith(QLatin1String("/run/media/"));
}

Volumen ComoVolumen(const QStorageInfo& v) {
    QString raiz = v.rootPath();
    return {raiz, QDir::toNativeSeparators(raiz), QString::fromLocal8Bit(v.device())};
}

#if defined(Q_OS_LINUX)
// /sys/class/block/<name>/removable; a partition carries the flag on its parent disk.
bool FlagRemovible(const QString& dispositivo) {
    if (!dispositivo.startsWith(QLatin1String("/dev/")))
        return false;
    // The device is followed through links, such as a /dev/disk/by-label entry to /dev/sdb1, to
    // reach its kernel name; an unresolvable path keeps the given name.
    const QString real = QFileInfo(dispositivo).canonicalFilePath();
    const QString nombre = QFileInfo(real.isEmpty() ? dispositivo : real).fileName();
    const QString clase =
        QFileInfo(QStringLiteral("/sys/class/block/") + nombre).canonicalFilePath();
    if (clase.isEmpty())
        return false;
    // The device's own class folder is tried first, then its parent, as with sdb1 then sdb; the
    // first flag file that opens decides.
    for (const QString& carpeta : {clase, QFileInfo(clase).path()}) {
        QFile flag(carpeta + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}
#endif

bool EsRemovible(const QStorageInfo& v) {
#if defined(Q_OS_WIN)
    const std::wstring raiz = QDir::toNativeSeparators(v.rootPath()).toStdWString();
    // The root goes native, as with E:/ to E:\, the form GetDriveTypeW takes.
    return GetDriveTypeW(raiz.c_str()) == DRIVE_REMOVABLE;
#elif defined(Q_OS_LINUX)
    return FlagRemovible(QString::fromLocal8Bit(v.device()));
#elif defined(Q_OS_MACOS)
    // Only the mount prefix is tested: any volume under /Volumes/ counts as removable.
    return v.rootPath().startsWith(QLatin1String("/Volumes/"));
#else
    Q_UNUSED(v);
    return false;
#endif
}

QList<Volumen> MontadosDelSistema() {
    QList<Volumen> lista;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !EsPseudo(v))
            lista << ComoVolumen(v);
    return lista;
}

QList<Volumen> RemoviblesDelSistema() {
    QList<Volumen> lista;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !EsPseudo(v) && EsRemovible(v))
            lista << ComoVolumen(v);
    return lista;
}

Formateo FormatearEnElSistema(const Volumen& volumen) {
#if defined(Q_OS_WIN)
    // On Windows and macOS the utility opens without the volume, and the user picks the drive
    // there.
    Q_UNUSED(volumen);
    return QProcess::startDetached(QStringLiteral("rundll32.exe"),
                                   {QStringLiteral("shell32.dll,SHFormatDrive")})
               ? Formateo::Iniciado
               : Formateo::NoIniciado;
#elif defined(Q_OS_MACOS)
    Q_UNUSED(volumen);
    return QProcess::startDetached(QStringLiteral("open"),
                                   {QStringLiteral("-a"), QStringLiteral("Disk Utility")})
               ? Formateo::Iniciado
               : Formateo::NoIniciado;
#else
    // gnome-disks is preferred and opened on the device's format dialog, or plainly without a
    // device; partitionmanager is the fallback, given just the device.
    QString programa = QStandardPaths::findExecutable(QStringLiteral("gnome-disks"));
    QStringList argumentos;
    if (!programa.isEmpty()) {
        if (!volumen.dispositivo.isEmpty())
            argumentos << QStringLiteral("--block-device") << volumen.dispositivo
                       << QStringLiteral("--format-device");
    } else {
        programa = QStandardPaths::findExecutable(QStringLiteral("partitionmanager"));
        // With neither utility found on the path, nothing is started.
        if (programa.isEmpty())
            return Formateo::SinUtilidad;
        if (!volumen.dispositivo.isEmpty())
            argumentos << volumen.dispositivo;
    }
    return QProcess::startDetached(programa, argumentos) ? Formateo::Iniciado
                                                         : Formateo::NoIniciado;
#endif
}

} // namespace

void FijarSistema(Sistema s) {
    sistema() = std::move(s);
}

QList<Volumen> Montados() {
    return sistema().montados ? sistema().montados() : MontadosDelSistema();
}

QList<Volumen> Removibles() {
    return sistema().removibles ? sistema().removibles() : RemoviblesDelSistema();
}

qint64 EspacioLibre(const QString& raiz) {
    if (sistema().espacioLibre)
        return sistema().espacioLibre(raiz);
    QStorageInfo v(raiz);
    // An invalid or unready volume gives -1, apart from a full volume's 0.
    if (!v.isValid() || !v.isReady())
        return -1;
    return v.bytesAvailable();
}

bool SoloLectura(const QString& raiz) {
    if (sistema().soloLectura)
        return sistema().soloLectura(raiz);
    QStorageInfo v(raiz);
    return v.isValid() && v.isReadOnly();
}

bool AbrirCarpeta(const QString& carpeta) {
    if (sistema().abrirCarpeta)
        return sistema().abrirCarpeta(carpeta);
    // A missing path or a plain file is refused before the desktop is asked.
    if (!QFileInfo(carpeta).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta));
}

Formateo Formatear(const Volumen& volumen) {
    if (sistema().formatear)
        return sistema().formatear(volumen);
    return FormatearEnElSistema(volumen);
}

} // namespace Volumenes
