#pragma once
// The working state that the screens share: the taxpayer, the open database, the selected
// declaration and its books state, the program's folder. Screens and start-up read and
// write it; record classes take what they work on as parameters.
#include "platform/Conexion.h"
#include "records/ClaveDDJJ.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace modPrincipal {

// --- working state ---------------------------------------------------------------------------
extern QString CuitActual;                     // the whole command line, unchanged
extern plataforma::ConexionPtr BaseDatos;      // the open application database
extern QString CadenaConexion;                 // connect string of our databases (no secret)
extern qint32 PeriodoActual;                   // keys of the selected declaration, 0 = none
extern qint16 SecuenciaActual;
extern quint8 TipoBalanceActual;
extern quint8 GrupoFormaJuridica;              // 1 to 4
extern quint8 LlevaLibros;                     // 0 no, 1 yes, 2 the special group
extern bool FormaJuridicaVerificada;
extern qint16 EstadoLibros;
// The identity of the database this run started from, sound (what the closing's copy may
// replace that day); 0 when the run made it anew, set aside or repaired it.
extern quint32 IdentidadBase;

// The program's folder: the executable's folder as the command names it (a folder that is a
// link stays the link, so the host's databases are found beside it), or the one a test
// installation fixes.
QString CarpetaPrograma();
// The folder of the program started as `invocado` (its first argument) whose file really is
// `ejecutable`: the named folder when it leads to the executable's own folder, else the
// executable's folder.
QString CarpetaSegunNombre(const QString& invocado, const QString& ejecutable);
void FijarCarpetaPrograma(const QString& carpeta);
// Full path of a file in the program's folder.
QString RutaPrograma(const QString& archivo);
// Full path of a file in the host's folder (the program folder's parent).
QString RutaHost(const QString& archivo);

// The keys of the selected declaration.
ClaveDDJJ ClaveActual();

// Clears the declaration keys and derived values (start of a run, tests).
void ReiniciarEstado();

void CalcularGrupoFormaJuridica(qint16 tipopersona, qint16 formajuridica);
quint8 CalcularLlevaLibros(qint16 formajuridica);

} // namespace modPrincipal
