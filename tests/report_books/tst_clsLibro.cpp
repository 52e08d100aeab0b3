// The books record: what is stored, the deletions that follow a legal form or an option,
// and the completeness check, on the demo taxpayers.
#include "PruebaInstalacion.h"
#include "report_books/clsLibro.h"
#include "state/modPrincipal.h"

#include <QtTest>

namespace {

// Each data row picks one of these taxpayers for its legal form; the numbers beside them are the
// legal-form codes the tests below expect, such as 86 from ObtenerFormaJuridica for kSA.
const QString kSA = QStringLiteral("30704155294");        // 86 Sociedad Anónima
const QString kSRL = QStringLiteral("30715833065");       // 87 S.R.L.
const QString kClub = QStringLiteral("30712345604");      // legal form unknown to the host
const QString kPersona = QStringLiteral("20274589133");   // natural person
const QString kOficial = QStringLiteral("30688123476");   // 108 Sociedad del Estado
const QString kSinLibros = QStringLiteral("30709982148"); // 78

// Every helper and test goes through the one global connection, which the fixture must have opened
// before the first test.
plataforma::Conexion& bd() {
    return *modPrincipal::BaseDatos;
}

// Inserts one book row under SECUENCIA 0 and TIPOBALANCE 1, the same key Abrir uses, so with the
// default period it belongs to the declaration the tests open. A different periodo, such as 2022,
// makes a row of another declaration that the deletions must leave alone. NRORUBRICA 'A000001' and
// FECHARUBRICA '2020-01-01' are the values expected on rows that ActualizarListadosAutorizados
// does not rewrite.
void AgregarLibro(const QString& cuit, int tipo, const QString& nombre = {},
                  qint32 periodo = 2023) {
    bd().Ejecutar(QStringLiteral("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, "
                                 "TIPOBALANCE, TIPOLIBRO, NOMBRELIBRO, NRORUBRICA, "
                                 "FECHARUBRICA, ULTIMOFOLIO) VALUES (?,?,0,1,?,?,'A000001',"
                                 "'2020-01-01',10)"),
                  {cuit, periodo, tipo, nombre});
}

// Returns the book types of one declaration in ascending order, so the tests can compare with
// sorted literals; nothing found gives an empty list.
QList<int> TiposListados(const QString& cuit, qint32 periodo = 2023) {
    QSqlQuery q = bd().Ejecutar(QStringLiteral("SELECT TIPOLIBRO FROM DETALLELIBROS WHERE "
                                               "CUIT=? AND PERIODO=? ORDER BY TIPOLIBRO"),
                                {cuit, periodo});
    QList<int> t;
    while (q.next())
        t << q.value(0).toInt();
    return t;
}

// SUBDIARIOS|NROAUTORIZACION of the stored row, empty when there is none.
QString Opciones() {
    // ifnull turns a missing authorisation number into empty text, so a stored row with no options
    // reads as "0|", the value checked after a refused save.
    return bd()
        .Valor(QStringLiteral("SELECT SUBDIARIOS || '|' || ifnull(NROAUTORIZACION, '') FROM "
                              "LIBROS"))
        .toString();
}

// The key {cuit, periodo, 0, 1} matches the SECUENCIA and TIPOBALANCE that AgregarLibro writes.
// The result of AbrirTabla is ignored: it is false when no LIBROS row exists, and the object can
// still be saved or asked about its books.
clsLibro Abrir(const QString& cuit, qint32 periodo = 2023) {
    clsLibro l;
    l.Inicializar(*modPrincipal::BaseDatos, {cuit, periodo, 0, 1});
    l.AbrirTabla();
    return l;
}

// Stores a LIBROS row with legal form 4 and llevalibro 1, with the authorisation date set only
// when a number is given. Called twice for the same taxpayer it edits the row instead of adding
// one, as eliminarBorraElRegistroYSusLibros checks.
void GrabarRegistro(const QString& cuit, quint8 subdiarios, const QString& nroautorizacion = {},
                    qint16 otrajuridica = 0) {
    clsLibro l = Abrir(cuit);
    l.setFormajuridica(4);
    l.setSubdiarios(subdiarios);
    l.setNroautorizacion(nroautorizacion);
    if (!nroautorizacion.isEmpty())
        l.setFechaautorizacion(QDate(2020, 5, 4));
    l.setOtrajuridica(otrajuridica);
    l.setLlevalibro(1);
    l.Grabar();
}

} // namespace

