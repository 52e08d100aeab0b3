/*
 * Decides how complete each declaration section is, what it still lacks and whether it waits for
 * review, and keeps the list of sections those decisions rely on. Each Seccion entry carries its
 * key, titles, tables, messages, a state rule, a function that opens its screen and its copy
 * rules. The rules read the section's record classes through a connection and a declaration key,
 * and some section rules reuse FaltanNotas and LlevaLibros. Lookups walk the list in its order,
 * and SeccionAgregada adds a section for as long as it lives.
 */
#include "declaration/ReglaSecciones.h"

#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "declaration/frmOtros.h"
#include "declaration/frmProfesional.h"
#include "platform/Conexion.h"
#include "records/Motivos.h"
#include "records/Revision.h"
#include "records/clsContribuyente.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "report_books/frmInforme.h"
#include "report_books/frmLibros.h"

#include <QDate>

using plataforma::Conexion;

namespace ReglaSecciones {

namespace {

// LIMIT 1 stops at the first matching row; a null value means the declaration has no row in NOTAS.
bool HayNotas(Conexion& base, const ClaveDDJJ& clave) {
    return !base.Valor(QStringLiteral("SELECT 1 FROM NOTAS WHERE") + ClaveDDJJ::Condicion() +
                           QStringLiteral(" LIMIT 1"),
                       clave.Parametros())
                .isNull();
}

} // namespace

// All of these must hold: the report loads, its type is 1, its opinion is not 2, and there are no
// notes. Evaluation stops at the first false term, so the NOTAS query runs only when the first
// three hold.
bool FaltanNotas(Conexion& base, const ClaveDDJJ& clave) {
    clsInforme informe;
    return informe.Inicializar(base, clave) && informe.TipoInforme() == 1 &&
           informe.opinion() != 2 && !HayNotas(base, clave);
}

// For tipopersona 0 the result is 1 only when a books row exists and inscripta is 1, and 0
// otherwise. For anyone else, the taxpayer's legal form is used, or the books row's otrajuridica
// when that form is 0, or 0 when there is no row. That value then goes through
// clsContribuyente::CalcularLlevaLibros.
quint8 LlevaLibros(Conexion& base, const ClaveDDJJ& clave, const clsContribuyente& contribuyente) {
    clsLibro libro;
    libro.Inicializar(base, clave);
    const bool hay = libro.AbrirTabla();
    if (contribuyente.tipopersona() == 0)
        return hay && libro.inscripta() == 1 ? 1 : 0;
    const qint16 forma = contribuyente.formajuridica() != 0 ? contribuyente.formajuridica()
                         : hay                              ? libro.otrajuridica()
                                                            : qint16(0);
    return clsContribuyente::CalcularLlevaLibros(forma);
}

// Secciones::De asserts that the key is listed; without assertions, an unlisted key falls back to
// the first section's rule.
Estado EstadoDe(Conexion& base, const ClaveDDJJ& clave, const clsContribuyente& contribuyente,
                const QString& seccion) {
    return Secciones::De(seccion).regla(base, clave, contribuyente);
}

// Returns false for an unlisted key or when no review is pending; otherwise the result depends on
// whether the section's first table still has a row for the key.
bool PorRevisar(Conexion& base, const ClaveDDJJ& clave, const QString& seccion) {
    const Secciones::Seccion* s = Secciones::Buscar(seccion);
    if (!s || !Revision::Pendiente(base, clave, seccion))
        return false;
    // A section emptied since the copy has nothing left to review.
    return !base.Valor(QStringLiteral("SELECT 1 FROM %1 WHERE").arg(s->tablas.first()) +
                           ClaveDDJJ::Condicion() + QStringLiteral(" LIMIT 1"),
                       clave.Parametros())
                .isNull();
}

// The titles follow the order of the section list, not the pending list; a pending key that is not
// listed is dropped.
QStringList SeccionesPorRevisar(Conexion& base, const ClaveDDJJ& clave) {
    QStringList titulos;
    const QStringList pendientes = Revision::Pendientes(base, clave);
    for (const Secciones::Seccion& s : Secciones::Todas())
        if (pendientes.contains(s.clave) && PorRevisar(base, clave, s.clave))
            titulos << s.titulo;
    return titulos;
}

// A value outside the three cases gets the empty picture.
const char* Imagen(Estado estado) {
    switch (estado) {
    case Estado::Vacia:
        return "vacio";
    case Estado::Incompleta:
        return "incompleto";
    case Estado::Completa:
        return "lleno";
    }
    return "vacio";
}

// The result is never empty: a section with nothing specific, Profesional included, gets the
// closing generic line. For Libros, when LlevaLibros gives 0 the result is one line asking to open
// the books screen. Otherwise there is one line per missing book, or a detail line when none are
// missing.
QStringList Faltantes(Conexion& base, const ClaveDDJJ& clave, const clsContribuyente& contribuyente,
                      const QString& seccion) {
    QStringList faltan;
    if (seccion == Secciones::Clave::Informe) {
        clsInforme informe;
        informe.Inicializar(base, clave);
        faltan = informe.FechasFaltantes();
        if (FaltanNotas(base, clave))
            faltan << Motivos::kFaltanNotas;
    } else if (seccion == Secciones::Clave::Libros) {
        clsLibro libro;
        libro.Inicializar(base, clave);
        if (LlevaLibros(base, clave, contribuyente) == 0) {
            faltan << QStringLiteral("- Debe entrar a la pantalla 'Libros Societarios' para "
                                     "actualizar los datos.");
        } else {
            for (const QString& l : libro.LibrosFaltantes())
                faltan << QStringLiteral("- Falta ingresar el libro ") + l + QLatin1Char('.');
            if (faltan.isEmpty())
                faltan << QStringLiteral("- Falta completar el detalle de los libros.");
        }
    } else if (seccion == Secciones::Clave::Otros) {
        clsOtros otros;
        otros.Inicializar(base, clave);
        // The separator is the two-character sequence line feed then carriage return, in that
        // order, and empty pieces are dropped.
        faltan = otros.VerificarDatos().split(QStringLiteral("\n\r"), Qt::SkipEmptyParts);
    }
    if (faltan.isEmpty())
        faltan << QStringLiteral("- Faltan datos que piden la impresión y la generación.");
    return faltan;
}

} // namespace ReglaSecciones

