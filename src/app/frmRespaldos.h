#pragma once
// "Respaldos": the daily copies of the database (date, size) and the restore of one. A
// restore closes the database, puts the copy in place (the current file is kept as
// "Qel.mdb.antes-de-restaurar") and ends the program, which must be started again.
#include "app/Respaldos.h"
#include "ui/clsMensajes.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class frmRespaldos : public QDialog {
    Q_OBJECT
public:
    explicit frmRespaldos(QWidget* principal);

    QLabel* lblCarpeta;
    QTableWidget* GridRespaldos;
    QPushButton* cmdRestaurar;
    QPushButton* cmdSalir;

    void cmdRestaurar_Click();
    void cmdSalir_Click();

private:
    void CargarCopias();
    void Terminar();

    QWidget* principal_;
    clsMensajes mensajes_;
    QList<Respaldos::Copia> copias_;
};
