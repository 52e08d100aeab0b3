// The destination copy's pieces: volume header, error table, numbering of system errors,
// split over volumes, and a file that takes its name only when complete.
#include "platform/ErrorBase.h"
#include "submission/CopiaDestino.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

using namespace CopiaDestino;

class tst_CopiaDestino : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cabecera_data();
    void cabecera();
    void mensajes_data();
    void mensajes();
    void mensajesDeCarpeta_data();
    void mensajesDeCarpeta();
    void erroresDelSistema_data();
    void erroresDelSistema();
    void reparto_data();
    void reparto();
    void archivoConfirmado();
    void archivoSinConfirmar();
    void carpetaInexistente();
};

void tst_CopiaDestino::cabecera_data() {
    QTest::addColumn<int>("volumenes");
    QTest::addColumn<int>("volumen");
    QTest::addColumn<int>("registros");
    QTest::addColumn<QByteArray>("esperada");
    // The line is HEAD10, the volume number, the volume count and the record count padded to six
    // digits, followed by a newline; it is 20 bytes in every row.
    QTest::newRow("un volumen") << 1 << 1 << 12 << QByteArray("HEAD10 01 01 000012\n");
    QTest::newRow("segundo de tres") << 3 << 2 << 4567 << QByteArray("HEAD10 02 03 004567\n");
    QTest::newRow("seis cifras") << 12 << 10 << 999999 << QByteArray("HEAD10 10 12 999999\n");
}

void tst_CopiaDestino::cabecera() {
    QFETCH(int, volumenes);
    QFETCH(int, volumen);
    QFETCH(int, registros);
    QFETCH(QByteArray, esperada);
    const QByteArray linea = LineaCabecera(volumenes, volumen, registros);
    QCOMPARE(linea, esperada);
    QCOMPARE(linea.size(), LargoCabecera);
    // cabeceraVolumen gives the same header as text without the trailing newline.
    QCOMPARE(cabeceraVolumen(volumenes, volumen, registros),
             QString::fromLatin1(esperada.chopped(1)));
}

void tst_CopiaDestino::mensajes_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("mensaje");
    // Several numbers share one message: 52 and 71 give the same text, and so do 63, 65 and 67.
    QTest::newRow("0") << 0 << "El proceso finalizó exitosamente.";
    QTest::newRow("52") << 52 << "Disquete no insertado o defectuoso.";
    QTest::newRow("71") << 71 << "Disquete no insertado o defectuoso.";
    QTest::newRow("57") << 57 << "Disquetera en mal funcionamiento.";
    QTest::newRow("61") << 61 << "No hay suficiente espacio disponible en la unidad destino.";
    QTest::newRow("63") << 63 << "Error de grabación.";
    QTest::newRow("65") << 65 << "Error de grabación.";
    QTest::newRow("67") << 67 << "Error de grabación.";
    QTest::newRow("68") << 68 << "Disquetera no disponible.";
    QTest::newRow("70") << 70 << "Disquete protegido contra escritura.";
    // Numbers without a fixed message of their own get the generic recording error prefixed by the
    // number.
    QTest::newRow("62") << 62 << "62: Error de grabación.";
    QTest::newRow("69") << 69 << "69: Error de grabación.";
    QTest::newRow("1027") << 1027 << "1027: Error de grabación.";
}

void tst_CopiaDestino::mensajes() {
    QFETCH(int, numero);
    QFETCH(QString, mensaje);
    QCOMPARE(MensajeDeError(numero), mensaje);
}

// The folder tab's words: no diskettes, no drives.
void tst_CopiaDestino::mensajesDeCarpeta_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("mensaje");
    // 21 includes the file name passed in, here "123456F0780.dat".
    QTest::newRow("una carpeta con el nombre")
        << 21
        << "Ya existe una carpeta llamada 123456F0780.dat en la carpeta de destino. Elija otra "
           "carpeta de destino.";
    QTest::newRow("protegida")
        << 70
        << "No se puede grabar en la carpeta de destino: es de solo lectura o no tiene permiso "
           "para escribir en ella.";
    QTest::newRow("no existe") << 71 << "La carpeta de destino no existe o no está disponible.";
    QTest::newRow("sin espacio")
        << 61 << "No hay suficiente espacio disponible en la unidad destino.";
    // Unlisted numbers are prefixed with the number, as in the diskette table.
    QTest::newRow("otro") << 1027 << "1027: No se pudo grabar el archivo en la carpeta de destino.";
}

void tst_CopiaDestino::mensajesDeCarpeta() {
    QFETCH(int, numero);
    QFETCH(QString, mensaje);
    const QString texto = MensajeDeCarpeta(numero, QStringLiteral("123456F0780.dat"));
    QCOMPARE(texto, mensaje);
    // No folder message may mention diskettes; matching "isquet" covers both capital and lowercase
    // "disquete".
    QVERIFY(!texto.contains(QStringLiteral("isquet")));
}

