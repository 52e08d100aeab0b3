// The generation of the submission file: refusals with their reasons, the length messages,
// the error box, the working files, the packing round trip and the destination screen.
#include "Disquete.h"
#include "submission/Verificador.h"
#include "submission/frmGenerarDisquete.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <string_view>

using Disquete::Entorno;
using Preparacion = std::function<void(Entorno&)>;
// Lets a Preparacion be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Preparacion)

using namespace std::string_view_literals;

namespace {

// A text with characters a plain literal cannot carry (NUL, lone surrogates).
QString Texto(std::u16string_view s) {
    // QChar and char16_t are both 16 bits. The length is passed explicitly, so an embedded NUL
    // does not end the string.
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

// Heads every refusal box. A case's reasons are appended to it, and the test compares the line
// ends exactly.
const QString Refusal =
    QStringLiteral("La generación no se efectuó por los siguientes motivos:\n\r\n");
const QString Contador = QStringLiteral("- Faltan ingresar los Datos del Contador.\n\r");
const QString Libros = QStringLiteral("- Falta ingresar Datos de Libros.\n\r");
const QString Otros = QStringLiteral("- Faltan ingresar Otros Datos.\n\r");

// Every section but the ones a case leaves out or changes.
struct Secciones {
    // Every flag starts true, and a case clears only the sections it leaves out.
    bool encabezado = true, profesional = true, informe = true, libro = true, libros = true,
         notas = true, otros = true;
};

// Each true flag adds one section to the declaration; the header comes from EncabezadoDisquete and
// the rest from the ConstructorDeclaracion records.
void Cargar(Entorno& e, const Secciones& s) {
    if (s.encabezado)
        e.ddjj().EncabezadoDisquete();
    if (s.profesional)
        ConstructorDeclaracion::Grabar(e.ddjj().ProfesionalDisquete());
    if (s.informe)
        ConstructorDeclaracion::Grabar(e.ddjj().InformeDisquete());
    if (s.libro)
        ConstructorDeclaracion::Grabar(e.ddjj().LibrosDisquete());
    if (s.libros)
        e.ddjj().TresLibros();
    if (s.notas)
        e.ddjj().Notas(ConstructorDeclaracion::Texto450());
    if (s.otros)
        ConstructorDeclaracion::Grabar(e.ddjj().OtrosDisquete());
}

// Captures quitar by value, so the returned Preparacion can still run after the data function that
// built it has returned.
Preparacion Sin(std::function<void(Secciones&)> quitar) {
    // Starts from all sections, lets quitar clear some, and then loads what remains.
    return [quitar](Entorno& e) {
        Secciones s;
        quitar(s);
        Cargar(e, s);
    };
}

// Loads the whole declaration first, so despues only has to change rows or global state to produce
// one fault.
Preparacion Completa(std::function<void(Entorno&)> despues) {
    return [despues](Entorno& e) {
        e.ddjj().CompletaDisquete();
        despues(e);
    };
}

void Sql(const QString& sql, const QVariantList& valores = {}) {
    // Runs on the application's shared database, with the values bound to the statement's
    // parameters.
    modPrincipal::BaseDatos->Ejecutar(sql, valores);
}

// A packer that fails every time with code 3.
void PakrunQueFalla(Entorno& e) {
    const QString pakrun = e.instalacion().ruta("pakrun");
    QFile::remove(pakrun);
    // The script writes "pakrun: falla" to standard error and exits with code 3;
    // resultadoSinPantallas expects that line in the question text.
    Archivos::Escribir(pakrun, "#!/bin/sh\necho 'pakrun: falla' >&2\nexit 3\n");
    // Owner read, write and execute are needed for the script to run at all.
    QFile::setPermissions(pakrun, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The generation itself, with no box or screen allowed: whatever would open one is noted in
// `abierto`, and the packing's questions and notices in `preguntas` (every question answered
// No).
clsGenerarDisquete::Resultado SinPantallas(Entorno& e, QStringList& abierto,
                                           QStringList& preguntas) {
    // Notes the box text and returns NoButton, so no box is shown and none is answered.
    Dialogos::FijarMostradorCaja([&abierto](const Dialogos::Caja& caja) {
        abierto << "caja: " + caja.texto;
        return QMessageBox::NoButton;
    });
    // Notes the screen's objectName instead of running the screen.
    Dialogos::FijarConductorModal(
        [&abierto](QDialog& pantalla) { abierto << "pantalla: " + pantalla.objectName(); });
    // The first callback answers every question from the packing with No by returning false; the
    // second notes notices with an "aviso: " prefix.
    clsGenerarDisquete g(*modPrincipal::BaseDatos, modPrincipal::LlevaLibros,
                         modPrincipal::EstadoLibros,
                         {[&preguntas](const QString& d) {
                              preguntas << d;
                              return false;
                          },
                          [&preguntas](const QString& d) { preguntas << "aviso: " + d; }});
    // The CUIT and sequence come from the Entorno, and the period and balance type from
    // modPrincipal's globals.
    return g.GenerarDisquete(e.cuit(), modPrincipal::PeriodoActual, e.secuencia(),
                             modPrincipal::TipoBalanceActual);
}

} // namespace

class tst_clsGenerarDisquete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void formatearFecha_data();
    void formatearFecha();
    void devolverStringSinNuflo_data();
    void devolverStringSinNuflo();
    void rechazos_data();
    void rechazos();
    void errores_data();
    void errores();
    void generacionCompleta();
    void pantallaDeDestino();
    void dosGeneracionesALaVez();
    void verificadorConYSinGuiones();
    void empaquetadoAbandonado();
    void archivosDeTrabajoPrivados();
    void punteroNormalEnLasCajas_data();
    void punteroNormalEnLasCajas();
    void resultadoSinPantallas_data();
    void resultadoSinPantallas();
    void carpetaVaConElResultado();
    void auxiliarQueNoSeBorra();
};

void tst_clsGenerarDisquete::cleanup() {
    // Resets modPrincipal's globals, such as LlevaLibros and EstadoLibros, which some rows change,
    // so they do not carry into later test functions.
    modPrincipal::ReiniciarEstado();
}

void tst_clsGenerarDisquete::formatearFecha_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("esperado");
    // A null date gives eight zeros.
    QTest::newRow("fecha cero") << QDate() << "00000000";
    // Written as yyyyMMdd with zero padding: 5 March 2006 gives "20060305".
    QTest::newRow("día y mes de una cifra") << QDate(2006, 3, 5) << "20060305";
    QTest::newRow("fin de año") << QDate(2050, 12, 31) << "20501231";
}

void tst_clsGenerarDisquete::formatearFecha() {
    QFETCH(QDate, fecha);
    QFETCH(QString, esperado);
    QCOMPARE(clsGenerarDisquete::FormatearFecha(fecha), esperado);
}

void tst_clsGenerarDisquete::devolverStringSinNuflo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vacío") << QString() << QString();
    // Each of \r, \n and \t becomes one blank. "a\r\nb\tc" has six characters and so has "a  b c".
    QTest::newRow("saltos y tabulador") << "a\r\nb\tc"
                                        << "a  b c";
    QTest::newRow("códigos 0, 1 y 31") << Texto(u"x\u0000\u0001\u001Fy"sv) << "x   y";
    // The blank, Ñ, ñ, €, á and ü pass through unchanged.
    QTest::newRow("blanco y letras sin cambio") << Texto(u" Ññ€áü"sv) << Texto(u" Ññ€áü"sv);
    QTest::newRow("DEL y controles C1") << Texto(u"a\u007Fb\u0085c\u009Fd"sv) << "a b c d";
    QTest::newRow("primer control C1") << Texto(u"a\u0080b"sv) << "a b";
    // Marks that reorder or split text on screen and in the checker's reading.
    QTest::newRow("direccionales y separadores")
        << Texto(u"R\u202EíoA\u200EB\u2066C\u2028D\uFEFF"sv) << Texto(u"R íoA B C D "sv);
    QTest::newRow("separador de párrafo") << Texto(u"a\u2029b"sv) << "a b";
    // Each mark sits at one end of a replaced range, so these rows check that both ends of every
    // range are included.
    QTest::newRow("marcas invisibles en los bordes de sus tramos")
        << Texto(u"a\u00ADb\u200Bc\u200Fd\u202Ae\u2060f\u2069g\uFFFBh"sv)
        << "a b c d e f g h";
    // The neighbours just outside the replaced ranges are kept, so the ranges must not be widened.
    QTest::newRow("vecinos de cada tramo que quedan")
        << Texto(u"~\u00A0\u2027\u202F\uFFFC"sv) << Texto(u"~\u00A0\u2027\u202F\uFFFC"sv);
}

