/*
 * The declarations screen of the current taxpayer: a grid lists its declarations, a frame shows
 * and edits the selected one, and a tree lists its sections with a picture for each state,
 * followed by a node for the generated files. The constructor builds the controls, reads the
 * taxpayer, fills the lists and the tree, and runs the grid's statement. Choosing a grid row
 * (GridDDJJ_RowColChange) writes the declaration's keys into modPrincipal, which the sections,
 * generation, printing and copying then read. ModoEdicion switches between browsing and editing,
 * and Accept validates, saves and re-runs the grid. The grid's model caches one generation text
 * per row, and that cache is dropped on every refresh and after a generation.
 */
#include "app/frmDDJJ.h"

#include "app/GenerarPresentacion.h"
#include "state/modPrincipal.h"
#include "records/ClaveDDJJ.h"
#include "records/Esquema.h"
#include "records/clsContribuyente.h"
#include "declaration/ReglaSecciones.h"
#include "records/Revision.h"
#include "declaration/frmCopiarDatos.h"
#include "platform/ErrorBase.h"
#include "platform/Reloj.h"
#include "printing/ImpresionFormulario.h"
#include "printing/Reporte.h"
#include "printing/frmArchivosGenerados.h"
#include "printing/frmConsulta.h"
#include "printing/frmImpresion.h"
#include "records/Secciones.h"
#include "report_books/clsLibro.h"
#include "submission/ArchivosGenerados.h"
#include "submission/Verificador.h"
#include "declaration/clsProfesional.h"
#include "ui/Ayuda.h"
#include "ui/BotonImagen.h"
#include "ui/CampoFecha.h"
#include "ui/CampoMascara.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"
#include "ui/PantallaRegistro.h"

#include <memory>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTreeWidget>

using Formularios::Twips;
using modPrincipal::BaseDatos;

namespace {

// The help topic handed to Ayuda::FijarTema for this screen.
const int kTemaAyuda = 16;
// Each node keeps its key under this role; TreDDJJ_DblClick and ActualizarIconos compare it with
// the section keys and kNodoArchivos.
const int kRolClave = Qt::UserRole;      // node key
const int kRolImagen = Qt::UserRole + 1; // picture key the node shows

// Grid columns of CargarData.
enum { colPeriodo, colDescripcion, colSecuencia, colTipoBalance };

// The node after the sections: the declaration's generated files.
const QString kNodoArchivos = QStringLiteral("archivosgenerados");

// The period column is centred. Each row's tooltip and description say when the declaration
// was last generated, read when first asked after each refresh.
class ModeloGrilla : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Only the period column is centred. The tooltip and accessible description of every valid
    // cell, in any column, come from Generacion. Every other role comes straight from the query.
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol == Qt::TextAlignmentRole && i.column() == colPeriodo)
            return int(Qt::AlignCenter);
        if ((rol == Qt::ToolTipRole || rol == Qt::AccessibleDescriptionRole) && i.isValid())
            return Generacion(i.row());
        return QSqlQueryModel::data(i, rol);
    }
    // Called before each re-query and after a generation: a cached row number can then belong to
    // another declaration, or its text can be out of date.
    void Olvidar() { generacion_.clear(); }

private:
    // Builds the row's key from modPrincipal::CuitActual and the row's period, sequence and
    // balance-type columns. It reads them through the base class, and the hidden columns are still
    // in the model.
    QString Generacion(int fila) const {
        if (auto it = generacion_.find(fila); it != generacion_.end())
            return *it;
        QString texto;
        // On ErrorBase the text stays empty. That empty text is cached too, so a row that fails is
        // not asked again until Olvidar runs.
        try {
            const ClaveDDJJ clave{modPrincipal::CuitActual,
                                  QSqlQueryModel::data(index(fila, colPeriodo)).toInt(),
                                  qint16(QSqlQueryModel::data(index(fila, colSecuencia)).toInt()),
                                  qint16(QSqlQueryModel::data(index(fila, colTipoBalance)).toInt())};
            texto = QStringLiteral("Presentación: ") +
                    ArchivosGenerados::Texto(
                        ArchivosGenerados::SituacionDe(*modPrincipal::BaseDatos, clave));
        } catch (const plataforma::ErrorBase&) {
        }
        generacion_.insert(fila, texto);
        return texto;
    }
    // Mutable because data() is const. Keyed by row number alone, so it is only valid for the
    // query it was filled under.
    mutable QHash<int, QString> generacion_;
};

// The hourglass while a long step runs, restored whatever happens.
struct RelojDeArena {
    // Because the cursor is restored in the destructor, an exception that leaves Generar does not
    // leave the hourglass on screen.
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
};

// A linear search. It returns an empty text when the code is not in the list, so the title line
// then shows an empty part.
QString Descripcion(const QList<clsDDJJ::Codigo>& lista, int codigo) {
    for (const auto& c : lista)
        if (c.codigo == codigo)
            return c.descripcion;
    return {};
}

// A section's picture and its tooltip: the state in words and, for an incomplete section,
// what it still lacks; screen readers get both.
void MarcarSeccion(QTreeWidgetItem* nodo, const QString& imagen, const QStringList& faltan = {}) {
    // The key "lleno" reads as complete and "incompleto" as incomplete. Any other key, such as
    // "vacio", reads as having no data. `faltan` is shown only for an incomplete section.
    nodo->setIcon(0, Imagenes::Icono(imagen));
    nodo->setData(0, kRolImagen, imagen);
    nodo->setData(0, Qt::AccessibleTextRole,
                  nodo->text(0) + (imagen == u"lleno"        ? QStringLiteral(", completo")
                                   : imagen == u"incompleto" ? QStringLiteral(", incompleto")
                                                             : QStringLiteral(", sin datos")));
    const QString ayuda =
        imagen == u"lleno"
            ? QStringLiteral("Completa.")
        : imagen == u"incompleto"
            ? QStringLiteral("Incompleta: le falta lo que piden la impresión y la generación.\n") +
                  faltan.join(QLatin1Char('\n'))
            : QStringLiteral("Sin datos: falta ingresarla.");
    nodo->setToolTip(0, nodo->text(0) + QStringLiteral(": ") + ayuda);
    nodo->setData(0, Qt::AccessibleDescriptionRole, ayuda);
}

// A section copied from another declaration and not reviewed since: its own picture, said to
// screen readers and in its tooltip, with whether it is complete and, if not, what it lacks.
void MarcarPorRevisar(QTreeWidgetItem* nodo, ReglaSecciones::Estado estado,
                      const QStringList& faltan) {
    // Every node marked here shows the same review picture, whatever its state. The state is told
    // only in the text and the tooltip.
    const QString imagen = QLatin1String(ReglaSecciones::kImagenRevisar);
    nodo->setIcon(0, Imagenes::Icono(imagen));
    nodo->setData(0, kRolImagen, imagen);
    // ActualizarIconos sends only non-empty sections here, so "incompleta" here always means
    // Incompleta.
    const bool completa = estado == ReglaSecciones::Estado::Completa;
    nodo->setData(0, Qt::AccessibleTextRole,
                  nodo->text(0) + QStringLiteral(", por revisar, ") +
                      (completa ? QStringLiteral("completo") : QStringLiteral("incompleto")));
    QString ayuda = QStringLiteral("Copiada de otra DDJJ: por revisar (%1). Ábrala y acepte "
                                   "sus datos.")
                        .arg(completa ? QStringLiteral("completa") : QStringLiteral("incompleta"));
    // The list of what is lacking is added only for an incomplete section that reports something
    // missing.
    if (!completa && !faltan.isEmpty())
        ayuda += QLatin1Char('\n') + faltan.join(QLatin1Char('\n'));
    nodo->setToolTip(0, nodo->text(0) + QStringLiteral(": ") + ayuda);
    nodo->setData(0, Qt::AccessibleDescriptionRole, ayuda);
}

