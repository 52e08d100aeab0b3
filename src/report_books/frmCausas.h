#pragma once
// The report and notes text of the current declaration (" Observaciones"): typed or
// imported from a text file, accepted into the working copy of the report screen.
#include "report_books/clsNotas.h"
#include "ui/PantallaRegistro.h"

class QPlainTextEdit;

class frmCausas : public PantallaRegistro {
    Q_OBJECT
public:
    // soloLectura: the stored text is shown and can only be read (the report screen in view
    // mode); only cmdSalir is offered.
    // Works on the declaration of `clave` in `base`, which outlive the screen.
    frmCausas(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave,
              bool soloLectura = false);

private:
    void construir();
    void mostrarTexto(const QString& texto);
    QString textoDelArea() const;
    // Brings a text file into the area; false (area unchanged) when it cannot.
    bool cargarArchivo(const QString& ruta);

    void cmdImportar_Click();

    void AjustarModo(bool edicion) override;
    void Salir() override;
    void AlEditar(bool nuevo) override;
    bool Grabar() override;
    void Deshacer() override;
    void Borrar() override;

    clsNotas notas_;
    bool soloLectura_ = false;

    QPlainTextEdit* rtbDetalle_ = nullptr;
};
