// Opening the application database: the scramble toggle and the three attempts.
#include "Instalacion.h"
#include "app/CrearBase.h"
#include "app/clsInicio.h"
#include "state/modPrincipal.h"

#include <QFile>
#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {

// What the process writes on standard error while it lives, then standard error as before.
class SalidaDeErrores {
public:
    // stderr is flushed first so output buffered earlier is not captured. If the temporary file
    // cannot open, antes_ stays -1: nothing is redirected, and Restaurar returns at once.
    SalidaDeErrores() {
        std::fflush(stderr);
        if (archivo_.open())
            antes_ = ::dup(2);
        if (antes_ >= 0)
            ::dup2(archivo_.handle(), 2);
    }
    ~SalidaDeErrores() { Restaurar(); }
    // Descriptor 2 is restored before reading, so anything written afterwards goes to the real
    // stderr again. The seek to 0 lets readAll return everything captured.
    QString Leer() {
        Restaurar();
        archivo_.seek(0);
        return QString::fromLocal8Bit(archivo_.readAll());
    }

private:
    // Setting antes_ back to -1 makes a second call do nothing. Leer followed by the destructor
    // therefore restores descriptor 2 only once.
    void Restaurar() {
        if (antes_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(antes_, 2);
        ::close(antes_);
        antes_ = -1;
    }
    QTemporaryFile archivo_;
    int antes_ = -1;
};

} // namespace

class tst_clsInicio : public QObject {
    Q_OBJECT

    static QByteArray leer(const QString& r) {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // The toggle must keep the file's size and change only the bytes at offsets that are multiples
    // of ten below 400. A second toggle must return the exact original bytes.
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
            // For example, the forty bytes at 0, 10, …, 390 must differ. Offset 400, and every
            // offset with i % 10 != 0, must stay equal.
            const bool tocado = i < 400 && i % 10 == 0;
            QCOMPARE(mezclado.at(i) != original.at(i), tocado);
        }
        inicio.EncriptaDesencripta(inst.ruta("Qel"));
        QCOMPARE(leer(inst.rutaQel()), original);
    }

    // Toggling a file that does not exist must neither create it nor raise anything.
    void alternarUnArchivoQueFaltaTerminaEnSilencio() {
        Instalacion inst(false);
        clsInicio().EncriptaDesencripta(inst.ruta("NoEsta"));
        QVERIFY(!QFile::exists(inst.ruta("NoEsta.mdb")));
    }

    // An unscrambled file opens on the first attempt and DDJJ can be queried. After the connection
    // is released, the first 400 bytes must still equal the original, so closing does not scramble
    // the file again.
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

    // The file as an orderly close leaves it: unscrambled before it is opened, so standard
    // error stays quiet.
    void archivoMezcladoAbreSinErrores() {
        Instalacion inst(false);
        CrearBase::CrearBaseDatos("Qel.mdb");
        const QByteArray original = leer(inst.rutaQel());
        clsInicio inicio;
        inicio.EncriptaDesencripta(inst.ruta("Qel"));
        QVERIFY(Mezcla::Mezclada(inst.rutaQel()));
        plataforma::ConexionPtr db;
        QString errores;
        {
            SalidaDeErrores salida;
            // Opening a scrambled but sound file must succeed, must write nothing to stderr, must
            // leave the header unscrambled, and must not make a ".danada" copy.
            QVERIFY(inicio.AbrirBase("Qel", db));
            errores = salida.Leer();
        }
        QVERIFY2(errores.isEmpty(), qPrintable(errores));
        QVERIFY(!Mezcla::Mezclada(inst.rutaQel()));
        QCOMPARE(db->Valor("SELECT version FROM verDB_EXE").toString(), QString("0100002"));
        db.reset();
        QCOMPARE(leer(inst.rutaQel()).left(400), original.left(400));
        QVERIFY(!QFile::exists(inst.rutaQel() + ".danada"));
    }

    // Only a scrambled database's header says scrambled.
    void reconoceLaMezcla_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("mezclada");
        QByteArray cabecera("SQLite format 3\0", 16);
        QByteArray mezclada = cabecera;
        // Within the sixteen-byte header only offsets 0 and 10 are multiples of ten, so just those
        // two bytes are masked, as the toggle would mask them.
        for (int p = 0; p < 16; p += 10)
            mezclada[p] = char(mezclada.at(p) ^ Mezcla::Mascara);
        QTest::newRow("mezclada") << mezclada + QByteArray(100, '\0') << true;
        QTest::newRow("llana") << cabecera + QByteArray(100, '\0') << false;
        // "corta" keeps only the first ten bytes, with offset 0 masked. A header that short must
        // not count as scrambled.
        QTest::newRow("corta") << mezclada.left(10) << false;
        QTest::newRow("vacía") << QByteArray() << false;
        QTest::newRow("otra") << QByteArray(200, 'q') << false;
    }
    void reconoceLaMezcla() {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, mezclada);
        Instalacion inst(false);
        QFile f(inst.rutaQel());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        QCOMPARE(Mezcla::Mezclada(inst.rutaQel()), mezclada);
        // A missing file and an empty name both report not scrambled rather than failing.
        QVERIFY(!Mezcla::Mezclada(inst.ruta("NoEsta.mdb")));
        QVERIFY(!Mezcla::Mezclada(inst.ruta("")));
    }

    // 4096 'q' bytes are not a database whether masked or not. AbrirBase must return false after
    // its attempts and leave db null.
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
        // toggled rebuilds the expected state: the 'q' bytes with the forty at offsets 0, 10, …,
        // 390 masked once. Both Qel.mdb and its ".danada" copy must hold exactly this.
        QByteArray toggled = basura;
        for (int p = 0; p < 400; p += 10)
            toggled[p] = char(toggled.at(p) ^ Mezcla::Mascara);
        QCOMPARE(leer(inst.rutaQel()), toggled);
        QCOMPARE(leer(inst.rutaQel() + ".danada"), toggled);
    }
};

QTEST_GUILESS_MAIN(tst_clsInicio)
#include "tst_clsInicio.moc"
