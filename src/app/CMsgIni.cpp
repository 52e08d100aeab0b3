/*
 * Opens its own connection to Qel.mdb in the program's folder and loads the first MsgConfig row,
 * by rowid, into the fields; NoMostrarMas switches that row's Activo off.
 */
#include "app/CMsgIni.h"

#include "state/modPrincipal.h"

#include <QSqlQuery>

CMsgIni::CMsgIni() {
    conexion_ = plataforma::Conexion::Abrir(modPrincipal::RutaPrograma(QStringLiteral("Qel.mdb")));
    QSqlQuery q = conexion_->Ejecutar(QStringLiteral(
        "SELECT rowid, NombreAplicativo, Mensaje, Activo FROM MsgConfig ORDER BY rowid LIMIT 1"));
    // With no row, fila_ stays -1 and activo_ false, so the message counts as inactive.
    if (q.next()) {
        fila_ = q.value(0).toLongLong();
        nombreAplicativo_ = q.value(1).toString();
        mensaje_ = q.value(2).toString();
        activo_ = q.value(3).toInt() != 0;
    }
}

CMsgIni::~CMsgIni() = default;

void CMsgIni::NoMostrarMas() {
    // Without a loaded row there is nothing to update, but the property still turns false.
    if (fila_ >= 0)
        conexion_->Ejecutar(QStringLiteral("UPDATE MsgConfig SET Activo=0 WHERE rowid=?"), {fila_});
    activo_ = false;
}
