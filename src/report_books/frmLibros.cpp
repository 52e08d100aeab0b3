/*
 * Runs the corporate-books screen of one declaration, on the shared legal-form state of
 * modPrincipal (GrupoFormaJuridica, LlevaLibros, FormaJuridicaVerificada, EstadoLibros). The
 * constructor builds the controls and then AbrirPantalla loads the record through clsLibro. There
 * are three cases: no record yet takes the defaults, a record with a verified form is shown, and
 * any other record is deleted or, if the user refuses, the screen is abandoned before it shows.
 * The mark and the list change LlevaLibros, and DisponibilidadOpciones derives from it which
 * options may be ticked. On save, ValidarDatos gathers into cambios_ the deletions the user agreed
 * to, and GrabarCambios applies them together with the record in one transaction.
 */
#include "report_books/frmLibros.h"

#include "ui/AvisosEntrada.h"

#include "state/modPrincipal.h"
#include "records/ClaveDDJJ.h"
#include "records/Esquema.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/frmDetalleLibros.h"
#include "ui/CampoFecha.h"
#include "ui/CampoMascara.h"
#include "ui/Dialogos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace modPrincipal;

namespace {

const int kTemaAyuda = 20;
// Shared by the opening, when the stored record's group is no longer verified, and by validation,
// when another form is chosen in the list.
const QString kCambioForma = QStringLiteral("La Forma Jurídica del Contribuyente ha cambiado.");

// A numeric masked field: for example "######" with 1 and 999999 admits book numbers of up to six
// digits. fromUtf8 keeps the "ñ" of "txtAñoLey".
CampoMascara* Numero(const char* nombre, const QString& mascara, double minimo, double maximo,
                     QWidget* padre) {
    auto* campo = new CampoMascara(padre);
    campo->setObjectName(QString::fromUtf8(nombre));
    campo->FijarTipo(CampoMascara::Tipo::Numeros);
    campo->FijarMascara(mascara);
    campo->FijarLimites(minimo, maximo);
    return campo;
}

// A text of the LIBROS column `columna`, as long as the column.
QLineEdit* Texto(const char* nombre, const char* columna, QWidget* padre) {
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(QString::fromLatin1(nombre));
    // The limit comes from the LIBROS table's column width, so the text always fits the column it
    // is stored in.
    campo->setMaxLength(Esquema::Ancho(QStringLiteral("LIBROS"), QString::fromLatin1(columna)));
    // A key refused because the field is full says so.
    AvisosEntrada::AvisarLargoMaximo(campo);
    return campo;
}

QCheckBox* Marca(const char* nombre, const QString& texto, QWidget* padre) {
    auto* marca = new QCheckBox(texto, padre);
    marca->setObjectName(QString::fromLatin1(nombre));
    return marca;
}

// Sets a mark without running its reaction.
void Marcar(QCheckBox* marca, bool marcada) {
    // The blocker lasts until the function returns, so `toggled` is not emitted and slots such as
    // chkInscripta_Click or SeguirListados do not run.
    const QSignalBlocker bloqueo(marca);
    marca->setChecked(marcada);
}

bool Vacio(const QLineEdit* campo) {
    // A field holding only spaces counts as empty.
    return campo->text().trimmed().isEmpty();
}

} // namespace

// --- opening ---------------------------------------------------------------------------------

frmLibros::frmLibros(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave)
    : PantallaRegistro(padre, QStringLiteral("frmLibros"), QStringLiteral(" Libros Societarios"),
                       kTemaAyuda, QStringLiteral("Desea eliminar los datos de Libros")),
      base_(base), clave_(clave) {
    // The controls must exist before AbrirPantalla fills them; AbrirPantalla may set abandonar_,
    // which exec() checks.
    CrearControles();
    AbrirPantalla();
    Presentar();
}

