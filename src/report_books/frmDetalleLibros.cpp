/*
 * Drives the screen that lists one declaration's corporate books and edits one at a time, over a
 * clsDetalleLibros (detalle_) that holds the selected book and supplies the list's statement. The
 * grid shows each book through ModeloDetalle, and selecting a row loads that book into detalle_
 * and into the fields. The type combo decides which fields show and whether the rubric can be
 * typed. Accepting validates the fields, copies them into detalle_, saves, and reruns the list so
 * the saved book stays selected. Closing checks through clsLibro whether every required book is
 * listed and stores the result in the books record and in EstadoLibros.
 */
#include "report_books/frmDetalleLibros.h"

#include "ui/AvisosEntrada.h"

#include "state/modPrincipal.h"
#include "records/ClaveDDJJ.h"
#include "records/Esquema.h"
#include "platform/Reloj.h"
#include "report_books/clsLibro.h"
#include "ui/CampoFecha.h"
#include "ui/CampoMascara.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace modPrincipal;

namespace {

const int kTemaAyuda = 24;
// The type's description as stored, without the mark the list shows on required types.
const int kRolDescripcion = Qt::UserRole + 1;

CampoMascara* Numero(const char* nombre, const QString& mascara, double maximo, QWidget* padre) {
    auto* campo = new CampoMascara(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    campo->FijarTipo(CampoMascara::Tipo::Numeros);
    campo->FijarMascara(mascara);
    // The limits start at 1, and 0 stands for no value: NumeroOVacio shows it as empty and
    // ValidarDatos treats it as missing.
    campo->FijarLimites(1, maximo);
    return campo;
}

// The books on the authorised listings take the authorisation as their rubric.
bool EsDeListados(int tipo) {
    return tipo == 4 || tipo == 5 || tipo == 13 || tipo == 14;
}

// The number of a rubric: one to six digits.
bool EsNumeroDeRubrica(const QString& texto) {
    // Compiled once. Example: "001234" passes; "", "1234567" and "12-34" do not.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,6}$"));
    return digitos.match(texto).hasMatch();
}

QString NumeroOVacio(qint32 n) {
    // 0 means no number, so it shows as an empty field rather than "0".
    return n == 0 ? QString() : QString::number(n);
}

// The last folio sits right-aligned, under its right-aligned heading.
class ModeloDetalle : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol == Qt::TextAlignmentRole && i.column() == frmDetalleLibros::colUltimoFolio)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // A book with a name of its own shows it, as the form prints it: the name alone for
        // "Otros Libros", after the type for the subsidiary books.
        if ((rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole) &&
            i.column() == frmDetalleLibros::colDescripcion) {
            // The type and the name come from the hidden columns of the same row.
            const int tipo = index(i.row(), frmDetalleLibros::colTipo).data().toInt();
            const QString nombre =
                index(i.row(), frmDetalleLibros::colNombre).data().toString().trimmed();
            const QString descripcion = QSqlQueryModel::data(i, Qt::DisplayRole).toString();
            // Example: type 9 named "Actas" shows "Actas", and type 13 named "Ventas" shows its
            // description, a blank and "Ventas". A blank name keeps the description alone.
            if (!nombre.isEmpty() && tipo == 9)
                return nombre;
            if (!nombre.isEmpty() && (tipo == 13 || tipo == 14))
                return descripcion + QLatin1Char(' ') + nombre;
            return descripcion;
        }
        return QSqlQueryModel::data(i, rol);
    }
};

} // namespace

// --- opening ---------------------------------------------------------------------------------

