// Fixed-width fields, CUIT forms and the working folder of the submission file.
#include "Archivos.h"
#include "SubEntorno.h"
#include "platform/CarpetaPrivada.h"
#include "platform/ErrorBase.h"
#include "state/modPrincipal.h"
#include "submission/Formato.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace Formato;

class tst_Formato : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatearCampoNumero_data();
    void formatearCampoNumero();
    void formatearCampoTexto_data();
    void formatearCampoTexto();
    void formatearCuit_data();
    void formatearCuit();
    void validarCuit_data();
    void validarCuit();
    void directorioElegido();
    void directorioPropioPrivado();
    void directorioPropioEnlazado();
    void carpetaDeGeneracion();
    void directorioImposible();
    void directorioCompartido_data();
    void directorioCompartido();
};

void tst_Formato::formatearCampoNumero_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("digitos");
    QTest::addColumn<int>("lugares");
    QTest::addColumn<QString>("esperado");
    // FormatearCampo with a non-zero digit count formats a number zero-padded to that many digits,
    // after scaling by the given number of decimal places.
    QTest::newRow("42 en 6") << QVariant("42") << 6 << 0 << "000042";
    // Letters, negatives, empty text and null all give zeros at the field's width.
    QTest::newRow("letras") << QVariant("abc") << 3 << 0 << "000";
    QTest::newRow("negativo") << QVariant("-5") << 3 << 0 << "000";
    // A number wider than its field is written whole and never cut.
    QTest::newRow("más ancho que el campo") << QVariant(1234567) << 6 << 0 << "1234567";
    QTest::newRow("vacío") << QVariant("") << 3 << 0 << "000";
    QTest::newRow("nulo") << QVariant() << 3 << 0 << "000";
    QTest::newRow("blancos alrededor") << QVariant(" 42 ") << 4 << 0 << "0042";
    // The dot is taken as a thousands separator and the comma as the decimal mark, so "1.234" is
    // 1234.
    QTest::newRow("separador de miles") << QVariant("1.234") << 6 << 0 << "001234";
    // Halves round up: 12,5 becomes 13, while 12,4 becomes 12.
    QTest::newRow("decimales redondeados hacia arriba") << QVariant("12,5") << 3 << 0 << "013";
    QTest::newRow("decimales redondeados hacia abajo") << QVariant("12,4") << 3 << 0 << "012";
    // Two places scale by 100: 3,14159 becomes 314.159, rounds to 314, and is padded to "00314".
    QTest::newRow("lugares") << QVariant("3,14159") << 5 << 2 << "00314";
    QTest::newRow("número real") << QVariant(2.5) << 1 << 0 << "3";
    QTest::newRow("CUIT en 15") << QVariant("20123456786") << 15 << 0 << "000020123456786";
    QTest::newRow("CUIT entero en 15")
        << QVariant(qlonglong(20123456786)) << 15 << 0 << "000020123456786";
    // Dashes make the text non-numeric, so it becomes zeros.
    QTest::newRow("CUIT con guiones") << QVariant("20-12345678-6") << 15 << 0 << "000000000000000";
    // A slash also makes the value non-numeric.
    QTest::newRow("número con barra") << QVariant("12/2003") << 10 << 0 << "0000000000";
    QTest::newRow("año de ley") << QVariant("197742003") << 10 << 0 << "0197742003";
}

void tst_Formato::formatearCampoNumero() {
    QFETCH(QVariant, valor);
    QFETCH(int, digitos);
    QFETCH(int, lugares);
    QFETCH(QString, esperado);
    QCOMPARE(FormatearCampo(valor, qint16(digitos), qint16(lugares)), esperado);
}

