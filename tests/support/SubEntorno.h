#pragma once
// A temporary place for the submission's tests: settings and standard paths in test mode,
// a private working folder (the setting Trabajo/Directorio), the program's folder at the
// build's bin/ (where pakrun lives), and message boxes answered from a queue and recorded.
#include "ui/Dialogos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class SubEntorno {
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

    // Answers for the next boxes, in order; when the queue is empty a Yes/No box gets No
    // and any other box its first button.
    void Responder(QMessageBox::StandardButton respuesta);
    // Runs before the box is answered (e.g. to mend what failed).
    void AlMostrar(std::function<void(const Dialogos::Caja&)> accion);
    const QList<Dialogos::Caja>& Cajas() const { return cajas_; }

    static QByteArray Leer(const QString& ruta);
    static void Escribir(const QString& ruta, const QByteArray& datos);
    // The path of the real packer built beside the program.
    static QString Pakrun();

private:
    QTemporaryDir raiz_;
    QString carpetaAnterior_;
    QList<QMessageBox::StandardButton> respuestas_;
    QList<Dialogos::Caja> cajas_;
    std::function<void(const Dialogos::Caja&)> alMostrar_;
};
