#pragma once
// The working state that the screens share (record classes take what they work on as
// parameters), and the start-up.
#include "platform/Conexion.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace modPrincipal {

// --- working state ---------------------------------------------------------------------------
extern QString CuitActual;                     // the whole command line, unchanged
extern plataforma::ConexionPtr BaseDatos;      // the open application database
extern QString CadenaConexion;                 // connect string of our databases (no secret)
extern qint32 PeriodoActual;                   // keys of the selected declaration, 0 = none
extern qint16 SecuenciaActual;
extern quint8 TipoBalanceActual;
extern QDate FechaEstadosActual;               // its statements' closing date, as stored
extern quint8 GrupoFormaJuridica;              // 1 to 4
extern quint8 LlevaLibros;                     // 0 no, 1 yes, 2 the special group
extern bool FormaJuridicaVerificada;
extern qint16 EstadoLibros;

// The program's folder: the executable's folder, or the one a test installation fixes.
QString CarpetaPrograma();
void FijarCarpetaPrograma(const QString& carpeta);
// Full path of a file in the program's folder.
QString RutaPrograma(const QString& archivo);
// Full path of a file in the host's folder (the program folder's parent).
QString RutaHost(const QString& archivo);

// Clears the declaration keys and derived values (start of a run, tests).
void ReiniciarEstado();

void CalcularGrupoFormaJuridica(qint16 tipopersona, qint16 formajuridica);
quint8 CalcularLlevaLibros(qint16 formajuridica);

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
