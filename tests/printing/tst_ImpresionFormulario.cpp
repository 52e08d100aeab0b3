// The printed form of a declaration: its formulas slot by slot, the reasons that refuse it,
// and the form itself on screen and in a PDF file.
#include "ConstructorDeclaracion.h"
#include "Instalacion.h"
#include "TextoPdf.h"
#include "UiCajas.h"
#include "platform/Conexion.h"
#include "records/clsContribuyente.h"
#include "printing/ImpresionFormulario.h"
#include "printing/Impresora.h"
#include "printing/Reporte.h"
#include "printing/frmImpresion.h"
#include "submission/Verificador.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>
#include <optional>

using Declaracion = ConstructorDeclaracion;

namespace {

// The documented example: CUIT 30704155294, 2005, sequence 0, accountant 20123456786,
// created at 14:27:09.
const QString kVerificador = QStringLiteral("722223");

// A legal form that keeps no corporate books.
constexpr qint16 kFormaSinLibros = 78;

} // namespace

// Each test gets a fresh installation with the test declaration selected in init and prepares the
// form into reporte_ through Preparar. cleanup clears the printer hooks that MostrarYExportar
// sets.
class tst_ImpresionFormulario : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formulasDeUnaDeclaracionCompleta_data();
    void formulasDeUnaDeclaracionCompleta();
    void slotsSinFormula();
    void verificadorYFechaSegunLaHora_data();
    void verificadorYFechaSegunLaHora();
    void fraseDeLegalizacion_data();
    void fraseDeLegalizacion();
    void sino1SegunElInforme_data();
    void sino1SegunElInforme();
    void motivos_data();
    void motivos();
    void sinLibrosImprimeSinDatosDeLibros();
    void soloOchoLibros();
    void nueveLibrosConHojaAnexa_data();
    void nueveLibrosConHojaAnexa();
    void hojaAnexaEnPantallaYEnPdf();
    void hojasAnexasNumeradas();
    void sinHojaAnexaConOchoLibros();
    void rubricaCeroYSinFecha();
    void sinEstadoDeTrabajo();
    void formularioEnPantallaYEnPdf();
    void nombreConMarcasSeImprimeTalCual();
    void sinCaracteresDeControlDelAnfitrion();

private:
    // Most tests prepare into the member report with the fixed creation time.
    QString Preparar() { return Preparar(reporte_, Declaracion::kHora); }
    QString Preparar(Reporte& reporte, const QDateTime& hora);
    void Mostrar();
    void MostrarYExportar(UiCajas& cajas);
    // Writes a complete declaration plus five books, nine in all, one more than the form's rows.
    static void NueveLibros();

    // Rebuilt in every init and released in cleanup.
    std::unique_ptr<Instalacion> inst_;
    // Reset in init; the test object lives across test functions, so without the reset one test's
    // formulas would reach the next.
    Reporte reporte_;
    // The taxpayer's legal form as the test sets it; the host's when unset.
    std::optional<qint16> formaJuridica_;
    // What the print screen showed of the form, and the PDF it exported.
    struct Exportado {
        QString titulo;
        QString texto;
        // Pages of the preview, read before the export starts.
        int paginas = 0;
        QString pdf;
    } exportado_;
};

void tst_ImpresionFormulario::init() {
    // Prepares the host and installation for the test taxpayer; Seleccionar then fills the working
    // state.
    inst_ = std::make_unique<Instalacion>();
    inst_->Preparar(Declaracion::kCuit);
    Declaracion::Actual().Seleccionar();
    // The declaration lists the books of types 1, 8, 9 and 13; the taxpayer's legal form
    // (86) asks here for no other, so that by the sections' rule its list is complete.
    modPrincipal::BaseDatos->Ejecutar(
        QStringLiteral("DELETE FROM SociedadLibros WHERE FORMAJURIDICA=86 AND "
                       "LIBROSOCIETARIO IN (2, 3, 5, 6, 15)"));
    // The same test object runs every test, so per-test members are cleared here.
    reporte_ = Reporte();
    formaJuridica_.reset();
    exportado_ = {};
}

void tst_ImpresionFormulario::cleanup() {
    // Clears both hooks before the installation whose file path the save chooser returns is
    // released.
    Impresora::FijarImpresor({});
    Impresora::FijarElectorGuardar({});
    inst_.reset();
}

// The form of the test's declaration, its taxpayer read from the host as it is now.
QString tst_ImpresionFormulario::Preparar(Reporte& reporte, const QDateTime& hora) {
    // The taxpayer is read from the host at call time, so edits a test makes beforehand appear in
    // the form.
    clsContribuyente contribuyente;
    contribuyente.Inicializar(Declaracion::kCuit);
    // The override is set on this object only; nothing is saved to the host.
    if (formaJuridica_)
        contribuyente.setFormajuridica(*formaJuridica_);
    // Returns the refusal text, which is empty when the form was prepared. The key comes from the
    // constants, not the working state, which sinEstadoDeTrabajo relies on.
    return ImpresionFormulario::PrepararFormulario(
        reporte, {modPrincipal::BaseDatos,
                  {Declaracion::kCuit, Declaracion::kPeriodo, Declaracion::kSecuencia,
                   Declaracion::kTipoBalance},
                  contribuyente, hora, Declaracion::kFechaEstados,
                  inst_->ruta(ImpresionFormulario::kArchivo)});
}

