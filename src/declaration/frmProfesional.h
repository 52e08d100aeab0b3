#pragma once
// " Datos del Contador": the accountant of the current declaration of the working state,
// his registration with a professional council (volume and page, or a number) and the
// accounting firm. Opened modally from the declaration screen's tree and the main menu.
#include "records/ClaveDDJJ.h"
#include "declaration/clsProfesional.h"
#include "ui/PantallaRegistro.h"

class CampoCuit;
class CampoMascara;
class QComboBox;
class QLineEdit;

class frmProfesional : public PantallaRegistro {
    Q_OBJECT
public:
    // Works on the declaration of `clave` in `base`, which outlive the screen.
    frmProfesional(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void Form_Activate();
    void CargarDatos();
    void LimpiarCampos();
    bool ValidarDatos();
    void TomarDatos();

    void dbcConsejos_Change();
    void txtTomoFolio_Change();
    void txtNumero_Change();

    void AlEditar(bool nuevo) override;
    bool Grabar() override;
    void Deshacer() override;
    void Borrar() override;

    plataforma::Conexion& base_;
    ClaveDDJJ clave_;
    clsProfesional profesional_;
    bool primeraVez_ = true;

    QLineEdit* txtProfesional = nullptr;
    CampoCuit* txtCuitContador = nullptr;
    CampoCuit* txtCuitEstudio = nullptr;
    QComboBox* dbcConsejos = nullptr;
    QWidget* picTomoFolio = nullptr;
    CampoMascara* txtTomo = nullptr;
    CampoMascara* txtFolio = nullptr;
    QWidget* picNumero = nullptr;
    CampoMascara* txtNumero = nullptr;
};
