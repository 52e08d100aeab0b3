// Links to the reference tables, the version row and the column-type upgrades.
#include "UiCajas.h"
#include "Instalacion.h"
#include "app/CrearBase.h"
#include "app/Vinculos.h"
#include "state/modPrincipal.h"

#include <QDir>
#include <QFile>
#include "records/Esquema.h"

#include <QtTest>

using plataforma::Conexion;
using modPrincipal::BaseDatos;

// Each slot builds a fresh Qel.mdb through Instalacion with CrearBase or Preparar and stores it in
// the shared BaseDatos. It then checks what Vinculos does to that file: column-type upgrades,
// added tables and columns, the ten reference links and the version row.
class tst_Vinculos : public QObject {
    Q_OBJECT

    QString tipo(const QString& t, const QString& c) { return BaseDatos->TipoColumna(t, c); }
    // Joins every sqlite_master sql text with ';'. Two calls compare equal only when no table,
    // index or trigger definition changed in between.
    QString esquema() {
        return BaseDatos->Valor("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
    }

    // The three column-type upgrades, in the order start-up runs them.
    static void Ensanchar() {
        // Each call acts on the shared BaseDatos. The slots below run this sequence twice and
        // expect the second pass to leave the schema untouched.
        Vinculos::CambiarTipoColumnaLey();
        Vinculos::CambiarTipoColumnaNumero();
        Vinculos::CambiarTipoColumnaUltimoFolio();
    }

    // Turns a fresh file into one of an earlier version: LEY Long, NUMERO and
    // ULTIMOFOLIO Integer, each with values in it.
    void hacerArchivoViejo() {
        // Each drop-and-add pair puts NUMERO and ULTIMOFOLIO back as INTEGER, empty and at the end
        // of their tables. LEY stays as a new file creates it, which is LONG. The inserts that
        // follow give each column a value the upgrade must keep.
        Conexion& c = *BaseDatos;
        c.Ejecutar("ALTER TABLE PROFESIONAL DROP COLUMN NUMERO");
        c.Ejecutar("ALTER TABLE PROFESIONAL ADD COLUMN NUMERO INTEGER");
        c.Ejecutar("ALTER TABLE DETALLELIBROS DROP COLUMN ULTIMOFOLIO");
        c.Ejecutar("ALTER TABLE DETALLELIBROS ADD COLUMN ULTIMOFOLIO INTEGER");
        // All three rows share the key CUIT '30704155294', PERIODO 2023, SECUENCIA 0, TIPOBALANCE
        // 1. The later SELECTs without WHERE read back exactly these values.
        c.Ejecutar("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, LEY) VALUES "
                   "('30704155294', 2023, 0, 1, 19550)");
        c.Ejecutar("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, PROFESIONAL, "
                   "NUMERO) VALUES ('30704155294', 2023, 0, 1, 'Gómez', 31234)");
        c.Ejecutar("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, TIPOLIBRO, "
                   "ULTIMOFOLIO) VALUES ('30704155294', 2023, 0, 1, 4, 299)");
    }

private slots:
    // In a new file LEY starts as LONG and becomes DOUBLE, while NUMERO and ULTIMOFOLIO are
    // already LONG and stay so. The schema text taken after the first pass must match the text
    // after a second pass, so each upgrade must recognise work already done.
    void primerArranqueEnsanchaLasColumnasYElSegundoNoCambiaNada() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        BaseDatos = Conexion::Abrir(inst.rutaQel());
        QCOMPARE(tipo("LIBROS", "LEY"), QString("LONG"));
        Ensanchar();
        QCOMPARE(tipo("LIBROS", "LEY"), QString("DOUBLE"));
        QCOMPARE(tipo("PROFESIONAL", "NUMERO"), QString("LONG"));
        QCOMPARE(tipo("DETALLELIBROS", "ULTIMOFOLIO"), QString("LONG"));
        const QString esquema = BaseDatos->Valor("SELECT group_concat(sql, ';') FROM "
                                                 "sqlite_master").toString();
        Ensanchar();
        QCOMPARE(BaseDatos->Valor("SELECT group_concat(sql, ';') FROM sqlite_master").toString(),
                 esquema);
    }

