#include "app/frmRespaldos.h"

#include "app/ConfigRegional.h"
#include "state/modPrincipal.h"
#include "platform/Conexion.h"
#include "platform/ErrorBase.h"
#include "ui/Ayuda.h"
#include "ui/BarraLateral.h"
#include "ui/BotonImagen.h"
#include "ui/Formularios.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const int kTemaAyuda = 31;

QString Tamano(qint64 bytes) {
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

} // namespace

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
    GridRespaldos = new QTableWidget(0, 2, this);
    GridRespaldos->setObjectName(QStringLiteral("GridRespaldos"));
    GridRespaldos->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Tamaño")});
    GridRespaldos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridRespaldos->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRespaldos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRespaldos->setTabKeyNavigation(false);
    GridRespaldos->verticalHeader()->hide();
    GridRespaldos->horizontalHeader()->setStretchLastSection(true);
    GridRespaldos->setMinimumSize(Formularios::Twips(4200, 2400));
    Formularios::Etiquetar(lblCopias, GridRespaldos);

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
    cmdRestaurar->setAutoDefault(false);
    cmdSalir->setAutoDefault(false);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(lblCarpeta);
    derecha->addWidget(lblCopias);
    derecha->addWidget(GridRespaldos, 1);
    derecha->addLayout(FilaBotones({cmdRestaurar, cmdSalir}));
    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(barra);
    raiz->addLayout(derecha, 1);

    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    CargarCopias();
    adjustSize();
    Formularios::CentrarFormulario(this);
    GridRespaldos->setFocus();
}

void frmRespaldos::CargarCopias() {
    copias_ = Respaldos::Listar();
    const int cantidad = Respaldos::Cantidad();
    QString texto = QStringLiteral("Carpeta de las copias: ") +
                    QDir::toNativeSeparators(Respaldos::Carpeta()) + QLatin1Char('\n');
    if (cantidad == 0)
        texto += QStringLiteral("Las copias automáticas están desactivadas.");
    else
        texto += QStringLiteral("Al salir del sistema se copia la base de datos; se conservan las "
                                "copias de los últimos %1 días.")
                     .arg(cantidad);
    if (copias_.isEmpty())
        texto += QStringLiteral("\nNo hay copias de respaldo.");
    lblCarpeta->setText(texto);
    lblCarpeta->setAccessibleName(texto);
    // The folder's line whole when the screen has room: wrapped, a path breaks at its hyphens.
    int ancho = lblCarpeta->fontMetrics().horizontalAdvance(texto.section(QLatin1Char('\n'), 0, 0)) +
                2 * lblCarpeta->margin() + 2;
    if (const QScreen* s = screen())
        ancho = std::min(ancho, s->availableGeometry().width() * 2 / 3);
    lblCarpeta->setMinimumWidth(ancho);
    GridRespaldos->setRowCount(int(copias_.size()));
    for (int r = 0; r < copias_.size(); ++r) {
        GridRespaldos->setItem(
            r, 0, new QTableWidgetItem(copias_[r].fecha.toString(QStringLiteral("dd/MM/yyyy"))));
        auto* tamano = new QTableWidgetItem(Tamano(copias_[r].tamano));
        tamano->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridRespaldos->setItem(r, 1, tamano);
    }
    GridRespaldos->resizeColumnsToContents();
    if (!copias_.isEmpty())
        GridRespaldos->setCurrentCell(0, 0);
    GridRespaldos->setEnabled(!copias_.isEmpty());
    cmdRestaurar->setEnabled(!copias_.isEmpty());
    if (copias_.isEmpty())
        cmdSalir->setFocus();
}

void frmRespaldos::cmdRestaurar_Click() {
    const int r = GridRespaldos->currentRow();
    if (r < 0 || r >= copias_.size())
        return;
    const Respaldos::Copia copia = copias_[r];
    const QString fecha = copia.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (!mensajes_.Pregunta(QStringLiteral("Desea reemplazar los datos actuales por la copia de "
                                           "respaldo del %1.\nLos datos actuales se guardarán en "
                                           "el archivo Qel.mdb.antes-de-restaurar y el sistema se "
                                           "cerrará")
                                .arg(fecha),
                            QStringLiteral("Restaurar"))) {
        GridRespaldos->setFocus();
        return;
    }
    // The database must be closed before its file is replaced.
    modPrincipal::BaseDatos.reset();
    plataforma::Conexion::CerrarTodas();
    try {
        Respaldos::Restaurar(copia.ruta, modPrincipal::RutaPrograma(QStringLiteral("Qel.mdb")));
    } catch (const plataforma::ErrorBase& e) {
        mensajes_.Atencion(QStringLiteral("No se pudo restaurar la copia del %1: ").arg(fecha) +
                           e.descripcion() +
                           QStringLiteral("\nLos datos actuales no se modificaron. El sistema se "
                                          "cerrará: vuelva a iniciarlo."));
        Terminar();
        return;
    }
    mensajes_.Informacion(QStringLiteral("Se restauró la copia de respaldo del %1.\nEl sistema se "
                                         "cerrará: debe iniciarlo nuevamente para trabajar con "
                                         "los datos restaurados.")
                              .arg(fecha));
    Terminar();
}

// The database is closed: nothing more can be done in this run. The main window, which owns
// this dialog, closes once the dialog has returned.
void frmRespaldos::Terminar() {
    ConfigRegional::RestaurarConfigRegional();
    accept();
    QMetaObject::invokeMethod(
        qApp,
        [principal = QPointer<QWidget>(principal_)] {
            if (principal) {
                const bool salir = QApplication::quitOnLastWindowClosed();
                QApplication::setQuitOnLastWindowClosed(false);
                principal->close();
                QApplication::setQuitOnLastWindowClosed(salir);
            }
            QApplication::exit(0);
        },
        Qt::QueuedConnection);
}

void frmRespaldos::cmdSalir_Click() {
    reject();
}
