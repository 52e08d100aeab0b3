#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialog, the print preview)
// in Spanish: Qt's Spanish catalogue "qtbase_es.qm", taken from the program's folder
// ("traducciones", where the installation puts it) or else from Qt's translations folder,
// then the program's own "velmora_es.qm" over it (same folder), which says "archivo" and
// "carpeta" where Qt's catalogue, written in Spain, says "fichero" and "directorio".
// And the texts the program shows with the line breaks of its messages as one break each.
#include <QString>

class QCoreApplication;

namespace Idioma {

// Installs Qt's Spanish catalogue and the program's own in the application once; false when
// Qt's is found nowhere (Qt then shows its English texts). Calling it again does nothing.
bool CargarTraduccionQt(QCoreApplication& app);

// The program's messages join their lines with LF CR, CR LF, LF or CR. On screen each of
// those pairs (and each lone LF or CR) is one line break; a plain-text box or label would
// draw two for a pair. The stored and filed texts keep their own breaks.
QString TextoEnPantalla(const QString& texto);

} // namespace Idioma
