// The checker of submission files, run as the user and the receiver run it: a sound file in
// one or two volumes passes; every kind of damage gives its own Spanish line and exit 1.
#include "../submission/Disquete.h"
#include "Zlib.h"
#include "state/modPrincipal.h"
#include "submission/Verificador.h"
#include "submission/Windows1252.h"
#include "submission/frmGenerarDisquete.h"

#include "platform/Reloj.h"
#include "submission/Volumenes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/resource.h>
#include <zlib.h>

namespace {

// The fixed identity of the test declaration: company CUIT, accountant CUIT and creation time as
// HHMMSS. Record 01, the verifier number and the file name are all built from these.
const QString kCuit = QStringLiteral("30704155294");
const QString kContador = QStringLiteral("20123456786");
const QString kHora = QStringLiteral("142709");
// Bytes per volume when a body is split: a 20-byte header and 1399980 bytes of body.
constexpr qint64 kCapacidad = 1400000;

// Pads or cuts to exactly ancho characters (true truncates longer text) and encodes as
// Windows-1252, so an accented letter stays one byte and field widths hold.
QByteArray Texto(const QString& valor, int ancho) {
    return Windows1252::Codificar(valor.leftJustified(ancho, u' ', true));
}

// Zero-padded decimal: Ceros(10, 6) gives "000010". A longer number is kept whole.
QByteArray Ceros(qint64 valor, int ancho) {
    return QByteArray::number(valor).rightJustified(ancho, '0');
}

// The program's own verifier number for the declaration of these records.
QString NroVerificador(const QString& hora = kHora) {
    // Passing another time gives the number that record 01 and the file name must carry, as the
    // 'una hora que no existe' row does.
    return Verificador::ObtenerNroVerificador(kCuit, 2005, 0, kContador, hora);
}

// A declaration's submission file, built from the record layouts, then packed and headed as
// the generation does it. Tests damage any step.
struct Presentacion {
    // Records are kept without LF; Contenido adds one after each.
    QList<QByteArray> registros;
    QByteArray encabezado; // the header line; empty: the right one
    int nivel = Z_BEST_COMPRESSION;
    std::function<void(QByteArray&)> cuerpo;           // damages the packed body
    qint64 capacidad = 0;                              // 0: one volume, as in a folder
    std::function<void(QList<QByteArray>&)> volumenes; // damages or drops volumes
    QString nombre;                                    // empty: the verifier number and "F0780.dat"
    bool saltoFinal = true;                            // the last record ends with its LF

    // 134 characters. The 1-based positions the tests change are 77 ('010'), 84 (time, 6 digits),
    // 94 (verifier number, 6), 100 ('0780') and 109 (the firm's CUIT, 11).
    static QByteArray Registro01(const QString& verificador) {
        return "01" + kCuit.toLatin1() + Texto(QStringLiteral("Metalúrgica Río Cuarto S.A."), 40) +
               "00" + kContador.toLatin1() + "05" + "20060315" + "010" + "981" + "0" +
               kHora.toLatin1() + "2005" + verificador.toLatin1() + "0780" + "00102" +
               "30712345604" + "0100002" + Texto(QStringLiteral("X5800ABC"), 8);
    }
    // 52 characters: type, a 10-character code, the date at position 15, '0017', a 20-character
    // name and '000045'.
    static QByteArray Registro05(int tipo, const QString& nombre, const QByteArray& fecha) {
        return "05" + Ceros(tipo, 2) + Texto(QStringLiteral("A000123"), 10) + fecha + "0017" +
               Texto(nombre, 20) + "000045";
    }
    // 205 characters: the 3-digit piece number at position 3, then 200 characters of text from
    // position 6.
    static QByteArray Registro06(int parte, const QString& texto) {
        return "06" + Ceros(parte, 3) + Texto(texto, 200);
    }

    // Every section complete: two books and a notes text of two pieces.
    static Presentacion Completa() {
        // Ten records in the order 01, 02, 03, 04, 05, 05, 06, 06, 07, 08. The report numbers them
        // from 1 in that order, so record 03 is 'Registro 3' and record 08 is 'Registro 10'.
        Presentacion p;
        p.registros = {
            Registro01(NroVerificador()),
            "02" + QByteArray("1") + "1" + "20060310" + "00000000" + "20060515" + "1" + "20050630" +
                "1",
            "03" + Texto(QStringLiteral("Gómez, Ana María"), 40) + "012" + "345" + "000000",
            "04" + QByteArray("1") + Texto(QStringLiteral("Inspección de Personas Jurídicas"), 40) +
                "0000004567" + "20040801" + "1" + Texto(QStringLiteral("Registro Público"), 40) +
                "000012" + "003456" + "000" + "0195501984" +
                Texto(QStringLiteral("ins-12345"), 15) + "20501231",
            Registro05(1, QString(), "20000502"),
            Registro05(9, QStringLiteral("Caja chica"), "20020103"),
            Registro06(1, QString(200, u'a')),
            Registro06(2, QStringLiteral("nandu y fin ")),
            "07" + QByteArray("0713") + "004521" + "1" +
                Texto(QStringLiteral("contable@metalurgica.example"), 50),
            "08" + Texto(QStringLiteral("SAN MARTÍN"), 20) + Texto(QStringLiteral("742"), 6) +
                QByteArray(25, ' ') + Texto(QStringLiteral("CENTRO"), 20) + "1" +
                Texto(QStringLiteral("RÍO CUARTO"), 15) + Texto(QStringLiteral("RÍO CUARTO"), 50) +
                "04" + Texto(QStringLiteral("X5800ABC"), 8),
        };
        return p;
    }