// The form of a ready declaration in the print screen, as the declaration screen opens it.
void tst_ImpresionFormulario::Mostrar() {
    QCOMPARE(Preparar(), QString());
    // A test that needs the screen's contents installs a UiCajas driver before calling this.
    frmImpresion::Mostrar(reporte_, QStringLiteral("Impresión Declaración Jurada"), nullptr);
}

// Shows the form and, once its pages are laid out, exports it to a PDF file.
void tst_ImpresionFormulario::MostrarYExportar(UiCajas& cajas) {
    // The PDF goes into the installation's directory, so each test gets its own file.
    exportado_.pdf = inst_->ruta(QStringLiteral("formulario.pdf"));
    cajas.ResponderArchivo(exportado_.pdf);
    // The file-dialog answer and the save chooser return the same path, so the export lands there
    // whichever route the screen takes.
    Impresora::FijarElectorGuardar(
        [pdf = exportado_.pdf](const QString&, const QString&) { return pdf; });
    // Runs when the dialog opens. It waits until the export button is enabled, records the title,
    // plain text and page count, then clicks export.
    cajas.Conducir([this](QDialog& d) {
        // The driver assumes the dialog it receives is the frmImpresion that Mostrar opens.
        auto& pantalla = static_cast<frmImpresion&>(d);
        auto* exportar = d.findChild<QPushButton*>(QStringLiteral("cmdExportar"));
        QTRY_VERIFY(exportar->isEnabled());
        exportado_.titulo = d.windowTitle();
        exportado_.texto = pantalla.documento()->toPlainText();
        exportado_.paginas = pantalla.vista()->pageCount();
        QTest::mouseClick(exportar, Qt::LeftButton);
    });
    // Opens the screen last, once the driver and the hooks are in place.
    Mostrar();
}

// Expected texts of single slots for a complete declaration. Slots 30 to 45 hold four rows of d,
// n, f and u (name, rubric, rubric date and last folio) for types 1, 8, 9 and 13. Slots 27 to 29
// carry the type 8 book's rubric and inventory number. The version is written with zero-padded
// parts, and nverif keeps a space before the equals sign.
void tst_ImpresionFormulario::formulasDeUnaDeclaracionCompleta_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("texto");
    const QList<QPair<int, QString>> filas{
        {0, QStringLiteral("cuit='30704155294'")},
        {1, QStringLiteral("periodo='2005'")},
        {2, QStringLiteral("actividad='259910'")},
        {3, QStringLiteral("denominacion='Metalúrgica Río Cuarto S.A.'")},
        {4, QStringLiteral("version='1.00.02'")},
        {10, QStringLiteral("nombre1='Metalúrgica Río Cuarto S.A.'")},
        {11, QStringLiteral("domicilio='Calle: sobremonte Nro: 980 Dto/of/loc: b Barrio: Barrio "
                            "Localidad: río cuarto Provincia: Córdoba C.P.: x5800bdp'")},
        {15, QStringLiteral("form1='713'")},
        {16, QStringLiteral("moneda1='Constante'")},
        {19, QStringLiteral("fechamoneda='31/12/2005'")},
        {21, QStringLiteral("auditcert='Informe de Auditoría'")},
        {22, QStringLiteral("fechaaudit='10/03/2006'")},
        {23, QStringLiteral("fechaconsejo='14/03/2006'")},
        {26, QStringLiteral("legalizacion=', legalizado por el Consejo Profesional el 14/03/2006'")},
        {24, QStringLiteral("sino1=' y NO tengo observaciones que formular.'")},
        {25, QStringLiteral("fechabalance='31/12/2005'")},
        {27, QStringLiteral("fecharubrica='02/04/2001'")},
        {28, QStringLiteral("numerorubrica='B000045'")},
        {29, QStringLiteral("nroinventario='17'")},
        {30, QStringLiteral("d1='Actas de Asamblea'")},
        {31, QStringLiteral("n1='A000123'")},
        {32, QStringLiteral("f1='02/05/2000'")},
        {33, QStringLiteral("u1='45'")},
        {34, QStringLiteral("d2='Inventario y Balances'")},
        {35, QStringLiteral("n2='B000045'")},
        {36, QStringLiteral("f2='02/04/2001'")},
        {37, QStringLiteral("u2='120'")},
        {38, QStringLiteral("d3='Caja chica'")},
        {39, QStringLiteral("n3='C000007'")},
        {40, QStringLiteral("f3='03/01/2002'")},
        {41, QStringLiteral("u3='9'")},
        {42, QStringLiteral("d4='Subdiario Ventas'")},
        {43, QStringLiteral("n4='D000070'")},
        {44, QStringLiteral("f4='04/02/2003'")},
        {45, QStringLiteral("u4='300'")},
        {79, QStringLiteral("lugaryfecha='Córdoba 15/03/2006'")},
        {80, QStringLiteral("apeynomprof='Gómez, Ana María'")},
        {81, QStringLiteral("cuitcontador='20-12345678-6'")},
        {82, QStringLiteral("cuitestudio='30-71234560-4'")},
        {83, QStringLiteral("nverif ='722223'")},
    };
    // Rows are named by slot number.
    for (const auto& [slot, texto] : filas)
        QTest::addRow("%d", slot) << slot << texto;
}

