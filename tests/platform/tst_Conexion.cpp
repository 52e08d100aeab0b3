// The storage layer: probe, bound values, system tables, transactions, repair, compaction.
#include "Archivos.h"
#include "platform/Conexion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using plataforma::Conexion;
using plataforma::ErrorBase;
using plataforma::ConexionPtr;

// Every test names its own file inside the shared temporary folder, so no test sees another's
// database.
class tst_Conexion : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString ruta(const QString& n) { return dir.filePath(n); }

    // The 200 rows go in a single transaction. A has values "fila 0" to "fila 199" and B has 0 to
    // 199. Callers reopen the file by the returned path.
    QString baseConDatos(const QString& nombre) {
        auto c = Conexion::Crear(ruta(nombre));
        c->Ejecutar("CREATE TABLE T (A TEXT(10) COLLATE NOCASE, B LONG)");
        c->Transaccion([&] {
            for (int i = 0; i < 200; ++i)
                c->Ejecutar("INSERT INTO T VALUES (?, ?)", {QString("fila %1").arg(i), i});
        });
        return ruta(nombre);
    }

    // Overwrites one page of a database file with bytes no page can hold.
    static void danarPagina(const QString& r, int pagina) {
        int tamano = 0;
        {
            auto c = Conexion::Abrir(r);
            tamano = c->Valor("PRAGMA page_size").toInt();
        }
        QFile f(r);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1, so page p starts at (p-1)*page_size. For example page 3
        // with 4096-byte pages starts at byte 8192.
        QVERIFY(f.seek(qint64(pagina - 1) * tamano));
        f.write(QByteArray(tamano, '\xFF'));
    }
    // The root page of a table or index is the page danarPagina damages to break exactly that
    // object.
    static int raiz(const QString& r, const QString& objeto) {
        auto c = Conexion::Abrir(r);
        return c->Valor("SELECT rootpage FROM sqlite_master WHERE name=?", {objeto}).toInt();
    }

