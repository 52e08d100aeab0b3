#pragma once
// The corporate-books record of a declaration (table LIBROS): the legal form under which
// it was saved, the registry data of each group, the subsidiary-books and listings
// options, and the rules that tie the legal form to the admissible book types.
#include "platform/ErrorBase.h"
#include "records/RegistroSeccion.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Grabar refuses a record whose options the legal form or the books indicator do not allow;
// the description is the Spanish sentence for the user.
class OpcionNoAdmitida : public plataforma::ErrorBase {
public:
    explicit OpcionNoAdmitida(const QString& descripcion) : ErrorBase(0, descripcion) {}
};

class clsLibro : public RegistroSeccion {
public:
    // Legal-form code under which natural persons look up their book types.
    static constexpr qint16 kFormaPersonaFisica = 903;

    clsLibro();

    // Keeps the connection and the keys; opens nothing.
    void Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave);
    // Loads the declaration's row; false when there is none.
    bool AbrirTabla();
    // Edits the row when there is one, else adds it. Throws OpcionNoAdmitida, storing
    // nothing, when OpcionesNoAdmitidas() is not empty.
    void Grabar();
    // Why the options held by the object could not be chosen on the books screen ("Subdiarios"
    // needs books and a legal form that admits them; "Medios mecánicos y otros para libro
    // Diario" needs books); empty when they could.
    QString OpcionesNoAdmitidas() const;
    // Deletes the row and every listed book of the declaration, all or nothing (inside the
    // caller's transaction when there is one).
    void Eliminar();
    // Stores the completeness result in the row (and in the object).
    void GrabarIngresoTodos(qint16 valor);

    qint16 ObtenerFormaJuridica() const;
    // Deletes the listed books whose type the legal-form code does not admit.
    void EliminarLibros();
    // opcion != 0: the subsidiary books (13, 14); 0: the books of the listings (4, 5, 14, 15).
    void BorrarLibros(quint8 opcion);
    // Rubric of the books on authorised listings (4, 5, 13, 14) := the authorisation.
    void ActualizarListadosAutorizados(const QString& nro, const QDate& fecha);
    bool VerExistenciaLibros() const;
    // 1 when every required book is listed and the subsidiary books agree with the option.
    qint16 VerificarLibros() const;
    // The descriptions of the required books that the list lacks, by description; while
    // subsidiary books are declared and none is listed, their types joined by " o ".
    QStringList LibrosFaltantes() const;
    // Every admissible type is required but the subsidiary books (13, 14).
    static bool EsObligatorio(qint16 tipolibro);
    // The text and, when some are known, the missing books named after it.
    QString ConFaltantes(const QString& texto) const;
    // CODIGO, DESCRIPCION of the other legal forms.
    static QSqlQuery CargarOtrasFormas(plataforma::Conexion& base);
    // CODIGO, DESCRIPCION of the book types that a legal-form code admits, by description;
    // 13 and 14 only when conSubdiarios.
    static QSqlQuery TiposLibro(plataforma::Conexion& base, qint16 formajuridica,
                                bool conSubdiarios);
    // True when the legal-form code keeps type 5 or 8.
    static bool AdmiteSubdiarios(plataforma::Conexion& base, qint16 formajuridica);

    // --- properties --------------------------------------------------------------------------
    quint8 formajuridica() const { return formajuridica_; }
    void setFormajuridica(quint8 v) { formajuridica_ = v; }
    quint8 subdiarios() const { return subdiarios_; }
    void setSubdiarios(quint8 v) { subdiarios_ = v; }
    const QString& autoridad() const { return autoridad_; }
    void setAutoridad(const QString& v) { autoridad_ = v; }
    const QString& nroautorizacion() const { return nroautorizacion_; }
    void setNroautorizacion(const QString& v) { nroautorizacion_ = v; }
    // A null date is the zero date: no authorisation date.
    const QDate& fechaautorizacion() const { return fechaautorizacion_; }
    void setFechaautorizacion(const QDate& v) { fechaautorizacion_ = v; }
    quint8 llevalibro() const { return llevalibro_; }
    void setLlevalibro(quint8 v) { llevalibro_ = v; }
    quint8 ingresotodos() const { return ingresotodos_; }
    void setIngresotodos(quint8 v) { ingresotodos_ = v; }
    qint16 otrajuridica() const { return otrajuridica_; }
    void setOtrajuridica(qint16 v) { otrajuridica_ = v; }
    // Law number × 10000 + its four-digit year.
    double ley() const { return ley_; }
    void setLey(double v) { ley_ = v; }
    quint8 inscripta() const { return inscripta_; }
    void setInscripta(quint8 v) { inscripta_ = v; }
    const QString& registro() const { return registro_; }
    void setRegistro(const QString& v) { registro_ = v; }
    qint32 libro() const { return libro_; }
    void setLibro(qint32 v) { libro_ = v; }
    qint32 Folio() const { return folio_; }
    void setFolio(qint32 v) { folio_ = v; }
    const QString& nroinscripcion() const { return nroinscripcion_; }
    void setNroinscripcion(const QString& v) { nroinscripcion_ = v; }
    const QDate& fechafincontrato() const { return fechafincontrato_; }
    void setFechafincontrato(const QDate& v) { fechafincontrato_ = v; }

private:
    void Cargar(const QSqlQuery& q);
    qint16 FormaJuridica(qint16 otrajuridica) const;
    void LimpiarCampos();
    QVariantList Parametros() const { return clave().Parametros(); }
    // The declaration's row, or an invalid QVariant when it has none.
    QVariant FilaDeclaracion() const;
    // Whether the declaration lists a book of that type.
    bool Listado(qint16 tipolibro) const;
    quint8 formajuridica_ = 0;
    quint8 subdiarios_ = 0;
    QString autoridad_;
    QString nroautorizacion_;
    QDate fechaautorizacion_;
    quint8 llevalibro_ = 0;
    quint8 ingresotodos_ = 0;
    qint16 otrajuridica_ = 0;
    double ley_ = 0;
    quint8 inscripta_ = 0;
    QString registro_;
    qint32 libro_ = 0;
    qint32 folio_ = 0;
    QString nroinscripcion_;
    QDate fechafincontrato_;
};