frmDetalleLibros::frmDetalleLibros(QWidget* padre, plataforma::Conexion& base,
                                   const ClaveDDJJ& clave)
    : PantallaRegistro(padre, QStringLiteral("frmDetalleLibros"),
                       QStringLiteral(" Detalle de Libros Societarios"), kTemaAyuda,
                       QStringLiteral("Desea eliminar el libro seleccionado")),
      base_(base), clave_(clave) {
    CrearControles();

    // The sorter is given the grid, the model and the arrow label, so the controls must exist
    // first.
    ordena_.SetControles(this, dbgDetalle, datDetalle, picFlecha);
    detalle_.Inicializar(base_, clave_);
    // Read once: whether the declaration keeps listings holds for the screen's whole life and
    // governs RubricaHabilitada.
    listados_ = detalle_.LlevarListados();
    {
        // The signals are blocked so that adding items does not run dbcTipoLibro_Change once per
        // type. It runs once below, after the index is set to none.
        const QSignalBlocker bloqueo(dbcTipoLibro);
        QSqlQuery tipos = detalle_.CargarTipoLibro();
        while (tipos.next()) {
            const QString descripcion = tipos.value(1).toString();
            const int tipo = tipos.value(0).toInt();
            // Required types carry a mark in the list, so dbcTipoLibro_Change reads the plain
            // description from kRolDescripcion instead of the shown text.
            dbcTipoLibro->addItem(clsLibro::EsObligatorio(qint16(tipo))
                                      ? descripcion + QStringLiteral(" (obligatorio)")
                                      : descripcion,
                                  tipo);
            dbcTipoLibro->setItemData(dbcTipoLibro->count() - 1, descripcion, kRolDescripcion);
        }
        dbcTipoLibro->setCurrentIndex(-1);
    }
    dbcTipoLibro_Change();
    // The first run uses the section's own statement. Later runs reuse the statement the model's
    // query holds.
    LlenarLista(detalle_.SentenciaData());
    Presentar();
}

// --- controls --------------------------------------------------------------------------------

void frmDetalleLibros::CrearControles() {
    // The bar's buttons come first in the tab order, as they were drawn.
    QHBoxLayout* barra = CrearBarraRegistro();
    QWidget* grilla = CrearGrilla();
    Componer({grilla, CrearDatos()}, barra, false);
}

QWidget* frmDetalleLibros::CrearGrilla() {
    auto* marco = new QGroupBox(QStringLiteral(" Libros &Ingresados "), this);
    marco->setObjectName(QStringLiteral("fraGrilla"));
    datDetalle = new ModeloDetalle(this);
    datDetalle->setObjectName(QStringLiteral("datDetalle"));
    dbgDetalle = new QTableView(marco);
    dbgDetalle->setObjectName(QStringLiteral("dbgDetalle"));
    dbgDetalle->setModel(datDetalle);
    dbgDetalle->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDetalle->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgDetalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking across its cells.
    dbgDetalle->setTabKeyNavigation(false);
    dbgDetalle->verticalHeader()->setVisible(false);
    dbgDetalle->horizontalHeader()->setSectionsClickable(true);
    // The sections keep the widths that DisponerColumnas gives them.
    dbgDetalle->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dbgDetalle->setMinimumHeight(Formularios::Twips(1800));
    connect(dbgDetalle->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmDetalleLibros::dbgDetalle_HeadClick);
    connect(dbgDetalle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmDetalleLibros::dbgDetalle_RowColChange);
    // This screen never shows the arrow; it is only handed to the sorter.
    picFlecha = new QLabel(this);
    picFlecha->setObjectName(QStringLiteral("picFlecha"));
    picFlecha->setVisible(false);
    auto* capa = new QVBoxLayout(marco);
    capa->addWidget(dbgDetalle);
    marco->setAccessibleName(QStringLiteral("Libros Ingresados"));
    dbgDetalle->setAccessibleName(QStringLiteral("Libros Ingresados"));
    return marco;
}

