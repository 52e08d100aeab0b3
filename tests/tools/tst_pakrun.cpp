// The packer program: its lead, its zlib body, the way back, and its failures.
#include "SubEntorno.h"
#include "Zlib.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// The exit code is -1 when the process did not exit normally, for instance when it was killed
// under the memory cap.
struct Corrida {
    int codigo = -1;
    QByteArray error;
};

// Runs the packer; with `memoria` (bytes) its address space is capped at that size.
Corrida pakrun(const QStringList& argumentos, rlim_t memoria = 0) {
    QProcess p;
    // The modifier runs in the child before the packer starts, so only the packer is capped. Soft
    // and hard limits are both set, so it cannot raise the cap again.
    if (memoria > 0)
        p.setChildProcessModifier([memoria] {
            const rlimit tope{memoria, memoria};
            setrlimit(RLIMIT_AS, &tope);
        });
    p.start(SubEntorno::Pakrun(), argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardError()};
}

// 100000 bytes from a fixed formula; for i = 1 the byte is 7919 & 0xFF = 239. Several tests reuse
// it and compare against variados().size().
QByteArray variados() {
    QByteArray b;
    for (int i = 0; i < 100000; ++i)
        b += char((i * 7919 + i / 13) & 0xFF);
    return b;
}

// Room enough for the packer itself, far from the 64 MB that the bombs below unpack to.
constexpr rlim_t kMemoria = 48 << 20;

} // namespace

class tst_pakrun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encabezado();
    void idaYVuelta_data();
    void idaYVuelta();
    void fallas_data();
    void fallas();
    void entradas_data();
    void entradas();
    void limites_data();
    void limites();
    void provisorio_data();
    void provisorio();

private:
    // Paths inside dir_, a single folder shared by every test function and row of this class, so
    // files from earlier rows may still be present.
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    QTemporaryDir dir_;
};

// Packs the nine bytes 123456789 and checks the 19-byte lead. It holds 'PKRN01' at 0-5, the
// little-endian length 9 at 6, a fixed 32-bit value for this input at 10, the body length (file
// size minus 19) at 14, and LF at 18.
void tst_pakrun::encabezado() {
    SubEntorno::Escribir(ruta("e.txt"), "123456789");
    QCOMPARE(pakrun({"/E", ruta("e.txt"), ruta("s.pak")}).codigo, 0);
    const QByteArray s = SubEntorno::Leer(ruta("s.pak"));
    QCOMPARE(s.left(6), QByteArray("PKRN01"));
    QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 6), quint32(9));
    QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 10), quint32(0xCBF43926));
    QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 14), quint32(s.size() - 19));
    QCOMPARE(s.at(18), '\n');

    // The body is a plain zlib stream of the input.
    QByteArray vuelta(9, '\0');
    // Output room is exactly 9 bytes, so a body that unpacked to more would fail with a buffer
    // error instead of Z_OK.
    uLongf largo = 9;
    QCOMPARE(uncompress(reinterpret_cast<Bytef*>(vuelta.data()), &largo,
                        reinterpret_cast<const Bytef*>(s.constData() + 19), uLong(s.size() - 19)),
             Z_OK);
    QCOMPARE(vuelta, QByteArray("123456789"));
}

void tst_pakrun::idaYVuelta_data() {
    QTest::addColumn<QByteArray>("datos");
    QTest::addColumn<QString>("opcion");
    QTest::newRow("vacío") << QByteArray() << "/E";
    QTest::newRow("registros") << QByteArray("HEAD1001 01 000001\n01ABC\xD1\n") << "/E";
    QTest::newRow("todos los bytes, en minúscula") << variados() << "/e";
}

// /E packs, and the lead's size field must equal the input length. Only the body after byte 19 is
// then handed to /D, which must give the input back byte for byte.
void tst_pakrun::idaYVuelta() {
    QFETCH(QByteArray, datos);
    QFETCH(QString, opcion);
    SubEntorno::Escribir(ruta("entrada"), datos);
    QCOMPARE(pakrun({opcion, ruta("entrada"), ruta("empaquetado")}).codigo, 0);
    const QByteArray empaquetado = SubEntorno::Leer(ruta("empaquetado"));
    QCOMPARE(qFromLittleEndian<quint32>(empaquetado.constData() + 6), quint32(datos.size()));
    SubEntorno::Escribir(ruta("cuerpo"), empaquetado.mid(19));
    QCOMPARE(pakrun({"/D", ruta("cuerpo"), ruta("vuelta")}).codigo, 0);
    QCOMPARE(SubEntorno::Leer(ruta("vuelta")), datos);
}