void tst_clsGenerarDisquete::devolverStringSinNuflo() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    const QString r = clsGenerarDisquete::DevolverStringSinNuflo(texto);
    QCOMPARE(r, esperado);
    // Each character is replaced one for one and never removed, so the length never changes.
    QCOMPARE(r.size(), texto.size());
}

void tst_clsGenerarDisquete::rechazos_data() {
    QTest::addColumn<QString>("cuit");
    QTest::addColumn<int>("secuencia");
    QTest::addColumn<Preparacion>("preparar");
    QTest::addColumn<QString>("motivos");

    const QString cuit = ConstructorDeclaracion::kCuit;
    // Only the header is left, which gives exactly three reasons, in the order Contador, Libros,
    // Otros.
    QTest::newRow("ninguna sección") << cuit << 0 << Sin([](Secciones& s) {
        s.profesional = s.informe = s.libro = s.libros = s.notas = s.otros = false;
    }) << Contador + Libros + Otros;
    // Dropping both the professional's record and the report's gives only the Contador reason, not
    // the report's as well.
    QTest::newRow("sin contador: ni registro 02 ni 03")
        << cuit << 0 << Sin([](Secciones& s) { s.profesional = s.informe = false; }) << Contador;
    QTest::newRow("sin informe") << cuit << 0 << Sin([](Secciones& s) { s.informe = false; })
                                 << "- Faltan ingresar los Datos del Informe.\n\r";
    // The three date reasons appear in a fixed order: report, legalisation, due date.
    QTest::newRow("informe sin sus fechas (copiado de otro periodo)")
        << cuit << 0
        << Completa([](Entorno&) {
               Sql("UPDATE INFORME SET FECHAINFORME=NULL, FECHALEGAL=NULL, FECHAVENCI=NULL");
           })
        << "- Falta ingresar la FECHA DEL INFORME.\n\r"
           "- Falta ingresar la FECHA DE LEGALIZACION DE LOS ESTADOS CONTABLES.\n\r"
           "- Falta ingresar la FECHA DE VENCIMIENTO DE LA DDJJ.\n\r";
    // With the legalisation date set and only the due date null, only that one reason is given.
    QTest::newRow("informe sin fecha de vencimiento")
        << cuit << 0
        << Completa([](Entorno&) {
               Sql("UPDATE INFORME SET FECHALEGAL='2006-03-14', FECHAVENCI=NULL");
           })
        << "- Falta ingresar la FECHA DE VENCIMIENTO DE LA DDJJ.\n\r";
    QTest::newRow("sin notas") << cuit << 0 << Sin([](Secciones& s) { s.notas = false; })
                               << "- Falta ingresar las Notas al Informe.\n\r";
    QTest::newRow("sin otros datos")
        << cuit << 0 << Sin([](Secciones& s) { s.otros = false; }) << Otros;
    // A form number of zero and a currency of zero both count as missing, each with its own
    // reason.
    QTest::newRow("otros datos incompletos")
        << cuit << 0 << Completa([](Entorno&) { Sql("UPDATE OTROS SET FORMULARIO=0, MONEDA=0"); })
        << "- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.\n\r"
           "- Falta ingresar el Tipo de Moneda.\n\r";
    // The Contador, Libros and Notas reasons come before the verifier-number reason from OTROS.
    QTest::newRow("sin contador, libros ni notas; otros incompletos")
        << cuit << 0 << Preparacion([](Entorno& e) {
               Secciones s;
               s.profesional = s.libro = s.libros = s.notas = false;
               Cargar(e, s);
               Sql("UPDATE OTROS SET NVERIFICADOR=0");
           })
        << Contador + Libros + "- Falta ingresar las Notas al Informe.\n\r" +
               "- Falta ingresar el Nro. Verificador del formulario presentado.\n\r";
    // With EstadoLibros at 0, every obligatory book is named in one reason, alphabetically,
    // separated by "; ".
    QTest::newRow("libros obligatorios sin ingresar")
        << cuit << 0 << Completa([](Entorno&) { modPrincipal::EstadoLibros = 0; })
        << "- Faltan ingresar los Libros Obligatorios. Faltan: Actas de Directorio; Depósito de "
           "Acciones y Asistencia a Asambleas; Diario General; Mayor General; Registro de "
           "Acciones; Subdiario o Subinventario.\n\r";
    // LlevaLibros 0 against books on record gives this reason alone, with no "\n\r" at its end.
    QTest::newRow("no lleva libros pero el registro dice que sí")
        << cuit << 0 << Completa([](Entorno&) { modPrincipal::LlevaLibros = 0; })
        << "Antes de realizar la impresión debe entrar a la pantalla 'Libros Societarios'\n\r"
           "para actualizar los datos.";
    // No line break after that reason, as on the printed form's refusal.
    QTest::newRow("no lleva libros pero el registro dice que sí; sin otros datos")
        << cuit << 0 << Preparacion([](Entorno& e) {
               Secciones s;
               s.otros = false;
               Cargar(e, s);
               modPrincipal::LlevaLibros = 0;
           })
        << "Antes de realizar la impresión debe entrar a la pantalla 'Libros Societarios'\n\r"
           "para actualizar los datos." + Otros;
    // Sequence 12 passes every presence check but makes record 1 the wrong length. The length
    // message follows the same refusal header and ends in "\r\n".
    QTest::newRow("secuencia de dos cifras") << cuit << 12 << Completa([](Entorno&) {})
                                             << "La longitud del Registro 1 es incorrecta.\r\n";
    QTest::newRow("consejo de tres cifras")
        << cuit << 0 << Completa([](Entorno&) { Sql("UPDATE PROFESIONAL SET CONSEJO=123"); })
        << "La longitud del Registro 1 es incorrecta.\r\n";
    // A hyphenated counter CUIT whose check digit is wrong makes record 1 the wrong length.
    QTest::newRow("CUIT del contador inválido") << cuit << 0 << Completa([](Entorno&) {
        Sql("UPDATE PROFESIONAL SET CUITCONTADOR='20-12345678-0'");
    }) << "La longitud del Registro 1 es incorrecta.\r\n";
    QTest::newRow("folio de libro de siete cifras") << cuit << 0 << Completa([](Entorno&) {
        Sql("UPDATE DETALLELIBROS SET ULTIMOFOLIO=1234567");
    }) << "La longitud del Registro 5 es incorrecta.\r\n";
    QTest::newRow("tomo de cuatro cifras")
        << cuit << 0 << Completa([](Entorno&) { Sql("UPDATE PROFESIONAL SET TOMO=1000"); })
        << "La longitud del Registro 3 es incorrecta.\r\n";
    QTest::newRow("ley de once cifras")
        << cuit << 0 << Completa([](Entorno&) { Sql("UPDATE LIBROS SET LEY=12345678901"); })
        << "La longitud del Registro 4 es incorrecta.\r\n";
    QTest::newRow("formulario de cinco cifras")
        << cuit << 0 << Completa([](Entorno&) { Sql("UPDATE OTROS SET FORMULARIO=12345"); })
        << "La longitud del Registro 7 es incorrecta.\r\n";
    // This CUIT's declaration has no fiscal address, and record 8 comes out the wrong length.
    QTest::newRow("sin domicilio fiscal") << "34715603243" << 0 << Completa([](Entorno&) {})
                                          << "La longitud del Registro 8 es incorrecta.\r\n";
    // This CUIT's street does not fit its field, and record 8 comes out the wrong length.
    QTest::newRow("calle más larga que su campo")
        << "33690218777" << 0 << Completa([](Entorno&) {})
        << "La longitud del Registro 8 es incorrecta.\r\n";
}