// findData gives -1 for a code the list does not hold, which leaves the box with no choice.
void Elegir(QComboBox* lista, int codigo) {
    lista->setCurrentIndex(lista->findData(codigo));
}

} // namespace

// Built once, at the first call, from Secciones::Todas. If a key appears twice, the later
// section's screen replaces the earlier one. The reference is mutable, so a change to the map is
// seen by every later AbrirSeccion.
std::map<QString, frmDDJJ::PantallaSeccion>& frmDDJJ::PantallasSeccion() {
    static std::map<QString, PantallaSeccion> tabla = [] {
        std::map<QString, PantallaSeccion> porClave;
        for (const Secciones::Seccion& s : Secciones::Todas())
            porClave[s.clave] = s.pantalla;
        return porClave;
    }();
    return tabla;
}

// --- opening ---------------------------------------------------------------------------------

frmDDJJ::frmDDJJ(QWidget* padre, Rotulo rotulo) : QWidget(padre), rotulo_(std::move(rotulo)) {
    setObjectName(QStringLiteral("frmDDJJ"));
    setWindowTitle(QStringLiteral("Datos de la Declaración Jurada"));
    CrearControles();
    Formularios::VestirFormulario(this);
    AlinearDatos();
    Ayuda::FijarTema(this, kTemaAyuda);
    Formularios::InstalarTeclasRapidas(this);

    CargarContribuyente();
    ordena_.SetControles(this, GridDDJJ, datGrilla, picFlecha);
    if (rotulo_)
        rotulo_(lineaContribuyente_);

    CargarListas();
    CargarArbol();
    ddjj_.Inicializar(*modPrincipal::BaseDatos, modPrincipal::CuitActual);
    ConsultarGrilla(ddjj_.CargarData().sql);
    ActualizarGrilla();
    ModoEdicion(false);
}

frmDDJJ::~frmDDJJ() = default;

void frmDDJJ::CrearControles() {
    setFixedSize(Twips(9600, 6120));

    GridDDJJ = new QTableView(this);
    GridDDJJ->setObjectName(QStringLiteral("GridDDJJ"));
    GridDDJJ->setGeometry(Twips(120, 120, 2760, 2880));
    GridDDJJ->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridDDJJ->setSelectionMode(QAbstractItemView::SingleSelection);
    GridDDJJ->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the tree and the buttons; the arrows move along the rows.
    GridDDJJ->setTabKeyNavigation(false);
    GridDDJJ->verticalHeader()->hide();
    GridDDJJ->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridDDJJ->horizontalHeader()->setSectionsClickable(true);
    GridDDJJ->horizontalHeader()->setSectionsMovable(false);
    GridDDJJ->setAccessibleName(QStringLiteral("Declaraciones Juradas"));
    // ActualizarGrilla and Generar static_cast datGrilla to ModeloGrilla, so the model must stay
    // of this type.
    datGrilla = new ModeloGrilla(this);
    GridDDJJ->setModel(datGrilla);
    // A new current row reloads the frame and the tree. ActualizarGrilla blocks this signal while
    // it places the row, then calls the slot once itself.
    connect(GridDDJJ->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { GridDDJJ_RowColChange(); });
    connect(GridDDJJ->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { GridDDJJ_HeadClick(columna); });

    picFlecha = new QLabel(this);
    picFlecha->setObjectName(QStringLiteral("picFlecha"));
    picFlecha->hide();

    CrearDatos();

    TreDDJJ = new QTreeWidget(this);
    TreDDJJ->setObjectName(QStringLiteral("TreDDJJ"));
    TreDDJJ->setGeometry(Twips(120, 3120, 4440, 2880));
    TreDDJJ->setHeaderHidden(true);
    TreDDJJ->setAccessibleName(QStringLiteral("Secciones de la DDJJ"));
    TreDDJJ->installEventFilter(this);
    connect(TreDDJJ, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* nodo) { TreDDJJ_DblClick(nodo); });
    // Only a node with children, the root "Detalle", swaps between the open and closed pictures.
    // Section leaves keep the picture of their state.
    auto imagenRaiz = [](QTreeWidgetItem* nodo, const char* clave) {
        if (nodo->childCount() == 0)
            return;
        nodo->setIcon(0, Imagenes::Icono(QLatin1String(clave)));
        nodo->setData(0, kRolImagen, QLatin1String(clave));
    };
    connect(TreDDJJ, &QTreeWidget::itemExpanded, this,
            [imagenRaiz](QTreeWidgetItem* n) { imagenRaiz(n, "abierto"); });
    connect(TreDDJJ, &QTreeWidget::itemCollapsed, this,
            [imagenRaiz](QTreeWidgetItem* n) { imagenRaiz(n, "cerrado"); });

    CrearBotones();
}

