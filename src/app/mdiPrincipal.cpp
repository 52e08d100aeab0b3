#include "app/mdiPrincipal.h"

#include "app/FinOrdenado.h"
#include "app/frmCerrando.h"
#include "app/frmRespaldos.h"
#include "app/frmSplash.h"
#include "app/frmDDJJ.h"
#include "declaration/ReglaSecciones.h"
#include "printing/frmVencimientos.h"
#include "ui/Ayuda.h"
#include "ui/CampoCuit.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"
#include "ui/PantallaRegistro.h"
#include "ui/clsMensajes.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<mdiPrincipal> actual;

// The work area that holds the screens. For screen readers it is a plain container with no
// name: Qt presents an MDI area as a "layered pane", which was read out on every return to a
// screen and told the user nothing; the screen inside names itself.
class AreaTrabajo : public QMdiArea {
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;
};

class AccesibleArea : public QAccessibleWidget {
public:
    explicit AccesibleArea(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name || t == QAccessible::Description ? QString()
                                                                       : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* FabricaArea(const QString& clase, QObject* objeto) {
    if (clase == QLatin1String("AreaTrabajo") && objeto && objeto->isWidgetType())
        return new AccesibleArea(static_cast<QWidget*>(objeto));
    return nullptr;
}

} // namespace

mdiPrincipal* mdiPrincipal::Actual() { return actual.data(); }

mdiPrincipal::mdiPrincipal(QWidget* padre) : QMainWindow(padre) {
    actual = this;
    // An end signal or the session's end close the run in order.
    FinOrdenado::Instalar(
        [] {
            if (mdiPrincipal* v = Actual())
                v->TerminarDesdeAfuera();
        },
        [] {
            mdiPrincipal* v = Actual();
            return !v || v->ConfirmarSalida();
        });
    setObjectName(QStringLiteral("mdiPrincipal"));
    setWindowTitle(QStringLiteral("Velmora"));
    Formularios::NombrarVentana(this);
    setWindowIcon(Imagenes::IconoPrograma());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* centro = new QWidget(this);
    auto* l = new QVBoxLayout(centro);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // The top bar with the taxpayer line.
    auto* barra = new QWidget(centro);
    barra->setObjectName(QStringLiteral("picSuperior"));
    barra->setFixedHeight(Formularios::Twips(375));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(Formularios::Twips(60), 0, Formularios::Twips(60), 0);
    lblPrincipal = new QLabel(barra);
    lblPrincipal->setObjectName(QStringLiteral("lblPrincipal"));
    lblPrincipal->setTextFormat(Qt::PlainText); // host data, never markup
    QFont negrita = lblPrincipal->font();
    negrita.setBold(true);
    lblPrincipal->setFont(negrita);
    lblPrincipal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lb->addWidget(lblPrincipal, 1);

    // Hidden: the side bar picture that screens take, and the CUIT field of ValidarCuit.
    PicBarra = new QLabel(centro);
    PicBarra->setObjectName(QStringLiteral("PicBarra"));
    PicBarra->setPixmap(Imagenes::BarraLateral());
    PicBarra->hide();
    verifcuit = new CampoCuit(PicBarra);
    verifcuit->setObjectName(QStringLiteral("verifcuit"));
    verifcuit->FijarAdmitidos(Cuit::Todos);
    verifcuit->setAccessibleName(QStringLiteral("CUIT a verificar"));
    verifcuit->hide();

    static const bool fabrica = [] {
        QAccessible::installFactory(FabricaArea);
        return true;
    }();
    Q_UNUSED(fabrica);
    area = new AreaTrabajo(centro);
    area->setObjectName(QStringLiteral("areaMdi"));
    area->setBackground(QColor(0x00, 0x80, 0x80));
    l->addWidget(barra);
    l->addWidget(area, 1);
    setCentralWidget(centro);

    // Menus.
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    mnuRespaldos = archivo->addAction(QStringLiteral("&Respaldos…"));
    mnuRespaldos->setObjectName(QStringLiteral("mnuRespaldos"));
    connect(mnuRespaldos, &QAction::triggered, this, &mdiPrincipal::mnuRespaldos_Click);
    QAction* mnuVencimientos = archivo->addAction(QStringLiteral("&Vencimientos…"));
    mnuVencimientos->setObjectName(QStringLiteral("mnuVencimientos"));
    connect(mnuVencimientos, &QAction::triggered, this, [this] {
        frmVencimientos pantalla(this);
        Dialogos::EjecutarModal(pantalla);
    });
    archivo->addSeparator();
    mnuSalir = archivo->addAction(QStringLiteral("&Salir"));
    mnuSalir->setObjectName(QStringLiteral("mnuSalir"));
    mnuSalir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The main window and the screens inside it; not the help window nor another window.
    mnuSalir->setShortcutContext(Qt::WindowShortcut);
    connect(mnuSalir, &QAction::triggered, this, &mdiPrincipal::mnuSalir_Click);

    QMenu* ddjj = menuBar()->addMenu(QStringLiteral("&Declaracion Jurada"));
    for (const Secciones::Seccion& s : Secciones::Todas()) {
        QAction* a = ddjj->addAction(s.titulo);
        const QString clave = s.clave;
        connect(a, &QAction::triggered, this, [this, clave] { AbrirSeccion(clave); });
        mnuSecciones_[s.clave] = a;
    }
    ddjj->addSeparator();
    // Ctrl+R is the declaration screen's own key (its bar button): the menu only shows it.
    mnuCopiarDatos = ddjj->addAction(QStringLiteral("&Copiar datos de otra DDJJ\tCtrl+R"));
    mnuCopiarDatos->setObjectName(QStringLiteral("mnuCopiarDatos"));
    connect(mnuCopiarDatos, &QAction::triggered, this, &mdiPrincipal::mnuCopiarDatos_Click);
    QAction* mnuArchivosGenerados = ddjj->addAction(QStringLiteral("&Archivos generados…"));
    mnuArchivosGenerados->setObjectName(QStringLiteral("mnuArchivosGenerados"));
    connect(mnuArchivosGenerados, &QAction::triggered, this, [this] {
        if (auto* p = qobject_cast<frmDDJJ*>(ddjj_))
            p->MostrarArchivosGenerados();
    });

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    mnuContenido = ayuda->addAction(QStringLiteral("&Contenido"));
    connect(mnuContenido, &QAction::triggered, this, &mdiPrincipal::mnuContenido_Click);
    mnuAcercaDe = ayuda->addAction(QStringLiteral("Acerca de"));
    connect(mnuAcercaDe, &QAction::triggered, this, &mdiPrincipal::mnuAcercaDe_Click);
}

void mdiPrincipal::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    MostrarDDJJ();
}

