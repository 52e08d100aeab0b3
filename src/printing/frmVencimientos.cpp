/*
 * A due-dates screen that loads the rows of Vencimientos::Listar for today once, at construction,
 * and never reloads them while open. Each row goes into a standard item model as display text per
 * column, plus a typed sort key (kRolOrden) and the row's index into filas_ (kRolFila). A Filtro
 * proxy sorts by those keys and hides the rows Vencimientos::Pasa rejects. The state combo, the
 * days check box and the spin box all call Filtrar. Mostradas and Imprimir read rows through the
 * proxy, so both follow the current filter and sort.
 */
#include "printing/frmVencimientos.h"

#include "platform/Reloj.h"
#include "printing/frmImpresion.h"
#include "state/modPrincipal.h"
#include "ui/Ayuda.h"
#include "ui/Formularios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using Vencimientos::Estado;
using Vencimientos::Fila;

namespace {

// The help topic attached to this screen in the constructor.
const int kTemaAyuda = 41;
// The sort role of the proxy: headers sort by these typed values rather than by the display text,
// so a due date sorts by its Julian day instead of by "dd/MM/yyyy" text, which would put the day
// first.
const int kRolOrden = Qt::UserRole + 1;
// Every cell carries its row's index in filas_, so a proxy row maps back to its Fila whatever the
// sort or filter.
const int kRolFila = Qt::UserRole + 2;
// This order must match textos, orden, the header labels and the report's column list; colCantidad
// is the count of columns.
enum Columna { colContribuyente, colCuit, colPeriodo, colSecuencia, colBalance, colVencimiento,
               colDias, colEstado, colCantidad };

QString Fecha(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("sin fecha");
}

// Empty when there is no due date; a negative count reads as overdue, e.g. dias -3 gives "vencida
// hace 3".
QString Dias(const Fila& f) {
    if (!f.vencimiento.isValid())
        return {};
    if (f.dias < 0)
        return QStringLiteral("vencida hace %1").arg(-f.dias);
    return QString::number(f.dias);
}

// The rows that pass the state and days chosen.
class Filtro : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Set in the constructor before the source model gets any row; filterAcceptsRow dereferences
    // it for every row.
    const QList<Fila>* filas = nullptr;
    std::optional<Estado> estado;
    int dias = 0;

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override {
        // Column 0 is enough: every column of a row holds the same index.
        const int i = sourceModel()->index(fila, 0, padre).data(kRolFila).toInt();
        return Vencimientos::Pasa(filas->at(i), estado, dias);
    }
};

} // namespace

frmVencimientos::frmVencimientos(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmVencimientos"));
    setWindowTitle(QStringLiteral("Vencimientos"));
    CrearControles();
    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    filas_ = Vencimientos::Listar(*modPrincipal::BaseDatos, Reloj::Hoy());
    // filtro_ is declared as the base proxy type, but CrearControles always creates a Filtro, so
    // this cast holds.
    static_cast<Filtro*>(filtro_)->filas = &filas_;
    // The rows are sized up front so that setItem fills fixed positions.
    modelo_->setRowCount(int(filas_.size()));
    for (int r = 0; r < filas_.size(); ++r) {
        const Fila& f = filas_[r];
        const QStringList textos{f.Contribuyente(),
                                 f.cuit,
                                 QString::number(f.periodo),
                                 f.secuenciaTexto,
                                 f.balanceTexto,
                                 Fecha(f.vencimiento) + (f.oficial ? QStringLiteral(" (oficial)")
                                                                   : QString()),
                                 Dias(f),
                                 Vencimientos::Texto(f.estado)};
        // The contributor is lower-cased so case does not affect order. A missing due date gets
        // the qint64 maximum in both the Vencimiento and Días columns, so undated rows sort last
        // in ascending order.
        const QVariantList orden{f.Contribuyente().toLower(),
                                 f.cuit,
                                 f.periodo,
                                 f.secuencia,
                                 f.tipobalance,
                                 f.vencimiento.isValid() ? f.vencimiento.toJulianDay()
                                                         : std::numeric_limits<qint64>::max(),
                                 f.vencimiento.isValid() ? f.dias
                                                         : std::numeric_limits<qint64>::max(),
                                 int(f.estado)};
        for (int c = 0; c < colCantidad; ++c) {
            auto* item = new QStandardItem(textos[c]);
            item->setData(orden[c], kRolOrden);
            item->setData(r, kRolFila);
            item->setEditable(false);
            if (c == colPeriodo || c == colDias)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            modelo_->setItem(r, c, item);
        }
    }
    Filtrar();
    grdVencimientos->resizeColumnsToContents();
    // The contributor column is capped at 4000 twips so long names do not push the other columns
    // off the screen.
    grdVencimientos->setColumnWidth(colContribuyente,
                                    std::min(grdVencimientos->columnWidth(colContribuyente),
                                             Formularios::Twips(4000)));
    // As wide as its columns ask, within the screen it opens on.
    QSize tam(Formularios::Twips(13500), Formularios::Twips(7500));
    // screen() can be null. Otherwise the size is bounded to 90% of the available area, e.g.
    // 1280x720 available caps it at 1152x648.
    if (const QScreen* pantalla = screen())
        tam = tam.boundedTo(pantalla->availableGeometry().size() * 9 / 10);
    resize(tam);
    Formularios::CentrarFormulario(this);
    grdVencimientos->setFocus();
}