    // Enough books to need a second volume when the body is stored without compression.
    static Presentacion DosVolumenes() {
        // Stored without compression, the body is at least the content: 27000 extra records of 53
        // bytes (52 plus LF) make 1431000 bytes, above one volume. They go in at index 5, beside
        // the other 05 records, so the type order still holds and the count becomes 27010.
        Presentacion p = Completa();
        p.nivel = Z_NO_COMPRESSION;
        for (int i = 0; i < 27000; ++i)
            p.registros.insert(5, Registro05(12, QStringLiteral("Libro %1").arg(i), "20040101"));
        p.capacidad = kCapacidad;
        return p;
    }

    QByteArray Contenido() const {
        // The right header line is 'HEAD1001 01 ', the record count in six digits and LF, 19
        // bytes; for Completa it is 'HEAD1001 01 000010\n'.
        QByteArray c =
            encabezado.isEmpty() ? "HEAD1001 01 " + Ceros(registros.size(), 6) + '\n' : encabezado;
        for (const QByteArray& r : registros)
            c += r + '\n';
        // Drops only the final LF, leaving the last record unterminated.
        if (!saltoFinal)
            c.chop(1);
        return c;
    }

    QByteArray Cuerpo() const {
        // The hook changes the packed bytes after compression, so a test can cut or extend the
        // zlib stream itself.
        QByteArray z = Zlib::Comprimir(Contenido(), nivel);
        if (cuerpo)
            cuerpo(z);
        return z;
    }

    // The volumes as the copy writes them: a 20-byte header, then the body's next slice.
    QList<QByteArray> Volumenes() const {
        const QByteArray b = Cuerpo();
        qint64 cantidad = 1, porVolumen = b.size();
        if (capacidad > 0) {
            // m0 counts volumes while ignoring headers; cantidad adds 20 bytes for each of those
            // and rounds up again. For a 2000000-byte body, m0 = 2 and cantidad = ceil(2000040 /
            // 1400000) = 2. Every volume but the last then holds 20 + 1399980 = 1400000 bytes.
            const qint64 m0 = (b.size() + capacidad - 1) / capacidad;
            cantidad = (b.size() + 20 * m0 + capacidad - 1) / capacidad;
            porVolumen = capacidad - 20;
        }
        QList<QByteArray> v;
        // A 20-byte volume header: 'HEAD10 ', the volume number and the volume count in two digits
        // each, the record count in six, and LF. The volume number sits at position 8 and the
        // record count at position 14.
        for (qint64 n = 1; n <= cantidad; ++n)
            v << "HEAD10 " + Ceros(n, 2) + ' ' + Ceros(cantidad, 2) + ' ' +
                     Ceros(registros.size(), 6) + '\n' + b.mid((n - 1) * porVolumen, porVolumen);
        if (volumenes)
            volumenes(v);
        return v;
    }

    // Every volume in a folder of its own (they share one name), in order.
    QStringList Escribir(const QString& carpeta) const {
        // By default the name is the verifier number followed by F0780.dat; a test sets nombre
        // when it changes the number or wants a wrong name.
        const QString archivo = nombre.isEmpty() ? NroVerificador() + "F0780.dat" : nombre;
        QStringList rutas;
        const QList<QByteArray> v = Volumenes();
        for (int i = 0; i < v.size(); ++i) {
            const QString dir = QStringLiteral("%1/disquete%2").arg(carpeta).arg(i + 1);
            QDir().mkpath(dir);
            QFile f(dir + u'/' + archivo);
            if (f.open(QIODevice::WriteOnly))
                f.write(v.at(i));
            rutas << f.fileName();
        }
        return rutas;
    }
};

using Dano = std::function<void(Presentacion&)>;

// The defaults, -1 and no lines, are what a run that crashed or was killed yields.
struct Corrida {
    int codigo = -1;
    QStringList lineas;
    QString error;
};

// Runs the checker; with `memoria` (bytes) its address space is capped at that size.
Corrida Verificar(const QStringList& argumentos, rlim_t memoria = 0) {
    QProcess p;
    if (memoria > 0)
        p.setChildProcessModifier([memoria] {
            const rlimit tope{memoria, memoria};
            setrlimit(RLIMIT_AS, &tope);
        });
    p.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-verificar"), argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {};
    QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // The report ends with LF, which split turns into a trailing empty string; removing it makes
    // lineas.last() the 'Resultado:' line.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return {p.exitCode(), lineas, QString::fromUtf8(p.readAllStandardError())};
}

// The lines of the report that name a problem.
QStringList Problemas(const QStringList& lineas) {
    QStringList p;
    // Drops the summary lines that every report carries: file, CUIT, period, sequence, verifier
    // number and result. Lines such as 'SHA-256:' stay, which is why huellaYRegistro counts them.
    for (const QString& l : lineas)
        if (!l.startsWith(u"Archivo: ") && !l.startsWith(u"CUIT: ") &&
            !l.startsWith(u"Período: ") && !l.startsWith(u"Secuencia: ") &&
            !l.startsWith(u"Número verificador: ") && !l.startsWith(u"Resultado: "))
            p << l;
    return p;
}

// Returns the cual-th record, counting from 0, that starts with tipo; the post-decrement counts
// down only on matches, so cual = 1 picks the second 05. With no match it returns one shared
// static empty array.
QByteArray& Registro(Presentacion& p, const QByteArray& tipo, int cual = 0) {
    for (QByteArray& r : p.registros)
        if (r.startsWith(tipo) && cual-- == 0)
            return r;
    static QByteArray ninguno;
    return ninguno;
}

// posicion is 1-based, as in the checker's messages: Poner(p, "01", 94, v) overwrites from byte 93
// and keeps the record's length when valor fits inside it.
void Poner(Presentacion& p, const QByteArray& tipo, int posicion, const QByteArray& valor,
           int cual = 0) {
    Registro(p, tipo, cual).replace(posicion - 1, valor.size(), valor);
}

} // namespace

