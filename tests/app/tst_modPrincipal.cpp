// Start-up: the single copy, the command line, creation, opening, links and the checksum;
// and the legal-form values of the working state.
#include "Archivos.h"
#include "UiCajas.h"
#include "Instalacion.h"
#include "app/clsInicio.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace modPrincipal;

// Tests the program's start-up routine Main and the legal-form calculation by stubbing the three
// screen hooks in Arranque, capturing message boxes through UiCajas, and building a fresh
// installation folder with Instalacion for each test. Each test starts Main with a command line,
// then checks the boxes shown, how often the main screen was reached, and which files exist
// afterwards. Several tests run a second start on state left by the first. Two tests start a copy
// of this test program as a child process, which sees VELMORA_PRUEBA_HIJO and writes what it found
// to a report file. Tests that move the program folder with FijarCarpetaPrograma change setting
// that Main reads.
class tst_modPrincipal : public QObject {
    Q_OBJECT

    int llegoAlPrincipal = 0;
    // Holds the real start-up message hook, saved once before init replaces it with a stub, so one
    // test can restore it.
    std::function<void()> mensajeInicioReal;

    // Replaces the file's contents with datos, since WriteOnly truncates; a failed open fails the
    // check inside this helper.
    static void Escribir(const QString& ruta, const QByteArray& datos) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }

    // Sorted by name, so a test can require that exactly one database file remains under a given
    // spelling, and that no set-aside copy exists.
    static QStringList archivos(const Instalacion& inst) {
        // name filters match without regard to case
        return QDir(inst.carpeta()).entryList({"qel.mdb", "qel.mdb.danada"}, QDir::Files,
                                              QDir::Name);
    }

