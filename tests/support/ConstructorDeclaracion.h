#pragma once
// One declaration filled section by section through the record classes, in the connection
// and under the keys it is given. By default the demo company 30704155294 (Metalúrgica Río
// Cuarto S.A., legal-form group 4, keeps books), 2005, Original, type 1.
//
// Two sets of values: the plain names (Encabezado, Profesional, Informe, Libros, Otros,
// Completa) are what the printed form and the listings show; the names ending in Disquete
// are values that show padding, cutting, zeros and capitals in the submission records;
// Estudio fills a practice's declaration for the benchmarks and the screenshots.
#include "declaration/clsDDJJ.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "records/ClaveDDJJ.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "state/modPrincipal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace plataforma {
class Conexion;
}

class ConstructorDeclaracion {
public:
    static inline const QString kCuit = QStringLiteral("30704155294");
    static inline const QString kNombre = QStringLiteral("Metalúrgica Río Cuarto S.A.");
    static inline const QString kCuitContador = QStringLiteral("20-12345678-6");
    static inline const QString kEmail = QStringLiteral("contable@metalurgica.example");
    static inline const QDateTime kHora{QDate(2006, 3, 15), QTime(14, 27, 9)};
    // The statements' date as the form prints it.
    static inline const QString kFechaEstados = QStringLiteral("31/12/2005");
    static constexpr qint32 kPeriodo = 2005;
    static constexpr qint16 kSecuencia = 0;
    static constexpr quint8 kTipoBalance = 1;

    static ClaveDDJJ Clave(const QString& cuit = kCuit, qint16 secuencia = kSecuencia) {
        return {cuit, kPeriodo, secuencia, kTipoBalance};
    }

    explicit ConstructorDeclaracion(plataforma::Conexion& base, ClaveDDJJ clave = Clave());
    // On the working connection (modPrincipal::BaseDatos).
    static ConstructorDeclaracion Actual(const ClaveDDJJ& clave = Clave());

    plataforma::Conexion& base() const { return *base_; }
    const ClaveDDJJ& clave() const { return clave_; }

    // The working state of this declaration selected, its books complete.
    void Seleccionar() const;

    // A section's record initialised on this declaration (as its class does it, loading the
    // first row where one is stored), not saved.
    template <typename T> T Registro() const {
        T r;
        r.Inicializar(*base_, clave_);
        return r;
    }
    template <typename T> static void Grabar(T registro) { registro.Grabar(); }

    // The header.
    void Encabezado(const QDate& fechaEstados = QDate(2005, 12, 31), const QString& email = kEmail,
                    qint16 numeroBalance = 1, const QDateTime& hora = kHora) const;
    // One entry of the book list.
    void Libro(qint16 tipo, const QString& nombre, const QString& rubrica, const QDate& fecha,
               qint32 folio, qint32 inventario = 0) const;
    // Four books (types 1, 8, 9 and 13), entered in the order of their types.
    void ListaDeLibros() const;
    // Three of those (9, 1, 8), entered out of the order of their descriptions.
    void TresLibros() const;
    // The notes text in rows of 200 characters, as the notes screen keeps it.
    void Notas(const QString& texto) const;
    // 450 letters: three records 06.
    static QString Texto450();

    // --- the printed form's values, each saved ------------------------------------------------
    void Profesional() const;
    void Informe(quint8 tipo = 1, quint8 opinion = 2) const;
    void Libros(quint8 grupo = 4, quint8 llevalibro = 1) const;
    void Otros(qint16 formulario = 713, qint32 verificador = 123456, quint8 moneda = 1) const;
    // Selected, and every section entered and complete.
    void Completa() const;

    // --- the submission records' values; records returned unsaved ---------------------------
    void EncabezadoDisquete(const QString& email = kEmail) const;
    clsProfesional ProfesionalDisquete() const;
    clsInforme InformeDisquete() const;
    clsLibro LibrosDisquete() const;
    clsOtros OtrosDisquete() const;
    // Every section entered and complete.
    void CompletaDisquete() const;

    // --- a practice's declaration, as an accountant types it on the screens -------------------
    // Every section filled, dated from the period; `numeroBalance`; `libros` book entries
    // (types 1, 2, 3, 5, 6, 8, 15, then subsidiary journals); `notas`, the notes text.
    void Estudio(qint16 numeroBalance, int libros, const QString& notas) const;

private:
    clsProfesional ProfesionalBase() const;
    clsInforme InformeBase(quint8 tipo, quint8 opinion) const;
    clsLibro LibrosBase(quint8 grupo, quint8 llevalibro) const;

    plataforma::Conexion* base_;
    ClaveDDJJ clave_;
};
