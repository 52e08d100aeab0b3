#pragma once
// "Datos de la Declaración Jurada": the taxpayer's declarations, the header of the selected
// one, and the tree of its sections. The row selected in the grid is the current
// declaration of the working state. A child of the main window; it also stands alone.
#include "declaration/clsDDJJ.h"
#include "records/clsContribuyente.h"
#include "records/Secciones.h"
#include "ui/clsMensajes.h"
#include "ui/clsOrdenaGrilla.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class CampoFecha;
class CampoMascara;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class frmDDJJ : public QWidget {
    Q_OBJECT
public:
    // Receives the main window's label text: the taxpayer line, then the selected
    // declaration.
    using Rotulo = std::function<void(const QString&)>;
    // Builds the screen of a section for a declaration, modal to padre; nullptr when it
    // does not exist.
    using PantallaSeccion = Secciones::Pantalla;

    // Loads the taxpayer of modPrincipal::CuitActual and its declarations. Needs
    // modPrincipal::BaseDatos open.
    explicit frmDDJJ(QWidget* padre = nullptr, Rotulo rotulo = {});
    ~frmDDJJ() override;

    // A declaration counts as selected while the period field is not empty and the grid's
    // row has set the working state's keys (not while a new one is being typed).
    bool HayDDJJSeleccionada() const;
    // Opens the screen of a section ("profesional", "informe", "libro", "otros") modally,
    // as the tree and the main window's menu do: refused with a message while no
    // declaration is selected; the tree's pictures follow what was entered there.
    void AbrirSeccion(const QString& clave);
    // "Copiar datos de otra DDJJ" into the selected declaration (bar button and menu).
    void CopiarDatos();
    // True while a declaration is being typed (new) or changed (edit), until Aceptar or
    // Cancelar.
    bool EnEdicion() const { return edicion_; }
    // "Archivos generados" of the selected declaration (tree node and menu).
    void MostrarArchivosGenerados();
    // Recomputes the tree's pictures for the current declaration.
    void ActualizarIconos();
    // The same with the taxpayer already read (none: the host could not give it).
    void ActualizarIconos(const std::optional<clsContribuyente>& contribuyente);

    // The section screens by node key, as the sections' list gives them.
    static std::map<QString, PantallaSeccion>& PantallasSeccion();

    static bool EmailValido(const QString& direccion);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void CrearDatos();
    void AlinearDatos();
    void CrearBotones();
    void CargarContribuyente();
    void CargarListas();
    void CargarArbol();
    void Ubicar();

    void ConsultarGrilla(const QString& sql);
    void ActualizarGrilla();
    void GridDDJJ_RowColChange();
    void GridDDJJ_HeadClick(int columna);
    void TreDDJJ_DblClick(QTreeWidgetItem* nodo);
    void LimpiarDatos();
    void MostrarDatos();
    void ModoEdicion(bool edicion);
    bool ValidarDatos();
    void TomarDatos();
    bool FormaJuridicaCambiada();

    void txtPeriodo_Change();
    void dbcTipoBalance_Change();

    void cmdNuevo_Click();
    void cmdModificar_Click();
    void cmdEliminar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdGenerar_Click();
    void cmdFormulario_Click();
    void cmdConsultar_Click();

    bool ConfirmarRevision(const QString& titulo, const QString& accion);
    void Generar();
    void LeerEstadoLibros(const std::optional<clsContribuyente>& contribuyente);
    static std::optional<clsContribuyente> LeerContribuyente();
    void ImprimirFormulario();
    bool ImprimirPeseAlArchivo();
    void ActualizarPresentacion();
    void Consultar();
    qint16 VerificarLibros() const;

    clsDDJJ ddjj_;
    clsMensajes mensajes_;
    clsOrdenaGrilla ordena_;
    Rotulo rotulo_;
    QString lineaContribuyente_;
    qint16 mescierre_ = 0;
    QList<clsDDJJ::Codigo> tiposBalance_;
    QList<clsDDJJ::Codigo> secuencias_;
    bool ubicada_ = false;
    bool edicion_ = false;

    QTableView* GridDDJJ = nullptr;
    QSqlQueryModel* datGrilla = nullptr;
    QLabel* picFlecha = nullptr;
    QGroupBox* fraDatos = nullptr;
    QWidget* picDatos = nullptr;
    CampoMascara* txtPeriodo = nullptr;
    QComboBox* dbcSecuencia = nullptr;
    QComboBox* dbcTipoBalance = nullptr;
    QLabel* lblNumero = nullptr;
    CampoMascara* txtNumero = nullptr;
    CampoFecha* txtFechaDesde = nullptr;
    CampoFecha* txtEstados = nullptr;
    QLineEdit* txtEmail = nullptr;
    QTreeWidget* TreDDJJ = nullptr;
    QPushButton* cmdNuevo = nullptr;
    QPushButton* cmdModificar = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* cmdGenerar = nullptr;
    QPushButton* cmdFormulario = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdCopiar = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
};
