// The report engine: formulas, declaration tables read by the bound key, repeated rows,
// escaping, and its numbered errors.
#include "ConstructorDeclaracion.h"
#include "declaration/ReglaSecciones.h"
#include "Instalacion.h"
#include "TextoPdf.h"
#include "printing/Impresora.h"
#include "printing/Reporte.h"
#include "printing/TablasReporte.h"
#include "records/Esquema.h"

#include <QFile>
#include <QSqlRecord>
#include <QTextDocument>
#include <QtTest>
#include <memory>

using Declaracion = ConstructorDeclaracion;

// Qt Test runs init before and cleanup after every test function, so each test starts with a fresh
// installation and a freshly bound Reporte; each *_data function feeds rows to the test of the
// same name.
class tst_Reporte : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formulasPorNombre();
    void valoresEscapados_data();
    void valoresEscapados();
    void valorQueParecemarcaNoSeRelee();
    void vaciarFormulas();
    void columnasDeLaDeclaracionSeleccionada();
    void cadaTablaConTodasSusColumnas();
    void bloqueRepetidoPorFila();
    void bloqueSinFilas();
    void tablaDelLlamador();
    void seleccionLigadaNoSeUneAlTexto();
    void documentoConElTexto();
    void pdfSinLigaduras_data();
    void pdfSinLigaduras();
    void bloqueCondicional_data();
    void bloqueCondicional();
    void errores_data();
    void errores();

private:
    QString Plantilla(const QString& texto);
    QString Html(const QString& plantilla);

    std::unique_ptr<Instalacion> inst_;
    Reporte reporte_;
};

// reporte_ is replaced with a default-constructed Reporte so no formulas or caller tables from an
// earlier test carry over, then bound to the database and the selected declaration's key.
void tst_Reporte::init() {
    inst_ = std::make_unique<Instalacion>();
    inst_->Preparar(Declaracion::kCuit);
    Declaracion::Actual().Seleccionar();
    reporte_ = Reporte();
    reporte_.FijarBase(modPrincipal::BaseDatos);
    reporte_.FijarSeleccion(modPrincipal::ClaveActual());
}

void tst_Reporte::cleanup() {
    inst_.reset();
}

