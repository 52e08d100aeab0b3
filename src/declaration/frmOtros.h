#pragma once
// " Otros Datos": the income-tax return's form and verifier numbers and the currency of the
// statements, for the current declaration of the working state. Any entry is accepted;
// completeness is judged where the data are used. Opened modally from the declaration
// screen's tree and the main menu.
#include "declaration/clsOtros.h"
#include "ui/clsMensajes.h"

#include <QDialog>

class CampoMascara;
class QComboBox;
class QPushButton;

class frmOtros : public QDialog {
    Q_OBJECT
public:
    // Loads the declaration that is current in the working state when it is built.
    explicit frmOtros(QWidget* padre = nullptr);

    // Builds the screen and runs it modally through the program's modal seam.
    static int Abrir(QWidget* padre);

private:
    void CrearControles();
    void MostrarDatos();
    void ModoEdicion(bool edicion);
    void TomarDatos();

    void cmdNuevo_Click();
    void cmdModificar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEliminar_Click();
    void cmdSalir_Click();

    clsOtros otros_;
    clsMensajes mensajes_;
    bool existe_ = false;

    QWidget* fraDatos = nullptr;
    CampoMascara* txtDeclaracion = nullptr;
    CampoMascara* txtNVerificador = nullptr;
    QComboBox* cboMoneda = nullptr;
    QPushButton* cmdNuevo = nullptr;
    QPushButton* cmdModificar = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdSalir = nullptr;
};
