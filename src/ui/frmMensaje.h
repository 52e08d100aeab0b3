#pragma once
// The timed message: a small fixed window, centred, that closes itself 1500 ms after it is
// shown. The caller sets lblMensaje's text and alignment and the caption, then shows it
// modally (Dialogos::EjecutarModal), so the caller waits about a second and a half.
#include <QDialog>

class QLabel;
class QTimer;

class frmMensaje : public QDialog {
    Q_OBJECT
public:
    explicit frmMensaje(QWidget* padre = nullptr);

    QLabel* lblMensaje;
    QTimer* tmrMensaje;

    // The whole use in one call: caption, text and alignment, then shown modally.
    static void Mostrar(const QString& titulo, const QString& mensaje,
                        Qt::Alignment alineacion = Qt::AlignCenter);

    // The timer's tick: closes the window.
    void tmrMensaje_Timer();

protected:
    void showEvent(QShowEvent* evento) override;
};