int frmLibros::exec() {
    // Set by AbrirPantalla when the user refused to delete a record of another legal form: the
    // dialog is never shown.
    if (abandonar_) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void frmLibros::AbrirPantalla() {
    // existe_ becomes true only when an existing record is shown; AjustarModo uses it to offer
    // cmdDetallar.
    existe_ = false;
    {
        // Blocked so that the first addItem, which makes index 0 current, does not run
        // dbcOtrasFormas_Change; index -1 then leaves no form chosen.
        const QSignalBlocker bloqueo(dbcOtrasFormas);
        QSqlQuery formas = clsLibro::CargarOtrasFormas(base_);
        while (formas.next())
            dbcOtrasFormas->addItem(formas.value(QStringLiteral("DESCRIPCION")).toString(),
                                    formas.value(QStringLiteral("CODIGO")).toInt());
        dbcOtrasFormas->setCurrentIndex(-1);
    }

    libro_.Inicializar(base_, clave_);
    if (!libro_.AbrirTabla()) {
        libro_.setLlevalibro(LlevaLibros);
        // This mark is not blocked: it runs chkInscripta_Click, which sets LlevaLibros to 1, so a
        // new natural-person record starts as registered.
        if (GrupoFormaJuridica == 1)
            chkInscripta->setChecked(true);
    } else if (FormaJuridicaVerificada) {
        // The stored record is shown only when the legal-form group it was saved under still
        // holds.
        MostrarRegistro();
        existe_ = true;
    } else {
        // Refusing abandons the screen with the record untouched; accepting deletes it and the
        // screen goes on as for a new record, with existe_ still false.
        if (!mensajes_.Advertencia(kCambioForma + QStringLiteral("\r") +
                                   QStringLiteral("¿ Desea eliminar los datos existentes "
                                                  "inclusive los\r\nlibros societarios "
                                                  "ingresados?"))) {
            abandonar_ = true;
            return;
        }
        libro_.Eliminar();
    }

    // Tabs were added in group order 1..4, so group 3 shows tab 2 ("Empresa Oficial"); a group of
    // 0 is clamped to the first tab and one above 4 to the last.
    const int solapa = qBound(1, int(GrupoFormaJuridica), 4) - 1;
    for (int i = 0; i < tabFormasJuridicas->count(); ++i)
        tabFormasJuridicas->setTabVisible(i, i == solapa);
    tabFormasJuridicas->setCurrentIndex(solapa);
    tabFormasJuridicas->setVisible(true);

    // Run after the group, and possibly the stored record, have set LlevaLibros.
    DisponibilidadOpciones();
    libro_.EliminarLibros();
}

// --- controls --------------------------------------------------------------------------------

void frmLibros::CrearControles() {
    QFrame* fraDatos = CrearMarcoDatos();
    tabFormasJuridicas = new QTabWidget(fraDatos);
    tabFormasJuridicas->setObjectName(QStringLiteral("tabFormasJuridicas"));
    // Hidden until AbrirPantalla has chosen the one tab to show.
    tabFormasJuridicas->setVisible(false);
    // Only one tab is ever shown: Tab goes from the modes' buttons to its fields.
    tabFormasJuridicas->setFocusPolicy(Qt::NoFocus);
    tabFormasJuridicas->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Tab order must match GrupoFormaJuridica 1..4, since the opening picks the tab as group minus
    // one.
    tabFormasJuridicas->addTab(CrearPersonaFisica(), QStringLiteral("Persona Física   "));
    tabFormasJuridicas->addTab(CrearOtrasFormas(), QStringLiteral("Otras Formas Jurídicas"));
    tabFormasJuridicas->addTab(CrearEmpresaOficial(), QStringLiteral("Empresa Oficial"));
    tabFormasJuridicas->addTab(CrearPersonaJuridica(), QStringLiteral("Persona Jurídica"));
    auto* datos = new QVBoxLayout(fraDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    datos->addWidget(tabFormasJuridicas);
    datos->addWidget(CrearPosee());

    // Of the buttons, only cmdDetallar is given a handler here.
    Componer({fraDatos},
             CrearBarra({{"cmdModificar"},
                         {"cmdEliminar"},
                         {"cmdDetallar", [this] { cmdDetallar_Click(); }},
                         {"cmdAceptar"},
                         {"cmdCancelar"},
                         {"cmdSalir"}}),
             false);
}

QWidget* frmLibros::CrearPersonaFisica() {
    auto* solapa = new QWidget;
    chkInscripta = Marca("chkInscripta", QStringLiteral("Matriculada como &Comerciante"), solapa);
    // Any setChecked that changes the mark also runs chkInscripta_Click; Marcar is used where that
    // must not happen.
    connect(chkInscripta, &QCheckBox::toggled, this, &frmLibros::chkInscripta_Click);
    txtRegistroPF = Texto("txtRegistroPF", "REGISTRO", solapa);
    // Zero is below the limits and is what an empty field yields; validation rejects it for a
    // registered person.
    txtLibroPF = Numero("txtLibroPF", QStringLiteral("######"), 1, 999999, solapa);
    txtFolioPF = Numero("txtFolioPF", QStringLiteral("######"), 1, 999999, solapa);
    auto* g = new QGridLayout(solapa);
    g->addWidget(chkInscripta, 0, 0, 1, 4);
    g->addWidget(Etiqueta(QStringLiteral("&Registro Público de Comercio:"), txtRegistroPF, solapa),
                 1, 0);
    g->addWidget(txtRegistroPF, 1, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("Li&bro Nº:"), txtLibroPF, solapa), 2, 0);
    g->addWidget(txtLibroPF, 2, 1);
    g->addWidget(Etiqueta(QStringLiteral("F&olio Nº:"), txtFolioPF, solapa), 2, 2);
    g->addWidget(txtFolioPF, 2, 3);
    return solapa;
}

QWidget* frmLibros::CrearOtrasFormas() {
    auto* solapa = new QWidget;
    dbcOtrasFormas = new QComboBox(solapa);
    dbcOtrasFormas->setObjectName(QStringLiteral("dbcOtrasFormas"));
    dbcOtrasFormas->setEditable(false);
    // Fires on both user and programmatic changes; the opening and MostrarRegistro block it while
    // they set the list.
    connect(dbcOtrasFormas, &QComboBox::currentIndexChanged, this,
            &frmLibros::dbcOtrasFormas_Change);
    auto* g = new QGridLayout(solapa);
    g->addWidget(Etiqueta(QStringLiteral("Seleccione Forma &Jurídica:"), dbcOtrasFormas, solapa), 0,
                 0);
    g->addWidget(dbcOtrasFormas, 0, 1);
    g->setRowStretch(1, 1);
    return solapa;
}

QWidget* frmLibros::CrearEmpresaOficial() {
    auto* solapa = new QWidget;
    // Six digits of law number and four of year, the widths MostrarRegistro splits the stored
    // value into.
    txtNumeroLey = Numero("txtNumeroLey", QStringLiteral("######"), 0, 999999, solapa);
    txtAnoLey = Numero("txtAñoLey", QStringLiteral("####"), 0, 9999, solapa);
    auto* g = new QGridLayout(solapa);
    g->addWidget(Etiqueta(QStringLiteral("&Ley Nro.:"), txtNumeroLey, solapa), 0, 0);
    g->addWidget(txtNumeroLey, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("/"), solapa), 0, 2);
    g->addWidget(txtAnoLey, 0, 3);
    txtAnoLey->setAccessibleName(QStringLiteral("Año de la ley"));
    g->setRowStretch(1, 1);
    return solapa;
}

