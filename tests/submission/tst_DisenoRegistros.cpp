// The layout of records 01 to 08 three times over: the tables of docs/formato-presentacion.md,
// the generation's layout and the checker's own (velmora-verificar), field by field.
#include "Diseno.h"
#include "platform/Version.h"
#include "records/Esquema.h"
#include "submission/DisenoRegistros.h"
#include "submission/Windows1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <iterator>

namespace {

// One field as the document writes it: "14-53|40|texto 40", a literal with its text.
QString Campo(int desde, int ancho, const QString& clase) {
    // A width of one is written as a single position and anything wider as first-last inclusive.
    // For example, desde 14 and ancho 40 give "14-53", so the whole entry reads "14-53|40|texto
    // 40". Writer, checker and document entries all go through this one function so their strings
    // can be compared as they are.
    const QString posiciones = ancho == 1
                                   ? QString::number(desde)
                                   : QStringLiteral("%1-%2").arg(desde).arg(desde + ancho - 1);
    return posiciones + QLatin1Char('|') + QString::number(ancho) + QLatin1Char('|') + clase;
}

// The record's length in its heading, its fields and each field's description, from the
// document.
struct Documentado {
    // The count in the heading's parentheses, or 0 when the record had no matching heading.
    int largo = 0;
    // One entry per table row, in document order, in the form Campo builds.
    QStringList campos;
    // Each row's fourth column, trimmed and kept at the same index as its entry in campos, so
    // index i in both lists is the same row.
    QStringList contenidos;
};

// Returns the records keyed by number. If the document cannot be opened the map is empty, so
// value() yields a Documentado with no fields and the test's first QVERIFY fails.
QMap<int, Documentado> LeerDocumento() {
    QFile f(QStringLiteral(VELMORA_SOURCE_DIR "/docs/formato-presentacion.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only one digit after "Registro 0" is captured, so headings for records 01 to 09 match. The
    // second capture is the record's length.
    static const QRegularExpression titulo(
        QStringLiteral("^### Registro 0(\\d) — .* \\((\\d+) caracteres\\)$"));
    // The width column must be all digits, so the table's header row and its dashed separator row
    // never match and are skipped.
    static const QRegularExpression fila(
        QStringLiteral("^\\| ([\\d-]+) \\| (\\d+) \\| ([^|]+) \\| ([^|]*) \\|$"));
    // Takes the text between backticks. If the description is not exactly one backtick span, the
    // capture is empty and the class becomes "literal " with nothing after it.
    static const QRegularExpression literal(QStringLiteral("^`([^`]*)`$"));
    QMap<int, Documentado> registros;
    // 0 means no record section is open, and table rows seen in that state are ignored.
    int actual = 0;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Any heading, at any level, resets actual. A heading that is not a record title therefore
        // closes the current record, so a later table is not added to it.
        if (linea.startsWith(QLatin1String("#"))) {
            const auto t = titulo.match(linea);
            actual = t.hasMatch() ? t.captured(1).toInt() : 0;
            if (actual)
                registros[actual].largo = t.captured(2).toInt();
            continue;
        }
        const auto m = fila.match(linea);
        if (!actual || !m.hasMatch())
            continue;
        QString clase = m.captured(3).trimmed();
        if (clase == QLatin1String("literal"))
            clase += QLatin1Char(' ') + literal.match(m.captured(4).trimmed()).captured(1);
        const int ancho = m.captured(2).toInt();
        // Only the start position is read: "14-53" gives 14 and "1" gives 1. Campo rebuilds the
        // end from the width, so a row whose end position disagrees with its width fails the
        // comparison.
        const int desde = m.captured(1).section(QLatin1Char('-'), 0, 0).toInt();
        registros[actual].campos << Campo(desde, ancho, clase);
        registros[actual].contenidos << m.captured(4).trimmed();
    }
    return registros;
}

// The document's classes of field.
enum class Doc { Literal, Texto, Numero, Fecha, Hora, Cuit, Mayusculas };

// The class as the document writes it: a literal with its text, a numeric field of one digit
// is a "dígito", the widths of texts and numbers.
QString Documentada(Doc clase, int ancho, const char* texto) {
    // Produces the vocabulary of the document's class column so that layout fields can be compared
    // string for string with the table.
    switch (clase) {
    case Doc::Literal:
        return QStringLiteral("literal ") + QString::fromUtf8(texto);
    case Doc::Texto:
        return QStringLiteral("texto %1").arg(ancho);
    case Doc::Numero:
        // A width of 1 gives "dígito" and any other width gives "número" with the width, e.g.
        // "número 6".
        return ancho == 1 ? QStringLiteral("dígito") : QStringLiteral("número %1").arg(ancho);
    case Doc::Fecha:
        return QStringLiteral("fecha");
    case Doc::Hora:
        return QStringLiteral("hora");
    case Doc::Cuit:
        return QStringLiteral("CUIT");
    case Doc::Mayusculas:
        return QStringLiteral("mayúsculas %1").arg(ancho);
    }
    // Reached only for a value outside the enum.
    return {};
}

// Each kind of the writer (DisenoRegistros::Clase, in its order) and of the checker
// (Diseno::Clase, in its order) as the document names it.
constexpr Doc DelEscritor[] = {Doc::Literal, Doc::Texto,      Doc::Numero, Doc::Numero,
                               Doc::Numero,  Doc::Fecha,      Doc::Hora,   Doc::Cuit,
                               Doc::Cuit,    Doc::Mayusculas, Doc::Numero};
// Ties the array length to the writer's last enumerator, Codigo. Adding an enumerator after it
// without a matching entry here stops compilation.
static_assert(std::size(DelEscritor) == std::size_t(DisenoRegistros::Clase::Codigo) + 1);
constexpr Doc DelVerificador[] = {Doc::Literal, Doc::Texto,  Doc::Mayusculas,
                                  Doc::Texto,   Doc::Numero, Doc::Fecha,
                                  Doc::Hora,    Doc::Cuit,   Doc::Cuit};
// The same check for the checker, whose last enumerator is CuitOCeros.
static_assert(std::size(DelVerificador) == std::size_t(Diseno::Clase::CuitOCeros) + 1);

} // namespace

class tst_DisenoRegistros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentoEscritorYVerificador_data();
    void documentoEscritorYVerificador();
    void columnasEnSuAncho();
    void disenoPorVersion();
    void componer_data();
    void componer();
};

