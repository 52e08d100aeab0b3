#include "declaration/frmOtros.h"

#include "app/modPrincipal.h"
#include "declaration/ClaveDDJJ.h"
#include "ui/Ayuda.h"
#include "ui/BotonImagen.h"
#include "ui/CampoMascara.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int kTemaAyuda = 22;
const QString kFormularioPropuesto = QStringLiteral("713");

QLabel* Etiqueta(const QString& texto, QWidget* control, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    Formularios::Etiquetar(etiqueta, control);
    return etiqueta;
}

// 0 means not entered: the field shows it empty.
QString NumeroOVacio(qint32 n) {
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

frmOtros::frmOtros(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmOtros"));
    setWindowTitle(QStringLiteral(" Otros Datos"));
    CrearControles();

    cboMoneda->setCurrentIndex(0);
    const ClaveDDJJ clave = ClaveDDJJ::Actual();
    existe_ = otros_.Inicializar(*modPrincipal::BaseDatos, clave);
    if (existe_)
        MostrarDatos();

    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    Formularios::InstalarTeclasRapidas(this);
    ModoEdicion(false);
    adjustSize();
    Formularios::CentrarFormulario(this);
}

int frmOtros::Abrir(QWidget* padre) {
    frmOtros pantalla(padre);
    return Dialogos::EjecutarModal(pantalla);
}

void frmOtros::CrearControles() {
    auto* barra = new QLabel(this);
    barra->setObjectName(QStringLiteral("PicBarra"));
    barra->setAlignment(Qt::AlignTop);

    fraDatos = new QFrame(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));

    txtDeclaracion = new CampoMascara(fraDatos);
    txtDeclaracion->setObjectName(QStringLiteral("txtDeclaracion"));
    txtDeclaracion->FijarTipo(CampoMascara::Tipo::Numeros);
    txtDeclaracion->FijarLargoMaximo(3);
    txtDeclaracion->FijarMascara(QStringLiteral("###"));
    txtDeclaracion->FijarLimites(0, 999);

    txtNVerificador = new CampoMascara(fraDatos);
    txtNVerificador->setObjectName(QStringLiteral("txtNVerificador"));
    txtNVerificador->FijarTipo(CampoMascara::Tipo::Numeros);
    txtNVerificador->FijarLargoMaximo(6);
    txtNVerificador->FijarMascara(QStringLiteral("000000"));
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

    auto boton = [this](const char* nombre, const char* caption, void (frmOtros::*clic)()) {
        return CrearBoton(this, QLatin1String(nombre), QLatin1String(caption), clic);
    };
    cmdNuevo = boton("cmdNuevo", "nuevo", &frmOtros::cmdNuevo_Click);
    cmdModificar = boton("cmdModificar", "modificar", &frmOtros::cmdModificar_Click);
    cmdEliminar = boton("cmdEliminar", "eliminar", &frmOtros::cmdEliminar_Click);
    cmdAceptar = boton("cmdAceptar", "Aceptar", &frmOtros::cmdAceptar_Click);
    cmdCancelar = boton("cmdCancelar", "Cancelar", &frmOtros::cmdCancelar_Click);
    cmdSalir = boton("cmdSalir", "Salir", &frmOtros::cmdSalir_Click);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cmdNuevo, cmdModificar, cmdEliminar, cmdAceptar, cmdCancelar, cmdSalir})
        botones->addWidget(b);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(fraDatos);
    derecha->addStretch();
    derecha->addLayout(botones);
    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(barra);
    raiz->addLayout(derecha, 1);
}

void frmOtros::MostrarDatos() {
    txtDeclaracion->setText(NumeroOVacio(otros_.Formulario()));
    txtNVerificador->setText(NumeroOVacio(otros_.NVerificador()));
    cboMoneda->setCurrentIndex(otros_.moneda() < cboMoneda->count() ? otros_.moneda() : -1);
}

void frmOtros::ModoEdicion(bool edicion) {
    Formularios::FijarModo(this, edicion, existe_);
    Formularios::EnfocarModo(this, edicion);
}

void frmOtros::cmdNuevo_Click() {
    ModoEdicion(true);
    txtDeclaracion->setText(kFormularioPropuesto);
    txtDeclaracion->setFocus();
}

void frmOtros::cmdModificar_Click() {
    ModoEdicion(true);
    if (txtDeclaracion->text().isEmpty())
        txtDeclaracion->setText(kFormularioPropuesto);
    txtDeclaracion->setFocus();
    otros_.Modificar();
}

void frmOtros::TomarDatos() {
    otros_.setFormulario(static_cast<qint16>(txtDeclaracion->Valor()));
    otros_.setNVerificador(static_cast<qint32>(txtNVerificador->Valor()));
    otros_.setMoneda(static_cast<quint8>(qMax(cboMoneda->currentIndex(), 0)));
}

void frmOtros::cmdAceptar_Click() {
    TomarDatos();
    otros_.Grabar();
    existe_ = true;
    ModoEdicion(false);
}

void frmOtros::cmdCancelar_Click() {
    MostrarDatos();
    ModoEdicion(false);
}

void frmOtros::cmdEliminar_Click() {
    if (mensajes_.Pregunta(QStringLiteral("Desea eliminar los datos"),
                           QStringLiteral("Eliminar"))) {
        otros_.Eliminar();
        txtDeclaracion->clear();
        txtNVerificador->clear();
        cboMoneda->setCurrentIndex(-1);
        existe_ = false;
    }
    ModoEdicion(false);
}

void frmOtros::cmdSalir_Click() {
    close();
}
