#pragma once
// The sections of a declaration that a copy from another declaration filled and the user has
// not yet reviewed (table REVISION, one row per section key). A copy marks the sections it
// copied; accepting a section's screen once clears its mark; deleting the declaration takes
// the marks with it.
#include "records/ClaveDDJJ.h"

#include <QString>
#include <QStringList>

namespace plataforma {
class Conexion;
}

namespace Revision {

inline const QString kTabla = QStringLiteral("REVISION");

// Marks the section as still to review (again, when it already was).
void Marcar(plataforma::Conexion& base, const ClaveDDJJ& clave, const QString& seccion);
// The section was reviewed: its mark goes.
void Quitar(plataforma::Conexion& base, const ClaveDDJJ& clave, const QString& seccion);
// Whether the section is still to review.
bool Pendiente(plataforma::Conexion& base, const ClaveDDJJ& clave, const QString& seccion);
// The keys of the sections still to review, in no particular order.
QStringList Pendientes(plataforma::Conexion& base, const ClaveDDJJ& clave);

} // namespace Revision