namespace Secciones {

namespace {

using ReglaSecciones::FaltanNotas;
using ReglaSecciones::LlevaLibros;

// Creates the section's screen with its parent, connection and key, and the caller owns it; each
// entry in the list uses one instantiation.
template <class Formulario>
std::unique_ptr<QDialog> Abrir(QWidget* padre, Conexion& base, const ClaveDDJJ& clave) {
    return std::make_unique<Formulario>(padre, base, clave);
}

// --- the accountant: complete when entered ---------------------------------------------------

Estado EstadoProfesional(Conexion& base, const ClaveDDJJ& clave, const clsContribuyente&) {
    // Loading the record is enough for Completa; no field is checked.
    clsProfesional profesional;
    return profesional.Inicializar(base, clave) ? Estado::Completa : Estado::Vacia;
}

// --- the report: its dates, and an audit report with qualifications its notes text ----------

Estado EstadoInforme(Conexion& base, const ClaveDDJJ& clave, const clsContribuyente&) {
    // The checks run in order: no record gives Vacia, any missing date gives Incompleta, and
    // missing notes text also gives Incompleta.
    clsInforme informe;
    if (!informe.Inicializar(base, clave))
        return Estado::Vacia;
    if (!informe.FechasFaltantes().isEmpty())
        return Estado::Incompleta;
    if (FaltanNotas(base, clave))
        return Estado::Incompleta;
    return Estado::Completa;
}

// The official due date for the declaration's statements closing and CUIT; null when there
// is none.
QDate Vencimiento(Conexion& base, const ClaveDDJJ& destino) {
    // The closing date becomes a year-and-month number: for a closing in June, the year times 100
    // plus 6. Due-date text that is empty or not in dd/MM/yyyy form gives an invalid date, which
    // is the null result.
    clsInforme informe;
    informe.Inicializar(base, destino);
    const QDate cierre = informe.CierreEstados();
    if (!cierre.isValid())
        return {};
    return QDate::fromString(informe.ObtenerVencimiento(cierre.year() * 100 + cierre.month()),
                             QStringLiteral("dd/MM/yyyy"));
}

// The report's date and its legalisation are another report's; its due date depends on the
// statements' closing and the CUIT: recomputed for the destination.
Copia CopiaInforme() {
    // Four report columns are kept out of the copy. The warning text depends on whether the
    // destination has an official due date, and the review text is longer when the destination has
    // notes.
    Copia c;
    c.sinCopiar = QStringList{QStringLiteral("FECHAINFORME"), QStringLiteral("FECHALEGAL"),
                              QStringLiteral("FECHAVENCI"), QStringLiteral("MARCAFECHA")};
    c.aviso = [](Conexion& base, const ClaveDDJJ& destino) {
        const QDate vence = Vencimiento(base, destino);
        return QStringLiteral("La fecha del informe y la de legalización no se copian: son de "
                              "la DDJJ de origen; deberá ingresarlas. ") +
               (vence.isValid()
                    ? QStringLiteral("El vencimiento es el oficial para el cierre de esta "
                                     "DDJJ: %1.")
                          .arg(vence.toString(QStringLiteral("dd/MM/yyyy")))
                    : QStringLiteral("El vencimiento no se copia: no hay fecha oficial para el "
                                     "cierre de esta DDJJ; deberá ingresarlo."));
    };
    c.revisar = [](Conexion& base, const ClaveDDJJ& destino) {
        const bool texto = !base.Valor(QStringLiteral("SELECT 1 FROM NOTAS WHERE") +
                                           ClaveDDJJ::Condicion() + QStringLiteral(" LIMIT 1"),
                                       destino.Parametros())
                                .isNull();
        return texto ? QStringLiteral("el texto del Informe y las Notas (suele nombrar el cierre y "
                                      "las cifras de la DDJJ de origen), el tipo de informe, la "
                                      "opinión y sus causas")
                     : QStringLiteral("el tipo de informe, la opinión y sus causas");
    };
    c.completar = [](Conexion& base, const ClaveDDJJ& destino) {
        const QDate vence = Vencimiento(base, destino);
        // Without a valid official date the row is left as it is, and the warning asks the user to
        // enter the due date.
        if (vence.isValid())
            base.Ejecutar(QStringLiteral("UPDATE INFORME SET FECHAVENCI=?, MARCAFECHA=0 WHERE") +
                              ClaveDDJJ::Condicion(),
                          QVariantList{vence.toString(Qt::ISODate)} + destino.Parametros());
    };
    return c;
}

// --- the books: keeping books, every required one listed; keeping none, not marked kept ------

Estado EstadoLibros(Conexion& base, const ClaveDDJJ& clave, const clsContribuyente& contribuyente) {
    // With no books row the section is Vacia. When books are kept, VerificarLibros decides; when
    // they are not, the section is complete unless llevalibro is 1.
    clsLibro libro;
    libro.Inicializar(base, clave);
    if (!libro.AbrirTabla())
        return Estado::Vacia;
    const bool completa = LlevaLibros(base, clave, contribuyente) != 0
                              ? libro.VerificarLibros() != 0
                              : libro.llevalibro() != 1;
    return completa ? Estado::Completa : Estado::Incompleta;
}

// Books entered under another legal-form group list other books.
Copia CopiaLibros() {
    Copia c;
    // Compares the FORMAJURIDICA stored in the origin's books row with the group passed in. A null
    // value or an equal value gives an empty string, which means there is no obstacle.
    c.impedimento = [](Conexion& base, const ClaveDDJJ& origen, quint8 grupo) {
        const QVariant forma = base.Valor(QStringLiteral("SELECT FORMAJURIDICA FROM LIBROS WHERE") +
                                              ClaveDDJJ::Condicion(),
                                          origen.Parametros());
        if (!forma.isNull() && forma.toInt() != grupo)
            return QStringLiteral("No se pueden copiar: en la DDJJ de origen se ingresaron con "
                                  "otra forma jurídica.");
        return QString();
    };
    c.revisar = [](Conexion& base, const ClaveDDJJ& destino) {
        // The text depends on the destination's count of detail rows: with 0 only the registration
        // data are named; 1 gives "1 libro rubricado"; 3 gives "3 libros rubricados", followed by
        // the registration data.
        const int libros = base.Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE") +
                                          ClaveDDJJ::Condicion(),
                                      destino.Parametros())
                               .toInt();
        const QString datos =
            QStringLiteral("los datos de inscripción y la fecha de fin del contrato social");
        if (libros == 0)
            return datos;
        return QStringLiteral("el último folio utilizado de %1 y ").arg(
                   libros == 1 ? QStringLiteral("1 libro rubricado")
                               : QStringLiteral("%1 libros rubricados").arg(libros)) +
               datos;
    };
    return c;
}

// --- the other data: the income-tax form number, its verifier number, the currency -----------

Estado EstadoOtros(Conexion& base, const ClaveDDJJ& clave, const clsContribuyente&) {
    clsOtros otros;
    if (!otros.Inicializar(base, clave))
        return Estado::Vacia;
    // The section is complete exactly when VerificarDatos returns an empty text.
    return otros.VerificarDatos().isEmpty() ? Estado::Completa : Estado::Incompleta;
}

// The income-tax return's form number and verifier number are another return's.
Copia CopiaOtros() {
    Copia c;
    c.sinCopiar = QStringList{QStringLiteral("FORMULARIO"), QStringLiteral("NVERIFICADOR")};
    c.aviso = [](Conexion&, const ClaveDDJJ&) {
        return QStringLiteral("El Nro. del Formulario del Impto. a las Gcias. y su Nro. "
                              "Verificador no se copian: son de la DDJJ de origen; deberá "
                              "ingresarlos.");
    };
    c.revisar = [](Conexion&, const ClaveDDJJ&) {
        return QStringLiteral("la moneda de los estados contables");
    };
    return c;
}

} // namespace