// The number field and the from-date field share one row and the label lblNumero.
// dbcTipoBalance_Change shows at most one of them and relinks the label to it.
void frmDDJJ::CrearDatos() {
    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    fraDatos->setGeometry(Twips(3000, 60, 6480, 2940));
    fraDatos->setAccessibleName(QStringLiteral("Datos de la DDJJ"));

    auto etiqueta = [](QWidget* padre, const QString& texto, const QRect& r, QWidget* control) {
        auto* l = new QLabel(texto, padre);
        l->setGeometry(r);
        Formularios::Etiquetar(l, control);
        return l;
    };

    picDatos = new QWidget(fraDatos);
    picDatos->setObjectName(QStringLiteral("picDatos"));
    picDatos->setGeometry(Twips(120, 240, 6240, 1260));

    txtPeriodo = new CampoMascara(picDatos);
    txtPeriodo->setObjectName(QStringLiteral("txtPeriodo"));
    txtPeriodo->FijarTipo(CampoMascara::Tipo::Numeros);
    txtPeriodo->FijarMascara(QStringLiteral("####"));
    txtPeriodo->FijarLargoMaximo(4);
    // Period typed as four digits, limited to 1991–2050; txtPeriodo_Change reacts only to a
    // complete four-digit year.
    txtPeriodo->FijarLimites(1991, 2050);
    txtPeriodo->setGeometry(Twips(2080, 0, 800, 330));
    etiqueta(picDatos, QStringLiteral("&Periodo"), Twips(0, 40, 1960, 290), txtPeriodo);
    connect(txtPeriodo, &CampoMascara::cambio, this, [this] { txtPeriodo_Change(); });

    dbcSecuencia = new QComboBox(picDatos);
    dbcSecuencia->setObjectName(QStringLiteral("dbcSecuencia"));
    dbcSecuencia->setGeometry(Twips(2080, 420, 2700, 330));
    etiqueta(picDatos, QStringLiteral("&Secuencia"), Twips(0, 460, 1960, 290), dbcSecuencia);

    dbcTipoBalance = new QComboBox(picDatos);
    dbcTipoBalance->setObjectName(QStringLiteral("dbcTipoBalance"));
    dbcTipoBalance->setGeometry(Twips(2080, 840, 2700, 330));
    etiqueta(picDatos, QStringLiteral("&Balance"), Twips(0, 880, 1960, 290), dbcTipoBalance);
    // The reaction is connected before CargarListas fills the box, so the -1 index set there
    // already hides the number and from-date fields.
    connect(dbcTipoBalance, &QComboBox::currentIndexChanged, this,
            [this] { dbcTipoBalance_Change(); });

    txtNumero = new CampoMascara(fraDatos);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->FijarTipo(CampoMascara::Tipo::Numeros);
    txtNumero->FijarMascara(QStringLiteral("###"));
    txtNumero->FijarLargoMaximo(3);
    txtNumero->FijarLimites(1, 999);
    txtNumero->setGeometry(Twips(2200, 1560, 700, 330));

    txtFechaDesde = new CampoFecha(fraDatos);
    txtFechaDesde->setObjectName(QStringLiteral("txtFechaDesde"));
    txtFechaDesde->setGeometry(Twips(2180, 1560, 1300, 330));
    txtFechaDesde->setAccessibleName(QStringLiteral("Fecha Desde"));

    lblNumero =
        etiqueta(fraDatos, QStringLiteral("Número"), Twips(120, 1600, 1960, 290), txtNumero);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));

    txtEstados = new CampoFecha(fraDatos);
    txtEstados->setObjectName(QStringLiteral("txtEstados"));
    txtEstados->FijarLimites(QDate(1991, 1, 1), QDate(2051, 12, 31));
    txtEstados->setGeometry(Twips(2200, 1980, 1300, 330));
    etiqueta(fraDatos, QStringLiteral("&Estados Contables al"), Twips(120, 2020, 2000, 290),
             txtEstados);

    txtEmail = new QLineEdit(fraDatos);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    // The field is as long as the schema's width for DDJJ.EMAIL, so a typed address always fits
    // the stored column.
    txtEmail->setMaxLength(Esquema::Ancho(QStringLiteral("DDJJ"), QStringLiteral("EMAIL")));
    txtEmail->setToolTip(QStringLiteral("Para que KORU envíe Acuse de Recibo"));
    // Quotes and the acute accent are discarded as they are typed.
    txtEmail->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\"'\u00B4]*")), txtEmail));
    txtEmail->setGeometry(Twips(2200, 2400, 4140, 330));
    etiqueta(fraDatos, QStringLiteral("E-&Mail del Contribuyente"), Twips(120, 2440, 2040, 290),
             txtEmail);
}