void tst_ImpresionFormulario::formulasDeUnaDeclaracionCompleta() {
    QFETCH(int, slot);
    QFETCH(QString, texto);
    Declaracion::Actual().Completa();
    QCOMPARE(Preparar(), QString());
    QCOMPARE(reporte_.Formula(slot), texto);
    QCOMPARE(reporte_.Archivo(), inst_->ruta(QStringLiteral("F780.rpt")));
    // The report must also use the installation's F780.rpt and select by the same parameters as
    // the working state's key, which init set to this declaration.
    QCOMPARE(reporte_.Seleccion()->Parametros(), modPrincipal::ClaveActual().Parametros());
}

// The verifier number is the submission's, from the same inputs; every other slot is empty.
void tst_ImpresionFormulario::slotsSinFormula() {
    Declaracion::Actual().Completa();
    for (int i = 0; i < Reporte::kFormulas; ++i)
        reporte_.FijarFormula(i, QStringLiteral("viejo='x'"));
    Preparar();
    // Guards the length of the verifier that the expected slot 83 text is built from.
    QCOMPARE(kVerificador.size(), 6);
    QCOMPARE(reporte_.Formula(83), QStringLiteral("nverif ='") + kVerificador + "'");
    const QList<int> llenos{0,  1,  2,  3,  4,  10, 11, 15, 16, 19, 21, 22,
                            23, 24, 25, 26, 27, 28, 29, 79, 80, 81, 82, 83};
    // Slots 30 to 45 hold the book rows checked elsewhere; every other slot outside llenos must be
    // empty.
    for (int i = 0; i < Reporte::kFormulas; ++i)
        if (!llenos.contains(i) && !(i >= 30 && i <= 45))
            QVERIFY2(reporte_.Formula(i).isEmpty(), qPrintable(QString::number(i)));
}

// The form's verifier number is the submission file's, by the same rule: a declaration
// without a creation time counts as 00:00:00 (record 01 writes "000000" and 025528).
void tst_ImpresionFormulario::verificadorYFechaSegunLaHora_data() {
    QTest::addColumn<QDateTime>("hora");
    QTest::addColumn<QString>("verificador");
    QTest::addColumn<QString>("lugaryfecha");
    // With no time, the date part of lugaryfecha is empty.
    QTest::newRow("con hora") << Declaracion::kHora << "722223" << "Córdoba 15/03/2006";
    QTest::newRow("sin hora") << QDateTime() << "025528" << "Córdoba ";
    // Midnight shares the no-time verifier but keeps the date: the verifier counts a null time as
    // 00:00:00, while the date needs a valid QDateTime.
    QTest::newRow("medianoche") << QDateTime(QDate(2006, 3, 15), QTime(0, 0))
                                << "025528" << "Córdoba 15/03/2006";
}

void tst_ImpresionFormulario::verificadorYFechaSegunLaHora() {
    QFETCH(QDateTime, hora);
    QFETCH(QString, verificador);
    QFETCH(QString, lugaryfecha);
    Declaracion::Actual().Completa();
    // The time passed here, not the one Encabezado saved, decides both slots.
    QCOMPARE(Preparar(reporte_, hora), QString());
    QCOMPARE(reporte_.Formula(83), "nverif ='" + verificador + "'");
    QCOMPARE(reporte_.Formula(79), "lugaryfecha='" + lugaryfecha + "'");
}

// Without a legalisation date the form's sentence leaves the legalisation out.
void tst_ImpresionFormulario::fraseDeLegalizacion_data() {
    QTest::addColumn<bool>("legalizado");
    QTest::addColumn<QString>("frase");
    QTest::newRow("con fecha de legalización")
        << true
        << "se emitió Informe de Auditoría con fecha 10/03/2006, legalizado por el Consejo "
           "Profesional el 14/03/2006 y NO tengo observaciones que formular.";
    QTest::newRow("sin fecha de legalización")
        << false
        << "se emitió Informe de Auditoría con fecha 10/03/2006 y NO tengo observaciones que "
           "formular.";
}

void tst_ImpresionFormulario::fraseDeLegalizacion() {
    QFETCH(bool, legalizado);
    QFETCH(QString, frase);
    Declaracion::Actual().Completa();
    if (!legalizado)
        modPrincipal::BaseDatos->Ejecutar(QStringLiteral("UPDATE INFORME SET FECHALEGAL=NULL"));
    QCOMPARE(Preparar(), QString());
    // simplified() folds line breaks and runs of blanks, so the sentence matches however the
    // layout wraps it.
    const QString texto = reporte_.Documento()->toPlainText().simplified();
    QVERIFY2(texto.contains(frase), qPrintable(texto));
    // The clause appears exactly when a legalisation date exists.
    QCOMPARE(texto.contains("legalizado por el Consejo Profesional el"), legalizado);
}

// tipo and opinion are passed to Informe. Certification (tipo 0) prints its own sentence; an audit
// report prints the SI sentence unless the opinion is 2.
void tst_ImpresionFormulario::sino1SegunElInforme_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("opinion");
    QTest::addColumn<QString>("auditcert");
    QTest::addColumn<QString>("sino1");
    QTest::newRow("certificacion")
        << 0 << 0 << QStringLiteral("auditcert='Certificación profesional'")
        << QStringLiteral("sino1='. Se emite Certificación Literal.'");
    QTest::newRow("abstencion") << 1 << 0 << QStringLiteral("auditcert='Informe de Auditoría'")
                                << QStringLiteral(
                                       "sino1=' y SI tengo observaciones que formular.'");
    QTest::newRow("favorable") << 1 << 2 << QStringLiteral("auditcert='Informe de Auditoría'")
                               << QStringLiteral("sino1=' y NO tengo observaciones que formular.'");
    QTest::newRow("con salvedades")
        << 1 << 3 << QStringLiteral("auditcert='Informe de Auditoría'")
        << QStringLiteral("sino1=' y SI tengo observaciones que formular.'");
}

