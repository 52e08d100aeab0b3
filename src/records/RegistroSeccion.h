#pragma once
// What every section record of a declaration shares: the connection it works on, the
// declaration's keys, the current row (held by rowid), the edit flag, and the statements
// built from the table's column list in records/Esquema. Values are read and written by
// column name, never by position.
//
// The keys are read and written through the accessors; the set of rows PrimeraFila looks in
// is the one Inicializar opened, so changing a key before a save does not move the record.
#include "records/ClaveDDJJ.h"
#include "platform/Conexion.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

class RegistroSeccion {
public:
    // The engine's "no current record": an edit or delete with no row loaded.
    static constexpr int kSinFilaActual = 3021;

    // The next Grabar edits the current row instead of adding one.
    void Modificar() { modificar_ = true; }

    const QString& cuit() const { return clave_.cuit; }
    void setCuit(const QString& v) { clave_.cuit = v; }
    qint32 periodo() const { return clave_.periodo; }
    void setPeriodo(qint32 v) { clave_.periodo = v; }
    qint16 secuencia() const { return clave_.secuencia; }
    void setSecuencia(qint16 v) { clave_.secuencia = v; }
    quint8 tipobalance() const { return quint8(clave_.tipobalance); }
    void setTipobalance(quint8 v) { clave_.tipobalance = v; }

protected:
    // `tabla`: the section's table; its data columns (the keys aside) are those Esquema
    // describes for `descrita`, the table itself unless it is a working copy of another.
    explicit RegistroSeccion(QString tabla, const QString& descrita = {});
    ~RegistroSeccion() = default;
    RegistroSeccion(const RegistroSeccion&) = default;
    RegistroSeccion& operator=(const RegistroSeccion&) = default;

    // Keeps the connection and the keys; no row is current and the edit flag is clear.
    void Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave);

    // The connection of Inicializar. Throws plataforma::ErrorBase when there is none.
    plataforma::Conexion& base() const;
    const ClaveDDJJ& clave() const { return clave_; }
    const ClaveDDJJ& conjunto() const { return conjunto_; }
    const QString& tabla() const { return tabla_; }
    const QStringList& columnas() const { return columnas_; }

    // Inicializar, then the declaration's first row becomes current; true when there is one.
    bool InicializarPrimeraFila(plataforma::Conexion& base, const ClaveDDJJ& clave);
    // Save of a section with one row per declaration: edits the current row after Modificar
    // (3021 when none), else adds one; then the declaration's first row becomes current again.
    void GrabarFila(const QVariantHash& valores);

    // The first row (by rowid) of the declaration opened by Inicializar.
    std::optional<qint64> PrimeraFila() const;
    // The current row. Throws plataforma::ErrorBase 3021 "No hay un registro actual." when
    // there is none.
    qint64 FilaActual() const;
    // SELECT of the column list for one row, positioned before it; values by column name.
    QSqlQuery LeerFila(qint64 fila) const;
    // INSERT of the keys and the given columns (value by column name; the columns left out
    // take their defaults); returns the rowid. A name that is not a column of the table
    // throws plataforma::ErrorBase.
    qint64 Insertar(const QVariantHash& valores);
    // UPDATE of the given columns of the current row (3021 when none); returns the number of
    // rows changed.
    int Actualizar(const QVariantHash& valores);
    // Deletes the current row (3021 when none); afterwards no row is current and the edit
    // flag is clear.
    void EliminarFila();

    // Dates are ISO text; a Null column is the zero date (a null QDate), and back.
    static QDate LeerFecha(const QVariant& v);
    static QVariant EscribirFecha(const QDate& d);

    std::optional<qint64> fila_;
    bool modificar_ = false;

private:
    // The names of `valores` in the order of the column list.
    QStringList Nombres(const QVariantHash& valores) const;
    static QVariantList Ordenados(const QVariantHash& valores, const QStringList& nombres);

    QString tabla_;
    QStringList columnas_;
    plataforma::Conexion* base_ = nullptr;
    ClaveDDJJ clave_;    // the keys, as the accessors leave them
    ClaveDDJJ conjunto_; // keys of the set opened by Inicializar
};
