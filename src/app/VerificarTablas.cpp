#include "app/Arranque.h"
#include "state/modPrincipal.h"

namespace modPrincipal {

// SumaTablasReferencia is written by the build from the shipped reference database
// (tools/suma-referencia): it is never typed by hand.
bool VerificarTablas() { return CrcTablasReferencia(*BaseDatos) == SumaTablasReferencia; }

} // namespace modPrincipal