// Each row gives the arguments and the output name that must not exist afterwards; an empty output
// name skips that check.
void tst_pakrun::fallas_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("salida");
    QTest::newRow("sin argumentos") << QStringList{} << "";
    QTest::newRow("opción desconocida") << QStringList{"/X", "bueno", "salida"} << "salida";
    QTest::newRow("falta un argumento") << QStringList{"/E", "bueno"} << "";
    QTest::newRow("entrada inexistente") << QStringList{"/E", "no hay", "salida"} << "salida";
    QTest::newRow("cuerpo que no es zlib") << QStringList{"/D", "bueno", "salida"} << "salida";
    QTest::newRow("cuerpo truncado") << QStringList{"/D", "truncado", "salida"} << "salida";
    QTest::newRow("cuerpo vacío") << QStringList{"/D", "vacio", "salida"} << "salida";
    QTest::newRow("carpeta de salida inexistente")
        << QStringList{"/E", "bueno", "no hay/salida"} << "no hay/salida";
}

void tst_pakrun::fallas() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, salida);
    // The fixtures are rebuilt for every row: a file that is no zlib stream, an empty file, and
    // 'truncado', the first 300 bytes of a real body taken from offset 19, past the lead.
    SubEntorno::Escribir(ruta("bueno"), "datos que no son un paquete");
    SubEntorno::Escribir(ruta("vacio"), {});
    SubEntorno::Escribir(ruta("e"), variados());
    QCOMPARE(pakrun({"/E", ruta("e"), ruta("p")}).codigo, 0);
    SubEntorno::Escribir(ruta("truncado"), SubEntorno::Leer(ruta("p")).mid(19, 300));
    // The folder is shared by all rows, so an output left by an earlier row would make the
    // existence check meaningless.
    QFile::remove(ruta("salida"));

    // Index 0 is the option and stays as given; every later argument becomes a path in the test
    // folder. For example, 'no hay/salida' names a file inside a folder that does not exist.
    QStringList args = argumentos;
    for (int i = 1; i < args.size(); ++i)
        args[i] = ruta(args[i]);
    const Corrida c = pakrun(args);

    // Every failure must give a positive code and a non-blank message, and must leave neither the
    // output nor any file with 'parcial' in its name.
    QVERIFY(c.codigo > 0);
    QVERIFY(!c.error.trimmed().isEmpty());
    if (!salida.isEmpty())
        QVERIFY(!QFileInfo::exists(ruta(salida)));
    QCOMPARE(QDir(dir_.path()).entryList({"*parcial*"}, QDir::Files), QStringList());
}

// Inputs that are not regular files, or cannot be read: a code and a sentence, never an abort.
void tst_pakrun::entradas_data() {
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QString>("entrada"); // {D} the test's folder
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("una carpeta, empaquetar")
        << "/E" << "{D}/carpeta" << "pakrun: {D}/carpeta es una carpeta, no un archivo\n";
    QTest::newRow("una carpeta, desempaquetar")
        << "/D" << "{D}/carpeta" << "pakrun: {D}/carpeta es una carpeta, no un archivo\n";
    // /dev/zero never reaches end of file, so reading it whole would never end.
    QTest::newRow("un dispositivo que no termina")
        << "/E" << "/dev/zero"
        << "pakrun: /dev/zero no es un archivo común (es un dispositivo, una tubería o un "
           "conector)\n";
    // A FIFO with no writer: opening it for reading would block the packer, and the unlimited wait
    // in pakrun would then hang this row.
    QTest::newRow("una tubería sin escritor")
        << "/D" << "{D}/tuberia"
        << "pakrun: {D}/tuberia no es un archivo común (es un dispositivo, una tubería o un "
           "conector)\n";
    QTest::newRow("un enlace roto")
        << "/E" << "{D}/roto" << "pakrun: no se puede abrir el archivo {D}/roto: no existe\n";
    QTest::newRow("sin permiso de lectura")
        << "/E" << "{D}/secreto"
        << "pakrun: no se puede abrir el archivo {D}/secreto: no tiene permiso para leerlo\n";
}

