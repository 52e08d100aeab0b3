#pragma once
// The print screen shared by the declaration form and the consultation listings: the report
// previewed page by page, then printed on the default printer or written to a PDF file.
// The caller fills the report, sets the caption and shows the screen modally.
#include "printing/Reporte.h"
#include "ui/clsMensajes.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

class QPrintPreviewWidget;
class QPushButton;
class QTextDocument;
class QTimer;

class frmImpresion : public QDialog {
    Q_OBJECT
public:
    // The report is read when the screen is first activated; it must outlive the screen.
    explicit frmImpresion(const Reporte& reporte, QWidget* padre = nullptr);
    ~frmImpresion() override;

    // Builds the screen with that caption and runs it modally through the program's seam.
    static int Mostrar(const Reporte& reporte, const QString& titulo, QWidget* padre);

    const Reporte& reporte() const { return reporte_; }
    // The pages of the report; nullptr until the first activation has run it.
    const QTextDocument* documento() const { return documento_.get(); }
    // The preview; nullptr until the first activation.
    QPrintPreviewWidget* vista() const { return vista_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void CrearControles();
    void Ubicar();
    void Form_Activate();
    void HabilitarBotones();
    void vista_paintRequested(QPrinter* impresora);
    void MostrarCajaSimple(const QString& texto);

    void cmdImprimir_Click();
    void cmdExportar_Click();

    const Reporte& reporte_;
    clsMensajes mensajes_;
    std::unique_ptr<QTextDocument> documento_;
    QPrinter pagina_; // the page the preview lays out
    QPrintPreviewWidget* vista_ = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdExportar = nullptr;
    QPushButton* cmdSalir = nullptr;
    QTimer* tmrEspera = nullptr;
    bool activada_ = false;
    bool impreso_ = false;
};
