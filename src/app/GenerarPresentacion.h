#pragma once
// The generation of a declaration's submission file as the user sees it: the packing's
// failures ask whether to try again, a refusal lists its reasons, a failure shows its error
// box, and a generated file opens the destination screen; the working folder goes after.
#include "submission/Empaquetado.h"
#include "submission/Generacion.h"
#include "submission/clsGenerarDisquete.h"

#include <QtGlobal>

struct ClaveDDJJ;
class QWidget;
namespace plataforma {
class Conexion;
}

// The packing's failures as boxes: a failed step in a Critical box "Velmora" that asks
// whether to try again (Yes, the default, or No), a failure that ends the packing in one
// with OK.
Empaquetado::Usuario CajasDelEmpaquetado();

// Generates the declaration of `clave` from `base` with that books state (as
// clsGenerarDisquete takes them), `progreso` told how the books advance. The caller's
// hourglass gives way to the ordinary pointer while a box or the destination screen (opened
// over `ventana`) waits for the user. After the screen DDJJQEL.aux is deleted (a failure to
// do so ends the generation as failed, with its error box) and the folder goes. Returns how
// the generation ended, its folder already gone.
clsGenerarDisquete::Resultado GenerarPresentacion(QWidget* ventana, plataforma::Conexion& base,
                                                  const ClaveDDJJ& clave, quint8 llevaLibros,
                                                  qint16 estadoLibros,
                                                  Generacion::Progreso progreso = {});
