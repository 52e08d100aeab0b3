#pragma once
// "Consulta de Datos Ingresados": three listings of what has been entered for the current
// declaration of the working state (its data, its book list, its report and notes text),
// each shown in the print screen. The screen stays open for further listings.
#include "printing/Reporte.h"
#include "ui/clsMensajes.h"

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

// The table SECCIONES (TablasReporte::kSecciones) of a listing whose template `plantilla`
// reads no table of a listed section: that section's title and, one line each, the columns
// of its first table with their values; only sections with their row in the declaration.
Reporte::Tabla SeccionesSinBloque(plataforma::Conexion& base, const ClaveDDJJ& clave,
                                  const QString& plantilla);

class frmConsulta : public QDialog {
    Q_OBJECT
public:
    explicit frmConsulta(QWidget* padre = nullptr);

    // Builds the screen and runs it modally through the program's modal seam.
    static int Abrir(QWidget* padre);

    // The report of the listings, as the last one left it.
    const Reporte& reporte() const { return reporte_; }

private:
    void CrearControles();
    void CargarFormulasLibros();
    void EjecutarConsulta(const QString& nombre);
    void ConsultarLibros();
    void ConsultarNotas();

    void cmdAceptar_Click();

    Reporte reporte_;
    clsMensajes mensajes_;
    std::array<QRadioButton*, 3> optConsultas{};
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdSalir = nullptr;
};
