#pragma once
// The user's private folders of one installation. Two installations of the program under
// one user keep apart their copies and working files: each has its own folder in the user's
// data folder, named after its program folder (the canonical path, so that two names of the
// same folder are one installation, and two folders are two).
#include <QList>
#include <QString>

namespace plataforma {

// AppLocalDataLocation + "/instalaciones/<name>-<16 hex>": the last name of the program
// folder (letters, digits, "-" and "_" only) and the start of the SHA-256 of its canonical
// path. Nothing is created.
QString CarpetaDeInstalacion(const QString& carpetaPrograma);

// Makes `ruta` a private folder of this user and returns it. Each missing folder down to it
// is created with mode 0700, whatever the umask. The folder itself must be a real folder of
// this user: the bits of its mode for others than its owner are taken away (0755 becomes
// 0700), never one added (0500 stays 0500); a link (never followed nor its
// target's mode changed), a file or a folder of another user is refused. `nombre` names it
// in the messages ("la carpeta de trabajo"). Throws ErrorBase with a Spanish sentence that
// names the folder.
QString AsegurarCarpetaPrivada(const QString& ruta, const QString& nombre);

// A regular file (not a link) of this user that no one else can write.
bool ArchivoPropio(const QString& ruta);

// The note in an installation's folder that says, readably, which program folder it belongs
// to: "carpeta-del-programa.txt", the program folder's canonical path and a line end.
extern const char* const kNotaDeInstalacion;
// Writes the note into `carpetaInstalacion` (already made) when it is missing or says
// another folder. A failure is silent: the note is only for people and for finding the
// copies after a move.
void AnotarCarpetaDelPrograma(const QString& carpetaInstalacion, const QString& carpetaPrograma);

// Another installation's folder whose program folder is gone (moved, renamed, removed).
struct InstalacionHuerfana {
    QString carpeta;  // its folder in the user's data folder
    QString programa; // the program folder its note names, which no longer exists
};
// The installation folders beside `propia` (real folders of this user) whose note names a
// program folder that no longer exists.
QList<InstalacionHuerfana> InstalacionesHuerfanas(const QString& propia);

} // namespace plataforma
