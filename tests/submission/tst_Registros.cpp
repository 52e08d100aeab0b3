// The records of the submission file, byte for byte, read back from the packed body.
#include "Disquete.h"
#include "platform/Conexion.h"
#include "submission/DisenoRegistros.h"

#include <QtTest>

using Disquete::Entorno;

namespace {

// The length of a record of that type ("03", or "0501" for a book's), from its layout.
int Largo(const QByteArray& tipo) {
    // Only the first two characters choose the layout, so "0501" is measured as type 5 and every
    // book record is held to the same length.
    return DisenoRegistros::De(tipo.left(2).toInt()).largo;
}

QByteArray Blancos(int n) {
    return QByteArray(n, ' ');
}

// The letters of the 450-character notes text, from..to (exclusive).
QByteArray Letras(int desde, int hasta) {
    // Notes come from this 450-character text; slicing it as 0–200, 200–400 and 400–450 builds the
    // three notes records the file must carry.
    return ConstructorDeclaracion::Texto450().mid(desde, hasta - desde).toLatin1();
}

// The complete declaration generated once `sql` has written `valor` into the host's row of
// the taxpayer; what the generation answered.
bool GenerarConDelHost(Entorno& e, const QString& sql, const QString& valor) {
    // The declaration is completed first, so the host value written next is the only difference
    // from the documented example.
    e.ddjj().CompletaDisquete();
    {
        // The statement gets two bound values, the new value first and the taxpayer's CUIT second,
        // so each `sql` must hold its two placeholders in that order; the block ends the
        // connection's scope before the generation runs.
        auto koru = plataforma::Conexion::Abrir(e.instalacion().raiz() + "/koru.mdb");
        koru->Ejecutar(sql, {valor, ConstructorDeclaracion::kCuit});
    }
    return e.Generar();
}

} // namespace

class tst_Registros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void declaracionCompleta();
    void estadoDeTrabajoDistinto();
    void caracteresFueraDelPlanoBasico_data();
    void caracteresFueraDelPlanoBasico();
    void sinCaracteresDeControl_data();
    void sinCaracteresDeControl();
    void campos_data();
    void campos();
    void notas_data();
    void notas();
};

// Tests below set the global working taxpayer, period, sequence and balance type, so the state is
// reset after each one.
void tst_Registros::cleanup() {
    modPrincipal::ReiniciarEstado();
}

