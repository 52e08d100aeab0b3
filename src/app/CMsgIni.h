#pragma once
// The start-up message settings: the first row of the reference table MsgConfig, read
// through a connection of its own to the application database (the link reaches the
// reference file, so switching the message off is stored there).
#include "platform/Conexion.h"

#include <QString>

class CMsgIni {
public:
    CMsgIni();
    ~CMsgIni();
    CMsgIni(const CMsgIni&) = delete;
    CMsgIni& operator=(const CMsgIni&) = delete;

    const QString& NombreAplicativo() const { return nombreAplicativo_; }
    const QString& Mensaje() const { return mensaje_; }
    bool Activo() const { return activo_; }

    // Stores Activo false in the first row and in the property.
    void NoMostrarMas();

private:
    plataforma::ConexionPtr conexion_;
    qint64 fila_ = -1; // rowid of the first row
    QString nombreAplicativo_;
    QString mensaje_;
    bool activo_ = false;
};
