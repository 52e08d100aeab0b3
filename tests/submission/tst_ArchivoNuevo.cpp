// Files written under a temporary name: what is planted at that name is never opened or
// followed, the final name changes only when the new file is complete, and the mode asked
// for is the mode given.
#include "Archivos.h"
#include "platform/ArchivoNuevo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Archivos::Escribir;
using Archivos::Leer;

// Uses lstat, so a symbolic link reports its own mode bits and not its target's; the zero-filled
// stat makes a failed call return 0, and the 07777 mask keeps only permission, setuid, setgid and
// sticky bits.
mode_t Modo(const QString& ruta) {
    struct stat st {};
    ::lstat(QFile::encodeName(ruta).constData(), &st);
    return st.st_mode & 07777;
}

// What is placed at "final.parcial" before ArchivoNuevo opens: nothing, a link to an outside file,
// a link to a missing path, a regular file of ours, a directory, a named pipe, or a file owned by
// another user.
enum class Plantado { Nada, Enlace, EnlaceColgante, SobranteNuestro, Carpeta, Tuberia, Ajeno };

} // namespace

Q_DECLARE_METATYPE(Plantado)

class tst_ArchivoNuevo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nombreTemporal_data();
    void nombreTemporal();
    void reemplazoSoloAlConfirmar();
    void modoPrivado();
};

void tst_ArchivoNuevo::nombreTemporal_data() {
    QTest::addColumn<Plantado>("plantado");
    // Only SobranteNuestro and Nada keep ".parcial"; every other planted object forces the next
    // name, ".parcial-2".
    QTest::addColumn<QString>("temporal"); // the name taken, after "final"
    QTest::newRow("nada") << Plantado::Nada << ".parcial";
    QTest::newRow("enlace a un archivo de afuera") << Plantado::Enlace << ".parcial-2";
    QTest::newRow("enlace colgante") << Plantado::EnlaceColgante << ".parcial-2";
    QTest::newRow("sobrante nuestro: se borra") << Plantado::SobranteNuestro << ".parcial";
    QTest::newRow("carpeta") << Plantado::Carpeta << ".parcial-2";
    QTest::newRow("tubería") << Plantado::Tuberia << ".parcial-2";
    QTest::newRow("archivo de otro usuario") << Plantado::Ajeno << ".parcial-2";
}

void tst_ArchivoNuevo::nombreTemporal() {
    QFETCH(Plantado, plantado);
    QFETCH(QString, temporal);
    QTemporaryDir dir;
    const QString final = dir.filePath("final");
    const QString parcial = final + ".parcial";
    const QString afuera = dir.filePath("afuera");
    // "afuera" is the file a planted link points at; its bytes are checked afterwards to prove
    // that nothing was written through the link.
    Escribir(afuera, "no se toca");
    switch (plantado) {
    case Plantado::Nada:
        break;
    case Plantado::Enlace:
        QVERIFY(QFile::link(afuera, parcial));
        break;
    case Plantado::EnlaceColgante:
        QVERIFY(QFile::link(dir.filePath("no-existe"), parcial));
        break;
    case Plantado::SobranteNuestro:
        Escribir(parcial, "resto de una corrida anterior");
        break;
    case Plantado::Carpeta:
        QVERIFY(QDir().mkdir(parcial));
        break;
    case Plantado::Tuberia:
        // A FIFO at the temporary name: opening it for writing could block, so taking the next
        // name also shows it was never opened.
        QCOMPARE(::mkfifo(QFile::encodeName(parcial).constData(), 0600), 0);
        break;
    case Plantado::Ajeno:
        Escribir(parcial, "de otro");
        // Changing the owner needs privileges the test run may lack; the row is skipped rather
        // than run against a file the current user still owns.
        if (::chown(QFile::encodeName(parcial).constData(), 65534, 65534) != 0)
            QSKIP("no se puede cambiar el dueño de un archivo aquí");
        break;
    }

    {
        ArchivoNuevo archivo(final, ".parcial");
        QVERIFY(archivo.Abrir());
        // Temporal() reports the name actually opened, which is the value the data row expects.
        QCOMPARE(archivo.Temporal(), final + temporal);
        QVERIFY(archivo.Escribir("contenido nuevo"));
        QVERIFY(archivo.Confirmar());
    }

    QCOMPARE(Leer(final), QByteArray("contenido nuevo"));
    QVERIFY(!QFileInfo(final).isSymLink());
    QCOMPARE(Leer(afuera), QByteArray("no se toca"));
    // The temporary file itself was renamed onto the final name, so no ".parcial-2" is left
    // behind.
    QVERIFY(!QFileInfo::exists(final + ".parcial-2"));
    // What was not ours stays where it was.
    const bool quedaPlantado =
        plantado != Plantado::Nada && plantado != Plantado::SobranteNuestro;
    // exists() follows links and is false for a dangling one, so isSymLink() is added to see a
    // planted link that points nowhere.
    QCOMPARE(QFileInfo(parcial).exists() || QFileInfo(parcial).isSymLink(), quedaPlantado);
}

void tst_ArchivoNuevo::reemplazoSoloAlConfirmar() {
    QTemporaryDir dir;
    const QString final = dir.filePath("final");
    Escribir(final, "anterior");
    {
        ArchivoNuevo archivo(final, ".parcial");
        QVERIFY(archivo.Abrir());
        QVERIFY(archivo.Escribir("a medias"));
        // Before Confirmar, the old content stays readable at the final name even while the new
        // bytes are being written.
        QCOMPARE(Leer(final), QByteArray("anterior"));
        // Destroyed without Confirmar: a copy that failed.
    }
    QCOMPARE(Leer(final), QByteArray("anterior"));
    // Listing with QDir::Hidden shows that the destructor removed the temporary file, so only the
    // untouched final file remains.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"final"});

    // A final name that is a link: the link is replaced, its target left alone.
    const QString afuera = dir.filePath("afuera");
    Escribir(afuera, "no se toca");
    QFile::remove(final);
    QVERIFY(QFile::link(afuera, final));
    ArchivoNuevo archivo(final, ".parcial");
    QVERIFY(archivo.Abrir());
    QVERIFY(archivo.Escribir("nuevo"));
    QVERIFY(archivo.Confirmar());
    QVERIFY(!QFileInfo(final).isSymLink());
    QCOMPARE(Leer(final), QByteArray("nuevo"));
    QCOMPARE(Leer(afuera), QByteArray("no se toca"));
}

void tst_ArchivoNuevo::modoPrivado() {
    QTemporaryDir dir;
    // Setting umask to 0 lets every requested bit through, so the 0600 seen below must come from
    // the mode ArchivoNuevo asks for and not from the process umask.
    const mode_t anterior = ::umask(0);
    ArchivoNuevo privado(dir.filePath("privado"), ".parcial");
    QVERIFY(privado.Abrir());
    QCOMPARE(Modo(privado.Temporal()), mode_t(0600));
    QVERIFY(privado.Confirmar());
    ::umask(anterior);
    // The checks run after the rename, showing that the final name keeps the temporary file's 0600
    // mode.
    QCOMPARE(Modo(dir.filePath("privado")), mode_t(0600));
}

QTEST_GUILESS_MAIN(tst_ArchivoNuevo)
#include "tst_ArchivoNuevo.moc"
