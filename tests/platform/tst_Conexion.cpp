// The storage layer: probe, bound values, system tables, transactions, repair, compaction.
#include "platform/Conexion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using plataforma::Conexion;
using plataforma::ErrorBase;

class tst_Conexion : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString ruta(const QString& n) { return dir.filePath(n); }

    QString baseConDatos(const QString& nombre) {
        auto c = Conexion::Crear(ruta(nombre));
        c->Ejecutar("CREATE TABLE T (A TEXT(10) COLLATE NOCASE, B LONG)");
        for (int i = 0; i < 200; ++i)
            c->Ejecutar("INSERT INTO T VALUES (?, ?)", {QString("fila %1").arg(i), i});
        return ruta(nombre);
    }

private slots:
    void abrirNoCreaArchivos() {
        QVERIFY_THROWS_EXCEPTION(ErrorBase, Conexion::Abrir(ruta("noexiste.mdb")));
        QVERIFY(!QFile::exists(ruta("noexiste.mdb")));
    }

    void laSondaRechazaLoQueNoEsUnaBase() {
        QFile f(ruta("texto.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(ErrorBase, Conexion::Abrir(ruta("texto.mdb")));
    }

    void losValoresVanComoParametros() {
        auto c = Conexion::Crear(ruta("param.mdb"));
        c->Ejecutar("CREATE TABLE C (CUIT TEXT(13) COLLATE NOCASE)");
        c->Ejecutar("INSERT INTO C VALUES ('20274589133')");
        const QString malicioso = "x' OR '1'='1";
        QCOMPARE(c->Valor("SELECT count(*) FROM C WHERE CUIT=?", {malicioso}).toInt(), 0);
        c->Ejecutar("INSERT INTO C VALUES (?)", {malicioso});
        QCOMPARE(c->Valor("SELECT CUIT FROM C WHERE CUIT=?", {malicioso}).toString(), malicioso);
    }

    void nombresSinDistinguirMayusculasYTablasDeSistemaOcultas() {
        auto c = Conexion::Crear(ruta("nombres.mdb"));
        c->Ejecutar("CREATE TABLE DDJJ (X LONG)");
        c->Ejecutar("CREATE TABLE MSysVinculos (Nombre TEXT, Conexion TEXT, TablaOrigen TEXT)");
        c->Ejecutar("CREATE TEMP TABLE NOTASTEMP (Y LONG)");
        QCOMPARE(c->TablasPropias(), QStringList{"DDJJ"});
        QVERIFY(c->ExisteTabla("ddjj"));
        QVERIFY(c->ExisteTabla("notastemp"));
        QVERIFY(!c->ExisteTabla("OTROS"));
        QCOMPARE(c->Valor("select count(*) from ddjj").toInt(), 0);
    }

    void transaccionTodoONada() {
        auto c = Conexion::Crear(ruta("tx.mdb"));
        c->Ejecutar("CREATE TABLE T (A LONG NOT NULL)");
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
            c->Ejecutar("DELETE FROM T WHERE B > 10");
        }
        const qint64 antes = QFileInfo(origen).size();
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
        plataforma::RepararBase(r);
        QVERIFY(!QFile::exists(r + ".danada"));
        auto c = Conexion::Abrir(r);
        QCOMPARE(c->Valor("SELECT count(*) FROM T").toInt(), 200);
    }
};

QTEST_GUILESS_MAIN(tst_Conexion)
#include "tst_Conexion.moc"
