/*
 * Builds a test declaration in the database for one ClaveDDJJ, and each method fills one record
 * type with fixed values and saves it. The *Base methods set the fields that the printed-form set
 * and the submission set share, and each set then adds its own fields. Completa first points the
 * modPrincipal globals at the key and then writes the printed-form set. CompletaDisquete writes
 * the submission set, and Estudio writes a practice's set whose dates follow the key's period.
 */
#include "ConstructorDeclaracion.h"

#include "declaration/clsDDJJ.h"
#include "platform/Conexion.h"
#include "report_books/clsDetalleLibros.h"
#include "state/modPrincipal.h"

#include <QList>
#include <iterator>

namespace {

// One row of the demo book table; its strings are UTF-8 and become QString only when passed to
// Libro.
struct FilaLibro {
    qint16 tipo;
    const char* nombre;
    const char* rubrica;
    QDate fecha;
    qint32 folio;
    qint32 inventario;
};

// The demo company's books, by type: Diario, Inventario y Balances, Caja chica, Ventas.
const FilaLibro kLibros[] = {
    {1, "", "A000123", QDate(2000, 5, 2), 45, 0},
    {8, "", "B000045", QDate(2001, 4, 2), 120, 17},
    {9, "Caja chica", "C000007", QDate(2002, 1, 3), 9, 0},
    {13, "Ventas", "D000070", QDate(2003, 2, 4), 300, 0},
};

} // namespace

// Only a pointer to the connection is kept, so the connection must outlive this builder and every
// copy of it.
ConstructorDeclaracion::ConstructorDeclaracion(plataforma::Conexion& base, ClaveDDJJ clave)
    : base_(&base), clave_(std::move(clave)) {}

ConstructorDeclaracion ConstructorDeclaracion::Actual(const ClaveDDJJ& clave) {
    // Dereferences the global connection, which must already be set when this is called.
    return ConstructorDeclaracion(*modPrincipal::BaseDatos, clave);
}

// Points the modPrincipal current-declaration globals at this key and fixes the legal-form group
// and book state, so code that reads those globals sees this declaration.
void ConstructorDeclaracion::Seleccionar() const {
    modPrincipal::CuitActual = clave_.cuit;
    modPrincipal::PeriodoActual = clave_.periodo;
    modPrincipal::SecuenciaActual = clave_.secuencia;
    modPrincipal::TipoBalanceActual = quint8(clave_.tipobalance);
    modPrincipal::GrupoFormaJuridica = 4;
    modPrincipal::LlevaLibros = 1;
    modPrincipal::EstadoLibros = 1;
    modPrincipal::FormaJuridicaVerificada = true;
}

void ConstructorDeclaracion::Encabezado(const QDate& fechaEstados, const QString& email,
                                        qint16 numeroBalance, const QDateTime& hora) const {
    clsDDJJ d;
    d.Inicializar(*base_, clave_.cuit);
    d.setPeriodo(clave_.periodo);
    d.setSecuencia(clave_.secuencia);
    d.setTipobalance(quint8(clave_.tipobalance));
    d.setNumeroBalance(numeroBalance);
    d.setFechaEstados(fechaEstados);
    d.setEmail(email);
    d.setHora(hora);
    d.Grabar();
}

void ConstructorDeclaracion::Libro(qint16 tipo, const QString& nombre, const QString& rubrica,
                                   const QDate& fecha, qint32 folio, qint32 inventario) const {
    auto d = Registro<clsDetalleLibros>();
    d.setTipolibro(tipo);
    d.setNombrelibro(nombre);
    d.setNrorubrica(rubrica);
    d.setFecharubrica(fecha);
    d.setUltimofolio(folio);
    d.setNroinventario(inventario);
    d.Grabar();
}

void ConstructorDeclaracion::ListaDeLibros() const {
    for (const FilaLibro& l : kLibros)
        Libro(l.tipo, QString::fromUtf8(l.nombre), QString::fromUtf8(l.rubrica), l.fecha, l.folio,
              l.inventario);
}

void ConstructorDeclaracion::TresLibros() const {
    // Indices 2, 0, 1 write Caja chica, Diario and Inventario y Balances in that order and leave
    // out Ventas.
    for (int i : {2, 0, 1}) {
        const FilaLibro& l = kLibros[i];
        Libro(l.tipo, QString::fromUtf8(l.nombre), QString::fromUtf8(l.rubrica), l.fecha, l.folio,
              l.inventario);
    }
}

