#pragma once
// One door for every box and dialog the program shows, so tests can answer them.
// Each function calls the installed hook when there is one, else the real dialog;
// installing an empty function restores the real dialog.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QDialog;

namespace Dialogos {

// --- message boxes ----------------------------------------------------------------------------
struct Caja {
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    QString titulo;
    QString texto;
    QMessageBox::StandardButtons botones = QMessageBox::Ok;
    QMessageBox::StandardButton predeterminado = QMessageBox::NoButton;
};

using MostradorCaja = std::function<QMessageBox::StandardButton(const Caja&)>;

// Shows a modal message box and returns the button chosen.
QMessageBox::StandardButton MostrarCaja(const Caja& caja);
void FijarMostradorCaja(MostradorCaja mostrador);

// --- input box --------------------------------------------------------------------------------
using PedidorTexto = std::function<std::optional<QString>(
    const QString& titulo, const QString& etiqueta, const QString& valorInicial)>;

// Asks for one line of text; no value when the user cancels.
std::optional<QString> PedirTexto(const QString& titulo, const QString& etiqueta,
                                  const QString& valorInicial = {});
void FijarPedidorTexto(PedidorTexto pedidor);

// --- open-file dialog -------------------------------------------------------------------------
using ElectorArchivo = std::function<QString(const QString& titulo, const QString& carpetaInicial,
                                             const QString& filtro)>;

// Full path of an existing file chosen by the user; empty when cancelled.
// filtro uses Qt's form: "Archivos de texto (*.txt);;Todos los archivos (*)".
QString ElegirArchivo(const QString& titulo, const QString& carpetaInicial, const QString& filtro);
void FijarElectorArchivo(ElectorArchivo elector);

// --- save-file dialog -------------------------------------------------------------------------
using ElectorGuardar = std::function<QString(const QString& titulo, const QString& sugerido,
                                             const QString& filtro)>;

// Full path of the file to write, chosen by the user (sugerido: the folder and name offered);
// empty when cancelled. An existing file is overwritten only after the dialog asks.
QString ElegirArchivoGuardar(const QString& titulo, const QString& sugerido,
                             const QString& filtro);
void FijarElectorGuardar(ElectorGuardar elector);

// --- where the file dialogs open --------------------------------------------------------------
// The folder where the user last chose a file in the dialogs of that kind ("Importar",
// "ExportarPdf"), kept in the settings; the documents folder (else the home folder) the first
// time, or when that folder is gone.
QString CarpetaRecordada(const QString& clase);
// Remembers the folder of the file chosen, for the next dialog of that kind.
void RecordarCarpeta(const QString& clase, const QString& archivo);

// --- folder choice ----------------------------------------------------------------------------
using ElectorCarpeta = std::function<QString(const QString& titulo, const QString& carpetaInicial)>;

// Full path of an existing folder chosen by the user; empty when cancelled.
QString ElegirCarpeta(const QString& titulo, const QString& carpetaInicial);
void FijarElectorCarpeta(ElectorCarpeta elector);

// --- modal screens ----------------------------------------------------------------------------
// A hook that drives a modal screen: it is called with the screen once the screen is shown
// and its modal loop runs, so it can type, click and close it like a user.
using ConductorModal = std::function<void(QDialog& pantalla)>;

// Shows the screen modally and returns its result (QDialog::Accepted/Rejected or done()'s
// value). Every modal screen of the program opens through here. When it closes, the focus is
// back on the control that had it before (else on the screen that opened it, as its view
// mode has it: Formularios::EnfocarModo). With a hook installed, a
// screen that the hook leaves open is rejected when the hook returns, so nothing waits
// for a user who is not there.
int EjecutarModal(QDialog& pantalla);
void FijarConductorModal(ConductorModal conductor);

} // namespace Dialogos
