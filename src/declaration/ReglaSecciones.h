#pragma once
// The sections of a declaration, listed once, each with its one rule: whether it is empty,
// entered but still lacking what printing the form and generating the submission file ask
// for, or complete. The declaration screen's tree and the main menu show the list, the
// deletion of a declaration takes the sections' rows with it, the copy between declarations
// copies them, and the printing and the generation name the ones that are missing. It sits
// here, above the record classes and screens of every section, because it asks them.
#include "records/ClaveDDJJ.h"
#include "records/Secciones.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

class clsContribuyente;
namespace plataforma {
class Conexion;
}

namespace Secciones {

// Keys of the sections the printing, the generation and the declaration screen treat by name.
// A section nobody names needs none: its entry in Todas() is all there is of it.
namespace Clave {
inline const QString Profesional = QStringLiteral("profesional");
inline const QString Informe = QStringLiteral("informe");
inline const QString Libros = QStringLiteral("libro");
inline const QString Otros = QStringLiteral("otros");
} // namespace Clave

// The sections, in the tree's and the menu's order.
const QList<Seccion>& Todas();
// The listed section of that key (one of Clave's).
const Seccion& De(const QString& clave);
// The section with that key, or nullptr.
const Seccion* Buscar(const QString& clave);
// Every table of every section, in the sections' order.
QStringList Tablas();

// The listed sections, but those of `excepto` (keys), that are empty in the declaration, in
// the list's order: what printing and generation report as missing besides the sections they
// treat by name.
QList<const Seccion*> Vacias(plataforma::Conexion& base, const ClaveDDJJ& clave,
                             const clsContribuyente& contribuyente, const QStringList& excepto);

// Tests: a section added at the end of the list while the object lives, to show that what
// goes over the list treats a section nobody names.
class SeccionAgregada {
public:
    explicit SeccionAgregada(Seccion seccion);
    ~SeccionAgregada();
    SeccionAgregada(const SeccionAgregada&) = delete;
    SeccionAgregada& operator=(const SeccionAgregada&) = delete;

private:
    QString clave_;
};

} // namespace Secciones

namespace ReglaSecciones {

using Estado = Secciones::Estado;

// Whether the taxpayer keeps corporate books for this declaration (the values of
// clsContribuyente::CalcularLlevaLibros; 0 keeps none): a natural person by the trader mark
// of the declaration's books record, a taxpayer without a legal form by the form chosen in
// that record, any other by its legal form.
quint8 LlevaLibros(plataforma::Conexion& base, const ClaveDDJJ& clave,
                   const clsContribuyente& contribuyente);

// The section's state in the declaration, by its rule:
//   accountant   complete when entered;
//   report       its date and due date, and for an audit report with qualifications its
//                notes text;
//   books        keeping books, every required book listed; keeping none, the record
//                does not say it keeps them;
//   other data   the income-tax form number, its verifier number and the currency.
Estado EstadoDe(plataforma::Conexion& base, const ClaveDDJJ& clave,
                const clsContribuyente& contribuyente, const QString& seccion);

// An audit report with qualifications whose notes text was not entered.
bool FaltanNotas(plataforma::Conexion& base, const ClaveDDJJ& clave);

// A section a copy from another declaration filled and whose screen was not accepted since
// (records/Revision), while it still holds its row.
bool PorRevisar(plataforma::Conexion& base, const ClaveDDJJ& clave, const QString& seccion);
// The titles of the sections still to review, in the sections' order.
QStringList SeccionesPorRevisar(plataforma::Conexion& base, const ClaveDDJJ& clave);

// The tree's picture of a section still to review.
inline const char* kImagenRevisar = "revisar";

// The tree's picture of a state: "vacio", "incompleto" or "lleno".
const char* Imagen(Estado estado);

// What a section that EstadoDe finds incomplete still lacks, one reason a line ("- Falta
// ingresar ..."), as the tree's tooltip tells it. Asked only of an incomplete section.
QStringList Faltantes(plataforma::Conexion& base, const ClaveDDJJ& clave,
                      const clsContribuyente& contribuyente, const QString& seccion);

} // namespace ReglaSecciones