// One row per record, 01 to 08.
void tst_DisenoRegistros::documentoEscritorYVerificador_data() {
    QTest::addColumn<int>("numero");
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("registro 0%d", n) << n;
}

// Compares one record's layout three ways: the document against the writer's layout, then the
// document against the checker's, each by length, by positions and classes, and by the description
// of each field.
void tst_DisenoRegistros::documentoEscritorYVerificador() {
    QFETCH(int, numero);
    const Documentado doc = LeerDocumento().value(numero);
    QVERIFY(!doc.campos.isEmpty());

    const DisenoRegistros::Registro& escritor = DisenoRegistros::De(numero);
    QCOMPARE(escritor.numero, numero);
    QStringList campos;
    // The writer's fields hold only widths, so positions are accumulated from 1. For example,
    // widths 2 and 40 give "1-2" and "3-42".
    int desde = 1;
    for (const DisenoRegistros::Campo& c : escritor.campos) {
        campos << Campo(desde, c.ancho, Documentada(DelEscritor[int(c.clase)], c.ancho, c.texto));
        desde += c.ancho;
    }
    QCOMPARE(escritor.largo, doc.largo);
    QCOMPARE(campos, doc.campos);
    // Each field's description in the document names it as the writer does.
    for (qsizetype i = 0; i < escritor.campos.size(); ++i)
        QVERIFY2(doc.contenidos.at(i).contains(QString::fromUtf8(escritor.campos[i].texto)),
                 qPrintable(doc.contenidos.at(i)));

    // A two-character C string, "0" followed by the record's digit; "03" for record 3. One digit
    // is enough because numero is at most 8.
    const char tipo[] = {'0', char('0' + numero), '\0'};
    const Diseno::Registro* verificador = Diseno::De(tipo);
    QVERIFY(verificador);
    campos.clear();
    // The checker's fields carry their own start positions, so these are compared with the
    // document directly instead of being recomputed.
    for (const Diseno::Campo& c : verificador->campos)
        campos << Campo(c.desde, c.ancho,
                        Documentada(DelVerificador[int(c.clase)], c.ancho, c.texto));
    QCOMPARE(verificador->largo, doc.largo);
    QCOMPARE(campos, doc.campos);
    // ... and as the checker does, which names it so in its report.
    for (qsizetype i = 0; i < verificador->campos.size(); ++i)
        QVERIFY2(doc.contenidos.at(i).contains(QString::fromUtf8(verificador->campos[i].texto)),
                 qPrintable(doc.contenidos.at(i)));
}

