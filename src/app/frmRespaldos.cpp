/*
 * Lists the database backup copies kept by Respaldos, shows whether each one checks out, and
 * restores the chosen one. The constructor builds the screen, and CargarCopias reads the list,
 * checking small copies at once for a short time. RevisarPendientes then checks the rest on a
 * QThread that posts each result back to the GUI thread through AlRevisar; AlRevisar updates
 * copias_, the grid and the progress bar until FinDeRevision joins the thread and saves the
 * results. DetenerRevision stops and joins the thread when the dialog closes or is destroyed. A
 * restore closes the database, replaces its file and ends the application through Terminar.
 */
#include "app/frmRespaldos.h"

#include "app/ConfigRegional.h"
#include "state/modPrincipal.h"
#include "platform/Conexion.h"
#include "platform/ErrorBase.h"
#include "platform/Reloj.h"
#include "ui/Ayuda.h"
#include "ui/BarraLateral.h"
#include "ui/Dialogos.h"
#include "ui/BotonImagen.h"
#include "ui/Formularios.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help topic for this dialog, set on the whole window in the constructor.
const int kTemaAyuda = 31;
// Checks made before the screen is shown: only small copies, and only for so long; the rest
// are checked on a thread of their own while the screen is on view.
const qint64 kChicaParaRevisarYa = 8 << 20;
// Once this much time has passed in CargarCopias, no further copy is checked there, whatever its
// size.
const qint64 kEsperaAntesDeMostrar = 50; // ms

// Under 1024 bytes the size is given in bytes; otherwise in KB rounded up, so 1025 bytes gives
// (1025 + 1023) / 1024 = 2 KB, and 2048 also gives 2 KB.
QString Tamano(qint64 bytes) {
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

} // namespace

// principal_ is kept for Terminar, which closes that window after a restore.
frmRespaldos::frmRespaldos(QWidget* principal) : QDialog(principal), principal_(principal) {
    setObjectName(QStringLiteral("frmRespaldos"));
    setWindowTitle(QStringLiteral("Respaldos"));
    setAccessibleName(windowTitle());

    auto* barra = new BarraLateral(this);

    lblCarpeta = new QLabel(this);
    lblCarpeta->setObjectName(QStringLiteral("lblCarpeta"));
    lblCarpeta->setWordWrap(true);
    lblCarpeta->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* lblCopias = new QLabel(QStringLiteral("&Copias de respaldo"), this);
    // Four columns: date, kind, status and size; column 2 is the one AlRevisar rewrites as each
    // result arrives.
    GridRespaldos = new QTableWidget(0, 4, this);
    GridRespaldos->setObjectName(QStringLiteral("GridRespaldos"));
    GridRespaldos->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Copia"),
                                              QStringLiteral("Estado"), QStringLiteral("Tamaño")});
    GridRespaldos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRespaldos->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRespaldos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRespaldos->setTabKeyNavigation(false);
    GridRespaldos->verticalHeader()->hide();
    GridRespaldos->horizontalHeader()->setStretchLastSection(true);
    GridRespaldos->setMinimumSize(Formularios::Twips(4200, 2400));
    Formularios::Etiquetar(lblCopias, GridRespaldos);
    // Restaurar follows the current row and is enabled only for a row that Restaurable accepts.
    connect(GridRespaldos, &QTableWidget::currentCellChanged, this,
            [this] { cmdRestaurar->setEnabled(Restaurable(GridRespaldos->currentRow())); });

    cmdRestaurar = new QPushButton(QStringLiteral("&Restaurar"), this);
    cmdRestaurar->setObjectName(QStringLiteral("cmdRestaurar"));
    cmdRestaurar->setToolTip(QStringLiteral("Reemplaza los datos actuales por la copia elegida"));
    connect(cmdRestaurar, &QPushButton::clicked, this, &frmRespaldos::cmdRestaurar_Click);
    auto* salir = new BotonImagen(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), this);
    salir->DeBarra();
    cmdSalir = salir;
    // The text button beside it as tall as the bar's picture button.
    cmdRestaurar->setMinimumHeight(salir->height());
    connect(cmdSalir, &QPushButton::clicked, this, &frmRespaldos::cmdSalir_Click);
    // With neither button auto-default, Enter does not press a button merely because it has the
    // focus.
    cmdRestaurar->setAutoDefault(false);
    cmdSalir->setAutoDefault(false);

    barRevision = new QProgressBar(this);
    barRevision->setObjectName(QStringLiteral("barRevision"));
    barRevision->setAccessibleName(QStringLiteral("Revisión de las copias"));
    // %v and %m are the bar's value and maximum: checks done out of those pending.
    barRevision->setFormat(QStringLiteral("Revisando las copias: %v de %m"));
    barRevision->setTextVisible(true);
    barRevision->hide();

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(lblCarpeta);
    derecha->addWidget(lblCopias);
    derecha->addWidget(GridRespaldos, 1);
    derecha->addWidget(barRevision);
    derecha->addLayout(FilaBotones({cmdRestaurar, cmdSalir}));
    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(barra);
    raiz->addLayout(derecha, 1);

    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    // The order matters: CargarCopias fills copias_ and the grid before Medir sizes the window for
    // them, and RevisarPendientes runs last so its thread gets only the copies CargarCopias left
    // unchecked.
    CargarCopias();
    Medir();
    GridRespaldos->setFocus();
    RevisarPendientes();
}

