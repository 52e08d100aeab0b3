#include "app/Aplicacion.h"

#include "platform/ErrorBase.h"
#include "ui/clsMensajes.h"

#include <QSettings>

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Velmora"));
    setOrganizationName(QStringLiteral("Velmora"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const plataforma::ErrorBase& e) {
        clsMensajes().Error(e.descripcion(), e.numero());
    } catch (const std::exception& e) {
        clsMensajes().Error(QString::fromLocal8Bit(e.what()), 0);
    }
    return false;
}
