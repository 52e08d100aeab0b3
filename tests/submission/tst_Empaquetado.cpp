// Packing of the records file: header line, the packer, its lead stripped, working files.
#include "SubEntorno.h"
#include "app/GenerarPresentacion.h"
#include "state/modPrincipal.h"
#include "submission/Empaquetado.h"

#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace Empaquetado;

namespace {

// Each line is "0", a digit cycling 1 to 9, 40 copies of one letter, two non-ASCII bytes and a
// newline. For example, i = 1 gives "02", then 40 'B', then 0xD1 0xE1. The high bytes show that
// the packing round trip keeps bytes above 127.
QByteArray registros(int cantidad) {
    QByteArray r;
    for (int i = 1; i <= cantidad; ++i)
        r += QByteArray("0") + QByteArray::number(i % 9 + 1) + QByteArray(40, 'A' + i % 26) +
             "\xD1\xE1\n";
    return r;
}

QStringList archivosDe(const QString& carpeta) {
    // Hidden files are included, so comparing with a single name proves that nothing else, not
    // even a dotfile, is left in the folder.
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// pakrun /D of a body gives back the packer's input.
QByteArray desempaquetar(const QString& cuerpo, const QString& salida) {
    // Waits without a time limit. On failure it returns the error text in place of the contents,
    // so the QCOMPARE that follows shows pakrun's stderr in its mismatch.
    QProcess p;
    p.start(SubEntorno::Pakrun(), {"/D", cuerpo, salida});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return "pakrun /D falló: " + p.readAllStandardError();
    return SubEntorno::Leer(salida);
}

// The question appended to every failure message that offers Yes/No to retry.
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
    void salidaIncorrecta_data();
    void salidaIncorrecta();
    void empaquetadorColgado();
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
    // The count is zero-padded to six digits. The second row shows the volume number comes before
    // the number of volumes, and the third shows a seven-digit count written in full.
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

    // The 12 passed in is the record count that goes into the header line.
    QVERIFY(EncriptoArchivo(12, CajasDelEmpaquetado()));

    QCOMPARE(entorno.Cajas().size(), 0);
    // After a successful run only the body remains: the records file, the packer's input and its
    // raw output are all removed.
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList{ArchivoCuerpo});
    const QString salida = entorno.NuevaCarpeta("fuera") + "/vuelta.txt";
    QCOMPARE(desempaquetar(entorno.Trabajo() + ArchivoCuerpo, salida),
             "HEAD1001 01 000012\n" + datos);

    // The body is pakrun's output without its 19-byte lead.
    const QString entrada = entorno.NuevaCarpeta("fuera") + "/entrada.txt";
    const QString empaquetado = entorno.NuevaCarpeta("fuera") + "/empaquetado.txt";
    SubEntorno::Escribir(entrada, "HEAD1001 01 000012\n" + datos);
    // Runs the real packer directly on the same header and data, to get the output the body must
    // match.
    QCOMPARE(QProcess::execute(SubEntorno::Pakrun(), {"/E", entrada, empaquetado}), 0);
    QCOMPARE(SubEntorno::Leer(entorno.Trabajo() + ArchivoCuerpo),
             SubEntorno::Leer(empaquetado).mid(19));
}

void tst_Empaquetado::entradaDelEmpaquetador() {
    SubEntorno entorno;
    const QString programa = entorno.NuevaCarpeta("programa");
    const QString visto = entorno.NuevaCarpeta("visto");
    // A stand-in that notes its arguments, the modes of the working files and its input,
    // then runs the real packer.
    entorno.EmpaquetadorFalso(
        programa, QString("printf '%s\\n' \"$@\" > '%1/argumentos'; "
                          "stat -c '%a' \"$2\" > '%1/modos'; cat \"$2\" > '%1/entrada'; "
                          "exec '%2' \"$@\"")
                      .arg(visto, SubEntorno::Pakrun()));
    // With the packer script in place, its arguments, the mode of its input file and the input's
    // contents are written to the visto folder before the real packer runs.
    const QByteArray datos = registros(3);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);

    QVERIFY(EncriptoArchivo(3, CajasDelEmpaquetado()));

    QCOMPARE(entorno.Cajas().size(), 0);
    // The script prints one argument per line: /E, then the input path ($2), then the output path
    // ($3).
    QCOMPARE(SubEntorno::Leer(visto + "/argumentos"),
             "/E\n" + (entorno.Trabajo() + ArchivoEntrada).toUtf8() + "\n" +
                 (entorno.Trabajo() + ArchivoEmpaquetado).toUtf8() + "\n");
    // The packer receives the header line followed by the records file, unchanged.
    QCOMPARE(SubEntorno::Leer(visto + "/entrada"), "HEAD1001 01 000003\n" + datos);
    // The packer's input and the packed body hold the declaration: the user's alone.
    QCOMPARE(SubEntorno::Leer(visto + "/modos"), QByteArray("600\n"));
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList{ArchivoCuerpo});
    const QFile::Permissions todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The body is left readable and writable by its owner only.
    QCOMPARE(QFile::permissions(entorno.Trabajo() + ArchivoCuerpo) & todos,
             QFile::ReadOwner | QFile::WriteOwner);
}

