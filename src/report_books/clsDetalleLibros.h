#pragma once
// The list of a declaration's corporate books (table DETALLELIBROS): one entry per book
// with its type, rubric, inventory number, name and last folio.
#include "records/RegistroSeccion.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QtGlobal>

class clsDetalleLibros : public RegistroSeccion {
public:
    // Book type that carries an inventory number.
    static constexpr qint16 kTipoInventario = 8;

    clsDetalleLibros();

    // Keeps the connection and the keys; positions on no entry.
    void Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave);
    // Positions on the first entry of that type (and name, when one is given) and loads it.
    // Clears the modify flag. True when an entry was found.
    bool Buscar(qint16 tipolibro, const QString& nombre);
    // True when an entry with that type (and name, when one is given) exists. While
    // modifying, the entry being modified does not count.
    bool BuscarDuplicados(qint16 tipolibro, const QString& nombre) const;
    // Adds an entry, or edits the positioned one after Modificar.
    void Grabar();
    // Deletes the positioned entry (nothing when none is).
    void Eliminar();
    bool TieneLibros() const;

    // The statement of the list (TIPOLIBRO, DESCRIPCION, ULTIMOFOLIO, NOMBRELIBRO, by
    // description) and its bound values, so a grid can re-sort it.
    QString SentenciaData() const;
    QVariantList ParametrosData() const { return clave().Parametros(); }
    QSqlQuery CargarData() const;
    // One entry of the list with the values Buscar loads for its type and name.
    struct Libro {
        qint16 tipolibro = 0;
        qint32 nroinventario = 0;
        QString nombrelibro;
        QString nrorubrica;
        QDate fecharubrica;
        qint32 ultimofolio = 0;
    };
    // Every entry of the list in its order (CargarData), each as Buscar(type, name) would
    // load it: two statements whatever the number of books.
    QList<Libro> Listado() const;
    // TIPOLIBRO, DESCRIPCION, ULTIMOFOLIO, NRORUBRICA, FECHARUBRICA, ULTIMOFOLIO, NOMBRELIBRO.
    QSqlQuery ListadoLibros() const;
    // CODIGO, DESCRIPCION of the admissible book types of the declaration, by description.
    QSqlQuery CargarTipoLibro() const;
    // True when the legal-form code of `formajuridica` keeps type 5 or 8 (clsLibro::AdmiteSubdiarios).
    bool ChequearSubDiario() const;
    // True when the declaration's books record carries an authorisation number.
    bool LlevarListados() const;

    // --- properties --------------------------------------------------------------------------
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
    // The entry's columns from a row of the table.
    static Libro Leer(const QSqlQuery& q);

    qint16 tipolibro_ = 0;
    qint32 nroinventario_ = 0;
    QString nombrelibro_;
    QString nrorubrica_;
    QDate fecharubrica_;
    qint32 ultimofolio_ = 0;
    qint16 formajuridica_ = 0;
};
