/*
 * Sets the application's name, organisation, version, INI settings format and Qt translation, then
 * routes every event dispatch through notify, so an exception escaping a handler becomes an error
 * box.
 */
#include "app/Aplicacion.h"

#include "platform/ErrorBase.h"
#include "platform/Version.h"
#include "ui/Idioma.h"
#include "ui/clsMensajes.h"

#include <QSettings>
#include <cstdio>

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Velmora"));
    setOrganizationName(QStringLiteral("Velmora"));
    setApplicationVersion(Version::Texto());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    Idioma::CargarTraduccionQt(*this);
}

// After a caught exception it returns false, the event counts as not handled, and the event loop
// continues.
bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const plataforma::ErrorBase& e) {
        clsMensajes().Error(e.descripcion(), e.numero());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        clsMensajes().Error(QStringLiteral("Error interno del programa."), 0);
    }
    return false;
}
