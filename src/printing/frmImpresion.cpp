#include "printing/frmImpresion.h"

#include "printing/Impresora.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"
#include "ui/Imagenes.h"
#include "ui/frmMensaje.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>

namespace {

const int kTemaAyuda = 13;
const int kEsperaMs = 1000;
// Engine results that are no failure of the preview.
const int kSinError = 0;
const int kErrorIgnorado = 20000;

} // namespace

frmImpresion::frmImpresion(const Reporte& reporte, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      reporte_(reporte), pagina_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("frmImpresion"));
    setWindowTitle(QStringLiteral("Impresión"));
    setWindowIcon(Imagenes::IconoPrograma());
    Ayuda::FijarTema(this, kTemaAyuda);
    pagina_.setPageLayout(Reporte::Pagina());
    CrearControles();
    // Without a window manager maximising does nothing: take the screen's area first.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

frmImpresion::~frmImpresion() = default;

int frmImpresion::Mostrar(const Reporte& reporte, const QString& titulo, QWidget* padre) {
    frmImpresion pantalla(reporte, padre);
    pantalla.setWindowTitle(titulo);
    return Dialogos::EjecutarModal(pantalla);
}

void frmImpresion::CrearControles() {
    auto boton = [this](const char* nombre, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        b->setEnabled(false);
        return b;
    };
    cmdImprimir = boton("cmdImprimir", QStringLiteral("Im&primir"));
    cmdExportar = boton("cmdExportar", QStringLiteral("&Exportar PDF"));
    cmdSalir = boton("cmdSalir", QStringLiteral("&Salir"));
    connect(cmdImprimir, &QPushButton::clicked, this, &frmImpresion::cmdImprimir_Click);
    connect(cmdExportar, &QPushButton::clicked, this, &frmImpresion::cmdExportar_Click);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    tmrEspera = new QTimer(this);
    tmrEspera->setObjectName(QStringLiteral("tmrEspera"));
    tmrEspera->setSingleShot(true);
    tmrEspera->setInterval(kEsperaMs);
    connect(tmrEspera, &QTimer::timeout, this, &frmImpresion::HabilitarBotones);
}

// Pixels: the buttons share the bottom 20 pixels in equal parts, the report fills the rest.
void frmImpresion::Ubicar() {
    const int ancho = width();
    const int alto = height();
    const int tercio = ancho / 3;
    cmdImprimir->setGeometry(-2, alto - 20, tercio + 3, 20);
    cmdExportar->setGeometry(tercio - 3, alto - 20, tercio + 3, 20);
    cmdSalir->setGeometry(2 * tercio - 3, alto - 20, ancho - 2 * tercio + 3, 20);
    if (vista_)
        vista_->setGeometry(0, 0, ancho, alto - 50);
}

void frmImpresion::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    Ubicar();
}

// Activation may not reach a window that the platform shows without focus: the first show
// runs the preview too, once.
void frmImpresion::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Ubicar();
    QTimer::singleShot(0, this, &frmImpresion::Form_Activate);
}

void frmImpresion::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// The report runs once, at the first activation: a failed run is told once, not at every
// return of the focus.
void frmImpresion::Form_Activate() {
    if (activada_ || impreso_)
        return;
    activada_ = true;
    update();
    try {
        vista_ = new QPrintPreviewWidget(&pagina_, this);
        vista_->setObjectName(QStringLiteral("vista"));
        vista_->setZoomMode(QPrintPreviewWidget::FitToWidth);
        vista_->setGeometry(0, 0, width(), height() - 30);
        connect(vista_, &QPrintPreviewWidget::paintRequested, this,
                &frmImpresion::vista_paintRequested);
        vista_->show();
        documento_ = reporte_.Documento();
        vista_->updatePreview();
    } catch (const plataforma::ErrorBase& e) {
        if (e.numero() != kSinError && e.numero() != kErrorIgnorado) {
            MostrarCajaSimple(e.descripcion() + QLatin1Char(' ') + QString::number(e.numero()));
            return;
        }
        documento_ = std::make_unique<QTextDocument>();
    }
    tmrEspera->start();
}

void frmImpresion::HabilitarBotones() {
    for (QPushButton* b : {cmdImprimir, cmdExportar, cmdSalir})
        b->setEnabled(true);
}

void frmImpresion::vista_paintRequested(QPrinter* impresora) {
    if (documento_)
        documento_->print(impresora);
}

void frmImpresion::MostrarCajaSimple(const QString& texto) {
    Dialogos::MostrarCaja(Dialogos::Caja{QMessageBox::NoIcon, QStringLiteral("Velmora"), texto,
                                         QMessageBox::Ok, QMessageBox::Ok});
}

void frmImpresion::cmdImprimir_Click() {
    impreso_ = true;
    int resultado = Impresora::kImpresionCorrecta;
    try {
        resultado = Impresora::Imprimir(*documento_);
    } catch (const plataforma::ErrorBase& e) {
        if (e.numero() != kSinError)
            MostrarCajaSimple(e.descripcion());
        return;
    }
    if (resultado == Impresora::kImpresionCorrecta) {
        frmMensaje::Mostrar(QStringLiteral("Información"), QStringLiteral("Impresión finalizada."),
                            Qt::AlignCenter);
    } else if (resultado == Impresora::kSinImpresora) {
        // Nothing the user can set up here: say so, and what can be done instead.
        mensajes_.Atencion(QStringLiteral("No hay ninguna impresora instalada en este equipo.\n"
                                          "Puede exportar el formulario a PDF con el botón "
                                          "«Exportar PDF» de esta misma pantalla e imprimirlo "
                                          "desde otro equipo."));
        cmdExportar->setFocus();
    } else
        mensajes_.Error(QStringLiteral("Ha ocurrido un error al imprimir por favor verifique la "
                                       "configuración de su impresora."),
                        resultado);
}

// The same pages into a PDF file; the file appears whole or not at all.
void frmImpresion::cmdExportar_Click() {
    // Where the last export went, and a name that says what it is: the form (or listing),
    // the CUIT and the period, "F780-20274589133-2005.pdf".
    const QString clase = QStringLiteral("ExportarPdf");
    QString nombre = QFileInfo(reporte_.Archivo()).completeBaseName();
    if (const auto& clave = reporte_.Seleccion(); clave && !clave->cuit.isEmpty())
        nombre += QLatin1Char('-') + clave->cuit + QLatin1Char('-') + QString::number(clave->periodo);
    const QString sugerido = Dialogos::CarpetaRecordada(clase) + QLatin1Char('/') + nombre +
                             QStringLiteral(".pdf");
    const QString ruta = Impresora::ElegirArchivoPdf(QStringLiteral("Exportar PDF"), sugerido);
    if (ruta.isEmpty())
        return;
    const QByteArray pdf = Impresora::Pdf(*documento_, windowTitle());
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(pdf) != pdf.size() ||
        !archivo.commit()) {
        mensajes_.Error(QStringLiteral("No se pudo guardar el archivo ") +
                            QDir::toNativeSeparators(ruta) + QStringLiteral("."),
                        archivo.error());
        return;
    }
    Dialogos::RecordarCarpeta(clase, ruta);
    // The box waits for the user: the file's place is read, not glimpsed.
    mensajes_.Informacion(QStringLiteral("Exportación finalizada. El archivo PDF quedó guardado "
                                         "en:\n") +
                          QDir::toNativeSeparators(ruta));
}
