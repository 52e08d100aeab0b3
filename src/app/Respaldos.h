#pragma once
// Copies of the application database, in the installation's own private folder
// (plataforma::CarpetaDeInstalacion + "/respaldos", 0700, files 0600):
// - the closing's copy of the closed file, "Qel-AAAA-MM-DD-HHMMSS.mdb": a later close of the
//   same day replaces it, unless a restore came between them;
// - the database as it was before a restore, "Qel-AAAA-MM-DD-HHMMSS-antes-de-restaurar.mdb".
// No copy is ever written over another one. The newest copies by the time they were written
// are kept; the setting Respaldo/Cantidad says how many (14 when absent, 0 = no closing
// copies); the copy just made is never the one removed.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace Respaldos {

enum class Tipo { Cierre, AntesDeRestaurar };
// What the check of a copy found: only a sound copy can be restored.
enum class Estado { Sana, Danada, Posterior };

struct Copia {
    QDateTime momento; // from its name; a name of the old form carries the day only
    bool conHora = true;
    Tipo tipo = Tipo::Cierre;
    QString ruta;
    qint64 tamano = 0;
    Estado estado = Estado::Sana;
};

// The installation's folder of the copies (not created).
QString Carpeta();
// Empty when the folder is missing or fit for the copies; else the sentence that says why it
// is refused (a link, a file, a folder of another user).
QString CarpetaRechazada();
// How many copies are kept; 0 turns the closing's copies off.
int Cantidad();

// The closing's copy of `base` (the closed, scrambled file) made at `momento`: written under a
// temporary name, flushed to the disk, read back from the disk and compared with `base`, then
// given its final name. Then the same day's closing copies made since the last restore go,
// and the oldest copies beyond Cantidad(). Returns the copy's path; empty when Cantidad() is 0.
// Throws plataforma::ErrorBase with a sentence that names the folder; `base` is never touched.
QString Respaldar(const QString& base, const QDateTime& momento);

// The copies of the folder that belong to this user, newest first, each checked: it opens as
// this program's database (scrambled or not), passes SQLite's quick check, holds the
// program's tables and a version not newer than the program's.
QList<Copia> Listar();

// The check of one copy.
Estado Revisar(const QString& ruta);

// Puts the copy `copia` in place of `base`, at `momento`: the copy is written beside `base`
// under a temporary name and checked again; the current `base` is kept first as a copy
// "antes de restaurar" in the folder; then the checked file takes `base`'s name and mode.
// Every connection to `base` must be closed. Returns the path of the copy that keeps the
// data of before; empty when there was no `base`. Throws plataforma::ErrorBase; on failure
// `base` is as it was.
QString Restaurar(const QString& copia, const QString& base, const QDateTime& momento);

// Called between writing a copy and reading it back (tests alter the copy there).
void FijarAntesDeVerificar(std::function<void(const QString& temporal)> accion);

} // namespace Respaldos