// Once the labels have the room their texts need, the fields of the data frame stand in one
// column a gap after the widest label, and the e-mail ends inside the frame.
void frmDDJJ::AlinearDatos() {
    // AlinearDatos measures only labels that have a buddy, which is how etiqueta links each label
    // to its field.
    const int hueco = Twips(120);
    // The column starts at the widest label's right edge plus the gap. It is then raised to the
    // rightmost field's current left. Example: label edges at 90 and 130 with a gap of 8 give 138;
    // if a field starts at 140, the column is 140.
    int columna = 0;
    for (QLabel* l : fraDatos->findChildren<QLabel*>())
        if (l->buddy())
            columna = std::max(columna, l->mapTo(fraDatos, QPoint(l->width(), 0)).x() + hueco);
    for (QWidget* campo : std::initializer_list<QWidget*>{txtPeriodo, dbcSecuencia, dbcTipoBalance,
                                                          txtNumero, txtFechaDesde, txtEstados,
                                                          txtEmail})
        columna = std::max(columna, campo->mapTo(fraDatos, QPoint(0, 0)).x());
    // Fields in picDatos are moved in their parent's coordinates by the difference between the
    // column and their left edge in the frame. Each field lands at the same frame x, and none
    // moves left.
    for (QWidget* campo : std::initializer_list<QWidget*>{txtPeriodo, dbcSecuencia, dbcTipoBalance,
                                                          txtNumero, txtFechaDesde, txtEstados,
                                                          txtEmail})
        campo->move(campo->x() + columna - campo->mapTo(fraDatos, QPoint(0, 0)).x(), campo->y());
    // The e-mail field fills the frame's width after the column, less the gap. It is never
    // narrower than Twips(2000), even if that takes it past a narrow frame's edge.
    txtEmail->resize(std::max(Twips(2000), fraDatos->width() - columna - hueco),
                     txtEmail->height());
    // The keys' group holds its fields whole.
    int derecha = 0;
    // picDatos only grows, up to its rightmost direct child, so the moved key fields are not
    // clipped.
    for (QWidget* campo : picDatos->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        derecha = std::max(derecha, campo->geometry().right() + 1);
    if (derecha > picDatos->width())
        picDatos->resize(derecha, picDatos->height());
}

void frmDDJJ::CrearBotones() {
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("barraBotones"));
    barra->setGeometry(Twips(4680, 5220, 4800, 780));
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(0, 0, 0, 0);
    // The stretch goes first, so the buttons line up at the bar's right end in the order they are
    // created.
    fila->addStretch();
    auto boton = [&](const char* nombre, const char* caption, const char* tooltip, const char* tag,
                     void (frmDDJJ::*clic)()) {
        auto* b = new BotonImagen(QLatin1String(nombre), QString::fromUtf8(caption), barra);
        if (tooltip)
            b->setToolTip(QString::fromUtf8(tooltip));
        b->setProperty("tag", QLatin1String(tag));
        b->DeBarra();
        b->setAutoDefault(false);
        fila->addWidget(b);
        // Each button calls its member through the pointer it was given. cmdCopiar goes to
        // CopiarDatos directly.
        connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    cmdNuevo = boton("cmdNuevo", "nuevo", nullptr, "A", &frmDDJJ::cmdNuevo_Click);
    cmdModificar = boton("cmdModificar", "modificar", nullptr, "M", &frmDDJJ::cmdModificar_Click);
    cmdEliminar = boton("cmdEliminar", "eliminar", nullptr, "R", &frmDDJJ::cmdEliminar_Click);
    cmdGenerar =
        boton("cmdGenerar", "generar", "Generar Disquete", "E", &frmDDJJ::cmdGenerar_Click);
    cmdFormulario = boton("cmdFormulario", "imprimir", "Imprimir Formulario ", "O",
                          &frmDDJJ::cmdFormulario_Click);
    cmdConsultar = boton("cmdConsultar", "consultar", "Consulta Datos ingresados ", "O",
                         &frmDDJJ::cmdConsultar_Click);
    cmdCopiar = boton("cmdCopiar", "copiar", nullptr, "O", &frmDDJJ::CopiarDatos);
    fila->setSpacing(Twips(30));
    cmdAceptar = boton("cmdAceptar", "Aceptar", nullptr, "O", &frmDDJJ::cmdAceptar_Click);
    cmdCancelar = boton("cmdCancelar", "Cancelar", nullptr, "C", &frmDDJJ::cmdCancelar_Click);
    // Enter while editing also reaches this button through keyPressEvent.
    cmdAceptar->setDefault(true);
}

// A taxpayer the host cannot give leaves its data empty: the screen still opens.
void frmDDJJ::CargarContribuyente() {
    // If the taxpayer cannot be read, the texts stay empty and the person and legal-form codes
    // stay 0. The legal-form group is still computed from those zeros. mescierre_ then keeps the
    // value it already had.
    QString descripcion, codactiv;
    qint16 tipopersona = 0, formajuridica = 0;
    try {
        clsContribuyente contribuyente;
        contribuyente.Inicializar(modPrincipal::CuitActual);
        descripcion = contribuyente.descripcion();
        codactiv = contribuyente.codactiv();
        mescierre_ = contribuyente.mescierre();
        tipopersona = contribuyente.tipopersona();
        formajuridica = contribuyente.formajuridica();
    } catch (const plataforma::ErrorBase& e) {
        mensajes_.Error(e.descripcion(), e.numero());
    }
    // Host text: one line whatever it holds.
    lineaContribuyente_ = QStringLiteral("C.U.I.T Nº ") + modPrincipal::CuitActual +
                          QStringLiteral("   Denominación: ") +
                          Formularios::UnaLinea(descripcion.left(60)) +
                          QStringLiteral("   Actividad: ") + Formularios::UnaLinea(codactiv);
    modPrincipal::CalcularGrupoFormaJuridica(tipopersona, formajuridica);
}

// Each item carries its code as data, and Elegir and the validation read that code. Both boxes
// start with no choice shown.
void frmDDJJ::CargarListas() {
    tiposBalance_ = clsDDJJ::CargarTipoBalance(*modPrincipal::BaseDatos);
    secuencias_ = clsDDJJ::CargarSecuencia(*modPrincipal::BaseDatos);
    for (const auto& t : tiposBalance_)
        dbcTipoBalance->addItem(t.descripcion, t.codigo);
    for (const auto& s : secuencias_)
        dbcSecuencia->addItem(s.descripcion, s.codigo);
    dbcTipoBalance->setCurrentIndex(-1);
    dbcSecuencia->setCurrentIndex(-1);
}

// Rows whose detalle is 0 get no node. Each section starts as "vacio" until ActualizarIconos runs.
void frmDDJJ::CargarArbol() {
    TreDDJJ->clear();
    auto* raiz = new QTreeWidgetItem(TreDDJJ, {QStringLiteral("Detalle")});
    raiz->setData(0, kRolClave, QStringLiteral("Detalle"));
    raiz->setIcon(0, Imagenes::Icono(QStringLiteral("cerrado")));
    raiz->setData(0, kRolImagen, QStringLiteral("cerrado"));
    raiz->setToolTip(0, QStringLiteral("Las secciones de la DDJJ seleccionada. Círculo verde: "
                                       "completa; triángulo amarillo: incompleta; hoja punteada: "
                                       "sin datos."));
    QSqlQuery q = BaseDatos->Ejecutar(
        QStringLiteral("SELECT codigo, descripcion, detalle FROM TablaArbol ORDER BY orden"));
    while (q.next()) {
        if (q.value(2).toInt() == 0)
            continue;
        auto* nodo = new QTreeWidgetItem(raiz, {q.value(1).toString()});
        nodo->setData(0, kRolClave, q.value(0).toString());
        MarcarSeccion(nodo, QStringLiteral("vacio"));
    }
    TreDDJJ->expandItem(raiz);
    // ActualizarPresentacion finds the files node as top-level item 1, so it must stay the second
    // top-level node.
    auto* archivos = new QTreeWidgetItem(TreDDJJ, {QStringLiteral("Presentación")});
    archivos->setData(0, kRolClave, kNodoArchivos);
    archivos->setToolTip(0, QStringLiteral("Enter o doble clic: los archivos generados"));
    TreDDJJ->setCurrentItem(raiz);
}

// The last node says when the declaration was last generated and whether it changed after.
void frmDDJJ::ActualizarPresentacion() {
    QTreeWidgetItem* nodo = TreDDJJ->topLevelItemCount() > 1 ? TreDDJJ->topLevelItem(1) : nullptr;
    if (!nodo)
        return;
    QString texto = QStringLiteral("Presentación");
    // A period of 0 means no declaration is selected (LimpiarDatos sets it). The node then shows
    // just its title. An error while reading the situation has the same result.
    if (modPrincipal::PeriodoActual != 0) {
        try {
            const ArchivosGenerados::Situacion s = ArchivosGenerados::SituacionDe(
                *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
            texto += QStringLiteral(": ") + ArchivosGenerados::Texto(s);
        } catch (const plataforma::ErrorBase&) {
        }
    }
    nodo->setText(0, texto);
    nodo->setData(0, Qt::AccessibleTextRole, texto);
}

// The declaration's generated files and their check.
void frmDDJJ::MostrarArchivosGenerados() {
    if (!HayDDJJSeleccionada()) {
        mensajes_.Atencion(QStringLiteral("No hay ninguna DDJJ seleccionada."));
        return;
    }
    // The taxpayer's name goes to the files screen when the host gives it; otherwise an empty one
    // is passed.
    std::optional<clsContribuyente> contribuyente = LeerContribuyente();
    frmArchivosGenerados pantalla(this, modPrincipal::BaseDatos, modPrincipal::ClaveActual(),
                                  contribuyente ? contribuyente->descripcion() : QString());
    Dialogos::EjecutarModal(pantalla);
    activateWindow();
    if (TreDDJJ->isEnabled())
        TreDDJJ->setFocus();
}

// Centred across, and 900 twips above the middle, in whatever holds the screen.
void frmDDJJ::Ubicar() {
    // Inside an MDI subwindow the subwindow frame is moved. The area is the screen's free area for
    // a top-level window and the parent's rectangle otherwise. Example: an area 1000 wide and a
    // frame 640 wide give x = 180. y is never above the area's top.
    QWidget* marco = this;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        marco = sub;
    QRect area;
    if (marco->isWindow()) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        area = s->availableGeometry();
    } else if (marco->parentWidget()) {
        area = marco->parentWidget()->rect();
    } else {
        return;
    }
    const QSize tam = marco->frameGeometry().size();
    const int x = area.left() + (area.width() - tam.width()) / 2;
    const int y = area.top() + (area.height() - tam.height()) / 2 - Twips(900);
    marco->move(x, std::max(y, area.top()));
}

// The screen is placed only on its first show, so a later show keeps where the user moved it.
void frmDDJJ::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!ubicada_) {
        ubicada_ = true;
        Ubicar();
    }
}

// --- the tree --------------------------------------------------------------------------------

// The taxpayer as the host gives it now; none when it cannot (the taxpayer line already
// told why).
std::optional<clsContribuyente> frmDDJJ::LeerContribuyente() {
    // The optional is filled before Inicializar, so an Inicializar that throws leaves it empty.
    // The host is asked again on every call.
    std::optional<clsContribuyente> contribuyente;
    try {
        contribuyente.emplace();
        contribuyente->Inicializar(modPrincipal::CuitActual);
    } catch (const plataforma::ErrorBase&) {
        contribuyente.reset();
    }
    return contribuyente;
}

void frmDDJJ::ActualizarIconos() {
    ActualizarIconos(LeerContribuyente());
}