// A stored text column the file sends fits its field as wide as the column, so nothing typed
// is lost on the way; the accountant's name alone is wider than its field, and record 03
// sends its first 40 characters.
void tst_DisenoRegistros::columnasEnSuAncho() {
    // Database columns allowed to be wider than the field that sends them. Componer cuts these to
    // the field's width.
    const QStringList cortadas{QStringLiteral("PROFESIONAL.PROFESIONAL")};
    int columnas = 0;
    // Walks every field of every record, checking only those that name a database column. Fields
    // with no column, such as literals and computed values, are skipped.
    for (const DisenoRegistros::Registro& r : DisenoRegistros::Registros())
        for (const DisenoRegistros::Campo& c : r.campos) {
            if (!c.columna)
                continue;
            ++columnas;
            const QString nombre = QString::fromLatin1(c.columna);
            // The name is "TABLE.COLUMN": section 0 is the table and section 1 is the column.
            const Esquema::Columna* columna =
                Esquema::De(nombre.section(u'.', 0, 0)).Buscar(nombre.section(u'.', 1));
            // The column must exist in the schema and be of type text. Otherwise the failure
            // message names it.
            QVERIFY2(columna && columna->tipo == Esquema::Tipo::Texto, qPrintable(nombre));
            if (cortadas.contains(nombre)) {
                // A listed column must be wider than its field, and the field must be a Texto
                // field, which is the class that gets cut.
                QVERIFY2(columna->ancho > c.ancho && c.clase == DisenoRegistros::Clase::Texto,
                         qPrintable(nombre));
                continue;
            }
            QVERIFY2(columna->ancho == c.ancho,
                     qPrintable(QStringLiteral("%1: %2 en la base, %3 en el registro %4")
                                    .arg(nombre)
                                    .arg(columna->ancho)
                                    .arg(c.ancho)
                                    .arg(r.numero)));
        }
    // Guards against a layout in which no field names a column, which would let the loop pass
    // without checking anything.
    QVERIFY(columnas > 0);
}

// The checker reads a file by the layout of the program version its record 01 carries: the
// versions of its layouts follow one another, and a file of this program reads by the newest.
void tst_DisenoRegistros::disenoPorVersion() {
    // The version ranges are compared as byte strings. Each range must not run backwards, and each
    // must start after the previous one ends, so any version belongs to at most one layout.
    const auto disposiciones = Diseno::Disposiciones();
    QVERIFY(!disposiciones.empty());
    for (std::size_t i = 0; i < disposiciones.size(); ++i) {
        QVERIFY(QByteArray(disposiciones[i].desde) <= QByteArray(disposiciones[i].hasta));
        if (i > 0)
            QVERIFY(QByteArray(disposiciones[i - 1].hasta) < QByteArray(disposiciones[i].desde));
    }
    // Builds a record 01 that carries the running program's version and encodes it in
    // Windows-1252. That is a single-byte encoding, so the accented "Metalúrgica" still takes one
    // byte per character.
    const QByteArray registro01 =
        Windows1252::Codificar(DisenoRegistros::Componer(
            1, {QStringLiteral("30704155294"), QStringLiteral("Metalúrgica"),
                QStringLiteral("20123456786"), 1, QDate(2006, 3, 15), 0,
                QDateTime(QDate(2006, 3, 15), QTime(14, 27, 9)), 2005, QStringLiteral("722223"),
                QString(), Version::ValorVersion(), QStringLiteral("5800")}));
    QCOMPARE(registro01.size(), DisenoRegistros::De(1).largo);
    // Compared by address: the layout chosen from the record must be the very object Ultima
    // returns.
    QCOMPARE(&Diseno::Elegir(registro01), &Diseno::Ultima());
    const Diseno::Campo& version =
        Diseno::CampoDe(*Diseno::De(Diseno::Ultima(), '0', '1'), Diseno::R01::Version);
    // desde is 1-based, hence the - 1 for mid.
    QCOMPARE(registro01.mid(version.desde - 1, version.ancho),
             QByteArray(Version::ValorVersion().toLatin1()));
}

