#pragma once
// The five message boxes of every screen. Holds no state.
#include <QString>

class clsMensajes {
public:
    // The number is accepted and not shown.
    void Informacion(const QString& mensaje, int numero = 0);
    void Atencion(const QString& mensaje);
    // True when Yes is chosen; Yes is the default button.
    bool Advertencia(const QString& mensaje);
    // Shows "¿ " + mensaje + "?" under the given title; true when Yes is chosen.
    bool Pregunta(const QString& mensaje, const QString& titulo);
    void Error(const QString& mensaje, long numero);
};
