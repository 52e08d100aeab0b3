#pragma once
// While alive, answers every box and dialog that goes through Dialogos and records what the
// program showed: message boxes (icon, title, text, buttons), input boxes, file and folder
// choices and modal screens. Answers are taken in order from queues; with an empty queue a
// box answers its default button, an input box or file/folder choice is cancelled, and a
// modal screen is closed (rejected).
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

    UiCajas();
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

    // --- what was shown ---
    const QList<Dialogos::Caja>& Cajas() const { return cajas_; }
    QStringList Textos() const;
    const QList<PedidoTexto>& PedidosTexto() const { return pedidosTexto_; }
    const QList<PedidoArchivo>& PedidosArchivo() const { return pedidosArchivo_; }
    const QList<PedidoArchivo>& PedidosCarpeta() const { return pedidosCarpeta_; }
    // objectName of every modal screen shown, in order.
    const QStringList& Pantallas() const { return pantallas_; }
    void Limpiar();

private:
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