// Writes the template as UTF-8 to the same Prueba.rpt each time; Truncate makes every call replace
// the previous text, and a failed write aborts the whole run rather than a single test.
QString tst_Reporte::Plantilla(const QString& texto) {
    const QString ruta = inst_->ruta(QStringLiteral("Prueba.rpt"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the template");
    f.write(texto.toUtf8());
    return ruta;
}

// Every test that renders goes through here, so the template file always holds the latest text
// given.
QString tst_Reporte::Html(const QString& plantilla) {
    reporte_.FijarArchivo(Plantilla(plantilla));
    return reporte_.Html();
}

// Formulas are found by the name before '=', not by their slot (0, 83, 100 here); marks match
// names case-insensitively, a blank before '=' is allowed, and the value runs to the last quote,
// so O'Brien keeps its inner quote. An unset name such as {sinfijar} renders as empty text, not an
// error.
void tst_Reporte::formulasPorNombre() {
    reporte_.FijarFormula(0, QStringLiteral("cuit='30704155294'"));
    reporte_.FijarFormula(83, QStringLiteral("nverif ='012345'"));
    reporte_.FijarFormula(100, QStringLiteral("Denominacion='O'Brien'"));
    QCOMPARE(Html(QStringLiteral("<p>{CUIT}|{nverif}|{denominacion}|{sinfijar}</p>")),
             QStringLiteral("<p>30704155294|012345|O'Brien|</p>"));
}

// Each line-break form becomes one <br />: tracing "a\r\nb\nc\n\rd" gives three breaks, so \n\r
// counts once, not twice.
void tst_Reporte::valoresEscapados_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("html");
    QTest::newRow("marcas") << QStringLiteral("<b>&") << QStringLiteral("&lt;b&gt;&amp;");
    QTest::newRow("comillas") << QStringLiteral("\"x\"") << QStringLiteral("&quot;x&quot;");
    QTest::newRow("saltos") << QStringLiteral("a\r\nb\nc\n\rd")
                            << QStringLiteral("a<br />b<br />c<br />d");
}

void tst_Reporte::valoresEscapados() {
    QFETCH(QString, valor);
    QFETCH(QString, html);
    // The template is only the mark, so the output is exactly the escaped value.
    reporte_.FijarFormula(3, QStringLiteral("denominacion='") + valor + QLatin1Char('\''));
    QCOMPARE(Html(QStringLiteral("{denominacion}")), html);
}

// Substitution makes a single pass: the value "{b}" is written out literally even though b has a
// value, and its braces are not escaped.
void tst_Reporte::valorQueParecemarcaNoSeRelee() {
    reporte_.FijarFormula(0, QStringLiteral("a='{b}'"));
    reporte_.FijarFormula(1, QStringLiteral("b='no'"));
    QCOMPARE(Html(QStringLiteral("{a}")), QStringLiteral("{b}"));
}

void tst_Reporte::vaciarFormulas() {
    // Fills every slot so that clearing is checked on all of them, not just the first.
    for (int i = 0; i < Reporte::kFormulas; ++i)
        reporte_.FijarFormula(i, QStringLiteral("f%1='%1'").arg(i));
    reporte_.VaciarFormulas();
    for (int i = 0; i < Reporte::kFormulas; ++i)
        QVERIFY(reporte_.Formula(i).isEmpty());
    // After clearing, the marks resolve to empty text instead of keeping the old values.
    QCOMPARE(Html(QStringLiteral("[{f0}{f100}]")), QStringLiteral("[]"));
}

void tst_Reporte::columnasDeLaDeclaracionSeleccionada() {
    Declaracion::Actual().Encabezado();
    // Fills the selected declaration's header and OTROS rows; the output shows marks reading
    // columns case-insensitively, description columns rendered as text, the verifier number
    // zero-padded to six digits (4567 to 004567), and a table with no row for the key giving empty
    // text.
    Declaracion::Actual().Otros(713, 4567, 2);
    QCOMPARE(Html(QStringLiteral("{DDJJ.PERIODO} {ddjj.descripcionbalance} "
                                 "{DDJJ.ESTADOSCONTABLES} {DDJJ.DESCRIPCIONSECUENCIA} "
                                 "{OTROS.NVERIFICADOR} {OTROS.DESCRIPCIONMONEDA} "
                                 "[{INFORME.FECHAINFORME}]")),
             QStringLiteral("2005 Anual 31/12/2005 Original 004567 Histórica []"));
}

// A report reads every column a declaration table has, keys included, as its description
// lists them: a column added to the table reaches the reports.
void tst_Reporte::cadaTablaConTodasSusColumnas() {
    const QStringList nombres = TablasReporte::Nombres();
    // The header, the notes' working table and every table of every listed section.
    QStringList esperadas = Secciones::Tablas() + QStringList{"DDJJ", "TEMP"};
    // Both lists are sorted because the comparison is order-sensitive.
    esperadas.sort();
    QCOMPARE(nombres, esperadas);
    for (const QString& tabla : nombres) {
        // Runs the engine's own statement for each table with the key's bound parameters; record()
        // lists the result's columns even when no row matches.
        QSqlQuery q = modPrincipal::BaseDatos->Ejecutar(TablasReporte::Sentencia(tabla),
                                                        modPrincipal::ClaveActual().Parametros());
        const QSqlRecord leidas = q.record();
        for (const Esquema::Columna& c : Esquema::De(tabla).columnas)
            QVERIFY2(leidas.contains(c.nombre), qPrintable(tabla + u'.' + c.nombre));
    }
}

void tst_Reporte::bloqueRepetidoPorFila() {
    // Adds four book rows; the block is emitted once per row, empty or null columns render as
    // nothing, the directive's table name ignores case, and a mark outside the block still
    // resolves to a single value (45) instead of failing.
    Declaracion::Actual().ListaDeLibros();
    QCOMPARE(Html(QStringLiteral("<t><!-- REPETIR DetalleLibros -->"
                                 "[{DETALLELIBROS.DESCRIPCION}|{DETALLELIBROS.NOMBRELIBRO}|"
                                 "{DETALLELIBROS.FECHARUBRICA}|{DETALLELIBROS.NROINVENTARIO}]"
                                 "<!-- FIN REPETIR --></t>{DETALLELIBROS.ULTIMOFOLIO}")),
             QStringLiteral("<t>[Actas de Asamblea||02/05/2000|]"
                            "[Inventario y Balances||02/04/2001|17]"
                            "[Otros Libros|Caja chica|03/01/2002|]"
                            "[Subdiario|Ventas|04/02/2003|]</t>45"));
}

void tst_Reporte::bloqueSinFilas() {
    // With no rows, the whole block and its text vanish; the directives need no inner blanks and
    // ignore case.
    QCOMPARE(Html(QStringLiteral("a<!--REPETIR DETALLELIBROS-->[{DETALLELIBROS.NOMBRELIBRO}]"
                                 "<!--fin repetir-->b")),
             QStringLiteral("ab"));
}

// A table the caller gives is repeated like a database one, its values escaped; until
// given, the continuation sheet's table has no rows, and VaciarFormulas forgets it.
void tst_Reporte::tablaDelLlamador() {
    const QString plantilla = QStringLiteral("a<!-- REPETIR HojaAnexa -->[{HOJAANEXA.hoja}|"
                                             "{hojaanexa.LIBRO1}]<!-- FIN REPETIR -->b");
    QCOMPARE(Html(plantilla), QStringLiteral("ab"));
    // The table is given as a name, a column list and rows; the names given here differ in case
    // from the template's marks.
    reporte_.FijarTabla(QStringLiteral("hojaanexa"),
                        {{QStringLiteral("Hoja"), QStringLiteral("libro1")},
                         {{QStringLiteral("1"), QStringLiteral("<Mayor>")},
                          {QStringLiteral("2"), QStringLiteral("Diario")}}});
    QCOMPARE(Html(plantilla), QStringLiteral("a[1|&lt;Mayor&gt;][2|Diario]b"));
    reporte_.VaciarFormulas();
    QCOMPARE(Html(plantilla), QStringLiteral("ab"));
}

void tst_Reporte::seleccionLigadaNoSeUneAlTexto() {
    Declaracion::Actual().Encabezado();
    // The key gets a value with quotes and SQL text; because it is passed as a bound parameter, it
    // matches no declaration and the mark is empty, whereas spliced into the statement text it
    // would match every row.
    ClaveDDJJ clave = modPrincipal::ClaveActual();
    clave.cuit = QStringLiteral("x' OR '1'='1");
    reporte_.FijarSeleccion(clave);
    QCOMPARE(Html(QStringLiteral("[{DDJJ.PERIODO}]")), QStringLiteral("[]"));
}

void tst_Reporte::documentoConElTexto() {
    reporte_.FijarFormula(3, QStringLiteral("denominacion='<b>& Cía.'"));
    reporte_.FijarArchivo(Plantilla(QStringLiteral("<html><body><p>Nombre: {denominacion}</p>"
                                                   "</body></html>")));
    // Documento parses the rendered HTML, so the plain text showing "<b>&" literally confirms that
    // the value became entities, not markup.
    const std::unique_ptr<QTextDocument> documento = reporte_.Documento();
    QCOMPARE(documento->toPlainText(), QStringLiteral("Nombre: <b>& Cía."));
}

// The PDF's text is the report's letters: searching or copying it gives "fi", never the one
// ligature glyph "ﬁ", in the default font and in one a template names.
void tst_Reporte::pdfSinLigaduras_data() {
    // An empty style leaves the paragraph in the report's default font; the other rows name a font
    // or weight in the template.
    QTest::addColumn<QString>("estilo");
    QTest::newRow("letra del reporte") << QString();
    QTest::newRow("letra de la plantilla")
        << QStringLiteral(" style=\"font-family: 'DejaVu Serif'; font-size: 11pt\"");
    QTest::newRow("negrita") << QStringLiteral(" style=\"font-weight: bold\"");
}

void tst_Reporte::pdfSinLigaduras() {
    QFETCH(QString, estilo);
    // The sentence holds fi, ffi, fl, ff and ffl sequences plus accented letters, all of which
    // must come back unchanged.
    const QString texto = QStringLiteral("Número verificador del período fiscal: oficina "
                                         "afluente, suffix, baffle");
    reporte_.FijarArchivo(Plantilla(QStringLiteral("<html><body><p%1>%2</p></body></html>")
                                        .arg(estilo, texto)));
    const std::unique_ptr<QTextDocument> documento = reporte_.Documento();
    // The PDF's words come apart by tabs.
    const QString enPdf = TextoPdf::Texto(Impresora::Pdf(*documento, QStringLiteral("Prueba")))
                              .replace(QLatin1Char('\t'), QLatin1Char(' '));
    QVERIFY2(enPdf.contains(texto), qPrintable(enPdf));
    // U+FB00 to U+FB06 is Unicode's block of Latin ligature presentation forms (ff, fi, fl, ffi,
    // ffl and the two st forms).
    for (const QChar c : enPdf)
        QVERIFY2(c.unicode() < 0xFB00 || c.unicode() > 0xFB06, qPrintable(enPdf));
}

// A conditional block stays only while its formula has a value; what is left out is not read,
// not even a mark of an unknown table.
void tst_Reporte::bloqueCondicional_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("html");
    QTest::newRow("con valor") << QStringLiteral("titulo='Ley Nro.'")
                               << QStringLiteral("<tr><td>Ley Nro.</td></tr><p>fin</p>");
    // A value of only blanks counts as no value, the same as an empty one or a formula never set.
    QTest::newRow("vacía") << QStringLiteral("titulo=''") << QStringLiteral("<p>fin</p>");
    QTest::newRow("blancos") << QStringLiteral("titulo='  '") << QStringLiteral("<p>fin</p>");
    QTest::newRow("sin fijar") << QString() << QStringLiteral("<p>fin</p>");
}