// Each section of Secciones::Todas is matched to the root's nodes by key. A node whose key is in
// no section keeps the picture it had. Without a taxpayer, every section shows as empty.
void frmDDJJ::ActualizarIconos(const std::optional<clsContribuyente>& contribuyente) {
    QTreeWidgetItem* raiz = TreDDJJ->topLevelItem(0);
    if (!raiz)
        return;
    // Each node shows its section's state by the sections' one rule.
    const ClaveDDJJ clave = modPrincipal::ClaveActual();
    for (const Secciones::Seccion& s : Secciones::Todas()) {
        for (int i = 0; i < raiz->childCount(); ++i) {
            QTreeWidgetItem* nodo = raiz->child(i);
            if (nodo->data(0, kRolClave).toString() != s.clave)
                continue;
            ReglaSecciones::Estado estado = ReglaSecciones::Estado::Vacia;
            QStringList faltan;
            try {
                if (contribuyente) {
                    estado = ReglaSecciones::EstadoDe(*modPrincipal::BaseDatos, clave,
                                                      *contribuyente, s.clave);
                    if (estado == ReglaSecciones::Estado::Incompleta)
                        faltan = ReglaSecciones::Faltantes(*modPrincipal::BaseDatos, clave,
                                                           *contribuyente, s.clave);
                }
            } catch (const plataforma::ErrorBase&) {
                // A state that cannot be read counts as empty, and an empty section is never
                // marked for review.
                estado = ReglaSecciones::Estado::Vacia;
            }
            // A review flag that cannot be read counts as not to be reviewed.
            bool revisar = false;
            try {
                revisar = estado != ReglaSecciones::Estado::Vacia &&
                          ReglaSecciones::PorRevisar(*modPrincipal::BaseDatos, clave, s.clave);
            } catch (const plataforma::ErrorBase&) {
            }
            if (revisar)
                MarcarPorRevisar(nodo, estado, faltan);
            else
                MarcarSeccion(nodo, QString::fromLatin1(ReglaSecciones::Imagen(estado)), faltan);
        }
    }
    ActualizarPresentacion();
}

// Enter on the tree opens the current node like a double click. The key is consumed even with no
// current node, so it never reaches keyPressEvent, which would click Accept.
bool frmDDJJ::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TreDDJJ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (QTreeWidgetItem* nodo = TreDDJJ->currentItem())
                TreDDJJ_DblClick(nodo);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// The root has children and does nothing. The files node opens the list of generated files. Every
// other leaf opens its section.
void frmDDJJ::TreDDJJ_DblClick(QTreeWidgetItem* nodo) {
    if (!nodo || nodo->childCount() > 0)
        return;
    if (nodo->data(0, kRolClave).toString() == kNodoArchivos) {
        MostrarArchivosGenerados();
        return;
    }
    AbrirSeccion(nodo->data(0, kRolClave).toString());
}

// A period typed for a new declaration does not count: its sections would be saved under
// keys that no declaration has.
bool frmDDJJ::HayDDJJSeleccionada() const {
    // Both conditions are needed: cmdNuevo's LimpiarDatos sets the period to 0, so a period typed
    // for a new declaration leaves this false.
    return !txtPeriodo->text().isEmpty() && modPrincipal::PeriodoActual != 0;
}

// A key with no screen, or a factory that gives none, opens nothing, but the tree and the books
// state are still refreshed.
void frmDDJJ::AbrirSeccion(const QString& clave) {
    if (!HayDDJJSeleccionada()) {
        mensajes_.Atencion(QStringLiteral("No hay ninguna DDJJ seleccionada."));
        return;
    }
    const auto& tabla = PantallasSeccion();
    if (auto it = tabla.find(clave); it != tabla.end() && it->second)
        if (std::unique_ptr<QDialog> pantalla =
                it->second(this, *BaseDatos, modPrincipal::ClaveActual())) {
            // The review is removed only when the screen is a PantallaRegistro that was accepted.
            // Closing it any other way keeps the section marked.
            Dialogos::EjecutarModal(*pantalla);
            // Accepting the section's screen once is its review after a copy.
            if (auto* registro = qobject_cast<PantallaRegistro*>(pantalla.get());
                registro && registro->Aceptada())
                Revision::Quitar(*BaseDatos, modPrincipal::ClaveActual(), clave);
        }
    const std::optional<clsContribuyente> contribuyente = LeerContribuyente();
    // Only the books section re-reads the books state, since it is the screen that changes it.
    if (clave == Secciones::Clave::Libros)
        LeerEstadoLibros(contribuyente);
    if (modPrincipal::PeriodoActual != 0)
        ActualizarIconos(contribuyente);
    activateWindow();
    // Back on the node that was opened, so the next section is one key away.
    if (TreDDJJ->isEnabled())
        TreDDJJ->setFocus();
    else
        setFocus();
}

// --- the grid --------------------------------------------------------------------------------

// The grid's statement (CargarData's, or as the sorter rewrote it) with its bound values.
void frmDDJJ::ConsultarGrilla(const QString& sql) {
    // The values of ddjj_.CargarData().parametros are bound by position, in order, whichever
    // statement is run. A rewritten statement must therefore keep the same placeholders in the
    // same order. A failure throws with the statement attached.
    QSqlQuery q(BaseDatos->db());
    if (!q.prepare(sql))
        throw plataforma::Conexion::ErrorDe(q.lastError(), sql);
    for (const QVariant& v : ddjj_.CargarData().parametros)
        q.addBindValue(v);
    if (!q.exec())
        throw plataforma::Conexion::ErrorDe(q.lastError(), sql);
    datGrilla->setQuery(std::move(q));
    // Every row is fetched, so rowCount is the full count that ModoEdicion and the row search rely
    // on.
    while (datGrilla->canFetchMore())
        datGrilla->fetchMore();
}

