#pragma once
// A temporary place for the submission's tests: settings and standard paths in test mode,
// a private working folder (the setting Trabajo/Directorio), the program's folder at the
// build's bin/ (where pakrun lives), and message boxes answered and recorded as UiCajas does;
// with no queued answer a Yes/No box gets No and any other box OK (or no button).
#include "UiCajas.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class SubEntorno : public UiCajas {
public:
    SubEntorno();
    ~SubEntorno();
    SubEntorno(const SubEntorno&) = delete;
    SubEntorno& operator=(const SubEntorno&) = delete;

    // The working folder with its final "/" (its name holds a blank).
    QString Trabajo() const;
    // A fresh folder under the temporary root.
    QString NuevaCarpeta(const QString& nombre) const;
    // Makes `carpeta` the program's folder with an executable "pakrun" that runs the given
    // shell text (arguments "$1" "$2" "$3"), in place of the real packer.
    void EmpaquetadorFalso(const QString& carpeta, const QString& guion) const;

    static QByteArray Leer(const QString& ruta);
    static void Escribir(const QString& ruta, const QByteArray& datos);
    // The path of the real packer built beside the program.
    static QString Pakrun();

private:
    QTemporaryDir raiz_;
    QString carpetaAnterior_;
};
