// The declaration header record on the application database of a temporary installation.
#include "Instalacion.h"
#include "state/modPrincipal.h"
#include "declaration/clsDDJJ.h"
#include "platform/ErrorBase.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

using modPrincipal::BaseDatos;

namespace {
// The taxpayer every clsDDJJ in these tests is initialised with, and the one init passes to
// Preparar; rows saved under kOtroCuit exist only to show they stay out of kCuit's searches,
// listings, validations and deletes.
const QString kCuit = QStringLiteral("20274589133");
const QString kOtroCuit = QStringLiteral("30704155294");
// The six section tables that Secciones fills. The delete tests loop over this list, so a table
// added here is checked by each of them without further changes.
const char* const kSecciones[] = {"NOTAS",  "DETALLELIBROS", "INFORME",
                                  "LIBROS", "PROFESIONAL",   "OTROS"};
} // namespace

// init builds a new Instalacion before each test slot and cleanup destroys it afterwards, so rows
// written by one slot are never seen by the next.
class tst_clsDDJJ : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacion> inst_;

    // Saves a new declaration through clsDDJJ itself rather than through SQL, so the tests read
    // back exactly what Grabar stores. FechaEstados is always December 31 of the period, and the
    // email and Hora are fixed. For example, Nueva(kCuit, 2004, 1, 3) stores ESTADOSCONTABLES
    // 2004-12-31 and HORA 2005-03-01 10:20:30. The default desde is a null QDate, which
    // NuevaSinFechaDesdeLaDejaNula relies on.
    static void Nueva(const QString& cuit, qint32 periodo, qint16 secuencia, quint8 tipo,
                      qint16 numero = 0, QDate desde = {}) {
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, cuit);
        d.setPeriodo(periodo);
        d.setSecuencia(secuencia);
        d.setTipobalance(tipo);
        d.setNumeroBalance(numero);
        d.setFechaDesde(desde);
        d.setFechaEstados(QDate(periodo, 12, 31));
        d.setEmail(QStringLiteral("a@b.com"));
        d.setHora(QDateTime(QDate(2005, 3, 1), QTime(10, 20, 30)));
        d.Grabar();
    }

    // Inserts one row into each section table under the same four key values that a DDJJ row uses.
    // The extra columns (ORDEN, DETALLE, TIPOLIBRO, PROFESIONAL) get constant values, and k binds
    // the four placeholders in the order given in cols.
    static void Secciones(const QString& cuit, qint32 periodo, qint16 secuencia, quint8 tipo) {
        const QVariantList k{cuit, periodo, secuencia, tipo};
        const QString cols = QStringLiteral("CUIT, PERIODO, SECUENCIA, TIPOBALANCE");
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO NOTAS (%1, ORDEN, DETALLE) VALUES (?,?,?,?, 1, 'x')")
                .arg(cols),
            k);
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO DETALLELIBROS (%1, TIPOLIBRO) VALUES (?,?,?,?, 1)")
                .arg(cols),
            k);
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO INFORME (%1) VALUES (?,?,?,?)").arg(cols),
                            k);
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO LIBROS (%1) VALUES (?,?,?,?)").arg(cols),
                            k);
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO PROFESIONAL (%1, PROFESIONAL) VALUES (?,?,?,?, 'x')")
                .arg(cols),
            k);
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO OTROS (%1) VALUES (?,?,?,?)").arg(cols), k);
    }

    // Matches only CUIT and PERIODO, so it adds up rows of every sequence and balance type in that
    // period.
    static int Filas(const QString& tabla, const QString& cuit, qint32 periodo) {
        return BaseDatos
            ->Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT=? AND PERIODO=?").arg(tabla),
                    {cuit, periodo})
            .toInt();
    }

    // Pins all four key columns for kCuit. It is needed where rows of one period differ only in
    // sequence or balance type, which Filas cannot tell apart.
    static int FilasDe(const QString& tabla, qint32 periodo, qint16 secuencia, quint8 tipo) {
        return BaseDatos
            ->Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CUIT=? AND PERIODO=? AND "
                                   "SECUENCIA=? AND TIPOBALANCE=?")
                        .arg(tabla),
                    {kCuit, periodo, secuencia, tipo})
            .toInt();
    }

    // Reads a raw DDJJ column, bypassing clsDDJJ's getters, so the tests can check the stored text
    // form of dates. Like Buscar, it selects by period and type only, not by sequence.
    static QVariant Columna(const QString& columna, qint32 periodo, quint8 tipo) {
        return BaseDatos->Valor(
            QStringLiteral("SELECT %1 FROM DDJJ WHERE CUIT=? AND PERIODO=? AND TIPOBALANCE=?")
                .arg(columna),
            {kCuit, periodo, tipo});
    }