namespace {

// The list is a function-local static built on the first call. It stays mutable so SeccionAgregada
// can change it, and Todas hands it out read-only. Its order is the order of the menu entries and
// of every lookup below; Profesional has default copy rules.
QList<Seccion>& Lista() {
    static QList<Seccion> todas{
        {Clave::Profesional,
         QStringLiteral("Datos del Profesional"),
         QStringLiteral("&Datos del Profesional"),
         QStringLiteral("Profesional"),
         {QStringLiteral("PROFESIONAL")},
         QStringLiteral("- Faltan ingresar DATOS DEL CONTADOR."),
         QStringLiteral("- Faltan ingresar los Datos del Contador."),
         EstadoProfesional,
         Abrir<frmProfesional>,
         {}},
        {Clave::Informe,
         QStringLiteral("Datos del Informe"),
         QStringLiteral("Datos del &Informe"),
         QStringLiteral("Informe"),
         {QStringLiteral("INFORME"), QStringLiteral("NOTAS")},
         QStringLiteral("- Faltan ingresar DATOS DEL INFORME."),
         QStringLiteral("- Faltan ingresar los Datos del Informe."),
         EstadoInforme,
         Abrir<frmInforme>,
         CopiaInforme()},
        {Clave::Libros,
         QStringLiteral("Libros Societarios"),
         QStringLiteral("&Libros Societarios"),
         QStringLiteral("Libros"),
         {QStringLiteral("LIBROS"), QStringLiteral("DETALLELIBROS")},
         QStringLiteral("- Faltan ingresar DATOS DE LIBROS."),
         QStringLiteral("- Falta ingresar Datos de Libros."),
         EstadoLibros,
         Abrir<frmLibros>,
         CopiaLibros()},
        {Clave::Otros,
         QStringLiteral("Otros Datos"),
         QStringLiteral("&Otros Datos"),
         QStringLiteral("Otros"),
         {QStringLiteral("OTROS")},
         QStringLiteral("- Faltan ingresar OTROS DATOS."),
         QStringLiteral("- Faltan ingresar Otros Datos."),
         EstadoOtros,
         Abrir<frmOtros>,
         CopiaOtros()},
    };
    return todas;
}

} // namespace

