#pragma once
// The system's volumes as the destination screen sees them: every mounted volume (to
// choose a folder on), the removable ones (what diskette drives were), their free space and
// write protection, the file manager and the desktop's disk utility. Tests replace any of
// these through FijarSistema and give folders in place of drives.
#include <QList>
#include <QString>
#include <functional>

namespace Volumenes {

struct Volumen {
    QString raiz;        // the mount point, with "/" separators
    QString nombre;      // what the lists show: the mount point in the system's own form
    QString dispositivo; // the block device, for the disk utility; may be empty
};

enum class Formateo { Iniciado, SinUtilidad, NoIniciado };

// The parts that tests can replace; an empty member keeps the system's own.
struct Sistema {
    std::function<QList<Volumen>()> montados;
    std::function<QList<Volumen>()> removibles;
    std::function<qint64(const QString& raiz)> espacioLibre;
    std::function<bool(const QString& raiz)> soloLectura;
    std::function<bool(const QString& carpeta)> abrirCarpeta;
    std::function<Formateo(const Volumen& volumen)> formatear;
};
// Installs the replacements; Sistema{} restores the system's own.
void FijarSistema(Sistema sistema);

// Mounted, ready volumes that hold files (no kernel or runtime pseudo file systems).
QList<Volumen> Montados();
// The mounted volumes that the system flags as removable media.
QList<Volumen> Removibles();
// Free bytes available to the user on the volume of `raiz`; -1 when it cannot be read.
qint64 EspacioLibre(const QString& raiz);
// True when the volume of `raiz` is mounted read-only (a write-protected medium).
bool SoloLectura(const QString& raiz);
// Opens the folder in the desktop's file manager; false when that fails.
bool AbrirCarpeta(const QString& carpeta);
// Starts the desktop's disk utility on the volume, without waiting for it.
Formateo Formatear(const Volumen& volumen);

} // namespace Volumenes