// Lets a std::function holding a change travel as a QTest data column.
Q_DECLARE_METATYPE(Dano)

class tst_verificar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void correcta_data();
    void correcta();
    void danos_data();
    void danos();
    void generadaPorElPrograma();
    void huellaYRegistro();
    void uso();
    void verificadorDocumentado();
    void cuits_data();
    void cuits();
    void bombas_data();
    void bombas();

private:
    // One folder per test function and data row under dir_, so rows never read each other's
    // volumes.
    QString Carpeta() const {
        return QStringLiteral("%1/%2/%3")
            .arg(dir_.path(), QTest::currentTestFunction(), QTest::currentDataTag());
    }
    QTemporaryDir dir_;
};

// QtTest calls this after every test function and every data row, so what modPrincipal holds after
// one row is reset before the next.
void tst_verificar::cleanup() {
    modPrincipal::ReiniciarEstado();
}

void tst_verificar::correcta_data() {
    QTest::addColumn<Dano>("cambio");
    QTest::addColumn<QString>("resumen");
    QTest::newRow("un volumen") << Dano([](Presentacion&) {}) << "(1 volumen, 10 registros)";
    QTest::newRow("dos volúmenes")
        << Dano([](Presentacion& p) { p = Presentacion::DosVolumenes(); })
        << "(2 volúmenes, 27010 registros)";
    // Removes the four book and notes records at indices 4 to 7 and zeroes what refers to them:
    // positions 4 and 38 of record 02, the date at 5, and the date at 54 of record 04.
    QTest::newRow("certificación sin libros ni notas, fechas en cero") << Dano([](Presentacion& p) {
        p.registros.remove(4, 4);
        Poner(p, "02", 4, "0");
        Poner(p, "02", 38, "0");
        Poner(p, "02", 5, "00000000");
        Poner(p, "04", 54, "00000000");
    }) << "(1 volumen, 6 registros)";
    // capacidad 0 keeps all 27010 records in one volume larger than 1400000 bytes.
    QTest::newRow("un volumen más grande que un disquete, en una carpeta")
        << Dano([](Presentacion& p) {
               p = Presentacion::DosVolumenes();
               p.capacidad = 0;
           })
        << "(1 volumen, 27010 registros)";
    // The CUIT ends in 4: a closing in June 2025 falls due on Saturday 15/11, moved to Monday.
    QTest::newRow("marca 0 con el vencimiento oficial") << Dano([](Presentacion& p) {
        // Position 21 starts three fields at once: the due date, the mark at 29 and the closing
        // date at 30.
        Poner(p, "02", 21, "20251117" "0" "20250630");
    }) << "(1 volumen, 10 registros)";
    // With mark 1 the due date is not held to the official one, so a date that fails under mark 0
    // passes here.
    QTest::newRow("marca 1 con otra fecha") << Dano([](Presentacion& p) {
        Poner(p, "02", 21, "20251117" "1" "20250331");
    }) << "(1 volumen, 10 registros)";
}

void tst_verificar::correcta() {
    QFETCH(Dano, cambio);
    QFETCH(QString, resumen);
    Presentacion p = Presentacion::Completa();
    cambio(p);
    const QStringList rutas = p.Escribir(Carpeta());

    const Corrida c = Verificar(rutas);

    const QString v = NroVerificador();
    // The CUIT is printed with dashes after the second and tenth digits.
    QCOMPARE(c.lineas, (QStringList{"Archivo: " + v + "F0780.dat " + resumen, "CUIT: 30-70415529-4",
                                    "Período: 2005", "Secuencia: 0", "Número verificador: " + v,
                                    "Resultado: sin problemas."}));
    QCOMPARE(c.codigo, 0);
}

