/*
 * Edits the OTROS row of one declaration through clsOtros. The constructor builds the fields,
 * loads the row and shows it when one exists. PantallaRegistro then drives the edit, save, undo
 * and delete steps through the overrides. Saving moves the field values into clsOtros's setters
 * and lets clsOtros::Grabar write them, adding a row, or editing the current one after Modificar.
 */
#include "declaration/frmOtros.h"

#include "records/ClaveDDJJ.h"
#include "ui/CampoMascara.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

// Help topic passed to PantallaRegistro.
const int kTemaAyuda = 22;
// Form number put in the declaration field when a new row is started or the field is empty.
const QString kFormularioPropuesto = QStringLiteral("713");

// 0 means not entered: the field shows it empty.
QString NumeroOVacio(qint32 n) {
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

frmOtros::frmOtros(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave)
    : PantallaRegistro(padre, QStringLiteral("frmOtros"), QStringLiteral(" Otros Datos"),
                       kTemaAyuda, QStringLiteral("Desea eliminar los datos")) {
    CrearControles();

    // Entry 0 is the blank one, which stands for code 0, not entered.
    cboMoneda->setCurrentIndex(0);
    // existe_ records whether the declaration already has a row, for the record bar.
    existe_ = otros_.Inicializar(base, clave);
    if (existe_)
        MostrarDatos();
    Presentar();
}

void frmOtros::CrearControles() {
    QFrame* fraDatos = CrearMarcoDatos();

    txtDeclaracion = new CampoMascara(fraDatos);
    txtDeclaracion->setObjectName(QStringLiteral("txtDeclaracion"));
    txtDeclaracion->FijarTipo(CampoMascara::Tipo::Numeros);
    txtDeclaracion->FijarLargoMaximo(3);
    txtDeclaracion->FijarMascara(QStringLiteral("###"));
    // A three-digit number from 0 to 999.
    txtDeclaracion->FijarLimites(0, 999);

    txtNVerificador = new CampoMascara(fraDatos);
    txtNVerificador->setObjectName(QStringLiteral("txtNVerificador"));
    txtNVerificador->FijarTipo(CampoMascara::Tipo::Numeros);
    txtNVerificador->FijarLargoMaximo(6);
    txtNVerificador->FijarMascara(QStringLiteral("000000"));
    // The verifier is shown zero-padded to six digits and must lie between 1 and 999999.
    txtNVerificador->FijarLimites(1, 999999);

    // Sorted, so the position of an entry is the currency's code.
    cboMoneda = new QComboBox(fraDatos);
    cboMoneda->setObjectName(QStringLiteral("cboMoneda"));
    cboMoneda->setEditable(false);
    cboMoneda->addItems({QString(), QStringLiteral("Constante"), QStringLiteral("Histórica")});

    auto* datos = new QGridLayout(fraDatos);
    datos->addWidget(
        Etiqueta(
            QStringLiteral("&Declaración Jurada determinativa del Impuesto a las Ganancias Nº"),
            txtDeclaracion, fraDatos),
        0, 0);
    datos->addWidget(txtDeclaracion, 0, 1);
    datos->addWidget(Etiqueta(QStringLiteral("&Número Verificador del formulario presentado"),
                              txtNVerificador, fraDatos),
                     1, 0);
    datos->addWidget(txtNVerificador, 1, 1);
    datos->addWidget(Etiqueta(QStringLiteral("&Estados Contables en Moneda"), cboMoneda, fraDatos),
                     2, 0);
    datos->addWidget(cboMoneda, 2, 1);

    Componer({fraDatos},
             CrearBarraRegistro(),
             true);
}

void frmOtros::MostrarDatos() {
    txtDeclaracion->setText(NumeroOVacio(otros_.Formulario()));
    txtNVerificador->setText(NumeroOVacio(otros_.NVerificador()));
    // A stored code the list does not hold selects nothing, leaving the combo blank.
    cboMoneda->setCurrentIndex(otros_.moneda() < cboMoneda->count() ? otros_.moneda() : -1);
}

void frmOtros::AlEditar(bool nuevo) {
    // An edit keeps a number already entered; only a new row or an empty field gets the proposed
    // one.
    if (nuevo || txtDeclaracion->text().isEmpty())
        txtDeclaracion->setText(kFormularioPropuesto);
    txtDeclaracion->setFocus();
    // Only on edit, so that clsOtros::Grabar updates the current row instead of adding a second
    // one.
    if (!nuevo)
        otros_.Modificar();
}

bool frmOtros::Grabar() {
    otros_.setFormulario(static_cast<qint16>(txtDeclaracion->Valor()));
    otros_.setNVerificador(static_cast<qint32>(txtNVerificador->Valor()));
    // Index -1 (nothing selected) becomes 0, "not entered"; after Borrar, for example, saving
    // writes 0.
    otros_.setMoneda(static_cast<quint8>(qMax(cboMoneda->currentIndex(), 0)));
    otros_.Grabar();
    return true;
}

void frmOtros::Deshacer() {
    MostrarDatos();
}

void frmOtros::Borrar() {
    otros_.Eliminar();
    txtDeclaracion->clear();
    txtNVerificador->clear();
    // -1 leaves the combo blank, matching the zeroed currency.
    cboMoneda->setCurrentIndex(-1);
}
