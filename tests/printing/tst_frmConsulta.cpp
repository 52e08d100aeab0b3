// The consultation screen, driven as a user would: its options, the books formulas of the
// data listing by legal-form group, the refusals, and the notes listing's work tables.
#include "ConstructorDeclaracion.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "platform/Conexion.h"
#include "printing/frmConsulta.h"
#include "printing/frmImpresion.h"
#include "ui/Ayuda.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>
#include <functional>
#include <memory>

using Declaracion = ConstructorDeclaracion;

namespace {

// The books listing's title and datum formulas, from that row to the fourth, left empty.
QStringList SinDatosDesde(int fila) {
    // For example, SinDatosDesde(2) gives six entries: the title and the datum for rows 2, 3 and
    // 4.
    QStringList r;
    for (int i = fila; i <= 4; ++i)
        r << QStringLiteral("LibrosTitulo%1=''").arg(i) << QStringLiteral("LibrosDato%1=''").arg(i);
    return r;
}

// The three options are named optConsultas0 to optConsultas2, in screen order.
QRadioButton* Opcion(QDialog& d, int posicion) {
    return d.findChild<QRadioButton*>(QStringLiteral("optConsultas%1").arg(posicion));
}

// Formulas 10 to 18, nine entries: the legal form, then four title and datum pairs, in the order
// the _data rows list them.
QStringList FormulasLibros(const Reporte& r) {
    QStringList f;
    for (int i = 10; i <= 18; ++i)
        f << r.Formula(i);
    return f;
}

int FilasTemp() {
    return modPrincipal::BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM TEMP")).toInt();
}

// Stores one note, with ORDEN 1, under the builder's declaration key.
void GuardarNotas(const QString& texto) {
    modPrincipal::BaseDatos->Ejecutar(
        QStringLiteral("INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, ORDEN, DETALLE) "
                       "VALUES (?, ?, ?, ?, 1, ?)"),
        {Declaracion::kCuit, Declaracion::kPeriodo, Declaracion::kSecuencia,
         Declaracion::kTipoBalance, texto});
}

} // namespace

class tst_frmConsulta : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void apertura();
    void datosSinLibros();
    void formulasDeLibrosPorGrupo_data();
    void formulasDeLibrosPorGrupo();
    void librosSinLibros();
    void detalleDeLibros();
    void notasSinTexto();
    void informeYNotas();
    void variasConsultasSeguidas();
    void salirCierra();
    void denominacionEnUnaLinea();

private:
    struct Vista {
        QString titulo;
        QString archivo;
        QString texto;
        QStringList libros;
        QString denominacion;
        // -1 stays when no print screen opened, as on the refusals.
        int filasTemp = -1;
        QStringList partidos;  // paragraphs of a table that take more than one line
        int filasLibros = -1;  // rows of the books' table
    };
    // Opens the screen, picks the option and accepts; what the print screen showed, if any.
    Vista Consultar(int posicion);

    std::unique_ptr<Instalacion> inst_;
    // Created after the installation in init and reset before it in cleanup.
    std::unique_ptr<UiCajas> cajas_;
};

void tst_frmConsulta::init() {
    inst_ = std::make_unique<Instalacion>();
    inst_->Preparar(Declaracion::kCuit);
    // Selects the builder's declaration and stores its header. Each test adds whatever else it
    // needs.
    Declaracion::Actual().Seleccionar();
    Declaracion::Actual().Encabezado();
    cajas_ = std::make_unique<UiCajas>();
}

void tst_frmConsulta::cleanup() {
    cajas_.reset();
    inst_.reset();
}