void tst_verificar::danos_data() {
    QTest::addColumn<Dano>("dano");
    QTest::addColumn<QStringList>("problemas");
    // {N} stands for the file's name, {V} for the verifier number of the data and {W} for the
    // one that record 01 carries.

    QTest::newRow("un registro más largo")
        << Dano([](Presentacion& p) { Registro(p, "03").insert(10, 'x'); })
        << QStringList{"Registro 3 (tipo 03), posición 55: mide 55 caracteres; un registro 03 "
                       "mide 54."};
    // Record 07 is 63 characters; chop leaves 62, and the position reported is 63, the first one
    // missing.
    QTest::newRow("un registro más corto")
        << Dano([](Presentacion& p) { Registro(p, "07").chop(1); })
        << QStringList{"Registro 9 (tipo 07), posición 63: mide 62 caracteres; un registro 07 "
                       "mide 63."};
    // cual 1 picks the second 05 record, 'Registro 6'; month 13 makes the date invalid.
    QTest::newRow("una fecha que no existe")
        << Dano([](Presentacion& p) { Poner(p, "05", 15, "20021301", 1); })
        << QStringList{"Registro 6 (tipo 05), posición 15 (fecha de rúbrica): \"20021301\" no es "
                       "una fecha válida ni ceros."};
    // 2005 is not a leap year, so 29 February does not exist.
    QTest::newRow("un 29 de febrero de un año común")
        << Dano([](Presentacion& p) { Poner(p, "02", 30, "20050229"); })
        << QStringList{"Registro 2 (tipo 02), posición 30 (fecha de los estados contables): "
                       "\"20050229\" no es una fecha válida ni ceros."};
    // The expected message names the official due date for each closing and a CUIT ending in 4;
    // the rule that produces it is the checker's.
    QTest::newRow("marca 0 con un vencimiento que no es el oficial")
        << Dano([](Presentacion& p) { Poner(p, "02", 21, "20251117" "0" "20250331"); })
        << QStringList{"Registro 2 (tipo 02), posición 29 (marca de fecha): dice \"0\" "
                       "(vencimiento oficial) y el vencimiento 17/11/2025 no es el oficial: para "
                       "el cierre del 31/03/2025 y una CUIT terminada en 4 es 15/08/2025."};
    QTest::newRow("marca 0 de un cierre sin la corrida al lunes")
        << Dano([](Presentacion& p) { Poner(p, "02", 21, "20251115" "0" "20250630"); })
        << QStringList{"Registro 2 (tipo 02), posición 29 (marca de fecha): dice \"0\" "
                       "(vencimiento oficial) y el vencimiento 15/11/2025 no es el oficial: para "
                       "el cierre del 30/06/2025 y una CUIT terminada en 4 es 17/11/2025."};
    QTest::newRow("letras en un número")
        << Dano([](Presentacion& p) { Poner(p, "03", 43, "1a2"); })
        << QStringList{"Registro 3 (tipo 03), posición 43 (tomo): se esperaban dígitos y dice "
                       "\"1a2\"."};
    QTest::newRow("blancos en un número")
        << Dano([](Presentacion& p) { Poner(p, "04", 44, "      4567"); })
        << QStringList{"Registro 4 (tipo 04), posición 44 (número de autorización): se esperaban "
                       "dígitos y dice \"      4567\"."};
    QTest::newRow("una hora que no existe")
        << Dano([](Presentacion& p) {
               // The verifier number and the name follow the time, so only the time is wrong.
               const QString v = NroVerificador(QStringLiteral("246000"));
               // The time goes at 84 and the matching number at 94, and the name uses the same
               // number.
               Poner(p, "01", 84, "246000");
               Poner(p, "01", 94, v.toLatin1());
               p.nombre = v + "F0780.dat";
           })
        << QStringList{"Registro 1 (tipo 01), posición 84 (hora de creación): \"246000\" no es "
                       "una hora válida."};
    // The header line says 9 and the file has 10 records; position 13 is the first digit of the
    // count after 'HEAD1001 01 '.
    QTest::newRow("la cuenta de la línea de encabezado")
        << Dano([](Presentacion& p) { p.encabezado = "HEAD1001 01 000009\n"; })
        << QStringList{"Línea de encabezado, posición 13: indica 9 registros y el archivo tiene "
                       "10."};
    QTest::newRow("la cuenta del encabezado del volumen") << Dano([](Presentacion& p) {
        // Offset 13 is position 14 of the volume header, where its six-digit record count starts.
        p.volumenes = [](QList<QByteArray>& v) { v[0].replace(13, 6, "000013"); };
    }) << QStringList{"Volumen 1 ({N}), posición 14: indica 13 registros y el archivo tiene 10."};
    // A volume header used as the file's header line: 19 characters before the LF where 18 are
    // expected.
    QTest::newRow("la línea de encabezado con el blanco del volumen")
        << Dano([](Presentacion& p) { p.encabezado = "HEAD10 01 01 000010\n"; })
        << QStringList{"Línea de encabezado, posición 19: mide 19 caracteres; debe medir 18."};
    QTest::newRow("falta un volumen") << Dano([](Presentacion& p) {
        p = Presentacion::DosVolumenes();
        p.volumenes = [](QList<QByteArray>& v) { v.removeLast(); };
    }) << QStringList{"Volúmenes: falta el volumen 2 de 2."};
    QTest::newRow("volúmenes en otro orden")
        << Dano([](Presentacion& p) {
               p = Presentacion::DosVolumenes();
               p.volumenes = [](QList<QByteArray>& v) { v.swapItemsAt(0, 1); };
           })
        << QStringList{
               "Volumen 1 ({N}), posición 8: es el volumen 2; en este lugar va el volumen 1.",
               "Volumen 2 ({N}), posición 8: es el volumen 1; en este lugar va el volumen 2."};
    // Moves the last 10 bytes of volume 1 to the start of volume 2's body, after its 20-byte
    // header. The body is still whole, but volume 1 is now 1399990 bytes.
    QTest::newRow("un volumen intermedio corto")
        << Dano([](Presentacion& p) {
               p = Presentacion::DosVolumenes();
               p.volumenes = [](QList<QByteArray>& v) {
                   v[1].insert(20, v[0].right(10));
                   v[0].chop(10);
               };
           })
        << QStringList{"Volumen 1 ({N}): mide 1399990 bytes; cada volumen, salvo el último, debe "
                       "medir 1400000."};
    // Byte 6, counting from 0, is the blank after 'HEAD10'.
    QTest::newRow("encabezado de volumen sin su blanco")
        << Dano([](Presentacion& p) { p.volumenes = [](QList<QByteArray>& v) { v[0][6] = '-'; }; })
        << QStringList{"Volumen 1 ({N}), posición 1: el encabezado debe comenzar con \"HEAD10 \" y "
                       "dice \"HEAD10-\"."};
    QTest::newRow("el nombre no es el del verificador")
        << Dano([](Presentacion& p) { p.nombre = "123456F0780.dat"; })
        << QStringList{"Volumen 1 (123456F0780.dat): el nombre no comienza con el número "
                       "verificador {V} del registro 01."};
    QTest::newRow("el nombre sin F0780.dat")
        << Dano([](Presentacion& p) { p.nombre = NroVerificador() + ".dat"; })
        << QStringList{"Volumen 1 ({N}): el nombre debe ser {V}F0780.dat."};
    QTest::newRow("un número verificador que no es el de los datos")
        << Dano([](Presentacion& p) {
               // Adds 1 to the last digit modulo 10, so 9 becomes 0, and names the file after the
               // new number; only the number check then fails.
               const QByteArray v = Registro(p, "01").mid(93, 6);
               const QByteArray otro = v.left(5) + char('0' + (v.at(5) - '0' + 1) % 10);
               Poner(p, "01", 94, otro);
               p.nombre = QString::fromLatin1(otro) + "F0780.dat";
           })
        << QStringList{"Registro 1 (tipo 01), posición 94 (número verificador): dice \"{W}\" y los "
                       "datos del registro dan \"{V}\"."};
    // Position 77 holds the fixed '010'.
    QTest::newRow("un literal del registro 01")
        << Dano([](Presentacion& p) { Poner(p, "01", 77, "011"); })
        << QStringList{"Registro 1 (tipo 01), posición 77: debe decir \"010\" y dice \"011\"."};
    QTest::newRow("el código de formulario del registro 01")
        << Dano([](Presentacion& p) { Poner(p, "01", 100, "0781"); })
        << QStringList{"Registro 1 (tipo 01), posición 100: debe decir \"0780\" y dice \"0781\"."};
    // The check digit for 3071234560 is 4, so ending in 5 fails.
    QTest::newRow("un CUIT de estudio inválido")
        << Dano([](Presentacion& p) { Poner(p, "01", 109, "30712345605"); })
        << QStringList{"Registro 1 (tipo 01), posición 109 (CUIT del estudio): \"30712345605\" no "
                       "es un CUIT válido ni ceros."};
    // Position 3 of record 08 is the street, which must be in upper case.
    QTest::newRow("minúsculas en el domicilio")
        << Dano([](Presentacion& p) { Poner(p, "08", 3, Texto(QStringLiteral("San Martín"), 20)); })
        << QStringList{"Registro 10 (tipo 08), posición 3 (calle): hay minúsculas en \"San Martín  "
                       "        \"."};
    // Tab is code 9; the next rows use 0, 31 and 127 to cover the edges of the control range.
    QTest::newRow("un carácter de control")
        << Dano([](Presentacion& p) { Poner(p, "03", 10, "\t"); })
        << QStringList{"Registro 3 (tipo 03), posición 10: carácter de control (código 9)."};
    QTest::newRow("el código 0, primer carácter de control")
        << Dano([](Presentacion& p) { Poner(p, "03", 10, QByteArray(1, '\0')); })
        << QStringList{"Registro 3 (tipo 03), posición 10: carácter de control (código 0)."};
    QTest::newRow("el código 31, último carácter de control antes del blanco")
        << Dano([](Presentacion& p) { Poner(p, "03", 10, "\x1F"); })
        << QStringList{"Registro 3 (tipo 03), posición 10: carácter de control (código 31)."};
    QTest::newRow("DEL en el domicilio")
        << Dano([](Presentacion& p) { Poner(p, "08", 10, "\x7F"); })
        << QStringList{"Registro 10 (tipo 08), posición 10: carácter de control (código 127)."};
    // A CR inside a record: it is one character too long, and the CR is still reported.
    QTest::newRow("CR en un registro de largo equivocado")
        << Dano([](Presentacion& p) { p.registros[3].insert(10, '\r'); }) // the record 04
        << QStringList{"Registro 4 (tipo 04), posición 151: mide 151 caracteres; un registro 04 "
                       "mide 150.",
                       "Registro 4 (tipo 04), posición 11: carácter de control (código 13)."};
    // 0x81 is one of the byte values that Windows-1252 leaves undefined.
    QTest::newRow("un byte fuera de Windows-1252")
        << Dano([](Presentacion& p) { Poner(p, "03", 11, "\x81"); })
        << QStringList{"Registro 3 (tipo 03), posición 11: el byte 0x81 no es un carácter de "
                       "Windows-1252."};
    // Swapping indices 1 and 2 puts 03 before 02; the report names the 02, which is now the third
    // record.
    QTest::newRow("registros fuera de orden")
        << Dano([](Presentacion& p) { p.registros.swapItemsAt(1, 2); })
        << QStringList{"Registro 3 (tipo 02), posición 1: un registro 02 no puede ir después de "
                       "un registro 03."};
    // Copies record 07 to index 9, just before 08.
    QTest::newRow("un registro repetido")
        << Dano([](Presentacion& p) { p.registros.insert(9, p.registros.at(8)); })
        << QStringList{"Registro 10 (tipo 07), posición 1: registro 07 repetido; va uno solo por "
                       "archivo."};
    QTest::newRow("falta el registro 08") << Dano([](Presentacion& p) { p.registros.removeLast(); })
                                          << QStringList{"Registros: falta el registro 08."};
    // A bare '09' has an unknown type, so the message gives neither a type nor a length.
    QTest::newRow("un tipo de registro desconocido")
        << Dano([](Presentacion& p) { p.registros.insert(9, "09"); })
        << QStringList{"Registro 10, posición 1: tipo de registro desconocido \"09\"."};
    // The second 06 is numbered 003 where 002 should follow 001.
    QTest::newRow("una parte de las notas salteada")
        << Dano([](Presentacion& p) { Poner(p, "06", 3, "003", 1); })
        << QStringList{"Registro 8 (tipo 06), posición 3 (número de parte): dice \"003\" y se "
                       "esperaba \"002\"."};
    // 0xF1 is ñ in Windows-1252, and the notes text takes only unaccented letters, digits and
    // blanks.
    QTest::newRow("un carácter que las notas no llevan")
        << Dano([](Presentacion& p) { Poner(p, "06", 7, "\xF1", 1); })
        << QStringList{"Registro 8 (tipo 06), posición 7 (texto de las notas): \"ñ\" no es una "
                       "letra sin acento, un dígito ni un blanco."};
    QTest::newRow("un carácter que las notas no llevan")
        << Dano([](Presentacion& p) { Poner(p, "06", 7, "\xF1", 1); })
        << QStringList{"Registro 8 (tipo 06), posición 7 (texto de las notas): \"ñ\" no es una "
                       "letra sin acento, un dígito ni un blanco."};
    // Sets opinion 2 at position 38 of record 02; the first 06, 'Registro 7', is the one reported.
    QTest::newRow("notas de un informe que no las lleva")
        << Dano([](Presentacion& p) { Poner(p, "02", 38, "2"); })
        << QStringList{"Registro 7 (tipo 06), posición 1: el informe del registro 02 no lleva "
                       "notas (tipo de informe 1, opinión 2)."};
    // Record 08 is 149 characters, so the missing LF is reported at 150.
    QTest::newRow("el último registro sin salto de línea")
        << Dano([](Presentacion& p) { p.saltoFinal = false; })
        << QStringList{"Registro 10 (tipo 08), posición 150: falta el salto de línea (LF) que "
                       "cierra el registro."};
    QTest::newRow("un cuerpo cortado")
        << Dano([](Presentacion& p) { p.cuerpo = [](QByteArray& z) { z.chop(10); }; })
        << QStringList{"Cuerpo: no es un paquete zlib válido o está incompleto."};
    QTest::newRow("bytes después del paquete")
        << Dano([](Presentacion& p) { p.cuerpo = [](QByteArray& z) { z += "xyz"; }; })
        << QStringList{"Cuerpo: sobran 3 bytes después del final del paquete zlib."};
    // The packer's 19-byte lead in front of the stream; the checker takes only a bare zlib body,
    // as pakrun /D does.
    QTest::newRow("el cuerpo con la cabecera del empaquetador") << Dano([](Presentacion& p) {
        p.cuerpo = [](QByteArray& z) { z.prepend("PKRN01" + QByteArray(12, '\0') + '\n'); };
    }) << QStringList{"Cuerpo: no es un paquete zlib válido o está incompleto."};
}

