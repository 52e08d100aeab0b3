#pragma once
// Answers the program's message boxes in tests and records what they showed.
#include "ui/Dialogos.h"

#include <QList>
#include <QStringList>

class Cajas {
public:
    // Installs itself as the box hook; uninstalls when destroyed.
    Cajas();
    ~Cajas();
    // Answers for the next Yes/No boxes, in order; boxes with only OK need none.
    // Without a queued answer a Yes/No box gets its default button.
    void Responder(QMessageBox::StandardButton respuesta) { respuestas_ << respuesta; }
    const QList<Dialogos::Caja>& mostradas() const { return mostradas_; }
    QStringList textos() const;
    const Dialogos::Caja& ultima() const { return mostradas_.last(); }
    void Limpiar() { mostradas_.clear(); }

private:
    QList<Dialogos::Caja> mostradas_;
    QList<QMessageBox::StandardButton> respuestas_;
};
