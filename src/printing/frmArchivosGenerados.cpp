/*
 * Builds and runs the dialog that lists one declaration's generated files. The constructor creates
 * the controls, then Cargar reads the files and the declaration's situation through the connection
 * and fills the grid. Cargar keeps archivos_ and comprobaciones_ index-aligned with the grid's
 * rows, and each other method relies on that. Moving the current row shows that file's full detail
 * through MostrarDetalle. Comprobar stores one check text per row, which then shows in the grid,
 * the detail and the printed table. Imprimir sends the same rows, built by TablaListado, to the
 * report and opens the print screen.
 */
#include "printing/frmArchivosGenerados.h"

#include "platform/ErrorBase.h"
#include "printing/frmImpresion.h"
#include "state/modPrincipal.h"
#include "ui/Ayuda.h"
#include "ui/Formularios.h"
#include "ui/clsMensajes.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ArchivosGenerados;

namespace {

const int kTemaAyuda = 40;
const QString kArchivoReporte = QStringLiteral("Consulta4.rpt");

// Column indexes in the order of the header labels. colCantidad is not a column but the count: it
// sizes the grid and bounds the fill loop. A new column goes before it, with a header label and a
// value in the same place in Cargar's list and in TablaListado.
enum Columna { colMomento, colDestino, colArchivo, colVerificador, colRegistros, colTamano,
               colSha, colComprobacion, colCantidad };

QString Destino(const Archivo& a) {
    const QString lugar = QDir::toNativeSeparators(a.destino);
    if (a.medio == Medio::Carpeta)
        return lugar;
    return a.volumenes == 1 ? QStringLiteral("1 volumen en %1").arg(lugar)
                            : QStringLiteral("%1 volúmenes en %2").arg(a.volumenes).arg(lugar);
}

// Groups digits by the Argentine Spanish locale, so 1234567 reads "1.234.567".
QString Miles(qint64 n) {
    return QLocale(QLocale::Spanish, QLocale::Argentina).toString(n);
}

} // namespace

frmArchivosGenerados::frmArchivosGenerados(QWidget* padre, plataforma::ConexionPtr base,
                                           const ClaveDDJJ& clave, const QString& denominacion)
    : QDialog(padre), base_(std::move(base)), clave_(clave), denominacion_(denominacion) {
    setObjectName(QStringLiteral("frmArchivosGenerados"));
    setWindowTitle(QStringLiteral("Archivos generados"));
    CrearControles();
    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    // Cargar runs after CrearControles because it writes into the label, the grid and the
    // Comprobar button.
    Cargar();
    // As wide as its columns ask, within the screen it opens on.
    QSize tam(Formularios::Twips(12000), Formularios::Twips(6000));
    // Without a screen the twips size stands as is; otherwise each side is capped at nine tenths
    // of the screen's free area.
    if (const QScreen* pantalla = screen())
        tam = tam.boundedTo(pantalla->availableGeometry().size() * 9 / 10);
    resize(tam);
    // Centred after the resize, so the final size is what gets centred.
    Formularios::CentrarFormulario(this);
}