void tst_clsGenerarDisquete::rechazos() {
    QFETCH(QString, cuit);
    QFETCH(int, secuencia);
    QFETCH(Preparacion, preparar);
    QFETCH(QString, motivos);
    // Built with the row's CUIT and sequence, which the generation then uses.
    Entorno e(cuit, qint16(secuencia));
    preparar(e);
    // The body of an earlier generation must not pass for the result of this one.
    Archivos::Escribir(e.Trabajo() + Empaquetado::ArchivoCuerpo, "cuerpo anterior");

    // False whenever the generation is refused.
    QVERIFY(!e.Generar());

    // Exactly one box, with all the reasons joined in it.
    QCOMPARE(e.cajas().Cajas().size(), 1);
    const Dialogos::Caja caja = e.cajas().Cajas().first();
    QCOMPARE(caja.icono, QMessageBox::Information);
    QCOMPARE(caja.titulo, "Información");
    QCOMPARE(caja.texto, Refusal + motivos);
    // The earlier body is left as it was, and the generation leaves nothing of its own.
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList{Empaquetado::ArchivoCuerpo});
    // A refusal never opens the destination screen.
    QVERIFY(e.cajas().Pantallas().isEmpty());
}

void tst_clsGenerarDisquete::errores_data() {
    QTest::addColumn<Preparacion>("preparar");
    QTest::addColumn<int>("numero");
    // The whole description (%1 the installation's root), or a part of it when the number is
    // the system's (-1).
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("registro");

    // No header: error 2 names the period 2005 and balance type 1 from modPrincipal's state.
    QTest::newRow("sin el encabezado de la declaración")
        << Sin([](Secciones& s) { s.encabezado = false; }) << 2
        << "No se encuentra la declaración jurada del período 2005, tipo de balance 1."
        << "Registro 1";
    // %1 is filled in with the installation's root in errores().
    QTest::newRow("sin la base de datos del módulo Pelvar")
        << Completa([](Entorno& e) { QFile::remove(e.instalacion().raiz() + "/koru.mdb"); }) << 2
        << "No se encuentra la base de datos del módulo Pelvar \"%1/koru.mdb\"."
        << "Registro 1";
    // The working-folder setting points below a regular file, so the folder cannot be made. The
    // error number and text come from the system, so only a fragment is compared.
    QTest::newRow("carpeta de trabajo imposible") << Completa([](Entorno& e) {
        Archivos::Escribir(e.Fuera("archivo"), "x");
        QSettings().setValue("Trabajo/Directorio", e.Fuera("archivo") + "/trabajo");
    }) << -1 << "No se puede crear la carpeta de trabajo "
                                                  << ""; // before any record: none is named
    // Dropping the table makes record 5 fail; the description only has to contain the table's
    // name.
    QTest::newRow("lista de libros ilegible")
        << Completa([](Entorno&) { Sql("DROP TABLE DETALLELIBROS"); }) << -1 << "DETALLELIBROS"
        << "Registro 5";
}

