#pragma once
// The ways the program is asked to end from outside its windows: a polite end signal
// (SIGTERM, as a logout sends it; SIGHUP when the terminal or the session goes; SIGINT). Each
// ends the run as Archivo > Salir does: the closing window, compaction, scramble and the
// day's copy. Only a kill leaves the closing to the next start. When the desktop session
// announces its end, the unsaved-data question may cancel the logout.
//
// The signal handler only writes a byte into a pipe; the program reads it in its own event
// loop (QSocketNotifier), where it may do anything.
#include <functional>

namespace FinOrdenado {

// Installs the handlers once (later calls only change the actions): `terminar` runs in the
// event loop for each end signal; `confirmarSalida` answers, when the session is about to
// end, whether to let it end (false cancels the logout).
void Instalar(std::function<void()> terminar, std::function<bool()> confirmarSalida);

} // namespace FinOrdenado
