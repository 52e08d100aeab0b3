#pragma once
// The report and notes text of one declaration: stored in NOTAS in rows of 200
// characters, edited through the working copy NOTASTEMP (a temporary table of the
// application database's connection), handed whole to TEMP for the notes report.
#include "records/RegistroSeccion.h"

#include <QString>
#include <QtGlobal>

class clsNotas : public RegistroSeccion {
public:
    static constexpr int kLargoMaximo = 64500;

    clsNotas();

    // Keeps the connection and the keys and builds a fresh working copy from the stored
    // text, discarding any earlier one.
    void Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave);
    // Appends the working copy's text to detalle; false when the copy has no rows.
    bool ObtenerDatos();
    // Replaces the working copy's rows by detalle, cut into rows of 200 characters.
    void Grabar();
    // Empties the working copy.
    void Eliminar();
    // Puts the whole text into TEMP for the notes report; TerminarDetalleNotas empties TEMP.
    void IniciarDetalleNotas();
    void TerminarDetalleNotas();

    // Letters, digits and a/e/i/o/u for the lower-case accented vowels; every run of
    // anything else becomes one blank.
    static QString SacarTodosLosEspacios(const QString& cad);

    // Creates the working copy, empty, with the columns of NOTAS (replacing any earlier one).
    static void CrearCopia(plataforma::Conexion& base);
    static void BorrarCopia(plataforma::Conexion& base); // drops the working copy when it exists
    static void VaciarCopia(plataforma::Conexion& base); // empties the working copy

    quint8 orden() const { return orden_; }
    const QString& detalle() const { return detalle_; }

    void setOrden(quint8 v) { orden_ = v; }
    void setDetalle(const QString& v) { detalle_ = v; }

private:
    quint8 orden_ = 0;
    QString detalle_;
};