void tst_ImpresionFormulario::sino1SegunElInforme() {
    QFETCH(int, tipo);
    QFETCH(int, opinion);
    QFETCH(QString, auditcert);
    QFETCH(QString, sino1);
    // Only the report section is written, so Preparar's refusal is ignored; slots 21 and 24 are
    // expected to be set anyway.
    Declaracion::Actual().Informe(quint8(tipo), quint8(opinion));
    Preparar();
    QCOMPARE(reporte_.Formula(21), auditcert);
    QCOMPARE(reporte_.Formula(24), sino1);
}

// Each case builds a partial declaration in motivos; the expected text is exact, with each line
// ending in \n\r.
void tst_ImpresionFormulario::motivos_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivos");
    QTest::newRow("ninguna seccion") << "ninguna"
                                     << QStringLiteral("- Faltan ingresar OTROS DATOS.\n\r"
                                                       "- Faltan ingresar DATOS DEL INFORME.\n\r"
                                                       "- Faltan ingresar DATOS DE LIBROS.\n\r"
                                                       "- Faltan ingresar DATOS DEL CONTADOR.\n\r");
    QTest::newRow("formulario cero")
        << "formulario0"
        << QStringLiteral("- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.\n\r");
    QTest::newRow("otros datos vacios")
        << "otrosvacios"
        << QStringLiteral("- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.\n\r"
                          "- Falta ingresar el Nro. Verificador del formulario presentado.\n\r"
                          "- Falta ingresar el Tipo de Moneda.\n\r");
    // The one message that is not a "- " list line: the books record says books are kept, but the
    // overridden legal form keeps none.
    QTest::newRow("no lleva libros pero se guardaron como llevados")
        << "llevalibro1"
        << QStringLiteral("Antes de realizar la impresión debe entrar a la pantalla 'Libros "
                          "Societarios'\n\rpara actualizar los datos.");
    QTest::newRow("informe sin sus fechas")
        << "sinfechas"
        << QStringLiteral("- Falta ingresar la FECHA DEL INFORME.\n\r"
                          "- Falta ingresar la FECHA DE LEGALIZACION DE LOS ESTADOS CONTABLES.\n\r"
                          "- Falta ingresar la FECHA DE VENCIMIENTO DE LA DDJJ.\n\r");
    QTest::newRow("informe sin fecha del informe")
        << "sinfechainforme" << QStringLiteral("- Falta ingresar la FECHA DEL INFORME.\n\r");
    QTest::newRow("libros incompletos")
        << "incompletos" << QStringLiteral("- Faltan ingresar LIBROS SOCIETARIOS.\n\r");
    // The first and last sections are left out while the middle ones are present, so the messages
    // must follow section order.
    QTest::newRow("otros datos primero, contador ultimo")
        << "sinotrosnicontador"
        << QStringLiteral("- Faltan ingresar OTROS DATOS.\n\r"
                          "- Faltan ingresar DATOS DEL CONTADOR.\n\r");
}

void tst_ImpresionFormulario::motivos() {
    QFETCH(QString, caso);
    QFETCH(QString, motivos);
    // The header is always written; init has already made the selection.
    Declaracion::Actual().Encabezado();
    if (caso != "ninguna") {
        // formulario0 keeps a verifier and a currency, so only the form number is reported;
        // otrosvacios zeroes all three.
        if (caso == "formulario0")
            Declaracion::Actual().Otros(0, 123456, 2);
        else if (caso == "otrosvacios")
            Declaracion::Actual().Otros(0, 0, 0);
        else if (caso != "sinotrosnicontador")
            Declaracion::Actual().Otros();
        Declaracion::Actual().Informe();
        // The books section says books are kept only in llevalibro1.
        Declaracion::Actual().Libros(4, caso == "llevalibro1" ? 1 : 0);
        Declaracion::Actual().ListaDeLibros();
        if (caso != "sinotrosnicontador")
            Declaracion::Actual().Profesional();
    }
    // Pairs the kept-books record with a legal form that keeps none, so the preparation must send
    // the user back to the books screen.
    if (caso == "llevalibro1")
        formaJuridica_ = kFormaSinLibros;
    // Removing the type 8 book leaves the list short of the books the section requires.
    if (caso == "incompletos")
        modPrincipal::BaseDatos->Ejecutar(
            QStringLiteral("DELETE FROM DETALLELIBROS WHERE TIPOLIBRO=8"));
    if (caso == "sinfechas")
        modPrincipal::BaseDatos->Ejecutar(QStringLiteral(
            "UPDATE INFORME SET FECHAINFORME=NULL, FECHALEGAL=NULL, FECHAVENCI=NULL"));
    if (caso == "sinfechainforme")
        modPrincipal::BaseDatos->Ejecutar(QStringLiteral("UPDATE INFORME SET FECHAINFORME=NULL"));
    // The whole text is compared, so both wording and order count.
    QCOMPARE(Preparar(), motivos);
}

