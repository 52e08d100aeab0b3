#pragma once
// " Datos del Contador": the accountant of the current declaration of the working state,
// his registration with a professional council (volume and page, or a number) and the
// accounting firm. Opened modally from the declaration screen's tree and the main menu.
#include "declaration/ClaveDDJJ.h"
#include "declaration/clsProfesional.h"
#include "ui/clsMensajes.h"

#include <QDialog>

class CampoCuit;
class CampoMascara;
class QComboBox;
class QLineEdit;
class QPushButton;

class frmProfesional : public QDialog {
    Q_OBJECT
public:
    // Works on the declaration that is current in the working state when it is built.
    explicit frmProfesional(QWidget* padre = nullptr);

    // Builds the screen and runs it modally through the program's modal seam.
    static int Abrir(QWidget* padre);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void Form_Activate();
    void CargarDatos();
    void LimpiarCampos();
    void ModoEdicion(bool edicion);
    bool ValidarDatos();
    void TomarDatos();
    bool Falla(const QString& mensaje, QWidget* foco);

    void dbcConsejos_Change();
    void txtTomoFolio_Change();
    void txtNumero_Change();

    void cmdNuevo_Click();
    void cmdModificar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEliminar_Click();
    void cmdSalir_Click();

    ClaveDDJJ clave_;
    clsProfesional profesional_;
    clsMensajes mensajes_;
    bool existe_ = false;
    bool primeraVez_ = true;

    QWidget* fraDatos = nullptr;
    QLineEdit* txtProfesional = nullptr;
    CampoCuit* txtCuitContador = nullptr;
    CampoCuit* txtCuitEstudio = nullptr;
    QComboBox* dbcConsejos = nullptr;
    QWidget* picTomoFolio = nullptr;
    CampoMascara* txtTomo = nullptr;
    CampoMascara* txtFolio = nullptr;
    QWidget* picNumero = nullptr;
    CampoMascara* txtNumero = nullptr;
    QPushButton* cmdNuevo = nullptr;
    QPushButton* cmdModificar = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdSalir = nullptr;
};