QWidget* frmLibros::CrearPersonaJuridica() {
    auto* solapa = new QWidget;
    txtInscripcion = Texto("txtInscripcion", "NROINSCRIPCION", solapa);
    txtFechaFinContrato = new CampoFecha(solapa);
    txtFechaFinContrato->setObjectName(QStringLiteral("txtFechaFinContrato"));
    auto* g = new QGridLayout(solapa);
    auto* etiquetaInscripcion =
        Etiqueta(QStringLiteral("Nro. de &Inscripción en la Autoridad de   Control de las Personas "
                                "Jurídicas"),
                 txtInscripcion, solapa);
    etiquetaInscripcion->setWordWrap(true);
    auto* etiquetaFecha = Etiqueta(QStringLiteral("&Fecha de Finalización    del Contratro Social"),
                                   txtFechaFinContrato, solapa);
    etiquetaFecha->setWordWrap(true);
    g->addWidget(etiquetaInscripcion, 0, 0);
    g->addWidget(txtInscripcion, 0, 1);
    g->addWidget(etiquetaFecha, 1, 0);
    g->addWidget(txtFechaFinContrato, 1, 1);
    return solapa;
}

QWidget* frmLibros::CrearPosee() {
    // Parented to the tab widget's frame, so the "Posee" options stay visible whichever tab is
    // shown.
    auto* marco = new QGroupBox(QStringLiteral(" Posee "), tabFormasJuridicas->parentWidget());
    marco->setObjectName(QStringLiteral("fraPosee"));
    chkSubdiarios = Marca("chkSubdiarios", QStringLiteral("&Subdiarios"), marco);
    chkListados =
        Marca("chkListados", QStringLiteral("&Medios mecánicos y otros para libro Diario"), marco);
    // Enabled only by DisponibilidadOpciones, when LlevaLibros is 1.
    chkListados->setEnabled(false);
    // Ticking or unticking enables or clears and disables the three authorisation fields.
    connect(chkListados, &QCheckBox::toggled, this, &frmLibros::SeguirListados);
    txtAutoridad = Texto("txtAutoridad", "AUTORIDAD", marco);
    txtNroAutorizacion = Texto("txtNroAutorizacion", "NROAUTORIZACION", marco);
    txtFechaAutorizacion = new CampoFecha(marco);
    txtFechaAutorizacion->setObjectName(QStringLiteral("txtFechaAutorizacion"));
    txtFechaAutorizacion->FijarLimites(QDate(1980, 6, 1), QDate(2501, 12, 31));
    auto* g = new QGridLayout(marco);
    g->addWidget(chkSubdiarios, 0, 0, 1, 4);
    g->addWidget(chkListados, 1, 0, 1, 4);
    g->addWidget(Etiqueta(QStringLiteral("&Autoridad de Control ó R.P.C."), txtAutoridad, marco), 2,
                 0);
    g->addWidget(txtAutoridad, 2, 1, 1, 3);
    g->addWidget(Etiqueta(QStringLiteral("&Número:"), txtNroAutorizacion, marco), 3, 0);
    g->addWidget(txtNroAutorizacion, 3, 1);
    g->addWidget(Etiqueta(QStringLiteral("&Fecha:"), txtFechaAutorizacion, marco), 3, 2);
    g->addWidget(txtFechaAutorizacion, 3, 3);
    txtNroAutorizacion->setAccessibleName(QStringLiteral("Número de autorización"));
    txtFechaAutorizacion->setAccessibleName(QStringLiteral("Fecha de autorización"));
    return marco;
}

