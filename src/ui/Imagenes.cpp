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
    static const QStringList claves = {
        QStringLiteral("agregar"),    QStringLiteral("anterior"),
        QStringLiteral("siguiente"),  QStringLiteral("final"),
        QStringLiteral("inicio"),     QStringLiteral("modificar"),
        QStringLiteral("eliminar"),   QStringLiteral("aceptar"),
        QStringLiteral("exportar"),   QStringLiteral("cancelar"),
        QStringLiteral("salir"),      QStringLiteral("consultar"),
        QStringLiteral("detallar"),   QStringLiteral("importar"),
        QStringLiteral("copiar"),     QStringLiteral("eliminartodos"),
        QStringLiteral("formulario"), QStringLiteral("generar"),
        QStringLiteral("imprimir"),   QStringLiteral("lleno"),
        QStringLiteral("vacio"),      QStringLiteral("causa"),
        QStringLiteral("arriba"),     QStringLiteral("abajo"),
        QStringLiteral("lt")};
    return claves;
}

QIcon Icono(const QString& clave) {
    // QIcon loads its files lazily: building one per call costs little, and no icon outlives
    // the application object.
    const QString k = clave.toLower();
    const bool conocida =
        Claves().contains(k) || k == QLatin1String("cerrado") || k == QLatin1String("abierto");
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