private slots:
    // Runs once before any test, while the hook still holds the real function.
    void initTestCase() { mensajeInicioReal = Arranque::MostrarMensajeInicio; }
    // Runs before each test: resets the counter and stubs the hooks so no real window opens; the
    // main-screen stub counts each arrival and returns 0 as its result.
    void init() {
        llegoAlPrincipal = 0;
        Arranque::MostrarPresentacion = [] {};
        Arranque::MostrarMensajeInicio = [] {};
        Arranque::MostrarPrincipal = [this] {
            ++llegoAlPrincipal;
            return 0;
        };
    }

    // Each row gives the person type, the legal form and the LlevaLibros value set beforehand,
    // then the expected group and LlevaLibros. For example, type 0 with form 86 and prior value 2
    // gives group 1 and keeps 2, while type 1 with form 78 and prior value 1 gives group 4 and
    // sets 0.
    void grupoFormaJuridica_data() {
        QTest::addColumn<int>("tipopersona");
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("llevaAntes");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("lleva");
        QTest::newRow("física conserva LlevaLibros") << 0 << 86 << 2 << 1 << 2;
        QTest::newRow("jurídica forma 0") << 1 << 0 << 0 << 2 << 1;
        QTest::newRow("jurídica 108") << 1 << 108 << 0 << 3 << 2;
        QTest::newRow("jurídica 116") << 1 << 116 << 0 << 3 << 2;
        QTest::newRow("jurídica 125") << 1 << 125 << 0 << 3 << 2;
        QTest::newRow("jurídica 175") << 1 << 175 << 0 << 3 << 2;
        QTest::newRow("jurídica 78 no lleva") << 1 << 78 << 1 << 4 << 0;
        QTest::newRow("jurídica 191 no lleva") << 1 << 191 << 1 << 4 << 0;
        QTest::newRow("jurídica 902 no lleva") << 1 << 902 << 1 << 4 << 0;
        QTest::newRow("jurídica 86") << 2 << 86 << 0 << 4 << 1;
    }
    void grupoFormaJuridica() {
        QFETCH(int, tipopersona);
        QFETCH(int, forma);
        QFETCH(int, llevaAntes);
        QFETCH(int, grupo);
        QFETCH(int, lleva);
        // LlevaLibros is shared state that the calculation may leave as it was, so it is set first
        // to make the prior value part of each row.
        LlevaLibros = quint8(llevaAntes);
        CalcularGrupoFormaJuridica(qint16(tipopersona), qint16(forma));
        QCOMPARE(int(GrupoFormaJuridica), grupo);
        QCOMPARE(int(LlevaLibros), lleva);
    }

    // With an empty command line Main shows only the warning, creates no database and never
    // reaches the main screen, yet still returns 0.
    void sinLineaDeComandosNoCreaNada() {
        Instalacion inst(false);
        UiCajas cajas;
        QCOMPARE(Main({}), 0);
        QCOMPARE(cajas.Cajas().size(), 1);
        QCOMPARE(cajas.Ultima().titulo, QString("Atención"));
        QCOMPARE(cajas.Ultima().icono, QMessageBox::Warning);
        QCOMPARE(cajas.Ultima().texto,
                 QString("El ingreso al sistema se debe realizar por medio del módulo Pelvar"));
        QVERIFY(!QFile::exists(inst.rutaQel()));
        QCOMPARE(llegoAlPrincipal, 0);
    }

    void otraCopiaEnEjecucion() {
        Instalacion inst(false);
        // Holding the lock at the database's lock name, without waiting, makes Main see another
        // running copy.
        QLockFile otra(inst.ruta("Qel.mdb.lock"));
        QVERIFY(otra.tryLock(0));
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Cajas().size(), 1);
        QCOMPARE(cajas.Ultima().texto, QString("Velmora ya se está ejecutando en esta máquina."));
        QCOMPARE(cajas.Ultima().titulo, QString("Información"));
        QCOMPARE(cajas.Ultima().icono, QMessageBox::Information);
        QVERIFY(!QFile::exists(inst.rutaQel()));
    }

    // What a crash or a copy from elsewhere can leave at the lock's name: a regular file is
    // taken over whatever it holds; anything else is named, never followed nor removed.
    void archivoDeBloqueoExtrano_data() {
        // Names which kind of object the test puts at the lock's path before starting.
        QTest::addColumn<QString>("que");
        QTest::addColumn<QString>("es"); // empty: the program starts
        QTest::newRow("vacío") << "vacio" << "";
        QTest::newRow("con otro contenido") << "texto" << "";
        QTest::newRow("una carpeta") << "carpeta" << "una carpeta";
        QTest::newRow("un enlace roto") << "roto" << "un enlace";
        QTest::newRow("un enlace a un texto") << "enlace" << "un enlace";
    }
    void archivoDeBloqueoExtrano() {
        QFETCH(QString, que);
        QFETCH(QString, es);
        Instalacion inst(false);
        const QString candado = inst.ruta("Qel.mdb.lock");
        const QString texto = inst.ruta("nota.txt");
        Escribir(texto, "no tocar\n");
        // Builds the object the row names at the lock's path; the two link cases use a target that
        // does not exist and the text file written above.
        if (que == "vacio")
            Escribir(candado, "");
        else if (que == "texto")
            Escribir(candado, "99999\notra-maquina\nvelmora\n");
        else if (que == "carpeta")
            QVERIFY(QDir().mkdir(candado));
        else if (que == "roto")
            QVERIFY(QFile::link(inst.ruta("no-existe"), candado));
        else
            QVERIFY(QFile::link(texto, candado));
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        // For a regular file, Main starts silently and reaches the main screen; a second start,
        // also reaching it, shows the lock was released when the first ended.
        if (es.isEmpty()) {
            QCOMPARE(cajas.Textos(), QStringList());
            QCOMPARE(llegoAlPrincipal, 1);
            // and it is free again once the program has ended
            cajas.Limpiar();
            QCOMPARE(Main({"20274589133"}), 0);
            QCOMPARE(llegoAlPrincipal, 2);
            QCOMPARE(cajas.Textos(), QStringList());
        } else {
            // For a folder or a link, the single box names the path in native form and what was
            // found there, and the object is left in place.
            QCOMPARE(cajas.Textos(),
                     QStringList{"No se puede comprobar si Velmora ya se está ejecutando: " +
                                 QDir::toNativeSeparators(candado) +
                                 " debería ser el archivo de bloqueo del programa, pero es " + es +
                                 ". Quítelo de la carpeta del programa y vuelva a iniciar "
                                 "Velmora."});
            QCOMPARE(llegoAlPrincipal, 0);
            QVERIFY(QFileInfo(candado).isSymLink() || QFileInfo(candado).isDir());
        }
        // The linked text file's contents are unchanged, so the link was not written through.
        QCOMPARE(Archivos::Leer(texto), QByteArray("no tocar\n"));
    }

    // A program folder whose path SQLite cannot take, or whose name is not UTF-8: the real
    // cause is said, and no file is created, toggled, repaired or set aside.
    void carpetaQueLaBaseNoAdmite_data() {
        // True builds a path past SQLite's limit; false builds a folder whose name is not valid
        // UTF-8.
        QTest::addColumn<bool>("larga");
        QTest::newRow("ruta de más de 500 bytes") << true;
        QTest::newRow("nombre que no es UTF-8") << false;
    }
    void carpetaQueLaBaseNoAdmite() {
        QFETCH(bool, larga);
        Instalacion inst(false);
        { UiCajas c; QCOMPARE(Main({"20274589133"}), 0); }
        const QByteArray sana = Archivos::Leer(inst.rutaQel());
        QByteArray destino = QFile::encodeName(inst.raiz());
        if (larga) {
            // Appends segments, each ending in the path's current size, until the path reaches at
            // least 520 bytes, above the 477-byte maximum the message states.
            while (destino.size() < 520)
                destino += "/una-carpeta-de-nombre-largo-" + QByteArray::number(destino.size());
        } else {
            // Adds a byte that is not valid UTF-8 on its own, so the folder's name cannot be read
            // as text.
            destino += "/velm\xf3ra";
        }
        const QString carpeta = QFile::decodeName(destino);
        if (larga) {
            // Only the long folder gets copies of the installation's files, so the check at the
            // end shows the copied database was left untouched; the other folder stays empty.
            QVERIFY(QDir().mkpath(carpeta));
            for (const QString& f : QDir(inst.carpeta()).entryList(QDir::Files))
                QVERIFY(QFile::copy(inst.ruta(f), carpeta + "/" + f));
        } else {
            // Created through the system call with the raw bytes, since the name cannot pass
            // through a QString unchanged.
            QCOMPARE(::mkdir(destino.constData(), 0700), 0);
        }
        // The temporary folder cannot remove a name that is not UTF-8: removed here.
        const auto limpiar = qScopeGuard([&] {
            if (!larga)
                ::rmdir(destino.constData());
        });
        // Points Main at the new folder; the message below reads the folder back from
        // CarpetaPrograma.
        FijarCarpetaPrograma(carpeta);
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Cajas().size(), 1);
        const QString nativa = QDir::toNativeSeparators(CarpetaPrograma());
        if (larga) {
            QCOMPARE(cajas.Ultima().texto,
                     QString("La ruta de la carpeta del programa es demasiado larga (%1 bytes; el "
                             "máximo es 477) para abrir la base de datos. Instale el programa en "
                             "una carpeta de ruta más corta.\nCarpeta: %2")
                         .arg(QFile::encodeName(CarpetaPrograma()).size())
                         .arg(nativa));
            // The copied database is byte for byte what it was, and no damaged copy was set aside.
            QCOMPARE(Archivos::Leer(carpeta + "/Qel.mdb"), sana);
            QVERIFY(!QFileInfo::exists(carpeta + "/Qel.mdb.danada"));
        } else {
            QCOMPARE(cajas.Ultima().texto,
                     "El nombre de la carpeta del programa (" + nativa +
                         ") tiene caracteres que el sistema no puede leer como texto (no es "
                         "UTF-8). Cámbiele el nombre a la carpeta o instale el programa en otra.");
        }
        QCOMPARE(llegoAlPrincipal, 1); // only the first start, in the installation's folder
        // Puts the program folder back to the installation's folder after the move.
        FijarCarpetaPrograma(inst.carpeta());
    }

    // The same, started for real from a folder whose name is not UTF-8: the framework then
    // gives no program folder at all, and the cause is still said. The test program runs a
    // copy of itself from such a folder, which reports the boxes it showed.
    void carpetaQueNoEsUtf8AlArrancar() {
        // Set only in the child started below, which then reports instead of setting up.
        const QByteArray informe = qgetenv("VELMORA_PRUEBA_HIJO");
        if (!informe.isEmpty()) {
            UiCajas cajas;
            // The child checks only the boxes Main showed, written one per line to the report
            // path.
            Main({"20274589133"});
            QFile f(QString::fromUtf8(informe));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cajas.Textos().join("\n").toUtf8());
            return;
        }
        QTemporaryDir dir;
        // A temporary folder with a child folder whose name holds a byte that is not UTF-8, made
        // and removed with raw bytes.
        const QByteArray carpeta = QFile::encodeName(dir.path()) + "/velm\xf3ra";
        QCOMPARE(::mkdir(carpeta.constData(), 0700), 0);
        const QByteArray copia = carpeta + "/prueba";
        // The temporary folder cannot remove a name that is not UTF-8: removed here.
        const auto limpiar = qScopeGuard([&] {
            ::unlink(copia.constData());
            ::rmdir(carpeta.constData());
        });
        {
            QFile origen(QCoreApplication::applicationFilePath());
            QVERIFY(origen.open(QIODevice::ReadOnly));
            // O_EXCL makes the copy fail if a file already has that name, instead of writing over
            // it.
            const int fd = ::open(copia.constData(), O_WRONLY | O_CREAT | O_EXCL, 0700);
            QVERIFY(fd >= 0);
            // Copies the running test program in 1 MiB blocks, requiring each write to take the
            // whole block.
            for (QByteArray b = origen.read(1 << 20); !b.isEmpty(); b = origen.read(1 << 20))
                QCOMPARE(::write(fd, b.constData(), size_t(b.size())), ssize_t(b.size()));
            ::close(fd);
        }
        // started through a link of a plain name: the system still reports the real folder
        const QString lanzador = dir.filePath("lanzador");
        // The launcher link has a plain UTF-8 name, so the child can be started from a QString
        // path.
        QCOMPARE(::symlink(copia.constData(), QFile::encodeName(lanzador).constData()), 0);
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("VELMORA_PRUEBA_HIJO", dir.filePath("informe.txt"));
        // The offscreen platform lets the child create its application with no display.
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        hijo.setProcessEnvironment(entorno);
        // Passing this test's name makes the child run only this slot, where the environment
        // variable sends it down the reporting branch.
        hijo.start(lanzador, {"carpetaQueNoEsUtf8AlArrancar"});
        QVERIFY(hijo.waitForFinished(60000));
        // Exit code 0 means every check in the child passed.
        QCOMPARE(hijo.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(Archivos::Leer(dir.filePath("informe.txt"))),
                 "El nombre de la carpeta del programa (" + QString::fromUtf8(carpeta) +
                     ") tiene caracteres que el sistema no puede leer como texto (no es UTF-8). "
                     "Cámbiele el nombre a la carpeta o instale el programa en otra.");
    }

    // A program folder that is itself a link is used as the command names it: the host's
    // databases are looked for beside the link, where the host put them. A program file that
    // is a link in another folder still leads to the program's real folder.
    void carpetaDelProgramaEnlazada() {
        // The child branch reports the program folder and where the host's database is looked for,
        // on two lines.
        const QByteArray informe = qgetenv("VELMORA_PRUEBA_HIJO");
        if (!informe.isEmpty()) {
            QFile f(QString::fromUtf8(informe));
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QString programa = CarpetaPrograma();
            f.write((programa + "\n" + RutaHost("koru.mdb")).toUtf8());
            return;
        }
        QTemporaryDir dir;
        // The folder that really holds the test program, used as the target of the folder link.
        const QString real = QCoreApplication::applicationDirPath();
        QVERIFY(QDir().mkdir(dir.filePath("host")));
        QVERIFY(QFile::link(real, dir.filePath("host/velmora")));
        QVERIFY(QDir().mkdir(dir.filePath("lanzadores")));
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(),
                            dir.filePath("lanzadores/velmora")));
        // Runs the test program from the given path; on a timeout or failure it returns a sentinel
        // list, so the comparison fails visibly instead of reading an old report.
        const auto correr = [&](const QString& programa) {
            QProcess hijo;
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert("VELMORA_PRUEBA_HIJO", dir.filePath("informe.txt"));
            entorno.insert("QT_QPA_PLATFORM", "offscreen");
            hijo.setProcessEnvironment(entorno);
            hijo.start(programa, {"carpetaDelProgramaEnlazada"});
            if (!hijo.waitForFinished(60000) || hijo.exitCode() != 0)
                return QStringList{"el proceso no terminó bien"};
            return QString::fromUtf8(Archivos::Leer(dir.filePath("informe.txt"))).split('\n');
        };
        // The executable's own file name, used to start it through the linked folder.
        const QString nombre = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // Started inside the linked folder, the program folder is the link's path, and the host
        // database is its sibling in host.
        QCOMPARE(correr(dir.filePath("host/velmora/") + nombre),
                 (QStringList{dir.filePath("host/velmora"), dir.filePath("host/koru.mdb")}));
        // Started through a link to the executable, the program folder is the real one, and the
        // host database is its parent's.
        QCOMPARE(correr(dir.filePath("lanzadores/velmora")),
                 (QStringList{real, QDir::cleanPath(real + "/../koru.mdb")}));
    }

    // A lock file the user may not open is named, with how to clear it; the folder is not
    // blamed.
    void archivoDeBloqueoSinPermiso() {
        // The superuser bypasses file permissions, so the case cannot arise.
        if (::geteuid() == 0)
            QSKIP("el superusuario abre cualquier archivo");
        Instalacion inst(false);
        const QString candado = inst.ruta("Qel.mdb.lock");
        Escribir(candado, "");
        // Mode 0 denies the owner too, so opening the lock fails on permission.
        QCOMPARE(::chmod(QFile::encodeName(candado).constData(), 0), 0);
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Textos(),
                 QStringList{"No se puede abrir el archivo de bloqueo " +
                             QDir::toNativeSeparators(candado) +
                             ": no tiene permiso para usarlo (puede ser de otro usuario). Si "
                             "Velmora no se está ejecutando, borre ese archivo (o pida que lo "
                             "borre a quien pueda hacerlo) y vuelva a iniciar el programa."});
        QCOMPARE(llegoAlPrincipal, 0);
        ::chmod(QFile::encodeName(candado).constData(), 0600);
    }

    // A first start with a taxpayer number creates the database, stores the number as CuitActual
    // and reaches the main screen with no box.
    void primerArranqueCreaLaBaseYLlegaAlPrincipal() {
        Instalacion inst(false);
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Textos(), QStringList());
        QCOMPARE(llegoAlPrincipal, 1);
        QCOMPARE(CuitActual, QString("20274589133"));
        // The created schema has LIBROS.LEY as DOUBLE and a version row.
        auto db = plataforma::Conexion::Abrir(inst.rutaQel());
        QCOMPARE(db->TipoColumna("LIBROS", "LEY"), QString("DOUBLE"));
        QCOMPARE(db->Valor("SELECT version FROM verDB_EXE").toString(), QString("0100002"));
    }

    void losArgumentosSeUnenConUnBlancoYNadaSeInterpreta() {
        Instalacion inst(false);
        UiCajas cajas;
        // The three arguments are joined with single spaces and kept as text, quotes included.
        QCOMPARE(Main({"x'", "OR", "'1'='1"}), 0);
        QCOMPARE(CuitActual, QString("x' OR '1'='1"));
        QCOMPARE(llegoAlPrincipal, 1);
    }

    void archivoMezcladoSeAbrePorElConmutador() {
        Instalacion inst(false);
        { UiCajas c; Main({"20274589133"}); }
        clsInicio().EncriptaDesencripta(inst.ruta("Qel"));
        UiCajas cajas;
        // The second start opens the toggled file with no box and reaches the main screen, so the
        // counter totals 2 across both starts.
        QCOMPARE(Main({"20274589133"}), 0);
        QVERIFY(cajas.Cajas().isEmpty());
        QCOMPARE(llegoAlPrincipal, 2);
    }

    void archivoIlegibleTerminaConElMensaje() {
        Instalacion inst(false);
        QFile f(inst.rutaQel());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes that are not a database make opening fail.
        f.write(QByteArray(4096, 'z'));
        f.close();
        UiCajas cajas;
        // The failure is reported in one box and the main screen is never reached.
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Textos(),
                 QStringList{"El Sistema ha tenido problemas tratando de abrir la base de datos."});
        QCOMPARE(cajas.Ultima().titulo, QString("Información"));
        QCOMPARE(llegoAlPrincipal, 0);
    }

    void faltaLaBaseDeReferencia() {
        Instalacion inst(false);
        { UiCajas c; Main({"20274589133"}); }
        // Removes the reference database after a first start.
        QFile::remove(inst.ruta("Pelvar010002.mdb"));
        // and the program was moved, so the links must be refreshed
        UiCajas cajas;
        // Moving the folder forces the links to be refreshed on the next start.
        QDir().rename(inst.carpeta(), inst.raiz() + "/nueva");
        FijarCarpetaPrograma(inst.raiz() + "/nueva");
        QCOMPARE(Main({"20274589133"}), 0);
        // Two boxes appear: a link-refresh error, then the security message; start-up still
        // reaches the main screen, once in total because the first start ran with a different
        // UiCajas.
        QCOMPARE(cajas.Cajas().size(), 2);
        QVERIFY(cajas.Cajas().at(0).texto.endsWith("en el módulo ActualizarVinculos."));
        QCOMPARE(cajas.Cajas().at(1).texto,
                 QString("Problemas de Seguridad. Vuelva a instalar el aplicativo."));
        QCOMPARE(llegoAlPrincipal, 1);
        QVERIFY(!QFile::exists(inst.raiz() + "/nueva/Pelvar010002.mdb"));
    }

    void primeraVezSinBaseDeReferenciaDiceQueFalta() {
        Instalacion inst(false);
        // Without the reference database, a first start names the missing file and creates no
        // working database.
        QFile::remove(inst.ruta("Pelvar010002.mdb"));
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Cajas().size(), 1);
        QVERIFY(cajas.Ultima().texto.contains("Pelvar010002.mdb"));
        QVERIFY(!QFile::exists(inst.rutaQel()));
        QCOMPARE(llegoAlPrincipal, 0);
    }
    void carpetaSinEscrituraLaNombra() {
        Instalacion inst(false);
        // A folder nobody may create files in, even the superuser.
        FijarCarpetaPrograma("/sys");
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Textos(),
                 QStringList{"No se puede escribir en la carpeta del programa /sys. Velmora "
                             "necesita poder crear y modificar archivos en ella."});
        QCOMPARE(cajas.Ultima().titulo, QString("Información"));
        QCOMPARE(llegoAlPrincipal, 0);
    }

    void unaBaseNuevaEsPrivada() {
        Instalacion inst(false);
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        // Only the owner may read or write the new database.
        QCOMPARE(Archivos::Modo(inst.rutaQel()), 0600);
    }

    void baseDeLongitudCeroSeApartaYSeCreaOtra() {
        Instalacion inst(false);
        // Opening for writing and closing at once leaves a zero-byte file.
        QFile f(inst.rutaQel());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Textos(),
                 QStringList{"La base de datos Qel.mdb estaba vacía (0 bytes) y no contenía "
                             "datos. Se guardó como Qel.mdb.danada y se creará una base de "
                             "datos nueva."});
        QCOMPARE(cajas.Ultima().titulo, QString("Información"));
        QCOMPARE(llegoAlPrincipal, 1);
        // The empty file is set aside as .danada, still 0 bytes, and a new database with an empty
        // DDJJ table takes its place.
        QVERIFY(QFileInfo::exists(inst.rutaQel() + ".danada"));
        QCOMPARE(QFileInfo(inst.rutaQel() + ".danada").size(), 0);
        auto db = plataforma::Conexion::Abrir(inst.rutaQel());
        QCOMPARE(db->Valor("SELECT count(*) FROM DDJJ").toInt(), 0);
        QCOMPARE(db->Valor("SELECT version FROM verDB_EXE").toString(), QString("0100002"));
    }

    void nombreEnOtraCaja_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("QEL.MDB") << "QEL.MDB";
        QTest::newRow("qel.mdb") << "qel.mdb";
        QTest::newRow("Qel.MDB") << "Qel.MDB";
    }
    // A database whose name differs only in case is opened under that name and no second file is
    // created, so its row survives.
    void nombreEnOtraCaja() {
        QFETCH(QString, nombre);
        Instalacion inst(false);
        {
            UiCajas c;
            Main({"20274589133"});
        }
        {
            auto db = plataforma::Conexion::Abrir(inst.rutaQel());
            // A row whose value is checked after the rename.
            db->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMULARIO) "
                         "VALUES ('20274589133', 2024, 0, 1, 713)");
        }
        Mezcla::Alternar(inst.rutaQel()); // as the closing leaves it
        QVERIFY(QFile::rename(inst.rutaQel(), inst.ruta(nombre)));
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Textos(), QStringList());
        QCOMPARE(llegoAlPrincipal, 2);
        // Only the renamed file remains, and no damaged copy was set aside.
        QCOMPARE(archivos(inst), QStringList{nombre});
        auto db = plataforma::Conexion::Abrir(inst.ruta(nombre));
        QCOMPARE(db->Valor("SELECT FORMULARIO FROM OTROS").toInt(), 713);
    }

    void baseDeReferenciaDanadaNoSeCulpaALaBase() {
        Instalacion inst(false);
        {
            UiCajas c;
            Main({"20274589133"});
        }
        QFile ref(inst.ruta("Pelvar010002.mdb"));
        QVERIFY(ref.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Overwrites the reference database with 65536 bytes that are not a database.
        for (int i = 0; i < 65536; ++i)
            ref.putChar(char((i * 7919 + i / 13) % 256));
        ref.close();
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        // Only the security message appears, and the main screen is still reached.
        QCOMPARE(cajas.Textos(),
                 QStringList{"Problemas de Seguridad. Vuelva a instalar el aplicativo."});
        QCOMPARE(llegoAlPrincipal, 1);
        // The working database is not blamed: nothing is set aside, and it still starts with the
        // SQLite header and keeps its version row.
        QVERIFY(!QFileInfo::exists(inst.rutaQel() + ".danada"));
        QVERIFY(Archivos::Leer(inst.rutaQel()).startsWith(QByteArray("SQLite format 3\0", 16)));
        auto db = plataforma::Conexion::Abrir(inst.rutaQel());
        QCOMPARE(db->Valor("SELECT version FROM verDB_EXE").toString(), QString("0100002"));
    }

    void referenciaSinMsgConfigMuestraElErrorYSigue() {
        Instalacion inst(false);
        {
            UiCajas c;
            Main({"20274589133"});
        }
        {
            auto ref = plataforma::Conexion::Abrir(inst.ruta("Pelvar010002.mdb"));
            // Removing this table from the reference database makes the real start-up message
            // fail.
            ref->Ejecutar("DROP TABLE MsgConfig");
        }
        // Restores the real hook so the missing table is actually read.
        Arranque::MostrarMensajeInicio = mensajeInicioReal;
        UiCajas cajas;
        QCOMPARE(Main({"20274589133"}), 0);
        QCOMPARE(cajas.Cajas().size(), 1);
        QCOMPARE(cajas.Ultima().titulo, QString("ERROR"));
        QCOMPARE(cajas.Ultima().icono, QMessageBox::Critical);
        QCOMPARE(cajas.Ultima().texto,
                 QString("Ha ocurrido el error 1 con la siguiente descripción : \n\r"
                         "Falta la tabla MsgConfig en la base de datos."));
        // The error box is shown, and start-up continues to the main screen, making 2 arrivals
        // with the first start.
        QCOMPARE(llegoAlPrincipal, 2);
    }

    void unErrorQueEscapaSeMuestraYTerminaEnOrden() {
        Instalacion inst(false);
        // The presentation hook throws a database error, which escapes start-up.
        Arranque::MostrarPresentacion = [] {
            throw plataforma::ErrorBase(13, "El disco está lleno: no se pueden grabar los cambios.");
        };
        UiCajas cajas;
        // Main returns 1 and shows the error's number and text in one box.
        QCOMPARE(Main({"20274589133"}), 1);
        QCOMPARE(cajas.Textos(),
                 QStringList{"Ha ocurrido el error 13 con la siguiente descripción : \n\r"
                             "El disco está lleno: no se pueden grabar los cambios."});
        QCOMPARE(llegoAlPrincipal, 0);
        // No database connection is left open after the error.
        QVERIFY(!BaseDatos);
    }
};

// Runs each private slot in turn with init before each; a child given one slot name runs only that
// one.
QTEST_MAIN(tst_modPrincipal)
#include "tst_modPrincipal.moc"