// --- showing ---------------------------------------------------------------------------------

void frmLibros::MostrarRegistro() {
    // Blocked so that LlevaLibros is not recomputed from the mark here; AplicarInscripta then
    // clears the person's fields exactly when the record is not registered.
    Marcar(chkInscripta, libro_.inscripta() != 0);
    // A natural person's books indicator is the mark itself.
    if (GrupoFormaJuridica == 1)
        AplicarInscripta(libro_.inscripta() == 0);
    {
        const QSignalBlocker bloqueo(dbcOtrasFormas);
        // findData gives -1 for a code that is not in the list, or 0, so nothing is chosen.
        dbcOtrasFormas->setCurrentIndex(dbcOtrasFormas->findData(int(libro_.otrajuridica())));
    }
    // The law is stored as one number: "19550" and "1972" are saved as 195501972, padded to
    // "0195501972", then split into "019550" and "1972".
    const QString ley = QString::number(qint64(libro_.ley())).rightJustified(10, QLatin1Char('0'));
    txtNumeroLey->setText(ley.left(6));
    txtAnoLey->setText(ley.right(4));
    chkSubdiarios->setChecked(libro_.subdiarios() != 0);
    txtRegistroPF->setText(libro_.registro());
    txtLibroPF->setText(QString::number(libro_.libro()));
    txtFolioPF->setText(QString::number(libro_.Folio()));
    txtInscripcion->setText(libro_.nroinscripcion());
    // The listings option is marked when an authorisation number is stored; the explicit
    // SeguirListados covers a mark that did not change and so emitted nothing.
    chkListados->setChecked(!libro_.nroautorizacion().isEmpty());
    SeguirListados();
    txtAutoridad->setText(libro_.autoridad());
    txtNroAutorizacion->setText(libro_.nroautorizacion());
    txtFechaAutorizacion->FijarFecha(libro_.fechaautorizacion());
    txtFechaFinContrato->FijarFecha(libro_.fechafincontrato());
    // On opening this runs before the tab is chosen, so a stored non-zero group decides which tab
    // is shown.
    if (libro_.formajuridica() != 0)
        GrupoFormaJuridica = libro_.formajuridica();
    // The options follow what is shown, as they do while typing.
    if (GrupoFormaJuridica == 2)
        LlevaLibros = CalcularLlevaLibros(FormaElegida());
    // Run last, since the lines above may change GrupoFormaJuridica and LlevaLibros.
    DisponibilidadOpciones();
}