// The tests assume each starts with no LIBROS or DETALLELIBROS rows, so counts such as one row
// after a save hold.
class tst_clsLibro : public PruebaInstalacion {
    Q_OBJECT

public:
    tst_clsLibro() : PruebaInstalacion(kSA) {}

private Q_SLOTS:
    // With no stored record AbrirTabla returns false, yet ObtenerFormaJuridica still answers 86
    // for kSA, so that answer does not need a LIBROS row.
    void sinRegistro() {
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {kSA, 2023, 0, 1});
        QVERIFY(!l.AbrirTabla());
        QCOMPARE(l.ObtenerFormaJuridica(), qint16(86));
    }

    // Sets every field to a non-default value, including a six-digit folio and a large ley that
    // must come back exactly as a double, then reads them through a fresh object.
    void grabaYLeeCadaCampo() {
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {kPersona, 2023, 0, 1});
        QVERIFY(!l.AbrirTabla());
        l.setFormajuridica(1);
        l.setSubdiarios(1);
        l.setAutoridad(QStringLiteral("Inspección General de Justicia"));
        l.setNroautorizacion(QStringLiteral("AB-123"));
        l.setFechaautorizacion(QDate(2019, 3, 15));
        l.setLlevalibro(1);
        l.setInscripta(1);
        l.setRegistro(QStringLiteral("Córdoba"));
        l.setLibro(123456);
        l.setFolio(999999);
        l.setNroinscripcion(QStringLiteral("INS-1"));
        l.setLey(1234561998.0);
        l.Grabar();

        clsLibro r = Abrir(kPersona);
        QCOMPARE(r.formajuridica(), quint8(1));
        QCOMPARE(r.subdiarios(), quint8(1));
        QCOMPARE(r.autoridad(), QStringLiteral("Inspección General de Justicia"));
        QCOMPARE(r.nroautorizacion(), QStringLiteral("AB-123"));
        QCOMPARE(r.fechaautorizacion(), QDate(2019, 3, 15));
        QCOMPARE(r.llevalibro(), quint8(1));
        QCOMPARE(r.inscripta(), quint8(1));
        QCOMPARE(r.registro(), QStringLiteral("Córdoba"));
        QCOMPARE(r.libro(), 123456);
        QCOMPARE(r.Folio(), 999999);
        QCOMPARE(r.nroinscripcion(), QStringLiteral("INS-1"));
        QCOMPARE(r.ley(), 1234561998.0);
        // fechafincontrato was never set, so it reads back null.
        QVERIFY(r.fechafincontrato().isNull());
        // The zero date is stored as Null, the date as ISO text.
        QVERIFY(bd().Valor(QStringLiteral("SELECT FECHAFINCONTRATO IS NULL FROM LIBROS")).toBool());
        QCOMPARE(bd().Valor(QStringLiteral("SELECT FECHAAUTORIZACION FROM LIBROS")).toString(),
                 QStringLiteral("2019-03-15"));
        QCOMPARE(bd().Valor(QStringLiteral("SELECT count(*) FROM LIBROS")).toInt(), 1);
    }

    // A record whose options its legal form and books do not allow is not stored, whoever
    // saves it; the reason names the option.
    void grabarRechazaOpcionesNoAdmitidas_data() {
        // grupo goes to setFormajuridica and the other numbers to the setter of the same name;
        // motivo is the expected refusal, empty when the record must be accepted. A natural person
        // that is not inscripta cannot have listados or subdiarios, an S.R.L. may have listados
        // but not subdiarios, another form 201 accepts subdiarios while 205 does not, and the 78
        // taxpayer is accepted only with no options.
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("inscripta");
        QTest::addColumn<int>("llevalibro");
        QTest::addColumn<int>("otrajuridica");
        QTest::addColumn<int>("subdiarios");
        QTest::addColumn<QString>("autorizacion");
        QTest::addColumn<QString>("motivo");
        const QString listados =
            QStringLiteral("No se puede grabar la opción Medios mecánicos y otros para libro "
                           "Diario: el contribuyente no lleva libros societarios.");
        const QString subSinLibros = QStringLiteral(
            "No se puede grabar la opción Subdiarios: el contribuyente no lleva libros "
            "societarios.");
        const QString subForma = QStringLiteral(
            "No se puede grabar la opción Subdiarios: la forma jurídica no admite subdiarios.");
        const QString a = QStringLiteral("A-1");
        QTest::newRow("comerciante con ambas")
            << kPersona << 1 << 1 << 1 << 0 << 1 << a << QString();
        QTest::newRow("no comerciante con listados")
            << kPersona << 1 << 0 << 0 << 0 << 0 << a << listados;
        QTest::newRow("no comerciante que dice llevar libros")
            << kPersona << 1 << 0 << 1 << 0 << 0 << a << listados;
        QTest::newRow("no comerciante con subdiarios")
            << kPersona << 1 << 0 << 0 << 0 << 1 << QString() << subSinLibros;
        QTest::newRow("S.R.L. con subdiarios")
            << kSRL << 4 << 0 << 1 << 0 << 1 << QString() << subForma;
        QTest::newRow("S.R.L. con listados") << kSRL << 4 << 0 << 1 << 0 << 0 << a << QString();
        QTest::newRow("otra forma 205 con subdiarios")
            << kClub << 2 << 0 << 1 << 205 << 1 << QString() << subForma;
        QTest::newRow("otra forma 201 con subdiarios")
            << kClub << 2 << 0 << 1 << 201 << 1 << QString() << QString();
        QTest::newRow("78 con listados") << kSinLibros << 4 << 0 << 1 << 0 << 0 << a << listados;
        QTest::newRow("78 sin opciones")
            << kSinLibros << 4 << 0 << 0 << 0 << 0 << QString() << QString();
        // With llevalibro 2 the state company is still refused both options, for the same reasons
        // as a taxpayer without books.
        QTest::newRow("empresa oficial con listados")
            << kOficial << 3 << 0 << 2 << 0 << 0 << a << listados;
        QTest::newRow("empresa oficial con subdiarios")
            << kOficial << 3 << 0 << 2 << 0 << 1 << QString() << subSinLibros;
    }
    // The check is asked twice: OpcionesNoAdmitidas must return the reason, and Grabar must throw
    // OpcionNoAdmitida with that same description. When refused nothing is stored; when accepted
    // the row holds the options, for example "1|A-1" for the first data row.
    void grabarRechazaOpcionesNoAdmitidas() {
        QFETCH(QString, cuit);
        QFETCH(int, grupo);
        QFETCH(int, inscripta);
        QFETCH(int, llevalibro);
        QFETCH(int, otrajuridica);
        QFETCH(int, subdiarios);
        QFETCH(QString, autorizacion);
        QFETCH(QString, motivo);
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {cuit, 2023, 0, 1});
        l.setFormajuridica(quint8(grupo));
        l.setInscripta(quint8(inscripta));
        l.setLlevalibro(quint8(llevalibro));
        l.setOtrajuridica(qint16(otrajuridica));
        l.setSubdiarios(quint8(subdiarios));
        l.setNroautorizacion(autorizacion);
        QCOMPARE(l.OpcionesNoAdmitidas(), motivo);
        QString rechazo;
        try {
            l.Grabar();
        } catch (const OpcionNoAdmitida& e) {
            rechazo = e.descripcion();
        }
        QCOMPARE(rechazo, motivo);
        QCOMPARE(Opciones(), motivo.isEmpty()
                                 ? QStringLiteral("%1|%2").arg(subdiarios).arg(autorizacion)
                                 : QString());

        // Nor does a stored row take them.
        if (!motivo.isEmpty()) {
            // A clean row is stored first, so the next save is an edit of an existing record
            // rather than an insert.
            l.setSubdiarios(0);
            l.setNroautorizacion(QString());
            l.Grabar();
            l.setSubdiarios(quint8(subdiarios));
            l.setNroautorizacion(autorizacion);
            QVERIFY_THROWS_EXCEPTION(OpcionNoAdmitida, l.Grabar());
            QCOMPARE(Opciones(), QStringLiteral("0|"));
        }
    }

    // A second Grabar on an opened record must update the same row, not add one; the new
    // end-of-contract date is read back.
    void grabarEditaLaFilaExistente() {
        GrabarRegistro(kSA, 0, QStringLiteral("77"));
        clsLibro l = Abrir(kSA);
        l.setNroautorizacion(QString());
        l.setFechaautorizacion(QDate());
        l.setFechafincontrato(QDate(2050, 12, 31));
        l.Grabar();
        QCOMPARE(bd().Valor(QStringLiteral("SELECT count(*) FROM LIBROS")).toInt(), 1);
        clsLibro r = Abrir(kSA);
        QCOMPARE(r.nroautorizacion(), QString());
        // An emptied authorisation leaves no date behind.
        QVERIFY(r.fechaautorizacion().isNull());
        QCOMPARE(r.fechafincontrato(), QDate(2050, 12, 31));
    }

    // The second GrabarRegistro edits the row, so one LIBROS row exists. Eliminar must remove it
    // with the 2023 book rows of the same key, while the 2022 row of another declaration stays.
    void eliminarBorraElRegistroYSusLibros() {
        GrabarRegistro(kSA, 0);
        GrabarRegistro(kSA, 0); // same declaration: still one row
        AgregarLibro(kSA, 1);
        AgregarLibro(kSA, 2);
        AgregarLibro(kSA, 1, {}, 2022); // another declaration
        clsLibro l = Abrir(kSA);
        l.Eliminar();
        QCOMPARE(bd().Valor(QStringLiteral("SELECT count(*) FROM LIBROS")).toInt(), 0);
        QCOMPARE(TiposListados(kSA), QList<int>{});
        QCOMPARE(TiposListados(kSA, 2022), QList<int>{1});
        // Nothing of the deleted row survives into a later save.
        QCOMPARE(l.llevalibro(), quint8(0));
        l.Grabar();
        QCOMPARE(Abrir(kSA).llevalibro(), quint8(0));
    }

    // The trigger makes any delete on DETALLELIBROS fail. Eliminar must then throw
    // plataforma::ErrorBase and leave both the LIBROS row and the type 1 book in place, so neither
    // deletion is kept.
    void eliminarEsTodoONada() {
        GrabarRegistro(kSA, 0);
        AgregarLibro(kSA, 1);
        bd().Ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON DETALLELIBROS "
                                     "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
        clsLibro l = Abrir(kSA);
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, l.Eliminar());
        QCOMPARE(bd().Valor(QStringLiteral("SELECT count(*) FROM LIBROS")).toInt(), 1);
        QCOMPARE(TiposListados(kSA), QList<int>{1});
    }

    // The object was opened before GrabarIngresoTodos stored the flag, and its later Grabar must
    // still leave ingresotodos at 1.
    void grabarIngresoTodosSobreviveAUnaGrabacion() {
        GrabarRegistro(kSA, 0);
        clsLibro l = Abrir(kSA);
        l.GrabarIngresoTodos(1);
        QCOMPARE(Abrir(kSA).ingresotodos(), quint8(1));
        l.setRegistro(QStringLiteral("x"));
        l.Grabar();
        QCOMPARE(Abrir(kSA).ingresotodos(), quint8(1));
    }

    // The person and an unknown CUIT get 903 even with a stored 201; kSA keeps 86 over a stored
    // 201; the state company and the 78 taxpayer get their own codes; only the taxpayer with an
    // unknown form takes the stored otrajuridica, and 0 without a record.
    void obtenerFormaJuridica_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<qint16>("otrajuridica"); // stored in LIBROS, -1 for no row
        QTest::addColumn<qint16>("esperado");
        QTest::newRow("persona física") << kPersona << qint16(-1) << qint16(903);
        QTest::newRow("persona física con registro") << kPersona << qint16(201) << qint16(903);
        QTest::newRow("forma del host") << kSA << qint16(201) << qint16(86);
        QTest::newRow("oficial") << kOficial << qint16(-1) << qint16(108);
        QTest::newRow("sin libros") << kSinLibros << qint16(-1) << qint16(78);
        QTest::newRow("otra forma elegida") << kClub << qint16(201) << qint16(201);
        QTest::newRow("otra forma sin registro") << kClub << qint16(-1) << qint16(0);
        QTest::newRow("CUIT desconocido")
            << QStringLiteral("20000000001") << qint16(-1) << qint16(903);
    }
    void obtenerFormaJuridica() {
        QFETCH(QString, cuit);
        QFETCH(qint16, otrajuridica);
        QFETCH(qint16, esperado);
        // A record is written only when the row gives an otrajuridica, so -1 tests the case of no
        // LIBROS row.
        if (otrajuridica >= 0)
            GrabarRegistro(cuit, 0, {}, otrajuridica);
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {cuit, 2023, 0, 1});
        QCOMPARE(l.ObtenerFormaJuridica(), esperado);
    }

    void eliminarLibrosQuitaLosTiposNoAdmitidos() {
        // 87 keeps 4, 7, 10, 11 and 12.
        for (int t : {1, 4, 8, 12, 13})
            AgregarLibro(kSRL, t);
        // The 2022 type 1 row belongs to another declaration and must survive. Of 1, 4, 8, 12 and
        // 13 in 2023 only 4 and 12 are in the kept set.
        AgregarLibro(kSRL, 1, {}, 2022);
        clsLibro l = Abrir(kSRL);
        l.EliminarLibros();
        QCOMPARE(TiposListados(kSRL), (QList<int>{4, 12}));
        QCOMPARE(TiposListados(kSRL, 2022), QList<int>{1});
    }

    // From the eight types inserted, opcion 0 removes 4, 5, 14 and 15 and opcion 1 removes 13 and
    // 14; in both cases the 2022 type 14 row is untouched.
    void borrarLibros_data() {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QList<int>>("quedan");
        QTest::newRow("listados") << 0 << QList<int>{1, 2, 8, 13};
        QTest::newRow("subdiarios") << 1 << QList<int>{1, 2, 4, 5, 8, 15};
    }
    void borrarLibros() {
        QFETCH(int, opcion);
        QFETCH(QList<int>, quedan);
        for (int t : {1, 2, 4, 5, 8, 13, 14, 15})
            AgregarLibro(kSA, t);
        AgregarLibro(kSA, 14, {}, 2022);
        Abrir(kSA).BorrarLibros(quint8(opcion));
        QCOMPARE(TiposListados(kSA), quedan);
        QCOMPARE(TiposListados(kSA, 2022), QList<int>{14});
    }

    // Only the 2023 rows of types 4, 5, 13 and 14 take the new number and the date as ISO text;
    // types 1, 8 and 15 and the 2022 type 4 keep what AgregarLibro wrote.
    void actualizarListadosReescribeLaRubrica() {
        for (int t : {1, 4, 5, 8, 13, 14, 15})
            AgregarLibro(kSA, t);
        AgregarLibro(kSA, 4, {}, 2022);
        Abrir(kSA).ActualizarListadosAutorizados(QStringLiteral("N-99"), QDate(2021, 7, 9));
        QSqlQuery q = bd().Ejecutar(QStringLiteral(
            "SELECT TIPOLIBRO, PERIODO, NRORUBRICA, FECHARUBRICA FROM DETALLELIBROS"));
        while (q.next()) {
            const int t = q.value(0).toInt();
            const bool reescrito =
                q.value(1).toInt() == 2023 && QList<int>{4, 5, 13, 14}.contains(t);
            QCOMPARE(q.value(2).toString(),
                     reescrito ? QStringLiteral("N-99") : QStringLiteral("A000001"));
            QCOMPARE(q.value(3).toString(),
                     reescrito ? QStringLiteral("2021-07-09") : QStringLiteral("2020-01-01"));
        }
    }

    // Only books of the opened declaration count: a 2022 book leaves the answer false until a 2023
    // one is added.
    void verExistenciaLibros() {
        QVERIFY(!Abrir(kSA).VerExistenciaLibros());
        AgregarLibro(kSA, 1, {}, 2022);
        QVERIFY(!Abrir(kSA).VerExistenciaLibros());
        AgregarLibro(kSA, 1);
        QVERIFY(Abrir(kSA).VerExistenciaLibros());
    }

    // esperado is 1 when the books are complete. kSA needs all seven types, and with subdiarios
    // also 13 or 14, while 13 without subdiarios does no harm. The person passes with 4 and 8 but
    // not with 8 alone, and the 78 taxpayer passes with no books.
    void verificarLibros_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<int>("subdiarios");
        QTest::addColumn<QList<int>>("listados");
        QTest::addColumn<int>("esperado");
        // 86 requires 1, 2, 3, 5, 6, 8, 15.
        const QList<int> sa{1, 2, 3, 5, 6, 8, 15};
        QTest::newRow("todos, sin subdiarios") << kSA << 0 << sa << 1;
        QTest::newRow("falta uno") << kSA << 0 << QList<int>{1, 2, 3, 5, 6, 8} << 0;
        QTest::newRow("ninguno") << kSA << 0 << QList<int>{} << 0;
        QTest::newRow("subdiarios sin 13 ni 14") << kSA << 1 << sa << 0;
        QTest::newRow("subdiarios con 13") << kSA << 1 << (sa + QList<int>{13}) << 1;
        QTest::newRow("subdiarios con 14") << kSA << 1 << (sa + QList<int>{14}) << 1;
        QTest::newRow("13 listado sin subdiarios") << kSA << 0 << (sa + QList<int>{13}) << 1;
        QTest::newRow("persona física") << kPersona << 0 << QList<int>{4, 8} << 1;
        QTest::newRow("persona física, falta el diario") << kPersona << 0 << QList<int>{8} << 0;
        QTest::newRow("no lleva libros") << kSinLibros << 0 << QList<int>{} << 1;
        QTest::newRow("otra forma elegida") << kClub << 0 << QList<int>{4, 9, 8, 17} << 1;
    }
    void verificarLibros() {
        QFETCH(QString, cuit);
        QFETCH(int, subdiarios);
        QFETCH(QList<int>, listados);
        QFETCH(int, esperado);
        // The taxpayer with an unknown form is stored with otrajuridica 202, so its books are
        // judged against that chosen form; the others store 0.
        GrabarRegistro(cuit, quint8(subdiarios), {}, cuit == kClub ? 202 : 0);
        for (int t : listados)
            AgregarLibro(cuit, t);
        QCOMPARE(Abrir(cuit).VerificarLibros(), qint16(esperado));
    }

    // Without any LIBROS row, the seven types kSA requires still give 1.
    void verificarLibrosSinRegistro() {
        for (int t : {1, 2, 3, 5, 6, 8, 15})
            AgregarLibro(kSA, t);
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {kSA, 2023, 0, 1});
        QCOMPARE(l.VerificarLibros(), qint16(1));
    }

    // CargarOtrasFormas is static and needs only the connection. n starts at 1 because the first
    // row, 201, was already read; 13 rows in all are expected.
    void cargarOtrasFormas() {
        QSqlQuery q = clsLibro::CargarOtrasFormas(*modPrincipal::BaseDatos);
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("CODIGO")).toInt(), 201);
        QCOMPARE(q.value(QStringLiteral("DESCRIPCION")).toString(),
                 QStringLiteral("Asociación Civil"));
        int n = 1;
        while (q.next())
            ++n;
        QCOMPARE(n, 13);
    }
};

QTEST_GUILESS_MAIN(tst_clsLibro)
#include "tst_clsLibro.moc"