// Builds the changed file and runs the checker, then fills in {N}, {V} and {W}. It compares the
// problem lines in order, the count in the last line (singular for one) and exit code 1.
void tst_verificar::danos() {
    QFETCH(Dano, dano);
    QFETCH(QStringList, problemas);
    Presentacion p = Presentacion::Completa();
    dano(p);
    const QStringList rutas = p.Escribir(Carpeta());
    // Read after the change, so {W} is whatever record 01 now carries at position 94.
    const QByteArray r01 = Registro(p, "01");
    const QString v = NroVerificador();

    const Corrida c = Verificar(rutas);

    for (QString& linea : problemas)
        linea.replace("{N}", QFileInfo(rutas.first()).fileName())
            .replace("{V}", v)
            .replace("{W}", QString::fromLatin1(r01.mid(93, 6)));
    QCOMPARE(Problemas(c.lineas).join(u'\n'), problemas.join(u'\n'));
    QCOMPARE(c.lineas.last(),
             problemas.size() == 1
                 ? QStringLiteral("Resultado: 1 problema.")
                 : QStringLiteral("Resultado: %1 problemas.").arg(problemas.size()));
    QCOMPARE(c.codigo, 1);
}

// The program's own generation and folder copy, checked as the accountant checks it.
void tst_verificar::generadaPorElPrograma() {
    Disquete::Entorno e;
    e.ddjj().CompletaDisquete();
    const QString carpeta = e.Fuera(QStringLiteral("destino"));
    QDir().mkpath(carpeta);
    QString archivo;
    // The driver does the screen's folder copy into 'destino', keeps the path in archivo and
    // closes the screen with reject.
    e.cajas().Conducir([&](QDialog& pantalla) {
        auto& destino = static_cast<frmGenerarDisquete&>(pantalla);
        archivo = carpeta + u'/' + destino.fileDestino();
        destino.CopyFile(destino.pathOrigen() + destino.fileOrigen(), archivo);
        pantalla.reject();
    });
    QVERIFY(e.Generar());

    const Corrida c = Verificar({archivo});

    const QString v = e.verificador();
    // The program's own declaration gives 12 records, where Completa gives 10.
    QCOMPARE(c.lineas, (QStringList{"Archivo: " + v + "F0780.dat (1 volumen, 12 registros)",
                                    "CUIT: 30-70415529-4", "Período: 2005", "Secuencia: 0",
                                    "Número verificador: " + v, "Resultado: sin problemas."}));
    QCOMPARE(c.codigo, 0);
}

