/*
 * Base dialog for record screens. It builds the button bar and the data frame, lays them out
 * beside the side bar, and runs the view and edit cycle. The click handlers call Existe, AlEditar,
 * AjustarModo, Grabar, Borrar and Deshacer, declared with the class. Valores snapshots the
 * editable controls when editing starts, and HayCambios compares against that snapshot to decide
 * whether Esc or a close asks before discarding. Presentar comes after the parts and Componer,
 * since dressing, shortcuts and the first mode change find the buttons by name.
 */
#include "ui/PantallaRegistro.h"

#include "ui/Ayuda.h"
#include "ui/BarraLateral.h"
#include "ui/BotonImagen.h"
#include "ui/Formularios.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Shared by every screen, not kept per instance. While it is set, Esc and closing discard edits
// without asking.
bool sinPreguntar = false;
}

PantallaRegistro::PantallaRegistro(QWidget* padre, const QString& nombre, const QString& titulo,
                                   int temaAyuda, const QString& preguntaEliminar)
    : QDialog(padre), preguntaEliminar_(preguntaEliminar) {
    // The object name and the help topic are set before any child exists. preguntaEliminar_ is the
    // question cmdEliminar_Click asks.
    setObjectName(nombre);
    setWindowTitle(titulo);
    Ayuda::FijarTema(this, temaAyuda);
}

QHBoxLayout* PantallaRegistro::CrearBarra(std::initializer_list<BotonBarra> botones,
                                         QWidget* padre) {
    // Default handlers for the standard bar names. A row's own clic takes precedence, and a name
    // found in neither gets no connection.
    const std::map<QString, void (PantallaRegistro::*)()> pasos{
        {QStringLiteral("cmdNuevo"), &PantallaRegistro::cmdNuevo_Click},
        {QStringLiteral("cmdModificar"), &PantallaRegistro::cmdModificar_Click},
        {QStringLiteral("cmdEliminar"), &PantallaRegistro::cmdEliminar_Click},
        {QStringLiteral("cmdAceptar"), &PantallaRegistro::cmdAceptar_Click},
        {QStringLiteral("cmdCancelar"), &PantallaRegistro::cmdCancelar_Click},
        {QStringLiteral("cmdSalir"), &PantallaRegistro::Salir},
    };
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    for (const BotonBarra& b : botones) {
        const QString nombre = QLatin1String(b.nombre);
        // The caption names the button until the dressing gives it its tooltip.
        auto* boton = new BotonImagen(nombre, nombre.mid(3), padre ? padre : this);
        boton->DeBarra();
        if (b.clic)
            connect(boton, &QPushButton::clicked, this, b.clic);
        else if (auto paso = pasos.find(nombre); paso != pasos.end())
            connect(boton, &QPushButton::clicked, this, paso->second);
        // A repeated name replaces the earlier entry in botones_, though both buttons stay in the
        // bar.
        botones_[nombre] = boton;
        barra->addWidget(boton);
    }
    return barra;
}

QHBoxLayout* PantallaRegistro::CrearBarraRegistro(QWidget* padre) {
    return CrearBarra({{"cmdNuevo"},
                       {"cmdModificar"},
                       {"cmdEliminar"},
                       {"cmdAceptar"},
                       {"cmdCancelar"},
                       {"cmdSalir"}},
                      padre);
}

// Exact, case-sensitive lookup among the buttons CrearBarra made; any other name gives nullptr.
QPushButton* PantallaRegistro::Boton(const char* nombre) const {
    const auto b = botones_.find(QLatin1String(nombre));
    return b == botones_.end() ? nullptr : b->second;
}

QFrame* PantallaRegistro::CrearMarcoDatos() {
    auto* marco = new QFrame(this);
    // FijarModo enables this frame only in edit mode, and EnfocarModo looks inside it for the
    // first field.
    marco->setObjectName(QStringLiteral("fraDatos"));
    return marco;
}

void PantallaRegistro::Componer(std::initializer_list<QWidget*> partes, QHBoxLayout* barra,
                               bool estirar) {
    // Side bar on the left; on the right, the parts stacked top to bottom with the bar last.
    // estirar pushes the bar to the bottom, and the right column takes all extra width.
    auto* lateral = new BarraLateral(this);
    auto* derecha = new QVBoxLayout;
    for (QWidget* parte : partes)
        derecha->addWidget(parte);
    if (estirar)
        derecha->addStretch();
    derecha->addLayout(barra);
    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(lateral);
    raiz->addLayout(derecha, 1);
}

void PantallaRegistro::Presentar() {
    Formularios::VestirFormulario(this);
    Formularios::InstalarTeclasRapidas(this);
    ModoEdicion(false);
    // adjustSize runs after ModoEdicion(false), so the dialog is sized with the edit buttons
    // already hidden.
    adjustSize();
}

void PantallaRegistro::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Centres only on the first show, so a screen shown again stays where it was moved.
    if (!centrada_) {
        centrada_ = true;
        Formularios::CentrarFormulario(this);
    }
}