// Leaves 5000-byte files at every working name, larger than the new data. If any were reused
// without truncation, their tail bytes would corrupt the round trip compared below.
void tst_Empaquetado::sobrantesReemplazados() {
    SubEntorno entorno;
    const QByteArray datos = registros(2);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoEntrada, QByteArray(5000, 'z'));
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoEmpaquetado, QByteArray(5000, 'y'));
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoCuerpo, QByteArray(5000, 'x'));

    QVERIFY(EncriptoArchivo(2, CajasDelEmpaquetado()));

    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList{ArchivoCuerpo});
    QCOMPARE(desempaquetar(entorno.Trabajo() + ArchivoCuerpo,
                           entorno.NuevaCarpeta("fuera") + "/vuelta.txt"),
             "HEAD1001 01 000002\n" + datos);
}

void tst_Empaquetado::ventanasAtendidasMientrasEspera() {
    SubEntorno entorno;
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, registros(1));
    bool atendido = false;
    // A zero-delay timer fires only when the event loop runs, so atendido being true shows that
    // events are processed while the packer is awaited.
    QTimer::singleShot(0, [&] { atendido = true; });
    QVERIFY(EncriptoArchivo(1, CajasDelEmpaquetado()));
    QVERIFY(atendido);
}

// A packer that ends well with an output whose lead does not match its input: a failed
// step like any other, the output checked against the input before anything is kept.
void tst_Empaquetado::salidaIncorrecta_data() {
    // Each number selects one corruption in salidaIncorrecta's switch.
    QTest::addColumn<int>("cambio");
    QTest::newRow("basura") << 0;
    QTest::newRow("solo los 19 bytes de la cabecera") << 1;
    QTest::newRow("otra marca") << 2;
    QTest::newRow("largo sin comprimir distinto") << 3;
    QTest::newRow("CRC-32 distinto") << 4;
    QTest::newRow("largo comprimido distinto") << 5;
    QTest::newRow("cuerpo cortado") << 6;
    QTest::newRow("cabecera sin LF") << 7;
}

void tst_Empaquetado::salidaIncorrecta() {
    QFETCH(int, cambio);
    SubEntorno entorno;
    const QByteArray datos = registros(4);
    const QString fuera = entorno.NuevaCarpeta("fuera");
    SubEntorno::Escribir(fuera + "/entrada", "HEAD1001 01 000004\n" + datos);
    QCOMPARE(QProcess::execute(SubEntorno::Pakrun(),
                               {"/E", fuera + "/entrada", fuera + "/buena"}),
             0);
    QByteArray salida = SubEntorno::Leer(fuera + "/buena");
    // More than 19 bytes are needed so the indexes up to 18 used in the switch are in range and a
    // body follows the lead.
    QVERIFY(salida.size() > 19);
    // The offsets changed are the ones the row names give: the mark at 0, the uncompressed length
    // at 6, the CRC at 10, the compressed length at 14 and the line feed at 18.
    switch (cambio) {
    case 0:
        salida = QByteArray("esto no es la salida de un empaquetador\n").repeated(3);
        break;
    case 1:
        salida = salida.left(19);
        break;
    case 2:
        salida[0] = 'X';
        break;
    case 3:
        salida[6] = char(salida[6] + 1);
        break;
    case 4:
        // XOR with 1 always changes the byte, whatever its value.
        salida[10] = char(salida[10] ^ 1);
        break;
    case 5:
        salida[14] = char(salida[14] + 1);
        break;
    case 6:
        salida.chop(1);
        break;
    case 7:
        salida[18] = ' ';
        break;
    }
    SubEntorno::Escribir(fuera + "/salida", salida);
    // The packer script ignores its input and writes the prepared bytes to the output path it is
    // given.
    entorno.EmpaquetadorFalso(entorno.NuevaCarpeta("programa"),
                              "cat '" + fuera + "/salida' > \"$3\"");
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);

    QVERIFY(!EncriptoArchivo(4, CajasDelEmpaquetado()));

    // One Yes/No box. The empty folder at the end shows that the bad output, the packer's input
    // and the records file were all removed.
    QCOMPARE(entorno.Cajas().size(), 1);
    QCOMPARE(entorno.Cajas().first().texto,
             "El empaquetador generó un archivo incorrecto (" + entorno.Trabajo() +
                 ArchivoEmpaquetado + ")." + Pregunta);
    QCOMPARE(entorno.Cajas().first().botones, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList());
}

