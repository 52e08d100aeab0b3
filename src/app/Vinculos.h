#pragma once
// Links to the reference tables, the version row and the column-type upgrades that
// bring a file of an earlier version up to date.
#include "platform/Conexion.h"

#include <QString>
#include <QStringList>

namespace Vinculos {

// The ten linked tables, in the order they are handled.
const QStringList& TablasVinculadas();
// ";DATABASE=" + program folder + "/" + reference database name + ";"
QString ConexionVinculos();

// Creates or repoints one link. Errors pass to the caller.
void VincularTabla(const QString& tabla, const QString& conexion, plataforma::Conexion& db);
// Links the ten tables and records the version; reports its own errors and returns.
void ActualizarVinculos(plataforma::Conexion& db);

// The three upgrades, on modPrincipal::BaseDatos. Each runs only when the column still
// has its old type, and runs its six statements in one transaction.
void CambiarTipoColumnaLey();
void CambiarTipoColumnaNumero();
void CambiarTipoColumnaUltimoFolio();

// An upgrade that adds a column files of earlier versions lack, on modPrincipal::BaseDatos:
// "ALTER TABLE tabla ADD COLUMN columna definicion" (the column goes last, rows get the
// definition's default). A file that has the column already is left untouched.
void AgregarColumna(const QString& tabla, const QString& columna, const QString& definicion);

// The tables and columns of the description (records/Esquema) that the file lacks, on
// modPrincipal::BaseDatos: a missing table is created with its indexes, a missing column is
// added last (AgregarColumna). What the file has is left as it is.
void AgregarFaltantes();

// Every upgrade of the schema, in order: what start-up runs once the file is open. Running
// it on an up-to-date file changes nothing.
void ActualizarEsquema();

} // namespace Vinculos