const QList<Seccion>& Todas() {
    return Lista();
}

// Adding or removing entries can move the others in memory, so pointers from Buscar or Vacias must
// not be kept across a SeccionAgregada's life or end.
SeccionAgregada::SeccionAgregada(Seccion seccion) : clave_(seccion.clave) {
    Lista().append(std::move(seccion));
}

SeccionAgregada::~SeccionAgregada() {
    // Removes every entry with this key, so a listed section that shares the key is removed as
    // well.
    Lista().removeIf([this](const Seccion& s) { return s.clave == clave_; });
}

// Runs each section's state rule except for keys in excepto, and returns pointers into the list in
// list order.
QList<const Seccion*> Vacias(Conexion& base, const ClaveDDJJ& clave,
                             const clsContribuyente& contribuyente, const QStringList& excepto) {
    QList<const Seccion*> vacias;
    for (const Seccion& s : Todas())
        if (!excepto.contains(s.clave) && s.regla(base, clave, contribuyente) == Estado::Vacia)
            vacias << &s;
    return vacias;
}

const Seccion& De(const QString& clave) {
    const Seccion* s = Buscar(clave);
    Q_ASSERT_X(s, "Secciones::De", "a key that is not listed");
    return s ? *s : Todas().first();
}

// With duplicate keys, the earlier entry wins.
const Seccion* Buscar(const QString& clave) {
    for (const Seccion& s : Todas())
        if (s.clave == clave)
            return &s;
    return nullptr;
}

// The tables are concatenated in list order, and duplicates are kept.
QStringList Tablas() {
    QStringList tablas;
    for (const Seccion& s : Todas())
        tablas += s.tablas;
    return tablas;
}

} // namespace Secciones