// The outer handler drives frmConsulta. Before clicking Aceptar, it registers the inner handler
// for the print screen that Aceptar opens. When no print screen appears, the returned Vista keeps
// its defaults.
tst_frmConsulta::Vista tst_frmConsulta::Consultar(int posicion) {
    Vista vista;
    cajas_->Conducir([&](QDialog& d) {
        cajas_->Conducir([&](QDialog& i) {
            auto& p = static_cast<frmImpresion&>(i);
            // Polls, processing events, until the print screen has built its document.
            QTRY_VERIFY(p.documento() != nullptr);
            vista.titulo = p.windowTitle();
            vista.archivo = p.reporte().Archivo();
            vista.texto = p.documento()->toPlainText();
            vista.libros = FormulasLibros(p.reporte());
            vista.denominacion = p.reporte().Formula(0);
            // Read while the print screen is open. informeYNotas expects 1 here and 0 once Abrir
            // has returned.
            vista.filasTemp = FilasTemp();
            // Forces the layout so that lineCount reflects how the paragraphs wrap.
            p.documento()->documentLayout()->documentSize(); // laid out as the pages are
            // Collects each paragraph inside a table that wraps onto more than one line.
            for (QTextBlock b = p.documento()->begin(); b.isValid(); b = b.next())
                if (QTextCursor(b).currentTable() && b.layout() && b.layout()->lineCount() > 1)
                    vista.partidos << b.text();
            // Only top-level tables are checked. The one whose first cell starts with "Libros
            // Societarios" gives the row count.
            for (QTextFrame* f : p.documento()->rootFrame()->childFrames())
                if (auto* t = qobject_cast<QTextTable*>(f);
                    t && t->cellAt(0, 0).firstCursorPosition().block().text().startsWith(
                             QStringLiteral("Libros Societarios")))
                    vista.filasLibros = t->rows();
        });
        QTest::mouseClick(Opcion(d, posicion), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    frmConsulta::Abrir(nullptr);
    return vista;
}

void tst_frmConsulta::apertura() {
    QString titulo;
    QString marco;
    QStringList opciones;
    bool primera = false;
    int tema = 0;
    bool predeterminado = false;
    cajas_->Conducir([&](QDialog& d) {
        titulo = d.windowTitle();
        // The screen's only group box holds the options.
        marco = d.findChild<QGroupBox*>()->title();
        for (int i = 0; i < 3; ++i)
            opciones << Opcion(d, i)->text();
        primera = Opcion(d, 0)->isChecked();
        // The help topic attached to the screen.
        tema = Ayuda::TemaDe(&d);
        predeterminado = d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->isDefault();
    });
    frmConsulta::Abrir(nullptr);
    QCOMPARE(titulo, QStringLiteral("Consulta de Datos Ingresados"));
    QCOMPARE(marco, QStringLiteral("Opciones de Consulta"));
    QCOMPARE(opciones, (QStringList{QStringLiteral("Consulta de Datos Ingresados"),
                                    QStringLiteral("Consulta de Detalle de Libros Societarios"),
                                    QStringLiteral("Consulta de Informe y Notas")}));
    QVERIFY(primera);
    QCOMPARE(tema, 17);
    QVERIFY(predeterminado);
}

void tst_frmConsulta::datosSinLibros() {
    Declaracion::Actual().Profesional();
    Declaracion::Actual().Otros();
    const Vista v = Consultar(0);
    QCOMPARE(cajas_->Pantallas(),
             (QStringList{QStringLiteral("frmConsulta"), QStringLiteral("frmImpresion")}));
    QCOMPARE(v.titulo, QStringLiteral("Impresión Consulta de Datos ingresados"));
    QCOMPARE(v.archivo, inst_->ruta(QStringLiteral("Consulta1.rpt")));
    QCOMPARE(v.denominacion, QStringLiteral("Denominacion='Metalúrgica Río Cuarto S.A.'"));
    // No books record was written, so all nine books formulas are empty.
    QCOMPARE(v.libros, QStringList(9, QString()));
    for (const QString& parte :
         QStringList{QStringLiteral("Consulta de Datos Ingresados"), Declaracion::kNombre,
                     QStringLiteral("Anual"), QStringLiteral("31/12/2005"),
                     QStringLiteral("Gómez, Ana María"), QStringLiteral("Córdoba"),
                     QStringLiteral("123456"), QStringLiteral("Constante")})
        QVERIFY2(v.texto.contains(parte), qPrintable(parte));
}

// grupo is the legal-form code stored in the books record, and each row lists the formulas
// expected for it. Each datum carries a trailing blank, and the book number 0 prints as a lone
// blank.
void tst_frmConsulta::formulasDeLibrosPorGrupo_data() {
    QTest::addColumn<int>("grupo");
    QTest::addColumn<QStringList>("formulas");
    QTest::newRow("persona fisica, libro 0")
        << 1
        << QStringList{QStringLiteral("LibrosFormaJuridica='Personas Físicas'"),
                       QStringLiteral("LibrosTitulo1='Matriculada como comerciante'"),
                       QStringLiteral("LibrosDato1='SI '"),
                       QStringLiteral("LibrosTitulo2='Registro Público de Comercio'"),
                       QStringLiteral("LibrosDato2='R.P.C. de Córdoba '"),
                       QStringLiteral("LibrosTitulo3='Libro Nro.'"),
                       QStringLiteral("LibrosDato3=' '"),
                       QStringLiteral("LibrosTitulo4='Folio Nro.'"),
                       QStringLiteral("LibrosDato4='33 '")};
    QTest::newRow("otras formas juridicas")
        << 2
        << QStringList{QStringLiteral("LibrosFormaJuridica='Otras Formas Jurídicas'"),
                       QStringLiteral("LibrosTitulo1='Forma Jurídica'"),
                       QStringLiteral("LibrosDato1='Asociación Civil '")} +
               SinDatosDesde(2);
    QTest::newRow("empresa oficial")
        << 3
        << QStringList{QStringLiteral("LibrosFormaJuridica='Empresas Oficiales'"),
                       QStringLiteral("LibrosTitulo1='Ley Nro.'"),
                       QStringLiteral("LibrosDato1='020705/74 '")} +
               SinDatosDesde(2);
    QTest::newRow("persona juridica")
        << 4
        << QStringList{QStringLiteral("LibrosFormaJuridica='Personas Jurídicas'"),
                       QStringLiteral("LibrosTitulo1='Nro. Insc. en la Autoridad de Control de "
                                      "las Personas Jurídicas'"),
                       QStringLiteral("LibrosDato1='12345 '"),
                       QStringLiteral("LibrosTitulo2='Fecha de Finalización del Contrato Social'"),
                       QStringLiteral("LibrosDato2='31/12/2050 '"),
                       QStringLiteral("LibrosTitulo3=''"),
                       QStringLiteral("LibrosDato3=''"),
                       QStringLiteral("LibrosTitulo4=''"),
                       QStringLiteral("LibrosDato4=''")};
    QStringList vacias;
    for (const char* n :
         {"LibrosFormaJuridica", "LibrosTitulo1", "LibrosDato1", "LibrosTitulo2", "LibrosDato2",
          "LibrosTitulo3", "LibrosDato3", "LibrosTitulo4", "LibrosDato4"})
        vacias << QLatin1String(n) + QStringLiteral("=''");
    // A code with no group of its own leaves all nine formulas empty.
    QTest::newRow("otro grupo") << 0 << vacias;
}

void tst_frmConsulta::formulasDeLibrosPorGrupo() {
    QFETCH(int, grupo);
    QFETCH(QStringList, formulas);
    // One books record has every field filled, so each group must pick only its own fields.
    auto l = Declaracion::Actual().Registro<clsLibro>();
    l.setFormajuridica(quint8(grupo));
    l.setInscripta(1);
    l.setRegistro(QStringLiteral("R.P.C. de Córdoba"));
    l.setLibro(0);
    l.setFolio(33);
    l.setOtrajuridica(201);
    l.setLey(2070574);
    l.setNroinscripcion(QStringLiteral("12345"));
    l.setFechafincontrato(QDate(2050, 12, 31));
    l.Grabar();
    const Vista v = Consultar(0);
    QCOMPARE(v.libros, formulas);
    // The first datum must appear in the printed text. For "otro grupo" that datum is empty, so
    // the check holds for any text.
    QVERIFY(v.texto.contains(formulas.at(2).section(QLatin1Char('\''), 1, 1).trimmed()));
    // The section's title, a row per title the legal form has, and the six common rows.
    int titulos = 0;
    // Counts the non-empty titles. Personas Físicas has 4, giving 1+4+6=11 rows; Otras Formas
    // Jurídicas has 1, giving 8; "otro grupo" has 0, giving 7.
    for (int i = 1; i <= 4; ++i)
        if (!formulas.at(2 * i - 1).section(QLatin1Char('\''), 1, 1).isEmpty())
            ++titulos;
    QCOMPARE(v.filasLibros, 1 + titulos + 6);
}

void tst_frmConsulta::librosSinLibros() {
    // Books data without a list of books gets a refusal instead of a listing.
    Declaracion::Actual().Libros();
    Consultar(1);
    // Only the consultation screen opened: the refusal came before any print screen.
    QCOMPARE(cajas_->Pantallas(), QStringList{QStringLiteral("frmConsulta")});
    QCOMPARE(cajas_->Cajas().size(), 1);
    QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("Información"));
    QCOMPARE(cajas_->Cajas().first().texto,
             QStringLiteral("No existen Libros Societarios para imprimir."));
}

void tst_frmConsulta::detalleDeLibros() {
    Declaracion::Actual().Libros();
    Declaracion::Actual().ListaDeLibros();
    // With the list present, the second option opens its own report file.
    const Vista v = Consultar(1);
    QCOMPARE(v.archivo, inst_->ruta(QStringLiteral("Consulta2.rpt")));
    QCOMPARE(v.titulo, QStringLiteral("Impresión Consulta de Datos ingresados"));
    QCOMPARE(v.denominacion, QStringLiteral("Denominacion='Metalúrgica Río Cuarto S.A.'"));
    for (const QString& parte :
         QStringList{QStringLiteral("Detalle de Libros Societarios"), Declaracion::kNombre,
                     QStringLiteral("Actas de Asamblea"), QStringLiteral("B000045"),
                     QStringLiteral("02/04/2001"), QStringLiteral("Caja chica"),
                     QStringLiteral("Subdiario"), QStringLiteral("Ventas")})
        QVERIFY2(v.texto.contains(parte), qPrintable(parte));
    // No heading of the listing breaks ("Inventari / o").
    for (const char* encabezado : {"Tipo de libro", "Nombre", "Rúbrica Nº", "Fecha de rúbrica",
                                   "Inventario", "Último folio"})
        QVERIFY2(!v.partidos.contains(QString::fromUtf8(encabezado)), encabezado);
}

void tst_frmConsulta::notasSinTexto() {
    // No note was stored, so the third option refuses.
    Consultar(2);
    QCOMPARE(cajas_->Pantallas(), QStringList{QStringLiteral("frmConsulta")});
    QCOMPARE(cajas_->Textos(), QStringList{QStringLiteral(
                                   "No existen Informes y Notas para esta Declaración Jurada.")});
    // The refusal leaves no NOTASTEMP table behind.
    QVERIFY(!modPrincipal::BaseDatos->ExisteTabla(QStringLiteral("NOTASTEMP")));
}

void tst_frmConsulta::informeYNotas() {
    // Markup characters are printed literally. The "\r\n" becomes one line break and the run of
    // blanks is kept, as the check below shows.
    GuardarNotas(QStringLiteral("<b>& Informe\r\nSegunda   línea"));
    const Vista v = Consultar(2);
    QCOMPARE(v.archivo, inst_->ruta(QStringLiteral("Consulta3.rpt")));
    QCOMPARE(v.filasTemp, 1);
    QVERIFY2(v.texto.contains(QStringLiteral("<b>& Informe\nSegunda   línea")),
             qPrintable(v.texto));
    // By the time Abrir returns, TEMP has been emptied again.
    QCOMPARE(FilasTemp(), 0);
    QVERIFY(!modPrincipal::BaseDatos->ExisteTabla(QStringLiteral("NOTASTEMP")));
    QVERIFY(cajas_->Cajas().isEmpty());
}

// The screen stays open, and each listing starts from empty formulas.
void tst_frmConsulta::variasConsultasSeguidas() {
    // Group 3, so the first formula of the data listing is Empresas Oficiales.
    Declaracion::Actual().Libros(3);
    Declaracion::Actual().ListaDeLibros();
    QStringList primera;
    QStringList segunda;
    cajas_->Conducir([&](QDialog& d) {
        // The print screen's handler is registered before each Aceptar click, so each listing's
        // formulas are captured separately.
        auto aceptar = [&](int posicion, QStringList& libros) {
            cajas_->Conducir([&](QDialog& i) {
                libros = FormulasLibros(static_cast<frmImpresion&>(i).reporte());
            });
            QTest::mouseClick(Opcion(d, posicion), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdAceptar")),
                              Qt::LeftButton);
        };
        aceptar(0, primera);
        // The details listing that follows on the same screen must not keep the first listing's
        // books formulas.
        aceptar(1, segunda);
    });
    frmConsulta::Abrir(nullptr);
    QCOMPARE(cajas_->Pantallas(),
             (QStringList{QStringLiteral("frmConsulta"), QStringLiteral("frmImpresion"),
                          QStringLiteral("frmImpresion")}));
    QCOMPARE(primera.first(), QStringLiteral("LibrosFormaJuridica='Empresas Oficiales'"));
    QCOMPARE(segunda, QStringList(9, QString()));
}

// Salir hides the dialog, and Abrir then returns Rejected.
void tst_frmConsulta::salirCierra() {
    bool visible = true;
    cajas_->Conducir([&](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdSalir")), Qt::LeftButton);
        visible = d.isVisible();
    });
    QCOMPARE(frmConsulta::Abrir(nullptr), int(QDialog::Rejected));
    QVERIFY(!visible);
}

// The host's name heads the listings on one line, as the file carries it: control
// characters, direction marks and line breaks are blanks.
void tst_frmConsulta::denominacionEnUnaLinea() {
    Declaracion::Actual().Profesional();
    Declaracion::Actual().Otros();
    {
        // The braces end the connection object's life before the screen reads the file.
        auto koru = plataforma::Conexion::Abrir(inst_->raiz() + QStringLiteral("/koru.mdb"));
        koru->Ejecutar(QStringLiteral("UPDATE contribs SET descrip=? WHERE cuit=?"),
                       {QStringLiteral("Metal\r\n\u202eRío\u202c\x7fS.A."), Declaracion::kCuit});
    }
    const Vista v = Consultar(0);
    // Worked through: "\r\n" and the opening direction mark give three blanks after "Metal", while
    // the closing mark and \x7f give two blanks after "Río".
    QCOMPARE(v.denominacion, QStringLiteral("Denominacion='Metal   Río  S.A.'"));
}

QTEST_MAIN(tst_frmConsulta)
#include "tst_frmConsulta.moc"
