#pragma once
// "Respaldos": the copies of the database (moment, kind, state of its check, size) and the
// restore of a sound one. A restore closes the database, keeps the current data as a new copy
// "antes de restaurar", puts the chosen copy in place and ends the program, which must be
// started again.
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

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AjustarAncho();
    void Medir();
    void CargarCopias();
    static QString Fecha(const Respaldos::Copia& copia);
    // How many copies are kept, as the screen says it ("se conservan las últimas 14 copias").
    static QString Conservadas(int cantidad);
    bool Restaurable(int fila) const;
    void Terminar();

    QWidget* principal_;
    clsMensajes mensajes_;
    QList<Respaldos::Copia> copias_;
};
