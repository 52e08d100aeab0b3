/*
 * Shows and edits the accountant record of one declaration: name, the accountant's CUIT and the
 * optional firm CUIT, the professional council, and the registration as either volume and page or
 * a single number. The constructor builds the widgets and connects their signals. The first show
 * fills the council list and loads the record through profesional_. The three change handlers keep
 * volume/page and number exclusive: typing in one side hides and clears the other. Grabar
 * validates, copies the fields into profesional_, stores them and reloads. Deshacer chooses
 * between reload and clear by existe_.
 */
#include "declaration/frmProfesional.h"

#include "ui/CampoCuit.h"
#include "ui/CampoMascara.h"
#include "ui/Formularios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const int kTemaAyuda = 25;
// Longest name accepted, enforced by setMaxLength on the name field.
const int kLargoNombre = 40;

// Quotes would break the name where it is written out; they are dropped as typed.
bool EsCaracterExcluido(const QString& texto) {
    // Any one of the three characters (double quote, single quote, acute accent U+00B4) in a key's
    // text makes the caller drop the whole key press.
    for (const QChar c : texto)
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QChar(0x00B4))
            return true;
    return false;
}

// Builds a digits-only masked field whose length is the mask's and whose limits are 1..maximo. For
// example, mask "000" with maximo 999 gives a three-digit field. Its width fits the mask plus two
// more digits and a 120-twip margin.
CampoMascara* CampoRegistro(const QString& nombre, const QString& mascara, double maximo,
                            QWidget* padre) {
    auto* campo = new CampoMascara(padre);
    campo->setObjectName(nombre);
    campo->FijarTipo(CampoMascara::Tipo::Numeros);
    campo->FijarLargoMaximo(mascara.size());
    campo->FijarMascara(mascara);
    campo->FijarLimites(1, maximo);
    // Zero and emptiness are judged by the screen's own checks, with their messages.
    campo->FijarControlRango(false);
    campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(mascara + QStringLiteral("00")) +
                         Formularios::Twips(120));
    return campo;
}

// A group that keeps its place when hidden, so the form does not jump as the user types.
QWidget* Grupo(const QString& nombre, QWidget* padre) {
    auto* grupo = new QWidget(padre);
    grupo->setObjectName(nombre);
    QSizePolicy politica = grupo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    grupo->setSizePolicy(politica);
    return grupo;
}

// Narrows the field's value to the 16-bit width that the volume and page setters take.
qint16 Entero16(const CampoMascara* campo) {
    return static_cast<qint16>(campo->Valor());
}

} // namespace

