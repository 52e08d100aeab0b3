#pragma once
// The report and notes text of the current declaration (" Observaciones"): typed or
// imported from a text file, accepted into the working copy of the report screen.
#include "report_books/clsNotas.h"
#include "ui/clsMensajes.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmCausas : public QDialog {
    Q_OBJECT
public:
    // soloLectura: the stored text is shown and can only be read (the report screen in view
    // mode); only cmdSalir is offered.
    explicit frmCausas(QWidget* padre = nullptr, bool soloLectura = false);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void construir();
    void modoEdicion(bool edicion);
    void mostrarTexto(const QString& texto);
    QString textoDelArea() const;
    // Brings a text file into the area; false (area unchanged) when it cannot.
    bool cargarArchivo(const QString& ruta);

    void cmdNuevo_Click();
    void cmdImportar_Click();
    void cmdModificar_Click();
    void cmdEliminar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    clsNotas notas_;
    clsMensajes mensajes_;
    bool existe_ = false;
    bool soloLectura_ = false;
    bool centrado_ = false;

    QPlainTextEdit* rtbDetalle_ = nullptr;
    QPushButton* cmdImportar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
};