void tst_clsGenerarDisquete::errores() {
    QFETCH(Preparacion, preparar);
    QFETCH(int, numero);
    QFETCH(QString, descripcion);
    QFETCH(QString, registro);
    Entorno e;
    preparar(e);

    QVERIFY(!e.Generar());

    QCOMPARE(e.cajas().Cajas().size(), 1);
    const Dialogos::Caja caja = e.cajas().Cajas().first();
    QCOMPARE(caja.icono, QMessageBox::Critical);
    QCOMPARE(caja.titulo, "ERROR");
    QCOMPARE(caja.botones, QMessageBox::Ok);
    const QString inicio = "Ha ocurrido el error ";
    const QString medio = " con la siguiente descripción : \n\r";
    // The "(Registro N)" suffix follows the description with no separator, and is empty when the
    // failure comes before any record.
    const QString fin = registro.isEmpty() ? QString() : "(" + registro + ")";
    if (registro.isEmpty())
        QVERIFY2(!caja.texto.contains("(Registro"), qPrintable(caja.texto));
    // A fixed number allows an exact comparison; with -1 only the fixed parts of the text are
    // checked.
    if (numero >= 0) {
        QCOMPARE(caja.texto, inicio + QString::number(numero) + medio +
                                 descripcion.arg(e.instalacion().raiz()) + fin);
    } else {
        QVERIFY2(caja.texto.startsWith(inicio), qPrintable(caja.texto));
        QVERIFY2(caja.texto.contains(medio), qPrintable(caja.texto));
        QVERIFY2(caja.texto.contains(descripcion), qPrintable(caja.texto));
        QVERIFY2(caja.texto.endsWith(fin), qPrintable(caja.texto));
    }
    // An error leaves nothing in the working folder.
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
    QVERIFY(e.cajas().Pantallas().isEmpty());
}

