/*
 * Installs a box hook that records every box, then answers Yes/No boxes from the queue in order
 * and any other box with its default or Ok.
 */
#include "Cajas.h"

Cajas::Cajas() {
    Dialogos::FijarMostradorCaja([this](const Dialogos::Caja& c) {
        mostradas_ << c;
        if (!respuestas_.isEmpty() && (c.botones & (QMessageBox::Yes | QMessageBox::No)))
            return respuestas_.takeFirst();
        return c.predeterminado != QMessageBox::NoButton ? c.predeterminado : QMessageBox::Ok;
    });
}

// An empty hook stops later boxes from reaching this destroyed object.
Cajas::~Cajas() { Dialogos::FijarMostradorCaja({}); }

QStringList Cajas::textos() const {
    QStringList t;
    for (const auto& c : mostradas_)
        t << c.texto;
    return t;
}