void ConstructorDeclaracion::Notas(const QString& texto) const {
    // Splits the text into rows of 200 characters numbered from 1, so Texto450 gives rows 1, 2 and
    // 3 of 200, 200 and 50 characters; empty text writes no row.
    for (qsizetype desde = 0, orden = 1; desde < texto.size(); desde += 200, ++orden)
        base_->Ejecutar(QStringLiteral("INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                       "ORDEN, DETALLE) VALUES (?, ?, ?, ?, ?, ?)"),
                        clave_.Parametros() + QVariantList{orden, texto.mid(desde, 200)});
}

QString ConstructorDeclaracion::Texto450() {
    // Characters cycle through the lowercase alphabet: positions 0, 25 and 26 give 'a', 'z' and
    // 'a'.
    QString t;
    for (int i = 0; i < 450; ++i)
        t += QChar(u'a' + i % 26);
    return t;
}

// --- the values both sets share ---------------------------------------------------------------

clsProfesional ConstructorDeclaracion::ProfesionalBase() const {
    auto p = Registro<clsProfesional>();
    p.setProfesional(QStringLiteral("Gómez, Ana María"));
    p.setCuitContador(kCuitContador);
    p.setCuitEstudio(QStringLiteral("30-71234560-4"));
    p.setConsejo(5);
    return p;
}

clsInforme ConstructorDeclaracion::InformeBase(quint8 tipo, quint8 opinion) const {
    // Both the printed-form set and the submission set start from these report fields, and Informe
    // and InformeDisquete each add the scope.
    auto i = Registro<clsInforme>();
    i.setTipoInforme(tipo);
    i.setOpinion(opinion);
    i.setFechainforme(QDate(2006, 3, 10));
    // Not the official date for a closing in 2005: marked as another date.
    i.setFechavenci(QDate(2006, 5, 15));
    i.setMarcafecha(1);
    return i;
}

clsLibro ConstructorDeclaracion::LibrosBase(quint8 grupo, quint8 llevalibro) const {
    // The contract end date is fixed; each caller sets its own inscription number because the two
    // sets differ there.
    auto l = Registro<clsLibro>();
    l.setFormajuridica(grupo);
    l.setLlevalibro(llevalibro);
    l.setFechafincontrato(QDate(2050, 12, 31));
    return l;
}

// --- the printed form's values ----------------------------------------------------------------

void ConstructorDeclaracion::Profesional() const {
    clsProfesional p = ProfesionalBase();
    // Only the printed-form professional carries a number; the submission one gets tomo and folio
    // instead.
    p.setNumero(4321);
    p.Grabar();
}

void ConstructorDeclaracion::Informe(quint8 tipo, quint8 opinion) const {
    clsInforme i = InformeBase(tipo, opinion);
    // Scope is 1 only for report type 1 with an opinion other than 2: (1,1) gives 1, while (1,2)
    // and (2,1) give 0.
    i.setAlcance(tipo == 1 && opinion != 2 ? 1 : 0);
    i.setFechalegal(QDate(2006, 3, 14));
    i.Grabar();
}

void ConstructorDeclaracion::Libros(quint8 grupo, quint8 llevalibro) const {
    clsLibro l = LibrosBase(grupo, llevalibro);
    l.setNroinscripcion(QStringLiteral("12345"));
    l.Grabar();
}

void ConstructorDeclaracion::Otros(qint16 formulario, qint32 verificador, quint8 moneda) const {
    // Unlike OtrosDisquete, this saves at once with the caller's form, verifier and currency.
    auto o = Registro<clsOtros>();
    o.setFormulario(formulario);
    o.setNVerificador(verificador);
    o.setMoneda(moneda);
    o.Grabar();
}

void ConstructorDeclaracion::Completa() const {
    // Seleccionar runs first so that the globals name the key the records are written under; the
    // other calls use their default arguments.
    Seleccionar();
    Encabezado();
    Otros();
    Informe();
    Libros();
    ListaDeLibros();
    Profesional();
}

// --- the submission records' values -----------------------------------------------------------

void ConstructorDeclaracion::EncabezadoDisquete(const QString& email) const {
    Encabezado(QDate(2005, 6, 30), email);
}