void mdiPrincipal::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        MostrarDDJJ();
}

// Every activation shows the declaration screen; when it is open, it only comes forward.
void mdiPrincipal::MostrarDDJJ() {
    if (!ddjj_) {
        auto* pantalla = new frmDDJJ(nullptr, [this](const QString& t) { lblPrincipal->setText(t); });
        ddjj_ = pantalla;
        subDDJJ_ = area->addSubWindow(pantalla, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                    Qt::WindowTitleHint);
        subDDJJ_->setAttribute(Qt::WA_DeleteOnClose);
        connect(subDDJJ_, &QObject::destroyed, this, [this] {
            ddjj_ = nullptr;
            subDDJJ_ = nullptr;
        });
        pantalla->show();
        // The screen keeps its own size: the teal background shows around it.
        subDDJJ_->resize(subDDJJ_->sizeHint());
        subDDJJ_->show();
    }
    area->setActiveSubWindow(subDDJJ_);
    subDDJJ_->raise();
}

void mdiPrincipal::AbrirSeccion(const QString& seccion) {
    if (auto* p = qobject_cast<frmDDJJ*>(ddjj_)) {
        p->AbrirSeccion(seccion);
        return;
    }
    clsMensajes().Atencion(QStringLiteral("No hay ninguna DDJJ seleccionada."));
}