// Given the SHA-256 Velmora recorded, or its database, the checker says whether a file is the
// one written; a changed copy is not.
void tst_verificar::huellaYRegistro() {
    Disquete::Entorno e;
    e.ddjj().CompletaDisquete();
    const QString carpeta = e.Fuera(QStringLiteral("destino"));
    QDir().mkpath(carpeta);
    // Fixes the volume list, the last used folder and the clock before generating, so the file
    // lands in 'destino' and the time written to the database is known.
    Volumenes::FijarSistema({[carpeta] { return QList<Volumenes::Volumen>{{carpeta, carpeta, {}}}; },
                             [] { return QList<Volumenes::Volumen>{}; }, {}, {}, {}, {}});
    QSettings().setValue(QStringLiteral("Destino/UltimaCarpeta"), carpeta);
    Reloj::Fijar(QDateTime(QDate(2026, 12, 13), QTime(21, 40)));
    e.cajas().Conducir([](QDialog& pantalla) {
        pantalla.findChild<QTabWidget*>(QStringLiteral("tabDestino"))->setCurrentIndex(1);
        pantalla.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });
    const bool generado = e.Generar();
    // These are undone before QVERIFY, because a failed QVERIFY returns from the function and
    // would leave them set for later tests.
    Reloj::Fijar({});
    Volumenes::FijarSistema({});
    QSettings().remove(QStringLiteral("Destino/UltimaCarpeta"));
    QVERIFY(generado);
    const QString v = e.verificador();
    const QString archivo = carpeta + u'/' + v + "F0780.dat";
    const QString sha = QString::fromLatin1(
        QCryptographicHash::hash(Archivos::Leer(archivo), QCryptographicHash::Sha256).toHex());
    const QString base = e.instalacion().rutaQel();

    // The hash is passed in upper case, so the checker must match it whatever the case.
    const Corrida conHuella = Verificar({"--sha256", sha.toUpper(), archivo});
    QCOMPARE(conHuella.codigo, 0);
    QCOMPARE(Problemas(conHuella.lineas),
             (QStringList{"SHA-256: " + sha,
                          "Huella: coincide con la dada; es el archivo que se escribió."}));

    const Corrida conBase = Verificar({"--base", base, archivo});
    QCOMPARE(conBase.codigo, 0);
    QCOMPARE(Problemas(conBase.lineas),
             (QStringList{"SHA-256: " + sha,
                          "Registro de archivos generados: lo escribió Velmora el 13/12/2026 "
                          "21:40 para la CUIT 30-70415529-4, período 2005, secuencia 0 (Nro. "
                          "Verificador " + v + ")."}));

    // Another file, sound by itself, is not the one written.
    const QString otra = e.Fuera(QStringLiteral("otra"));
    QDir().mkpath(otra);
    Presentacion p = Presentacion::Completa();
    const QStringList otro = p.Escribir(otra);
    // A second, sound file from Completa is checked against the first file's hash and database.
    // Three problem lines result: its own SHA-256 line first, then the two mismatches.
    const Corrida ajena = Verificar(QStringList{"--sha256", sha, "--base", base} + otro);
    QCOMPARE(ajena.codigo, 1);
    const QStringList problemas = Problemas(ajena.lineas);
    QCOMPARE(problemas.size(), 3);
    QCOMPARE(problemas[1], "Huella: no coincide con la dada (" + sha +
                               "): no es el archivo que se escribió.");
    QCOMPARE(problemas[2], QStringLiteral("Registro de archivos generados: ningún archivo "
                                          "anotado en la base tiene esta huella: no es un "
                                          "archivo que Velmora escribió así."));
    // A database that is not Velmora's.
    Archivos::Escribir(e.Fuera("no-base.mdb"), "no es una base");
    // A file that is no database of the program fails with 1, not with a usage error.
    const Corrida sinBase = Verificar({"--base", e.Fuera("no-base.mdb"), archivo});
    QCOMPARE(sinBase.codigo, 1);
}