// A taxpayer that keeps no books, whose books record says so too, prints without book data.
void tst_ImpresionFormulario::sinLibrosImprimeSinDatosDeLibros() {
    Declaracion::Actual().Completa();
    formaJuridica_ = kFormaSinLibros;
    // The existing books record is opened and saved again with llevalibro 0, so it agrees with the
    // no-books legal form.
    clsLibro l;
    l.Inicializar(*modPrincipal::BaseDatos, {Declaracion::kCuit, Declaracion::kPeriodo, Declaracion::kSecuencia, Declaracion::kTipoBalance});
    l.AbrirTabla();
    l.setLlevalibro(0);
    l.Grabar();
    QCOMPARE(Preparar(), QString());
    // Slots 27 to 29 hold the inventory book's data and 30 to 61 the eight rows (30 + 8 × 4 - 1 =
    // 61); with no books kept, all must be empty.
    for (int i = 27; i <= 61; ++i)
        QVERIFY2(reporte_.Formula(i).isEmpty(), qPrintable(QString::number(i)));

    UiCajas cajas;
    Mostrar();
    // Only the print screen opens and no message box appears.
    QCOMPARE(cajas.Pantallas(), QStringList{QStringLiteral("frmImpresion")});
    QVERIFY(cajas.Cajas().isEmpty());
}

void tst_ImpresionFormulario::soloOchoLibros() {
    Declaracion::Actual().Completa();
    // Six more type 13 books make ten. Ventas keeps row 4 and the new books follow, so Sub 3 is
    // row 8 and its folio is 10 + 3.
    for (int i = 0; i < 6; ++i)
        Declaracion::Actual().Libro(13, QStringLiteral("Sub %1").arg(i),
                                    QStringLiteral("E00000%1").arg(i), QDate(2004, 1, i + 1),
                                    10 + i);
    QCOMPARE(Preparar(), QString());
    QCOMPARE(reporte_.Formula(58), QStringLiteral("d8='Subdiario Sub 3'"));
    QCOMPARE(reporte_.Formula(61), QStringLiteral("u8='13'"));
    // Slots 62 to 78 lie between the eighth row and lugaryfecha at 79 and stay empty even with
    // more books than rows.
    for (int i = 62; i <= 78; ++i)
        QVERIFY2(reporte_.Formula(i).isEmpty(), qPrintable(QString::number(i)));
}

// The four books of the declaration and five more; the list goes by type, so Mayor General
// (type 15) is the ninth.
void tst_ImpresionFormulario::NueveLibros() {
    const Declaracion d = Declaracion::Actual();
    d.Completa();
    // Types 2, 3, 4 and 6 sort between the declared types 1 and 8, so they push the declared books
    // down and leave type 15 ninth.
    d.Libro(2, QString(), QStringLiteral("F000002"), QDate(2004, 2, 1), 21);
    d.Libro(3, QString(), QStringLiteral("F000003"), QDate(2004, 3, 1), 31);
    d.Libro(4, QString(), QStringLiteral("F000004"), QDate(2004, 4, 1), 41);
    d.Libro(6, QString(), QStringLiteral("F000006"), QDate(2004, 6, 1), 61);
    d.Libro(15, QString(), QStringLiteral("M000915"), QDate(2004, 9, 15), 915);
}

// Every field of the form's eight rows, its note, and the continuation sheet's ninth row.
void tst_ImpresionFormulario::nueveLibrosConHojaAnexa_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("texto");
    const QStringList libros{
        QStringLiteral("Actas de Asamblea|A000123|02/05/2000|45"),
        QStringLiteral("Actas de Directorio|F000002|01/02/2004|21"),
        QStringLiteral("Registro de Acciones|F000003|01/03/2004|31"),
        QStringLiteral("Diario|F000004|01/04/2004|41"),
        QStringLiteral("Depósito de Acciones y Asistencia a Asambleas|F000006|01/06/2004|61"),
        QStringLiteral("Inventario y Balances|B000045|02/04/2001|120"),
        QStringLiteral("Caja chica|C000007|03/01/2002|9"),
        QStringLiteral("Subdiario Ventas|D000070|04/02/2003|300")};
    for (int i = 0; i < libros.size(); ++i) {
        const QStringList campos = libros.at(i).split(QLatin1Char('|'));
        const QString n = QString::number(i + 1);
        const char* letras[] = {"d", "n", "f", "u"};
        for (int k = 0; k < 4; ++k)
            QTest::addRow("%s%d", letras[k], i + 1)
                << 30 + i * 4 + k
                << QLatin1String(letras[k]) + n + QStringLiteral("='") + campos.at(k) +
                       QLatin1Char('\'');
    }
    // Slot 84 carries the continuation note: books 9 to 9 on one sheet.
    QTest::newRow("continua")
        << 84
        << QStringLiteral("continua='La lista continúa en la Hoja anexa: libros 9 a 9, en 1 hoja.'");
}