void tst_clsGenerarDisquete::generacionCompleta() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    // Leftovers of an interrupted generation, in the working folder itself.
    QStringList restos;
    // Files of 3000 'z' bytes under each working file's name. A generation that read or overwrote
    // them would fail the checks below.
    for (const QString& a : {Empaquetado::ArchivoRegistros, Empaquetado::ArchivoEntrada,
                             Empaquetado::ArchivoEmpaquetado, Empaquetado::ArchivoCuerpo,
                             Empaquetado::ArchivoAuxiliar}) {
        Archivos::Escribir(e.Trabajo() + a, QByteArray(3000, 'z'));
        restos << a;
    }
    restos.sort();

    QVERIFY(e.Generar());

    // A complete generation shows no box at all.
    QCOMPARE(e.cajas().Textos(), QStringList());
    // The generation worked in a folder of its own, gone with it; the leftovers are not read.
    QVERIFY2(e.CarpetaCuerpo().startsWith(e.Trabajo() + "generacion-"),
             qPrintable(e.CarpetaCuerpo()));
    // The leftovers are still there untouched, and nothing of the generation is left beside them.
    QCOMPARE(e.ArchivosDeTrabajo(), restos);
    // The packed body holds the whole declaration: the user's alone.
    const QFile::Permissions todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Of the nine permission bits, only the owner's read and write are set.
    QCOMPARE(e.ModoCuerpo() & todos, QFile::ReadOwner | QFile::WriteOwner);
    // Twelve records, the count the header below repeats.
    QCOMPARE(e.cantidad(), 12);
    const QByteArray vuelta = e.Desempaquetado();
    // The unpacked text opens with the header line; its last field, 000012, is the record count.
    QVERIFY2(vuelta.startsWith("HEAD1001 01 000012\n"), vuelta.left(40).constData());
    // Lines end in '\n' alone, with no '\r' anywhere.
    QVERIFY(!vuelta.contains('\r'));
    QVERIFY(vuelta.endsWith('\n'));
    QByteArray tipos;
    for (const QByteArray& r : e.Registros())
        tipos += r.left(2) + ' ';
    // One each of types 01 to 04, 07 and 08, plus three 05 and three 06: twelve in all.
    QCOMPARE(tipos, QByteArray("01 02 03 04 05 05 05 06 06 06 07 08 "));
}