void tst_Registros::declaracionCompleta() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    QVERIFY(e.Generar());

    // The documented example: 30704155294, 2005, sequence 0, accountant 20123456786,
    // created at 14:27:09.
    const QString verificador = QStringLiteral("722223");
    // The verifier appears both on its own and inside record 01, right after the period 2005.
    QCOMPARE(e.verificador(), verificador);

    // Fixed-width records, one per element: 01 header, 02 dates, 03 accountant, 04 books, three 05
    // book records, three 06 notes records (200, 200, then 50 characters plus 150 blanks), 07
    // other data, 08 address. In 01 the taxpayer name is padded to 40 characters.
    const QList<QByteArray> esperados{"01"
                                      "30704155294"
                                      "Metal\xFArgica R\xEDo Cuarto S.A." +
                                          Blancos(13) +
                                          "00"
                                          "20123456786"
                                          "05"
                                          "20060315"
                                          "010"
                                          "981"
                                          "0"
                                          "142709"
                                          "2005" +
                                          verificador.toLatin1() +
                                          "0780"
                                          "00102"
                                          "30712345604"
                                          "0100002"
                                          "X5800BDP",
                                      "02"
                                      "1"
                                      "1"
                                      "20060310"
                                      "00000000"
                                      "20060515"
                                      "1"
                                      "20050630"
                                      "1",
                                      "03"
                                      "G\xF3mez, Ana Mar\xED"
                                      "a" +
                                          Blancos(24) +
                                          "012"
                                          "345"
                                          "000000",
                                      "04"
                                      "1"
                                      "Inspecci\xF3n General de Justicia" +
                                          Blancos(10) +
                                          "0000004567"
                                          "20040801"
                                          "1"
                                          "Registro P\xFA"
                                          "blico de Comercio" +
                                          Blancos(12) +
                                          "000012"
                                          "003456"
                                          "000"
                                          "0195501984"
                                          "ins-12345" +
                                          Blancos(6) + "20501231",
                                      "05"
                                      "01"
                                      "A000123   "
                                      "20000502"
                                      "0000" +
                                          Blancos(20) + "000045",
                                      "05"
                                      "08"
                                      "B000045   "
                                      "20010402"
                                      "0017" +
                                          Blancos(20) + "000120",
                                      "05"
                                      "09"
                                      "C000007   "
                                      "20020103"
                                      "0000"
                                      "Caja chica" +
                                          Blancos(10) + "000009",
                                      "06"
                                      "001" +
                                          Letras(0, 200),
                                      "06"
                                      "002" +
                                          Letras(200, 400),
                                      "06"
                                      "003" +
                                          Letras(400, 450) + Blancos(150),
                                      "07"
                                      "0713"
                                      "004521"
                                      "1"
                                      "contable@metalurgica.example" +
                                          Blancos(22),
                                      "08"
                                      "SOBREMONTE" +
                                          Blancos(10) + "980   " + Blancos(15) + "B    " +
                                          Blancos(5) + "ALBERDI" + Blancos(13) +
                                          "1"
                                          "R\xCDO CUARTO" +
                                          Blancos(5) + "R\xCDO CUARTO" + Blancos(40) +
                                          "05"
                                          "X5800BDP"};

    const QList<QByteArray> registros = e.Registros();
    QCOMPARE(registros.size(), 12);
    for (int i = 0; i < registros.size(); ++i) {
        QCOMPARE(registros.at(i), esperados.at(i));
        // Each record is also measured against its layout, so a field that grew or shrank fails
        // here even when the text seems right.
        QCOMPARE(registros.at(i).size(), Largo(registros.at(i)));
    }
    // The unpacked body is a header line whose last field, 000012, matches the twelve records,
    // then each record on its own line with a trailing newline.
    QCOMPARE(e.Desempaquetado(), "HEAD1001 01 000012\n" + esperados.join('\n') + '\n');
}

// The records read the declaration they are given: a working state left on another
// taxpayer and period changes none of them.
void tst_Registros::estadoDeTrabajoDistinto() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    QVERIFY(e.Generar());
    const QList<QByteArray> esperados = e.Registros();
    QCOMPARE(esperados.size(), 12);

    // The working state is moved to another taxpayer, period, sequence and balance type before
    // generating the original declaration by its explicit key.
    modPrincipal::CuitActual = QStringLiteral("33690218777");
    modPrincipal::PeriodoActual = 2004;
    modPrincipal::SecuenciaActual = 1;
    modPrincipal::TipoBalanceActual = 2;
    QVERIFY(e.Generar(ConstructorDeclaracion::kCuit, ConstructorDeclaracion::kPeriodo, 0,
                      ConstructorDeclaracion::kTipoBalance));

    // Identical records prove the generation reads only the key it is given and not the global
    // working values.
    QCOMPARE(e.Registros(), esperados);
    QCOMPARE(e.verificador(), QStringLiteral("722223"));
    QCOMPARE(e.Registro("01").left(13), QByteArray("0130704155294"));
    // Offset 93 is where the verifier starts: 2 for type, 11 for CUIT, 40 for name, 2, 11 for
    // accountant, 2, 8 for date, 3, 3, 1, 6 for time, 4 for period, giving 93.
    QCOMPARE(e.Registro("01").mid(93, 6), QByteArray("722223"));
    // Record 07 places the email at offset 13, after the type, the four-digit form, the six-digit
    // verifier and the one-digit currency.
    QCOMPARE(e.Registro("07").mid(13, 28), QByteArray("contable@metalurgica.example"));
    QVERIFY(e.Registro("08").startsWith("08SOBREMONTE"));
}

