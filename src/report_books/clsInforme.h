#pragma once
// The auditor's report of one declaration (table INFORME) and its hold on the working
// copy of the report and notes text (NOTASTEMP).
// A null QDate is the zero date: the date was not entered.
#include "records/RegistroSeccion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class clsInforme : public RegistroSeccion {
public:
    clsInforme();

    // Keeps the connection and the keys and loads the declaration's report; false (fields at
    // zero) when it has none.
    bool Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave);
    // Adds the row, or changes the loaded one after Modificar (3021 when none is loaded). Zero
    // dates are not written.
    void Grabar();
    // Grabar and ActualizarNotas in one transaction: both or neither. After a failure the
    // object is as it was before the call, so the call can be repeated.
    void GrabarConNotas();
    // Deletes the loaded row and the declaration's stored notes text, all or nothing;
    // the fields return to zero.
    void Eliminar();

    // "Certificación profesional", "Informe de Auditoría" or empty.
    QString ObtenerTipoInforme() const;
    // Official due date (dd/MM/yyyy) for the CUIT's last digit and cierre = year*100+month;
    // empty when there is none.
    QString ObtenerVencimiento(qint32 cierre) const;
    // The closing date of the statements of the declaration Inicializar was given, as its
    // header stores it; null when there is none.
    QDate CierreEstados() const;
    // The missing dates, one reason per line; empty when all three are present.
    QString VerificarDatos() const;
    // The items of VerificarDatos one by one, without separators, when the report lacks its
    // date or its due date: what printing and generation list as missing (a report copied
    // from another period leaves its dates for the user to enter). With both dates, the
    // reason of VencimientoNoOficial when there is one. Empty otherwise.
    QStringList FechasFaltantes() const;
    // A due date marked as the official one (marcafecha 0) that is not the official date for
    // the statements' closing the header holds now (the closing changed after the report was
    // saved, or the reference dates did): the reason; empty when the mark holds.
    QString VencimientoNoOficial() const;

    // The working copy of the notes text.
    void CargarNotas();     // a fresh copy of the stored text
    void ActualizarNotas(); // the copy replaces the stored text and is dropped
    void LimpiarNotas();    // the copy is dropped
    bool HayNotas() const;  // a copy exists and holds rows

    quint8 TipoInforme() const { return tipoInforme_; }
    quint8 opinion() const { return opinion_; }
    quint8 alcance() const { return alcance_; }
    quint8 valuacion() const { return valuacion_; }
    quint8 exposicion() const { return exposicion_; }
    quint8 uniformidad() const { return uniformidad_; }
    quint8 incertidumbre() const { return incertidumbre_; }
    const QDate& fechainforme() const { return fechainforme_; }
    const QDate& fechalegal() const { return fechalegal_; }
    const QDate& fechavenci() const { return fechavenci_; }
    quint8 marcafecha() const { return marcafecha_; }

    void setTipoInforme(quint8 v) { tipoInforme_ = v; }
    void setOpinion(quint8 v) { opinion_ = v; }
    void setAlcance(quint8 v) { alcance_ = v; }
    void setValuacion(quint8 v) { valuacion_ = v; }
    void setExposicion(quint8 v) { exposicion_ = v; }
    void setUniformidad(quint8 v) { uniformidad_ = v; }
    void setIncertidumbre(quint8 v) { incertidumbre_ = v; }
    void setFechainforme(const QDate& v) { fechainforme_ = v; }
    void setFechalegal(const QDate& v) { fechalegal_ = v; }
    void setFechavenci(const QDate& v) { fechavenci_ = v; }
    void setMarcafecha(quint8 v) { marcafecha_ = v; }

private:
    void limpiarCampos();
    // The missing dates, each reason on its own.
    QStringList Faltantes() const;

    quint8 tipoInforme_ = 0;
    quint8 opinion_ = 0;
    quint8 alcance_ = 0;
    quint8 valuacion_ = 0;
    quint8 exposicion_ = 0;
    quint8 uniformidad_ = 0;
    quint8 incertidumbre_ = 0;
    QDate fechainforme_;
    QDate fechalegal_;
    QDate fechavenci_;
    quint8 marcafecha_ = 0;
};