void tst_clsGenerarDisquete::pantallaDeDestino() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    QVariantMap propiedades;
    bool cuerpoListo = false;
    // Runs in place of the screen. It reads the screen's properties, checks that the body is
    // already there, writes the auxiliary file as the screen would, and rejects.
    e.cajas().Conducir([&](QDialog& pantalla) {
        for (const char* p :
             {"fileOrigen", "pathOrigen", "fileDestino", "cantReg", "bytesPorDisquete"})
            propiedades[p] = pantalla.property(p);
        const QString carpeta = pantalla.property("pathOrigen").toString();
        // The body must be in the folder before the screen opens.
        cuerpoListo = QFileInfo::exists(carpeta + Empaquetado::ArchivoCuerpo);
        // Lets the test check that the folder's removal takes files the screen added.
        Archivos::Escribir(carpeta + Empaquetado::ArchivoAuxiliar, "auxiliar");
        pantalla.reject();
    });

    QVERIFY(e.Generar());

    QCOMPARE(e.cajas().Pantallas(), QStringList{"frmGenerarDisquete"});
    QCOMPARE(propiedades.value("fileOrigen").toString(), "ddjjqel1.tmp");
    // A private folder of this generation inside the working folder.
    const QString carpeta = propiedades.value("pathOrigen").toString();
    QVERIFY2(carpeta.startsWith(e.Trabajo() + "generacion-") && carpeta.endsWith('/'),
             qPrintable(carpeta));
    // The destination name is the six-digit verifier followed by "F0780.dat".
    QCOMPARE(propiedades.value("fileDestino").toString(), e.verificador() + "F0780.dat");
    QCOMPARE(propiedades.value("cantReg").toInt(), 12);
    QCOMPARE(propiedades.value("bytesPorDisquete").toFloat(), 1400000.0f);
    QVERIFY(cuerpoListo);
    // Once the screen has closed, the generation's folder goes with everything in it.
    QVERIFY(!QFileInfo::exists(carpeta));
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
    // The same number opens record 01's verifier field.
    QCOMPARE(e.Registro("01").mid(93, 6), e.verificador().toLatin1());
}

// A second generation while the first waits on its destination screen: each works in a
// folder of its own, and the first screen still holds, and copies, its own body.
void tst_clsGenerarDisquete::dosGeneracionesALaVez() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    QString carpetaA, carpetaB;
    QByteArray cuerpoA, cuerpoADespues, registrosB, archivoA;
    e.cajas().Conducir([&](QDialog& a) {
        carpetaA = a.property("pathOrigen").toString();
        const QString origenA = carpetaA + a.property("fileOrigen").toString();
        cuerpoA = Archivos::Leer(origenA);
        // A different e-mail before the second generation makes its body distinguishable from the
        // first one's.
        Sql("UPDATE DDJJ SET EMAIL=?", {QStringLiteral("otra@direccion.example")});
        // Set inside the first handler, so it handles the second generation's screen, which notes
        // its folder.
        e.cajas().Conducir(
            [&](QDialog& b) { carpetaB = b.property("pathOrigen").toString(); });
        // The second generation runs to the end while the first screen is still open.
        QVERIFY(e.Generar());
        registrosB = e.Desempaquetado();
        // Read again after the second generation, to prove the second one did not write into the
        // first one's folder.
        cuerpoADespues = Archivos::Leer(origenA);
        // what Accept copies: the body the screen was handed
        auto& pantalla = static_cast<frmGenerarDisquete&>(a);
        // A positive return from CopyFile counts as a copy made.
        QVERIFY(pantalla.CopyFile(origenA, e.Fuera("A.dat")) > 0);
        archivoA = Archivos::Leer(e.Fuera("A.dat"));
    });

    QVERIFY(e.Generar());

    QVERIFY(!carpetaA.isEmpty() && !carpetaB.isEmpty());
    QVERIFY(carpetaA != carpetaB);
    QVERIFY(!cuerpoA.isEmpty());
    QCOMPARE(cuerpoADespues, cuerpoA);
    // The copy carries 20 bytes ahead of the body, so those are skipped before comparing.
    QCOMPARE(archivoA.mid(20), cuerpoA);
    QVERIFY(registrosB.contains("otra@direccion.example"));
    // Puts A's body where Desempaquetado reads from, so the same helper can unpack it.
    Archivos::Escribir(e.Cuerpo(), cuerpoA);
    const QByteArray registrosA = e.Desempaquetado();
    // A still holds the original e-mail, not the one set before B.
    QVERIFY(registrosA.contains("contable@metalurgica.example"));
    QVERIFY(!registrosA.contains("otra@direccion.example"));
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
}

void tst_clsGenerarDisquete::verificadorConYSinGuiones() {
    QStringList numeros;
    // The same counter, with and without hyphens, each time in a fresh Entorno.
    for (const char* contador : {"20-12345678-6", "20123456786"}) {
        Entorno e;
        e.ddjj().CompletaDisquete();
        Sql("UPDATE PROFESIONAL SET CUITCONTADOR=?", {QString::fromLatin1(contador)});
        QVERIFY(e.Generar());
        QCOMPARE(e.verificador().size(), 6);
        // The fourth character of "142709" is '7'.
        QCOMPARE(e.verificador().at(0), u'7'); // created at 14:27:09
        QCOMPARE(e.Registro("01").mid(93, 6), e.verificador().toLatin1());
        numeros << e.verificador();
    }
    // The hyphens in the stored counter do not change the number.
    QCOMPARE(numeros.at(0), numeros.at(1));
}

void tst_clsGenerarDisquete::empaquetadoAbandonado() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    PakrunQueFalla(e);
    // No answers the packer's retry question, so the generation is abandoned and not retried.
    e.cajas().Responder(QMessageBox::No); // not tried again: the generation is abandoned

    QVERIFY(!e.Generar());

    QCOMPARE(e.cajas().Cajas().size(), 1);
    // The box starts with the packer's exit code.
    QVERIFY(e.cajas().Cajas().first().texto.startsWith("El empaquetador terminó con el código 3."));
    QVERIFY(e.cajas().Pantallas().isEmpty());
    // An abandoned packing removes everything it wrote.
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
}