// A character beyond the 16-bit range in the host's data takes one position, written "?",
// and the record keeps its length.
void tst_Registros::caracteresFueraDelPlanoBasico_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QByteArray>("tipo");
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QByteArray>("esperado");
    // Positions are 1-based. In record 08 the neighbourhood starts at 54 and is written
    // upper-case; the emoji, a two-unit UTF-16 pair, becomes a single "?" and the field stays 20
    // wide.
    QTest::newRow("barrio del domicilio fiscal")
        << "UPDATE domicilio SET barrio=? WHERE ncontrib=(SELECT ncontrib FROM contribs WHERE cuit=?)" << QString::fromUtf8("Sol 😀 Luna")
        << QByteArray("08") << 54 << QByteArray("SOL ? LUNA") + Blancos(10);
    // The postal code in record 01 starts at 127 and is 8 wide, so "X5800" plus one "?" leaves two
    // blanks.
    QTest::newRow("código postal") << "UPDATE domicilio SET CodPostal=? WHERE ncontrib=(SELECT ncontrib FROM contribs WHERE cuit=?)"
                                   << QString::fromUtf8("X5800😀") << QByteArray("01") << 127
                                   << QByteArray("X5800?  ");
    QTest::newRow("nombre del contribuyente")
        << "UPDATE contribs SET descrip=? WHERE cuit=?" << QString::fromUtf8("Río 😀😀 S.A.")
        << QByteArray("01") << 14 << QByteArray("R\xEDo ?? S.A.") + Blancos(29);
}

// Control characters and invisible direction marks in the host's data never reach a record:
// each becomes a blank, and the record keeps its length.
void tst_Registros::sinCaracteresDeControl_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QByteArray>("tipo");
    QTest::addColumn<QByteArray>("esperado");
    const QString localidad = "UPDATE domicilio SET Localidad=? WHERE ncontrib=(SELECT ncontrib "
                              "FROM contribs WHERE cuit=?)";
    const QString nombre = "UPDATE contribs SET descrip=? WHERE cuit=?";
    // The literal is split after \x7F so the hex escape stops there and does not swallow the "C"
    // of "Cuarto".
    QTest::newRow("DEL en la localidad")
        << localidad << QString::fromUtf8("Río\x7F" "Cuarto") << QByteArray("08")
        << QByteArray("R\xCDO CUARTO");
    // CR and LF each become their own blank, so "Río\r\nCuarto" keeps both positions.
    QTest::newRow("CR y LF en el nombre") << nombre << QStringLiteral("Río\r\nCuarto S.A.")
                                          << QByteArray("01") << QByteArray("R\xEDo  Cuarto S.A.");
    // The right-to-left override at the start turns into a leading blank; the reversed letters are
    // kept as they were typed.
    QTest::newRow("inversión de dirección en el nombre")
        << nombre << QString::fromUtf8("\u202EA.S otrauC oíR") << QByteArray("01")
        << QByteArray(" A.S otrauC o\xEDR");
    QTest::newRow("control C1 en la localidad")
        << localidad << QString::fromUtf8("R\u0085io") << QByteArray("08") << QByteArray("R IO");
}

// Rows give no position, so the expectation is checked by containment, after every byte of every
// record has been checked to be at least 0x20 and not 0x7F.
void tst_Registros::sinCaracteresDeControl() {
    QFETCH(QString, sql);
    QFETCH(QString, valor);
    QFETCH(QByteArray, tipo);
    QFETCH(QByteArray, esperado);
    Entorno e;
    QVERIFY2(GenerarConDelHost(e, sql, valor), qPrintable(e.cajas().Textos().join('|')));
    const QList<QByteArray> registros = e.Registros();
    for (const QByteArray& r : registros)
        for (char c : r) {
            const auto b = quint8(c);
            QVERIFY2(b >= 0x20 && b != 0x7F, r.constData());
        }
    const QByteArray registro = e.Registro(tipo);
    QVERIFY2(registro.contains(esperado), registro.constData());
    // Replacing each control character with one blank keeps the record at its layout length.
    QCOMPARE(registro.size(), Largo(tipo));
}