void PantallaRegistro::ModoEdicion(bool edicion) {
    edicion_ = edicion;
    Formularios::FijarModo(this, edicion, Existe());
    // AjustarModo runs after the common rule so a screen can change what it shows; the focus is
    // placed last, once that is final.
    AjustarModo(edicion);
    Formularios::EnfocarModo(this, edicion);
}

bool PantallaRegistro::Falla(const QString& mensaje, QWidget* foco) {
    mensajes_.Atencion(mensaje);
    // foco must not be null. Returning false lets a check end with return Falla(...).
    foco->setFocus();
    return false;
}

QLabel* PantallaRegistro::Etiqueta(const QString& texto, QWidget* control, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    Formularios::Etiquetar(etiqueta, control);
    return etiqueta;
}

void PantallaRegistro::Salir() {
    close();
}

void PantallaRegistro::cmdNuevo_Click() {
    ModoEdicion(true);
    AlEditar(true);
    // The snapshot is taken after AlEditar has filled or cleared the fields, so only the user's
    // later changes count as changes.
    alEditar_ = Valores();
}

void PantallaRegistro::cmdModificar_Click() {
    ModoEdicion(true);
    AlEditar(false);
    alEditar_ = Valores();
}

void PantallaRegistro::cmdAceptar_Click() {
    // When Grabar fails, the screen stays in edit mode and the snapshot is kept.
    if (!Grabar())
        return;
    existe_ = true;
    aceptada_ = true;
    ModoEdicion(false);
}

// Keyed by widget pointer. Combos record index and text, checkable buttons record 1 or 0, and spin
// boxes record their shown text; other widgets, plain buttons included, are left out.
QHash<const QWidget*, QString> PantallaRegistro::Valores() const {
    QHash<const QWidget*, QString> valores;
    const auto controles = findChildren<QWidget*>();
    for (const QWidget* w : controles) {
        if (auto* l = qobject_cast<const QLineEdit*>(w))
            valores.insert(w, l->text());
        else if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
            valores.insert(w, t->toPlainText());
        else if (auto* t = qobject_cast<const QTextEdit*>(w))
            valores.insert(w, t->toPlainText());
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            valores.insert(w, QString::number(c->currentIndex()) + u'|' + c->currentText());
        else if (auto* n = qobject_cast<const QAbstractSpinBox*>(w))
            valores.insert(w, n->text());
        else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            valores.insert(w, b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return valores;
}

bool PantallaRegistro::HayCambios() const {
    // Outside edit mode there are never changes; inside it, any value that differs from the
    // snapshot, or is missing from it, counts.
    return edicion_ && Valores() != alEditar_;
}

bool PantallaRegistro::ConfirmarSalirSinGrabar(const QString& pantalla) {
    return Dialogos::MostrarCaja(Dialogos::Caja{
               QMessageBox::Question, QStringLiteral("Salir"),
               QStringLiteral("Hay datos sin grabar en «") + pantalla.trimmed() +
                   QStringLiteral("». ¿Desea salir sin grabarlos?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No}) == QMessageBox::Yes;
}

void PantallaRegistro::CerrarSinPreguntar(bool si) {
    sinPreguntar = si;
}

// Called through the meta-object by TeclasRapidas before Esc clicks cmdCancelar. When the user
// stays, the focus the message box took goes back to the field.
bool PantallaRegistro::EscPermitido() {
    if (sinPreguntar || !HayCambios())
        return true;
    QWidget* foco = focusWidget();
    const bool salir = ConfirmarSalirSinGrabar(windowTitle());
    if (!salir && foco)
        foco->setFocus();
    return salir;
}

void PantallaRegistro::closeEvent(QCloseEvent* evento) {
    // Only a close in edit mode with changes asks. A No ignores the event, so the dialog stays
    // open.
    if (edicion_ && !sinPreguntar && HayCambios()) {
        QWidget* foco = focusWidget();
        if (!ConfirmarSalirSinGrabar(windowTitle())) {
            evento->ignore();
            if (foco)
                foco->setFocus();
            return;
        }
    }
    // Any close in edit mode drops the edits through Deshacer and returns to view mode, so the
    // screen opens again in view mode.
    if (edicion_) {
        // What the screen keeps aside while editing (the notes' working copy) goes as with
        // Cancelar.
        Deshacer();
        ModoEdicion(false);
    }
    QDialog::closeEvent(evento);
}

void PantallaRegistro::cmdCancelar_Click() {
    Deshacer();
    ModoEdicion(false);
}

void PantallaRegistro::cmdEliminar_Click() {
    // Borrar runs and existe_ clears only when the user says yes. The mode is refreshed either
    // way, so cmdNuevo shows after a deletion.
    if (mensajes_.Pregunta(preguntaEliminar_, QStringLiteral("Eliminar"))) {
        Borrar();
        existe_ = false;
    }
    ModoEdicion(false);
}