private Q_SLOTS:
    void init() {
        inst_ = std::make_unique<Instalacion>();
        inst_->Preparar(kCuit);
    }
    void cleanup() { inst_.reset(); }

    // Checks that every field set by Nueva comes back through Buscar. It also checks the stored
    // text: HORA as "yyyy-MM-dd HH:mm:ss" and ESTADOSCONTABLES as "yyyy-MM-dd".
    void NuevaSeGrabaYSeBusca() {
        Nueva(kCuit, 2004, 1, 3, 0, QDate(2004, 2, 1));
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 3));
        QCOMPARE(d.cuit(), kCuit);
        QCOMPARE(d.periodo(), 2004);
        QCOMPARE(d.secuencia(), qint16(1));
        QCOMPARE(d.tipobalance(), quint8(3));
        QCOMPARE(d.NumeroBalance(), qint16(0));
        QCOMPARE(d.FechaDesde(), QDate(2004, 2, 1));
        QCOMPARE(d.FechaEstados(), QDate(2004, 12, 31));
        QCOMPARE(d.Email(), QStringLiteral("a@b.com"));
        QCOMPARE(d.Hora(), QDateTime(QDate(2005, 3, 1), QTime(10, 20, 30)));
        QCOMPARE(Columna(QStringLiteral("HORA"), 2004, 3).toString(),
                 QStringLiteral("2005-03-01 10:20:30"));
        QCOMPARE(Columna(QStringLiteral("ESTADOSCONTABLES"), 2004, 3).toString(),
                 QStringLiteral("2004-12-31"));
    }

    // A null FechaDesde is stored as SQL NULL, and Buscar gives it back as a null QDate.
    // NUMEROBALANCE is stored as passed: 0 for the type 2 row and 12 for the type 1 row.
    void NuevaSinFechaDesdeLaDejaNula() {
        Nueva(kCuit, 2004, 0, 2);
        Nueva(kCuit, 2004, 0, 1, 12);
        QVERIFY(Columna(QStringLiteral("FECHADESDE"), 2004, 2).isNull());
        QCOMPARE(Columna(QStringLiteral("NUMEROBALANCE"), 2004, 2).toInt(), 0);
        QVERIFY(Columna(QStringLiteral("FECHADESDE"), 2004, 1).isNull());
        QCOMPARE(Columna(QStringLiteral("NUMEROBALANCE"), 2004, 1).toInt(), 12);
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 2));
        QVERIFY(d.FechaDesde().isNull());
    }

    // An edit saved after Modificar updates the found row in place. Period and sequence keep their
    // old values even though the setters changed them, and so does HORA. Setting FechaDesde to
    // null keeps the stored 2004-02-01, while ESTADOSCONTABLES and EMAIL do take the new values.
    void ModificarConservaClavesHoraYFechaDesde() {
        Nueva(kCuit, 2004, 1, 3, 0, QDate(2004, 2, 1));
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 3));
        d.Modificar();
        d.setPeriodo(2010);
        d.setSecuencia(5);
        d.setFechaDesde(QDate());
        d.setFechaEstados(QDate(2004, 11, 30));
        d.setEmail(QString());
        d.setHora(QDateTime(QDate(2009, 1, 1), QTime(1, 1, 1)));
        d.Grabar();
        QVERIFY(!d.modificando());
        // Exactly one row means Grabar updated the row and did not add a second one.
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM DDJJ")).toInt(), 1);
        QCOMPARE(Columna(QStringLiteral("SECUENCIA"), 2004, 3).toInt(), 1);
        QCOMPARE(Columna(QStringLiteral("HORA"), 2004, 3).toString(),
                 QStringLiteral("2005-03-01 10:20:30"));
        QCOMPARE(Columna(QStringLiteral("FECHADESDE"), 2004, 3).toString(),
                 QStringLiteral("2004-02-01"));
        QCOMPARE(Columna(QStringLiteral("ESTADOSCONTABLES"), 2004, 3).toString(),
                 QStringLiteral("2004-11-30"));
        QCOMPARE(Columna(QStringLiteral("EMAIL"), 2004, 3).toString(), QString());

        // A non-null FechaDesde set during a second edit does replace the stored date, turning
        // 2004-02-01 into 2004-03-01.
        QVERIFY(d.Buscar(2004, 3));
        d.Modificar();
        d.setFechaDesde(QDate(2004, 3, 1));
        d.Grabar();
        QCOMPARE(Columna(QStringLiteral("FECHADESDE"), 2004, 3).toString(),
                 QStringLiteral("2004-03-01"));
    }

    // Buscar(periodo, tipo) ignores the sequence, so it finds the row saved with sequence 7. When
    // Buscar fails, the fields loaded by the earlier successful search stay in the object;
    // tipobalance is still 1.
    void BuscarNoMiraLaSecuencia() {
        Nueva(kCuit, 2004, 7, 1, 3);
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 1));
        QCOMPARE(d.secuencia(), qint16(7));
        QVERIFY(!d.Buscar(2004, 2));
        QCOMPARE(d.tipobalance(), quint8(1));
    }

    // CargarData returns SQL text plus parameters rather than rows. Its columns are period, type
    // description, sequence and type code. Only kCuit's rows come back, ordered by period
    // descending and then by type code ascending, so the 2005 row of kOtroCuit is absent.
    void CargarDataOrdena() {
        Nueva(kCuit, 2003, 0, 1, 1);
        Nueva(kCuit, 2004, 0, 1, 2);
        Nueva(kCuit, 2004, 0, 3, 0, QDate(2004, 1, 1));
        Nueva(kCuit, 2004, 2, 2);
        Nueva(kOtroCuit, 2005, 0, 1, 1);
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        const clsDDJJ::Consulta c = d.CargarData();
        QSqlQuery q = BaseDatos->Ejecutar(c.sql, c.parametros);
        QStringList filas;
        while (q.next())
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString());
        QCOMPARE(filas, QStringList({"2004 Anual 0 1", "2004 Inicial 2 2", "2004 Irregular 0 3",
                                     "2003 Anual 0 1"}));
    }

    // The balance-type list has 6 entries starting at code 1 "Anual", with "Irregular" at index 2.
    // The sequence list has 10 entries running from code 0 "Original" to "Rectificativa 9".
    void Listas() {
        const auto tipos = clsDDJJ::CargarTipoBalance(*modPrincipal::BaseDatos);
        QCOMPARE(tipos.size(), 6);
        QCOMPARE(tipos.first().codigo, 1);
        QCOMPARE(tipos.first().descripcion, QStringLiteral("Anual"));
        QCOMPARE(tipos.at(2).descripcion, QStringLiteral("Irregular"));
        const auto secuencias = clsDDJJ::CargarSecuencia(*modPrincipal::BaseDatos);
        QCOMPARE(secuencias.size(), 10);
        QCOMPARE(secuencias.first().codigo, 0);
        QCOMPARE(secuencias.first().descripcion, QStringLiteral("Original"));
        QCOMPARE(secuencias.last().descripcion, QStringLiteral("Rectificativa 9"));
    }

    // Each existing row is written as "periodo/secuencia/tipo", and a leading x saves it under
    // kOtroCuit. An empty message means the new declaration is accepted. The same period and type
    // in any sequence gives "ya existe". A second Inicial (type 2) is refused, a third Irregular
    // (type 3) is refused while a second one is allowed, type 4 has no limit, and rows of other
    // taxpayers never count.
    void ValidarNueva_data() {
        QTest::addColumn<QStringList>("existentes"); // "periodo/secuencia/tipo"
        QTest::addColumn<int>("periodo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensaje");
        const QString existe = QStringLiteral("El Balance que intenta ingresar ya existe.");
        const QString inicial = QStringLiteral("Ya existe un Balance Inicial ingresado.");
        const QString irregulares = QStringLiteral("Ya existen 2 Balances Irregulares ingresados.");
        QTest::newRow("ninguna") << QStringList() << 2004 << 1 << "";
        QTest::newRow("duplicada en otra secuencia")
            << QStringList{"2004/3/1"} << 2004 << 1 << existe;
        QTest::newRow("anual de otro período") << QStringList{"2004/0/1"} << 2005 << 1 << "";
        QTest::newRow("segunda inicial") << QStringList{"2003/0/2"} << 2004 << 2 << inicial;
        QTest::newRow("segunda irregular") << QStringList{"2003/0/3"} << 2004 << 3 << "";
        QTest::newRow("tercera irregular")
            << QStringList{"2002/0/3", "2003/0/3"} << 2004 << 3 << irregulares;
        QTest::newRow("duplicada y completa")
            << QStringList{"2003/0/3", "2004/1/3"} << 2004 << 3 << existe;
        QTest::newRow("inicial duplicada") << QStringList{"2004/0/2"} << 2004 << 2 << existe;
        QTest::newRow("otro tipo sin límite") << QStringList{"2003/0/4"} << 2004 << 4 << "";
        QTest::newRow("otro contribuyente") << QStringList{"x2004/0/2"} << 2004 << 2 << "";
    }
    // Parses each entry. For example, "x2004/0/2" selects kOtroCuit, drops the x and splits into
    // 2004, 0 and 2. Irregular rows (type 3) are given a FechaDesde of January 1 of their period;
    // every other row gets a null one.
    void ValidarNueva() {
        QFETCH(QStringList, existentes);
        QFETCH(int, periodo);
        QFETCH(int, tipo);
        for (QString e : existentes) {
            const QString cuit = e.startsWith(u'x') ? kOtroCuit : kCuit;
            e.remove(u'x');
            const QStringList p = e.split(u'/');
            Nueva(cuit, p[0].toInt(), qint16(p[1].toInt()), quint8(p[2].toInt()), 0,
                  p[2] == u"3" ? QDate(p[0].toInt(), 1, 1) : QDate());
        }
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        // Validates on an object that is not in edit mode, with FechaEstados set to December 31 of
        // the new period.
        QTEST(d.ValidarDatosObjeto(periodo, quint8(tipo), QDate(periodo, 12, 31)), "mensaje");
    }

    // The rule under test: FechaEstados may not be later than the report date. An equal date
    // passes, one day later fails, and when there is no report, or the report has no date, there
    // is nothing to compare against.
    void ValidarEdicion_data() {
        QTest::addColumn<QString>("informe"); // ISO date, "-" no report, "" report without date
        QTest::addColumn<QDate>("estados");
        QTest::addColumn<QString>("mensaje");
        const QString mayor = QStringLiteral("La fecha de los Estados Contables no puede ser "
                                             "mayor\r\na la fecha del Dictamen o Certificación "
                                             "ingresada.");
        QTest::newRow("igual") << "2005-03-10" << QDate(2005, 3, 10) << "";
        QTest::newRow("un día después") << "2005-03-10" << QDate(2005, 3, 11) << mayor;
        QTest::newRow("antes") << "2005-03-10" << QDate(2004, 12, 31) << "";
        QTest::newRow("sin informe") << "-" << QDate(2030, 1, 1) << "";
        QTest::newRow("informe sin fecha") << "" << QDate(2005, 3, 11) << "";
    }
    // Saves the declaration being edited (2004/1/1) and a neighbour (2003/0/1). The neighbour gets
    // a report dated 2000-01-01, which would fail every row here if it were counted.
    void ValidarEdicion() {
        QFETCH(QString, informe);
        QFETCH(QDate, estados);
        Nueva(kCuit, 2004, 1, 1, 5);
        Nueva(kCuit, 2003, 0, 1, 5);
        // Another declaration's report never counts.
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE, FECHAINFORME) VALUES (?, 2003, 0, 1, "
                                           "'2000-01-01')"),
                            {kCuit});
        // The report of the edited declaration is inserted only when the row's informe is not "-".
        // An empty string inserts a typed null QVariant, which stores FECHAINFORME as SQL NULL.
        if (informe != u"-")
            BaseDatos->Ejecutar(QStringLiteral("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, "
                                               "TIPOBALANCE, FECHAINFORME) VALUES (?, 2004, 1, "
                                               "1, ?)"),
                                {kCuit, informe.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                          : QVariant(informe)});
        // Marks the declaration being edited as the current one in the global state before
        // validating it.
        modPrincipal::PeriodoActual = 2004;
        modPrincipal::SecuenciaActual = 1;
        modPrincipal::TipoBalanceActual = 1;
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 1));
        d.Modificar();
        // The balance rules do not run while editing.
        QTEST(d.ValidarDatosObjeto(2004, 1, estados), "mensaje");
    }

    // An invalid QVariant means no LIBROS row is inserted, while a QVariant that is typed but null
    // inserts a row with NULL FORMAJURIDICA. The result is true with no row, with a null value, or
    // when the value equals grupo, and false when it differs.
    void ObtenerVerificacion_data() {
        QTest::addColumn<QVariant>("formajuridica"); // invalid: no books record
        QTest::addColumn<int>("grupo");
        QTest::addColumn<bool>("verificada");
        QTest::newRow("sin libros") << QVariant() << 4 << true;
        QTest::newRow("mismo grupo") << QVariant(4) << 4 << true;
        QTest::newRow("otro grupo") << QVariant(1) << 4 << false;
        QTest::newRow("nulo") << QVariant(QMetaType::fromType<int>()) << 2 << true;
    }
    // The declaration searched for is 2004 sequence 0 type 1; the decoy row with FORMAJURIDICA 9
    // belongs to sequence 1.
    void ObtenerVerificacion() {
        QFETCH(QVariant, formajuridica);
        QFETCH(int, grupo);
        Nueva(kCuit, 2004, 0, 1, 1);
        // Books of another declaration never count.
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE, FORMAJURIDICA) VALUES (?, 2004, 1, 1, "
                                           "9)"),
                            {kCuit});
        if (formajuridica.isValid())
            BaseDatos->Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, "
                                               "TIPOBALANCE, FORMAJURIDICA) VALUES (?, 2004, 0, "
                                               "1, ?)"),
                                {kCuit, formajuridica});
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 1));
        QTEST(d.ObtenerVerificacion(quint8(grupo)), "verificada");
    }

    // Eliminar removes the DDJJ row and its rows in all six section tables. The other period and
    // the other taxpayer keep theirs. Deleting again throws ErrorBase because the row is already
    // gone.
    void EliminarEnCascada() {
        Nueva(kCuit, 2004, 0, 1, 1);
        Nueva(kCuit, 2003, 0, 1, 1);
        Nueva(kOtroCuit, 2004, 0, 1, 1);
        Secciones(kCuit, 2004, 0, 1);
        Secciones(kCuit, 2003, 0, 1);
        Secciones(kOtroCuit, 2004, 0, 1);
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 1));
        d.Eliminar();
        QCOMPARE(Filas(QStringLiteral("DDJJ"), kCuit, 2004), 0);
        QCOMPARE(Filas(QStringLiteral("DDJJ"), kCuit, 2003), 1);
        QCOMPARE(Filas(QStringLiteral("DDJJ"), kOtroCuit, 2004), 1);
        for (const char* t : kSecciones) {
            const QString tabla = QString::fromLatin1(t);
            QVERIFY2(Filas(tabla, kCuit, 2004) == 0, t);
            QVERIFY2(Filas(tabla, kCuit, 2003) == 1, t);
            QVERIFY2(Filas(tabla, kOtroCuit, 2004) == 1, t);
        }
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, d.Eliminar());
    }

    // Declarations of the same period that differ in balance type or sequence keep every
    // section when one of them is deleted.
    void EliminarNoTocaLasHermanasDelPeriodo() {
        Nueva(kCuit, 2004, 0, 1, 1);
        Nueva(kCuit, 2004, 0, 2);
        Secciones(kCuit, 2004, 0, 1);
        Secciones(kCuit, 2004, 0, 2);
        Secciones(kCuit, 2004, 1, 1); // the sections of a rectification of the same balance
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 1));
        d.Eliminar();
        // FilasDe is used here because all three groups share CUIT and period, and Filas would
        // count them together.
        QCOMPARE(FilasDe(QStringLiteral("DDJJ"), 2004, 0, 1), 0);
        QCOMPARE(FilasDe(QStringLiteral("DDJJ"), 2004, 0, 2), 1);
        for (const char* t : kSecciones) {
            const QString tabla = QString::fromLatin1(t);
            QVERIFY2(FilasDe(tabla, 2004, 0, 1) == 0, t);
            QVERIFY2(FilasDe(tabla, 2004, 0, 2) == 1, t);
            QVERIFY2(FilasDe(tabla, 2004, 1, 1) == 1, t);
        }
    }

    // Adds one data row per section table, named after the table, so each table takes its turn
    // being the one whose delete fails.
    void EliminarConErrorNoTocaNada_data() {
        QTest::addColumn<QString>("tabla");
        for (const char* t : kSecciones)
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    // A trigger makes any delete on the chosen table fail. Eliminar must throw, and afterwards the
    // DDJJ row and every section row must still be present, whichever table failed.
    void EliminarConErrorNoTocaNada() {
        QFETCH(QString, tabla);
        Nueva(kCuit, 2004, 0, 1, 1);
        Secciones(kCuit, 2004, 0, 1);
        // RAISE(ABORT, 'falla') aborts the DELETE statement that fires the trigger.
        BaseDatos->Ejecutar(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON %1 BEGIN "
                                           "SELECT RAISE(ABORT, 'falla'); END")
                                .arg(tabla));
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, kCuit);
        QVERIFY(d.Buscar(2004, 1));
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, d.Eliminar());
        QCOMPARE(Filas(QStringLiteral("DDJJ"), kCuit, 2004), 1);
        for (const char* t : kSecciones)
            QVERIFY2(Filas(QString::fromLatin1(t), kCuit, 2004) == 1, t);
    }

    // A CUIT containing quotes and an OR 1=1 tail must match only its own row. Buscar finds its
    // type 1 but not kCuit's type 2, CargarData returns one row, and Eliminar leaves kCuit's row
    // as the only one in DDJJ.
    void ComillasNoLleganAlSql() {
        const QString cuit = QStringLiteral("20'\"´ OR 1=1");
        Nueva(cuit, 2004, 0, 1, 1);
        Nueva(kCuit, 2004, 0, 2);
        clsDDJJ d;
        d.Inicializar(*modPrincipal::BaseDatos, cuit);
        QVERIFY(d.Buscar(2004, 1));
        QVERIFY(!d.Buscar(2004, 2));
        const clsDDJJ::Consulta c = d.CargarData();
        QSqlQuery q = BaseDatos->Ejecutar(c.sql, c.parametros);
        QVERIFY(q.next());
        QVERIFY(!q.next());
        // Searches again so the object once more holds the row of type 1 before it is deleted.
        d.Buscar(2004, 1);
        d.Eliminar();
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM DDJJ")).toInt(), 1);
    }
};

// Creates a main that runs the test slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_clsDDJJ)
#include "tst_clsDDJJ.moc"
