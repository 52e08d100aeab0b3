#pragma once
// "Vencimientos": every declaration of every taxpayer of this installation's database, by due
// date, with the taxpayer, period, sequence, balance type, due date, days left and state.
// Sorted by any column (header click), filtered by state and by the next N days, printed or
// exported to PDF through the print screen.
#include "printing/Reporte.h"
#include "printing/Vencimientos.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

class frmVencimientos : public QDialog {
    Q_OBJECT
public:
    explicit frmVencimientos(QWidget* padre = nullptr);
    ~frmVencimientos() override;

    // The rows shown, in the order shown.
    QList<Vencimientos::Fila> Mostradas() const;
    const Reporte& reporte() const { return reporte_; }

private:
    void CrearControles();
    void Filtrar();
    void Imprimir();

    QList<Vencimientos::Fila> filas_;
    Reporte reporte_;
    QStandardItemModel* modelo_ = nullptr;
    QSortFilterProxyModel* filtro_ = nullptr;

    QComboBox* cboEstado = nullptr;
    QCheckBox* chkDias = nullptr;
    QSpinBox* txtDias = nullptr;
    QTableView* grdVencimientos = nullptr;
    QLabel* lblCantidad = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSalir = nullptr;
};