void tst_verificar::uso() {
    // Usage errors exit with 2: no files, a hash such as 'abc', or --base without its value. The
    // usage text goes to stderr and nothing to stdout.
    const Corrida sinArchivos = Verificar({});
    QCOMPARE(sinArchivos.codigo, 2);
    QVERIFY(sinArchivos.error.startsWith(
        "uso: velmora-verificar [--sha256 HUELLA] [--base Qel.mdb] ARCHIVO...\n"));
    QCOMPARE(Verificar({"--sha256", "abc", dir_.filePath("x")}).codigo, 2);
    QCOMPARE(Verificar({"--base"}).codigo, 2);
    QVERIFY(sinArchivos.lineas.isEmpty());

    // A missing file is not a usage error: it is reported as an unreadable volume and exits with
    // 1, and the summary gives no record count.
    const Corrida inexistente = Verificar({dir_.filePath("123456F0780.dat")});
    QCOMPARE(inexistente.lineas,
             (QStringList{"Archivo: 123456F0780.dat (1 volumen)",
                          "Volumen 1 (123456F0780.dat): no se puede leer el archivo.",
                          "Resultado: 1 problema."}));
    QCOMPARE(inexistente.codigo, 1);
}

// The example of the format's description, as written there: CUIT 30704155294, period 2005,
// sequence 0, accountant 20123456786 and 14:27:09 give the verifier number 722223.
void tst_verificar::verificadorDocumentado() {
    Presentacion p = Presentacion::Completa();
    Poner(p, "01", 94, "722223");
    p.nombre = QStringLiteral("722223F0780.dat");
    const Corrida bien = Verificar(p.Escribir(Carpeta() + "/bien"));
    QCOMPARE(bien.lineas, (QStringList{"Archivo: 722223F0780.dat (1 volumen, 10 registros)",
                                       "CUIT: 30-70415529-4", "Período: 2005", "Secuencia: 0",
                                       "Número verificador: 722223", "Resultado: sin problemas."}));
    QCOMPARE(bien.codigo, 0);

    // One minute later: a wrong number for those data, which give 831486.
    Poner(p, "01", 84, "142809");
    // Same number and name with the time one minute later; a separate folder keeps the first
    // files.
    const Corrida otraHora = Verificar(p.Escribir(Carpeta() + "/otra"));
    QCOMPARE(Problemas(otraHora.lineas),
             QStringList{"Registro 1 (tipo 01), posición 94 (número verificador): dice "
                         "\"722223\" y los datos del registro dan \"831486\"."});
    QCOMPARE(otraHora.codigo, 1);
}