QWidget* frmDetalleLibros::CrearDatos() {
    fraDatos = new QGroupBox(QStringLiteral(" Datos del Libro "), this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));

    dbcTipoLibro = new QComboBox(fraDatos);
    dbcTipoLibro->setObjectName(QStringLiteral("dbcTipoLibro"));
    dbcTipoLibro->setEditable(false);
    connect(dbcTipoLibro, &QComboBox::currentIndexChanged, this,
            &frmDetalleLibros::dbcTipoLibro_Change);

    fraRubrica = new QGroupBox(QStringLiteral(" Rúbrica "), fraDatos);
    fraRubrica->setObjectName(QStringLiteral("fraRubrica"));
    txtLetraR = new CampoMascara(fraRubrica);
    txtLetraR->setObjectName(QStringLiteral("txtLetraR"));
    txtLetraR->FijarTipo(CampoMascara::Tipo::Texto);
    txtLetraR->FijarLargoMaximo(1);
    // Six digits, from 1 to 999999.
    txtNumeroR = Numero("txtNumeroR", QStringLiteral("000000"), 999999, fraRubrica);
    txtFechaR = new CampoFecha(fraRubrica);
    txtFechaR->setObjectName(QStringLiteral("txtFechaR"));
    auto* rubrica = new QGridLayout(fraRubrica);
    rubrica->addWidget(Etiqueta(QStringLiteral("&Número:"), txtLetraR, fraRubrica), 0, 0);
    rubrica->addWidget(txtLetraR, 0, 1);
    rubrica->addWidget(txtNumeroR, 0, 2);
    rubrica->addWidget(Etiqueta(QStringLiteral("&Fecha:"), txtFechaR, fraRubrica), 0, 3);
    rubrica->addWidget(txtFechaR, 0, 4);
    txtLetraR->setAccessibleName(QStringLiteral("Letra de la rúbrica"));
    txtNumeroR->setAccessibleName(QStringLiteral("Número de la rúbrica"));
    txtFechaR->setAccessibleName(QStringLiteral("Fecha de la rúbrica"));

    txtNombreLibro = new QLineEdit(fraDatos);
    txtNombreLibro->setObjectName(QStringLiteral("txtNombreLibro"));
    txtNombreLibro->setMaxLength(
        Esquema::Ancho(QStringLiteral("DETALLELIBROS"), QStringLiteral("NOMBRELIBRO")));
    // Only the blank, "-", ".", "/", the digits and the letters A to Z, a to z: a letter
    // with an accent is written plain, and the field says so.
    new AvisosEntrada::ValidadorSinAcentos(QStringLiteral("[ \\-./0-9A-Za-z]*"), txtNombreLibro);
    AvisosEntrada::AvisarLargoMaximo(txtNombreLibro);
    lblNombreLibro = Etiqueta(QStringLiteral("Nombre &Libro:"), txtNombreLibro, fraDatos);
    lblNombreLibro->setObjectName(QStringLiteral("lblNombreLibro"));

    txtNroInventario = Numero("txtNroInventario", QStringLiteral("####"), 9999, fraDatos);
    lblNroInventario = Etiqueta(QStringLiteral("Número:"), txtNroInventario, fraDatos);
    lblNroInventario->setObjectName(QStringLiteral("lblNroInventario"));
    txtNroInventario->setAccessibleName(QStringLiteral("Número del libro de inventario"));
    txtUltimoFolio = Numero("txtUltimoFolio", QStringLiteral("######"), 999999, fraDatos);

    auto* g = new QGridLayout(fraDatos);
    g->addWidget(Etiqueta(QStringLiteral("&Tipo de Libro:"), dbcTipoLibro, fraDatos), 0, 0);
    g->addWidget(dbcTipoLibro, 0, 1, 1, 3);
    g->addWidget(fraRubrica, 1, 0, 1, 4);
    g->addWidget(lblNombreLibro, 2, 0);
    g->addWidget(txtNombreLibro, 2, 1);
    g->addWidget(lblNroInventario, 2, 2);
    g->addWidget(txtNroInventario, 2, 3);
    g->addWidget(
        Etiqueta(QStringLiteral("&Ultimo Fº utilizado al cierre del ejercicio que se informa:"),
                 txtUltimoFolio, fraDatos),
        3, 0, 1, 3);
    g->addWidget(txtUltimoFolio, 3, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{lblNombreLibro, txtNombreLibro,
                                                      lblNroInventario, txtNroInventario})
        Formularios::ReservarLugar(w);
    return fraDatos;
}

// --- the list --------------------------------------------------------------------------------

