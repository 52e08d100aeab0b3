#pragma once
// The other data of a declaration (table OTROS): one row per declaration or none. The
// current row is held by rowid; the next Grabar adds a row unless Modificar was called.
#include "records/RegistroSeccion.h"

#include <QString>
#include <QtGlobal>

class clsOtros : public RegistroSeccion {
public:
    clsOtros();

    // Keeps the connection and the keys and loads the declaration's row; true when it exists.
    bool Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave);
    // Adds a row (keys and data) or, after Modificar, edits the current one; then the
    // declaration's first row becomes current again.
    void Grabar();
    // Deletes the current row and zeroes the three values.
    void Eliminar();
    // "_________" for 0, "Constante" for 1, "Histórica" for 2, empty otherwise.
    QString Tipomoneda() const;
    // The missing items, each followed by LF and CR; empty when nothing is missing.
    QString VerificarDatos() const;

    qint16 Formulario() const { return formulario_; }
    void setFormulario(qint16 v) { formulario_ = v; }
    qint32 NVerificador() const { return nverificador_; }
    void setNVerificador(qint32 v) { nverificador_ = v; }
    quint8 moneda() const { return moneda_; }
    void setMoneda(quint8 v) { moneda_ = v; }

private:
    qint16 formulario_ = 0;
    qint32 nverificador_ = 0;
    quint8 moneda_ = 0;
};