// ActualizarGrilla re-runs the statement datGrilla holds now, whether that is the first one or the
// sorter's.
void frmDDJJ::ActualizarGrilla() {
    static_cast<ModeloGrilla*>(datGrilla)->Olvidar();
    ConsultarGrilla(datGrilla->query().lastQuery());
    int fila = 0;
    // The row whose balance type and period match ddjj_ is reselected, which after a save is the
    // saved declaration. The sequence is not compared, so among equal pairs the first row wins.
    // With no match, row 0 is taken.
    for (int r = 0; r < datGrilla->rowCount(); ++r) {
        if (datGrilla->index(r, colTipoBalance).data().toInt() == ddjj_.tipobalance() &&
            datGrilla->index(r, colPeriodo).data().toInt() == ddjj_.periodo()) {
            fila = r;
            break;
        }
    }
    GridDDJJ->setColumnHidden(colSecuencia, true);
    GridDDJJ->setColumnHidden(colTipoBalance, true);
    datGrilla->setHeaderData(colPeriodo, Qt::Horizontal, QStringLiteral("Periodo    "));
    datGrilla->setHeaderData(colDescripcion, Qt::Horizontal, QStringLiteral("Balance"));
    datGrilla->setHeaderData(colPeriodo, Qt::Horizontal, int(Qt::AlignCenter),
                             Qt::TextAlignmentRole);
    Formularios::AnchoColumna(GridDDJJ, colPeriodo, 1080);
    Formularios::AnchoColumna(GridDDJJ, colDescripcion, 1000);
    if (datGrilla->rowCount() > 0) {
        // The signal is blocked so the reload runs once, below. With no rows GridDDJJ_RowColChange
        // still runs, and it clears the frame.
        const QSignalBlocker bloqueo(GridDDJJ->selectionModel());
        GridDDJJ->selectionModel()->setCurrentIndex(datGrilla->index(fila, colPeriodo),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    }
    GridDDJJ_RowColChange();
}

// The sorter is handed the clicked column, then the grid re-runs whatever statement datGrilla
// holds and reselects the declaration.
void frmDDJJ::GridDDJJ_HeadClick(int columna) {
    ordena_.FlechaenEncabezado(*BaseDatos, columna);
    ActualizarGrilla();
}

void frmDDJJ::GridDDJJ_RowColChange() {
    const QModelIndex actual = GridDDJJ->selectionModel()->currentIndex();
    // An empty grid or no current index clears the frame and sets the keys in modPrincipal to 0.
    if (datGrilla->rowCount() == 0 || !actual.isValid()) {
        LimpiarDatos();
        return;
    }
    const int r = actual.row();
    // The keys come from the hidden columns, and the rest of the screen reads them through
    // modPrincipal.
    modPrincipal::PeriodoActual = datGrilla->index(r, colPeriodo).data().toInt();
    modPrincipal::SecuenciaActual =
        static_cast<qint16>(datGrilla->index(r, colSecuencia).data().toInt());
    modPrincipal::TipoBalanceActual =
        static_cast<quint8>(datGrilla->index(r, colTipoBalance).data().toUInt());
    // ddjj_ must hold the row before LeerEstadoLibros asks it for its legal-form check and before
    // MostrarDatos shows it.
    ddjj_.Buscar(modPrincipal::PeriodoActual, modPrincipal::TipoBalanceActual);
    if (rotulo_)
        rotulo_(lineaContribuyente_ + QStringLiteral(",  ") +
                QString::number(modPrincipal::PeriodoActual) + QStringLiteral(", ") +
                Descripcion(tiposBalance_, modPrincipal::TipoBalanceActual) + QStringLiteral(", ") +
                Descripcion(secuencias_, modPrincipal::SecuenciaActual));
    // The taxpayer is read once here and shared by the books state and the icons.
    const std::optional<clsContribuyente> contribuyente = LeerContribuyente();
    LeerEstadoLibros(contribuyente);
    MostrarDatos();
    ActualizarIconos(contribuyente);
}

// The period first: its reaction proposes a statements date that the stored one replaces.
void frmDDJJ::MostrarDatos() {
    // The balance type is chosen before the number and from-date are written. Its reaction clears
    // whichever of those fields it hides, and it would otherwise erase a value just shown.
    txtPeriodo->setText(QString::number(ddjj_.periodo()));
    Elegir(dbcSecuencia, ddjj_.secuencia());
    Elegir(dbcTipoBalance, ddjj_.tipobalance());
    // A stored number of 0 is shown as an empty field.
    txtNumero->setText(ddjj_.NumeroBalance() != 0 ? QString::number(ddjj_.NumeroBalance())
                                                  : QString());
    txtFechaDesde->FijarFecha(ddjj_.FechaDesde());
    txtEstados->FijarFecha(ddjj_.FechaEstados());
    txtEmail->setText(ddjj_.Email());
}

// The combo boxes keep their choice; only the texts are cleared. With the keys set to 0, the icons
// and the files node show no declaration.
void frmDDJJ::LimpiarDatos() {
    for (QLineEdit* campo :
         {static_cast<QLineEdit*>(txtPeriodo), static_cast<QLineEdit*>(txtNumero),
          static_cast<QLineEdit*>(txtFechaDesde), static_cast<QLineEdit*>(txtEstados), txtEmail})
        campo->clear();
    modPrincipal::PeriodoActual = 0;
    modPrincipal::SecuenciaActual = 0;
    modPrincipal::TipoBalanceActual = 0;
    ActualizarIconos();
}

// Apart from New, the browsing buttons and the grid are shown only when the grid has rows. The
// tree is disabled while editing.
void frmDDJJ::ModoEdicion(bool edicion) {
    edicion_ = edicion;
    const bool filas = datGrilla->rowCount() > 0;
    cmdNuevo->setVisible(!edicion);
    for (QPushButton* b :
         {cmdModificar, cmdEliminar, cmdGenerar, cmdFormulario, cmdConsultar, cmdCopiar})
        b->setVisible(!edicion && filas);
    cmdAceptar->setVisible(edicion);
    cmdCancelar->setVisible(edicion);
    GridDDJJ->setEnabled(!edicion && filas);
    fraDatos->setEnabled(edicion);
    picDatos->setEnabled(edicion);
    TreDDJJ->setEnabled(!edicion);
    Formularios::EnfocarModo(this, edicion);
}

// --- data reactions --------------------------------------------------------------------------

void frmDDJJ::txtPeriodo_Change() {
    // Anything other than four digits clears the statements date. Example: period 2023 with
    // mescierre_ 6 gives 1 Jan 2023 + 6 months = 1 Jul 2023, minus one day = 30 Jun 2023. With 12
    // it gives 31 Dec 2023.
    const QString texto = txtPeriodo->text();
    if (texto.size() != 4) {
        txtEstados->clear();
        return;
    }
    // The last day of the closing month in that year.
    txtEstados->FijarFecha(QDate(texto.toInt(), 1, 1).addMonths(mescierre_).addDays(-1));
}

void frmDDJJ::dbcTipoBalance_Change() {
    // v is -1 when nothing is chosen. Code 1 shows the number field and code 3 the from-date
    // field; every other code shows neither.
    const int v = dbcTipoBalance->currentIndex() >= 0 ? dbcTipoBalance->currentData().toInt() : -1;
    const bool numero = v == 1;
    const bool desde = v == 3;
    txtNumero->setVisible(numero);
    if (!numero)
        txtNumero->clear();
    txtFechaDesde->setVisible(desde);
    if (!desde)
        txtFechaDesde->clear();
    lblNumero->setVisible(v >= 0 && v != 2);
    // Both fields share the number field's row, so its y is kept for whichever one is shown.
    const int arriba = txtNumero->y();
    // In the column of the fields below, wherever the texts' room put it.
    if (numero) {
        lblNumero->setText(QStringLiteral("Número"));
        Formularios::Etiquetar(lblNumero, txtNumero);
        txtNumero->move(txtEstados->x(), arriba);
    }
    if (desde) {
        lblNumero->setText(QStringLiteral("Fecha Desde"));
        Formularios::Etiquetar(lblNumero, txtFechaDesde);
        txtFechaDesde->move(txtEstados->x() - Twips(20), arriba);
    }
}

bool frmDDJJ::EmailValido(const QString& direccion) {
    const QString t = direccion.trimmed();
    const qsizetype arroba = t.indexOf(u'@');
    if (arroba <= 0)
        return false;
    const qsizetype punto = t.indexOf(u'.', arroba + 1);
    if (punto < 0 || t.left(punto + 1).contains(u' '))
        return false;
    const QString resto = t.mid(punto + 1);
    if (!resto.contains(u'.'))
        return resto.size() == 3;
    return resto.size() == 6 && resto.at(3) == u'.' && !resto.left(3).contains(u'.') &&
           !resto.mid(4).contains(u'.');
}

// --- buttons ---------------------------------------------------------------------------------

void frmDDJJ::keyPressEvent(QKeyEvent* evento) {
    // Enter confirms while editing: Accept is the default button.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        Formularios::ControlDisponible(this, QStringLiteral("cmdAceptar"))) {
        // Enter clicks Accept only when Formularios::ControlDisponible allows it; otherwise the
        // key goes on as usual.
        cmdAceptar->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// Clearing sets the keys to 0, so until Accept no section, generation or copy can act on the new
// declaration.
void frmDDJJ::cmdNuevo_Click() {
    ModoEdicion(true);
    LimpiarDatos();
    txtPeriodo->setFocus();
}

// picDatos holds the period, sequence and balance type, and disabling it leaves those keys fixed.
// Focus goes to whichever of the number and from-date fields is visible.
void frmDDJJ::cmdModificar_Click() {
    ModoEdicion(true);
    ddjj_.Modificar();
    picDatos->setEnabled(false);
    Formularios::EnfocarModo(this, true);
    if (txtNumero->isVisibleTo(this))
        txtNumero->setFocus();
    if (txtFechaDesde->isVisibleTo(this))
        txtFechaDesde->setFocus();
}

// Grabar runs only after the checks pass. If it throws, the screen stays in edit mode with the
// typed data.
void frmDDJJ::cmdAceptar_Click() {
    if (!ValidarDatos())
        return;
    TomarDatos();
    ddjj_.Grabar();
    ActualizarGrilla();
    ModoEdicion(false);
}

// The grid is re-run after clearing, so the row matching ddjj_ is reselected and its data shown
// again.
void frmDDJJ::cmdCancelar_Click() {
    ModoEdicion(false);
    LimpiarDatos();
    ActualizarGrilla();
    picDatos->setEnabled(false);
}

void frmDDJJ::cmdEliminar_Click() {
    if (mensajes_.Pregunta(QStringLiteral("Desea eliminar la Declaración Jurada seleccionada"),
                           QStringLiteral("Eliminar"))) {
        ddjj_.Eliminar();
        ActualizarGrilla();
    }
    // Edit mode is left whatever the answer, so the buttons match the rows left after a deletion.
    ModoEdicion(false);
}

// The checks run in screen order. The first one that fails shows its message and takes the focus
// to its field. The object's own check comes last and moves no focus.
bool frmDDJJ::ValidarDatos() {
    auto falla = [this](const QString& mensaje, QWidget* foco) {
        mensajes_.Atencion(mensaje);
        if (foco)
            foco->setFocus();
        return false;
    };
    if (txtPeriodo->text().isEmpty())
        return falla(QStringLiteral("Debe ingresar el periodo de la DDJJ."), txtPeriodo);
    if (dbcSecuencia->currentIndex() < 0)
        return falla(QStringLiteral("Debe ingresar la secuencia de la DDJJ."), dbcSecuencia);
    if (dbcTipoBalance->currentIndex() < 0)
        return falla(QStringLiteral("Debe ingresar el tipo de Balance."), dbcTipoBalance);
    // isVisibleTo(this) tells whether the balance type shows the field at all, whether or not the
    // screen is on display.
    if (txtNumero->isVisibleTo(this) && txtNumero->text().isEmpty())
        return falla(QStringLiteral("Debe ingresar el número del Balance."), txtNumero);
    if (txtFechaDesde->isVisibleTo(this) && !CampoFecha::EsFecha(txtFechaDesde->text()))
        return falla(QStringLiteral("Debe ingresar la Fecha Desde."), txtFechaDesde);
    if (!CampoFecha::EsFecha(txtEstados->text()))
        return falla(QStringLiteral("Debe ingresar la Fecha de los Estados Contables."),
                     txtEstados);
    const QDate estados = CampoFecha::LeerFecha(txtEstados->text());
    // A statements date after today is refused.
    if (estados > Reloj::Hoy())
        return falla(QStringLiteral("La fecha de los Estados Contables no ") +
                         QStringLiteral("puede ser superior al día de la fecha."),
                     txtEstados);
    if (!txtEmail->text().isEmpty() && !EmailValido(txtEmail->text()))
        return falla(QStringLiteral("La dirección de e-mail ingresada no es válida."), txtEmail);
    // ddjj_ gets the period, the balance type and the statements date as typed, before anything is
    // taken into it.
    const QString mensaje = ddjj_.ValidarDatosObjeto(
        static_cast<qint32>(txtPeriodo->Valor()),
        static_cast<quint8>(dbcTipoBalance->currentData().toUInt()), estados);
    if (!mensaje.isEmpty())
        return falla(mensaje, nullptr);
    return true;
}

void frmDDJJ::TomarDatos() {
    ddjj_.setPeriodo(static_cast<qint32>(txtPeriodo->Valor()));
    ddjj_.setSecuencia(static_cast<qint16>(dbcSecuencia->currentData().toInt()));
    ddjj_.setTipobalance(static_cast<quint8>(dbcTipoBalance->currentData().toUInt()));
    ddjj_.setNumeroBalance(static_cast<qint16>(CampoMascara::ValorDe(txtNumero->text())));
    ddjj_.setFechaDesde(
        txtFechaDesde->text().isEmpty() ? QDate() : CampoFecha::LeerFecha(txtFechaDesde->text()));
    ddjj_.setFechaEstados(CampoFecha::LeerFecha(txtEstados->text()));
    ddjj_.setEmail(txtEmail->text());
    const QDateTime ahora = Reloj::Ahora();
    // The time is cut to whole seconds. ImprimirPeseAlArchivo computes the verifier number from
    // the stored time.
    ddjj_.setHora(QDateTime(
        ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second())));
}

// Generate, Print and Consult wait until the books are saved under the current legal form.
bool frmDDJJ::FormaJuridicaCambiada() {
    // True blocks the action. The message is shown on each blocked click until the books screen
    // sets the check.
    if (modPrincipal::FormaJuridicaVerificada)
        return false;
    mensajes_.Atencion(QStringLiteral("La Forma Jurídica del Contribuyente ha cambiado.\r\n"
                                      "Deberá ingresar a la pantalla Libros Societarios."));
    return true;
}

// The legal-form check comes first; the review question is asked only when it passes.
void frmDDJJ::cmdGenerar_Click() {
    if (!FormaJuridicaCambiada() &&
        ConfirmarRevision(QStringLiteral("Generar"), QStringLiteral("generar el archivo")))
        Generar();
}

void frmDDJJ::cmdFormulario_Click() {
    if (!FormaJuridicaCambiada() &&
        ConfirmarRevision(QStringLiteral("Imprimir"), QStringLiteral("imprimir el formulario")))
        ImprimirFormulario();
}

// Sections copied from another declaration and not reviewed yet are named, and the user
// chooses whether to go on (No by default); true with none.
bool frmDDJJ::ConfirmarRevision(const QString& titulo, const QString& accion) {
    QStringList secciones;
    try {
        // If the sections to review cannot be read, the action goes on without asking.
        secciones = ReglaSecciones::SeccionesPorRevisar(*BaseDatos, modPrincipal::ClaveActual());
    } catch (const plataforma::ErrorBase&) {
        return true;
    }
    if (secciones.isEmpty())
        return true;
    for (QString& s : secciones)
        s.prepend(QStringLiteral("- "));
    // No is the default button, so Enter does not confirm.
    return Dialogos::MostrarCaja(Dialogos::Caja{
               QMessageBox::Question, titulo,
               QStringLiteral("Estas secciones se copiaron de otra DDJJ y todavía no se "
                              "revisaron:\n") +
                   secciones.join(u'\n') +
                   QStringLiteral("\nPara revisarlas, ábralas desde el árbol y acepte sus "
                                  "datos.\n¿Desea %1 igualmente?")
                       .arg(accion),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No}) == QMessageBox::Yes;
}

void frmDDJJ::cmdConsultar_Click() {
    if (!FormaJuridicaCambiada())
        Consultar();
}

// The submission file of the current declaration, with what it shows. A long list of books
// shows how the generation advances.
void frmDDJJ::Generar() {
    // The progress window appears only for 1000 books or more. It is created at the first report
    // and destroyed with `avance` when Generar returns.
    constexpr qint64 LibrosConAvance = 1000;
    const RelojDeArena espera;
    std::unique_ptr<QProgressDialog> avance;
    const auto progreso = [this, &avance](qint64 hechos, qint64 total) {
        if (total < LibrosConAvance)
            return;
        if (!avance) {
            avance = std::make_unique<QProgressDialog>(
                QStringLiteral("Generando los registros de los libros..."), QString(), 0,
                int(total), this);
            avance->setWindowTitle(QStringLiteral("Generación"));
            avance->setObjectName(QStringLiteral("frmAvanceGeneracion"));
            avance->setAccessibleName(QStringLiteral("Avance de la generación"));
            avance->setWindowModality(Qt::WindowModal);
            avance->setMinimumDuration(0);
        }
        avance->setValue(int(hechos));
    };
    // The cursor comes back from RelojDeArena even if the generation throws. The grid's cache and
    // the files node are refreshed only after it returns.
    GenerarPresentacion(this, *modPrincipal::BaseDatos, modPrincipal::ClaveActual(),
                        modPrincipal::LlevaLibros, modPrincipal::EstadoLibros, progreso);
    static_cast<ModeloGrilla*>(datGrilla)->Olvidar();
    ActualizarPresentacion();
}

// The printed form of the current declaration, with the statements date as shown: the
// reasons it cannot be printed, or the print screen.
void frmDDJJ::ImprimirFormulario() {
    // An Inicializar that throws is not caught here. The statements date passed is the text shown,
    // not the stored one.
    clsContribuyente contribuyente;
    contribuyente.Inicializar(modPrincipal::CuitActual);
    Reporte reporte;
    const QString motivos = ImpresionFormulario::PrepararFormulario(
        reporte, {modPrincipal::BaseDatos, modPrincipal::ClaveActual(), contribuyente,
                  ddjj_.Hora(), txtEstados->text(),
                  modPrincipal::RutaPrograma(ImpresionFormulario::kArchivo)});
    if (!motivos.isEmpty()) {
        mensajes_.Informacion(
            QStringLiteral("La impresión no se efectuó por los siguientes motivos:\n\r\n") +
            motivos);
        return;
    }
    if (!ImprimirPeseAlArchivo())
        return;
    frmImpresion::Mostrar(reporte, QStringLiteral("Impresión Declaración Jurada"), this);
}

// A form that does not match the last file generated is printed only when the user says so:
// its verifier number differs, or the declaration changed after the file was written.
bool frmDDJJ::ImprimirPeseAlArchivo() {
    // An unread situation or verifier prints without asking, and so does a declaration never
    // generated.
    const ClaveDDJJ clave = modPrincipal::ClaveActual();
    ArchivosGenerados::Situacion s;
    QString verificador;
    try {
        s = ArchivosGenerados::SituacionDe(*modPrincipal::BaseDatos, clave);
        if (s.estado == ArchivosGenerados::Estado::NoGenerada)
            return true;
        clsProfesional profesional;
        profesional.Inicializar(*modPrincipal::BaseDatos, clave);
        verificador = Verificador::NroVerificadorDeclaracion(
            clave.cuit, clave.periodo, clave.secuencia, profesional.CuitContador(), ddjj_.Hora());
    } catch (const plataforma::ErrorBase&) {
        return true;
    }
    const QString cuando = ArchivosGenerados::TextoMomento(s.momento);
    QString aviso;
    // A different verifier number is checked before a change after the generation, so at most one
    // warning is shown.
    if (verificador != s.verificador)
        aviso = QStringLiteral("El formulario lleva el Nro. Verificador %1, que no es el del "
                               "último archivo generado (%2, del %3).")
                    .arg(verificador, s.verificador, cuando);
    else if (s.estado == ArchivosGenerados::Estado::Modificada)
        aviso = QStringLiteral("La declaración fue modificada después de generar el último "
                               "archivo (Nro. Verificador %1, del %2): el formulario no "
                               "coincidirá con lo presentado.")
                    .arg(s.verificador, cuando);
    if (aviso.isEmpty())
        return true;
    return Dialogos::MostrarCaja({QMessageBox::Warning, QStringLiteral("Imprimir"),
                                  aviso + QStringLiteral("\n¿Desea imprimirlo igualmente?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No}) ==
           QMessageBox::Yes;
}

// The consultation screen.
void frmDDJJ::Consultar() {
    frmConsulta pantalla(this);
    Dialogos::EjecutarModal(pantalla);
}

// The selected declaration's books state as stored: whether its books were entered under the
// taxpayer's legal-form group, whether it keeps books (from its books record too: a natural
// person's trader mark, the form chosen for a taxpayer without one) and whether its list
// holds every required book. The books screen changes them as the user types; what it did
// not save must not reach the generation.
void frmDDJJ::LeerEstadoLibros(const std::optional<clsContribuyente>& contribuyente) {
    // The legal-form check and the books completeness are always rewritten. The lleva-libros
    // indicator is rewritten only when it can be read.
    modPrincipal::FormaJuridicaVerificada =
        ddjj_.ObtenerVerificacion(modPrincipal::GrupoFormaJuridica);
    // Without the taxpayer (the taxpayer line told why), or with a books record that cannot
    // be read, the indicator stays as it was.
    if (contribuyente) {
        try {
            modPrincipal::LlevaLibros = ReglaSecciones::LlevaLibros(
                *modPrincipal::BaseDatos, modPrincipal::ClaveActual(), *contribuyente);
        } catch (const plataforma::ErrorBase&) {
        }
    }
    modPrincipal::EstadoLibros = VerificarLibros();
}

// Completeness of the current declaration's book list.
qint16 frmDDJJ::VerificarLibros() const {
    // Reads the book list of the declaration in modPrincipal's keys; errors go to the caller.
    const ClaveDDJJ k = modPrincipal::ClaveActual();
    clsLibro libro;
    libro.Inicializar(*modPrincipal::BaseDatos, k);
    libro.AbrirTabla();
    return libro.VerificarLibros();
}

// Brings sections of another of the taxpayer's declarations into the selected one; the tree,
// the legal-form check and the books' completeness then read what was copied.
void frmDDJJ::CopiarDatos() {
    if (!HayDDJJSeleccionada()) {
        mensajes_.Atencion(QStringLiteral("No hay ninguna DDJJ seleccionada."));
        return;
    }
    frmCopiarDatos pantalla(this, *BaseDatos, modPrincipal::ClaveActual(),
                            modPrincipal::GrupoFormaJuridica);
    // The copy screen is shown only when it found another declaration to copy from.
    if (!pantalla.HayOrigen()) {
        mensajes_.Atencion(
            QStringLiteral("El contribuyente no tiene otra DDJJ de la cual copiar datos."));
        return;
    }
    Dialogos::EjecutarModal(pantalla);
    // After a copy, the same row is reloaded: its data, books state and section pictures.
    if (pantalla.Copiado())
        GridDDJJ_RowColChange();
    activateWindow();
    GridDDJJ->setFocus();
}