// Lays out four rows in the data frame: name, the CUIT group, the council, and the registration
// row. Signals are connected last, once every widget they touch exists.
void frmProfesional::CrearControles() {
    QFrame* fraDatos = CrearMarcoDatos();

    txtProfesional = new QLineEdit(fraDatos);
    txtProfesional->setObjectName(QStringLiteral("txtProfesional"));
    txtProfesional->setMaxLength(kLargoNombre);
    // Routes the name field's key presses through eventFilter, which swallows the quote
    // characters.
    txtProfesional->installEventFilter(this);

    auto* fraCuit = new QGroupBox(QStringLiteral(" CUIT "), fraDatos);
    fraCuit->setObjectName(QStringLiteral("fraCuit"));
    txtCuitContador = new CampoCuit(fraCuit);
    txtCuitContador->setObjectName(QStringLiteral("txtCuitContador"));
    // The accountant's CUIT admits only natural persons, national or foreign. The firm's CUIT
    // below admits only legal persons.
    txtCuitContador->FijarAdmitidos(Cuit::FisicaNacional | Cuit::FisicaExtranjera);
    txtCuitContador->FijarTextoError(QStringLiteral("CUIT del Contador erróneo."));
    txtCuitEstudio = new CampoCuit(fraCuit);
    txtCuitEstudio->setObjectName(QStringLiteral("txtCuitEstudio"));
    txtCuitEstudio->FijarAdmitidos(Cuit::JuridicaNacional | Cuit::JuridicaExtranjera);
    txtCuitEstudio->FijarTextoError(QStringLiteral("CUIT del Estudio Contable erróneo."));
    auto* lblNota = new QLabel(
        QStringLiteral("Para presentar por Internet debe informar la CUIT del Contador "
                       "matriculado que ha suscripto el correspondiente Convenio de Adhesion "
                       "con el Consejo Profesional."),
        fraCuit);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setWordWrap(true);
    // Both CUIT fields are at least as wide as the pattern "00-00000000-00" plus 240 twips.
    for (CampoCuit* c : {txtCuitContador, txtCuitEstudio})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00-00000000-00")) +
                           Formularios::Twips(240));
    auto* cuits = new QGridLayout(fraCuit);
    cuits->addWidget(Etiqueta(QStringLiteral("&Contador:"), txtCuitContador, fraCuit), 0, 0);
    cuits->addWidget(txtCuitContador, 0, 1);
    cuits->addWidget(Etiqueta(QStringLiteral("&Estudio Contable:"), txtCuitEstudio, fraCuit), 0, 2);
    cuits->addWidget(txtCuitEstudio, 0, 3);
    cuits->addWidget(lblNota, 1, 0, 1, 4);

    dbcConsejos = new QComboBox(fraDatos);
    dbcConsejos->setObjectName(QStringLiteral("dbcConsejos"));
    dbcConsejos->setEditable(false);
    dbcConsejos->setMinimumContentsLength(32);
    dbcConsejos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    picTomoFolio = Grupo(QStringLiteral("picTomoFolio"), fraDatos);
    // Volume and page take up to three digits (1–999). The number below takes up to six
    // (1–999999).
    txtTomo = CampoRegistro(QStringLiteral("txtTomo"), QStringLiteral("000"), 999, picTomoFolio);
    txtFolio = CampoRegistro(QStringLiteral("txtFolio"), QStringLiteral("000"), 999, picTomoFolio);
    auto* tomoFolio = new QHBoxLayout(picTomoFolio);
    tomoFolio->setContentsMargins(0, 0, 0, 0);
    tomoFolio->addWidget(Etiqueta(QStringLiteral("&Tomo :"), txtTomo, picTomoFolio));
    tomoFolio->addWidget(txtTomo);
    tomoFolio->addWidget(Etiqueta(QStringLiteral("&Folio :"), txtFolio, picTomoFolio));
    tomoFolio->addWidget(txtFolio);

    picNumero = Grupo(QStringLiteral("picNumero"), fraDatos);
    txtNumero =
        CampoRegistro(QStringLiteral("txtNumero"), QStringLiteral("000000"), 999999, picNumero);
    auto* numero = new QHBoxLayout(picNumero);
    numero->setContentsMargins(0, 0, 0, 0);
    numero->addWidget(Etiqueta(QStringLiteral("&Número :"), txtNumero, picNumero));
    numero->addWidget(txtNumero);

    Formularios::ReservarLugar(picTomoFolio);
    Formularios::ReservarLugar(picNumero);
    auto* registro = new QHBoxLayout;
    registro->addWidget(picTomoFolio);
    registro->addSpacing(Formularios::Twips(360));
    registro->addWidget(picNumero);
    registro->addStretch();

    auto* datos = new QGridLayout(fraDatos);
    datos->addWidget(Etiqueta(QStringLiteral("&Apellido y Nombre/s :"), txtProfesional, fraDatos),
                     0, 0);
    datos->addWidget(txtProfesional, 0, 1);
    datos->addWidget(fraCuit, 1, 0, 1, 2);
    datos->addWidget(Etiqueta(QStringLiteral("Consejo &Profesional transmisor de datos:"),
                              dbcConsejos, fraDatos),
                     2, 0);
    datos->addWidget(dbcConsejos, 2, 1);
    datos->addLayout(registro, 3, 0, 1, 2);
    datos->setColumnStretch(1, 1);

    Componer({fraDatos},
             CrearBarraRegistro(),
             true);

    connect(dbcConsejos, &QComboBox::currentIndexChanged, this,
            &frmProfesional::dbcConsejos_Change);
    connect(txtTomo, &CampoMascara::cambio, this, &frmProfesional::txtTomoFolio_Change);
    connect(txtFolio, &CampoMascara::cambio, this, &frmProfesional::txtTomoFolio_Change);
    connect(txtNumero, &CampoMascara::cambio, this, &frmProfesional::txtNumero_Change);
}