frmRespaldos::~frmRespaldos() {
    // The thread's lambda holds this, so it has to be joined before the dialog's members are
    // destroyed.
    DetenerRevision();
}

void frmRespaldos::done(int resultado) {
    // Stopping here covers accept, reject and every other way the dialog ends, so no check is left
    // running once it closes.
    DetenerRevision();
    QDialog::done(resultado);
}

// PorRevisar falls through to the text shown while its check is pending.
QString frmRespaldos::TextoEstado(const Respaldos::Copia& c) const {
    switch (c.estado) {
    case Respaldos::Estado::Sana:
        return QStringLiteral("correcta");
    case Respaldos::Estado::Danada:
        return QStringLiteral("dañada");
    case Respaldos::Estado::Posterior:
        return QStringLiteral("de una versión posterior");
    case Respaldos::Estado::SinRevisar:
        return QStringLiteral("no se pudo revisar");
    case Respaldos::Estado::PorRevisar:
        break;
    }
    return QStringLiteral("revisando…");
}

// The copies not checked before, one after another on a thread of their own: the screen
// answers meanwhile, with the busy pointer and the progress bar.
void frmRespaldos::RevisarPendientes() {
    // Each pending copy keeps its row index; copias_ and the grid share the same order, so each
    // result finds its row.
    QList<QPair<int, QString>> pendientes;
    for (int r = 0; r < copias_.size(); ++r)
        if (copias_[r].estado == Respaldos::Estado::PorRevisar)
            pendientes << qMakePair(r, copias_[r].ruta);
    // pendientes_ counts the results still to arrive; AlRevisar decrements it, and the last result
    // ends the check.
    pendientes_ = int(pendientes.size());
    if (pendientes.isEmpty())
        return;
    barRevision->setRange(0, pendientes_);
    barRevision->setValue(0);
    barRevision->show();
    // ocupado_ records that the override cursor was pushed, so that FinDeRevision or
    // DetenerRevision restores it once.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ocupado_ = true;
    detener_ = false;
    // The lambda works on its own copy of pendientes and reads only detener_ from the dialog;
    // copias_ and the widgets are touched only in AlRevisar, on the GUI thread.
    revisor_ = QThread::create([this, pendientes] {
        for (const auto& [fila, ruta] : pendientes) {
            // The flag is read between copies, so a stop waits at most for the check in progress.
            if (detener_)
                return;
            QString motivo;
            const Respaldos::Estado estado = Respaldos::Revisar(ruta, &motivo);
            // Queued to this object: AlRevisar runs on the GUI thread's event loop once this
            // copy's check is done.
            QMetaObject::invokeMethod(
                this, [this, fila = fila, estado, motivo] { AlRevisar(fila, estado, motivo); },
                Qt::QueuedConnection);
        }
    });
    // Low priority keeps the checks from competing with the screen for the processor.
    revisor_->start(QThread::LowPriority);
}