// A packer that never ends is stopped at its time limit, and the user is asked as for any
// other failure; answering Yes runs it again.
void tst_Empaquetado::empaquetadorColgado() {
    SubEntorno entorno;
    // A 300 ms limit keeps the test short. It is restored right after the call, before any QVERIFY
    // can return early, so later tests get the normal limit.
    FijarLimiteEmpaquetador(std::chrono::milliseconds(300));
    const QString programa = entorno.NuevaCarpeta("programa");
    // exec replaces the shell with sleep, so stopping the process at the limit stops the sleep
    // itself.
    entorno.EmpaquetadorFalso(programa, "exec sleep 600");
    const QByteArray datos = registros(2);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);
    // The second time the real packer is in place.
    entorno.AlMostrar([&](const Dialogos::Caja&) {
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(programa + "/pakrun");
        QFile::copy(SubEntorno::Pakrun(), programa + "/pakrun");
    });
    entorno.Responder(QMessageBox::Yes);

    const bool listo = EncriptoArchivo(2, CajasDelEmpaquetado());
    FijarLimiteEmpaquetador(LimiteEmpaquetador);

    QVERIFY(listo);
    // One box only: the second attempt, with the real packer in place, succeeded without asking
    // again.
    QCOMPARE(entorno.Cajas().size(), 1);
    QCOMPARE(entorno.Cajas().first().texto,
             "El empaquetador no terminó en el tiempo previsto y fue detenido." + Pregunta);
    QCOMPARE(entorno.Cajas().first().botones, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(desempaquetar(entorno.Trabajo() + ArchivoCuerpo, entorno.NuevaCarpeta("vuelta") +
                                                                   "/vuelta.txt"),
             "HEAD1001 01 000002\n" + datos);
}

void tst_Empaquetado::empaquetadorFalla_data() {
    QTest::addColumn<QString>("guion");
    // Every row currently expects the retry question, so the branch that expects a plain Ok box is
    // not exercised by these rows.
    QTest::addColumn<QString>("mensaje"); // %1 the working folder
    QTest::addColumn<bool>("preguntaSiReintenta");
    // Writes five bytes, fewer than the 19-byte lead.
    QTest::newRow("salida más corta que el encabezado")
        << "printf 'corto' > \"$3\""
        << "El empaquetador generó un archivo incorrecto (%1ddjjqel.txt)." << true;
    QTest::newRow("sin salida") << "exit 0"
                                << "El empaquetador no generó el archivo %1ddjjqel.txt." << true;
    // Writes 19 zeros and exits with code 3. The message reports the exit code, with the stderr
    // line appended after a newline, rather than the output's contents.
    QTest::newRow("código de error")
        << "echo 'pakrun: no se puede abrir el archivo' >&2; printf '%019d' 0 > \"$3\"; exit 3"
        << "El empaquetador terminó con el código 3.\npakrun: no se puede abrir el archivo" << true;
    // Kills the script's own shell, so the packer ends on a signal with no exit code.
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
    // A body left by an earlier generation must be gone after the failure (checked at the end), so
    // it cannot be taken for this one's.
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoCuerpo, "cuerpo de otra generación");
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, registros(4));

    QVERIFY(!EncriptoArchivo(4, CajasDelEmpaquetado()));

    QCOMPARE(entorno.Cajas().size(), 1);
    const Dialogos::Caja caja = entorno.Cajas().first();
    // Each failure box is critical and titled "Velmora".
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
    // An empty program folder with a blank in its name, so the packer is looked for at a path that
    // contains a space.
    const QString programa = entorno.NuevaCarpeta("programa vacía");
    modPrincipal::FijarCarpetaPrograma(programa);
    const QString pakrun = programa + "/pakrun";
    const QByteArray datos = registros(5);
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);

    // First time: the user gives up.
    QVERIFY(!EncriptoArchivo(5, CajasDelEmpaquetado()));
    QCOMPARE(entorno.Cajas().size(), 1);
    QCOMPARE(entorno.Cajas().first().texto,
             "No se encuentra el empaquetador " + pakrun + "." + Pregunta);
    // Giving up removes the records file too, so it is written again below before the retry.
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList());

    // Second time: the packer is put in place and the step is tried again.
    SubEntorno::Escribir(entorno.Trabajo() + ArchivoRegistros, datos);
    // Runs when the box is shown, so the packer is in place by the time Yes is answered and the
    // retry finds it.
    entorno.AlMostrar([&](const Dialogos::Caja&) { QFile::copy(SubEntorno::Pakrun(), pakrun); });
    entorno.Responder(QMessageBox::Yes);
    QVERIFY(EncriptoArchivo(5, CajasDelEmpaquetado()));
    // Boxes accumulate across calls on the same entorno: one from the run abandoned above and one
    // from this run's first attempt.
    QCOMPARE(entorno.Cajas().size(), 2);
    QCOMPARE(desempaquetar(entorno.Trabajo() + ArchivoCuerpo,
                           entorno.NuevaCarpeta("fuera") + "/vuelta.txt"),
             "HEAD1001 01 000005\n" + datos);
}

void tst_Empaquetado::faltanRegistros() {
    SubEntorno entorno;
    // No records file was written, so this fails at once.
    QVERIFY(!EncriptoArchivo(0, CajasDelEmpaquetado()));
    QCOMPARE(entorno.Cajas().size(), 1);
    QCOMPARE(entorno.Cajas().first().texto, "No se encuentra el archivo de registros " +
                                                entorno.Trabajo() + ArchivoRegistros + "." +
                                                Pregunta);
    QCOMPARE(archivosDe(entorno.Trabajo()), QStringList());
}

QTEST_MAIN(tst_Empaquetado)
#include "tst_Empaquetado.moc"