// Every working file holds the declaration: created 0600 whatever the user's umask.
void tst_clsGenerarDisquete::archivosDeTrabajoPrivados() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    const QString pakrun = e.instalacion().ruta("pakrun");
    // The real packer is copied outside the installation so the wrapper script can run it.
    const QString real = e.Fuera("pakrun-real");
    QVERIFY(QFile::copy(pakrun, real));
    QFile::remove(pakrun);
    // A stand-in that notes the modes of the records file and of its input, then packs.
    Archivos::Escribir(pakrun, ("#!/bin/sh\nd=$(dirname \"$2\")\nstat -c '%a' \"$d\" \"$d/" +
                                Empaquetado::ArchivoRegistros + "\" \"$2\" > '" + e.Fuera("modos") +
                                "'\nexec '" + real + "' \"$@\"\n")
                                   .toUtf8());
    QFile::setPermissions(pakrun, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With umask 0, any restriction in the modes must come from the generation itself, not from an
    // inherited mask.
    const mode_t anterior = ::umask(0);

    // The result is kept so the umask can be restored before any check. A failed QVERIFY returns
    // at once and would leave the mask at 0.
    const bool generado = e.Generar();
    ::umask(anterior);

    QVERIFY(generado);
    // the generation's folder, the records file and the packer's input
    QCOMPARE(Archivos::Leer(e.Fuera("modos")), QByteArray("700\n600\n600\n"));
    // The body is readable and writable by neither the group nor others.
    QCOMPARE(e.ModoCuerpo() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

// The caller's hourglass gives way to the ordinary pointer while a box asks for the user.
void tst_clsGenerarDisquete::punteroNormalEnLasCajas_data() {
    QTest::addColumn<Preparacion>("preparar");
    // A header alone makes the generation refuse, which shows a box.
    QTest::newRow("motivos") << Preparacion([](Entorno& e) { e.ddjj().EncabezadoDisquete(); });
    // the packer's failure asks whether to try again; not answered Yes: abandoned
    QTest::newRow("reintentar el empaquetado") << Completa(PakrunQueFalla);
}

void tst_clsGenerarDisquete::punteroNormalEnLasCajas() {
    QFETCH(Preparacion, preparar);
    Entorno e;
    preparar(e);
    QList<Qt::CursorShape> enLasCajas;
    Dialogos::FijarMostradorCaja([&](const Dialogos::Caja&) {
        // Notes the pointer shape current at each box, then answers Ok.
        enLasCajas << QGuiApplication::overrideCursor()->shape();
        return QMessageBox::Ok;
    });
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A failure below leaves no pointer of this test to the tests that follow.
    const auto sinPuntero = qScopeGuard([] {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    });

    QVERIFY(!e.Generar());

    QVERIFY(!enLasCajas.isEmpty());
    for (Qt::CursorShape forma : enLasCajas)
        QCOMPARE(forma, Qt::ArrowCursor);
    // The generation leaves the caller's wait cursor as it found it after the boxes.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    // One restore empties the stack, so the generation left no extra level on it.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// How a generation ended, told to its caller and shown to nobody; unless the file was
// generated, its folder is already gone.
void tst_clsGenerarDisquete::resultadoSinPantallas_data() {
    QTest::addColumn<Preparacion>("preparar");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QString>("motivos");
    // The whole description, or its start when the number is the system's (-1).
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QStringList>("preguntas");

    // A refusal carries its reasons, no description and error number 0, and asks nothing.
    QTest::newRow("rechazada") << Sin([](Secciones& s) { s.notas = s.otros = false; })
                               << int(clsGenerarDisquete::Fin::Rechazado)
                               << "- Falta ingresar las Notas al Informe.\n\r" + Otros << ""
                               << 0 << QStringList();
    // The description ends in "(Registro 1)" with no separator.
    QTest::newRow("fallida en el registro 1")
        << Sin([](Secciones& s) { s.encabezado = false; })
        << int(clsGenerarDisquete::Fin::Fallido) << ""
        << "No se encuentra la declaración jurada del período 2005, tipo de balance "
           "1.(Registro 1)"
        << 2 << QStringList();
    QTest::newRow("fallida antes del primer registro") << Completa([](Entorno& e) {
        Archivos::Escribir(e.Fuera("archivo"), "x");
        QSettings().setValue("Trabajo/Directorio", e.Fuera("archivo") + "/trabajo");
    }) << int(clsGenerarDisquete::Fin::Fallido)
        << "" << "No se puede crear la carpeta de trabajo " << -1 << QStringList();
    QTest::newRow("empaquetado abandonado")
        << Completa(PakrunQueFalla) << int(clsGenerarDisquete::Fin::Abandonado) << "" << ""
        << 0 << QStringList{"El empaquetador terminó con el código 3.\npakrun: falla"};
}

void tst_clsGenerarDisquete::resultadoSinPantallas() {
    QFETCH(Preparacion, preparar);
    QFETCH(int, fin);
    QFETCH(QString, motivos);
    QFETCH(QString, descripcion);
    QFETCH(int, numero);
    QFETCH(QStringList, preguntas);
    Entorno e;
    preparar(e);
    QStringList abierto, preguntado;

    const clsGenerarDisquete::Resultado r = SinPantallas(e, abierto, preguntado);

    QCOMPARE(abierto, QStringList());
    QCOMPARE(preguntado, preguntas);
    QCOMPARE(int(r.fin), fin);
    QCOMPARE(r.motivos, motivos);
    if (numero >= 0) {
        QCOMPARE(r.descripcion, descripcion);
        QCOMPARE(r.numero, numero);
    } else {
        QVERIFY2(r.descripcion.startsWith(descripcion), qPrintable(r.descripcion));
        QVERIFY2(!r.descripcion.contains("(Registro"), qPrintable(r.descripcion));
    }
    // Every end other than Generado leaves the result with no folder.
    QCOMPARE(r.carpeta.ruta(), QString());
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
}

// A generated file waits in its folder, shown to nobody, for as long as its result lives.
void tst_clsGenerarDisquete::carpetaVaConElResultado() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    QStringList abierto, preguntado;
    QString carpeta;
    {
        clsGenerarDisquete::Resultado r = SinPantallas(e, abierto, preguntado);

        QCOMPARE(abierto, QStringList());
        QCOMPARE(preguntado, QStringList());
        QCOMPARE(int(r.fin), int(clsGenerarDisquete::Fin::Generado));
        QCOMPARE(r.motivos, QString());
        QCOMPARE(r.descripcion, QString());
        QCOMPARE(r.cantidadRegistros, 12);
        QCOMPARE(r.nroVerificador.size(), 6);
        QCOMPARE(r.archivoCuerpo, "ddjjqel1.tmp");
        QCOMPARE(r.archivoDestino, r.nroVerificador + "F0780.dat");
        QCOMPARE(r.bytesPorDisquete, 1400000.0f);
        carpeta = r.carpeta.ruta();
        QVERIFY2(carpeta.startsWith(e.Trabajo() + "generacion-") && carpeta.endsWith('/'),
                 qPrintable(carpeta));
        // Hidden entries are counted too, so the body must be the only file left in the folder.
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{r.archivoCuerpo});
        // Copied to where Desempaquetado reads from, to check the body's contents.
        QVERIFY(QFile::copy(carpeta + r.archivoCuerpo, e.Cuerpo()));
        QVERIFY(e.Desempaquetado().startsWith("HEAD1001 01 000012\n"));
        QCOMPARE(e.Registro("01").mid(93, 6), r.nroVerificador.toLatin1());

        // Handed on, the folder stays with its new owner.
        clsGenerarDisquete::Resultado dueno = std::move(r);
        QCOMPARE(r.carpeta.ruta(), QString());
        QCOMPARE(dueno.carpeta.ruta(), carpeta);
        QVERIFY(QFileInfo::exists(carpeta + dueno.archivoCuerpo));
    }
    // The folder is removed once the last result holding it goes out of scope.
    QVERIFY(!QFileInfo::exists(carpeta));
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
}

// DDJJQEL.aux left by the destination screen and impossible to delete: the error box names
// the last record, and the folder still goes.
void tst_clsGenerarDisquete::auxiliarQueNoSeBorra() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    QString carpeta;
    e.cajas().Conducir([&](QDialog& pantalla) {
        carpeta = pantalla.property("pathOrigen").toString();
        // a folder of that name, not a file: it cannot be removed as one
        QDir(carpeta).mkpath(Empaquetado::ArchivoAuxiliar + "/dentro");
    });

    QVERIFY(!e.Generar());

    QCOMPARE(e.cajas().Pantallas(), QStringList{"frmGenerarDisquete"});
    QCOMPARE(e.cajas().Cajas().size(), 1);
    const Dialogos::Caja caja = e.cajas().Cajas().first();
    QCOMPARE(caja.icono, QMessageBox::Critical);
    QCOMPARE(caja.titulo, "ERROR");
    // Error 13 names the path and record 8, the last record written.
    QCOMPARE(caja.texto, "Ha ocurrido el error 13 con la siguiente descripción : \n\r"
                         "No se puede eliminar el archivo " +
                             carpeta + Empaquetado::ArchivoAuxiliar + ".(Registro 8)");
    // The generation's folder is removed despite the error.
    QVERIFY(!QFileInfo::exists(carpeta));
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
}

// QTEST_MAIN gives the tests a full application object, which the dialogs and the override cursor
// need.
QTEST_MAIN(tst_clsGenerarDisquete)
#include "tst_clsGenerarDisquete.moc"