void frmRespaldos::AlRevisar(int fila, Respaldos::Estado estado, const QString& motivo) {
    // A row index outside copias_ is ignored.
    if (fila < 0 || fila >= copias_.size())
        return;
    Respaldos::Copia& c = copias_[fila];
    c.estado = estado;
    c.motivo = motivo;
    // Each result goes to Respaldos::Recordar as it arrives, as CargarCopias does for the checks
    // it makes itself.
    Respaldos::Recordar(c);
    if (QTableWidgetItem* celda = GridRespaldos->item(fila, 2))
        celda->setText(TextoEstado(c));
    barRevision->setValue(barRevision->value() + 1);
    if (fila == GridRespaldos->currentRow())
        cmdRestaurar->setEnabled(Restaurable(fila));
    // With 3 pending, the third result takes pendientes_ from 1 to 0 and calls FinDeRevision.
    if (--pendientes_ <= 0)
        FinDeRevision();
}

void frmRespaldos::FinDeRevision() {
    if (revisor_) {
        // After the last result the thread's loop is over, so wait returns once it ends; Qt does
        // not allow a QThread to be deleted while it is still running.
        revisor_->wait();
        delete revisor_;
        revisor_ = nullptr;
    }
    // Reached only when every result has come in; a check stopped by DetenerRevision does not save
    // the list here.
    Respaldos::GuardarRevisiones(copias_);
    barRevision->hide();
    if (ocupado_) {
        QApplication::restoreOverrideCursor();
        ocupado_ = false;
    }
    // A check that could not be made is said with its folder and cause.
    CargarTextoCarpeta();
}

void frmRespaldos::DetenerRevision() {
    if (!revisor_)
        return;
    // The flag makes the thread's loop return before its next copy, and wait blocks until it has.
    detener_ = true;
    revisor_->wait();
    delete revisor_;
    revisor_ = nullptr;
    if (ocupado_) {
        QApplication::restoreOverrideCursor();
        ocupado_ = false;
    }
}

