/*
 * Installs, for as long as a UiCajas lives, five hooks in Dialogos that stand in for message
 * boxes, text prompts, file and folder choosers and modal screens. Each hook records the request
 * in a member list and answers from its own first-in, first-out queue. Tests fill those queues
 * through the Responder and Conducir calls before the code under test asks, then read the member
 * lists. The hooks and the test share these members, so an answer queued after the dialog was
 * asked comes too late.
 */
#include "UiCajas.h"

#include <QDialog>

#include "ui/Idioma.h"

#include <QCoreApplication>

// The tests' application speaks the program's language, as the program's own does.
static void CargarIdioma() {
    Idioma::CargarTraduccionQt(*QCoreApplication::instance());
}
Q_COREAPP_STARTUP_FUNCTION(CargarIdioma)

namespace {

// Fallback answer: the box's own default when it names one, else the first button it offers in the
// order Ok, Yes, No, Cancel. A Yes|No box with no default gets Yes.
QMessageBox::StandardButton predeterminado(const Dialogos::Caja& caja) {
    if (caja.predeterminado != QMessageBox::NoButton)
        return caja.predeterminado;
    for (auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (caja.botones & b)
            return b;
    return QMessageBox::NoButton;
}

// No wins over Ok, so a Yes|No box gets No and an Ok-only box gets Ok.
QMessageBox::StandardButton negativa(const Dialogos::Caja& caja) {
    for (auto b : {QMessageBox::No, QMessageBox::Ok})
        if (caja.botones & b)
            return b;
    return QMessageBox::NoButton;
}

} // namespace

// Each lambda captures this, which is why the destructor must remove all five hooks.
UiCajas::UiCajas(SinRespuesta sinRespuesta) : sinRespuesta_(sinRespuesta) {
    Dialogos::FijarMostradorCaja([this](const Dialogos::Caja& caja) {
        cajas_.append(caja);
        if (alMostrar_)
            alMostrar_(caja);
        // The AlMostrar hook runs first, so it sees the box before the answer is picked.
        return Respuesta(caja);
    });
    Dialogos::FijarPedidorTexto(
        [this](const QString& titulo, const QString& etiqueta, const QString& inicial) {
            pedidosTexto_.append({titulo, etiqueta, inicial});
            // An empty queue gives std::nullopt and an empty path, which stand for a cancelled
            // prompt or chooser.
            return textos_.isEmpty() ? std::optional<QString>() : textos_.takeFirst();
        });
    Dialogos::FijarElectorArchivo(
        [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
            pedidosArchivo_.append({titulo, carpeta, filtro});
            return archivos_.isEmpty() ? QString() : archivos_.takeFirst();
        });
    Dialogos::FijarElectorCarpeta([this](const QString& titulo, const QString& carpeta) {
        pedidosCarpeta_.append({titulo, carpeta, QString()});
        return carpetas_.isEmpty() ? QString() : carpetas_.takeFirst();
    });
    Dialogos::FijarConductorModal([this](QDialog& pantalla) {
        pantallas_.append(pantalla.objectName());
        if (alAbrir_)
            alAbrir_(pantalla);
        // Each driver is used once; screens after the queue runs dry get none.
        if (!conductores_.isEmpty())
            conductores_.takeFirst()(pantalla);
    });
}

// Clears every hook so that Dialogos never calls lambdas whose captured this is gone.
UiCajas::~UiCajas() {
    Dialogos::FijarMostradorCaja({});
    Dialogos::FijarPedidorTexto({});
    Dialogos::FijarElectorArchivo({});
    Dialogos::FijarElectorCarpeta({});
    Dialogos::FijarConductorModal({});
}

QMessageBox::StandardButton UiCajas::Respuesta(const Dialogos::Caja& caja) {
    // A queued answer is taken only by a box that offers that button; otherwise it stays at the
    // head. With [Yes] queued, an Ok|Cancel box gets Ok and Yes waits for a later box.
    if (!respuestas_.isEmpty() && (caja.botones & respuestas_.first()))
        return respuestas_.takeFirst();
    return sinRespuesta_ == SinRespuesta::Negativa ? negativa(caja) : predeterminado(caja);
}

void UiCajas::AlMostrar(std::function<void(const Dialogos::Caja&)> accion) {
    alMostrar_ = std::move(accion);
}

void UiCajas::Responder(QMessageBox::StandardButton boton) {
    respuestas_.append(boton);
}

void UiCajas::ResponderTexto(std::optional<QString> texto) {
    textos_.append(std::move(texto));
}

void UiCajas::ResponderArchivo(const QString& ruta) {
    archivos_.append(ruta);
}

void UiCajas::ResponderCarpeta(const QString& ruta) {
    carpetas_.append(ruta);
}

void UiCajas::AlAbrirPantalla(std::function<void(QDialog&)> accion) {
    alAbrir_ = std::move(accion);
}

void UiCajas::Conducir(std::function<void(QDialog&)> conductor) {
    conductores_.append(std::move(conductor));
}

QStringList UiCajas::Textos() const {
    QStringList t;
    for (const auto& c : cajas_)
        t.append(c.texto);
    return t;
}

// Clears only the records; queued answers, drivers and hooks stay.
void UiCajas::Limpiar() {
    cajas_.clear();
    pedidosTexto_.clear();
    pedidosArchivo_.clear();
    pedidosCarpeta_.clear();
    pantallas_.clear();
}
