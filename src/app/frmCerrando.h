#pragma once
// The closing window: closes every connection and the main window at once, and two seconds
// later restores the separators, compacts the database when it holds free pages, scrambles
// it again, makes the day's copy and ends.
#include <QDialog>

class QLabel;
class QTimer;

// Compacts the database at `ruta` through "SBaseAux.mdb" in the program's folder (a
// leftover one is deleted first). On failure the database stays as it was and the
// auxiliary copy is removed; the error passes to the caller.
void CompactoBaseDatos(const QString& ruta);

class frmCerrando : public QDialog {
    Q_OBJECT
public:
    // `principal` is closed on load, with every screen inside it.
    explicit frmCerrando(QWidget* principal);

    QLabel* picIcono;
    QLabel* lblLinea1;
    QLabel* lblLinea2;
    // Whether the day's copy was made, where, or why not.
    QLabel* lblRespaldo;
    QTimer* tmrCerrar;

    void tmrCerrar_Timer();
    // Esc and the window's close do nothing: compaction and scrambling cannot be skipped.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void HacerRespaldo(const QString& base, quint32 identidad);
    void AjustarAlto();
    QWidget* principal_;
    bool cargado_ = false;
    bool terminado_ = false;
};
