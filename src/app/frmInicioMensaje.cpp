/*
 * Shows the start-up message dialog. The constructor takes the application's name and the message
 * text from a CMsgIni it owns, lays out a shadowed title, the boxed message, a do-not-show-again
 * check box and two buttons, then fixes the size and centres the window. btnInicio_Click saves the
 * check box's choice through CMsgIni, releases msg_ and accepts. reject sends Esc and the window's
 * close down that same path while msg_ still exists, so the dialog is left the same way however it
 * is closed; a null msg_ is how reject knows that path has already run.
 */
#include "app/frmInicioMensaje.h"

#include "app/CMsgIni.h"
#include "ui/Ayuda.h"
#include "ui/Formularios.h"
#include "ui/Idioma.h"
#include "ui/Imagenes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmInicioMensaje::frmInicioMensaje(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmInicioMensaje"));
    // msg_ must exist before the title and labels, which read the name and the message from it; it
    // lives until btnInicio_Click.
    msg_ = std::make_unique<CMsgIni>();
    setWindowTitle(msg_->NombreAplicativo());

    // The title twice: a grey shadow behind and the dark blue text in front, a little offset.
    auto* titulo = new QWidget(this);
    titulo->setFixedHeight(Formularios::Twips(480));
    lblSombra = new QLabel(msg_->NombreAplicativo(), titulo);
    lblTitulo = new QLabel(msg_->NombreAplicativo(), titulo);
    for (QLabel* l : {lblSombra, lblTitulo}) {
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setPointSize(18);
        f.setBold(true);
        f.setItalic(true);
        l->setFont(f);
    }
    lblSombra->setStyleSheet(QStringLiteral("color: #a0a0a0"));
    lblTitulo->setStyleSheet(QStringLiteral("color: #000080"));
    // The shadow sits right and below the title at the origin, and raise keeps the title drawn
    // over it.
    lblSombra->move(Formularios::Twips(60), Formularios::Twips(60));
    lblTitulo->move(0, 0);
    lblSombra->setAccessibleName(QString());
    lblTitulo->raise();

    // Plain text shows the configured message exactly as written, never as rich text; its stretch
    // factor in the layout gives it the room left over.
    lblMensaje = new QLabel(Idioma::TextoEnPantalla(msg_->Mensaje()), this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setTextFormat(Qt::PlainText);
    lblMensaje->setFrameShape(QFrame::Box);
    lblMensaje->setWordWrap(true);
    lblMensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    chkNoMostrar = new QCheckBox(
        QStringLiteral("No mostrar esta ventana cada vez que inicia el sistema"), this);
    chkNoMostrar->setObjectName(QStringLiteral("chkNoMostrar"));

    btnAyuda = new QPushButton(Imagenes::Icono(QStringLiteral("consultar")), QString(), this);
    btnAyuda->setObjectName(QStringLiteral("btnAyuda"));
    btnAyuda->setToolTip(QStringLiteral("Ver ayuda"));
    btnAyuda->setAccessibleName(QStringLiteral("Ver ayuda"));
    Ayuda::FijarTema(btnAyuda, 19);
    btnInicio = new QPushButton(Imagenes::Icono(QStringLiteral("aceptar")), QString(), this);
    btnInicio->setObjectName(QStringLiteral("btnInicio"));
    btnInicio->setToolTip(QStringLiteral("Salir y ejecutar el sistema"));
    btnInicio->setAccessibleName(QStringLiteral("Salir y ejecutar el sistema"));
    // As the default button, Enter runs btnInicio_Click.
    btnInicio->setDefault(true);
    for (QPushButton* b : {btnAyuda, btnInicio})
        b->setIconSize(QSize(32, 32));
    Ayuda::FijarTema(this, 19);

    auto* botones = new QHBoxLayout;
    botones->addWidget(chkNoMostrar, 1);
    botones->addSpacing(Formularios::Twips(120));
    botones->addWidget(btnAyuda);
    botones->addWidget(btnInicio);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(lblMensaje, 1);
    l->addLayout(botones);

    connect(btnAyuda, &QPushButton::clicked, this, &frmInicioMensaje::btnAyuda_Click);
    connect(btnInicio, &QPushButton::clicked, this, &frmInicioMensaje::btnInicio_Click);
    // The fixed size of the layout, grown where the fonts of this system need more room.
    setFixedSize(sizeHint().expandedTo(Formularios::Twips(6915, 2505)));
    Formularios::CentrarFormulario(this);
}

frmInicioMensaje::~frmInicioMensaje() = default;

void frmInicioMensaje::btnAyuda_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ayuda::Mostrar(19);
    QApplication::restoreOverrideCursor();
}

void frmInicioMensaje::btnInicio_Click() {
    // The choice is saved only when the box is checked; an unchecked box leaves the stored setting
    // as it was.
    if (chkNoMostrar->isChecked())
        msg_->NoMostrarMas();
    msg_.reset();
    accept();
}

void frmInicioMensaje::reject() {
    // The first close goes through btnInicio_Click, so the check box is honoured and the dialog
    // ends Accepted rather than Rejected.
    if (msg_)
        btnInicio_Click();
    else
        QDialog::reject();
}
