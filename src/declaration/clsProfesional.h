#pragma once
// The accountant's row of a declaration (table PROFESIONAL): one row per declaration or
// none. The current row is held by rowid; the next Grabar adds a row unless Modificar
// was called, in which case it edits the current one.
#include "records/RegistroSeccion.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One row of the council table.
struct DatosConsejo {
    qint16 codigo = 0;
    QString descripcion;
};

class clsProfesional : public RegistroSeccion {
public:
    clsProfesional();

    // Keeps the connection and the keys and loads the declaration's row; true when it exists.
    bool Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave);
    // Adds a row (keys and data) or, after Modificar, edits the current one; then the
    // declaration's first row becomes current again.
    void Grabar();
    // Deletes the current row.
    void Eliminar() { EliminarFila(); }
    // The councils ordered by code, read once.
    static QList<DatosConsejo> CargarConsejos(plataforma::Conexion& base);
    // The description of the council `Consejo`. Throws when the code is not in the table.
    QString ObtenerLugar() const;

    const QString& profesional() const { return profesional_; }
    void setProfesional(const QString& v) { profesional_ = v; }
    const QString& CuitContador() const { return cuitContador_; }
    void setCuitContador(const QString& v) { cuitContador_ = v; }
    const QString& CuitEstudio() const { return cuitEstudio_; }
    void setCuitEstudio(const QString& v) { cuitEstudio_ = v; }
    qint16 Consejo() const { return consejo_; }
    void setConsejo(qint16 v) { consejo_ = v; }
    qint16 Tomo() const { return tomo_; }
    void setTomo(qint16 v) { tomo_ = v; }
    qint16 Folio() const { return folio_; }
    void setFolio(qint16 v) { folio_ = v; }
    qint32 numero() const { return numero_; }
    void setNumero(qint32 v) { numero_ = v; }
    qint16 Estudio() const { return estudio_; }
    void setEstudio(qint16 v) { estudio_ = v; }

private:
    QString profesional_;
    QString cuitContador_;
    QString cuitEstudio_;
    qint16 consejo_ = 0;
    qint16 tomo_ = 0;
    qint16 folio_ = 0;
    qint32 numero_ = 0;
    qint16 estudio_ = 0;
};
