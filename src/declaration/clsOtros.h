#pragma once
// The other data of a declaration (table OTROS): one row per declaration or none. The
// current row is held by rowid; the next Grabar adds a row unless Modificar was called.
#include "declaration/ClaveDDJJ.h"

#include <QString>
#include <QtGlobal>
#include <optional>

class clsOtros {
public:
    // Keeps the keys and loads the declaration's row; true when it exists.
    bool Inicializar(const QString& lcuit, qint32 lperiodo, qint16 lsecuencia, quint8 ltipobalance);
    // Adds a row (keys and data) or, after Modificar, edits the current one; then the
    // declaration's first row becomes current again.
    void Grabar();
    void Modificar() { editando_ = true; }
    // Deletes the current row and zeroes the three values.
    void Eliminar();
    // "_________" for 0, "Constante" for 1, "Histórica" for 2, empty otherwise.
    QString Tipomoneda() const;
    // The missing items, each followed by LF and CR; empty when nothing is missing.
    QString VerificarDatos() const;

    const QString& cuit() const { return cuit_; }
    void setCuit(const QString& v) { cuit_ = v; }
    qint32 periodo() const { return periodo_; }
    void setPeriodo(qint32 v) { periodo_ = v; }
    qint16 secuencia() const { return secuencia_; }
    void setSecuencia(qint16 v) { secuencia_ = v; }
    quint8 tipobalance() const { return tipobalance_; }
    void setTipobalance(quint8 v) { tipobalance_ = v; }

    qint16 Formulario() const { return formulario_; }
    void setFormulario(qint16 v) { formulario_ = v; }
    qint32 NVerificador() const { return nverificador_; }
    void setNVerificador(qint32 v) { nverificador_ = v; }
    quint8 moneda() const { return moneda_; }
    void setMoneda(quint8 v) { moneda_ = v; }

private:
    std::optional<qint64> PrimeraFila() const;
    void CargarCampos(qint64 fila);
    qint64 FilaActual() const;

    QString cuit_;
    qint32 periodo_ = 0;
    qint16 secuencia_ = 0;
    quint8 tipobalance_ = 0;
    qint16 formulario_ = 0;
    qint32 nverificador_ = 0;
    quint8 moneda_ = 0;

    ClaveDDJJ conjunto_; // keys of the set opened by Inicializar
    std::optional<qint64> fila_;
    bool editando_ = false;
};
