#pragma once
// The auditor's report of the current declaration (" Datos del Informe"): type, opinion,
// causes, the three dates, and the way to its report and notes text (frmCausas).
// Opened modally, from the declaration screen's tree or the main menu, on the keys of the
// working state.
#include "report_books/clsInforme.h"
#include "ui/PantallaRegistro.h"

#include <array>

class CampoFecha;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmInforme : public PantallaRegistro {
    Q_OBJECT
public:
    // Works on the declaration of `clave` in `base`, which outlive the screen.
    frmInforme(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave);

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    QGroupBox* construirDatos();
    QGroupBox* construirFechas();
    QWidget* construirBotones();

    void mostrarRegistro();
    void elegirTipo(int indice);
    void elegirOpinion(int indice);
    // Tab lands on the chosen option of each group.
    void ajustarTab();
    void alElegirTipo(int indice);
    void alElegirOpinion(int indice);
    void alMarcarCausa();
    void desmarcarOpiniones();
    void desmarcarCausas();
    int opinionElegida() const;
    bool hayCausa() const;
    bool confirmarBorrarNotas(const QString& motivo, const QString& pregunta);
    bool validarDatos();
    void tomarDatos();

    void AjustarModo(bool edicion) override;
    void AlEditar(bool nuevo) override;
    bool Grabar() override;
    void Deshacer() override;
    void Borrar() override;
    void Salir() override;

    void cmdTexto_Click();
    void cmdFlecha_Click();

    plataforma::Conexion& base_;
    ClaveDDJJ clave_;
    clsInforme informe_;
    QDate cierre_; // date of the financial statements
    quint8 marcafecha_ = 1;

    std::array<QRadioButton*, 2> optTipoInforme_{};
    std::array<QRadioButton*, 4> optOpinion_{};
    std::array<QCheckBox*, 5> chkCausa_{};
    QGroupBox* fraDatos_ = nullptr;
    QGroupBox* fraOpinion_ = nullptr;
    QGroupBox* fraFechas_ = nullptr;
    QPushButton* cmdTexto_ = nullptr;
    QPushButton* cmdFlecha_ = nullptr;
    CampoFecha* txtFechaInforme_ = nullptr;
    CampoFecha* txtFechaLegal_ = nullptr;
    CampoFecha* txtFechaVenci_ = nullptr;
    QLabel* lblFechaDefecto_ = nullptr;
};