    // After the type changes, 19550, 31234 and 299 must read back unchanged. No column named LEY1
    // or NUMERO1 may be left behind; an empty TipoColumna result means the column is absent, as
    // agregarColumna also relies on.
    void archivoDeUnaVersionAnteriorConservaLosValores() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        BaseDatos = Conexion::Abrir(inst.rutaQel());
        hacerArchivoViejo();
        QCOMPARE(tipo("PROFESIONAL", "NUMERO"), QString("INTEGER"));
        Ensanchar();
        QCOMPARE(tipo("LIBROS", "LEY"), QString("DOUBLE"));
        QCOMPARE(tipo("PROFESIONAL", "NUMERO"), QString("LONG"));
        QCOMPARE(tipo("DETALLELIBROS", "ULTIMOFOLIO"), QString("LONG"));
        QCOMPARE(BaseDatos->Valor("SELECT LEY FROM LIBROS").toDouble(), 19550.0);
        QCOMPARE(BaseDatos->Valor("SELECT NUMERO FROM PROFESIONAL").toInt(), 31234);
        QCOMPARE(BaseDatos->Valor("SELECT ULTIMOFOLIO FROM DETALLELIBROS").toInt(), 299);
        QVERIFY(tipo("LIBROS", "LEY1").isEmpty());
        QVERIFY(tipo("PROFESIONAL", "NUMERO1").isEmpty());
    }

    // The start-up's one call runs every upgrade: an old file comes out as a new one, and a
    // second run finds nothing to do.
    void actualizarEsquemaLlevaUnArchivoViejoAlDia() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        BaseDatos = Conexion::Abrir(inst.rutaQel());
        hacerArchivoViejo();
        Vinculos::ActualizarEsquema();
        const QStringList tipos{tipo("LIBROS", "LEY"), tipo("PROFESIONAL", "NUMERO"),
                                tipo("DETALLELIBROS", "ULTIMOFOLIO")};
        // The extra parentheses keep the QCOMPARE macro from splitting the braced list at its
        // commas.
        QCOMPARE(tipos, (QStringList{"DOUBLE", "LONG", "LONG"}));
        const QString antes = esquema();
        Vinculos::ActualizarEsquema();
        QCOMPARE(esquema(), antes);
    }

    // A file of an earlier version without a table and without a column of another table:
    // the start-up's upgrade creates the table as a new file has it (indexes too) and adds
    // the column with its rules; the rows keep their values and get the column's default.
    void actualizarEsquemaCreaLaTablaYLaColumnaQueFaltan() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        BaseDatos = Conexion::Abrir(inst.rutaQel());
        // Upgrading a new file first yields the reference texts to compare against once the damage
        // below is done. alDia holds the whole schema, and detalleAlDia holds every definition
        // belonging to DETALLELIBROS.
        Vinculos::ActualizarEsquema();
        const QString alDia = esquema();
        const QString detalle = "SELECT group_concat(sql, ';') FROM sqlite_master WHERE "
                                "tbl_name='DETALLELIBROS'";
        const QString detalleAlDia = BaseDatos->Valor(detalle).toString();
        // An earlier version's file has none of the change-counting triggers either.
        for (const QString& d : Esquema::NombresDisparadores())
            BaseDatos->Ejecutar("DROP TRIGGER IF EXISTS " + d);
        // Dropping the table removes its index with it. Dropping CUITESTUDIO leaves PROFESIONAL
        // without that column, so the row inserted next has no value for it.
        BaseDatos->Ejecutar("DROP TABLE DETALLELIBROS");
        BaseDatos->Ejecutar("ALTER TABLE PROFESIONAL DROP COLUMN CUITESTUDIO");
        BaseDatos->Ejecutar("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                            "PROFESIONAL, NUMERO) VALUES ('30704155294', 2023, 0, 1, 'Gómez', 31)");
        QVERIFY(!BaseDatos->TablasPropias().contains("DETALLELIBROS"));

        Vinculos::ActualizarEsquema();
        // The recreated table must match the up-to-date file's sql text exactly,
        // DetalleLibrosIndice included.
        QCOMPARE(BaseDatos->Valor(detalle).toString(), detalleAlDia);
        QVERIFY(detalleAlDia.contains("CREATE INDEX DetalleLibrosIndice"));
        QCOMPARE(tipo("PROFESIONAL", "CUITESTUDIO"), QString("TEXT(13)"));
        // In SQLite a NULL anywhere in a || chain makes the whole result NULL. Reading
        // "Gómez/31//" therefore shows that CUITESTUDIO came back as an empty string, not NULL,
        // while PROFESIONAL and NUMERO kept their values.
        QCOMPARE(BaseDatos->Valor("SELECT PROFESIONAL || '/' || NUMERO || '/' || CUITESTUDIO || "
                                  "'/' FROM PROFESIONAL").toString(),
                 QString("Gómez/31//"));
        // the added column keeps its width
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase,
                                 BaseDatos->Ejecutar("UPDATE PROFESIONAL SET CUITESTUDIO="
                                                     "'12345678901234'"));
        const QString actualizado = esquema();
        QVERIFY(actualizado != alDia); // the column now goes last
        // A second run on the repaired file must be a no-op.
        Vinculos::ActualizarEsquema();
        QCOMPARE(esquema(), actualizado);
    }

    // Each row names a column a new file already has, together with the definition AgregarColumna
    // receives and the type TipoColumna should then report. It also gives the value an existing
    // row should get: 0, an empty string, or NULL for a DATETIME that has no default.
    void agregarColumna_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("definicion");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("número con cero") << "OTROS" << "MONEDA" << "BYTE DEFAULT 0" << "BYTE"
                                         << QVariant(0);
        QTest::newRow("texto vacío") << "LIBROS" << "AUTORIDAD"
                                     << "TEXT(40) DEFAULT '' COLLATE NOCASE" << "TEXT(40)"
                                     << QVariant(QString(""));
        QTest::newRow("fecha sin valor") << "LIBROS" << "FECHAFINCONTRATO" << "DATETIME"
                                         << "DATETIME" << QVariant();
    }

    // A file that has the column, whatever its definition there, is left as it is. A file of
    // an earlier version lacks it: it gets it, last, and its rows get the default; the other
    // columns keep their values.
    void agregarColumna() {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QString, definicion);
        QFETCH(QVariant, valor);
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        BaseDatos = Conexion::Abrir(inst.rutaQel());
        const QString alDia = esquema();
        // Both calls find the column already present, the second under a lower-case name with a
        // different type. Since the schema must stay exactly as it was, a name differing only in
        // case counts as present, and the existing definition is never compared.
        Vinculos::AgregarColumna(tabla, columna, definicion);
        Vinculos::AgregarColumna(tabla, columna.toLower(), "TEXT");
        QCOMPARE(esquema(), alDia);

        BaseDatos->Ejecutar(QString("ALTER TABLE %1 DROP COLUMN %2").arg(tabla, columna));
        // The row supplies only the key columns, so whatever the re-added column holds can come
        // only from its definition's default.
        BaseDatos->Ejecutar(QString("INSERT INTO %1 (CUIT, PERIODO, SECUENCIA, TIPOBALANCE) "
                                    "VALUES ('30704155294', 2023, 0, 1)")
                                .arg(tabla));
        QVERIFY(tipo(tabla, columna).isEmpty());
        Vinculos::AgregarColumna(tabla, columna, definicion);
        QTEST(tipo(tabla, columna), "tipo");
        QCOMPARE(BaseDatos->Valor(QString("SELECT name FROM pragma_table_info('%1') "
                                          "ORDER BY cid DESC LIMIT 1").arg(tabla)).toString(),
                 columna);
        const QVariant leido = BaseDatos->Valor(QString("SELECT %1 FROM %2").arg(columna, tabla));
        // Comparing null-ness first keeps the DATETIME row (NULL) apart from the TEXT row ('').
        // toString would turn both into an empty string.
        QCOMPARE(leido.isNull(), valor.isNull());
        if (!valor.isNull())
            QCOMPARE(leido.toString(), valor.toString());
        QCOMPARE(BaseDatos->Valor(QString("SELECT PERIODO FROM %1").arg(tabla)).toInt(), 2023);
    }

    // Once Preparar has run, the connection is released, the whole folder is renamed to "otra" and
    // Qel.mdb is reopened there. ActualizarVinculos must then point all ten links at the
    // Pelvar010002.mdb in the new folder without showing any message box.
    void moverLaInstalacionRepuntaLosDiezVinculos() {
        Instalacion inst(false);
        inst.Preparar();
        BaseDatos.reset();
        const QString otra = inst.raiz() + "/otra";
        QVERIFY(QDir().rename(inst.carpeta(), otra));
        modPrincipal::FijarCarpetaPrograma(otra);
        BaseDatos = Conexion::Abrir(otra + "/Qel.mdb");
        UiCajas cajas;
        Vinculos::ActualizarVinculos(*BaseDatos);
        QVERIFY(cajas.Cajas().isEmpty());
        // esperada is the connection text stored in MSysVinculos for the moved folder. Exactly ten
        // rows must carry it, and a non-empty Consejos shows the repointed links resolve.
        const QString esperada = ";DATABASE=" + otra + "/Pelvar010002.mdb;";
        QCOMPARE(BaseDatos->Valor("SELECT count(*) FROM MSysVinculos WHERE Conexion=?", {esperada})
                     .toInt(),
                 10);
        QVERIFY(BaseDatos->Valor("SELECT count(*) FROM Consejos").toInt() > 0);
    }

    // Deleting the TablaArbol link leaves nine. ActualizarVinculos must recreate the missing one,
    // bringing the count back to ten.
    void unVinculoBorradoAManoSeVuelveACrear() {
        Instalacion inst(false);
        inst.Preparar();
        BaseDatos->EliminarVinculo("TablaArbol");
        QCOMPARE(BaseDatos->Vinculos().size(), 9);
        Vinculos::ActualizarVinculos(*BaseDatos);
        QCOMPARE(BaseDatos->Vinculos().size(), 10);
        QVERIFY(BaseDatos->Vinculos().contains("TablaArbol"));
    }

    // The version row is set to an older value, the folder is moved and the reference file
    // removed, so link repair has no source to point at.
    void sinBaseDeReferenciaAvisaYNoActualizaLaVersion() {
        Instalacion inst(false);
        inst.Preparar();
        BaseDatos->Ejecutar("UPDATE verDB_EXE SET version='0009001'");
        BaseDatos.reset();
        const QString otra = inst.raiz() + "/otra";
        QVERIFY(QDir().rename(inst.carpeta(), otra));
        QVERIFY(QFile::remove(otra + "/Pelvar010002.mdb"));
        modPrincipal::FijarCarpetaPrograma(otra);
        BaseDatos = Conexion::Abrir(otra + "/Qel.mdb");
        UiCajas cajas;
        // The failure must surface as exactly one box. Its text starts with "Error: " and ends by
        // naming ActualizarVinculos, its title is "Velmora" and it offers only OK. The version row
        // must keep '0009001', and the reference file must not reappear.
        Vinculos::ActualizarVinculos(*BaseDatos);
        QCOMPARE(cajas.Cajas().size(), 1);
        const QString texto = cajas.Ultima().texto;
        QVERIFY2(texto.startsWith("Error: "), qPrintable(texto));
        QVERIFY(texto.endsWith("\n\ren el módulo ActualizarVinculos."));
        QCOMPARE(cajas.Ultima().titulo, QString("Velmora"));
        QCOMPARE(cajas.Ultima().botones, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(BaseDatos->Valor("SELECT version FROM verDB_EXE").toString(), QString("0009001"));
        QVERIFY(!QFile::exists(otra + "/Pelvar010002.mdb"));
    }

    // With the reference file present, the same call rewrites verDB_EXE to "0100002" over the
    // older value. The failing case above keeps the old value instead.
    void elArranqueReescribeLaVersion() {
        Instalacion inst(false);
        inst.Preparar();
        BaseDatos->Ejecutar("UPDATE verDB_EXE SET version='0009001'");
        Vinculos::ActualizarVinculos(*BaseDatos);
        QCOMPARE(BaseDatos->Valor("SELECT version FROM verDB_EXE").toString(), QString("0100002"));
    }
};

QTEST_MAIN(tst_Vinculos)
#include "tst_Vinculos.moc"
