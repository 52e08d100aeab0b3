// Opening the application database: the scramble toggle and the three attempts.
#include "Instalacion.h"
#include "app/CrearBase.h"
#include "app/clsInicio.h"
#include "state/modPrincipal.h"

#include <QFile>
#include <QtTest>

class tst_clsInicio : public QObject {
    Q_OBJECT

    static QByteArray leer(const QString& r) {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void alternarDosVecesDejaElArchivoIgual() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        const QByteArray original = leer(inst.rutaQel());
        clsInicio inicio;
        inicio.EncriptaDesencripta(inst.ruta("Qel"));
        const QByteArray mezclado = leer(inst.rutaQel());
        QVERIFY(mezclado != original);
        QCOMPARE(mezclado.size(), original.size());
        // The mask is pinned: every closed Qel.mdb on disk was scrambled with it.
        // "SQLite format 3": 'S' (0x53) at 1 and 'm' (0x6D) at 11 become 0x09 and 0x37.
        QCOMPARE(int(uchar(mezclado.at(0))), 0x09);
        QCOMPARE(int(uchar(mezclado.at(10))), 0x37);
        for (int i = 0; i < original.size(); ++i) {
            const bool tocado = i < 400 && i % 10 == 0;
            QCOMPARE(mezclado.at(i) != original.at(i), tocado);
        }
        inicio.EncriptaDesencripta(inst.ruta("Qel"));
        QCOMPARE(leer(inst.rutaQel()), original);
    }

    void alternarUnArchivoQueFaltaTerminaEnSilencio() {
        Instalacion inst(false);
        clsInicio().EncriptaDesencripta(inst.ruta("NoEsta"));
        QVERIFY(!QFile::exists(inst.ruta("NoEsta.mdb")));
    }

    void archivoSinMezclarAbreAlPrimerIntento() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        const QByteArray original = leer(inst.rutaQel());
        plataforma::ConexionPtr db;
        QVERIFY(clsInicio().AbrirBase("Qel", db));
        QVERIFY(db->Valor("SELECT count(*) FROM DDJJ").isValid());
        db.reset();
        QCOMPARE(leer(inst.rutaQel()).left(400), original.left(400));
    }

    void archivoMezcladoAbreAlSegundoIntento() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        const QByteArray original = leer(inst.rutaQel());
        clsInicio inicio;
        inicio.EncriptaDesencripta(inst.ruta("Qel"));
        plataforma::ConexionPtr db;
        QVERIFY(inicio.AbrirBase("Qel", db));
        QCOMPARE(db->Valor("SELECT version FROM verDB_EXE").toString(), QString("0100002"));
        db.reset();
        QCOMPARE(leer(inst.rutaQel()).left(400), original.left(400));
        QVERIFY(!QFile::exists(inst.rutaQel() + ".danada"));
    }

    void archivoIlegibleFallaTrasLosTresIntentosSinPerderLosBytes() {
        Instalacion inst(false);
        QFile f(inst.rutaQel());
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray basura(4096, 'q');
        f.write(basura);
        f.close();
        plataforma::ConexionPtr db;
        QVERIFY(!clsInicio().AbrirBase("Qel", db));
        QVERIFY(!db);
        // the toggle ran once and is not undone; the bytes before repair are kept beside it
        QVERIFY(leer(inst.rutaQel()) != basura);
        QByteArray toggled = basura;
        for (int p = 0; p < 400; p += 10)
            toggled[p] = char(toggled.at(p) ^ Mezcla::Mascara);
        QCOMPARE(leer(inst.rutaQel()), toggled);
        QCOMPARE(leer(inst.rutaQel() + ".danada"), toggled);
    }
};

QTEST_GUILESS_MAIN(tst_clsInicio)
#include "tst_clsInicio.moc"
