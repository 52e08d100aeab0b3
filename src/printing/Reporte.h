#pragma once
// The report engine. A report file is an HTML template (the rich-text subset that
// QTextDocument reads) in the program's folder, with three kinds of mark:
//   {nombre}              the value of the formula of that name (any case); empty when unset
//   {TABLA.COLUMNA}       a column of the declaration's first row in a table of TablasReporte
//   <!-- REPETIR TABLA --> ... <!-- FIN REPETIR -->
//                         the text between, once per row of that table; inside it
//                         {TABLA.COLUMNA} reads the row being written
//   <!-- SI nombre --> ... <!-- FIN SI -->
//                         the text between only when the formula of that name has a value
//                         (a row that the declaration has nothing for is left out)
// A table is one of TablasReporte, read from the database, or one the caller gives with
// FijarTabla (rows the caller has already worked out, such as the pages of a list).
// The declaration is chosen by its four keys, bound as parameters. Every value is
// HTML-escaped and its line breaks kept, so no value can change the report's markup.
#include "records/ClaveDDJJ.h"
#include "platform/Conexion.h"

#include <QHash>
#include <QPageLayout>
#include <QStringList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;

class Reporte {
public:
    static constexpr int kFormulas = 101; // slots 0 to 100

    // The engine's error numbers (plataforma::ErrorBase::numero()).
    static constexpr int kErrorArchivo = 20501; // the report file is missing or unreadable
    static constexpr int kErrorTabla = 20502;   // a table outside the fixed list
    static constexpr int kErrorColumna = 20503; // a column the table does not have
    static constexpr int kErrorBloque = 20504;  // a repeated block without its end
    static constexpr int kErrorFormula = 20505; // a slot not of the form nombre='valor'
    static constexpr int kErrorCondicion = 20506; // a conditional block without its end

    // Full path of the report file.
    void FijarArchivo(const QString& ruta) { archivo_ = ruta; }
    const QString& Archivo() const { return archivo_; }

    // The declaration whose rows the report reads.
    void FijarSeleccion(const ClaveDDJJ& clave) { seleccion_ = clave; }
    const std::optional<ClaveDDJJ>& Seleccion() const { return seleccion_; }

    // The database the report reads; with none given, reading a table fails.
    void FijarBase(plataforma::ConexionPtr base) { base_ = std::move(base); }

    // A table the caller fills: its columns (any case) and its rows, every value as text.
    // A name given here hides the database table of the same name.
    struct Tabla {
        QStringList columnas;
        QList<QStringList> filas;
    };
    void FijarTabla(const QString& nombre, const Tabla& tabla);
    const QHash<QString, Tabla>& TablasFijadas() const { return tablas_; }

    // A slot holds one formula text: the name, "=" and the value between single quotes.
    void FijarFormula(int slot, const QString& texto);
    const QString& Formula(int slot) const;
    // Empties the 101 slots and forgets the tables the caller gave.
    void VaciarFormulas();

    // The report's HTML with every mark replaced. Throws plataforma::ErrorBase with the
    // engine's numbers, or the database's.
    QString Html() const;
    // The report laid out in pages of Pagina(), ready for the preview, a printer or a PDF.
    std::unique_ptr<QTextDocument> Documento() const;
    // The page of every report: A4 portrait, 15 mm margins.
    static QPageLayout Pagina();

    // A value as report text: HTML-escaped, each line break a <br />.
    static QString Escapar(const QString& valor);

private:
    plataforma::Conexion& Base() const;

    QString archivo_;
    std::optional<ClaveDDJJ> seleccion_;
    plataforma::ConexionPtr base_;
    std::array<QString, kFormulas> formulas_;
    QHash<QString, Tabla> tablas_;
};
