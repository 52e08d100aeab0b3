#pragma once
// The four values that identify a declaration in every declaration table, and the
// selection condition built from them with bound parameters.
#include <QString>
#include <QVariantList>
#include <QtGlobal>

struct ClaveDDJJ {
    QString cuit;
    qint32 periodo = 0;
    qint16 secuencia = 0;
    qint16 tipobalance = 0; // Byte in most tables, Integer in LIBROS and DETALLELIBROS

    // " CUIT=? AND PERIODO=? AND SECUENCIA=? AND TIPOBALANCE=?"
    static QString Condicion() {
        return QStringLiteral(" CUIT=? AND PERIODO=? AND SECUENCIA=? AND TIPOBALANCE=?");
    }
    QVariantList Parametros() const { return {cuit, periodo, secuencia, tipobalance}; }
};