void tst_CopiaDestino::erroresDelSistema_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("numero");
    QTest::newRow("sin error") << 0 << 0;
    QTest::newRow("sin espacio") << int(ENOSPC) << 61;
    QTest::newRow("cuota") << int(EDQUOT) << 61;
    QTest::newRow("sólo lectura") << int(EROFS) << 70;
    QTest::newRow("acceso denegado") << int(EACCES) << 70;
    QTest::newRow("no existe") << int(ENOENT) << 71;
#ifdef ENOMEDIUM
    QTest::newRow("sin medio") << int(ENOMEDIUM) << 71;
#endif
    QTest::newRow("entrada/salida") << int(EIO) << 57;
    QTest::newRow("dispositivo") << int(ENODEV) << 68;
    QTest::newRow("nombre largo") << int(ENAMETOOLONG) << 64;
    QTest::newRow("demasiados archivos") << int(EMFILE) << 67;
    QTest::newRow("ya existe") << int(EEXIST) << 58;
    // A system code with no mapping becomes 1000 plus the code.
    QTest::newRow("otro") << int(EFBIG) << 1000 + int(EFBIG);
}

void tst_CopiaDestino::erroresDelSistema() {
    QFETCH(int, codigo);
    QFETCH(int, numero);
    QCOMPARE(NumeroDeError(codigo), numero);
}

void tst_CopiaDestino::reparto_data() {
    QTest::addColumn<qint64>("largo");
    QTest::addColumn<qint64>("m0");
    QTest::addColumn<qint64>("m");
    QTest::addColumn<qint64>("total");
    // With a capacity of 1400000 and a 20-byte header on each volume, each volume holds 1399980
    // data bytes: 1399980 fits in one volume and total = 1399980 + 20 = 1400000.
    QTest::newRow("cabe justo") << qint64(1399980) << qint64(1) << qint64(1) << qint64(1400000);
    QTest::newRow("diez bytes de más")
        << qint64(1399990) << qint64(1) << qint64(2) << qint64(1400030);
    QTest::newRow("tres volúmenes") << qint64(3000000) << qint64(3) << qint64(3) << qint64(3000060);
    QTest::newRow("dos llenos y uno")
        << qint64(2799961) << qint64(2) << qint64(3) << qint64(2800021);
    // Even empty content needs one volume, and so one 20-byte header, while m0 is 0.
    QTest::newRow("vacío: una cabecera") << qint64(0) << qint64(0) << qint64(1) << qint64(20);
}

void tst_CopiaDestino::reparto() {
    QFETCH(qint64, largo);
    QFETCH(qint64, m0);
    QFETCH(qint64, m);
    QFETCH(qint64, total);
    const Reparto r = Repartir(largo, 1400000);
    QCOMPARE(r.m0, m0);
    QCOMPARE(r.m, m);
    QCOMPARE(r.total, total);
}

void tst_CopiaDestino::archivoConfirmado() {
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("123456F0780.dat"));
    {
        ArchivoDestino archivo(destino);
        archivo.Abrir();
        archivo.Escribir("uno");
        archivo.Escribir("dos");
        // While the file is being written, nothing appears under the destination name.
        QVERIFY(!QFileInfo::exists(destino));
        // Largo counts the bytes written so far: 3 for "uno" plus 3 for "dos".
        QCOMPARE(archivo.Largo(), qint64(6));
        archivo.Confirmar();
    }
    QFile f(destino);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("unodos"));
    // Only the final name remains after Confirmar, with no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"123456F0780.dat"});
}

void tst_CopiaDestino::archivoSinConfirmar() {
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("123456F0780.dat"));
    {
        ArchivoDestino archivo(destino);
        archivo.Abrir();
        archivo.Escribir("a medias");
    }
    // Destroyed without Confirmar: neither the destination nor a hidden temporary file remains.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void tst_CopiaDestino::carpetaInexistente() {
    QTemporaryDir dir;
    ArchivoDestino archivo(dir.filePath(QStringLiteral("no/existe/123456F0780.dat")));
    try {
        archivo.Abrir();
        QFAIL("se abrió un archivo en una carpeta que no existe");
    } catch (const plataforma::ErrorBase& e) {
        // A missing folder is reported as number 71 with the diskette wording from MensajeDeError,
        // not the folder wording.
        QCOMPARE(e.numero(), 71);
        QCOMPARE(e.descripcion(), QStringLiteral("Disquete no insertado o defectuoso."));
    }
}

QTEST_GUILESS_MAIN(tst_CopiaDestino)
#include "tst_CopiaDestino.moc"
