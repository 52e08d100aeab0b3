#include "app/frmCerrando.h"

#include "app/ConfigRegional.h"
#include "app/clsInicio.h"
#include "app/Respaldos.h"
#include "app/modPrincipal.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"
#include "platform/Reloj.h"
#include "ui/clsMensajes.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

void CompactoBaseDatos(const QString& ruta) {
    const QString auxiliar = modPrincipal::RutaPrograma(QStringLiteral("SBaseAux.mdb"));
    if (QFile::exists(auxiliar))
        QFile::remove(auxiliar);
    plataforma::CompactarBase(ruta, auxiliar);
}

frmCerrando::frmCerrando(QWidget* principal)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      principal_(principal) {
    setObjectName(QStringLiteral("frmCerrando"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Formularios::Twips(6180, 885));
    picIcono = new QLabel(this);
    picIcono->setObjectName(QStringLiteral("picIcono"));
    picIcono->setFixedSize(32, 32);
    lblLinea1 = new QLabel(
        QStringLiteral("Recuerde que debe realizar diariamente un respaldo de la información."), this);
    lblLinea2 = new QLabel(QStringLiteral("Esta operación puede tardar unos minutos. Por favor "
                                          "espere mientras se cierra el sistema..."),
                           this);
    lblLinea1->setObjectName(QStringLiteral("lblLinea1"));
    lblLinea2->setObjectName(QStringLiteral("lblLinea2"));
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblLinea1);
    textos->addWidget(lblLinea2);
    auto* l = new QHBoxLayout(this);
    l->addWidget(picIcono);
    l->addLayout(textos, 1);
    Formularios::NombrarVentana(this);
    Formularios::AjustarTextos(this);
    tmrCerrar = new QTimer(this);
    tmrCerrar->setSingleShot(true);
    connect(tmrCerrar, &QTimer::timeout, this, &frmCerrando::tmrCerrar_Timer);
}

void frmCerrando::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (cargado_)
        return;
    cargado_ = true;
    Formularios::CentrarFormulario(this);
    modPrincipal::BaseDatos.reset();
    plataforma::Conexion::CerrarTodas();
    const QIcon icono = principal_ ? principal_->windowIcon() : Imagenes::IconoPrograma();
    setWindowIcon(icono);
    picIcono->setPixmap(icono.pixmap(32, 32));
    if (principal_) {
        // Closing the main window must not end the program while this one runs.
        const bool salir = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        principal_->close();
        QApplication::setQuitOnLastWindowClosed(salir);
    }
    lblLinea1->repaint();
    setWindowTitle(QStringLiteral("Velmora - Cerrando el sistema"));
    tmrCerrar->start(2000);
}

void frmCerrando::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        repaint();
        setWindowTitle(QStringLiteral("Velmora - Cerrando el sistema"));
    }
}

void frmCerrando::tmrCerrar_Timer() {
    setWindowTitle(QStringLiteral("Velmora - Cerrando el sistema"));
    ConfigRegional::RestaurarConfigRegional();
    const QString base = modPrincipal::RutaPrograma(QStringLiteral("Qel.mdb"));
    try {
        CompactoBaseDatos(base);
    } catch (const plataforma::ErrorBase& e) {
        // The database is whole as it was: only the compaction is lost.
        clsMensajes().Informacion(
            QStringLiteral("No se pudo compactar la base de datos. Los datos no se han perdido "
                           "y el sistema se cerrará igualmente.\n") +
            e.descripcion());
    }
    try {
        Mezcla::Alternar(base);
    } catch (const plataforma::ErrorBase& e) {
        clsMensajes().Error(e.descripcion(), e.numero());
    }
    HacerRespaldo(base);
    terminado_ = true;
    close();
    QApplication::exit(0);
}

void frmCerrando::reject() {
    if (terminado_)
        QDialog::reject();
}

// The day's copy of the closed file. A failure never stops the closing: the window says
// that the copy was not made, and why.
void frmCerrando::HacerRespaldo(const QString& base) {
    try {
        Respaldos::Respaldar(base, Reloj::Hoy());
    } catch (const plataforma::ErrorBase& e) {
        const QString aviso =
            QStringLiteral("No se pudo hacer la copia de respaldo de hoy: ") + e.descripcion();
        lblLinea1->setText(aviso);
        lblLinea1->setWordWrap(true);
        clsMensajes().Atencion(aviso + QStringLiteral("\nLos datos no se han perdido y el sistema "
                                                      "se cerrará igualmente."));
    }
}