void frmLibros::LimpiarPantalla() {
    // The date fields are cleared through their line-edit base.
    for (QLineEdit* campo : std::initializer_list<QLineEdit*>{
             txtRegistroPF, txtLibroPF, txtFolioPF, txtNumeroLey, txtAnoLey, txtInscripcion,
             txtFechaFinContrato, txtAutoridad, txtNroAutorizacion, txtFechaAutorizacion})
        campo->clear();
    chkInscripta->setChecked(false);
    // Not blocked: dbcOtrasFormas_Change runs, but with no form chosen it returns without touching
    // LlevaLibros.
    dbcOtrasFormas->setCurrentIndex(-1);
    chkSubdiarios->setChecked(false);
    chkListados->setChecked(false);
}

// --- availability and reactions --------------------------------------------------------------

// The code chosen in the list while the "Otras Formas Jurídicas" tab is the one shown, 0
// when none is chosen.
qint16 frmLibros::FormaElegida() const {
    // For example, with group 4, or group 2 and nothing chosen, the result is 0.
    if (GrupoFormaJuridica != 2 || dbcOtrasFormas->currentIndex() < 0)
        return 0;
    return qint16(dbcOtrasFormas->currentData().toInt());
}

// The legal-form code under which the books will be kept: the form just chosen in the list,
// else the one of the record.
qint16 frmLibros::FormaDeLosLibros() const {
    const qint16 elegida = FormaElegida();
    // Until a form is chosen in the list, the one kept in the record decides whether subsidiary
    // books are admitted.
    return elegida != 0 ? elegida : libro_.ObtenerFormaJuridica();
}