private slots:
    void abrirNoCreaArchivos() {
        // Opening a missing path must fail and must not leave an empty file behind.
        QVERIFY_THROWS_EXCEPTION(ErrorBase, Conexion::Abrir(ruta("noexiste.mdb")));
        QVERIFY(!QFile::exists(ruta("noexiste.mdb")));
    }

    void laSondaRechazaLoQueNoEsUnaBase() {
        QFile f(ruta("texto.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' lack the header a database file starts with, so the probe refuses the
        // file before it is used.
        f.write(QByteArray(4096, 'x'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(ErrorBase, Conexion::Abrir(ruta("texto.mdb")));
    }

    void losValoresVanComoParametros() {
        auto c = Conexion::Crear(ruta("param.mdb"));
        c->Ejecutar("CREATE TABLE C (CUIT TEXT(13) COLLATE NOCASE)");
        c->Ejecutar("INSERT INTO C VALUES ('20274589133')");
        const QString malicioso = "x' OR '1'='1";
        // The quotes in the value do not change the query. No CUIT equals the whole text, so the
        // count is 0, and once inserted the text reads back unchanged.
        QCOMPARE(c->Valor("SELECT count(*) FROM C WHERE CUIT=?", {malicioso}).toInt(), 0);
        c->Ejecutar("INSERT INTO C VALUES (?)", {malicioso});
        QCOMPARE(c->Valor("SELECT CUIT FROM C WHERE CUIT=?", {malicioso}).toString(), malicioso);
    }

    void nombresSinDistinguirMayusculasYTablasDeSistemaOcultas() {
        auto c = Conexion::Crear(ruta("nombres.mdb"));
        c->Ejecutar("CREATE TABLE DDJJ (X LONG)");
        c->Ejecutar("CREATE TABLE MSysVinculos (Nombre TEXT, Conexion TEXT, TablaOrigen TEXT)");
        c->Ejecutar("CREATE TEMP TABLE NOTASTEMP (Y LONG)");
        // TablasPropias leaves out the MSys-named table and the temporary one. ExisteTabla ignores
        // case and still sees the temporary table.
        QCOMPARE(c->TablasPropias(), QStringList{"DDJJ"});
        QVERIFY(c->ExisteTabla("ddjj"));
        QVERIFY(c->ExisteTabla("notastemp"));
        QVERIFY(!c->ExisteTabla("OTROS"));
        QCOMPARE(c->Valor("select count(*) from ddjj").toInt(), 0);
    }

    void nombresDeColumnas() {
        auto c = Conexion::Crear(ruta("columnas.mdb"));
        c->Ejecutar("CREATE TABLE LIBROS (CUIT TEXT, Ley DOUBLE, NOMBRE TEXT)");
        // The names come back with the case they were declared in, not the case of the table name
        // asked for.
        QCOMPARE(c->NombresColumnas("libros"), (QStringList{"CUIT", "Ley", "NOMBRE"}));
        QCOMPARE(c->NombresColumnas("OTROS"), QStringList());
        // A name carrying a quote and a UNION is taken as an unknown table, giving an empty list
        // and not a column called x.
        QCOMPARE(c->NombresColumnas("LIBROS') UNION SELECT 'x"), QStringList());
    }

    void transaccionTodoONada() {
        auto c = Conexion::Crear(ruta("tx.mdb"));
        c->Ejecutar("CREATE TABLE T (A LONG NOT NULL)");
        // The second insert breaks NOT NULL. The exception leaves Transaccion and the first insert
        // is undone with it, so the count below is 0.
        QVERIFY_THROWS_EXCEPTION(ErrorBase, c->Transaccion([&] {
            c->Ejecutar("INSERT INTO T VALUES (1)");
            c->Ejecutar("INSERT INTO T VALUES (NULL)");
        }));
        QCOMPARE(c->Valor("SELECT count(*) FROM T").toInt(), 0);
    }

    void vinculoAUnArchivoInexistenteNoLoCrea() {
        auto c = Conexion::Crear(ruta("vinc.mdb"));
        QVERIFY_THROWS_EXCEPTION(ErrorBase,
                                 c->GuardarVinculo("Tabla", ";DATABASE=" + ruta("ref.mdb") + ";"));
        QVERIFY(!QFile::exists(ruta("ref.mdb")));
    }

    void compactarReemplazaElOrigen() {
        const QString origen = baseConDatos("compactar.mdb");
        {
            auto c = Conexion::Abrir(origen);
            // This keeps B from 0 to 10, so 11 of the 200 rows remain and the freed pages let
            // compaction shrink the file.
            c->Ejecutar("DELETE FROM T WHERE B > 10");
        }
        const qint64 antes = QFileInfo(origen).size();
        // The auxiliary file is only a step of the compaction; afterwards the source holds the
        // result and the auxiliary is gone.
        plataforma::CompactarBase(origen, ruta("SBaseAux.mdb"));
        QVERIFY(!QFile::exists(ruta("SBaseAux.mdb")));
        QVERIFY(QFileInfo(origen).size() <= antes);
        auto c = Conexion::Abrir(origen);
        QCOMPARE(c->Valor("SELECT count(*) FROM T").toInt(), 11);
    }

    void compactarFallidoDejaElOrigenIntacto() {
        const QString origen = baseConDatos("intacta.mdb");
        QFile f(origen);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        // The folder of this path does not exist, so compaction fails before touching the source,
        // which must keep every byte.
        const QString auxiliar = ruta("no/existe/SBaseAux.mdb");
        QVERIFY_THROWS_EXCEPTION(ErrorBase, plataforma::CompactarBase(origen, auxiliar));
        QVERIFY(!QFile::exists(auxiliar));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    void repararGuardaUnaCopiaDelArchivoDanado() {
        const QString r = ruta("danada.mdb");
        QFile f(r);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 8192 bytes of one value are no database, so repair fails. The file as it was is still
        // kept beside it with the .danada suffix.
        f.write(QByteArray(8192, '\x13'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(ErrorBase, plataforma::RepararBase(r));
        QVERIFY(QFile::exists(r + ".danada"));
        QFile copia(r + ".danada");
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), QByteArray(8192, '\x13'));
    }

    void repararUnaBaseSanaNoCambiaNada() {
        const QString r = baseConDatos("sana.mdb");
        // A healthy file is left as it is: no .danada copy is made, and all 200 rows stay.
        plataforma::RepararBase(r);
        QVERIFY(!QFile::exists(r + ".danada"));
        auto c = Conexion::Abrir(r);
        QCOMPARE(c->Valor("SELECT count(*) FROM T").toInt(), 200);
    }
    void unaBaseNuevaEsPrivada() {
        Conexion::Crear(ruta("nueva.mdb"));
        // A new database is readable and writable only by its owner.
        QCOMPARE(Archivos::Modo(ruta("nueva.mdb")), 0600);
    }

    void crearNoEscribeAtravesDeUnEnlace() {
        const QString fuera = ruta("fuera.txt");
        QFile f(fuera);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ajeno");
        f.close();
        QVERIFY(QFile::link(fuera, ruta("enlace.mdb")));
        // The path is a link to a file outside, so creating there must fail and leave that file's
        // content as it was.
        QVERIFY_THROWS_EXCEPTION(ErrorBase, Conexion::Crear(ruta("enlace.mdb")));
        QCOMPARE(Archivos::Leer(fuera), QByteArray("ajeno"));
    }

    void compactarConservaElModo_data() {
        QTest::addColumn<int>("permisos");
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
        QTest::newRow("0604") << 0604;
    }
    void compactarConservaElModo() {
        QFETCH(int, permisos);
        // The file name uses the mode in octal, for example 0640 gives modo640.mdb.
        const QString origen = baseConDatos(QString("modo%1.mdb").arg(permisos, 0, 8));
        QVERIFY(::chmod(QFile::encodeName(origen).constData(), mode_t(permisos)) == 0);
        plataforma::CompactarBase(origen, ruta("SBaseAux.mdb"));
        QCOMPARE(Archivos::Modo(origen), permisos);
        auto c = Conexion::Abrir(origen);
        QCOMPARE(c->Valor("SELECT count(*) FROM T").toInt(), 200);
    }

    void compactarUnEnlaceReemplazaSuDestino() {
        QDir().mkpath(ruta("disco"));
        QDir().mkpath(ruta("programa"));
        const QString destino = ruta("disco/Qel.mdb");
        {
            auto c = Conexion::Crear(destino);
            c->Ejecutar("CREATE TABLE T (A LONG)");
            c->Ejecutar("INSERT INTO T VALUES (7)");
        }
        QVERIFY(::chmod(QFile::encodeName(destino).constData(), 0640) == 0);
        const QString enlace = ruta("programa/Qel.mdb");
        QVERIFY(QFile::link(destino, enlace));
        // Compacting through a link rewrites the file it points at. The link stays a link to the
        // same target, the target keeps 0640, and no other entry is left in either folder.
        plataforma::CompactarBase(enlace, ruta("programa/SBaseAux.mdb"));
        QVERIFY(QFileInfo(enlace).isSymLink());
        QCOMPARE(QFileInfo(enlace).symLinkTarget(), destino);
        QCOMPARE(Archivos::Modo(destino), 0640);
        QCOMPARE(QDir(ruta("programa")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"Qel.mdb"});
        QCOMPARE(QDir(ruta("disco")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Qel.mdb"});
        auto c = Conexion::Abrir(destino);
        QCOMPARE(c->Valor("SELECT A FROM T").toInt(), 7);
    }

    void compactarNoEscribeEnUnEnlacePlantado() {
        const QString origen = baseConDatos("plantado.mdb");
        const QString fuera = ruta("victima.txt");
        QFile f(fuera);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The auxiliary name is a link to this empty file. Compaction must refuse it, leaving the
        // file empty, the link in place and the source's 200 rows intact.
        f.close(); // empty: SQLite would write a copy into it
        QVERIFY(QFile::link(fuera, ruta("SBaseAux2.mdb")));
        QVERIFY_THROWS_EXCEPTION(ErrorBase, plataforma::CompactarBase(origen, ruta("SBaseAux2.mdb")));
        QCOMPARE(Archivos::Leer(fuera), QByteArray());
        QVERIFY(QFileInfo(ruta("SBaseAux2.mdb")).isSymLink());
        auto c = Conexion::Abrir(origen);
        QCOMPARE(c->Valor("SELECT count(*) FROM T").toInt(), 200);
    }

    // Damage SQLite can get past: the rows come back, the mode stays, the damaged bytes
    // are kept beside the file.
    void repararRecuperaLasFilas_data() {
        QTest::addColumn<QString>("danar");   // "indice": index root; "tabla": a leaf of U
        QTest::addColumn<bool>("todasDeU"); // every row of U comes back
        QTest::newRow("índice dañado") << "indice" << true;
        QTest::newRow("hoja de una tabla dañada") << "tabla" << false;
    }
    // T has an index TB on B. U's rows carry more than 60 characters each and are written last, so
    // they fill several pages at the end of the file. The 0640 mode is set to check that repair
    // keeps it.
    void repararRecuperaLasFilas() {
        QFETCH(QString, danar);
        QFETCH(bool, todasDeU);
        const QString r = ruta("reparar-" + danar + ".mdb");
        {
            auto c = Conexion::Crear(r);
            c->Ejecutar("CREATE TABLE T (A TEXT, B LONG)");
            c->Ejecutar("CREATE INDEX TB ON T (B)");
            c->Ejecutar("CREATE TABLE U (A TEXT)");
            c->Transaccion([&] {
                for (int i = 0; i < 300; ++i)
                    c->Ejecutar("INSERT INTO T VALUES (?, ?)", {QString("fila %1").arg(i), i});
            });
            c->Transaccion([&] {
                for (int i = 0; i < 300; ++i)
                    c->Ejecutar("INSERT INTO U VALUES (?)",
                                {QString(60, QChar('u')) + QString::number(i)});
            });
        }
        QVERIFY(::chmod(QFile::encodeName(r).constData(), 0640) == 0);
        int pagina = 0;
        if (danar == "indice") {
            pagina = raiz(r, "TB");
        } else {
            auto c = Conexion::Abrir(r);
            pagina = c->Valor("PRAGMA page_count").toInt(); // U's last leaf: the file's end
        }
        danarPagina(r, pagina);
        // These damaged bytes are what the .danada copy must hold after the repair.
        const QByteArray danados = Archivos::Leer(r);
        {
            auto c = Conexion::Abrir(r);
            // quick_check must report the damage before the repair, or the test would prove
            // nothing.
            QVERIFY(c->Valor("PRAGMA quick_check").toString() != "ok");
        }
        plataforma::RepararBase(r);
        QCOMPARE(Archivos::Leer(r + ".danada"), danados);
        QCOMPARE(Archivos::Modo(r), 0640);
        auto c = Conexion::Abrir(r);
        QCOMPARE(c->Valor("PRAGMA quick_check").toString(), QString("ok"));
        QCOMPARE(c->Valor("SELECT count(*) FROM T").toInt(), 300);
        QCOMPARE(c->Valor("SELECT A FROM T WHERE B=299").toString(), QString("fila 299"));
        const int filasU = c->Valor("SELECT count(*) FROM U").toInt();
        // A damaged index is rebuilt from its table, so U loses nothing. A damaged leaf of U loses
        // the rows stored on that page, but the rest must still come back.
        if (todasDeU)
            QCOMPARE(filasU, 300);
        else
            QVERIFY2(filasU > 200 && filasU < 300, qPrintable(QString::number(filasU)));
        // The repair leaves no file with the .reparada suffix beside the database.
        QVERIFY(!QFile::exists(r + ".reparada"));
    }

    void unVinculoQueNoSeAdjuntaNoImpideAbrir() {
        const QString ref = ruta("referencia-danada.mdb");
        {
            auto c = Conexion::Crear(ref);
            c->Ejecutar("CREATE TABLE Opciones (X LONG)");
        }
        const QString r = ruta("con-vinculo.mdb");
        {
            auto c = Conexion::Crear(r);
            c->Ejecutar("CREATE TABLE DDJJ (X LONG)");
            c->GuardarVinculo("Opciones", ";DATABASE=" + ref + ";");
        }
        QFile f(ref);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The referenced file is overwritten with 8192 bytes that are not a database. Opening the
        // main file must still work, without the linked table.
        for (int i = 0; i < 8192; ++i)
            f.putChar(char((i * 131 + 17) % 251));
        f.close();
        auto c = Conexion::Abrir(r);
        QCOMPARE(c->Valor("SELECT count(*) FROM DDJJ").toInt(), 0);
        QVERIFY(!c->ExisteTabla("Opciones"));
    }

    // What the user reads for each failure: a Spanish sentence, never the statement.
    void erroresEnCastellano_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("regla CHECK") << "check" << 19
            << "Los datos no cumplen las reglas de la base de datos (un valor repetido, faltante o "
               "fuera de rango): no se grabaron.";
        QTest::newRow("clave repetida") << "unica" << 19
            << "Los datos no cumplen las reglas de la base de datos (un valor repetido, faltante o "
               "fuera de rango): no se grabaron.";
        QTest::newRow("disco lleno") << "lleno" << 13
                                     << "El disco está lleno: no se pueden grabar los cambios.";
        QTest::newRow("solo lectura") << "lectura" << 8
            << "La base de datos es de solo lectura: no se pueden grabar los cambios.";
        QTest::newRow("bloqueada") << "bloqueada" << 5
            << "La base de datos está bloqueada por otro programa. Intente nuevamente en unos "
               "momentos.";
        QTest::newRow("dañada") << "danada" << 11
                                << "La base de datos está dañada o no es una base de datos.";
        QTest::newRow("tabla que falta") << "falta" << 1
                                         << "Falta la tabla MsgConfig en la base de datos.";
    }
    void erroresEnCastellano() {
        QFETCH(QString, caso);
        QFETCH(int, numero);
        QFETCH(QString, descripcion);
        const QString r = ruta("errores-" + caso + ".mdb");
        {
            auto c = Conexion::Crear(r);
            // A may hold at most three characters and is the primary key. The row 'x' is there so
            // the "unica" case can repeat it.
            c->Ejecutar("CREATE TABLE T (A TEXT PRIMARY KEY CHECK (length(A) <= 3), B BLOB)");
            c->Ejecutar("INSERT INTO T VALUES ('x', NULL)");
        }
        // This second connection is declared outside the branches, so the lock it takes lasts
        // until the statement under test has run.
        ConexionPtr otra;
        QString sql = "INSERT INTO T (A) VALUES (?)";
        QVariantList valores{QString("nuevo")};
        auto c = Conexion::Abrir(r);
        // Left unchanged, the "check" case inserts "nuevo", five characters, which breaks the
        // CHECK on A.
        if (caso == "unica") {
            valores = {QString("x")};
        } else if (caso == "lleno") {
            // Capping the page count at the current count leaves no room for a 100000-byte blob,
            // so the insert fails as if the disk were full.
            c->Ejecutar("PRAGMA max_page_count=" + c->Valor("PRAGMA page_count").toString());
            sql = "INSERT INTO T VALUES ('y', zeroblob(100000))";
            valores = {};
        } else if (caso == "lectura") {
            c = Conexion::Abrir(r, Conexion::Modo::SoloLectura);
            valores = {QString("y")};
        } else if (caso == "bloqueada") {
            // The exclusive transaction blocks every other writer. With a busy timeout of 0 the
            // insert fails at once instead of waiting.
            otra = Conexion::Abrir(r);
            otra->Ejecutar("BEGIN EXCLUSIVE");
            c->Ejecutar("PRAGMA busy_timeout=0");
            valores = {QString("y")};
        } else if (caso == "danada") {
            // The connection is released before the damage, and a new one opens the file as it is
            // after the damage.
            c.reset();
            danarPagina(r, raiz(r, "T"));
            c = Conexion::Abrir(r);
            sql = "SELECT * FROM T";
            valores = {};
        } else if (caso == "falta") {
            sql = "SELECT Activo FROM MsgConfig";
            valores = {};
        }
        try {
            c->Ejecutar(sql, valores);
            QFAIL("the statement should fail");
        } catch (const ErrorBase& e) {
            // Only the low byte is compared. A code that carries more detail in its higher bits,
            // as SQLite's extended codes do, is therefore checked by its primary part.
            QCOMPARE(e.numero() & 0xFF, numero);
            QCOMPARE(e.descripcion(), descripcion);
        }
        // Ends the exclusive transaction of the "bloqueada" case, so the other connection's lock
        // does not outlive the row.
        if (otra)
            otra->Ejecutar("ROLLBACK");
    }
};

// Nothing here shows a window, so the test runs with a console application only.
QTEST_GUILESS_MAIN(tst_Conexion)
#include "tst_Conexion.moc"