void tst_ImpresionFormulario::nueveLibrosConHojaAnexa() {
    QFETCH(int, slot);
    QFETCH(QString, texto);
    NueveLibros();
    QCOMPARE(Preparar(), QString());
    QCOMPARE(reporte_.Formula(slot), texto);

    // The sheet reaches the report as a table; here one row describes the single sheet, with HOJA,
    // HOJAS and numbered NRO, LIBRO, RUBRICA, FECHA and FOLIO columns for each place on it.
    const Reporte::Tabla anexa = reporte_.TablasFijadas().value(QStringLiteral("HOJAANEXA"));
    QCOMPARE(anexa.filas.size(), 1);
    const QStringList& hoja = anexa.filas.first();
    // Every column has a value, so the indexOf lookups below stay in range.
    QCOMPARE(hoja.size(), anexa.columnas.size());
    auto valor = [&](const char* columna) {
        return hoja.at(anexa.columnas.indexOf(QLatin1String(columna)));
    };
    QCOMPARE(valor("HOJA"), QStringLiteral("1"));
    QCOMPARE(valor("HOJAS"), QStringLiteral("1"));
    QCOMPARE(valor("NRO1"), QStringLiteral("9"));
    QCOMPARE(valor("LIBRO1"), QStringLiteral("Mayor General"));
    QCOMPARE(valor("RUBRICA1"), QStringLiteral("M000915"));
    QCOMPARE(valor("FECHA1"), QStringLiteral("15/09/2004"));
    QCOMPARE(valor("FOLIO1"), QStringLiteral("915"));
    // Only the first place is used; every later place's columns are present but empty.
    for (int k = 2; k <= ImpresionFormulario::kLibrosPorHojaAnexa; ++k)
        for (const char* c : {"NRO", "LIBRO", "RUBRICA", "FECHA", "FOLIO"})
            QVERIFY(hoja.at(anexa.columnas.indexOf(QLatin1String(c) + QString::number(k)))
                        .isEmpty());
}

// The sheet follows the form on its own page, in the preview and in the PDF, with the
// declaration's identification, its verifier number and the ninth book's every field.
void tst_ImpresionFormulario::hojaAnexaEnPantallaYEnPdf() {
    NueveLibros();
    int paginasSolo = 0;
    UiCajas cajas;
    MostrarYExportar(cajas);
    const QString& pdf = exportado_.pdf;
    const QString& texto = exportado_.texto;
    const int paginas = exportado_.paginas;
    // The only message box is the export confirmation, which shows the path in native form.
    QCOMPARE(cajas.Textos(),
             QStringList{QStringLiteral("Exportación finalizada. El archivo PDF quedó guardado en:\n") +
                         QDir::toNativeSeparators(pdf)});

    // The form alone, with eight books, for the page count.
    {
        // The same declaration, prepared again with an empty sheet table (a HOJA column and no
        // rows), gives the form's page count alone.
        Reporte solo;
        Preparar(solo, Declaracion::kHora);
        solo.FijarTabla(QStringLiteral("HOJAANEXA"), {{QStringLiteral("HOJA")}, {}});
        paginasSolo = solo.Documento()->pageCount();
    }
    // The sheet adds exactly one page.
    QCOMPARE(paginas, paginasSolo + 1);

    QVERIFY2(texto.contains(QStringLiteral("La lista continúa en la Hoja anexa: libros 9 a 9, "
                                           "en 1 hoja.")),
             qPrintable(texto));
    // The sheet heading must follow the form's text, and the ninth book must not appear before it.
    const qsizetype inicio = texto.indexOf(QStringLiteral("HOJA ANEXA 1 DE 1"));
    QVERIFY2(inicio > 0, qPrintable(texto));
    const QString hoja = texto.mid(inicio);
    QVERIFY(!texto.left(inicio).contains(QStringLiteral("Mayor General")));
    // The preview's plain text puts a line break between cells, so each label and its value are
    // joined by \n.
    for (const QString& parte : QStringList{
             QStringLiteral("Número verificador\n") + kVerificador,
             QStringLiteral("C.U.I.T.\n30704155294"),
             QStringLiteral("Apellido y nombre o denominación\n") + Declaracion::kNombre,
             QStringLiteral("Período fiscal\n2005"), QStringLiteral("Fecha de cierre\n31/12/2005"),
             QStringLiteral("9\nMayor General\nM000915\n15/09/2004\n915"),
             QStringLiteral("Hoja anexa 1 de 1 · Número verificador ") + kVerificador})
        QVERIFY2(hoja.contains(parte), qPrintable(parte + QStringLiteral(" en ") + hoja));

    QFile archivo(pdf);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    // The PDF's words come apart by tabs and its cells run together.
    const QString enPdf = TextoPdf::Texto(archivo.readAll()).replace(QLatin1Char('\t'), QLatin1Char(' '));
    const qsizetype hojaPdf = enPdf.indexOf(QStringLiteral("HOJA ANEXA 1 DE 1"));
    QVERIFY2(hojaPdf >= 0, qPrintable(enPdf));
    // Each piece must start after the sheet heading found in the PDF's text.
    for (const QString& parte :
         {QStringLiteral("Número verificador722223C.U.I.T.30704155294"),
          QStringLiteral("9Mayor GeneralM00091515/09/2004915"),
          QStringLiteral("Hoja anexa 1 de 1 · Número verificador 722223")})
        QVERIFY2(enPdf.indexOf(parte, hojaPdf) > hojaPdf, qPrintable(parte));
    QVERIFY(enPdf.contains(QStringLiteral("La lista continúa en la Hoja anexa: libros 9 a 9, en 1 hoja.")));
}

