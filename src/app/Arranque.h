#pragma once
// Start-up: the checks before the first window, the windows it shows, and the run.
#include "state/modPrincipal.h"

#include <QStringList>
#include <functional>

namespace modPrincipal {

// True when the checksum of the reference tables equals the value the program carries.
bool VerificarTablas();
// The checksum of the eight checked reference tables, and the value the program carries.
QString CrcTablasReferencia(plataforma::Conexion& base);
extern const QString SumaTablasReferencia;

// The windows start-up shows after its checks (splash, start-up message, main window).
// The frame module installs the real ones; the main window's returns the exit code.
namespace Arranque {
extern std::function<void()> MostrarPresentacion;
extern std::function<void()> MostrarMensajeInicio;
extern std::function<int()> MostrarPrincipal;
} // namespace Arranque

// Start-up. Returns the process exit code once the program is over.
int Main(const QStringList& argumentos);

} // namespace modPrincipal
