/*
 * Builds the teal presentation panel and the two dialogs that show it: the start-up splash and the
 * about box. VentanaPresentacion gives both dialogs a fixed size and a place near the screen's
 * centre, and the panel fills each one. The splash chains two single-shot timers: the first
 * changes its status line and the second closes it. Return or Enter closes it at once. The about
 * box has no status line and closes on any key or on a press on the panel or on its side bar.
 */
#include "app/frmSplash.h"

#include "platform/Version.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kAncho = 5985;
constexpr int kAlto = 4035;
} // namespace

// The status label is created only when conEstado is true, so any code that touches lblEstado
// depends on which kind of window built the panel.
PanelPresentacion::PanelPresentacion(bool conEstado, QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("picPresentacion"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    p.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);

    lblTitulo = new QLabel(QStringLiteral("Velmora"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setPointSize(28);
    f.setBold(true);
    f.setItalic(true);
    lblTitulo->setFont(f);
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    lblVersion = new QLabel(QStringLiteral(" Versión %1.%2").arg(Version::Mayor).arg(Version::Menor), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblRelease = new QLabel(QStringLiteral(" Release %1").arg(Version::Revision), this);
    lblRelease->setObjectName(QStringLiteral("lblRelease"));
    lblEstado = conEstado ? new QLabel(QStringLiteral("Inicializando Sistema..."), this) : nullptr;
    if (lblEstado)
        lblEstado->setObjectName(QStringLiteral("lblEstado"));
    picBarra = new QLabel(this);
    picBarra->setObjectName(QStringLiteral("PicBarra"));
    picBarra->setPixmap(Imagenes::BarraLateral());
    picBarra->setScaledContents(true);
    picBarra->setFixedWidth(Formularios::Twips(600));

    // The two stretches share the spare height equally, which keeps the title block vertically
    // centred; the status line is added after the lower stretch, so it sits at the bottom.
    auto* textos = new QVBoxLayout;
    textos->addStretch(1);
    textos->addWidget(lblTitulo);
    textos->addWidget(linea);
    textos->addWidget(lblVersion);
    textos->addWidget(lblRelease);
    textos->addStretch(1);
    if (lblEstado)
        textos->addWidget(lblEstado);
    auto* fila = new QHBoxLayout(this);
    fila->addLayout(textos, 1);
    fila->addWidget(picBarra);
}

void PanelPresentacion::mousePressEvent(QMouseEvent*) { emit clic(); }

// The arithmetic is all integer: for a 1920×1080 area and a 400×270 window, x = 760 − 38 = 722 and
// y = 405 − 21 = 384.
QPoint frmSplash::Ubicacion(const QSize& pantalla, const QSize& ventana) {
    return {(pantalla.width() - ventana.width()) / 2 - pantalla.width() * 2 / 100,
            (pantalla.height() - ventana.height()) / 2 - pantalla.height() * 2 / 100};
}

VentanaPresentacion::VentanaPresentacion(QWidget* padre, Qt::WindowFlags marco, bool conEstado)
    : QDialog(padre, marco), panel(new PanelPresentacion(conEstado, this)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(panel);
    setFixedSize(Formularios::Twips(kAncho, kAlto));
    // The offset is added to the available area's top-left corner, so a bar along the top or left
    // edge of the screen shifts the window with it; with no screen, the window keeps its default
    // place.
    if (QScreen* s = screen())
        move(s->availableGeometry().topLeft() +
             frmSplash::Ubicacion(s->availableGeometry().size(), size()));
}

frmSplash::frmSplash(QWidget* padre)
    : VentanaPresentacion(padre, Qt::Dialog | Qt::FramelessWindowHint, true) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Velmora"));

    tmrPrimero = new QTimer(this);
    tmrPrimero->setSingleShot(true);
    tmrPrimero->setInterval(1000);
    tmrSegundo = new QTimer(this);
    tmrSegundo->setSingleShot(true);
    tmrSegundo->setInterval(2000);
    // After one second the status text changes and the two-second timer starts, so the splash
    // accepts about three seconds after it is shown.
    connect(tmrPrimero, &QTimer::timeout, this, [this] {
        panel->lblEstado->setText(QStringLiteral("Cargando contribuyente..."));
        tmrSegundo->start();
    });
    connect(tmrSegundo, &QTimer::timeout, this, &QDialog::accept);
}

void frmSplash::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A timer starts only when both are idle, so a second show event does not restart the chain.
    if (!tmrPrimero->isActive() && !tmrSegundo->isActive())
        tmrPrimero->start();
}

// Other keys, Escape included, do nothing, because the base handler is never called.
void frmSplash::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        accept();
}

frmAcede::frmAcede(QWidget* padre)
    : VentanaPresentacion(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                          false) {
    setObjectName(QStringLiteral("frmAcede"));
    setWindowTitle(QStringLiteral("Acerca De..."));
    connect(panel, &PanelPresentacion::clic, this, &QDialog::accept);
    panel->picBarra->installEventFilter(this);
}

void frmAcede::keyPressEvent(QKeyEvent*) { accept(); }

// A press on the side bar picture is handled here and consumed by returning true.
bool frmAcede::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == panel->picBarra && evento->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
