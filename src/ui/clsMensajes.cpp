/*
 * Builds each standard message box of the screens as a Dialogos::Caja (icon, title, text, buttons,
 * default button) and hands it to Dialogos::MostrarCaja; the yes/no kinds turn the button pressed
 * into a bool.
 */
#include "ui/clsMensajes.h"

#include "ui/Dialogos.h"

using Dialogos::Caja;

// The number parameter is unnamed, so it never reaches the text.
void clsMensajes::Informacion(const QString& mensaje, int) {
    Dialogos::MostrarCaja(Caja{QMessageBox::Information, QStringLiteral("Información"), mensaje,
                               QMessageBox::Ok, QMessageBox::Ok});
}

void clsMensajes::Atencion(const QString& mensaje) {
    Dialogos::MostrarCaja(Caja{QMessageBox::Warning, QStringLiteral("Atención"), mensaje,
                               QMessageBox::Ok, QMessageBox::Ok});
}

bool clsMensajes::Advertencia(const QString& mensaje) {
    return Dialogos::MostrarCaja(Caja{QMessageBox::Warning, QStringLiteral("Advertencia"), mensaje,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) ==
           QMessageBox::Yes;
}

bool clsMensajes::Pregunta(const QString& mensaje, const QString& titulo) {
    // Example: mensaje "Desea eliminar el registro" shows "¿ Desea eliminar el registro?"; Yes is
    // the default button.
    return Dialogos::MostrarCaja(Caja{
               QMessageBox::Question, titulo, QStringLiteral("¿ ") + mensaje + QStringLiteral("?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) == QMessageBox::Yes;
}

void clsMensajes::Error(const QString& mensaje, long numero) {
    // For numero 5 the text reads "Ha ocurrido el error 5 con la siguiente descripción : ", then a
    // line break, then mensaje.
    Dialogos::MostrarCaja(Caja{QMessageBox::Critical, QStringLiteral("ERROR"),
                               QStringLiteral("Ha ocurrido el error ") + QString::number(numero) +
                                   QStringLiteral(" con la siguiente descripción : ") +
                                   QStringLiteral("\n\r") + mensaje,
                               QMessageBox::Ok, QMessageBox::Ok});
}