void frmArchivosGenerados::CrearControles() {
    lblSituacion = new QLabel(this);
    lblSituacion->setObjectName(QStringLiteral("lblSituacion"));
    // Plain text, so a CUIT or situation text is shown literally and never taken as markup.
    lblSituacion->setTextFormat(Qt::PlainText);
    lblSituacion->setWordWrap(true);

    // Starts with no rows; Cargar sets the count from the files it reads.
    grdArchivos = new QTableWidget(0, colCantidad, this);
    grdArchivos->setObjectName(QStringLiteral("grdArchivos"));
    grdArchivos->setAccessibleName(QStringLiteral("Archivos generados, el más reciente primero"));
    grdArchivos->setHorizontalHeaderLabels(
        {QStringLiteral("Fecha y hora"), QStringLiteral("Destino"), QStringLiteral("Archivo"),
         QStringLiteral("Nro. Verificador"), QStringLiteral("Registros"),
         QStringLiteral("Tamaño (bytes)"), QStringLiteral("SHA-256"),
         QStringLiteral("Comprobación")});
    grdArchivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdArchivos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdArchivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With tab navigation off, Tab leaves the grid for the next control instead of walking its
    // cells.
    grdArchivos->setTabKeyNavigation(false);
    grdArchivos->verticalHeader()->hide();
    grdArchivos->setWordWrap(false);
    grdArchivos->horizontalHeader()->setStretchLastSection(true);
    // Fires on every move of the current cell, including Cargar's setCurrentCell. The lambda
    // ignores the signal's arguments and reads the current row itself.
    connect(grdArchivos, &QTableWidget::currentCellChanged, this,
            [this] { MostrarDetalle(); });

    auto* etiqueta = new QLabel(QStringLiteral("&Archivos generados:"), this);
    Formularios::Etiquetar(etiqueta, grdArchivos);

    lblDetalle = new QLabel(this);
    lblDetalle->setObjectName(QStringLiteral("lblDetalle"));
    lblDetalle->setTextFormat(Qt::PlainText);
    lblDetalle->setWordWrap(true);
    lblDetalle->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Keyboard selection of the detail needs focus; StrongFocus lets a keyboard user reach it with
    // Tab.
    lblDetalle->setFocusPolicy(Qt::StrongFocus);
    lblDetalle->setAccessibleName(QStringLiteral("Detalle del archivo elegido"));

    btnComprobar = new QPushButton(QStringLiteral("&Comprobar"), this);
    btnComprobar->setObjectName(QStringLiteral("btnComprobar"));
    btnComprobar->setToolTip(QStringLiteral(
        "Lee cada archivo en su destino y dice si coincide con el generado; no cambia nada"));
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir…"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Muestra el listado para imprimirlo o exportarlo a PDF"));
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    // With auto-default off, Enter does not press whichever of these buttons last got focus.
    for (QPushButton* b : {btnComprobar, btnImprimir, btnSalir})
        b->setAutoDefault(false);
    connect(btnComprobar, &QPushButton::clicked, this, &frmArchivosGenerados::Comprobar);
    connect(btnImprimir, &QPushButton::clicked, this, &frmArchivosGenerados::Imprimir);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addWidget(btnComprobar);
    botones->addWidget(btnImprimir);
    botones->addStretch();
    botones->addWidget(btnSalir);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(lblSituacion);
    raiz->addWidget(etiqueta);
    raiz->addWidget(grdArchivos, 1);
    raiz->addWidget(lblDetalle);
    raiz->addLayout(botones);
}

void frmArchivosGenerados::Cargar() {
    archivos_ = De(*base_, clave_);
    // One empty check text per file, so every row has its slot and no earlier check survives a
    // reload.
    comprobaciones_ = QStringList(archivos_.size(), QString());
    const Situacion s = SituacionDe(*base_, clave_);
    lblSituacion->setText(QStringLiteral("Declaración jurada %1, período %2: %3.")
                              .arg(clave_.cuit)
                              .arg(clave_.periodo)
                              .arg(Texto(s)));
    grdArchivos->setRowCount(int(archivos_.size()));
    for (int r = 0; r < archivos_.size(); ++r) {
        const Archivo& a = archivos_[r];
        // Values in Columna order. The grid shows only the first 16 characters of the hash plus an
        // ellipsis, with the full hash in the tooltip. The check column stays empty until
        // Comprobar.
        const QStringList valores{TextoMomento(a.momento),
                                  Destino(a),
                                  a.archivo,
                                  a.verificador,
                                  Miles(a.registros),
                                  Miles(a.tamano),
                                  a.sha256.left(16) + QStringLiteral("…"),
                                  QString()};
        for (int c = 0; c < colCantidad; ++c) {
            auto* item = new QTableWidgetItem(valores[c]);
            if (c == colRegistros || c == colTamano)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdArchivos->setItem(r, c, item);
        }
        grdArchivos->item(r, colSha)->setToolTip(a.sha256);
    }
    // Sized after filling, so the widths fit the texts just set.
    grdArchivos->resizeColumnsToContents();
    btnComprobar->setEnabled(!archivos_.isEmpty());
    // With no files the note stays in the detail, because the MostrarDetalle call below returns at
    // once when there is no current row.
    if (archivos_.isEmpty()) {
        lblDetalle->setText(QStringLiteral("No se generó ningún archivo de esta declaración."));
    } else {
        // This fires currentCellChanged. The explicit call below also covers the case where the
        // current cell did not change and no signal fires.
        grdArchivos->setCurrentCell(0, 0);
    }
    MostrarDetalle();
}

