#pragma once
// The start-up message: the application's name as a shadowed title, the text configured in
// the reference data, and the switch that stops it from showing again.
#include <QDialog>
#include <memory>

class CMsgIni;
class QCheckBox;
class QLabel;
class QPushButton;

class frmInicioMensaje : public QDialog {
    Q_OBJECT
public:
    explicit frmInicioMensaje(QWidget* padre = nullptr);
    ~frmInicioMensaje() override;

    QLabel* lblSombra;
    QLabel* lblTitulo;
    QLabel* lblMensaje;
    QCheckBox* chkNoMostrar;
    QPushButton* btnAyuda;
    QPushButton* btnInicio;

    void btnAyuda_Click();
    void btnInicio_Click();
    // Esc or closing the window does what btnInicio does.
    void reject() override;

private:
    std::unique_ptr<CMsgIni> msg_;
};
