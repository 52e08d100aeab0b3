#pragma once
// " Detalle de Libros Societarios": the list of the current declaration's corporate books,
// each with its type, rubric, inventory number, name and last folio. Opened modally from the
// books screen; leaving it stores whether every required book was listed.
#include "report_books/clsDetalleLibros.h"
#include "ui/PantallaRegistro.h"
#include "ui/clsOrdenaGrilla.h"

class CampoFecha;
class CampoMascara;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTableView;

class frmDetalleLibros : public PantallaRegistro {
    Q_OBJECT
public:
    // Opens the list of the declaration of `clave` in `base`, which outlive the screen.
    frmDetalleLibros(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave);

    // The grid's columns.
    enum Columna { colTipo = 0, colDescripcion = 1, colUltimoFolio = 2, colNombre = 3 };

    // Leaving, however the screen is closed, stores whether every required book is listed.
    void reject() override;

private:
    void CrearControles();
    QWidget* CrearGrilla();
    QWidget* CrearDatos();

    void LlenarLista(const QString& sentencia);
    void DisponerColumnas();
    void dbgDetalle_RowColChange();
    void dbgDetalle_HeadClick(int columna);
    void dbcTipoLibro_Change();
    void VaciarCampos();
    bool ListaVacia() const;
    bool RubricaHabilitada() const;
    QString NombreIngresado() const;
    bool ValidarDatos();
    void TomarDatos();
    void Terminar();

    bool Existe() const override;
    void AjustarModo(bool edicion) override;
    void AlEditar(bool nuevo) override;
    bool Grabar() override;
    void Deshacer() override;
    void Borrar() override;

    plataforma::Conexion& base_;
    ClaveDDJJ clave_;
    clsDetalleLibros detalle_;
    clsOrdenaGrilla ordena_;
    bool listados_ = false;
    bool terminado_ = false;

    QTableView* dbgDetalle = nullptr;
    QSqlQueryModel* datDetalle = nullptr;
    QLabel* picFlecha = nullptr;
    QGroupBox* fraDatos = nullptr;
    QComboBox* dbcTipoLibro = nullptr;
    QGroupBox* fraRubrica = nullptr;
    CampoMascara* txtLetraR = nullptr;
    CampoMascara* txtNumeroR = nullptr;
    CampoFecha* txtFechaR = nullptr;
    QLabel* lblNombreLibro = nullptr;
    QLineEdit* txtNombreLibro = nullptr;
    QLabel* lblNroInventario = nullptr;
    CampoMascara* txtNroInventario = nullptr;
    CampoMascara* txtUltimoFolio = nullptr;
};
