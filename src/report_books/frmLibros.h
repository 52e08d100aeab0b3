#pragma once
// " Libros Societarios": the corporate-books record of the current declaration, with the tab
// of the taxpayer's legal-form group, the options "Subdiarios" and "Medios mecánicos" with
// the authorisation, and the deletions of listed books that a change of legal form or of an
// option brings. Opened modally from the declaration screen's tree and the main menu; its
// cmdDetallar opens the book list.
#include "report_books/clsLibro.h"
#include "ui/PantallaRegistro.h"

class CampoFecha;
class CampoMascara;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class frmLibros : public PantallaRegistro {
    Q_OBJECT
public:
    // Opens the record of the declaration of `clave` in `base`, which outlive the screen. When the
    // record was saved under another legal-form group and the user keeps it, the screen
    // closes at once without showing (exec() returns Rejected).
    frmLibros(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave);

    int exec() override;

private:
    void CrearControles();
    QWidget* CrearPersonaFisica();
    QWidget* CrearOtrasFormas();
    QWidget* CrearEmpresaOficial();
    QWidget* CrearPersonaJuridica();
    QWidget* CrearPosee();

    void AbrirPantalla();
    void MostrarRegistro();
    void LimpiarPantalla();
    void DisponibilidadOpciones();
    void SeguirListados();
    void AplicarInscripta(bool vaciar);
    qint16 FormaElegida() const;
    qint16 FormaDeLosLibros() const;
    bool ValidarDatos();
    bool ValidarSolapa();
    bool ConfirmarCambio(quint8 opcion);
    void TomarDatos();
    void GrabarCambios();

    void chkInscripta_Click();
    void dbcOtrasFormas_Change();
    void cmdDetallar_Click();

    void AjustarModo(bool edicion) override;
    bool Grabar() override;
    void Deshacer() override;
    void Borrar() override;

    plataforma::Conexion& base_;
    ClaveDDJJ clave_;
    clsLibro libro_;
    bool abandonar_ = false;
    // What the user agreed to while validating; done together with the save.
    struct Cambios {
        bool eliminar = false;           // the record and every listed book
        bool borrarListados = false;     // the books of the listings
        bool actualizarListados = false; // their rubric := the authorisation
        bool borrarSubdiarios = false;   // the subsidiary books
    } cambios_;

    QTabWidget* tabFormasJuridicas = nullptr;
    QCheckBox* chkInscripta = nullptr;
    QLineEdit* txtRegistroPF = nullptr;
    CampoMascara* txtLibroPF = nullptr;
    CampoMascara* txtFolioPF = nullptr;
    QComboBox* dbcOtrasFormas = nullptr;
    CampoMascara* txtNumeroLey = nullptr;
    CampoMascara* txtAnoLey = nullptr;
    QLineEdit* txtInscripcion = nullptr;
    CampoFecha* txtFechaFinContrato = nullptr;
    QCheckBox* chkSubdiarios = nullptr;
    QCheckBox* chkListados = nullptr;
    QLineEdit* txtAutoridad = nullptr;
    QLineEdit* txtNroAutorizacion = nullptr;
    CampoFecha* txtFechaAutorizacion = nullptr;
};