// Runs the list's statement (CargarData's, or as the sorter rewrote it) with the
// declaration's key bound, and positions on the first book of the object's type.
void frmDetalleLibros::LlenarLista(const QString& sentencia) {
    QSqlQuery q(base_.db());
    // A failure to prepare or execute is thrown as a Conexion error that carries the statement.
    // Values are bound by position, in the order ParametrosData gives them.
    if (!q.prepare(sentencia))
        throw plataforma::Conexion::ErrorDe(q.lastError(), sentencia);
    for (const QVariant& v : detalle_.ParametrosData())
        q.addBindValue(v);
    if (!q.exec())
        throw plataforma::Conexion::ErrorDe(q.lastError(), sentencia);
    datDetalle->setQuery(std::move(q));
    // QSqlQueryModel fetches rows in batches. Loading them all makes rowCount the full count, both
    // for the search below and for ListaVacia.
    while (datDetalle->canFetchMore())
        datDetalle->fetchMore();

    // Row 0 is used when the book is not found, as after a deletion.
    int fila = 0;
    // The book shown before, by its type and its name (two subsidiary books share a type).
    for (int r = 0; r < datDetalle->rowCount(); ++r)
        if (datDetalle->index(r, colTipo).data().toInt() == detalle_.tipolibro() &&
            datDetalle->index(r, colNombre).data().toString() == detalle_.nombrelibro()) {
            fila = r;
            break;
        }
    DisponerColumnas();
    if (!ListaVacia()) {
        // Blocked so the row change does not call dbgDetalle_RowColChange here. That call is made
        // once at the end, and it also empties the fields when the list is empty.
        const QSignalBlocker bloqueo(dbgDetalle->selectionModel());
        dbgDetalle->selectionModel()->setCurrentIndex(datDetalle->index(fila, colDescripcion),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        // With the signals blocked the grid does not follow its current row by itself; the
        // grid changes height when the screen leaves edit mode, so the row is brought into
        // sight again once that is laid out.
        dbgDetalle->scrollTo(datDetalle->index(fila, colDescripcion));
        QTimer::singleShot(0, dbgDetalle, [g = dbgDetalle] { g->scrollTo(g->currentIndex()); });
    }
    dbgDetalle_RowColChange();
}

void frmDetalleLibros::DisponerColumnas() {
    // The type and name columns stay in the model, hidden, because ModeloDetalle and the row
    // search read them.
    dbgDetalle->setColumnHidden(colTipo, true);
    dbgDetalle->setColumnHidden(colNombre, true);
    datDetalle->setHeaderData(colDescripcion, Qt::Horizontal,
                              QStringLiteral("          Tipo de Libro"));
    datDetalle->setHeaderData(colUltimoFolio, Qt::Horizontal, QStringLiteral("Ultimo Fº         "));
    datDetalle->setHeaderData(colDescripcion, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter),
                              Qt::TextAlignmentRole);
    datDetalle->setHeaderData(colUltimoFolio, Qt::Horizontal,
                              int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    Formularios::AnchoColumna(dbgDetalle, colDescripcion, 2835);
    Formularios::AnchoColumna(dbgDetalle, colUltimoFolio, 1215);
}

bool frmDetalleLibros::ListaVacia() const {
    return datDetalle->rowCount() == 0;
}

void frmDetalleLibros::dbgDetalle_HeadClick(int columna) {
    // The sorter works from the clicked column, and the list is then rerun with the statement the
    // model's query now holds.
    ordena_.FlechaenEncabezado(base_, columna);
    LlenarLista(datDetalle->query().lastQuery());
}

void frmDetalleLibros::dbgDetalle_RowColChange() {
    const QModelIndex actual = dbgDetalle->selectionModel()->currentIndex();
    if (ListaVacia() || !actual.isValid()) {
        VaciarCampos();
        return;
    }
    const int fila = actual.row();
    // detalle_ is loaded with the row's book, found by type and name, before the fields are filled
    // from it.
    detalle_.Buscar(qint16(datDetalle->index(fila, colTipo).data().toInt()),
                    datDetalle->index(fila, colNombre).data().toString());
    // The combo follows the book's type first, because RubricaHabilitada reads the combo. findData
    // gives -1, leaving no type chosen, when the type is not in the list.
    dbcTipoLibro->setCurrentIndex(dbcTipoLibro->findData(int(detalle_.tipolibro())));
    if (RubricaHabilitada()) {
        const QString rubrica = detalle_.nrorubrica();
        // The stored rubric is one letter followed by the number. Example: "A001234" shows "A" and
        // "001234", and "A000000" shows "A" and an empty number.
        txtLetraR->setText(rubrica.left(1));
        // A rest that is no number of six digits at most (an authorisation left from the
        // listings) shows as stored; accepting it asks for a proper rubric.
        const QString resto = rubrica.mid(1);
        // The field is widened to fit a longer stored rest, so that rest is not cut when shown.
        txtNumeroR->setMaxLength(qMax(6, int(resto.size())));
        const qint32 numero = resto.toInt();
        if (!EsNumeroDeRubrica(resto))
            txtNumeroR->setText(resto);
        else if (numero == 0)
            txtNumeroR->clear();
        else
            txtNumeroR->setText(QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')));
        txtFechaR->FijarFecha(detalle_.fecharubrica());
    } else {
        txtLetraR->clear();
        txtNumeroR->clear();
        txtFechaR->clear();
    }
    txtNroInventario->setText(NumeroOVacio(detalle_.nroinventario()));
    txtNombreLibro->setText(detalle_.nombrelibro());
    txtUltimoFolio->setText(NumeroOVacio(detalle_.ultimofolio()));
}

void frmDetalleLibros::VaciarCampos() {
    // The type combo is left as it is.
    for (QLineEdit* campo : std::initializer_list<QLineEdit*>{
             txtLetraR, txtNumeroR, txtFechaR, txtNombreLibro, txtNroInventario, txtUltimoFolio})
        campo->clear();
}

// --- the type reaction -----------------------------------------------------------------------

bool frmDetalleLibros::RubricaHabilitada() const {
    // With no type chosen the data reads as 0, so the rubric is enabled. It is disabled only for
    // types 4, 5, 13 and 14, and only when the declaration keeps listings.
    return !(listados_ && EsDeListados(dbcTipoLibro->currentData().toInt()));
}

void frmDetalleLibros::dbcTipoLibro_Change() {
    // When no item is chosen, the type reads as 0.
    const int tipo = dbcTipoLibro->currentIndex() < 0 ? 0 : dbcTipoLibro->currentData().toInt();
    const QString descripcion = dbcTipoLibro->currentData(kRolDescripcion).toString().toUpper();
    // The check uses the upper-cased plain description: a type whose description holds "SUB" or
    // "OTROS" asks for a name.
    const bool conNombre =
        dbcTipoLibro->currentIndex() >= 0 && (descripcion.contains(QLatin1String("SUB")) ||
                                              descripcion.contains(QLatin1String("OTROS")));
    lblNombreLibro->setVisible(conNombre);
    txtNombreLibro->setVisible(conNombre);
    fraRubrica->setEnabled(RubricaHabilitada());
    lblNroInventario->setVisible(tipo == clsDetalleLibros::kTipoInventario);
    txtNroInventario->setVisible(tipo == clsDetalleLibros::kTipoInventario);
}

// The name counts only while its field is shown.
QString frmDetalleLibros::NombreIngresado() const {
    return txtNombreLibro->isHidden() ? QString() : txtNombreLibro->text().trimmed();
}

// --- modes and buttons -----------------------------------------------------------------------

bool frmDetalleLibros::Existe() const {
    // The screen has a record while the list has at least one row.
    return !ListaVacia();
}

void frmDetalleLibros::AjustarModo(bool edicion) {
    Boton("cmdNuevo")->setVisible(!edicion);
    // The grid stays disabled while editing, so the selection, and detalle_ with it, cannot change
    // under the fields.
    dbgDetalle->setEnabled(!edicion && !ListaVacia());
}

void frmDetalleLibros::AlEditar(bool nuevo) {
    // A new book chooses its type; a listed one keeps it.
    dbcTipoLibro->setEnabled(nuevo);
    if (nuevo) {
        // A new book's type is chosen, not taken from the book selected in the list.
        dbcTipoLibro->setCurrentIndex(-1);
        VaciarCampos();
        dbcTipoLibro->setFocus();
        return;
    }
    // An existing book is put into modification in detalle_ before editing. Focus goes to the
    // rubric letter, or to the last folio when the rubric is disabled.
    detalle_.Modificar();
    if (RubricaHabilitada())
        txtLetraR->setFocus();
    else
        txtUltimoFolio->setFocus();
}

bool frmDetalleLibros::Grabar() {
    // Nothing is collected or stored when a check fails.
    if (!ValidarDatos())
        return false;
    TomarDatos();
    detalle_.Grabar();
    // Rerunning with the current statement keeps the chosen sort. LlenarLista selects the saved
    // book, because detalle_ now holds its type and name.
    LlenarLista(datDetalle->query().lastQuery());
    return true;
}

void frmDetalleLibros::Deshacer() {
    // Rerunning the list reloads the selected book from the table, which overwrites whatever was
    // typed.
    LlenarLista(datDetalle->query().lastQuery());
}

void frmDetalleLibros::Borrar() {
    detalle_.Eliminar();
    // The deleted book is no longer found, so the list positions on its first row.
    LlenarLista(datDetalle->query().lastQuery());
}

void frmDetalleLibros::reject() {
    // Terminar runs before the dialog closes, so the completeness result is stored whenever the
    // screen is rejected.
    Terminar();
    PantallaRegistro::reject();
}

void frmDetalleLibros::Terminar() {
    // terminado_ makes the check run at most once per screen, however often rejection is reached.
    if (terminado_)
        return;
    terminado_ = true;
    // A fresh books record is read, so the check sees the books this screen has just saved.
    clsLibro libro;
    libro.Inicializar(base_, clave_);
    libro.AbrirTabla();
    const qint16 resultado = libro.VerificarLibros();
    if (resultado == 0)
        mensajes_.Informacion(
            libro.ConFaltantes(QStringLiteral("No ingreso todos los libros obligatorios.")));
    // The result goes into the record and into EstadoLibros whether or not the message was shown.
    libro.GrabarIngresoTodos(resultado);
    EstadoLibros = resultado;
}

// --- validation and collecting ---------------------------------------------------------------

bool frmDetalleLibros::ValidarDatos() {
    // Checks stop at the first failure, in this order: type, rubric, book number, name, last
    // folio, then duplicates.
    if (dbcTipoLibro->currentIndex() < 0)
        return Falla(QStringLiteral("Debe ingresar el Tipo de Libro Societario."), dbcTipoLibro);
    if (RubricaHabilitada()) {
        // A rubric needs a letter and a number of one to six digits other than zero. A stored
        // authorisation shown in the number field fails here, since it is no rubric number.
        if (txtLetraR->text().trimmed().isEmpty() || txtNumeroR->Valor() == 0 ||
            !EsNumeroDeRubrica(txtNumeroR->text()))
            return Falla(QStringLiteral("El Número de Rúbrica está incompleto."), txtLetraR);
        const QDate fecha = txtFechaR->fecha();
        if (!fecha.isValid())
            return Falla(QStringLiteral("Debe ingresar la Fecha de Rúbrica."), txtFechaR);
        // A future date is kept only when the user confirms it; declining sends focus back to the
        // date.
        if (fecha > Reloj::Hoy() &&
            !mensajes_.Pregunta(QStringLiteral("Confirma la Fecha de Rúbrica ") +
                                    CampoFecha::Texto(fecha),
                                windowTitle())) {
            txtFechaR->setFocus();
            return false;
        }
    }
    // Hidden fields are skipped, so their values never block another type.
    if (!txtNroInventario->isHidden() && txtNroInventario->Valor() == 0)
        return Falla(QStringLiteral("Debe ingresar el Número del Libro."), txtNroInventario);
    if (!txtNombreLibro->isHidden() && NombreIngresado().isEmpty())
        return Falla(QStringLiteral("Debe ingresar el nombre del subdiario."), txtNombreLibro);
    if (txtUltimoFolio->Valor() == 0)
        return Falla(QStringLiteral("Debe ingresar el último folio utilizado."), txtUltimoFolio);
    // The name passed is empty when its field is hidden.
    if (detalle_.BuscarDuplicados(qint16(dbcTipoLibro->currentData().toInt()), NombreIngresado()))
        return Falla(QStringLiteral("El libro que intenta ingresar ya existe."), dbcTipoLibro);
    return true;
}

void frmDetalleLibros::TomarDatos() {
    detalle_.setTipolibro(qint16(dbcTipoLibro->currentData().toInt()));
    // A hidden book-number field stores 0, whatever it last held.
    detalle_.setNroinventario(txtNroInventario->isHidden() ? 0 : qint32(txtNroInventario->Valor()));
    detalle_.setNombrelibro(NombreIngresado());
    if (RubricaHabilitada()) {
        // The number is padded to six digits after the letter. Example: letter "A" and number 1234
        // give "A001234".
        detalle_.setNrorubrica(
            txtLetraR->text() +
            QStringLiteral("%1").arg(qint32(txtNumeroR->Valor()), 6, 10, QLatin1Char('0')));
        detalle_.setFecharubrica(txtFechaR->fecha());
    } else {
        // The books on the listings carry the authorisation of the books record.
        clsLibro libro;
        libro.Inicializar(base_, clave_);
        libro.AbrirTabla();
        detalle_.setNrorubrica(libro.nroautorizacion());
        detalle_.setFecharubrica(libro.fechaautorizacion());
    }
    detalle_.setUltimofolio(qint32(txtUltimoFolio->Valor()));
}
