#pragma once
// While alive, answers every box and dialog that goes through Dialogos and records what the
// program showed: message boxes (icon, title, text, buttons), input boxes, file and folder
// choices and modal screens. Answers are taken in order from queues: a queued box answer goes
// to the next box that offers that button (boxes without it are answered as if the queue
// were empty). With nothing to answer a box gets its default button (or, with
// SinRespuesta::Negativa, No, else OK, else no button at all), an input box or file/folder
// choice is cancelled, and a modal screen is closed (rejected).
// The one helper of the tests for answering boxes.
#include "ui/Dialogos.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;

class UiCajas {
public:
    struct PedidoTexto {
        QString titulo;
        QString etiqueta;
        QString valorInicial;
    };
    struct PedidoArchivo {
        QString titulo;
        QString carpeta;
        QString filtro; // empty for a folder choice
    };

    // What a box gets when no queued answer is for it.
    enum class SinRespuesta { Predeterminado, Negativa };

    explicit UiCajas(SinRespuesta sinRespuesta = SinRespuesta::Predeterminado);
    ~UiCajas();
    UiCajas(const UiCajas&) = delete;
    UiCajas& operator=(const UiCajas&) = delete;

    // --- queued answers ---
    void Responder(QMessageBox::StandardButton boton);
    void ResponderTexto(std::optional<QString> texto);
    void ResponderArchivo(const QString& ruta);
    void ResponderCarpeta(const QString& ruta);
    // Drives the next modal screen; it runs once the screen is shown. A screen that the
    // driver leaves open is rejected afterwards.
    void Conducir(std::function<void(QDialog&)> conductor);
    // Runs at every modal screen, before its driver (e.g. to keep what it was handed).
    void AlAbrirPantalla(std::function<void(QDialog&)> accion);
    // Runs when a box is shown, before it is answered (e.g. to mend what failed).
    void AlMostrar(std::function<void(const Dialogos::Caja&)> accion);

    // --- what was shown ---
    const QList<Dialogos::Caja>& Cajas() const { return cajas_; }
    QStringList Textos() const;
    const Dialogos::Caja& Ultima() const { return cajas_.last(); }
    const QList<PedidoTexto>& PedidosTexto() const { return pedidosTexto_; }
    const QList<PedidoArchivo>& PedidosArchivo() const { return pedidosArchivo_; }
    const QList<PedidoArchivo>& PedidosCarpeta() const { return pedidosCarpeta_; }
    // objectName of every modal screen shown, in order.
    const QStringList& Pantallas() const { return pantallas_; }
    void Limpiar();

private:
    QMessageBox::StandardButton Respuesta(const Dialogos::Caja& caja);

    SinRespuesta sinRespuesta_;
    std::function<void(const Dialogos::Caja&)> alMostrar_;
    std::function<void(QDialog&)> alAbrir_;
    QList<Dialogos::Caja> cajas_;
    QList<QMessageBox::StandardButton> respuestas_;
    QList<std::optional<QString>> textos_;
    QStringList archivos_;
    QStringList carpetas_;
    QList<std::function<void(QDialog&)>> conductores_;
    QList<PedidoTexto> pedidosTexto_;
    QList<PedidoArchivo> pedidosArchivo_;
    QList<PedidoArchivo> pedidosCarpeta_;
    QStringList pantallas_;
};