void tst_pakrun::entradas() {
    QFETCH(QString, opcion);
    QFETCH(QString, entrada);
    QFETCH(QString, mensaje);
    // Root ignores the 0200 mode set below, so as root the unreadable-file row cannot be tested.
    if (entrada.endsWith("secreto") && geteuid() == 0)
        QSKIP("root reads any file");
    // Each row gets a fresh folder, so the final listing shows only the four planted entries and
    // proves that no output or temporary file was made.
    QTemporaryDir d;
    QDir(d.path()).mkdir("carpeta");
    QCOMPARE(mkfifo(QFile::encodeName(d.filePath("tuberia")).constData(), 0600), 0);
    // A symlink to a name that does not exist: the link is present but opening it fails.
    QVERIFY(QFile::link(d.filePath("no hay"), d.filePath("roto")));
    SubEntorno::Escribir(d.filePath("secreto"), "datos");
    // Only the owner's write bit remains, mode 0200, so even its owner cannot read it.
    QFile::setPermissions(d.filePath("secreto"), QFile::WriteOwner);
    entrada.replace("{D}", d.path());
    mensaje.replace("{D}", d.path());

    const Corrida c = pakrun({opcion, entrada, d.filePath("salida")});

    QCOMPARE(c.codigo, 2);
    QCOMPARE(QString::fromUtf8(c.error), mensaje);
    // QDir::System is what lists the FIFO and the broken link.
    QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             (QStringList{"carpeta", "roto", "secreto", "tuberia"}));
}

// What a submission can hold bounds what is read and what is unpacked: the header line's
// count of the longest record (205 characters and LF) after its 19 bytes, or 16 MB. The bombs
// unpack to 64 MB and the packer runs with less address space than that.
void tst_pakrun::limites_data() {
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensaje");
    // A record 06 line: '06001', 200 'x' and LF, 206 bytes. With the 19-byte header line, n
    // declared records allow 19 + 206 × n bytes: 225 for 1, 431 for 2 and 2491 for 12.
    const QByteArray registro = "06001" + QByteArray(200, 'x') + '\n';
    QTest::newRow("bomba con su cuenta de registros")
        << "/D" << Zlib::Bomba("HEAD1001 01 000012\n", 64 << 20) << 5
        << "pakrun: el contenido desempaquetado pasa de los 2491 bytes que admite su línea de "
           "encabezado; no se lo desempaqueta\n";
    // 999999 records would allow 19 + 206 × 999999 = 205999813 bytes, more than 16 << 20 =
    // 16777216, so the fixed cap is the one reported.
    QTest::newRow("bomba que declara todos los registros posibles")
        << "/D" << Zlib::Bomba("HEAD1001 01 999999\n", 64 << 20) << 5
        << "pakrun: el contenido desempaquetado pasa de los 16777216 bytes que admite un "
           "archivo de presentación; no se lo desempaqueta\n";
    // With no header line there is no count, so only the 16 MB cap applies.
    QTest::newRow("bomba sin línea de encabezado")
        << "/D" << Zlib::Bomba({}, 64 << 20) << 5
        << "pakrun: el contenido desempaquetado pasa de los 16777216 bytes que admite un "
           "archivo de presentación; no se lo desempaqueta\n";
    // Two records under a header that declares one: 19 + 412 = 431 bytes, over the 225 allowed.
    QTest::newRow("un registro de más")
        << "/D" << Zlib::Comprimir("HEAD1001 01 000001\n" + registro + registro) << 5
        << "pakrun: el contenido desempaquetado pasa de los 225 bytes que admite su línea de "
           "encabezado; no se lo desempaqueta\n";
    // Exactly 431 bytes for two declared records: reaching the limit is allowed.
    QTest::newRow("justo en el límite")
        << "/D" << Zlib::Comprimir("HEAD1001 01 000002\n" + registro + registro) << 0 << "";
    // The input stays empty here and is grown in limites to 16777217 bytes, one past 16 << 20.
    QTest::newRow("una entrada más grande que una presentación")
        << "/E" << QByteArray() << 5
        << "pakrun: el archivo {E} mide 16777217 bytes, más que los 16777216 que puede medir\n";
}

void tst_pakrun::limites() {
    QFETCH(QString, opcion);
    QFETCH(QByteArray, entrada);
    QFETCH(int, codigo);
    QFETCH(QString, mensaje);
    QTemporaryDir d;
    const QString e = d.filePath("entrada");
    SubEntorno::Escribir(e, entrada);
    // An empty row means the oversized input; resize sets its length without writing the bytes.
    if (entrada.isEmpty())
        QVERIFY(QFile(e).resize((16 << 20) + 1)); // sparse: no disk taken

    // Every row runs under the 48 MB cap, including the one that must succeed.
    const Corrida c = pakrun({opcion, e, d.filePath("salida")}, kMemoria);

    QCOMPARE(QString::fromUtf8(c.error), QString(mensaje).replace("{E}", e));
    QCOMPARE(c.codigo, codigo);
    // An output exists only when the code is 0, and no 'parcial' entry may remain in any case.
    QCOMPARE(QFileInfo::exists(d.filePath("salida")), codigo == 0);
    QCOMPARE(QDir(d.path()).entryList({"*parcial*"}, QDir::AllEntries | QDir::System),
             QStringList());
}

