/*
 * A self-closing message window. The constructor lays out a wrapped plain-text label in a
 * fixed-size window and arms a 1500 ms single-shot timer. showEvent sizes, centres and starts it,
 * and the tick accepts the dialog, ending the modal run that Mostrar begins.
 */
#include "ui/frmMensaje.h"

#include "ui/Dialogos.h"
#include "ui/Formularios.h"
#include "ui/Idioma.h"
#include "ui/Imagenes.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmMensaje::frmMensaje(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::CustomizeWindowHint),
      lblMensaje(new QLabel(this)), tmrMensaje(new QTimer(this)) {
    setObjectName(QStringLiteral("frmMensaje"));
    setWindowIcon(Imagenes::IconoPrograma());
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setTextFormat(Qt::PlainText);
    lblMensaje->setWordWrap(true);
    lblMensaje->setMinimumWidth(Formularios::Twips(3600));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(Formularios::Twips(240), Formularios::Twips(240),
                             Formularios::Twips(240), Formularios::Twips(240));
    capa->addWidget(lblMensaje);
    // The fixed-size constraint makes the window follow the label's size hint, so a longer text
    // gives a bigger window.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    tmrMensaje->setObjectName(QStringLiteral("tmrMensaje"));
    tmrMensaje->setInterval(1500);
    tmrMensaje->setSingleShot(true);
    connect(tmrMensaje, &QTimer::timeout, this, &frmMensaje::tmrMensaje_Timer);
}

void frmMensaje::Mostrar(const QString& titulo, const QString& mensaje, Qt::Alignment alineacion) {
    // A parentless window on the stack; it lives until EjecutarModal returns.
    frmMensaje ventana;
    ventana.setWindowTitle(titulo);
    ventana.lblMensaje->setText(Idioma::TextoEnPantalla(mensaje));
    ventana.lblMensaje->setAlignment(alineacion);
    Dialogos::EjecutarModal(ventana);
}

void frmMensaje::tmrMensaje_Timer() {
    tmrMensaje->stop();
    accept();
}

void frmMensaje::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Sizing comes before centring so the centre uses the final size; the timer starts here, so
    // the 1500 ms count from the showing.
    adjustSize();
    Formularios::CentrarFormulario(this);
    tmrMensaje->start();
}