void frmLibros::DisponibilidadOpciones() {
    // Listings need LlevaLibros 1, and subsidiaries also need a form that admits them; a disabled
    // option is always unticked, so it cannot be saved as ticked.
    const bool listados = LlevaLibros == 1;
    const bool subdiarios = listados && clsLibro::AdmiteSubdiarios(base_, FormaDeLosLibros());
    chkListados->setEnabled(listados);
    chkSubdiarios->setEnabled(subdiarios);
    if (!listados)
        chkListados->setChecked(false);
    if (!subdiarios)
        chkSubdiarios->setChecked(false);
    // Called directly because unticking an already unticked option emits no `toggled`.
    SeguirListados();
}

// The authorisation fields follow the listings option.
void frmLibros::SeguirListados() {
    const bool marcada = chkListados->isChecked();
    for (QLineEdit* campo : std::initializer_list<QLineEdit*>{txtAutoridad, txtNroAutorizacion,
                                                              txtFechaAutorizacion}) {
        // Clearing on untick means the record is saved with an empty authorisation, and so without
        // listings.
        if (!marcada)
            campo->clear();
        campo->setEnabled(marcada);
    }
}

void frmLibros::AplicarInscripta(bool vaciar) {
    const bool marcada = chkInscripta->isChecked();
    // Both the shared LlevaLibros and the record follow the mark: ticked keeps books (1), unticked
    // keeps none (0).
    LlevaLibros = marcada ? 1 : 0;
    libro_.setLlevalibro(LlevaLibros);
    for (QLineEdit* campo :
         std::initializer_list<QLineEdit*>{txtRegistroPF, txtLibroPF, txtFolioPF}) {
        // With vaciar false the texts stay; only their editability follows the mark.
        if (vaciar && !marcada)
            campo->clear();
        campo->setEnabled(marcada);
    }
}

void frmLibros::chkInscripta_Click() {
    // LlevaLibros must be set before DisponibilidadOpciones reads it.
    AplicarInscripta(true);
    DisponibilidadOpciones();
}

void frmLibros::dbcOtrasFormas_Change() {
    const qint16 forma = FormaElegida();
    // With no form chosen, LlevaLibros keeps its last value.
    if (forma == 0)
        return;
    LlevaLibros = CalcularLlevaLibros(forma);
    DisponibilidadOpciones();
}

// --- modes and buttons -----------------------------------------------------------------------

void frmLibros::AjustarModo(bool edicion) {
    Boton("cmdModificar")->setVisible(!edicion);
    // The book list is offered only outside editing, for a record that existed at opening and
    // keeps books.
    Boton("cmdDetallar")->setVisible(!edicion && existe_ && LlevaLibros != 0);
}

bool frmLibros::Grabar() {
    // A failed validation stores nothing and leaves cambios_ as filled so far; the next attempt
    // resets it.
    if (!ValidarDatos())
        return false;
    try {
        GrabarCambios();
    } catch (const OpcionNoAdmitida& e) {
        // Nothing was stored; the screen stays in edit mode.
        return Falla(e.descripcion(), chkSubdiarios->isChecked() ? chkSubdiarios : chkListados);
    }
    return true;
}

// The deletions that validation agreed to go with the save, all or nothing.
void frmLibros::GrabarCambios() {
    // Set inside the transaction but published to EstadoLibros only after it succeeds.
    qint16 estado = 0;
    // When the save fails nothing is stored, and the object goes back to the stored record.
    const clsLibro guardado = libro_;
    // On an exception the guard puts back the copy taken before any deletion, so the screen and
    // libro_ again match the stored record; dismiss() keeps the new state once everything
    // succeeded.
    auto restaurar = qScopeGuard([&] { libro_ = guardado; });
    base_.Transaccion([&] {
        if (cambios_.eliminar)
            libro_.Eliminar();
        // Option numbers match ConfirmarCambio: 0 for listings, 1 for subsidiaries.
        if (cambios_.borrarListados)
            libro_.BorrarLibros(0);
        if (cambios_.actualizarListados)
            libro_.ActualizarListadosAutorizados(txtNroAutorizacion->text(),
                                                 txtFechaAutorizacion->fecha());
        if (cambios_.borrarSubdiarios)
            libro_.BorrarLibros(1);
        // Taken after the deletions, so the saved fields come from the screen whatever those calls
        // left in libro_.
        TomarDatos();
        libro_.Grabar();
        // The completeness of the list depends on what was just saved (options, form).
        estado = libro_.VerificarLibros();
        libro_.GrabarIngresoTodos(estado);
    });
    restaurar.dismiss();
    EstadoLibros = estado;
}