// Past one sheet's rows the pages are numbered and each names the declaration again.
void tst_ImpresionFormulario::hojasAnexasNumeradas() {
    Declaracion::Actual().Completa();
    // kLibrosPorHojaAnexa + 5 extra books plus the four declared give total = 4 + mas. Eight fit
    // on the form, so total - 8 = kLibrosPorHojaAnexa + 1, which spills one book onto a second
    // sheet.
    const int mas = ImpresionFormulario::kLibrosPorHojaAnexa + 5;
    // Zero-padded names and the index as rubric and folio let each row be found by its number.
    for (int i = 0; i < mas; ++i)
        Declaracion::Actual().Libro(13, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("G%1").arg(i), QDate(2004, 1, 1), i);
    QCOMPARE(Preparar(), QString());
    const int total = 4 + mas;
    QCOMPARE(reporte_.Formula(84),
             QStringLiteral("continua='La lista continúa en la Hoja anexa: libros 9 a %1, en 2 "
                            "hojas.'")
                 .arg(total));
    const auto documento = reporte_.Documento();
    const QString texto = documento->toPlainText();
    const qsizetype hoja1 = texto.indexOf(QStringLiteral("HOJA ANEXA 1 DE 2"));
    const qsizetype hoja2 = texto.indexOf(QStringLiteral("HOJA ANEXA 2 DE 2"));
    QVERIFY(hoja1 > 0 && hoja2 > hoja1);
    // The verifier heading appears three times: on the form and on each of the two sheets.
    QCOMPARE(texto.count(QStringLiteral("Número verificador\n") + kVerificador), 3);
    // Every book once, in the list's order, the numbers following on.
    qsizetype pos = 0;
    // Starting at 4 skips S000 to S003, which fill form rows 5 to 8; S00i is book i + 5, e.g. S004
    // is the ninth, the first on sheet 1.
    for (int i = 4; i < mas; ++i) {
        const QString fila = QStringLiteral("%1\nSubdiario S%2\nG%3\n")
                                 .arg(i + 5)
                                 .arg(i, 3, 10, QLatin1Char('0'))
                                 .arg(i);
        const qsizetype en = texto.indexOf(fila, pos);
        QVERIFY2(en > pos, qPrintable(fila));
        // A row lies after the second heading exactly when its number exceeds the 8 form rows plus
        // one full sheet.
        QCOMPARE(en > hoja2, i + 5 > 8 + ImpresionFormulario::kLibrosPorHojaAnexa);
        pos = en;
    }
    // Each sheet's 25 rows fit its page: the form's pages and two more.
    Reporte solo;
    Preparar(solo, Declaracion::kHora);
    solo.FijarTabla(QStringLiteral("HOJAANEXA"), {{QStringLiteral("HOJA")}, {}});
    // Two sheets add two pages to the form alone.
    QCOMPARE(documento->pageCount(), solo.Documento()->pageCount() + 2);
}

void tst_ImpresionFormulario::sinHojaAnexaConOchoLibros() {
    Declaracion::Actual().Completa();
    // Four more type 13 books make exactly eight, filling the form with no overflow: no
    // continuation note, no sheet rows, no sheet text.
    for (int i = 0; i < 4; ++i)
        Declaracion::Actual().Libro(13, QStringLiteral("Sub %1").arg(i),
                                    QStringLiteral("E%1").arg(i), QDate(2004, 1, 1), i);
    QCOMPARE(Preparar(), QString());
    QCOMPARE(reporte_.Formula(84), QString());
    QVERIFY(reporte_.TablasFijadas().value(QStringLiteral("HOJAANEXA")).filas.isEmpty());
    const QString texto = reporte_.Documento()->toPlainText();
    QVERIFY(!texto.contains(QStringLiteral("HOJA ANEXA")));
    QVERIFY(!texto.contains(QStringLiteral("continúa")));
    QVERIFY(texto.contains(QStringLiteral("Subdiario Sub 3")));
}

void tst_ImpresionFormulario::rubricaCeroYSinFecha() {
    Declaracion::Actual().Seleccionar();
    Declaracion::Actual().Encabezado();
    Declaracion::Actual().Libros();
    // A rubric of "0" and a null date print as empty fields, while the folio still prints.
    Declaracion::Actual().Libro(4, QString(), QStringLiteral("0"), QDate(), 88);
    // Called directly, so only the header and books sections need to exist.
    ImpresionFormulario::CargarListadoLibros(
        reporte_, *modPrincipal::BaseDatos,
        {Declaracion::kCuit, Declaracion::kPeriodo, Declaracion::kSecuencia,
         Declaracion::kTipoBalance});
    QCOMPARE(reporte_.Formula(30), QStringLiteral("d1='Diario'"));
    QCOMPARE(reporte_.Formula(31), QStringLiteral("n1=''"));
    QCOMPARE(reporte_.Formula(32), QStringLiteral("f1=''"));
    QCOMPARE(reporte_.Formula(33), QStringLiteral("u1='88'"));
}

// The form reads the declaration it is given: no selected declaration, no books state and
// an unverified legal form in the working state change nothing.
void tst_ImpresionFormulario::sinEstadoDeTrabajo() {
    Declaracion::Actual().Completa();
    Reporte completo;
    QCOMPARE(Preparar(completo, Declaracion::kHora), QString());
    // The first preparation used the state from init; the working state is now blanked before the
    // second one.
    modPrincipal::ReiniciarEstado();
    modPrincipal::CuitActual.clear();
    modPrincipal::LlevaLibros = 0;
    modPrincipal::EstadoLibros = 0;
    modPrincipal::FormaJuridicaVerificada = false;
    QCOMPARE(Preparar(), QString());
    // Every formula and the selection's parameters must equal those of the first run.
    for (int i = 0; i < Reporte::kFormulas; ++i)
        QCOMPARE(reporte_.Formula(i), completo.Formula(i));
    QCOMPARE(reporte_.Seleccion()->Parametros(), completo.Seleccion()->Parametros());
}