// Keeps a reference to base, which must outlive the screen, and a copy of the key. It builds the
// controls before calling Presentar.
frmProfesional::frmProfesional(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave)
    : PantallaRegistro(padre, QStringLiteral("frmProfesional"),
                       QStringLiteral(" Datos del Contador"), kTemaAyuda,
                       QStringLiteral("Desea eliminar los datos del Profesional")),
      base_(base), clave_(clave) {
    CrearControles();
    Presentar();
}

// --- opening ---------------------------------------------------------------------------------

void frmProfesional::showEvent(QShowEvent* evento) {
    PantallaRegistro::showEvent(evento);
    // The council list and the record are loaded on the first show only; later shows keep what the
    // fields hold.
    if (primeraVez_) {
        primeraVez_ = false;
        Form_Activate();
    }
}

void frmProfesional::Form_Activate() {
    // The blocker lasts to the end of the function. Neither filling the list nor CargarDatos's
    // choice of council runs dbcConsejos_Change.
    const QSignalBlocker bloqueo(dbcConsejos);
    for (const DatosConsejo& c : clsProfesional::CargarConsejos(base_))
        dbcConsejos->addItem(c.descripcion, int(c.codigo));
    dbcConsejos->setCurrentIndex(-1);
    CargarDatos();
    ModoEdicion(false);
}

void frmProfesional::CargarDatos() {
    // existe_ records whether a stored record was found; Deshacer relies on it.
    existe_ = profesional_.Inicializar(base_, clave_);
    if (!existe_) {
        LimpiarCampos();
        return;
    }
    // A number shows through its field's mask ("000": zeros on the left), whatever the
    // field held before; zero is an empty field.
    auto mostrar = [](CampoMascara* campo, qint32 n) {
        // For example, volume 34 shows as "034", number 12 shows as "000012", and 0 leaves the
        // field empty.
        campo->setText(n == 0 ? QString()
                              : QString::number(n).rightJustified(campo->Mascara().size(),
                                                                  QLatin1Char('0')));
    };
    txtProfesional->setText(profesional_.profesional());
    txtCuitContador->setText(profesional_.CuitContador());
    txtCuitEstudio->setText(profesional_.CuitEstudio());
    // A code absent from the list gives index -1, so no council is selected and ValidarDatos asks
    // for one.
    dbcConsejos->setCurrentIndex(dbcConsejos->findData(int(profesional_.Consejo())));
    mostrar(txtNumero, profesional_.numero());
    mostrar(txtTomo, profesional_.Tomo());
    mostrar(txtFolio, profesional_.Folio());
}

void frmProfesional::LimpiarCampos() {
    txtProfesional->clear();
    txtCuitContador->clear();
    txtCuitEstudio->clear();
    dbcConsejos->setCurrentIndex(-1);
    txtNumero->clear();
    txtTomo->clear();
    txtFolio->clear();
    // Groups hidden by the change handlers are shown again so both ways of registering are
    // offered.
    picTomoFolio->show();
    picNumero->show();
}

// --- volume and page, or number ---------------------------------------------------------------

void frmProfesional::dbcConsejos_Change() {
    // Index -1, which happens when the list is cleared or nothing is chosen, leaves the groups as
    // they are.
    if (dbcConsejos->currentIndex() < 0)
        return;
    // The number is offered only for a nonzero council code while volume and page are both empty.
    // Choosing a council with code 0 hides and clears the number, so only volume and page remain.
    const bool mostrar = dbcConsejos->currentData().toInt() != 0 && txtTomo->text().isEmpty() &&
                         txtFolio->text().isEmpty();
    picNumero->setVisible(mostrar);
    if (!mostrar)
        txtNumero->clear();
}

void frmProfesional::txtTomoFolio_Change() {
    // Typing a volume or page hides and clears the number; emptying both offers it again.
    const bool mostrar = txtTomo->text().isEmpty() && txtFolio->text().isEmpty();
    picNumero->setVisible(mostrar);
    if (!mostrar)
        txtNumero->clear();
}

void frmProfesional::txtNumero_Change() {
    // A typed number hides and clears volume and page; an empty number shows them again.
    const bool mostrar = txtNumero->text().isEmpty();
    picTomoFolio->setVisible(mostrar);
    if (!mostrar) {
        txtTomo->clear();
        txtFolio->clear();
    }
}

// --- keys ------------------------------------------------------------------------------------

