/*
 * Screen for entering the auditor's report data of one declaration: its type (certification or
 * report), its opinion, the causes behind it and three dates. The constructor builds the widgets,
 * loads the stored record into informe_ and shows it; choosing a type or an opinion sets which
 * options, causes and the text button are active. In edit mode, Grabar runs validarDatos and then
 * tomarDatos before storing the record together with its notes. The notes are edited in frmCausas
 * as a working copy, and every path that does not store them (undo, delete, reading, closing)
 * clears that copy through informe_.
 */
#include "report_books/frmInforme.h"

#include "records/ClaveDDJJ.h"
#include "platform/Reloj.h"
#include "report_books/clsNotas.h"
#include "report_books/frmCausas.h"
#include "ui/BotonImagen.h"
#include "ui/CampoFecha.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Tab enters a group of options on its chosen one (the first when none is chosen), so that the
// focus and a screen reader land on the choice; the arrows move the choice within the group.
template <class Grupo> void TabEnLaElegida(const Grupo& opciones) {
    // If several options are checked, the last one wins; with none checked the first is taken, so
    // the group must not be empty.
    QRadioButton* destino = nullptr;
    for (QRadioButton* o : opciones)
        if (o->isChecked())
            destino = o;
    if (!destino)
        destino = opciones[0];
    // ClickFocus on the others keeps them out of the Tab order while a click still focuses them.
    for (QRadioButton* o : opciones)
        o->setFocusPolicy(o == destino ? Qt::StrongFocus : Qt::ClickFocus);
}

const QString kSalto = QStringLiteral("\n\r"); // two-line messages: line feed, carriage return
// Each date field gets these bounds through FijarLimites in construirFechas.
const QDate kFechaMinima(1991, 1, 1);
const QDate kFechaMaxima(2051, 12, 31);
// Index of "Opinión Favorable sin Salvedades" in optOpinion_, whose order is abstención 0, adversa
// 1, sin salvedades 2, con salvedades 3.
constexpr int kOpinionSinSalvedades = 2;

} // namespace

frmInforme::frmInforme(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave)
    : PantallaRegistro(padre, QStringLiteral("frmInforme"), QStringLiteral(" Datos del Informe"),
                       18, QStringLiteral("Desea eliminar todos los datos ingresados")),
      base_(base), clave_(clave) {
    // Widgets must exist before the record is loaded and shown; Inicializar's result tells whether
    // a stored report exists.
    construir();
    existe_ = informe_.Inicializar(base_, clave_);
    cierre_ = informe_.CierreEstados();
    mostrarRegistro();
    // The closing date becomes year*100+month: year 2020 and month 6 give 202006; with no valid
    // closing date, 0 is passed.
    const qint32 cierre = cierre_.isValid() ? cierre_.year() * 100 + cierre_.month() : 0;
    // The default expiry text may come back empty; AjustarModo then disables the arrow button.
    lblFechaDefecto_->setText(informe_.ObtenerVencimiento(cierre));
    Presentar();
}

void frmInforme::done(int resultado) {
    // However the screen closes, a working copy of the text that was not stored is
    // discarded: left behind, the next report accepted would store it.
    informe_.LimpiarNotas();
    PantallaRegistro::done(resultado);
}

bool frmInforme::eventFilter(QObject* objeto, QEvent* evento) {
    // Focusing an empty expiry field fills in the default date shown beside it.
    if (objeto == txtFechaVenci_ && evento->type() == QEvent::FocusIn &&
        txtFechaVenci_->text().isEmpty())
        txtFechaVenci_->setText(lblFechaDefecto_->text());
    // The event always goes on to the base class, so its own filtering still runs.
    return PantallaRegistro::eventFilter(objeto, evento);
}

// --- construction -----------------------------------------------------------------------------