void tst_Reporte::bloqueCondicional() {
    QFETCH(QString, formula);
    QFETCH(QString, html);
    // An empty formula string in slot 11 raises nothing; the SI directive names Titulo while the
    // formula is titulo, so condition names ignore case too.
    reporte_.FijarFormula(11, formula);
    const QString plantilla = QStringLiteral("<!-- SI Titulo --><tr><td>{titulo}</td></tr><!-- FIN SI "
                                             "--><!-- SI otra -->{tabla.desconocida}<!--FIN SI-->"
                                             "<p>fin</p>");
    QCOMPARE(Html(plantilla), html);
}

void tst_Reporte::errores_data() {
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("numero");
    // sqlite_master exists in the database but is not a report table, so marks are limited to the
    // tables the engine lists.
    QTest::newRow("tabla") << QStringLiteral("{sqlite_master.name}") << QString()
                           << Reporte::kErrorTabla;
    QTest::newRow("columna") << QStringLiteral("{DDJJ.NOEXISTE}") << QString()
                             << Reporte::kErrorColumna;
    QTest::newRow("bloque sin fin")
        << QStringLiteral("<!-- REPETIR DDJJ -->x") << QString() << Reporte::kErrorBloque;
    QTest::newRow("fin sin bloque")
        << QStringLiteral("x<!-- FIN REPETIR -->") << QString() << Reporte::kErrorBloque;
    QTest::newRow("condicion sin fin")
        << QStringLiteral("<!-- SI a -->x") << QString() << Reporte::kErrorCondicion;
    QTest::newRow("fin sin condicion")
        << QStringLiteral("x<!-- FIN SI -->") << QString() << Reporte::kErrorCondicion;
    // Conditions cannot nest; a second SI before FIN SI is an error even when both close.
    QTest::newRow("condicion dentro de otra")
        << QStringLiteral("<!-- SI a --><!-- SI b -->x<!-- FIN SI --><!-- FIN SI -->")
        << QString() << Reporte::kErrorCondicion;
    QTest::newRow("formula sin comillas")
        << QStringLiteral("x") << QStringLiteral("a=1") << Reporte::kErrorFormula;
    QTest::newRow("formula sin nombre")
        << QStringLiteral("x") << QStringLiteral("='1'") << Reporte::kErrorFormula;
}

void tst_Reporte::errores() {
    QFETCH(QString, plantilla);
    QFETCH(QString, formula);
    QFETCH(int, numero);
    // This call sits outside the try, so a malformed formula is accepted here and its error only
    // surfaces when the report is rendered.
    reporte_.FijarFormula(5, formula);
    try {
        Html(plantilla);
        QFAIL("no error");
    } catch (const plataforma::ErrorBase& e) {
        QCOMPARE(e.numero(), numero);
    }
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_Reporte)
#include "tst_Reporte.moc"
