#pragma once
// The list of a declaration's corporate books (table DETALLELIBROS): one entry per book
// with its type, rubric, inventory number, name and last folio.
#include "declaration/ClaveDDJJ.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QtGlobal>

class clsDetalleLibros {
public:
    // Book type that carries an inventory number.
    static constexpr qint16 kTipoInventario = 8;

    // Stores the key; positions on no entry.
    void Inicializar(const QString& cuit, qint32 periodo, qint16 secuencia, qint16 tipobalance);
    // Positions on the first entry of that type (and name, when one is given) and loads it.
    // Clears the modify flag. True when an entry was found.
    bool Buscar(qint16 tipolibro, const QString& nombre);
    // True when an entry with that type (and name, when one is given) exists. While
    // modifying, the entry being modified does not count.
    bool BuscarDuplicados(qint16 tipolibro, const QString& nombre) const;
    // Adds an entry, or edits the positioned one after Modificar.
    void Grabar();
    void Modificar() { modificar_ = true; }
    // Deletes the positioned entry.
    void Eliminar();
    bool TieneLibros() const;

    // The statement of the list (TIPOLIBRO, DESCRIPCION, ULTIMOFOLIO, NOMBRELIBRO, by
    // description) and its bound values, so a grid can re-sort it.
    QString SentenciaData() const;
    QVariantList ParametrosData() const { return clave_.Parametros(); }
    QSqlQuery CargarData() const;
    // TIPOLIBRO, DESCRIPCION, ULTIMOFOLIO, NRORUBRICA, FECHARUBRICA, ULTIMOFOLIO, NOMBRELIBRO.
    QSqlQuery ListadoLibros() const;
    // CODIGO, DESCRIPCION of the admissible book types of the declaration, by description.
    QSqlQuery CargarTipoLibro() const;
    // True when the legal-form code of `formajuridica` keeps type 5 or 8.
    bool ChequearSubDiario() const;
    // True when the declaration's books record carries an authorisation number.
    bool LlevarListados() const;

    // Book types that a legal-form code admits, by description; 13 and 14 only when
    // conSubdiarios.
    static QSqlQuery TiposLibro(qint16 formajuridica, bool conSubdiarios);
    static bool AdmiteSubdiarios(qint16 formajuridica);

    // --- properties --------------------------------------------------------------------------
    const QString& cuit() const { return clave_.cuit; }
    void setCuit(const QString& v) { clave_.cuit = v; }
    qint32 periodo() const { return clave_.periodo; }
    void setPeriodo(qint32 v) { clave_.periodo = v; }
    qint16 secuencia() const { return clave_.secuencia; }
    void setSecuencia(qint16 v) { clave_.secuencia = v; }
    quint8 tipobalance() const { return quint8(clave_.tipobalance); }
    void setTipobalance(quint8 v) { clave_.tipobalance = v; }
    qint16 tipolibro() const { return tipolibro_; }
    void setTipolibro(qint16 v) { tipolibro_ = v; }
    qint32 nroinventario() const { return nroinventario_; }
    void setNroinventario(qint32 v) { nroinventario_ = v; }
    const QString& nombrelibro() const { return nombrelibro_; }
    void setNombrelibro(const QString& v) { nombrelibro_ = v; }
    // Rubric letter followed by six digits, or the authorisation number.
    const QString& nrorubrica() const { return nrorubrica_; }
    void setNrorubrica(const QString& v) { nrorubrica_ = v; }
    // A null date is the zero date.
    const QDate& fecharubrica() const { return fecharubrica_; }
    void setFecharubrica(const QDate& v) { fecharubrica_ = v; }
    qint32 ultimofolio() const { return ultimofolio_; }
    void setUltimofolio(qint32 v) { ultimofolio_ = v; }
    qint16 formajuridica() const { return formajuridica_; }
    void setFormajuridica(qint16 v) { formajuridica_ = v; }

private:
    ClaveDDJJ clave_;
    qint64 fila_ = -1; // rowid of the positioned entry, -1 when none
    bool modificar_ = false;
    qint16 tipolibro_ = 0;
    qint32 nroinventario_ = 0;
    QString nombrelibro_;
    QString nrorubrica_;
    QDate fecharubrica_;
    qint32 ultimofolio_ = 0;
    qint16 formajuridica_ = 0;
};