// The CUIT rule: weights 5,4,3,2,7,6,5,4,3,2, 11 less the sum modulo 11, 11 giving 0; a
// sum that leaves 10 has no check digit, so no CUIT with it is valid, whatever its last
// digit. The accounting firm's CUIT (positions 109-119) carries each case.
void tst_verificar::cuits_data() {
    QTest::addColumn<QByteArray>("cuit");
    QTest::addColumn<bool>("valido");
    // Digits 3,0,7,1,2,3,4,5,6,0 give a weighted sum of 128; 128 mod 11 = 7 and 11 - 7 = 4.
    QTest::newRow("dígito 4") << QByteArray("30712345604") << true;
    QTest::newRow("dígito 4 cambiado") << QByteArray("30712345603") << false;
    // Sum 132, remainder 0, 11 - 0 = 11, written as 0.
    QTest::newRow("el cálculo da 11: dígito 0") << QByteArray("30712345620") << true;
    // Sum 144, remainder 1, 11 - 1 = 10, so no digit fits.
    QTest::newRow("el cálculo da 10, tomado como 9") << QByteArray("30712345689") << false;
    QTest::newRow("el cálculo da 10, tomado como 0") << QByteArray("30712345680") << false;
    // The check digit is right: only the prefix rule refuses it.
    QTest::newRow("prefijo de persona desconocido") << QByteArray("40712345618") << false;
}

void tst_verificar::cuits() {
    QFETCH(QByteArray, cuit);
    QFETCH(bool, valido);
    Presentacion p = Presentacion::Completa();
    // Replaces the whole 11-digit firm CUIT; a valid row must give no problem at all.
    Poner(p, "01", 109, cuit);

    const Corrida c = Verificar(p.Escribir(Carpeta()));

    const QStringList esperados =
        valido ? QStringList()
               : QStringList{"Registro 1 (tipo 01), posición 109 (CUIT del estudio): \"" +
                             QString::fromLatin1(cuit) + "\" no es un CUIT válido ni ceros."};
    QCOMPARE(Problemas(c.lineas), esperados);
    QCOMPARE(c.codigo, valido ? 0 : 1);
}

// Bodies of a few KB that unpack to 64 MB, and volumes larger than any submission: refused
// with one line and exit 1, by a checker whose address space is capped well below what
// unpacking them whole would take.
void tst_verificar::bombas_data() {
    QTest::addColumn<QByteArray>("volumen"); // empty: a sparse volume of 20 MB
    QTest::addColumn<QString>("problema");
    // 10 records allow 19 + 206 × 10 = 2079 bytes, and the bomb unpacks to 64 MB.
    QTest::newRow("la cuenta de la línea de encabezado")
        << "HEAD10 01 01 000010\n" + Zlib::Bomba("HEAD1001 01 000010\n", 64 << 20)
        << "Cuerpo: el contenido desempaquetado pasa de los 2079 bytes que admiten los 10 "
           "registros de su línea de encabezado; no se lo verifica.";
    // 999999 records would allow far more than 16 << 20 = 16777216 bytes, so the size cap is
    // reported.
    QTest::newRow("una línea de encabezado que declara todos los registros posibles")
        << "HEAD10 01 01 999999\n" + Zlib::Bomba("HEAD1001 01 999999\n", 64 << 20)
        << "Cuerpo: el contenido desempaquetado pasa de los 16777216 bytes que puede medir; no "
           "se lo verifica.";
    QTest::newRow("sin línea de encabezado")
        << "HEAD10 01 01 000010\n" + Zlib::Bomba({}, 64 << 20)
        << "Cuerpo: el contenido desempaquetado pasa de los 16777216 bytes que puede medir; no "
           "se lo verifica.";
    // 16782349 = 16777216 + 4096 + 1024 + 13, which is zlib's compressBound for 16 MB: the largest
    // body that 16 MB of content can pack to. The 20 MB volume is past it.
    QTest::newRow("un volumen más grande que cualquier presentación")
        << QByteArray()
        << "Volumen 1 (123456F0780.dat): el cuerpo empaquetado pasa de los 16782349 bytes que "
           "puede ocupar un archivo de presentación; no se lo lee.";
}

void tst_verificar::bombas() {
    QFETCH(QByteArray, volumen);
    QFETCH(QString, problema);
    QDir().mkpath(Carpeta());
    const QString ruta = Carpeta() + "/123456F0780.dat";
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    if (volumen.isEmpty()) {
        f.write("HEAD10 01 01 000010\n");
        // Grows the file past its 20-byte header to 20 << 20 bytes without writing them.
        QVERIFY(f.resize(20 << 20)); // sparse: no disk taken
    } else {
        f.write(volumen);
    }
    f.close();

    // A checker killed under the cap gives a Corrida with no lines, which fails the comparison
    // below.
    const Corrida c = Verificar({ruta}, 100 << 20);

    QCOMPARE(Problemas(c.lineas), QStringList{problema});
    QCOMPARE(c.codigo, 1);
}

QTEST_MAIN(tst_verificar)
#include "tst_verificar.moc"
