#include "ui/PantallaRegistro.h"

#include "ui/Ayuda.h"
#include "ui/BarraLateral.h"
#include "ui/BotonImagen.h"
#include "ui/Formularios.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PantallaRegistro::PantallaRegistro(QWidget* padre, const QString& nombre, const QString& titulo,
                                   int temaAyuda, const QString& preguntaEliminar)
    : QDialog(padre), preguntaEliminar_(preguntaEliminar) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    Ayuda::FijarTema(this, temaAyuda);
}

QHBoxLayout* PantallaRegistro::CrearBarra(std::initializer_list<BotonBarra> botones,
                                         QWidget* padre) {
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

QPushButton* PantallaRegistro::Boton(const char* nombre) const {
    const auto b = botones_.find(QLatin1String(nombre));
    return b == botones_.end() ? nullptr : b->second;
}

QFrame* PantallaRegistro::CrearMarcoDatos() {
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("fraDatos"));
    return marco;
}

void PantallaRegistro::Componer(std::initializer_list<QWidget*> partes, QHBoxLayout* barra,
                               bool estirar) {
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
    adjustSize();
}

void PantallaRegistro::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!centrada_) {
        centrada_ = true;
        Formularios::CentrarFormulario(this);
    }
}

void PantallaRegistro::ModoEdicion(bool edicion) {
    edicion_ = edicion;
    Formularios::FijarModo(this, edicion, Existe());
    AjustarModo(edicion);
    Formularios::EnfocarModo(this, edicion);
}

bool PantallaRegistro::Falla(const QString& mensaje, QWidget* foco) {
    mensajes_.Atencion(mensaje);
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
}

void PantallaRegistro::cmdModificar_Click() {
    ModoEdicion(true);
    AlEditar(false);
}

void PantallaRegistro::cmdAceptar_Click() {
    if (!Grabar())
        return;
    existe_ = true;
    ModoEdicion(false);
}

void PantallaRegistro::cmdCancelar_Click() {
    Deshacer();
    ModoEdicion(false);
}

void PantallaRegistro::cmdEliminar_Click() {
    if (mensajes_.Pregunta(preguntaEliminar_, QStringLiteral("Eliminar"))) {
        Borrar();
        existe_ = false;
    }
    ModoEdicion(false);
}