// Each row gives a record number, the values of its fields after the type, and the exact text
// expected.
void tst_DisenoRegistros::componer_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("registro");

    // Record 05: 3 becomes "03", "A12" is padded to 10, the date is written as yyyymmdd
    // "20010402", -7 becomes "0000" because a plain number field writes negatives as zeros, "Caja"
    // is padded to 20, and 45 becomes "000045".
    QTest::newRow("cada clase en su ancho")
        << 5
        << QVariantList{3, QStringLiteral("A12"), QDate(2001, 4, 2), -7, QStringLiteral("Caja"), 45}
        << QStringLiteral("0503A12       200104020000Caja                000045");
    // Empty or unusable values keep the record's width. A null number gives zeros, an empty text
    // gives blanks, an invalid date gives "00000000", and non-numeric "x" in a number field gives
    // zeros.
    QTest::newRow("sin fecha ni números")
        << 5
        << QVariantList{QVariant(), QString(), QDate(), QStringLiteral("x"), QString(), QVariant()}
        << QStringLiteral("0500          000000000000                    000000");
    // The 45-character text is cut to its 40 positions, while the number 1000 is written whole, so
    // number fields are never truncated.
    QTest::newRow("un texto largo se corta, un número largo no")
        << 3 << QVariantList{QString(45, QLatin1Char('x')), 1000, 1, 2}
        << QString(QStringLiteral("03") + QString(40, QLatin1Char('x')) +
                   QStringLiteral("1000001000002"));
    // Record 07 has a signed field: -5 is written "-0005". The mail address "a@b" is padded with
    // blanks to its 50 positions.
    QTest::newRow("con signo y correo")
        << 7 << QVariantList{-5, 4521, 1, QStringLiteral("a@b")}
        << QStringLiteral("07-00050045211a@b") + QString(47, QLatin1Char(' '));
    // With no values, only the two-character type is written, with no padding for the missing
    // fields.
    QTest::newRow("sin valores: sólo el tipo") << 8 << QVariantList{} << QStringLiteral("08");
    // Record 08: upper-case fields are upper-cased and padded ("SOBREMONTE" to 20, "ALBERDI",
    // "B"). Null values leave blanks. " 7x" contributes "07", the number it starts with, and
    // "x5800bdp" is upper-cased.
    QTest::newRow("provincia: el número con que empieza; Null, ceros")
        << 8
        << QVariantList{QStringLiteral("Sobremonte"),
                        980,
                        QVariant(),
                        QVariant(),
                        QVariant(),
                        QVariant(),
                        QVariant(),
                        QStringLiteral("Alberdi"),
                        QStringLiteral("b"),
                        QVariant(),
                        QVariant(),
                        QStringLiteral(" 7x"),
                        QStringLiteral("x5800bdp")}
        << QStringLiteral("08SOBREMONTE          980   ") + QString(25, QLatin1Char(' ')) +
               QStringLiteral("ALBERDI             B") + QString(65, QLatin1Char(' ')) +
               QStringLiteral("07X5800BDP");
}

void tst_DisenoRegistros::componer() {
    QFETCH(int, numero);
    QFETCH(QVariantList, valores);
    QFETCH(QString, registro);
    // The whole string is compared, so widths, padding and the order of fields are all checked at
    // once.
    QCOMPARE(DisenoRegistros::Componer(numero, valores), registro);
}

QTEST_GUILESS_MAIN(tst_DisenoRegistros)
#include "tst_DisenoRegistros.moc"