void tst_ImpresionFormulario::formularioEnPantallaYEnPdf() {
    Declaracion::Actual().Completa();
    UiCajas cajas;
    MostrarYExportar(cajas);
    const QString& pdf = exportado_.pdf;
    const QString& titulo = exportado_.titulo;
    const QString& texto = exportado_.texto;
    const int paginas = exportado_.paginas;

    QCOMPARE(titulo, QStringLiteral("Impresión Declaración Jurada"));
    QVERIFY(paginas >= 1);
    // Pieces of the preview text. The inventory block spans several lines: label, rubric, date and
    // inventory number.
    for (const QString& parte : QStringList{
             Declaracion::kNombre, kVerificador, QStringLiteral("Gómez, Ana María"),
             QStringLiteral("Córdoba 15/03/2006"), QStringLiteral("Subdiario Ventas"),
             QStringLiteral("legalizado por el Consejo Profesional el 14/03/2006 y NO tengo "
                            "observaciones que formular."),
             QStringLiteral("Libro Inventario y Balances: rúbrica, fecha y número de inventario\n"
                            "B000045\n02/04/2001\nInventario Nº 17"),
             QStringLiteral("Versión 1.00.02")})
        QVERIFY2(texto.contains(parte), qPrintable(parte));

    QFile archivo(pdf);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = archivo.readAll();
    // The file must begin with the PDF header before its text is read.
    QVERIFY(bytes.startsWith("%PDF"));
    const QString enPdf = TextoPdf::Texto(bytes);
    // The failure message shows only the first 200 characters.
    QVERIFY2(enPdf.contains(QStringLiteral("Metalúrgica")), qPrintable(enPdf.left(200)));
    QVERIFY(enPdf.contains(kVerificador));
}

void tst_ImpresionFormulario::nombreConMarcasSeImprimeTalCual() {
    Declaracion::Actual().Completa();
    // Markup, both kinds of quote and a newline must reach the preview's plain text exactly as
    // typed, with the newline kept as a line break.
    const QString nombre = QStringLiteral("<b>& \"Hnos\" 'Río'\nSegunda línea");
    {
        // The host's taxpayer table is in koru.mdb under the installation root; the connection's
        // scope ends before the form reads the host.
        auto koru = plataforma::Conexion::Abrir(inst_->raiz() + QStringLiteral("/koru.mdb"));
        koru->Ejecutar(QStringLiteral("UPDATE contribs SET descrip=? WHERE cuit=?"),
                       {nombre, Declaracion::kCuit});
    }
    QString texto;
    UiCajas cajas;
    cajas.Conducir([&](QDialog& d) {
        auto& pantalla = static_cast<frmImpresion&>(d);
        // Waits until the screen has built its document.
        QTRY_VERIFY(pantalla.documento() != nullptr);
        texto = pantalla.documento()->toPlainText();
    });
    Mostrar();
    // No message box opens for such a name.
    QVERIFY(cajas.Cajas().isEmpty());
    QVERIFY2(
        texto.contains(QStringLiteral("<b>& \"Hnos\" 'Río'\n") + QStringLiteral("Segunda línea")),
        qPrintable(texto));
}

// The host's name and address print as the file carries them: a DEL, a C1 code, a direction
// override or a line or paragraph separator is a blank, never a box or a reordered run; a line
// break in the name still breaks the line.
void tst_ImpresionFormulario::sinCaracteresDeControlDelAnfitrion() {
    Declaracion::Actual().Completa();
    {
        auto koru = plataforma::Conexion::Abrir(inst_->raiz() + QStringLiteral("/koru.mdb"));
        // A DEL, a right-to-left override and its pop, a C1 next-line, a newline, and the Unicode
        // line and paragraph separators.
        koru->Ejecutar(QStringLiteral("UPDATE contribs SET descrip=? WHERE cuit=?"),
                       {QStringLiteral("Metal\x7f\u202eRío\u202c\u0085S.A.\nDos\u2028x\u2029y"),
                        Declaracion::kCuit});
        koru->Ejecutar(QStringLiteral("UPDATE domicilio SET Localidad=? WHERE domFiscal=1 AND "
                                      "ncontrib=(SELECT ncontrib FROM contribs WHERE cuit=?)"),
                       {QStringLiteral("río\x7f cuarto"), Declaracion::kCuit});
    }
    QCOMPARE(Preparar(), QString());
    // Each control becomes one blank in place: DEL and U+202E give two blanks after Metal, U+202C
    // and U+0085 two after Río, and U+2028 and U+2029 one each; the newline stays.
    const QString nombre = QStringLiteral("Metal  Río  S.A.\nDos x y");
    QCOMPARE(reporte_.Formula(3), QStringLiteral("denominacion='") + nombre + QLatin1Char('\''));
    QCOMPARE(reporte_.Formula(10), QStringLiteral("nombre1='") + nombre + QLatin1Char('\''));
    // The locality's DEL also becomes a blank, leaving two blanks before cuarto.
    QVERIFY2(reporte_.Formula(11).contains(QStringLiteral("Localidad: río  cuarto ")),
             qPrintable(reporte_.Formula(11)));
}

QTEST_MAIN(tst_ImpresionFormulario)
#include "tst_ImpresionFormulario.moc"