void tst_Registros::caracteresFueraDelPlanoBasico() {
    Entorno e;
    QFETCH(QString, sql);
    QFETCH(QString, valor);
    QFETCH(QByteArray, tipo);
    QFETCH(int, posicion);
    QFETCH(QByteArray, esperado);
    QVERIFY2(GenerarConDelHost(e, sql, valor), qPrintable(e.cajas().Textos().join('|')));

    const QByteArray registro = e.Registro(tipo);
    // posicion is 1-based, hence the minus one for mid.
    QCOMPARE(registro.mid(posicion - 1, esperado.size()), esperado);
    QCOMPARE(registro.size(), Largo(tipo));
}

// A change of the complete declaration, then a field of one record at its position.
void tst_Registros::campos_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QByteArray>("tipo");
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QByteArray>("esperado");

    // All positions are 1-based. Record 01 offsets: accountant at 56, council at 67, declaration
    // date at 69, studio CUIT at 109; an empty studio is written as eleven zeros.
    QTest::newRow("estudio vacío: once ceros")
        << "UPDATE PROFESIONAL SET CUITESTUDIO=?" << QVariant("") << QByteArray("01") << 109
        << QByteArray("00000000000");
    QTest::newRow("estudio sin guiones")
        << "UPDATE PROFESIONAL SET CUITESTUDIO=?" << QVariant("30712345604") << QByteArray("01")
        << 109 << QByteArray("30712345604");
    QTest::newRow("contador sin guiones")
        << "UPDATE PROFESIONAL SET CUITCONTADOR=?" << QVariant("20123456786") << QByteArray("01")
        << 56 << QByteArray("20123456786");
    QTest::newRow("consejo de dos cifras") << "UPDATE PROFESIONAL SET CONSEJO=?" << QVariant(23)
                                           << QByteArray("01") << 67 << QByteArray("23");
    // A null hour zeroes the slice from the declaration date through the time, and the slice runs
    // on to the verifier, which also changes with the zero time.
    QTest::newRow("declaración sin hora")
        << "UPDATE DDJJ SET HORA=?" << QVariant(QMetaType(QMetaType::QString)) << QByteArray("01")
        << 69
        << QByteArray("00000000"
                      "010"
                      "981"
                      "0"
                      "000000"
                      "2005"
                      "025528"); // the printed form's number for the same declaration
    // In the 40-character name starting at 3, CR and LF give two blanks and the tab one: 17
    // characters plus 23 blanks.
    QTest::newRow("salto de línea en el nombre del contador")
        << "UPDATE PROFESIONAL SET PROFESIONAL=?" << QVariant("Gómez,\r\nAna\tMaría")
        << QByteArray("03") << 3
        << QByteArray("G\xF3mez,  Ana Mar\xED"
                      "a") +
               Blancos(23);
    // Letters outside Windows-1252 become "?", the emoji a single "?", while the euro sign and
    // Ñandú keep their Windows-1252 bytes; 18 characters plus 22 blanks fill the field.
    QTest::newRow("carácter fuera de Windows-1252")
        << "UPDATE PROFESIONAL SET PROFESIONAL=?" << QVariant("Łukasz € 李 😀 Ñandú")
        << QByteArray("03") << 3
        << QByteArray("?ukasz \x80 ? ? \xD1"
                      "and\xFA") +
               Blancos(22);
    // The name is cut at 40 characters, which ends on the blank before "Ángeles".
    QTest::newRow("nombre del contador más largo que su campo")
        << "UPDATE PROFESIONAL SET PROFESIONAL=?"
        << QVariant("Fernández de la Vega y Santillán, María Ángeles") << QByteArray("03") << 3
        << QByteArray("Fern\xE1ndez de la Vega y Santill\xE1n, Mar\xED"
                      "a ");
    // Record 03 starts tomo at 43; with tomo and folio at zero, the registration number fills the
    // last six digits.
    QTest::newRow("número en vez de tomo y folio")
        << "UPDATE PROFESIONAL SET TOMO=0, FOLIO=0, NUMERO=?" << QVariant(4321) << QByteArray("03")
        << 43
        << QByteArray("000"
                      "000"
                      "004321");
    // An authorization number that is not all digits, like an empty one, is written as ten zeros
    // at 44 in record 04.
    QTest::newRow("autorización con letras: diez ceros")
        << "UPDATE LIBROS SET NROAUTORIZACION=?" << QVariant("A-123") << QByteArray("04") << 44
        << QByteArray("0000000000");
    QTest::newRow("autorización con barra: diez ceros")
        << "UPDATE LIBROS SET NROAUTORIZACION=?" << QVariant("12/2004") << QByteArray("04") << 44
        << QByteArray("0000000000");
    QTest::newRow("autorización vacía: diez ceros")
        << "UPDATE LIBROS SET NROAUTORIZACION=?" << QVariant("") << QByteArray("04") << 44
        << QByteArray("0000000000");
    // A null authorization date becomes eight zeros at 54.
    QTest::newRow("sin fecha de autorización")
        << "UPDATE LIBROS SET FECHAAUTORIZACION=?" << QVariant(QMetaType(QMetaType::QString))
        << QByteArray("04") << 54 << QByteArray("00000000");
    // The register name occupies 40 characters at 63; empty means all blanks.
    QTest::newRow("registro vacío")
        << "UPDATE LIBROS SET REGISTRO=?" << QVariant("") << QByteArray("04") << 63 << Blancos(40);
    // Other legal form is three digits at 115, law ten digits at 118.
    QTest::newRow("otra forma jurídica") << "UPDATE LIBROS SET OTRAJURIDICA=?" << QVariant(201)
                                         << QByteArray("04") << 115 << QByteArray("201");
    QTest::newRow("sin ley") << "UPDATE LIBROS SET LEY=?" << QVariant(0) << QByteArray("04") << 118
                             << QByteArray("0000000000");
    // Only the book of type 1 loses its date; "0501" selects that book's record, where the rubric
    // date starts at 15 after type, book type and the 10-character rubric number.
    QTest::newRow("libro sin fecha de rúbrica")
        << "UPDATE DETALLELIBROS SET FECHARUBRICA=? WHERE TIPOLIBRO=1"
        << QVariant(QMetaType(QMetaType::QString)) << QByteArray("0501") << 15
        << QByteArray("00000000");
    // Record 07: form at 3 (four digits), verifier next (six), currency at 13, email at 14 (50
    // wide).
    QTest::newRow("moneda histórica")
        << "UPDATE OTROS SET MONEDA=?" << QVariant(2) << QByteArray("07") << 13 << QByteArray("2");
    QTest::newRow("formulario y verificador con ceros")
        << "UPDATE OTROS SET FORMULARIO=7, NVERIFICADOR=?" << QVariant(45) << QByteArray("07") << 3
        << QByteArray("0007"
                      "000045");
    QTest::newRow("correo vacío") << "UPDATE DDJJ SET EMAIL=?" << QVariant("") << QByteArray("07")
                                  << 14 << Blancos(50);
}