bool frmProfesional::eventFilter(QObject* objeto, QEvent* evento) {
    // Returning true swallows the key, so an excluded character never reaches the name; every
    // other event goes to the base filter.
    if (objeto == txtProfesional && evento->type() == QEvent::KeyPress &&
        EsCaracterExcluido(static_cast<QKeyEvent*>(evento)->text()))
        return true;
    return PantallaRegistro::eventFilter(objeto, evento);
}

// --- steps of the modes ----------------------------------------------------------------------

void frmProfesional::AlEditar(bool nuevo) {
    // Modificar is called only when an existing record is edited, not for a new one.
    if (!nuevo)
        profesional_.Modificar();
    txtProfesional->setFocus();
}

bool frmProfesional::Grabar() {
    // On failure nothing is taken or stored, and the fields keep what was typed.
    if (!ValidarDatos())
        return false;
    TomarDatos();
    profesional_.Grabar();
    // The fields show what was stored, by the same rule as on opening: a number typed and
    // left without leaving its field ("12") and one the mask already padded ("034") both
    // show through the mask.
    CargarDatos();
    return true;
}

// An existing record is reloaded from the base, discarding edits; without one the fields are
// cleared.
void frmProfesional::Deshacer() {
    if (existe_)
        CargarDatos();
    else
        LimpiarCampos();
}

void frmProfesional::Borrar() {
    profesional_.Eliminar();
    LimpiarCampos();
}

// --- saving ----------------------------------------------------------------------------------

bool frmProfesional::ValidarDatos() {
    // Checks run in a fixed order and the first failure ends the check with its field. The firm's
    // CUIT is checked only when given, while the accountant's is required.
    if (txtProfesional->text().isEmpty())
        return Falla(QStringLiteral("Falta ingresar el Apellido y Nombre/s del Profesional "
                                    "responsable."),
                     txtProfesional);
    if (txtCuitContador->text().isEmpty())
        return Falla(QStringLiteral("Falta ingresar la CUIT del Contador responsable."),
                     txtCuitContador);
    if (!txtCuitContador->Validar())
        return Falla(QStringLiteral("CUIT del Contador erróneo."), txtCuitContador);
    if (!txtCuitEstudio->text().isEmpty() && !txtCuitEstudio->Validar())
        return Falla(QStringLiteral("CUIT del Estudio Contable erróneo."), txtCuitEstudio);
    if (dbcConsejos->currentIndex() < 0)
        return Falla(QStringLiteral("Debe ingresar el Consejo Profesional."), dbcConsejos);

    // Which groups are visible decides which checks apply. With both shown and all three zero,
    // either way is asked for. A shown number that is zero is asked for. With volume and page
    // hidden nothing more is needed. Otherwise volume and page must both be nonzero.
    const bool conNumero = !picNumero->isHidden();
    const bool conTomoFolio = !picTomoFolio->isHidden();
    const bool sinNumero = txtNumero->Valor() == 0;
    const bool sinTomo = txtTomo->Valor() == 0;
    const bool sinFolio = txtFolio->Valor() == 0;
    if (conNumero && conTomoFolio && sinNumero && sinTomo && sinFolio)
        return Falla(QStringLiteral("Debe ingresar Tomo y Folio ó Número."), txtTomo);
    if (conNumero && sinNumero)
        return Falla(QStringLiteral("Debe ingresar Numero."), txtNumero);
    if (!conTomoFolio)
        return true;
    if (sinTomo && sinFolio)
        return Falla(QStringLiteral("Debe ingresar número de Tomo y número de Folio."), txtTomo);
    if (sinTomo)
        return Falla(QStringLiteral("Debe ingresar número de Tomo."), txtTomo);
    if (sinFolio)
        return Falla(QStringLiteral("Debe ingresar número de Folio."), txtFolio);
    return true;
}

void frmProfesional::TomarDatos() {
    profesional_.setProfesional(txtProfesional->text());
    profesional_.setCuitContador(txtCuitContador->text());
    profesional_.setCuitEstudio(txtCuitEstudio->text());
    // The council code is narrowed to 16 bits and the number to 32 bits, the widths the record's
    // setters take.
    profesional_.setConsejo(static_cast<qint16>(dbcConsejos->currentData().toInt()));
    profesional_.setNumero(static_cast<qint32>(txtNumero->Valor()));
    profesional_.setTomo(Entero16(txtTomo));
    profesional_.setFolio(Entero16(txtFolio));
}