void frmArchivosGenerados::MostrarDetalle() {
    const int r = grdArchivos->currentRow();
    // Guards against no current row (-1) and against a row beyond the list.
    if (r < 0 || r >= archivos_.size())
        return;
    const Archivo& a = archivos_[r];
    // One multi-argument arg call fills %1 to %7 in a single pass, so a value that itself holds
    // "%2" is not substituted again. Unlike the grid, the full hash is shown.
    QString texto = QStringLiteral("Generado el %1 en %2\nArchivo %3, Nro. Verificador %4, %5 "
                                   "registros, %6 bytes\nSHA-256: %7")
                        .arg(TextoMomento(a.momento), Destino(a), a.archivo, a.verificador,
                             Miles(a.registros), Miles(a.tamano), a.sha256);
    // The check line appears only once Comprobar has filled this row's text.
    if (!comprobaciones_[r].isEmpty())
        texto += QStringLiteral("\nComprobación: ") + comprobaciones_[r];
    lblDetalle->setText(texto);
}

// Each file read where it was written; the record stays as it is.
void frmArchivosGenerados::Comprobar() {
    // Wait cursor while every file is read at its destination. The namespace qualifier is needed
    // because this member's own name hides the library function.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int r = 0; r < archivos_.size(); ++r) {
        // Stored by row so the detail and the printed table show the same text as the grid.
        comprobaciones_[r] = Texto(ArchivosGenerados::Comprobar(archivos_[r]));
        grdArchivos->item(r, colComprobacion)->setText(comprobaciones_[r]);
    }
    QApplication::restoreOverrideCursor();
    // Only the check column gets new texts, so only it is resized.
    grdArchivos->resizeColumnToContents(colComprobacion);
    MostrarDetalle();
    grdArchivos->setFocus();
}

// Same rows and order as the grid, but with the full hash. A row not yet checked has an empty
// COMPROBACION.
Reporte::Tabla frmArchivosGenerados::TablaListado() const {
    Reporte::Tabla t;
    t.columnas = QStringList{QStringLiteral("MOMENTO"),  QStringLiteral("DESTINO"),
                             QStringLiteral("ARCHIVO"),  QStringLiteral("VERIFICADOR"),
                             QStringLiteral("REGISTROS"), QStringLiteral("TAMANO"),
                             QStringLiteral("SHA256"),   QStringLiteral("COMPROBACION")};
    for (int r = 0; r < archivos_.size(); ++r) {
        const Archivo& a = archivos_[r];
        t.filas << QStringList{TextoMomento(a.momento), Destino(a), a.archivo, a.verificador,
                               Miles(a.registros), Miles(a.tamano), a.sha256,
                               comprobaciones_[r]};
    }
    return t;
}

void frmArchivosGenerados::Imprimir() {
    // Formulas from a previous print are cleared, then base, selection and template are set again
    // on each print.
    reporte_.VaciarFormulas();
    reporte_.FijarBase(base_);
    reporte_.FijarSeleccion(clave_);
    reporte_.FijarArchivo(modPrincipal::RutaPrograma(kArchivoReporte));
    reporte_.FijarFormula(0, QStringLiteral("Denominacion='%1'").arg(Formularios::UnaLinea(denominacion_)));
    // The situation is read again from the base at print time, so it can differ from what the
    // label showed at load.
    reporte_.FijarFormula(
        1, QStringLiteral("Situacion='%1'")
               .arg(QStringLiteral("Situación: ") + Texto(SituacionDe(*base_, clave_))));
    // The listing's rows go in as the table ARCHIVOS.
    reporte_.FijarTabla(QStringLiteral("ARCHIVOS"), TablaListado());
    frmImpresion::Mostrar(reporte_, QStringLiteral("Impresión Consulta de Archivos Generados"),
                          this);
}
