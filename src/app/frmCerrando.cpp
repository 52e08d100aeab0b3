#include "app/frmCerrando.h"

#include "app/ConfigRegional.h"
#include "app/clsInicio.h"
#include "app/Respaldos.h"
#include "state/modPrincipal.h"
#include "ui/Formularios.h"
#include "ui/Idioma.h"
#include "ui/Imagenes.h"
#include "platform/Conexion.h"
#include "platform/Reloj.h"
#include "ui/clsMensajes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

void CompactoBaseDatos(const QString& ruta) {
    const QString auxiliar = modPrincipal::RutaPrograma(QStringLiteral("SBaseAux.mdb"));
    if (QFile::exists(auxiliar))
        QFile::remove(auxiliar);
    plataforma::CompactarBase(ruta, auxiliar);
}

namespace {
// A file with no free pages is already compact: rewriting it would give it back unchanged.
// A file that cannot be asked goes through the compaction, whose failure tells damage apart.
bool TienePaginasLibres(const QString& ruta) {
    try {
        auto c = plataforma::Conexion::Abrir(ruta, plataforma::Conexion::Modo::SoloLectura,
                                             plataforma::Conexion::Adjuntos::SinAdjuntar);
        return c->Valor(QStringLiteral("PRAGMA freelist_count")).toLongLong() > 0;
    } catch (const plataforma::ErrorBase&) {
        return true;
    }
}

// Whether a failed compaction was the file's own damage: SQLite's "corrupt" code, or a
// quick check that does not come back clean. Only asked after a failure, so a normal
// closing costs nothing more.
bool BaseDanada(const QString& ruta, const plataforma::ErrorBase& e) {
    if ((e.numero() & 0xFF) == 11)
        return true;
    try {
        auto c = plataforma::Conexion::Abrir(ruta, plataforma::Conexion::Modo::SoloLectura,
                                             plataforma::Conexion::Adjuntos::SinAdjuntar);
        return c->Valor(QStringLiteral("PRAGMA quick_check")).toString() != QStringLiteral("ok");
    } catch (const plataforma::ErrorBase& f) {
        return (f.numero() & 0xFF) == 11;
    }
}
} // namespace

frmCerrando::frmCerrando(QWidget* principal)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      principal_(principal) {
    setObjectName(QStringLiteral("frmCerrando"));
    setAttribute(Qt::WA_DeleteOnClose);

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
    lblRespaldo = new QLabel(this);
    lblRespaldo->setObjectName(QStringLiteral("lblRespaldo"));
    lblRespaldo->setWordWrap(true);
    // A folder already refused is said from the start, not promised a copy.
    const QString rechazo = Respaldos::Cantidad() == 0 ? QString() : Respaldos::CarpetaRechazada();
    if (Respaldos::Cantidad() == 0)
        lblRespaldo->setText(
            QStringLiteral("Las copias de respaldo automáticas están desactivadas."));
    else if (!rechazo.isEmpty())
        lblRespaldo->setText(QStringLiteral("No se hará la copia de respaldo del día: ") + rechazo);
    else
        lblRespaldo->setText(QStringLiteral("Se hará la copia de respaldo del día en la carpeta %1.")
                                 .arg(QDir::toNativeSeparators(Respaldos::Carpeta())));
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblLinea1);
    textos->addWidget(lblLinea2);
    textos->addWidget(lblRespaldo);
    auto* l = new QHBoxLayout(this);
    l->addWidget(picIcono);
    l->addLayout(textos, 1);
    Formularios::NombrarVentana(this);
    Formularios::AjustarTextos(this);
    AjustarAlto();
    tmrCerrar = new QTimer(this);
    tmrCerrar->setSingleShot(true);
    connect(tmrCerrar, &QTimer::timeout, this, &frmCerrando::tmrCerrar_Timer);
}

// The system's width; the height grows from the system's when the line of the day's copy
// needs it.
void frmCerrando::AjustarAlto() {
    const QSize sistema = Formularios::Twips(6180, 885);
    // The lines' layout keeps the heights it measured for their earlier texts until it is
    // asked again from the top: a new text is measured as it is.
    layout()->invalidate();
    for (QLayout* l : layout()->findChildren<QLayout*>())
        l->invalidate();
    // Never narrower than the lines of the system need, whatever the font's size.
    const int ancho = std::max(sistema.width(), layout()->totalMinimumSize().width());
    setFixedWidth(ancho);
    setFixedHeight(std::max(sistema.height(), layout()->totalHeightForWidth(ancho)));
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
    // The identity the run started from; a database that fails its compaction or is repaired
    // here replaces no copy.
    quint32 identidad = modPrincipal::IdentidadBase;
    try {
        if (TienePaginasLibres(base)) {
            CompactoBaseDatos(base);
        } else {
            const QString auxiliar = modPrincipal::RutaPrograma(QStringLiteral("SBaseAux.mdb"));
            if (QFileInfo(auxiliar).isFile() && !QFileInfo(auxiliar).isSymLink())
                QFile::remove(auxiliar);
        }
    } catch (const plataforma::ErrorBase& e) {
        identidad = 0;
        bool reparada = false;
        if (BaseDanada(base, e)) {
            // What SQLite can still read goes into a sound file; the damaged one stays
            // beside it as Qel.mdb.danada. A repaired file that then fails to compact is
            // kept as it is.
            try {
                plataforma::RepararBase(base);
                // A file found sound after all is left alone and keeps no copy.
                reparada = QFile::exists(base + QStringLiteral(".danada"));
                if (reparada) {
                    // Another database from now on: the next runs never take its copies
                    // for the ones of before the damage.
                    Respaldos::NuevaIdentidad(base);
                    CompactoBaseDatos(base);
                }
            } catch (const plataforma::ErrorBase&) {
            }
        }
        if (reparada) {
            clsMensajes().Informacion(QStringLiteral(
                "La base de datos estaba dañada y fue reparada. Se guardó una copia del "
                "archivo dañado como Qel.mdb.danada."));
        } else {
            // The database is whole as it was: only the compaction is lost.
            clsMensajes().Informacion(
                QStringLiteral("No se pudo compactar la base de datos. Los datos no se han "
                               "perdido y el sistema se cerrará igualmente.\n") +
                e.descripcion());
        }
    }
    try {
        Mezcla::Alternar(base);
    } catch (const plataforma::ErrorBase& e) {
        clsMensajes().Error(e.descripcion(), e.numero());
    }
    HacerRespaldo(base, identidad);
    terminado_ = true;
    close();
    QApplication::exit(0);
}

void frmCerrando::reject() {
    if (terminado_)
        QDialog::reject();
}

// The day's copy of the closed file. A failure never stops the closing: the window's own line
// says whether the copy was made, and why not.
void frmCerrando::HacerRespaldo(const QString& base, quint32 identidad) {
    try {
        const QString hecha = Respaldos::Respaldar(base, Reloj::Ahora(), identidad);
        if (!hecha.isEmpty())
            lblRespaldo->setText(QStringLiteral("Se hizo la copia de respaldo del día: %1.")
                                     .arg(QDir::toNativeSeparators(hecha)));
        AjustarAlto();
        lblRespaldo->repaint();
    } catch (const plataforma::ErrorBase& e) {
        const QString aviso =
            QStringLiteral("No se pudo hacer la copia de respaldo de hoy: ") + e.descripcion();
        lblRespaldo->setText(Idioma::TextoEnPantalla(aviso));
        AjustarAlto();
        clsMensajes().Atencion(aviso + QStringLiteral("\nLos datos no se han perdido y el sistema "
                                                      "se cerrará igualmente."));
    }
}
