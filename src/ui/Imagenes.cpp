#include "ui/Imagenes.h"

#include <QFile>
#include <QGuiApplication>

// The resources live in a static library: they must be registered by hand.
static void registrarRecursos() {
    static const bool hecho = [] {
        Q_INIT_RESOURCE(iconos);
        return true;
    }();
    Q_UNUSED(hecho);
}

namespace Imagenes {

namespace {

QIcon cargar(const QString& base, std::initializer_list<int> lados) {
    registrarRecursos();
    QIcon icono;
    for (int lado : lados) {
        const QString ruta = QStringLiteral(":/iconos/%1_%2.png").arg(base).arg(lado);
        if (QFile::exists(ruta))
            icono.addFile(ruta, QSize(lado, lado));
    }
    return icono;
}

} // namespace

const QStringList& Claves() {
    // In the order of the image list.
    static const QStringList claves =
        QStringLiteral("agregar anterior siguiente final inicio modificar eliminar aceptar "
                       "exportar cancelar salir consultar detallar importar copiar eliminartodos "
                       "formulario generar imprimir lleno vacio causa arriba abajo lt")
            .split(QLatin1Char(' '));
    return claves;
}

QIcon Icono(const QString& clave) {
    // QIcon loads its files lazily: building one per call costs little, and no icon outlives
    // the application object.
    const QString k = clave.toLower();
    static const QStringList otras = {QStringLiteral("cerrado"), QStringLiteral("abierto"),
                                      QStringLiteral("incompleto"), QStringLiteral("revisar"),
                                      QStringLiteral("informacion"),
                                      QStringLiteral("pregunta"), QStringLiteral("advertencia"),
                                      QStringLiteral("error")};
    const bool conocida = Claves().contains(k) || otras.contains(k);
    // The message boxes' pictures come at 128 pixels too (a 48-point picture at 200 %).
    return conocida ? cargar(k, {16, 32, 64, 128}) : QIcon();
}

QPixmap BarraLateral() {
    registrarRecursos();
    // Drawn from the double-size picture on any denser screen (150 % included), so that it
    // is never stretched from the small one.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QPixmap origen(ratio > 1.0 ? QStringLiteral(":/iconos/barra@2x.png")
                                     : QStringLiteral(":/iconos/barra.png"));
    if (origen.isNull())
        return origen;
    QPixmap barra = origen.scaled((QSizeF(48, 400) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    barra.setDevicePixelRatio(ratio);
    return barra;
}

QIcon IconoPrograma() {
    return cargar(QStringLiteral("programa"), {16, 32, 48, 64, 128, 256});
}

} // namespace Imagenes