// Whatever already holds the temporary name beside the output is never written through:
// only a leftover regular file of this user is removed; anything else stays as it was and
// another name is used. The output comes out whole, 0600 or with the mode of the file it
// replaces.
void tst_pakrun::provisorio_data() {
    QTest::addColumn<QString>("plantado");
    QTest::addColumn<QStringList>("quedan");
    QTest::addColumn<int>("modo");
    // The listing when nothing but input and output is left, either because the temporary name was
    // free or because its leftover was removed.
    const QStringList solo{"entrada", "salida"};
    QTest::newRow("nada") << "" << solo << 0600;
    QTest::newRow("un resto propio") << "resto" << solo << 0600;
    // A symlink at the temporary name that points outside the folder: it must still be there
    // afterwards, still pointing at 'ajeno'.
    QTest::newRow("un enlace a un archivo ajeno")
        << "enlace" << (QStringList{"entrada", "salida", "salida.pakrun-parcial"}) << 0600;
    QTest::newRow("un enlace duro a un archivo ajeno")
        << "duro" << (QStringList{"entrada", "salida", "salida.pakrun-parcial"}) << 0600;
    QTest::newRow("una carpeta")
        << "carpeta" << (QStringList{"entrada", "salida", "salida.pakrun-parcial"}) << 0600;
    QTest::newRow("la salida anterior, 0640") << "anterior" << solo << 0640;
}

void tst_pakrun::provisorio() {
    QFETCH(QString, plantado);
    QFETCH(QStringList, quedan);
    QFETCH(int, modo);
    // 'fuera' is a second folder, so 'ajeno' never appears in the listing of d; only what was
    // planted beside the output does.
    QTemporaryDir d, fuera;
    const QString ajeno = fuera.filePath("ajeno");
    SubEntorno::Escribir(ajeno, "no se toca");
    const QString entrada = d.filePath("entrada");
    SubEntorno::Escribir(entrada, variados());
    const QString salida = d.filePath("salida");
    const QString parcial = salida + ".pakrun-parcial";
    const QByteArray cParcial = QFile::encodeName(parcial);
    // Plants, per row, what holds salida.pakrun-parcial before the run; 'anterior' plants an
    // earlier output with mode 0640 instead.
    if (plantado == "resto")
        SubEntorno::Escribir(parcial, "a medio escribir");
    else if (plantado == "enlace")
        QVERIFY(QFile::link(ajeno, parcial));
    else if (plantado == "duro")
        QCOMPARE(link(QFile::encodeName(ajeno).constData(), cParcial.constData()), 0);
    else if (plantado == "carpeta")
        QVERIFY(QDir().mkdir(parcial));
    else if (plantado == "anterior") {
        SubEntorno::Escribir(salida, "la salida de antes");
        QCOMPARE(chmod(QFile::encodeName(salida).constData(), 0640), 0);
    }

    QCOMPARE(pakrun({"/E", entrada, salida}).codigo, 0);

    // Checked for every row: the file outside was never written through a link.
    QCOMPARE(SubEntorno::Leer(ajeno), QByteArray("no se toca"));
    QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                      QDir::Name),
             quedan);
    const QByteArray s = SubEntorno::Leer(salida);
    QCOMPARE(s.left(6), QByteArray("PKRN01"));
    QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 6), quint32(variados().size()));
    struct stat st {};
    // lstat, not stat: the output itself must be a regular file, not a link left at its name.
    QCOMPARE(lstat(QFile::encodeName(salida).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    // The mask keeps setuid, setgid, sticky and permission bits: 0600 for a new output, 0640 when
    // it replaces the earlier file.
    QCOMPARE(int(st.st_mode & 07777), modo);
    if (plantado == "enlace")
        QCOMPARE(QFileInfo(parcial).symLinkTarget(), ajeno);
}

QTEST_GUILESS_MAIN(tst_pakrun)
#include "tst_pakrun.moc"