void tst_Formato::formatearCampoTexto_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vacío") << QVariant("") << 4 << "    ";
    QTest::newRow("nulo") << QVariant() << 3 << "   ";
    QTest::newRow("cortado") << QVariant("ABCDEFG") << 4 << "ABCD";
    QTest::newRow("rellenado") << QVariant("AB") << 4 << "AB  ";
    QTest::newRow("exacto") << QVariant("ABCD") << 4 << "ABCD";
    // Leading blanks count as characters and are kept. Only the right side is padded.
    QTest::newRow("blancos a la izquierda se conservan") << QVariant(" AB") << 4 << " AB ";
    // Width is counted in characters, not UTF-8 bytes: Ñ and Ú take one position each.
    QTest::newRow("eñe y acentos cuentan uno") << QVariant("ÑANDÚ") << 6 << "ÑANDÚ ";
    // A character outside the basic plane, which takes two UTF-16 units, becomes one "?" in one
    // position.
    QTest::newRow("fuera del plano básico") << QVariant(QString::fromUtf8("A😀B")) << 4 << "A?B ";
    QTest::newRow("ancho cero") << QVariant("X") << 0 << "";
    QTest::newRow("número como texto") << QVariant(42) << 4 << "42  ";
}

void tst_Formato::formatearCampoTexto() {
    QFETCH(QVariant, valor);
    QFETCH(int, ancho);
    QFETCH(QString, esperado);
    // With 0 digits the call formats text and the third argument is the width. Text is
    // left-aligned, padded with blanks and cut at the width.
    QCOMPARE(FormatearCampo(valor, 0, qint16(ancho)), esperado);
}

void tst_Formato::formatearCuit_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("guiones");
    QTest::addColumn<QString>("esperado");
    // Only well-formed, valid CUITs are reformatted, with blanks trimmed and dashes removed or
    // added in the 2-8-1 grouping. Any other input comes back exactly as given.
    QTest::newRow("guiones quitados") << QVariant("20-12345678-6") << false << "20123456786";
    QTest::newRow("dígitos sin guiones") << QVariant("20123456786") << false << "20123456786";
    QTest::newRow("guiones puestos") << QVariant("20123456786") << true << "20-12345678-6";
    QTest::newRow("ya con guiones") << QVariant("20-12345678-6") << true << "20-12345678-6";
    QTest::newRow("persona jurídica") << QVariant("30-12345678-1") << false << "30123456781";
    QTest::newRow("blancos alrededor") << QVariant(" 20123456786 ") << true << "20-12345678-6";
    // A wrong check digit leaves the value untouched, dashes and all, even though guiones is
    // false.
    QTest::newRow("dígito verificador erróneo")
        << QVariant("20-12345678-0") << false << "20-12345678-0";
    QTest::newRow("blanco final") << QVariant("20-12345678-6 ") << true << "20-12345678-6";
    // Fourteen characters are returned as given, even though leading zeros alone do not make a
    // CUIT invalid.
    QTest::newRow("más de 13 aunque válido")
        << QVariant("00020123456786") << false << "00020123456786";
    QTest::newRow("largo") << QVariant("20-123456786-6") << false << "20-123456786-6";
    QTest::newRow("letras") << QVariant("abc") << true << "abc";
    // Empty text and null both give an empty string.
    QTest::newRow("vacío") << QVariant("") << false << "";
    QTest::newRow("nulo") << QVariant() << true << "";
}

void tst_Formato::formatearCuit() {
    QFETCH(QVariant, valor);
    QFETCH(bool, guiones);
    QFETCH(QString, esperado);
    QCOMPARE(FormatearCuit(valor, guiones), esperado);
}

void tst_Formato::validarCuit_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    // Valid prefixes shown here are 20, 23, 27, 30, 33, 50 and 55. Prefix 99 is refused.
    QTest::newRow("física nacional 20") << "20123456786" << true;
    QTest::newRow("física nacional 23") << "23123456785" << true;
    QTest::newRow("física nacional 27 con guiones") << "27-12345678-0" << true;
    QTest::newRow("jurídica nacional 30") << "30123456781" << true;
    QTest::newRow("jurídica nacional 33") << "33-12345678-0" << true;
    QTest::newRow("física extranjera 50") << "50123456782" << true;
    QTest::newRow("jurídica extranjera 55") << "55123456784" << true;
    QTest::newRow("prefijo desconocido") << "99123456781" << false;
    QTest::newRow("dígito verificador erróneo") << "20123456780" << false;
    // The computed check digit is 10: no digit is valid, 9 included.
    QTest::newRow("dígito calculado 10, física") << "20123456769" << false;
    // A company CUIT whose computed check digit is also 10, written with dashes.
    QTest::newRow("dígito calculado 10, jurídica con guiones") << "30-71234568-9" << false;
    // A leading blank and a leading zero are accepted, while the trailing zero in the next row is
    // not.
    QTest::newRow("ceros y blancos a la izquierda") << " 020123456786" << true;
    QTest::newRow("12 caracteres") << "201234567860" << false;
    QTest::newRow("10 dígitos") << "2012345678" << false;
    // Dashes are accepted only in the 2-8-1 places.
    QTest::newRow("guiones corridos") << "201-2345678-6" << false;
    // The letter O in place of a zero is refused.
    QTest::newRow("letras") << "2O123456786" << false;
    QTest::newRow("vacío") << "" << false;
}

