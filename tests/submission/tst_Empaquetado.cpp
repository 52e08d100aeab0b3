// Packing of the records file: header line, the packer, its lead stripped, working files.
#include "SubEntorno.h"
#include "app/modPrincipal.h"
#include "submission/Empaquetado.h"

#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace Empaquetado;

namespace {

QByteArray registros(int cantidad) {
    QByteArray r;
    for (int i = 1; i <= cantidad; ++i)
        r += QByteArray("0") + QByteArray::number(i % 9 + 1) + QByteArray(40, 'A' + i % 26) +
             "\xD1\xE1\n";
    return r;
}

QStringList archivosDe(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// pakrun /D of a body gives back the packer's input.
QByteArray desempaquetar(const QString& cuerpo, const QString& salida) {
    QProcess p;
    p.start(SubEntorno::Pakrun(), {"/D", cuerpo, salida});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return "pakrun /D falló: " + p.readAllStandardError();
    return SubEntorno::Leer(salida);
}

const QString Pregunta =
    QStringLiteral("\n\n¿Desea intentarlo nuevamente? Si responde No, la generación se abandona.");

} // namespace

class tst_Empaquetado : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cabecera_data();
    void cabecera();
    void idaYVuelta();
    void entradaDelEmpaquetador();
    void sobrantesReemplazados();
    void ventanasAtendidasMientrasEspera();
    void salidaDe19Bytes();
    void empaquetadorFalla_data();
    void empaquetadorFalla();
    void empaquetadorFaltaYAparece();
    void faltanRegistros();
};

void tst_Empaquetado::cabecera_data() {
    QTest::addColumn<int>("volumenes");
    QTest::addColumn<int>("volumen");
    QTest::addColumn<int>("cantidad");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("12 registros") << 1 << 1 << 12 << "HEAD1001 01 000012";
    QTest::newRow("el volumen primero") << 3 << 2 << 0 << "HEAD1002 03 000000";
    QTest::newRow("cuenta más ancha") << 1 << 1 << 1234567 << "HEAD1001 01 1234567";
}

void tst_Empaquetado::cabecera() {
    QFETCH(int, volumenes);
    QFETCH(int, volumen);
    QFETCH(int, cantidad);
    QFETCH(QString, esperado);
    QCOMPARE(Empaquetado::cabecera(qint16(volumenes), qint16(volumen), cantidad), esperado);
}

void tst_Empaquetado::idaYVuelta() {
    SubEntorno entorno;
    const QByteArray datos = registros(12);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);

    QVERIFY(EncriptoArchivo(12));

    QCOMPARE(entorno.Cajas().size(), 0);
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList{ArchivoCuerpo});
    const QString salida = entorno.NuevaCarpeta("fuera") + "/vuelta.txt";
    QCOMPARE(desempaquetar(entorno.Trabajo() + ArchivoCuerpo, salida),
             "HEAD1001 01 000012\n" + datos);

    // The body is pakrun's output without its 19-byte lead.
    const QString entrada = entorno.NuevaCarpeta("fuera") + "/entrada.txt";
    const QString empaquetado = entorno.NuevaCarpeta("fuera") + "/empaquetado.txt";
    SubEntorno::Escribir(entrada, "HEAD1001 01 000012\n" + datos);
    QCOMPARE(QProcess::execute(SubEntorno::Pakrun(), {"/E", entrada, empaquetado}), 0);
    QCOMPARE(SubEntorno::Leer(entorno.Trabajo() + ArchivoCuerpo),
             SubEntorno::Leer(empaquetado).mid(19));
}

void tst_Empaquetado::entradaDelEmpaquetador() {
    SubEntorno entorno;
    const QString programa = entorno.NuevaCarpeta("programa");
    // A stand-in that writes a 19-byte lead, its arguments one a line, then its input.
    entorno.EmpaquetadorFalso(programa, "{ printf 'LLLLLLLLLLLLLLLLLL\\n'; printf '%s\\n' "
                                        "\"$@\"; cat \"$2\"; } > \"$3\"");
    const QByteArray datos = registros(3);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);

    QVERIFY(EncriptoArchivo(3));

    const QByteArray esperado = "/E\n" + (entorno.Trabajo() + ArchivoEntrada).toUtf8() + "\n" +
                                (entorno.Trabajo() + ArchivoEmpaquetado).toUtf8() + "\n" +
                                "HEAD1001 01 000003\n" + datos;
    QCOMPARE(SubEntorno::Leer(entorno.Trabajo() + ArchivoCuerpo), esperado);
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList{ArchivoCuerpo});
}

void tst_Empaquetado::sobrantesReemplazados() {
    SubEntorno entorno;
    const QByteArray datos = registros(2);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoEntrada, QByteArray(5000, 'z'));
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoEmpaquetado, QByteArray(5000, 'y'));
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoCuerpo, QByteArray(5000, 'x'));

    QVERIFY(EncriptoArchivo(2));

    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList{ArchivoCuerpo});
    QCOMPARE(desempaquetar(entorno.Trabajo() + ArchivoCuerpo,
                           entorno.NuevaCarpeta("fuera") + "/vuelta.txt"),
             "HEAD1001 01 000002\n" + datos);
}