void frmLibros::Deshacer() {
    // After a failed save libro_ was restored, so this shows the stored record.
    MostrarRegistro();
}

// The options follow the emptied screen.
void frmLibros::Borrar() {
    // Deletes the stored record; the emptied screen then drives the options.
    libro_.Eliminar();
    LimpiarPantalla();
    DisponibilidadOpciones();
}

void frmLibros::cmdDetallar_Click() {
    // The book list works on the same declaration key and connection.
    frmDetalleLibros detalle(this, base_, clave_);
    Dialogos::EjecutarModal(detalle);
}

// --- validation and collecting ---------------------------------------------------------------

bool frmLibros::ValidarSolapa() {
    switch (GrupoFormaJuridica) {
    case 1:
        // An unregistered natural person needs no data.
        if (!chkInscripta->isChecked())
            return true;
        if (Vacio(txtRegistroPF))
            return Falla(QStringLiteral("Debe ingresar el Registro Público de Comercio."),
                         txtRegistroPF);
        if (txtLibroPF->Valor() == 0)
            return Falla(QStringLiteral("Debe ingresar el Nro. del Libro."), txtLibroPF);
        if (txtFolioPF->Valor() == 0)
            return Falla(QStringLiteral("Debe ingresar el Nro. de Folio."), txtFolioPF);
        return true;
    case 2: {
        const qint16 elegida = FormaElegida();
        if (elegida == 0)
            return Falla(QStringLiteral("Debe ingresar la Forma Jurídica."), dbcOtrasFormas);
        // Asks only when a different form replaces a stored one; refusing does not stop the save,
        // it just leaves the existing data in place.
        if (libro_.otrajuridica() != 0 && elegida != libro_.otrajuridica() &&
            mensajes_.Advertencia(kCambioForma + QStringLiteral("\r") +
                                  QStringLiteral("Se eliminará el Detalle de Libros y los "
                                                 "datos existentes\rde la Forma Jurídica "
                                                 "anterior.")))
            cambios_.eliminar = true;
        return true;
    }
    case 3:
        if (txtNumeroLey->Valor() == 0)
            return Falla(QStringLiteral("Debe ingresar el Nro. de la Ley."), txtNumeroLey);
        if (txtAnoLey->Valor() == 0)
            return Falla(QStringLiteral("Debe ingresar el Año de la Ley."), txtAnoLey);
        // The law is stored as number × 10000 + year: a shorter year would read back wrong.
        if (txtAnoLey->text().trimmed().size() != 4)
            return Falla(QStringLiteral("El Año de la Ley debe tener cuatro dígitos."), txtAnoLey);
        return true;
    default:
        if (Vacio(txtInscripcion))
            return Falla(QStringLiteral("Debe ingresar el Nro. de Inscripción."), txtInscripcion);
        if (!txtFechaFinContrato->fecha().isValid())
            return Falla(
                QStringLiteral("Debe ingresar la Fecha de Finalización del Contrato Social."),
                txtFechaFinContrato);
        return true;
    }
}

