/*
 * Test helpers that write one declaration into the database through the record classes and point
 * the global working state at it. Each record class is initialised on modPrincipal::BaseDatos,
 * filled through its setters and saved with Grabar, so BaseDatos must be open before any helper
 * runs. The sections share the cuit, period, sequence and balance-type key, so records written by
 * separate calls belong to one declaration. Completa runs the selection and every section with
 * their defaults. The parameterised helpers let a test write a section with missing or unusual
 * values.
 */
#pragma once
// A declaration of the demo legal person 30704155294 (Metalúrgica Río Cuarto S.A., group 4,
// keeps books), filled through the record classes, and the working state that selects it.
#include "state/modPrincipal.h"
#include "declaration/clsDDJJ.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "report_books/clsNotas.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Declaracion {

// kCuit, kPeriodo, kSecuencia and kTipoBalance form the key that every section below passes to
// Inicializar.
inline const QString kCuit = QStringLiteral("30704155294");
inline const QString kNombre = QStringLiteral("Metalúrgica Río Cuarto S.A.");
inline const QString kCuitContador = QStringLiteral("20-12345678-6");
inline const QDateTime kHora(QDate(2006, 3, 15), QTime(14, 27, 9));
inline const QString kFechaEstados = QStringLiteral("31/12/2005");
constexpr qint32 kPeriodo = 2005;
constexpr qint16 kSecuencia = 0;
constexpr quint8 kTipoBalance = 1;

// The working state of a selected declaration whose books are complete.
inline void Seleccionar() {
    // Fills only the globals that mark the declaration as selected; it writes no record.
    modPrincipal::CuitActual = kCuit;
    modPrincipal::PeriodoActual = kPeriodo;
    modPrincipal::SecuenciaActual = kSecuencia;
    modPrincipal::TipoBalanceActual = kTipoBalance;
    // Group 4 and LlevaLibros 1 match the defaults that Libros() saves, so the working state and
    // the books record agree.
    modPrincipal::GrupoFormaJuridica = 4;
    modPrincipal::LlevaLibros = 1;
    modPrincipal::EstadoLibros = 1;
    modPrincipal::FormaJuridicaVerificada = true;
}

inline void Encabezado() {
    clsDDJJ d;
    // The header is initialised by the CUIT alone; period, sequence and balance type are then set
    // as fields, unlike the sections, which receive the full key.
    d.Inicializar(*modPrincipal::BaseDatos, kCuit);
    d.setPeriodo(kPeriodo);
    d.setSecuencia(kSecuencia);
    d.setTipobalance(kTipoBalance);
    d.setNumeroBalance(1);
    d.setFechaEstados(QDate(2005, 12, 31));
    d.setEmail(QStringLiteral("contable@metalurgica.example"));
    d.setHora(kHora);
    d.Grabar();
}

// The defaults give a complete section; a zero formulario, verificador or moneda leaves that item
// missing, which the refusal tests rely on.
inline void Otros(qint16 formulario = 713, qint32 verificador = 123456, quint8 moneda = 1) {
    clsOtros o;
    o.Inicializar(*modPrincipal::BaseDatos, {kCuit, kPeriodo, kSecuencia, kTipoBalance});
    o.setFormulario(formulario);
    o.setNVerificador(verificador);
    o.setMoneda(moneda);
    o.Grabar();
}

// The form's tests pair tipo 1 with the audit-report text and tipo 0 with the certification text;
// by default the opinion is 2.
inline void Informe(quint8 tipo = 1, quint8 opinion = 2) {
    clsInforme i;
    i.Inicializar(*modPrincipal::BaseDatos, {kCuit, kPeriodo, kSecuencia, kTipoBalance});
    i.setTipoInforme(tipo);
    i.setOpinion(opinion);
    // Alcance is 1 only for tipo 1 with an opinion other than 2. The defaults 1 and 2 give 0, tipo
    // 1 with opinion 3 gives 1, and tipo 0 gives 0 whatever the opinion.
    i.setAlcance(tipo == 1 && opinion != 2 ? 1 : 0);
    i.setFechainforme(QDate(2006, 3, 10));
    i.setFechalegal(QDate(2006, 3, 14));
    i.setFechavenci(QDate(2006, 5, 15));
    i.Grabar();
}

// The registration number and contract end are fixed; only the legal-form group and the kept-books
// flag vary between tests.
inline void Libros(quint8 grupo = 4, quint8 llevalibro = 1) {
    clsLibro l;
    l.Inicializar(*modPrincipal::BaseDatos, {kCuit, kPeriodo, kSecuencia, kTipoBalance});
    l.setFormajuridica(grupo);
    l.setLlevalibro(llevalibro);
    l.setNroinscripcion(QStringLiteral("12345"));
    l.setFechafincontrato(QDate(2050, 12, 31));
    l.Grabar();
}

// Writes one book row under the declaration's key. An empty nombre leaves only the type to name
// the book, as the form's expected texts show.
inline void Libro(qint16 tipo, const QString& nombre, const QString& rubrica, const QDate& fecha,
                  qint32 folio, qint32 inventario = 0) {
    clsDetalleLibros d;
    d.Inicializar(*modPrincipal::BaseDatos, {kCuit, kPeriodo, kSecuencia, kTipoBalance});
    d.setTipolibro(tipo);
    d.setNombrelibro(nombre);
    d.setNrorubrica(rubrica);
    d.setFecharubrica(fecha);
    d.setUltimofolio(folio);
    d.setNroinventario(inventario);
    d.Grabar();
}

// Four books, listed in the order of their types.
inline void ListaDeLibros() {
    // Types 1, 8, 9 and 13, each with its own rubric, date and folio, so that every field tells
    // the rows apart; only type 8 has an inventory number.
    Libro(1, QString(), QStringLiteral("A000123"), QDate(2000, 5, 2), 45);
    Libro(8, QString(), QStringLiteral("B000045"), QDate(2001, 4, 2), 120, 17);
    Libro(9, QStringLiteral("Caja chica"), QStringLiteral("C000007"), QDate(2002, 1, 3), 9);
    Libro(13, QStringLiteral("Ventas"), QStringLiteral("D000070"), QDate(2003, 2, 4), 300);
}

// The accountant's CUIT is stored hyphenated, as written.
inline void Profesional() {
    clsProfesional p;
    p.Inicializar(*modPrincipal::BaseDatos, {kCuit, kPeriodo, kSecuencia, kTipoBalance});
    p.setProfesional(QStringLiteral("Gómez, Ana María"));
    p.setCuitContador(kCuitContador);
    p.setCuitEstudio(QStringLiteral("30-71234560-4"));
    p.setConsejo(5);
    p.setNumero(4321);
    p.Grabar();
}

// Every section entered and complete.
inline void Completa() {
    // Selection, header, then each section. Tests that build a partial declaration call these same
    // helpers one by one.
    Seleccionar();
    Encabezado();
    Otros();
    Informe();
    Libros();
    ListaDeLibros();
    Profesional();
}

} // namespace Declaracion