void tst_Empaquetado::ventanasAtendidasMientrasEspera() {
    SubEntorno entorno;
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, registros(1));
    bool atendido = false;
    QTimer::singleShot(0, [&] { atendido = true; });
    QVERIFY(EncriptoArchivo(1));
    QVERIFY(atendido);
}

void tst_Empaquetado::salidaDe19Bytes() {
    SubEntorno entorno;
    const QString programa = entorno.NuevaCarpeta("programa");
    entorno.EmpaquetadorFalso(programa, "printf 'LLLLLLLLLLLLLLLLLL\\n' > \"$3\"");
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, registros(1));

    QVERIFY(EncriptoArchivo(1));

    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList{ArchivoCuerpo});
    QCOMPARE(SubEntorno::Leer(entorno.Trabajo() + ArchivoCuerpo), QByteArray());
}

void tst_Empaquetado::empaquetadorFalla_data() {
    QTest::addColumn<QString>("guion");
    QTest::addColumn<QString>("mensaje"); // %1 the working folder
    QTest::addColumn<bool>("preguntaSiReintenta");
    QTest::newRow("salida más corta que el encabezado")
        << "printf 'corto' > \"$3\""
        << "El archivo %1ddjjqel.txt que generó el empaquetador está incompleto." << false;
    QTest::newRow("sin salida") << "exit 0"
                                << "El empaquetador no generó el archivo %1ddjjqel.txt." << false;
    QTest::newRow("código de error")
        << "echo 'pakrun: no se puede abrir el archivo' >&2; printf '%019d' 0 > \"$3\"; exit 3"
        << "El empaquetador terminó con el código 3.\npakrun: no se puede abrir el archivo" << true;
    QTest::newRow("termina en forma anormal")
        << "kill -9 $$"
        << "El empaquetador terminó en forma anormal." << true;
}

void tst_Empaquetado::empaquetadorFalla() {
    QFETCH(QString, guion);
    QFETCH(QString, mensaje);
    QFETCH(bool, preguntaSiReintenta);
    SubEntorno entorno;
    entorno.EmpaquetadorFalso(entorno.NuevaCarpeta("programa"), guion);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoCuerpo, "cuerpo de otra generación");
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, registros(4));

    QVERIFY(!EncriptoArchivo(4));

    QCOMPARE(entorno.Cajas().size(), 1);
    const Dialogos::Caja caja = entorno.Cajas().first();
    QCOMPARE(caja.icono, QMessageBox::Critical);
    QCOMPARE(caja.titulo, "Velmora");
    mensaje.replace("%1", entorno.Trabajo());
    if (preguntaSiReintenta) {
        QCOMPARE(caja.texto, mensaje + Pregunta);
        QCOMPARE(caja.botones, QMessageBox::Yes | QMessageBox::No);
    } else {
        QCOMPARE(caja.texto, mensaje);
        QCOMPARE(caja.botones, QMessageBox::Ok);
    }
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList());
}

void tst_Empaquetado::empaquetadorFaltaYAparece() {
    SubEntorno entorno;
    const QString programa = entorno.NuevaCarpeta("programa vacía");
    modPrincipal::FijarCarpetaPrograma(programa);
    const QString pakrun = programa + "/pakrun";
    const QByteArray datos = registros(5);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);

    // First time: the user gives up.
    QVERIFY(!EncriptoArchivo(5));
    QCOMPARE(entorno.Cajas().size(), 1);
    QCOMPARE(entorno.Cajas().first().texto,
             "No se encuentra el empaquetador " + pakrun + "." + Pregunta);
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList());

    // Second time: the packer is put in place and the step is tried again.
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);
    entorno.AlMostrar([&](const Dialogos::Caja&) { QFile::copy(SubEntorno::Pakrun(), pakrun); });
    entorno.Responder(QMessageBox::Yes);
    QVERIFY(EncriptoArchivo(5));
    QCOMPARE(entorno.Cajas().size(), 2);
    QCOMPARE(desempaquetar(entorno.Trabajo() + ArchivoCuerpo,
                           entorno.NuevaCarpeta("fuera") + "/vuelta.txt"),
             "HEAD1001 01 000005\n" + datos);
}

void tst_Empaquetado::faltanRegistros() {
    SubEntorno entorno;
    QVERIFY(!EncriptoArchivo(0));
    QCOMPARE(entorno.Cajas().size(), 1);
    QCOMPARE(entorno.Cajas().first().texto, "No se encuentra el archivo de registros " +
                                                entorno.Trabajo() + ArchivoRegistros + "." +
                                                Pregunta);
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList());
}

QTEST_MAIN(tst_Empaquetado)
#include "tst_Empaquetado.moc"