void tst_Registros::campos() {
    QFETCH(QString, sql);
    QFETCH(QVariant, valor);
    QFETCH(QByteArray, tipo);
    QFETCH(int, posicion);
    QFETCH(QByteArray, esperado);
    Entorno e;
    e.ddjj().CompletaDisquete();
    // The row's single value fills the one placeholder; statements without WHERE change every row
    // of their table.
    modPrincipal::BaseDatos->Ejecutar(sql, {valor});

    QVERIFY(e.Generar());

    const QByteArray registro = e.Registro(tipo);
    QCOMPARE(registro.mid(posicion - 1, esperado.size()), esperado);
    QCOMPARE(registro.size(), Largo(tipo));
    // Changing a field never adds or removes a record: the count stays at twelve.
    QCOMPARE(e.cantidad(), 12);
}

void tst_Registros::notas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tipoInforme");
    QTest::addColumn<int>("opinion");
    QTest::addColumn<QList<QByteArray>>("esperados");

    // Notes are cut into 200-character records, each prefixed by "06" and a three-digit sequence.
    const QString x200(200, u'x');
    QTest::newRow("200 caracteres: un registro")
        << x200 << 1 << 1 << QList<QByteArray>{"06001" + x200.toLatin1()};
    QTest::newRow("201 caracteres: el segundo con uno y 199 blancos")
        << x200 + "y" << 1 << 3
        << QList<QByteArray>{"06001" + x200.toLatin1(), "06002y" + Blancos(199)};
    // The expected record shows accents reduced, the colon, periods and opening exclamation and
    // the Ñ dropped, line break and runs of spaces folded into single blanks; 25 characters plus
    // 175 blanks make 200.
    QTest::newRow("signos y acentos reducidos")
        << "Notas:  según\nbalance. ¡Ñandú!" << 1 << 1
        << QList<QByteArray>{"06001Notas segun balance andu " + Blancos(175)};
    // A certification, no audit report, or opinion 2 each produce no notes records, even when
    // notes text is stored.
    QTest::newRow("certificación: sin notas") << x200 << 2 << 1 << QList<QByteArray>{};
    QTest::newRow("sin informe de auditoría") << x200 << 0 << 1 << QList<QByteArray>{};
    QTest::newRow("opinión favorable sin salvedades: sin notas")
        << x200 << 1 << 2 << QList<QByteArray>{};
    QTest::newRow("opinión favorable sin salvedades y sin notas guardadas")
        << QString() << 1 << 2 << QList<QByteArray>{};
}