void tst_Formato::validarCuit() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidarCuit(texto), valido);
}

// A chosen folder that does not exist is created, nested levels included. The result ends with
// exactly one slash whether or not the setting already has one.
void tst_Formato::directorioElegido() {
    SubEntorno entorno;
    const QString elegido = entorno.NuevaCarpeta(QStringLiteral("otra")) + "/nueva/trabajo";
    QSettings().setValue("Trabajo/Directorio", elegido);
    QCOMPARE(DirectorioWindows(), elegido + "/");
    QVERIFY(QFileInfo(elegido).isDir());

    QSettings().setValue("Trabajo/Directorio", elegido + "/");
    QCOMPARE(DirectorioWindows(), elegido + "/");
}

// With no folder in the settings, the default is "trabajo" in this installation's own folder.
void tst_Formato::directorioPropioPrivado() {
    SubEntorno entorno;
    QSettings().remove("Trabajo/Directorio");
    // The installation's own folder, beside its copies.
    const QString esperado =
        plataforma::CarpetaDeInstalacion(modPrincipal::CarpetaPrograma()) + "/trabajo";
    // The installation folder lies under the application's local data location, in
    // "instalaciones".
    QVERIFY(esperado.startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/instalaciones/"));
    // Removed first so the call has to create it, and removed again by the guard when the test
    // ends, whatever the outcome.
    QDir(esperado).removeRecursively();
    const auto sinCarpeta = qScopeGuard([&] { QDir(esperado).removeRecursively(); });

    QCOMPARE(DirectorioWindows(), esperado + "/");
    QVERIFY(QFileInfo(esperado).isDir());
    const QFile::Permissions todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions privado = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The created folder has mode 0700 exactly.
    QCOMPARE(QFile::permissions(esperado) & todos, privado);

    // A folder left open to others is made private again.
    QFile::setPermissions(esperado, todos);
    // A second call on an existing folder that others can open tightens it back to 0700.
    QCOMPARE(DirectorioWindows(), esperado + "/");
    QCOMPARE(QFile::permissions(esperado) & todos, privado);
}

// The default folder is never a link: neither followed nor its target's mode changed.
void tst_Formato::directorioPropioEnlazado() {
    SubEntorno entorno;
    QSettings().remove("Trabajo/Directorio");
    const QString propio =
        plataforma::CarpetaDeInstalacion(modPrincipal::CarpetaPrograma()) + "/trabajo";
    QDir(propio).removeRecursively();
    // Creates the parent folder so the link can be made where the default folder would go.
    QVERIFY(QDir().mkpath(QFileInfo(propio).absolutePath()));
    const QString otra = entorno.NuevaCarpeta("otra");
    // The target is set to 0755 so that any change of mode made through the link shows in the stat
    // below.
    QCOMPARE(::chmod(QFile::encodeName(otra).constData(), 0755), 0);
    QVERIFY(QFile::link(otra, propio));
    // The guard removes only the link. QFile::remove on a link does not touch the target.
    const auto sinEnlace = qScopeGuard([&] { QFile::remove(propio); });
    try {
        DirectorioWindows();
        QFAIL("sin error");
    } catch (const plataforma::ErrorBase& e) {
        QCOMPARE(e.descripcion(), "La carpeta de trabajo " + QDir::toNativeSeparators(propio) +
                                      " es un enlace a otro lugar: por seguridad el programa no "
                                      "lo sigue. Quite el enlace para que el programa cree la "
                                      "carpeta.");
    }
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(otra).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0755));
    // Nothing was created inside the link's target.
    QVERIFY(QDir(otra).isEmpty());
}

