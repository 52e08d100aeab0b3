#pragma once
// "Respaldos": the copies of the database (moment, kind, state of its check, size) and the
// restore of a sound one. A restore closes the database, keeps the current data as a new copy
// "antes de restaurar", puts the chosen copy in place and ends the program, which must be
// started again.
#include "app/Respaldos.h"
#include "ui/clsMensajes.h"

#include <QDialog>

#include <atomic>

class QLabel;
class QProgressBar;
class QThread;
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
    QProgressBar* barRevision; // the first check of copies at work, on its thread

    ~frmRespaldos() override;
    void done(int resultado) override;
    // Waits until the copies' check has ended (tests, the benchmark).
    void EsperarRevision();

    void cmdRestaurar_Click();
    void cmdSalir_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AjustarAncho();
    void Medir();
    void CargarCopias();
    void CargarTextoCarpeta();
    static QString Fecha(const Respaldos::Copia& copia);
    // How many copies are kept, as the screen says it ("se conservan las últimas 14 copias").
    static QString Conservadas(int cantidad);
    bool Restaurable(int fila) const;
    void Terminar();
    QString TextoEstado(const Respaldos::Copia& copia) const;
    void RevisarPendientes();
    void AlRevisar(int fila, Respaldos::Estado estado, const QString& motivo);
    void DetenerRevision();
    void FinDeRevision();

    QWidget* principal_;
    clsMensajes mensajes_;
    QList<Respaldos::Copia> copias_;
    QThread* revisor_ = nullptr;
    std::atomic_bool detener_{false};
    bool ocupado_ = false; // the busy pointer is on
    int pendientes_ = 0;
};
