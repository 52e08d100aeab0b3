/*
 * Turns a report template into HTML and lays it out in pages. Html reads the file, parses the
 * formula slots into a name-to-value map, strips the SI blocks with Condicionales, and passes the
 * rest to a Motor, which expands the REPETIR blocks and replaces each mark with escaped text.
 * Motor reads tables only when a mark or block needs them: first the caller's fixed tables, then
 * the caller-filled names as empty tables, then the fixed statements of TablasReporte run against
 * the database with the selection's key. Each table is read at most once per Html call. Documento
 * wraps Html in a QTextDocument paginated at a fixed resolution.
 */
#include "printing/Reporte.h"

#include "printing/TablasReporte.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextDocument>
#include <cmath>
#include <functional>

using plataforma::ErrorBase;

namespace {

// Resolution at which pages are laid out; Documento turns the page's points (1/72 inch) into this
// unit by multiplying by 96/72.
const double kPuntosPorPulgada = 96;

// Matches {name}, which fills capture 1 only, or {table.column}, which fills both captures; braces
// holding anything else, such as a space, are left as written.
const QRegularExpression& Marca() {
    static const QRegularExpression re(
        QStringLiteral(R"(\{([A-Za-z_][A-Za-z0-9_]*)(?:\.([A-Za-z_][A-Za-z0-9_]*))?\})"));
    return re;
}

// Start of a repeated block; capture 1 is the table name, and REPETIR is matched in any case.
const QRegularExpression& InicioBloque() {
    static const QRegularExpression re(
        QStringLiteral(R"(<!--\s*REPETIR\s+([A-Za-z_][A-Za-z0-9_]*)\s*-->)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& FinBloque() {
    static const QRegularExpression re(QStringLiteral(R"(<!--\s*FIN\s+REPETIR\s*-->)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The conditional blocks go first: what is left out is never read for marks.
QString Condicionales(const QString& plantilla, const QHash<QString, QString>& formulas) {
    // These two are matched with case as written, unlike the REPETIR marks.
    static const QRegularExpression inicio(
        QStringLiteral(R"(<!--\s*SI\s+([A-Za-z_][A-Za-z0-9_]*)\s*-->)"));
    static const QRegularExpression fin(QStringLiteral(R"(<!--\s*FIN\s+SI\s*-->)"));
    QString salida;
    qsizetype pos = 0;
    // Each pass looks at the nearest SI and the nearest FIN SI from pos; the block's text is kept
    // or dropped whole, and pos moves past its end.
    while (true) {
        const QRegularExpressionMatch m = inicio.match(plantilla, pos);
        const QRegularExpressionMatch f = fin.match(plantilla, pos);
        // An end before the next beginning, or with none left, closes nothing.
        if (f.hasMatch() && (!m.hasMatch() || f.capturedStart() < m.capturedStart()))
            throw ErrorBase(Reporte::kErrorCondicion,
                            QStringLiteral("Hay un fin de condición sin su comienzo."));
        // With no start left the rest is copied as is; a stray end was already rejected above.
        if (!m.hasMatch())
            return salida + plantilla.mid(pos);
        // The first end after this start must come before any other start, so SI blocks cannot
        // nest: SI a, SI b, FIN SI, FIN SI fails on a.
        const QRegularExpressionMatch cierre = fin.match(plantilla, m.capturedEnd());
        const QRegularExpressionMatch otro = inicio.match(plantilla, m.capturedEnd());
        if (!cierre.hasMatch() ||
            (otro.hasMatch() && otro.capturedStart() < cierre.capturedStart()))
            throw ErrorBase(Reporte::kErrorCondicion,
                            QStringLiteral("La condición ") + m.captured(1) +
                                QStringLiteral(" no tiene su fin."));
        salida += plantilla.mid(pos, m.capturedStart() - pos);
        // Names are looked up in lower case, as Html stores them, and an unset formula counts as
        // empty. Example: nota=' ' holds ' ', which trims to empty, so its block is dropped.
        if (!formulas.value(m.captured(1).toLower()).trimmed().isEmpty())
            salida += plantilla.mid(m.capturedEnd(), cierre.capturedStart() - m.capturedEnd());
        pos = cierre.capturedEnd();
    }
}

const QRegularExpression& NombreFormula() {
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*$)"));
    return re;
}

QString Texto(const QVariant& valor) {
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::Double) {
        const double d = valor.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
    }
    return valor.toString();
}

// The rows of one table for the selected declaration, every value already as text.
struct Tabla {
    QStringList columnas; // in capitals
    QList<QStringList> filas;
};

// Holds references to the formula map and the selection, so both must outlive it; tablas_ caches
// every table read, so a table used by many marks is queried once.
class Motor {
public:
    Motor(const QHash<QString, QString>& formulas, const std::optional<ClaveDDJJ>& seleccion,
          std::function<plataforma::Conexion&()> base,
          const QHash<QString, Reporte::Tabla>& fijadas)
        : formulas_(formulas), seleccion_(seleccion), base_(std::move(base)) {
        // The caller's tables go in first under capital names, so Leer finds them before looking
        // at the database; their columns are capitalized to match the marks.
        for (auto it = fijadas.cbegin(); it != fijadas.cend(); ++it) {
            Tabla t;
            for (const QString& c : it->columnas)
                t.columnas << c.toUpper();
            t.filas = it->filas;
            tablas_.insert(it.key().toUpper(), t);
        }
    }

    // Plain text is substituted with no current row, so its column marks read row 0; each block's
    // body is substituted once per row of its table. A table with no rows writes nothing for its
    // block.
    QString Generar(const QString& plantilla) {
        QString salida;
        qsizetype pos = 0;
        while (true) {
            const QRegularExpressionMatch inicio = InicioBloque().match(plantilla, pos);
            if (!inicio.hasMatch()) {
                salida += Sustituir(SinFinSuelto(plantilla.mid(pos)), {}, -1);
                return salida;
            }
            salida +=
                Sustituir(SinFinSuelto(plantilla.mid(pos, inicio.capturedStart() - pos)), {}, -1);
            // The first FIN REPETIR after this start closes it; if the body then holds another
            // start, blocks were nested.
            const QRegularExpressionMatch fin = FinBloque().match(plantilla, inicio.capturedEnd());
            if (!fin.hasMatch())
                throw ErrorBase(Reporte::kErrorBloque,
                                QStringLiteral("Falta el fin del bloque que repite ") +
                                    inicio.captured(1) + QStringLiteral("."));
            const QString cuerpo =
                plantilla.mid(inicio.capturedEnd(), fin.capturedStart() - inicio.capturedEnd());
            if (InicioBloque().match(cuerpo).hasMatch())
                throw ErrorBase(Reporte::kErrorBloque,
                                QStringLiteral("Un bloque repetido no puede contener otro."));
            const QString tabla = inicio.captured(1).toUpper();
            const qsizetype filas = Leer(tabla).filas.size();
            for (int i = 0; i < filas; ++i)
                salida += Sustituir(cuerpo, tabla, i);
            pos = fin.capturedEnd();
        }
    }

private:
    // Run on every stretch outside the blocks, so a FIN REPETIR that no start claimed is rejected.
    static const QString& SinFinSuelto(const QString& texto) {
        if (FinBloque().match(texto).hasMatch())
            throw ErrorBase(Reporte::kErrorBloque,
                            QStringLiteral("Hay un fin de bloque sin su comienzo."));
        return texto;
    }

    // One pass over the text: a value put in is never read again as a mark.
    QString Sustituir(const QString& texto, const QString& tablaFila, int fila) {
        QString salida;
        qsizetype pos = 0;
        auto it = Marca().globalMatch(texto);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            salida += QStringView(texto).mid(pos, m.capturedStart() - pos);
            // A mark without a column is a formula, looked up in lower case and empty when unset;
            // one with a column is read in capitals, so {libros.folio} and {LIBROS.FOLIO} read the
            // same cell.
            const QString valor =
                m.captured(2).isEmpty()
                    ? formulas_.value(m.captured(1).toLower())
                    : Columna(m.captured(1).toUpper(), m.captured(2).toUpper(), tablaFila, fila);
            // Every value is escaped, so text from a formula or a table cannot add markup.
            salida += Reporte::Escapar(valor);
            pos = m.capturedEnd();
        }
        salida += QStringView(texto).mid(pos);
        return salida;
    }

    QString Columna(const QString& tabla, const QString& columna, const QString& tablaFila,
                    int fila) {
        const Tabla& t = Leer(tabla);
        const qsizetype c = t.columnas.indexOf(columna);
        // An unknown column is an error even when the table has no rows.
        if (c < 0)
            throw ErrorBase(Reporte::kErrorColumna, QStringLiteral("La tabla ") + tabla +
                                                        QStringLiteral(" no tiene la columna ") +
                                                        columna + QStringLiteral("."));
        // Only the table being repeated reads row fila; every other table, and any table outside a
        // block, reads its first row. Example: inside REPETIR DETALLELIBROS at i = 2,
        // {DETALLELIBROS.X} reads row 2 while {LIBROS.FOLIO} reads row 0.
        const int n = tabla == tablaFila ? fila : 0;
        // A row that does not exist, as in an empty table, or a row shorter than the columns gives
        // empty text rather than an error.
        return n < t.filas.size() && c < t.filas.at(n).size() ? t.filas.at(n).at(c) : QString();
    }

    const Tabla& Leer(const QString& tabla) {
        auto it = tablas_.find(tabla);
        if (it != tablas_.end())
            return *it;
        // A caller-filled name the caller did not give becomes a table with no columns: a block
        // over it writes nothing, and a column mark on it fails with kErrorColumna.
        if (TablasReporte::DelLlamador(tabla))
            return *tablas_.insert(tabla, Tabla{});
        const QString sql = TablasReporte::Sentencia(tabla);
        if (sql.isEmpty())
            throw ErrorBase(Reporte::kErrorTabla, QStringLiteral("El informe lee una tabla "
                                                                 "desconocida: ") +
                                                      tabla + QStringLiteral("."));
        // Without a selection the statement still runs with an empty key, so the column names are
        // known, but the loop below adds no rows.
        const ClaveDDJJ clave = seleccion_.value_or(ClaveDDJJ{});
        // base_ calls Reporte::Base only here, so a report that reads no database table needs no
        // connection.
        QSqlQuery q = base_().Ejecutar(sql, clave.Parametros());
        Tabla t;
        const QSqlRecord r = q.record();
        // Column names come from the result, in capitals, so the statement's aliases are what
        // marks name.
        for (int i = 0; i < r.count(); ++i)
            t.columnas << r.fieldName(i).toUpper();
        while (seleccion_ && q.next()) {
            QStringList fila;
            for (int i = 0; i < r.count(); ++i)
                fila << Texto(q.value(i));
            t.filas << fila;
        }
        return *tablas_.insert(tabla, t);
    }

    // Motor lives only inside one Html call, which owns the map and the Reporte that owns the
    // selection.
    const QHash<QString, QString>& formulas_;
    const std::optional<ClaveDDJJ>& seleccion_;
    std::function<plataforma::Conexion&()> base_;
    QHash<QString, Tabla> tablas_;
};

} // namespace

// Stored under the capital name, so a later FijarTabla of the same name in any case replaces it.
void Reporte::FijarTabla(const QString& nombre, const Tabla& tabla) {
    tablas_.insert(nombre.toUpper(), tabla);
}

// std::array::at throws std::out_of_range for a slot outside 0 to kFormulas - 1.
void Reporte::FijarFormula(int slot, const QString& texto) {
    formulas_.at(slot) = texto;
}

const QString& Reporte::Formula(int slot) const {
    return formulas_.at(slot);
}

void Reporte::VaciarFormulas() {
    for (QString& f : formulas_)
        f.clear();
    tablas_.clear();
}

plataforma::Conexion& Reporte::Base() const {
    if (!base_)
        throw ErrorBase(kErrorTabla, QStringLiteral("No hay una base de datos abierta."));
    return *base_;
}

QString Reporte::Html() const {
    QFile archivo(archivo_);
    // An empty path fails the same way as a file that cannot be opened.
    if (archivo_.isEmpty() || !archivo.open(QIODevice::ReadOnly))
        throw ErrorBase(kErrorArchivo, QStringLiteral("No se puede abrir el archivo del informe ") +
                                           QDir::toNativeSeparators(archivo_) +
                                           QStringLiteral("."));
    const QString plantilla = QString::fromUtf8(archivo.readAll());

    QHash<QString, QString> formulas;
    // Empty slots are skipped; each other slot must read name='value'. Example: titulo = 'Balance'
    // gives the key titulo and the value Balance; a slot with no '=' takes its whole text as the
    // name with an empty value, and fails.
    for (const QString& f : formulas_) {
        if (f.isEmpty())
            continue;
        const qsizetype igual = f.indexOf(QLatin1Char('='));
        const QString nombre = f.left(igual).trimmed();
        const QString valor = igual < 0 ? QString() : f.mid(igual + 1).trimmed();
        if (!NombreFormula().match(nombre).hasMatch() || valor.size() < 2 ||
            !valor.startsWith(QLatin1Char('\'')) || !f.endsWith(QLatin1Char('\'')))
            throw ErrorBase(kErrorFormula,
                            QStringLiteral("Fórmula mal formada: ") + f + QStringLiteral("."));
        // Everything between the first and the last quote: a quote inside a value is kept.
        formulas.insert(nombre.toLower(), f.mid(igual + 1).trimmed().chopped(1).mid(1));
    }
    Motor motor(formulas, seleccion_, [this]() -> plataforma::Conexion& { return Base(); },
                tablas_);
    // Conditionals are resolved on the raw template before Motor runs, so marks inside a dropped
    // block are never looked up and a table named only there is never queried.
    return motor.Generar(Condicionales(plantilla, formulas));
}

QPageLayout Reporte::Pagina() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

// The pages are laid out at a fixed resolution, so that the preview, the printer and the PDF
// break them at the same places; each of them scales a page onto its own.
std::unique_ptr<QTextDocument> Reporte::Documento() const {
    // One 1 by 1 image is the layout device for every call; 96 dots per inch is about 3780 dots
    // per meter.
    static QImage medida = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kPuntosPorPulgada / 0.0254));
        i.setDotsPerMeterY(qRound(kPuntosPorPulgada / 0.0254));
        return i;
    }();
    auto documento = std::make_unique<QTextDocument>();
    documento->documentLayout()->setPaintDevice(&medida);
    QFont letra = QGuiApplication::font();
    letra.setPointSizeF(9.5);
    // Letters drawn one glyph each: with shaping the font joins "fi" into the ligature "ﬁ",
    // and the PDF's text, searched or copied, would read "veriﬁcador". The templates' fonts
    // inherit the strategy.
    letra.setStyleStrategy(QFont::PreferNoShaping);
    documento->setDefaultFont(letra);
    documento->setHtml(Html());
    // The printable area in points times 96/72: A4 less 15 mm on each side is about 510 by 757
    // points, so a page is about 680 by 1009 layout units.
    documento->setPageSize(Pagina().paintRect(QPageLayout::Point).size() * kPuntosPorPulgada /
                           72.0);
    return documento;
}

QString Reporte::Escapar(const QString& valor) {
    QString t = valor.toHtmlEscaped();
    // CR LF, LF CR and a lone CR each become one LF before LF becomes <br />, so a pair gives one
    // break, not two: a\r\nb\rc gives a<br />b<br />c.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QStringLiteral("\n"), QStringLiteral("<br />"));
    return t;
}