QString mdiPrincipal::PantallaSinGrabar() const {
    if (auto* p = qobject_cast<frmDDJJ*>(ddjj_); p && p->EnEdicion())
        return p->windowTitle();
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas)
        if (auto* r = qobject_cast<PantallaRegistro*>(w); r && r->isVisible() && r->EnEdicion())
            return r->windowTitle();
    return {};
}

bool mdiPrincipal::ConfirmarSalida() const {
    const QString pantalla = PantallaSinGrabar();
    if (pantalla.isEmpty())
        return true;
    return Dialogos::MostrarCaja(Dialogos::Caja{
               QMessageBox::Question, QStringLiteral("Salir"),
               QStringLiteral("Hay datos sin grabar en «") + pantalla +
                   QStringLiteral("». ¿Desea salir sin grabarlos?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No}) == QMessageBox::Yes;
}

void mdiPrincipal::closeEvent(QCloseEvent* evento) {
    // The closing window closes this one once it has closed the database; a restore of a
    // backup (frmRespaldos) closes it with the restored file left as it is.
    if (saliendo_ || property("cerrarSinSecuencia").toBool()) {
        QMainWindow::closeEvent(evento);
        return;
    }
    // The window's own close ends the run as Archivo > Salir does, after the same question.
    evento->ignore();
    if (!ConfirmarSalida())
        return;
    saliendo_ = true;
    // Out of this close, which is still running: the closing window closes this window.
    QTimer::singleShot(0, this, &mdiPrincipal::Cerrar);
}

void mdiPrincipal::mnuSalir_Click() {
    if (saliendo_ || !ConfirmarSalida())
        return;
    saliendo_ = true;
    Cerrar();
}

void mdiPrincipal::Cerrar() {
    auto* cerrando = new frmCerrando(this);
    cerrando->show();
}

void mdiPrincipal::TerminarDesdeAfuera() {
    if (saliendo_)
        return;
    saliendo_ = true;
    // Nobody may be there to answer: the screens close without asking, and the closing
    // starts once every modal screen and box has given back its loop.
    PantallaRegistro::CerrarSinPreguntar(true);
    CerrarModales();
}

void mdiPrincipal::CerrarModales() {
    // A window that refuses to close does not hold the end back for long.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && ++intentosCierre_ < 100) {
        // A record screen closes as its window does (what it keeps aside is undone); a box
        // or another screen is rejected, whatever its own close allows.
        if (auto* d = qobject_cast<QDialog*>(modal); d && !qobject_cast<PantallaRegistro*>(d))
            d->reject();
        else
            modal->close();
        // The modal loop returns once this call is over.
        QTimer::singleShot(0, this, &mdiPrincipal::CerrarModales);
        return;
    }
    Cerrar();
}

void mdiPrincipal::mnuContenido_Click() {
    // Like F1 on the declaration screen's help field.
    QWidget* campo = ddjj_ ? Formularios::Control(ddjj_, QStringLiteral("txtAyuda")) : nullptr;
    if (!campo)
        campo = ddjj_;
    if (campo)
        campo->setFocus();
    Ayuda::MostrarTemaDe(campo ? campo : this);
}

void mdiPrincipal::mnuAcercaDe_Click() {
    frmAcede acerca(this);
    Dialogos::EjecutarModal(acerca);
}

void mdiPrincipal::mnuCopiarDatos_Click() {
    if (auto* p = qobject_cast<frmDDJJ*>(ddjj_)) {
        p->CopiarDatos();
        return;
    }
    clsMensajes().Atencion(QStringLiteral("No hay ninguna DDJJ seleccionada."));
}

void mdiPrincipal::mnuRespaldos_Click() {
    // A restore closes the system: what is being typed would be lost without a word.
    if (const QString pantalla = PantallaSinGrabar(); !pantalla.isEmpty()) {
        clsMensajes().Atencion(QStringLiteral("Hay datos sin grabar en «") + pantalla +
                               QStringLiteral("». Grábelos o cancélelos antes de abrir los "
                                              "respaldos: restaurar una copia cierra el sistema."));
        return;
    }
    frmRespaldos pantalla(this);
    Dialogos::EjecutarModal(pantalla);
}

#include "mdiPrincipal.moc"