clsProfesional ConstructorDeclaracion::ProfesionalDisquete() const {
    clsProfesional p = ProfesionalBase();
    p.setTomo(12);
    p.setFolio(345);
    return p;
}

clsInforme ConstructorDeclaracion::InformeDisquete() const {
    clsInforme i = InformeBase(1, 1);
    i.setAlcance(1);
    i.setMarcafecha(1);
    return i;
}

clsLibro ConstructorDeclaracion::LibrosDisquete() const {
    // Legal-form group 4 with books kept, plus the authorization and registry data the submission
    // records carry.
    clsLibro l = LibrosBase(4, 1);
    l.setSubdiarios(1);
    l.setAutoridad(QStringLiteral("Inspección General de Justicia"));
    l.setNroautorizacion(QStringLiteral("4567"));
    l.setFechaautorizacion(QDate(2004, 8, 1));
    l.setInscripta(1);
    l.setRegistro(QStringLiteral("Registro Público de Comercio"));
    l.setLibro(12);
    l.setFolio(3456);
    l.setLey(195501984);
    l.setNroinscripcion(QStringLiteral("ins-12345"));
    return l;
}

clsOtros ConstructorDeclaracion::OtrosDisquete() const {
    auto o = Registro<clsOtros>();
    o.setFormulario(713);
    o.setNVerificador(4521);
    o.setMoneda(1);
    return o;
}

void ConstructorDeclaracion::CompletaDisquete() const {
    // Does not call Seleccionar, so any caller that needs the globals must set them itself.
    EncabezadoDisquete();
    Grabar(ProfesionalDisquete());
    Grabar(InformeDisquete());
    Grabar(LibrosDisquete());
    TresLibros();
    Notas(Texto450());
    Grabar(OtrosDisquete());
}

// --- a practice's declaration ----------------------------------------------------------------

void ConstructorDeclaracion::Estudio(qint16 numeroBalance, int libros, const QString& notas) const {
    // Dates follow the key's period: with period 2019 the statements close on 2019-12-31, and the
    // header time, report and due dates fall in 2020.
    const int p = clave_.periodo;
    Encabezado(QDate(p, 12, 31), QStringLiteral("estudio@gomez.com.ar"), numeroBalance,
               QDateTime(QDate(p + 1, 3, 1), QTime(10, 20, 30)));
    auto profesional = Registro<clsProfesional>();
    profesional.setProfesional(QStringLiteral("Gómez, Ana"));
    profesional.setCuitContador(QStringLiteral("20-27458913-3"));
    profesional.setConsejo(5);
    profesional.setNumero(123456);
    profesional.Grabar();
    auto informe = Registro<clsInforme>();
    informe.setTipoInforme(1);
    informe.setOpinion(3);
    informe.setAlcance(1);
    informe.setFechainforme(QDate(p + 1, 3, 10));
    informe.setFechalegal(QDate(p + 1, 3, 20));
    informe.setFechavenci(QDate(p + 1, 5, 16));
    informe.setMarcafecha(1);
    informe.Grabar();
    auto libro = Registro<clsLibro>();
    libro.setFormajuridica(4);
    libro.setSubdiarios(1);
    libro.setLlevalibro(1);
    libro.setIngresotodos(1);
    libro.setNroinscripcion(QStringLiteral("IGJ-77"));
    libro.setFechafincontrato(QDate(2090, 1, 31));
    libro.Grabar();
    // The first seven books take these types in order, and any further book gets type 13 as a
    // named subdiary.
    static const qint16 tipos[] = {1, 2, 3, 5, 6, 8, 15};
    for (int n = 0; n < libros; ++n) {
        // With libros 9, books 7 and 8 get type 13 and are named "Subdiario 7" and "Subdiario 8".
        const qint16 tipo = n < int(std::size(tipos)) ? tipos[n] : qint16(13);
        // The rubrica pads n+1 to six digits, so book 0 gets "B000001"; the folio counts up from
        // 120, and only type 8 carries inventory 3.
        Libro(tipo, tipo == 13 ? QStringLiteral("Subdiario %1").arg(n) : QString(),
              QStringLiteral("B%1").arg(n + 1, 6, 10, QLatin1Char('0')), QDate(2020, 2, 1), 120 + n,
              tipo == 8 ? 3 : 0);
    }
    Notas(notas);
    Otros(713, 4321, 2);
}