bool frmLibros::ValidarDatos() {
    // Each attempt starts with no agreed deletions.
    cambios_ = Cambios();
    if (!ValidarSolapa())
        return false;
    if (chkListados->isChecked()) {
        if (Vacio(txtAutoridad))
            return Falla(
                QStringLiteral("Debe ingresar la denominación de la Autoridad de Control."),
                txtAutoridad);
        if (Vacio(txtNroAutorizacion))
            return Falla(QStringLiteral("Debe ingresar el Nro. de Autorización."),
                         txtNroAutorizacion);
        if (!txtFechaAutorizacion->fecha().isValid())
            return Falla(QStringLiteral("Debe ingresar la Fecha de Autorización."),
                         txtFechaAutorizacion);
    }
    // Stored listings are recognised by a non-empty stored authorisation number.
    const bool listadosGuardados = !libro_.nroautorizacion().isEmpty();
    if (chkListados->isChecked() != listadosGuardados) {
        // Accepting marks the listed books for deletion; refusing puts the mark back to its stored
        // state without running its reaction, and validation still succeeds.
        if (ConfirmarCambio(0))
            cambios_.borrarListados = true;
        else
            Marcar(chkListados, listadosGuardados);
    } else if (!txtNroAutorizacion->text().isEmpty() && txtFechaAutorizacion->fecha().isValid()) {
        // With the option unchanged and a full authorisation, the existing listings are updated to
        // it with the save.
        cambios_.actualizarListados = true;
    }
    // Only turning off stored subsidiaries asks; turning them on never deletes anything.
    if (!chkSubdiarios->isChecked() && libro_.subdiarios() == 1) {
        if (ConfirmarCambio(1))
            cambios_.borrarSubdiarios = true;
        else
            chkSubdiarios->setChecked(true);
    }
    return true;
}

// opcion 0: "Listados Autorizados"; 1: "Subdiarios y Subinventarios". True when the change
// is accepted; its books are deleted with the save.
bool frmLibros::ConfirmarCambio(quint8 opcion) {
    // Without listed books, or with all of them about to go, there is nothing to ask.
    if (cambios_.eliminar || !libro_.VerExistenciaLibros())
        return true;
    // Only the name differs between the two questions.
    const QString nombre = opcion == 0 ? QStringLiteral("Listados Autorizados")
                                       : QStringLiteral("Subdiarios y Subinventarios");
    return mensajes_.Advertencia(QStringLiteral("Al cambiar la opción de ") + nombre +
                                 QStringLiteral("\n\rse borrarán todos los libros afectados."
                                                "\n\r¿ Confirma el cambio?"));
}

void frmLibros::TomarDatos() {
    libro_.setSubdiarios(chkSubdiarios->isChecked() ? 1 : 0);
    libro_.setRegistro(txtRegistroPF->text());
    libro_.setLibro(qint32(txtLibroPF->Valor()));
    libro_.setFolio(qint32(txtFolioPF->Valor()));
    libro_.setNroinscripcion(txtInscripcion->text());
    // An invalid or empty end-of-contract date leaves the record's previous date unchanged.
    if (txtFechaFinContrato->fecha().isValid())
        libro_.setFechafincontrato(txtFechaFinContrato->fecha());
    libro_.setAutoridad(txtAutoridad->text());
    libro_.setNroautorizacion(txtNroAutorizacion->text());
    // An emptied authorisation takes its date with it.
    libro_.setFechaautorizacion(txtFechaAutorizacion->fecha());
    // The registration mark counts only for a natural person; other groups store 0.
    libro_.setInscripta(GrupoFormaJuridica == 1 && chkInscripta->isChecked() ? 1 : 0);
    // A list form is stored only for group 2; other groups store 0.
    libro_.setOtrajuridica(GrupoFormaJuridica == 2 ? FormaElegida() : 0);
    // Number and year are concatenated as text, for example "19550" + "1972" gives 195501972; both
    // empty give 0.
    const QString ley = txtNumeroLey->text().trimmed() + txtAnoLey->text().trimmed();
    libro_.setLey(ley.isEmpty() ? 0 : ley.toDouble());
    libro_.setLlevalibro(LlevaLibros);
    // Saved with the group in use, so the next opening can verify it.
    libro_.setFormajuridica(GrupoFormaJuridica);
}