// Each generation gets a new private folder, marked as this installation's; those it made
// a day old or more, left by a generation cut short, go; a recent one (another generation at
// work), a folder of the user's of the same shape and another installation's stay.
void tst_Formato::carpetaDeGeneracion() {
    SubEntorno entorno;
    const QString trabajo = entorno.NuevaCarpeta("trabajo") + "/";
    // A folder made by the program itself, which therefore carries the mark file read below.
    const QString vieja = CarpetaDeGeneracion(trabajo);
    SubEntorno::Escribir(vieja + "ddjjqel1.tmp", "cuerpo");
    // Not backdated, so it counts as recent and must stay.
    QVERIFY(QDir().mkdir(trabajo + "generacion-actual"));
    // the user's own folder, private like the program's
    QVERIFY(QDir().mkdir(trabajo + "generacion-202412"));
    SubEntorno::Escribir(trabajo + "generacion-202412/balance.xls", "del usuario");
    QCOMPARE(::chmod(QFile::encodeName(trabajo + "generacion-202412").constData(), 0700), 0);
    // another installation's, with its own mark
    QVERIFY(QDir().mkdir(trabajo + "generacion-otraaa"));
    QCOMPARE(::chmod(QFile::encodeName(trabajo + "generacion-otraaa").constData(), 0700), 0);
    // The mark starts with a fixed line. The copy differs only in the installation path, so it
    // marks the folder as another installation's.
    QByteArray marca = Archivos::Leer(vieja + ".velmora-generacion");
    QVERIFY(marca.startsWith("Carpeta de trabajo de una generación de Velmora\n"));
    SubEntorno::Escribir(trabajo + "generacion-otraaa/.velmora-generacion",
                         marca.replace("instalaciones/", "instalaciones/otra-"));
    // Backdates both access and modification time of three folders by three days, past the one-day
    // threshold. generacion-actual keeps its current time.
    for (const QString& c : {vieja, trabajo + "generacion-202412", trabajo + "generacion-otraaa"}) {
        const time_t antes = time_t(QDateTime::currentDateTime().addDays(-3).toSecsSinceEpoch());
        timeval tiempos[2] = {{antes, 0}, {antes, 0}};
        QCOMPARE(::utimes(QFile::encodeName(c).constData(), tiempos), 0);
    }
    // Two calls in a row give distinct folders.
    const QString una = CarpetaDeGeneracion(trabajo);
    const QString otra = CarpetaDeGeneracion(trabajo);
    QVERIFY(una != otra);
    for (const QString& c : {una, otra}) {
        QVERIFY2(c.startsWith(trabajo + "generacion-") && c.endsWith('/'), qPrintable(c));
        struct stat st {};
        // lstat rather than stat, so a link could not pass as the folder itself.
        QCOMPARE(::lstat(QFile::encodeName(c).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
    }
    // Only the program's own old folder is removed. The user's folder, the other installation's
    // folder and the recent one all remain.
    QVERIFY(!QFileInfo::exists(vieja));
    QVERIFY(QFileInfo(trabajo + "generacion-actual").isDir());
    QCOMPARE(Archivos::Leer(trabajo + "generacion-202412/balance.xls"), QByteArray("del usuario"));
    QVERIFY(QFileInfo(trabajo + "generacion-otraaa").isDir());
}

// A folder under a regular file cannot be created, so the call throws with the path as it was set.
void tst_Formato::directorioImposible() {
    SubEntorno entorno;
    const QString archivo = entorno.NuevaCarpeta("x") + "/un archivo";
    SubEntorno::Escribir(archivo, "no es una carpeta");
    QSettings().setValue("Trabajo/Directorio", archivo + "/trabajo");
    try {
        DirectorioWindows();
        QFAIL("sin error");
    } catch (const plataforma::ErrorBase& e) {
        QCOMPARE(e.descripcion(),
                 "No se puede crear la carpeta de trabajo " + archivo + "/trabajo.");
    }
}

// A chosen folder that other users can write holds the working files in a private
// subfolder of this user; a subfolder of that name that is not one is refused.
void tst_Formato::directorioCompartido_data() {
    QTest::addColumn<int>("modo");
    // 65534 is passed to chown as both user and group id.
    QTest::addColumn<int>("dueno");      // -1 this user
    QTest::addColumn<QString>("previa"); // what is at the subfolder's name beforehand
    QTest::addColumn<bool>("aceptada");
    // A chosen folder counts as shared when others can write it or it belongs to another user.
    // Each of these first three cases leads to the private subfolder.
    QTest::newRow("como /tmp (1777)") << 01777 << -1 << "" << true;
    QTest::newRow("escribible por el grupo") << 0775 << -1 << "" << true;
    QTest::newRow("de otro usuario") << 0755 << 65534 << "" << true;
    // An existing subfolder of this user that is open to all is accepted and tightened to 0700, as
    // the check below shows.
    QTest::newRow("subcarpeta nuestra abierta a todos") << 01777 << -1 << "carpeta abierta"
                                                        << true;
    QTest::newRow("subcarpeta que es un enlace") << 01777 << -1 << "enlace" << false;
    QTest::newRow("subcarpeta de otro usuario") << 01777 << -1 << "carpeta ajena" << false;
    QTest::newRow("un archivo con ese nombre") << 01777 << -1 << "archivo" << false;
}

void tst_Formato::directorioCompartido() {
    QFETCH(int, modo);
    QFETCH(int, dueno);
    QFETCH(QString, previa);
    QFETCH(bool, aceptada);
    SubEntorno entorno;
    const QString compartida = entorno.NuevaCarpeta("compartida");
    const QByteArray ruta = QFile::encodeName(compartida);
    QCOMPARE(::chmod(ruta.constData(), mode_t(modo)), 0);
    // chown needs privileges this environment may lack, so the row is skipped rather than failed.
    if (dueno >= 0 && ::chown(ruta.constData(), uid_t(dueno), gid_t(dueno)) != 0)
        QSKIP("no se puede cambiar el dueño de una carpeta aquí");
    // The private subfolder is named "velmora-" followed by the user's numeric id.
    const QString privada = compartida + "/velmora-" + QString::number(::getuid());
    // Target of the link case. It must stay empty, showing that nothing was written through the
    // link.
    const QString afuera = entorno.NuevaCarpeta("afuera");
    if (previa == "carpeta abierta") {
        QVERIFY(QDir().mkdir(privada));
        ::chmod(QFile::encodeName(privada).constData(), 0777);
    } else if (previa == "enlace") {
        QVERIFY(QFile::link(afuera, privada));
    } else if (previa == "carpeta ajena") {
        QVERIFY(QDir().mkdir(privada));
        if (::chown(QFile::encodeName(privada).constData(), 65534, 65534) != 0)
            QSKIP("no se puede cambiar el dueño de una carpeta aquí");
    } else if (previa == "archivo") {
        SubEntorno::Escribir(privada, "x");
    }
    QSettings().setValue("Trabajo/Directorio", compartida);

    if (aceptada) {
        QCOMPARE(DirectorioWindows(), privada + "/");
        struct stat st {};
        // The subfolder itself must be a real directory with mode 0700, owned by this user.
        QCOMPARE(::lstat(QFile::encodeName(privada).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        QCOMPARE(st.st_uid, ::getuid());
        return;
    }
    try {
        DirectorioWindows();
        QFAIL("sin error");
    } catch (const plataforma::ErrorBase& e) {
        QCOMPARE(e.descripcion(),
                 "La carpeta de trabajo " + compartida + " es compartida con otros usuarios y " +
                     privada +
                     ", donde el programa guarda sus archivos de trabajo, no es una carpeta "
                     "suya. Elija otra carpeta de trabajo en la configuración.");
    }
    // After the refusal, nothing has been created through the link.
    QVERIFY(QDir(afuera).isEmpty());
}

QTEST_GUILESS_MAIN(tst_Formato)
#include "tst_Formato.moc"
