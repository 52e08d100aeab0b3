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
    const bool conocida = Claves().contains(k) || k == QLatin1String("cerrado") ||
                          k == QLatin1String("abierto") || k == QLatin1String("incompleto");
    return conocida ? cargar(k, {16, 32, 64}) : QIcon();
}

QPixmap BarraLateral() {
    registrarRecursos();
    const QIcon barra(QStringLiteral(":/iconos/barra.png"));
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return barra.pixmap(QSize(48, 400), ratio);
}

QIcon IconoPrograma() {
    return cargar(QStringLiteral("programa"), {16, 32, 48, 64, 128, 256});
}

} // namespace Imagenes
