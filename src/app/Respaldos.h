#pragma once
// Daily copies of the application database, made by the closing sequence once the file is
// compacted and scrambled: respaldos/Qel-AAAA-MM-DD.mdb in the user's private data folder
// (beside "trabajo"), folder 0700 and files 0600. The newest copies are kept; the setting
// Respaldo/Cantidad says how many (14 when absent, 0 = no copies).
#include <QDate>
#include <QList>
#include <QString>

namespace Respaldos {

struct Copia {
    QDate fecha;
    QString ruta;
    qint64 tamano = 0;
};

// The folder of the copies (not created).
QString Carpeta();
// How many days' copies are kept; 0 turns the copies off.
int Cantidad();

// Copies `base` to the copy of `dia`: written under a new temporary name, read back and
// compared, then renamed over that day's copy; then the oldest copies beyond Cantidad()
// are removed. Does nothing when Cantidad() is 0. Throws plataforma::ErrorBase with a
// sentence that says why the copy could not be made; `base` is never touched.
void Respaldar(const QString& base, const QDate& dia);

// The copies in the folder, newest first (only regular files named like a copy).
QList<Copia> Listar();

// Puts `copia` in place of `base`: the copy is first written beside `base` under a
// temporary name and checked, then `base` becomes `base` + ".antes-de-restaurar" (an
// earlier one is replaced) and the copy takes its name. Every connection to `base` must be
// closed. Throws plataforma::ErrorBase; on failure `base` is as it was.
void Restaurar(const QString& copia, const QString& base);

} // namespace Respaldos
