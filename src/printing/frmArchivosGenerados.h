#pragma once
// "Archivos generados": the submission files written for one declaration, newest first,
// with where each went, its name, verifier number, records, size and SHA-256. "Comprobar"
// reads each file at its destination and says whether it is still the one written
// ("coincide", "distinto", "no está") without changing anything; "Imprimir" shows the
// listing in the print screen (printer or PDF).
#include "platform/Conexion.h"
#include "printing/Reporte.h"
#include "records/ClaveDDJJ.h"
#include "submission/ArchivosGenerados.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;

class frmArchivosGenerados : public QDialog {
    Q_OBJECT
public:
    // `denominacion`: the taxpayer's name, for the listing's heading.
    frmArchivosGenerados(QWidget* padre, plataforma::ConexionPtr base, const ClaveDDJJ& clave,
                         const QString& denominacion);

    // The files as listed.
    const QList<ArchivosGenerados::Archivo>& archivos() const { return archivos_; }
    // The report of the listing, as the last "Imprimir" left it.
    const Reporte& reporte() const { return reporte_; }

    // What the listing's table holds (columns and rows, as printed).
    Reporte::Tabla TablaListado() const;

private:
    void CrearControles();
    void Cargar();
    void MostrarDetalle();
    void Comprobar();
    void Imprimir();

    plataforma::ConexionPtr base_;
    ClaveDDJJ clave_;
    QString denominacion_;
    QList<ArchivosGenerados::Archivo> archivos_;
    QStringList comprobaciones_;
    Reporte reporte_;

    QLabel* lblSituacion = nullptr;
    QTableWidget* grdArchivos = nullptr;
    QLabel* lblDetalle = nullptr;
    QPushButton* btnComprobar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSalir = nullptr;
};
