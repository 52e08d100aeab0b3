#pragma once
// A file written under a temporary name in the folder of its final name and renamed over it
// only when complete, so that a failed write never leaves a partial file under the final
// name and never destroys the file it replaces before the new one is whole.
//
// The temporary name is created exclusively: an existing name is never opened and a link at
// it is never followed. A leftover at the name is removed only when it is a regular file of
// this user (not a link); anything else there makes the file take the next free name
// (<final><sufijo>, <final><sufijo>-2, <final><sufijo>-3, ...).
//
// Permissions owner-only are given exactly; wider ones are narrowed by the user's umask.
#include <QFile>
#include <QString>

class ArchivoNuevo {
public:
    ArchivoNuevo(QString final, QString sufijo,
                 QFileDevice::Permissions permisos = QFileDevice::ReadOwner |
                                                     QFileDevice::WriteOwner);
    // Removes the temporary file unless Confirmar succeeded.
    ~ArchivoNuevo();
    ArchivoNuevo(const ArchivoNuevo&) = delete;
    ArchivoNuevo& operator=(const ArchivoNuevo&) = delete;

    // Creates the temporary file, unbuffered for writing. False on failure (see Error()).
    bool Abrir();
    // Writes all of datos; false on failure.
    bool Escribir(const QByteArray& datos);
    // Flushes to the medium (sincronizar), closes, and renames over the final name. False on
    // failure, in which case the temporary file is removed and the final name is untouched.
    bool Confirmar(bool sincronizar = false);
    // Closes and removes the temporary file.
    void Descartar();

    // Creates exactly `ruta`, as Abrir creates each of its names (exclusively, a leftover of
    // this user replaced, the mode given), and leaves it empty and closed for another writer.
    // Returns 0, EEXIST when the name is taken by anything else, or the system's code.
    static int CrearVacio(const QString& ruta,
                          QFileDevice::Permissions permisos = QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner);

    // The system's code of the last failure (errno; GetLastError on Windows); 0 when none.
    int Error() const { return error_; }
    const QString& Final() const { return final_; }
    // The temporary name in use; empty until Abrir succeeds.
    const QString& Temporal() const { return temporal_; }
    QFile& archivo() { return archivo_; }
    qint64 Escritos() const { return escritos_; }

private:
    bool Fallo(int codigo);

    QString final_;
    QString sufijo_;
    QFileDevice::Permissions permisos_;
    QString temporal_;
    QFile archivo_;
    qint64 escritos_ = 0;
    int error_ = 0;
};
