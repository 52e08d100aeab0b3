#pragma once
// " Otros Datos": the income-tax return's form and verifier numbers and the currency of the
// statements, for the current declaration of the working state. Any entry is accepted;
// completeness is judged where the data are used. Opened modally from the declaration
// screen's tree and the main menu.
#include "declaration/clsOtros.h"
#include "ui/PantallaRegistro.h"

class CampoMascara;
class QComboBox;

class frmOtros : public PantallaRegistro {
    Q_OBJECT
public:
    // Loads the declaration of `clave` in `base`, which outlives the screen.
    frmOtros(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave);

private:
    void CrearControles();
    void MostrarDatos();

    void AlEditar(bool nuevo) override;
    bool Grabar() override;
    void Deshacer() override;
    void Borrar() override;

    clsOtros otros_;

    CampoMascara* txtDeclaracion = nullptr;
    CampoMascara* txtNVerificador = nullptr;
    QComboBox* cboMoneda = nullptr;
};
