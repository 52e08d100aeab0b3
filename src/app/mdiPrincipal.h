#pragma once
// The main window: a frame that holds the declaration screen and the other record screens,
// its menus, the taxpayer line, and the shared pictures and hidden CUIT field.
#include <QString>

#include <QMainWindow>
#include <functional>
#include <map>

class CampoCuit;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QAction;

class mdiPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiPrincipal(QWidget* padre = nullptr);

    QLabel* lblPrincipal;
    QLabel* PicBarra;     // hidden; holds the side bar and verifcuit
    CampoCuit* verifcuit; // hidden CUIT field, all four kinds admitted
    QMdiArea* area;

    QAction* mnuSalir;
    QAction* mnuCopiarDatos;
    QAction* mnuRespaldos;
    QAction* mnuContenido;
    QAction* mnuAcercaDe;

    // The entry of "&Declaracion Jurada" that opens the section.
    QAction* mnuSeccion(const QString& clave) const { return mnuSecciones_.at(clave); }

    // The declaration screen shown inside (created on the first activation).
    QWidget* PantallaDDJJ() const { return ddjj_; }

    void mnuSalir_Click();
    void mnuContenido_Click();
    void mnuAcercaDe_Click();
    void mnuCopiarDatos_Click();
    void mnuRespaldos_Click();
    // A section entry of "&Declaracion Jurada": refuses when no declaration is selected.
    void AbrirSeccion(const QString& seccion);

    // The caption of a screen in new or edit mode (the declaration screen first); empty when
    // nothing typed is waiting to be saved.
    QString PantallaSinGrabar() const;
    // With a screen in new or edit mode, asks whether to leave without saving (No is the
    // default); true when there is nothing unsaved or the user agrees.
    bool ConfirmarSalida() const;

    // An end signal or the desktop session's end: every modal screen and box is closed
    // without questions, then the closing sequence runs as for Archivo > Salir.
    void TerminarDesdeAfuera();

    // The main window of this run, while it exists.
    static mdiPrincipal* Actual();

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    // Closed by the window manager: asks first when something typed is unsaved.
    void closeEvent(QCloseEvent* evento) override;

private:
    void MostrarDDJJ();
    // Shows the closing window, which closes this one and ends the run.
    void Cerrar();
    // Closes the uppermost modal screen or box, and again at the next turn of the event loop
    // until none is left; then Cerrar().
    void CerrarModales();
    std::map<QString, QAction*> mnuSecciones_;
    QWidget* ddjj_ = nullptr;
    QMdiSubWindow* subDDJJ_ = nullptr;
    bool saliendo_ = false; // the closing sequence has started: no second question
    int intentosCierre_ = 0; // modal windows closed on the way out
};
