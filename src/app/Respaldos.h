#pragma once
// Copies of the application database, in the installation's own private folder
// (plataforma::CarpetaDeInstalacion + "/respaldos", 0700, files 0600):
// - the closing's copy of the closed file, "Qel-AAAA-MM-DD-HHMMSS.mdb": a later close of the
//   same day replaces it, unless a restore came between them, and only when both are copies
//   of the same database (the identity it carries) and the run started from it sound;
// - the database as it was before a restore, "Qel-AAAA-MM-DD-HHMMSS-antes-de-restaurar.mdb".
// No copy is ever written over another one. The newest sound copies by the time they were
// written are kept; the setting Respaldo/Cantidad says how many (14 when absent, 0 = no
// closing copies); the copy just made is never the one removed, nor the newest copy of
// another database. A copy of a database that the run made anew, set aside or repaired
// removes no other copy. Files named like copies that are not sound never count nor go.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace plataforma {
class Conexion;
}

namespace Respaldos {

enum class Tipo { Cierre, AntesDeRestaurar };
// What the check of a copy found: only a sound copy can be restored.
// SinRevisar: the check itself could not be made (the file could not be read): the copy may be
// sound, and its restore checks it again.
// PorRevisar: not checked yet (Listar(false)).
enum class Estado { Sana, Danada, Posterior, SinRevisar, PorRevisar };

struct Copia {
    QDateTime momento; // from its name; a name of the old form carries the day only
    bool conHora = true;
    Tipo tipo = Tipo::Cierre;
    QString ruta;
    qint64 tamano = 0;
    Estado estado = Estado::Sana;
    QString motivo; // for SinRevisar: why, in a Spanish sentence
    // Empty for this installation's copies; for a copy of an installation whose program
    // folder was moved or renamed, the program folder it came from.
    QString origen;
};

// The installation's folder of the copies (not created).
QString Carpeta();
// Empty when the folder is missing or fit for the copies; else the sentence that says why it
// is refused (a link, a file, a folder of another user).
QString CarpetaRechazada();
// Keeps every copy: Respaldo/Cantidad beyond what a count holds.
constexpr int kTodas = 2147483647;
// How many copies are kept; 0 turns the closing's copies off (only the value 0 does); kTodas
// for a value too large to count. A value that is not a whole number gives 14.
int Cantidad();

// The identity a database file carries (its header's user version), its scramble undone;
// 0 when it has none or the file cannot be read.
quint32 Identidad(const QString& ruta);
// At start-up, on the open database: `sana` when the run opened the database it found, sound.
// A database without identity gets one; one the run made anew, set aside or repaired always
// gets a new one (it is another database from now on). Returns the identity the closing may
// trust to replace the same day's copy: 0 when the run did not start from it sound.
quint32 Identificar(plataforma::Conexion& base, bool sana);
// A new identity on a closed, plain database file (one repaired at the closing).
void NuevaIdentidad(const QString& ruta);

// The closing's copy of `base` (the closed, scrambled file) made at `momento`: written under a
// temporary name, flushed to the disk, read back from the disk and compared with `base`, then
// given its final name. Then, only when `base` still carries `identidad` (what Identificar
// gave at the start, not 0), the same day's sound closing copies of that database made since
// the last restore go, and the oldest sound copies beyond Cantidad(). Returns the copy's
// path; empty when Cantidad() is 0. Throws plataforma::ErrorBase with a sentence that names
// the folder; `base` is never touched.
QString Respaldar(const QString& base, const QDateTime& momento, quint32 identidad);

// The copies of the folder that belong to this user, and those of the installations whose
// program folder is gone (moved or renamed: found by the note of their folder, offered with
// where they came from, never written nor removed), newest first, each checked: it opens as
// this program's database (scrambled or not), passes SQLite's quick check, holds the
// program's tables and a version not newer than the program's. A copy checked before is not
// read again while its size, time and identity are the same. Leftovers of a copy cut short
// (its temporary file) are removed.
// With `revisar` false, a copy not checked before is left PorRevisar, for the caller to check
// (Revisar, on any thread) and remember (Recordar, then GuardarRevisiones).
QList<Copia> Listar(bool revisar = true);
// What the check of `copia` found, remembered while it is unchanged (not for SinRevisar).
void Recordar(const Copia& copia);
// The remembered checks of `copias` written to the installation's folder.
void GuardarRevisiones(const QList<Copia>& copias);

// The check of one copy, read where it lies: nothing is written beside it. `motivo` gets why
// a check could not be made. It touches nothing shared: it may run on a thread of its own.
Estado Revisar(const QString& ruta, QString* motivo = nullptr);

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