// The declaration is assembled piece by piece so the report's type and opinion can be set before
// it is saved.
void tst_Registros::notas() {
    QFETCH(QString, texto);
    QFETCH(int, tipoInforme);
    QFETCH(int, opinion);
    QFETCH(QList<QByteArray>, esperados);
    Entorno e;
    e.ddjj().EncabezadoDisquete();
    ConstructorDeclaracion::Grabar(e.ddjj().ProfesionalDisquete());
    clsInforme informe = e.ddjj().InformeDisquete();
    informe.setTipoInforme(quint8(tipoInforme));
    informe.setOpinion(quint8(opinion));
    informe.Grabar();
    ConstructorDeclaracion::Grabar(e.ddjj().LibrosDisquete());
    e.ddjj().TresLibros();
    e.ddjj().Notas(texto);
    ConstructorDeclaracion::Grabar(e.ddjj().OtrosDisquete());

    QVERIFY(e.Generar());

    QList<QByteArray> notas;
    for (const QByteArray& r : e.Registros())
        if (r.startsWith("06"))
            notas << r;
    QCOMPARE(notas, esperados);
    // Without notes the complete declaration has nine records: 01, 02, 03, 04, three 05, 07 and
    // 08.
    QCOMPARE(e.cantidad(), 9 + esperados.size());
    // The working copy of the notes does not outlive the generation.
    QVERIFY(!modPrincipal::BaseDatos
                 ->Valor("SELECT count(*) FROM sqlite_temp_master WHERE name='NOTASTEMP'")
                 .toBool());
}

QTEST_MAIN(tst_Registros)
#include "tst_Registros.moc"