void frmRespaldos::EsperarRevision() {
    // Runs short event loops of 10 ms each, so that queued AlRevisar calls are delivered, until
    // every result is in or the thread has been removed.
    while (revisor_ && pendientes_ > 0) {
        QEventLoop bucle;
        QTimer::singleShot(10, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
}

QString frmRespaldos::Fecha(const Respaldos::Copia& copia) {
    // Copies with conHora show both date and time; the others show only the date.
    return copia.momento.toString(copia.conHora ? QStringLiteral("dd/MM/yyyy HH:mm:ss")
                                                : QStringLiteral("dd/MM/yyyy"));
}

// A copy whose check could not be made may be sound: its restore checks it again.
bool frmRespaldos::Restaurable(int fila) const {
    return fila >= 0 && fila < copias_.size() &&
           (copias_[fila].estado == Respaldos::Estado::Sana ||
            copias_[fila].estado == Respaldos::Estado::SinRevisar);
}

QString frmRespaldos::Conservadas(int cantidad) {
    // Respaldos::kTodas means every copy is kept and 1 takes the singular; 5, for example, gives
    // "se conservan las últimas 5 copias".
    if (cantidad == Respaldos::kTodas)
        return QStringLiteral("se conservan todas las copias");
    if (cantidad == 1)
        return QStringLiteral("se conserva la última copia");
    return QStringLiteral("se conservan las últimas %1 copias").arg(cantidad);
}

void frmRespaldos::CargarCopias() {
    copias_ = Respaldos::Listar(false);
    // Small copies are checked at once, for a moment; the rest after the screen is shown.
    QElapsedTimer reloj;
    reloj.start();
    // The time is tested before each copy, so no check starts after kEsperaAntesDeMostrar, though
    // one already started may run past it; copies over kChicaParaRevisarYa are never checked here
    // and are left to the thread.
    for (Respaldos::Copia& c : copias_)
        if (c.estado == Respaldos::Estado::PorRevisar && c.tamano <= kChicaParaRevisarYa &&
            reloj.elapsed() < kEsperaAntesDeMostrar) {
            c.estado = Respaldos::Revisar(c.ruta, &c.motivo);
            Respaldos::Recordar(c);
        }
    // The list is saved here only when nothing remains for the thread; otherwise FinDeRevision
    // saves it.
    bool todas = true;
    for (const Respaldos::Copia& c : copias_)
        todas = todas && c.estado != Respaldos::Estado::PorRevisar;
    if (todas)
        Respaldos::GuardarRevisiones(copias_);
    CargarTextoCarpeta();
    GridRespaldos->setRowCount(int(copias_.size()));
    for (int r = 0; r < copias_.size(); ++r) {
        const Respaldos::Copia& c = copias_[r];
        GridRespaldos->setItem(r, 0, new QTableWidgetItem(Fecha(c)));
        QString tipo = c.tipo == Respaldos::Tipo::AntesDeRestaurar
                           ? QStringLiteral("antes de restaurar")
                           : QStringLiteral("al salir del sistema");
        // A copy with an origen comes from another program folder, which is named in the kind
        // column.
        if (!c.origen.isEmpty())
            tipo += QStringLiteral(" (de %1)").arg(c.origen);
        GridRespaldos->setItem(r, 1, new QTableWidgetItem(tipo));
        GridRespaldos->setItem(r, 2, new QTableWidgetItem(TextoEstado(c)));
        auto* tamano = new QTableWidgetItem(Tamano(c.tamano));
        tamano->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridRespaldos->setItem(r, 3, tamano);
    }
    AjustarAncho();
    // The first row is made current so that Restaurar reflects it; with an empty list the grid is
    // disabled and the focus goes to Salir.
    if (!copias_.isEmpty())
        GridRespaldos->setCurrentCell(0, 0);
    GridRespaldos->setEnabled(!copias_.isEmpty());
    cmdRestaurar->setEnabled(Restaurable(GridRespaldos->currentRow()));
    if (copias_.isEmpty())
        cmdSalir->setFocus();
}

void frmRespaldos::CargarTextoCarpeta() {
    const int cantidad = Respaldos::Cantidad();
    const QString carpeta = QDir::toNativeSeparators(Respaldos::Carpeta());
    QString texto = QStringLiteral("Carpeta de las copias: ") + carpeta + QLatin1Char('\n');
    const QString rechazo = Respaldos::CarpetaRechazada();
    // A rejected folder takes the place of the explanation of automatic copies and also suppresses
    // the line saying there are no copies.
    if (!rechazo.isEmpty())
        texto += rechazo + QStringLiteral("\nNo se hacen ni se restauran copias en ella.");
    else if (cantidad == 0)
        texto += QStringLiteral("Las copias automáticas están desactivadas.");
    else
        texto += QStringLiteral("Al salir del sistema se copia la base de datos; %1. Antes de "
                                "restaurar una copia, los datos actuales se guardan como otra "
                                "copia.")
                     .arg(Conservadas(cantidad));
    if (copias_.isEmpty() && rechazo.isEmpty())
        texto += QStringLiteral("\nNo hay copias de respaldo.");
    QStringList origenes;
    // Each origin is named once, however many copies come from it.
    for (const Respaldos::Copia& c : copias_)
        if (!c.origen.isEmpty() && !origenes.contains(c.origen))
            origenes << c.origen;
    for (const QString& o : origenes)
        texto += QStringLiteral("\nTambién se muestran las copias de la carpeta del programa %1, "
                                "que ya no existe (se movió o cambió de nombre): se pueden "
                                "restaurar, y no se borran.")
                     .arg(o);
    // Only the first copy that could not be checked is described; the break stops after it.
    for (const Respaldos::Copia& c : copias_)
        if (c.estado == Respaldos::Estado::SinRevisar) {
            texto += QStringLiteral("\nNo se pudo revisar %1 en la carpeta %2: %3 Puede estar en "
                                    "buen estado; al restaurarla se revisa de nuevo.")
                         .arg(c.tipo == Respaldos::Tipo::AntesDeRestaurar
                                  ? QStringLiteral("la copia antes de restaurar del ") + Fecha(c)
                                  : QStringLiteral("la copia del ") + Fecha(c),
                              QDir::toNativeSeparators(QFileInfo(c.ruta).absolutePath()), c.motivo);
            break;
        }
    lblCarpeta->setText(texto);
    lblCarpeta->setAccessibleName(texto);
    // The folder's line whole when the screen has room: wrapped, a path breaks at its hyphens.
    int ancho = lblCarpeta->fontMetrics().horizontalAdvance(texto.section(QLatin1Char('\n'), 0, 0)) +
                2 * lblCarpeta->margin() + 2;
    // The width of the first line only, capped at two thirds of the screen's available width.
    if (const QScreen* s = screen())
        ancho = std::min(ancho, s->availableGeometry().width() * 2 / 3);
    lblCarpeta->setMinimumWidth(ancho);
}

// Every column shown whole, without scrolling sideways: measured again once shown, when the
// texts have their final font.
void frmRespaldos::AjustarAncho() {
    GridRespaldos->resizeColumnsToContents();
    // Both sides of the frame, room for a vertical scroll bar, the total width of the columns and
    // a few pixels more.
    const int ancho = 2 * GridRespaldos->frameWidth() +
                      GridRespaldos->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      GridRespaldos->horizontalHeader()->length() + 4;
    // The minimum only grows here; a smaller measure leaves it as it was.
    if (GridRespaldos->minimumWidth() >= ancho)
        return;
    GridRespaldos->setMinimumWidth(std::max(Formularios::Twips(4200, 2400).width(), ancho));
    // Before the window is shown, the constructor's Medir does this; once it is visible the window
    // has to be measured again.
    if (isVisible())
        Medir();
}

// The size the contents ask for, never more than the screen holds (with large text the list
// gives up rows and scrolls instead), and centred.
void frmRespaldos::Medir() {
    adjustSize();
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The frame's extra size is taken off the screen's available area, so area is what the
        // window's contents may use.
        const QSize area = s->availableGeometry().size() - (frameGeometry().size() - size());
        // Columns wider than the screen: the list scrolls sideways rather than leave it.
        if (const int sobra = width() - area.width(); sobra > 0) {
            GridRespaldos->setMinimumWidth(std::max(Formularios::Twips(4200, 2400).width(),
                                                    GridRespaldos->minimumWidth() - sobra));
            layout()->activate(); // the window's own minimum follows the list's
            adjustSize();
        }
        // What the contents ask for at that width (a window is first given at most two
        // thirds of the screen), and no more than the screen.
        int alto = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                 : sizeHint().height();
        // Width and height are both capped by area; the height is at least what the layout asks
        // for at this width.
        resize(std::min(width(), area.width()),
               std::min(std::max(height(), alto), area.height()));
    }
    Formularios::CentrarFormulario(this);
}

void frmRespaldos::showEvent(QShowEvent* evento) {
    // The base showEvent runs first, so the widgets have their final fonts before the columns are
    // measured.
    QDialog::showEvent(evento);
    AjustarAncho();
}

void frmRespaldos::cmdRestaurar_Click() {
    const int r = GridRespaldos->currentRow();
    if (!Restaurable(r))
        return;
    const Respaldos::Copia copia = copias_[r];
    const QString fecha = Fecha(copia);
    // The question first, then what is kept and where: the question mark closes the question,
    // not the sentence about the closing.
    const QString pregunta =
        QStringLiteral("¿Desea reemplazar los datos actuales por la copia de respaldo del %1?\n"
                       "Los datos actuales se guardarán como una copia nueva (antes de restaurar) "
                       "en la carpeta %2; ninguna copia se reemplaza. Después el sistema se "
                       "cerrará.")
            .arg(fecha, QDir::toNativeSeparators(Respaldos::Carpeta()));
    // Yes is the default answer; any other answer returns the focus to the grid and changes
    // nothing.
    if (Dialogos::MostrarCaja({QMessageBox::Question, QStringLiteral("Restaurar"), pregunta,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) !=
        QMessageBox::Yes) {
        GridRespaldos->setFocus();
        return;
    }
    // The database must be closed before its file is replaced.
    modPrincipal::BaseDatos.reset();
    // Every connection is closed, not only the main database, before Respaldos::Restaurar replaces
    // the file.
    plataforma::Conexion::CerrarTodas();
    QString anterior;
    try {
        // anterior names the copy that now holds the previous data; when it is empty, the message
        // leaves that line out.
        anterior = Respaldos::Restaurar(
            copia.ruta, modPrincipal::RutaPrograma(QStringLiteral("Qel.mdb")), Reloj::Ahora());
    } catch (const plataforma::ErrorBase& e) {
        // Even after a failure the database stays closed, so the application still ends through
        // Terminar.
        mensajes_.Atencion(QStringLiteral("No se pudo restaurar la copia del %1: ").arg(fecha) +
                           e.descripcion() +
                           QStringLiteral("\nLos datos actuales no se modificaron. El sistema se "
                                          "cerrará: vuelva a iniciarlo."));
        Terminar();
        return;
    }
    QString texto = QStringLiteral("Se restauró la copia de respaldo del %1.\n").arg(fecha);
    if (!anterior.isEmpty())
        texto += QStringLiteral("Los datos anteriores quedaron en la copia %1.\n")
                     .arg(QDir::toNativeSeparators(anterior));
    mensajes_.Informacion(texto + QStringLiteral("El sistema se cerrará: debe iniciarlo "
                                                 "nuevamente para trabajar con los datos "
                                                 "restaurados."));
    Terminar();
}

// The database is closed: nothing more can be done in this run. The main window, which owns
// this dialog, closes once the dialog has returned.
void frmRespaldos::Terminar() {
    // The regional settings are put back before the dialog returns and the application exits.
    ConfigRegional::RestaurarConfigRegional();
    accept();
    // Queued on qApp, so it runs after accept has returned control; the QPointer skips the close
    // if the main window is already gone.
    QMetaObject::invokeMethod(
        qApp,
        [principal = QPointer<QWidget>(principal_)] {
            if (principal) {
                // Quitting on the last window closed is turned off while the main window closes,
                // so the exit with code 0 below ends the run; the setting is then put back.
                const bool salir = QApplication::quitOnLastWindowClosed();
                QApplication::setQuitOnLastWindowClosed(false);
                // The restored file stays as the restore left it: the main window closes
                // without the closing sequence.
                principal->setProperty("cerrarSinSecuencia", true);
                principal->close();
                QApplication::setQuitOnLastWindowClosed(salir);
            }
            QApplication::exit(0);
        },
        Qt::QueuedConnection);
}

void frmRespaldos::cmdSalir_Click() {
    // Salir closes through reject, which reaches done and so stops any check in progress.
    reject();
}