frmVencimientos::~frmVencimientos() = default;

void frmVencimientos::CrearControles() {
    cboEstado = new QComboBox(this);
    cboEstado->setObjectName(QStringLiteral("cboEstado"));
    cboEstado->addItem(QStringLiteral("todos"), -1);
    for (Estado e : {Estado::Vacia, Estado::Incompleta, Estado::Completa, Estado::Generada,
                     Estado::Modificada})
        cboEstado->addItem(Vencimientos::Texto(e), int(e));
    auto* lblEstado = new QLabel(QStringLiteral("&Estado:"), this);
    Formularios::Etiquetar(lblEstado, cboEstado);

    chkDias = new QCheckBox(QStringLiteral("Sólo las que vencen en los &próximos"), this);
    chkDias->setObjectName(QStringLiteral("chkDias"));
    txtDias = new QSpinBox(this);
    txtDias->setObjectName(QStringLiteral("txtDias"));
    // The minimum of 1 keeps a checked box from ever producing 0, the value Filtrar uses for
    // unchecked.
    txtDias->setRange(1, 3650);
    txtDias->setValue(30);
    txtDias->setSuffix(QStringLiteral(" días"));
    txtDias->setAccessibleName(QStringLiteral("Cantidad de días"));
    // Enabled only while chkDias is checked, through the toggled handler below.
    txtDias->setEnabled(false);

    modelo_ = new QStandardItemModel(0, colCantidad, this);
    modelo_->setHorizontalHeaderLabels(
        {QStringLiteral("Contribuyente"), QStringLiteral("CUIT"), QStringLiteral("Período"),
         QStringLiteral("Secuencia"), QStringLiteral("Balance"), QStringLiteral("Vencimiento"),
         QStringLiteral("Días"), QStringLiteral("Estado")});
    filtro_ = new Filtro(this);
    filtro_->setSourceModel(modelo_);
    filtro_->setSortRole(kRolOrden);
    grdVencimientos = new QTableView(this);
    grdVencimientos->setObjectName(QStringLiteral("grdVencimientos"));
    grdVencimientos->setAccessibleName(QStringLiteral("Declaraciones por vencimiento"));
    grdVencimientos->setModel(filtro_);
    grdVencimientos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVencimientos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVencimientos->setTabKeyNavigation(false);
    grdVencimientos->verticalHeader()->hide();
    grdVencimientos->setWordWrap(false);
    grdVencimientos->setSortingEnabled(true);
    // With sorting enabled, this starts the view sorted by due date, ascending.
    grdVencimientos->horizontalHeader()->setSortIndicator(colVencimiento, Qt::AscendingOrder);
    grdVencimientos->horizontalHeader()->setStretchLastSection(true);
    auto* lblGrilla = new QLabel(QStringLiteral("&Declaraciones:"), this);
    Formularios::Etiquetar(lblGrilla, grdVencimientos);

    lblCantidad = new QLabel(this);
    lblCantidad->setObjectName(QStringLiteral("lblCantidad"));

    btnImprimir = new QPushButton(QStringLiteral("&Imprimir…"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Muestra el listado para imprimirlo o exportarlo a PDF"));
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    // No button becomes the dialog's default, so Enter in a filter control does not open the print
    // screen.
    for (QPushButton* b : {btnImprimir, btnSalir})
        b->setAutoDefault(false);

    connect(cboEstado, &QComboBox::currentIndexChanged, this, &frmVencimientos::Filtrar);
    connect(chkDias, &QCheckBox::toggled, this, [this](bool si) {
        txtDias->setEnabled(si);
        Filtrar();
    });
    connect(txtDias, &QSpinBox::valueChanged, this, &frmVencimientos::Filtrar);
    connect(btnImprimir, &QPushButton::clicked, this, &frmVencimientos::Imprimir);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(lblEstado);
    filtros->addWidget(cboEstado);
    filtros->addSpacing(Formularios::Twips(240));
    filtros->addWidget(chkDias);
    filtros->addWidget(txtDias);
    filtros->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(lblCantidad, 1);
    botones->addWidget(btnImprimir);
    botones->addWidget(btnSalir);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(filtros);
    raiz->addWidget(lblGrilla);
    raiz->addWidget(grdVencimientos, 1);
    raiz->addLayout(botones);
}

void frmVencimientos::Filtrar() {
    auto* f = static_cast<Filtro*>(filtro_);
    const int estado = cboEstado->currentData().toInt();
    f->estado = estado < 0 ? std::nullopt : std::optional<Estado>(static_cast<Estado>(estado));
    f->dias = chkDias->isChecked() ? txtDias->value() : 0;
    // Re-runs filterAcceptsRow over every row and re-sorts before the count is read.
    f->invalidate();
    // E.g. "12 de 40 declaraciones": the visible rows of all the rows loaded.
    lblCantidad->setText(QStringLiteral("%1 de %2 declaraciones")
                             .arg(filtro_->rowCount())
                             .arg(filas_.size()));
}

QList<Fila> frmVencimientos::Mostradas() const {
    QList<Fila> r;
    for (int i = 0; i < filtro_->rowCount(); ++i)
        r << filas_.at(filtro_->index(i, 0).data(kRolFila).toInt());
    return r;
}

void frmVencimientos::Imprimir() {
    Reporte::Tabla t;
    t.columnas = QStringList{QStringLiteral("CONTRIBUYENTE"), QStringLiteral("CUIT"),
                             QStringLiteral("PERIODO"),      QStringLiteral("SECUENCIA"),
                             QStringLiteral("BALANCE"),      QStringLiteral("VENCIMIENTO"),
                             QStringLiteral("DIAS"),         QStringLiteral("ESTADO")};
    // Copies the display texts of the visible rows in view order, so the printout matches the
    // screen.
    for (int i = 0; i < filtro_->rowCount(); ++i) {
        QStringList fila;
        for (int c = 0; c < colCantidad; ++c)
            fila << filtro_->index(i, c).data().toString();
        t.filas << fila;
    }
    QString filtro = QStringLiteral("Estado: ") + cboEstado->currentText();
    if (chkDias->isChecked())
        filtro += QStringLiteral(" · vencen en los próximos %1 días").arg(txtDias->value());
    // reporte_ is reused on each print, so formulas from an earlier print are cleared first.
    reporte_.VaciarFormulas();
    reporte_.FijarBase(modPrincipal::BaseDatos);
    reporte_.FijarArchivo(modPrincipal::RutaPrograma(QStringLiteral("Vencimientos.rpt")));
    reporte_.FijarFormula(0, QStringLiteral("Fecha='%1'").arg(Reloj::Hoy().toString(
                                 QStringLiteral("dd/MM/yyyy"))));
    reporte_.FijarFormula(1, QStringLiteral("Filtro='%1 · %2'").arg(filtro, lblCantidad->text()));
    reporte_.FijarTabla(QStringLiteral("VENCIMIENTOS"), t);
    // Modal; reporte_ is a member of this form, so it outlives the print screen as that screen
    // requires.
    frmImpresion::Mostrar(reporte_, QStringLiteral("Impresión Vencimientos"), this);
}