void frmInforme::construir() {
    auto* principal = new QVBoxLayout(this);
    // The text button stands beside the causes, outside the frame that view mode disables,
    // so that a saved text can be read without editing.
    auto* datos = new QHBoxLayout;
    // construirDatos creates cmdTexto_, so it must run before the next line uses that pointer.
    datos->addWidget(construirDatos());
    datos->addWidget(cmdTexto_, 0, Qt::AlignVCenter);
    principal->addLayout(datos);
    principal->addWidget(construirFechas());
    principal->addWidget(construirBotones());
    // The dialog takes the size of its contents and cannot be resized.
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* frmInforme::construirDatos() {
    fraDatos_ = new QGroupBox(this);
    fraDatos_->setObjectName(QStringLiteral("fraDatos"));
    fraDatos_->setFlat(true);
    auto* datos = new QGridLayout(fraDatos_);

    auto* fraTipo = new QGroupBox(QStringLiteral(" Tipo de Informe "), fraDatos_);
    fraTipo->setObjectName(QStringLiteral("fraTipoInforme"));
    auto* tipo = new QHBoxLayout(fraTipo);
    const QString tipos[] = {QStringLiteral("&CERTIFICACIÓN"), QStringLiteral("&INFORME")};
    for (int i = 0; i < 2; ++i) {
        optTipoInforme_[i] = new QRadioButton(tipos[i], fraTipo);
        optTipoInforme_[i]->setObjectName(QStringLiteral("optTipoInforme%1").arg(i));
        tipo->addWidget(optTipoInforme_[i]);
        // Only the button that becomes checked reacts; the one being unchecked emits false and is
        // ignored, so each change runs alElegirTipo once.
        connect(optTipoInforme_[i], &QRadioButton::toggled, this, [this, i](bool elegido) {
            if (elegido)
                alElegirTipo(i);
        });
    }
    datos->addWidget(fraTipo, 0, 0, 1, 2);

    fraOpinion_ = new QGroupBox(QStringLiteral(" &Opinión "), fraDatos_);
    fraOpinion_->setObjectName(QStringLiteral("fraOpinion"));
    auto* opinion = new QVBoxLayout(fraOpinion_);
    const QString opiniones[] = {QStringLiteral("Abstención de Opinión"),
                                 QStringLiteral("Opinión Adversa"),
                                 QStringLiteral("Opinión Favorable sin Salvedades"),
                                 QStringLiteral("Opinión Favorable con Salvedades")};
    for (int i = 0; i < 4; ++i) {
        optOpinion_[i] = new QRadioButton(opiniones[i], fraOpinion_);
        optOpinion_[i]->setObjectName(QStringLiteral("optOpinion%1").arg(i));
        // Opinions start disabled; alElegirTipo enables them only for a report.
        optOpinion_[i]->setEnabled(false);
        opinion->addWidget(optOpinion_[i]);
        connect(optOpinion_[i], &QRadioButton::toggled, this, [this, i](bool elegido) {
            if (elegido)
                alElegirOpinion(i);
        });
    }
    datos->addWidget(fraOpinion_, 1, 0);

    auto* fraCausa = new QGroupBox(QStringLiteral(" &Causa "), fraDatos_);
    fraCausa->setObjectName(QStringLiteral("fraCausa"));
    auto* causa = new QGridLayout(fraCausa);
    const QString causas[] = {QStringLiteral("Alcance"), QStringLiteral("Valuación"),
                              QStringLiteral("Exposición"), QStringLiteral("Uniformidad"),
                              QStringLiteral("Incertidumbre")};
    for (int i = 0; i < 5; ++i) {
        chkCausa_[i] = new QCheckBox(causas[i], fraCausa);
        chkCausa_[i]->setObjectName(QStringLiteral("chkCausa%1").arg(i));
        chkCausa_[i]->setEnabled(false);
        causa->addWidget(chkCausa_[i], i, 0);
        // Each mark or unmark recomputes whether the text button is shown.
        connect(chkCausa_[i], &QCheckBox::toggled, this, [this] { alMarcarCausa(); });
    }
    // The button's parent is the dialog, not fraCausa; construir places it beside fraDatos_.
    cmdTexto_ = new BotonImagen(QStringLiteral("cmdTexto"), QString(), this);
    cmdTexto_->setIcon(Imagenes::Icono(QStringLiteral("causa")));
    cmdTexto_->setToolTip(
        QStringLiteral("Copie Informe del Auditori y Notas a los Estados Contables."));
    cmdTexto_->setAutoDefault(false);
    // It stays hidden until some cause is marked (alMarcarCausa).
    cmdTexto_->hide();
    Formularios::ReservarLugar(cmdTexto_);
    connect(cmdTexto_, &QPushButton::clicked, this, &frmInforme::cmdTexto_Click);
    datos->addWidget(fraCausa, 1, 1);
    return fraDatos_;
}

QGroupBox* frmInforme::construirFechas() {
    fraFechas_ = new QGroupBox(QStringLiteral(" Fechas "), this);
    fraFechas_->setObjectName(QStringLiteral("fraFechas"));
    auto* fechas = new QGridLayout(fraFechas_);
    // Each call makes one date field with bounds and a buddy label, in column 0 and 1 of the given
    // row.
    const auto campo = [&](const char* nombre, const QString& etiqueta, int fila) {
        auto* c = new CampoFecha(fraFechas_);
        c->setObjectName(QLatin1String(nombre));
        c->FijarLimites(kFechaMinima, kFechaMaxima);
        auto* l = new QLabel(etiqueta, fraFechas_);
        Formularios::Etiquetar(l, c);
        fechas->addWidget(l, fila, 0);
        fechas->addWidget(c, fila, 1);
        return c;
    };
    txtFechaInforme_ = campo("txtFechaInforme", QStringLiteral("&Dictamen o Certificación:"), 0);
    txtFechaLegal_ = campo("txtFechaLegal", QStringLiteral("&Legalización Estados Contables:"), 1);
    txtFechaVenci_ = campo("txtFechaVenci", QStringLiteral("&Vencimiento DDJJ:"), 2);
    txtFechaVenci_->installEventFilter(this);

    lblFechaDefecto_ = new QLabel(fraFechas_);
    lblFechaDefecto_->setObjectName(QStringLiteral("lblFechaDefecto"));
    lblFechaDefecto_->setTextFormat(Qt::PlainText);
    lblFechaDefecto_->setFrameShape(QFrame::Box);
    lblFechaDefecto_->setAlignment(Qt::AlignCenter);
    lblFechaDefecto_->setMinimumWidth(Formularios::Twips(1200));
    // The default date sits at the end of the expiry row, with the arrow that copies it into the
    // field between them.
    fechas->addWidget(lblFechaDefecto_, 2, 3);

    cmdFlecha_ = new BotonImagen(QStringLiteral("cmdFlecha"), QString(), fraFechas_);
    cmdFlecha_->setIcon(Imagenes::Icono(QStringLiteral("anterior")));
    cmdFlecha_->setToolTip(QStringLiteral("Restablecer Fecha por defecto"));
    cmdFlecha_->setAutoDefault(false);
    fechas->addWidget(cmdFlecha_, 2, 2);
    connect(cmdFlecha_, &QPushButton::clicked, this, &frmInforme::cmdFlecha_Click);
    return fraFechas_;
}

QWidget* frmInforme::construirBotones() {
    auto* barra = new QWidget(this);
    barra->setLayout(CrearBarraRegistro(barra));
    return barra;
}

// --- showing and reactions --------------------------------------------------------------------

void frmInforme::mostrarRegistro() {
    // Any stored type other than 1 is shown as a certification.
    const int tipo = informe_.TipoInforme() == 1 ? 1 : 0;
    // For a report this enables the opinions and marks Abstención; a stored opinion within the
    // four then replaces it, and an out-of-range one leaves Abstención.
    elegirTipo(tipo);
    // A certification has no opinion: its stored 0 is no choice, and every opinion stays
    // unmarked and greyed (an empty screen is a certification).
    if (tipo == 1 && informe_.opinion() < optOpinion_.size())
        elegirOpinion(informe_.opinion());
    // Any nonzero stored value shows its cause as marked.
    const quint8 causas[] = {informe_.alcance(), informe_.valuacion(), informe_.exposicion(),
                             informe_.uniformidad(), informe_.incertidumbre()};
    for (int i = 0; i < 5; ++i)
        chkCausa_[i]->setChecked(causas[i] != 0);
    // setChecked signals only on a change, so the button's visibility is set explicitly even when
    // no box changed.
    alMarcarCausa();
    txtFechaInforme_->FijarFecha(informe_.fechainforme());
    txtFechaLegal_->FijarFecha(informe_.fechalegal());
    txtFechaVenci_->FijarFecha(informe_.fechavenci());
}

void frmInforme::AjustarModo(bool edicion) {
    fraFechas_->setEnabled(edicion);
    // The arrow works only while editing and when there is a default date to copy.
    cmdFlecha_->setEnabled(edicion && !lblFechaDefecto_->text().isEmpty());
    // In view mode the text of a saved report with causes can be read, not changed.
    if (edicion) {
        const int opinion = opinionElegida();
        // While editing, the text button needs a report with an opinion other than sin salvedades:
        // opinion 3 enables it, 2 or none (-1) disables it.
        cmdTexto_->setEnabled(optTipoInforme_[1]->isChecked() && opinion >= 0 &&
                              opinion != kOpinionSinSalvedades);
    } else {
        // When viewing, it is active exactly when some cause is marked, which is also when it is
        // visible.
        cmdTexto_->setEnabled(hayCausa());
    }
}

void frmInforme::elegirTipo(int indice) {
    // The blocker stops the toggled handler, and the reaction is called directly, so it runs once
    // even if the button was already checked and no signal would fire.
    const QSignalBlocker bloqueo(optTipoInforme_[indice]);
    optTipoInforme_[indice]->setChecked(true);
    alElegirTipo(indice);
}

void frmInforme::elegirOpinion(int indice) {
    const QSignalBlocker bloqueo(optOpinion_[indice]);
    optOpinion_[indice]->setChecked(true);
    alElegirOpinion(indice);
}

void frmInforme::ajustarTab() {
    TabEnLaElegida(optTipoInforme_);
    TabEnLaElegida(optOpinion_);
}

void frmInforme::alElegirTipo(int indice) {
    // Tab targets are refreshed after every change of choice.
    ajustarTab();
    const bool informe = indice == 1;
    for (QRadioButton* o : optOpinion_)
        o->setEnabled(informe);
    if (informe) {
        // From the last opinion down, so that "Abstención de Opinión" ends up chosen.
        for (int i = 3; i >= 0; --i)
            elegirOpinion(i);
    } else {
        // A certification leaves no opinion checked.
        desmarcarOpiniones();
    }
    // Disabling keeps the boxes' marks; they are cleared only when validarDatos accepts a
    // certification or a sin salvedades opinion.
    for (QCheckBox* c : chkCausa_)
        c->setEnabled(informe);
    cmdTexto_->setEnabled(informe);
}

void frmInforme::alElegirOpinion(int indice) {
    ajustarTab();
    // isEnabledTo ignores fraOpinion_'s ancestors, so a disabled fraDatos_ in view mode does not
    // count; an opinion of a certification, whose buttons are disabled, enables no causes.
    const bool conCausas =
        indice != kOpinionSinSalvedades && optOpinion_[indice]->isEnabledTo(fraOpinion_);
    for (QCheckBox* c : chkCausa_)
        c->setEnabled(conCausas);
    cmdTexto_->setEnabled(conCausas);
}

void frmInforme::alMarcarCausa() {
    cmdTexto_->setVisible(hayCausa());
}

void frmInforme::desmarcarOpiniones() {
    for (QRadioButton* o : optOpinion_) {
        // An auto-exclusive radio button cannot be unchecked while it is the checked one, so
        // exclusivity is lifted for the change.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // With nothing checked, Tab now enters the group on its first opinion.
    ajustarTab();
}

void frmInforme::desmarcarCausas() {
    // Each unmark emits toggled, so the text button is hidden once the last cause is cleared.
    for (QCheckBox* c : chkCausa_)
        c->setChecked(false);
}

int frmInforme::opinionElegida() const {
    for (int i = 0; i < 4; ++i)
        if (optOpinion_[i]->isChecked())
            return i;
    // -1 means no opinion is checked, as for a certification.
    return -1;
}

bool frmInforme::hayCausa() const {
    for (const QCheckBox* c : chkCausa_)
        if (c->isChecked())
            return true;
    return false;
}

// --- validation and collecting ----------------------------------------------------------------

bool frmInforme::confirmarBorrarNotas(const QString& motivo, const QString& pregunta) {
    // With no notes there is nothing to lose and no question is asked.
    if (!informe_.HayNotas())
        return true;
    // Refusing returns false, which stops validarDatos and the save; accepting empties the copy
    // before going on.
    if (!mensajes_.Advertencia(motivo + kSalto + pregunta))
        return false;
    clsNotas::VaciarCopia(base_);
    return true;
}

bool frmInforme::validarDatos() {
    // A certification is stored with no opinion and no causes, so both are cleared after the notes
    // are given up.
    if (optTipoInforme_[0]->isChecked()) {
        if (!confirmarBorrarNotas(
                QStringLiteral("El tipo de informe que acaba de seleccionar eliminará el texto de "
                               "Notas ingresado."),
                QStringLiteral("¿ Confirma el tipo de informe seleccionado?")))
            return false;
        desmarcarOpiniones();
        desmarcarCausas();
    } else {
        const int opinion = opinionElegida();
        // A report needs an opinion, and every opinion other than sin salvedades needs a cause:
        // Opinión Adversa with no cause fails on the first cause box.
        if (opinion < 0)
            return Falla(QStringLiteral("Debe seleccionar una opinión."), optOpinion_[0]);
        if (opinion != kOpinionSinSalvedades && !hayCausa())
            return Falla(QStringLiteral("Debe seleccionar una causa como mínimo."), chkCausa_[0]);
        // Sin salvedades keeps no causes and no notes text.
        if (opinion == kOpinionSinSalvedades) {
            if (!confirmarBorrarNotas(
                    QStringLiteral("La opinión que acaba de seleccionar eliminará el texto de "
                                   "Notas ingresado."),
                    QStringLiteral("¿ Confirma la opinión seleccionada?")))
                return false;
            desmarcarCausas();
        }
    }

    // Checks stop at the first failure, returning Falla's result with the field to go back to.
    const QDate informe = txtFechaInforme_->fecha();
    if (!informe.isValid())
        return Falla(QStringLiteral("Debe ingresar la fecha del Dictamen ó Certificación."),
                     txtFechaInforme_);
    if (informe > Reloj::Hoy())
        return Falla(QStringLiteral("La fecha del informe no puede ser mayor al día de la fecha."),
                     txtFechaInforme_);
    // Without a known closing date this check is skipped.
    if (cierre_.isValid() && informe < cierre_)
        return Falla(QStringLiteral("La fecha del informe no puede ser anterior ") + kSalto +
                         QStringLiteral("a la fecha de cierre del balance."),
                     txtFechaInforme_);
    const QDate legal = txtFechaLegal_->fecha();
    if (!legal.isValid())
        return Falla(
            QStringLiteral("Debe ingresar la fecha de la Legalización de los Estados Contables."),
            txtFechaLegal_);
    // A legalization on the same date as the report passes.
    if (legal < informe)
        return Falla(QStringLiteral("La fecha de legalización del informe ") + kSalto +
                         QStringLiteral("no puede ser anterior a la fecha del Informe."),
                     txtFechaLegal_);
    const QDate venci = txtFechaVenci_->fecha();
    if (!venci.isValid())
        return Falla(QStringLiteral("Debe ingresar la fecha de Vencimiento de la DDJJ."),
                     txtFechaVenci_);
    const QDate oficial = CampoFecha::LeerFecha(lblFechaDefecto_->text());
    // 0 means the expiry equals the default date; a changed date, or a default label holding no
    // readable date, gives 1.
    marcafecha_ = (oficial.isValid() && venci == oficial) ? 0 : 1;
    return true;
}

void frmInforme::tomarDatos() {
    // Only the certification option stores type 0; anything else is a report.
    const bool informe = !optTipoInforme_[0]->isChecked();
    informe_.setTipoInforme(informe ? 1 : 0);
    // A certification stores opinion 0; a missing opinion (-1) would also become 0.
    informe_.setOpinion(informe ? static_cast<quint8>(qMax(0, opinionElegida())) : 0);
    // Causes are stored as 1 or 0; those cleared in validarDatos store 0.
    const auto causa = [&](int i) -> quint8 { return chkCausa_[i]->isChecked() ? 1 : 0; };
    informe_.setAlcance(causa(0));
    informe_.setValuacion(causa(1));
    informe_.setExposicion(causa(2));
    informe_.setUniformidad(causa(3));
    informe_.setIncertidumbre(causa(4));
    informe_.setFechainforme(txtFechaInforme_->fecha());
    informe_.setFechalegal(txtFechaLegal_->fecha());
    informe_.setFechavenci(txtFechaVenci_->fecha());
    // marcafecha_ comes from validarDatos, so tomarDatos must follow it, as Grabar does.
    informe_.setMarcafecha(marcafecha_);
}

// --- steps of the modes ----------------------------------------------------------------------

void frmInforme::AlEditar(bool nuevo) {
    // A new record starts on the certification option and loads no notes.
    if (nuevo) {
        optTipoInforme_[0]->setFocus();
        return;
    }
    // The stored notes are loaded before Modificar starts editing the record.
    informe_.CargarNotas();
    informe_.Modificar();
}

bool frmInforme::Grabar() {
    if (!validarDatos())
        return false;
    tomarDatos();
    // A failure leaves nothing stored and the screen in edit mode.
    informe_.GrabarConNotas();
    return true;
}

void frmInforme::Deshacer() {
    // The unsaved notes are dropped and informe_, untouched since tomarDatos runs only on save, is
    // shown again.
    informe_.LimpiarNotas();
    mostrarRegistro();
}

void frmInforme::Borrar() {
    informe_.Eliminar();
    // elegirTipo(0) also clears and disables the opinions and causes, leaving the empty
    // certification screen.
    elegirTipo(0);
    txtFechaInforme_->clear();
    txtFechaLegal_->clear();
    txtFechaVenci_->clear();
    desmarcarCausas();
    informe_.LimpiarNotas();
    informe_.ActualizarNotas();
}

void frmInforme::Salir() {
    // Accepting goes through done, which clears the notes' working copy.
    accept();
}

void frmInforme::cmdTexto_Click() {
    // Outside edit mode the notes dialog only shows the text.
    const bool soloLectura = !EnEdicion();
    {
        // The inner block ends the dialog's life before the notes copy is cleared.
        frmCausas causas(this, base_, clave_, soloLectura);
        Dialogos::EjecutarModal(causas);
    }
    // Reading built a working copy of the stored text that nothing is to store.
    if (soloLectura)
        informe_.LimpiarNotas();
}

void frmInforme::cmdFlecha_Click() {
    // The default text is copied as it is, even when empty.
    txtFechaVenci_->setText(lblFechaDefecto_->text());
}
