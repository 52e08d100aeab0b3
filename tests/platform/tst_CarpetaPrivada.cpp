// The installation's private folders: one program folder is one installation however its
// path is spelt, and each private folder (the installation's, its copies', its working
// folder, the private subfolder of a shared working folder) is narrowed to 0700 from any
// wider mode, as the closing and the generation find it.
#include "app/Respaldos.h"
#include "platform/CarpetaPrivada.h"
#include "state/modPrincipal.h"
#include "submission/Formato.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the mode with lstat, so a symbolic link reports its own mode and not its target's. The
// mask keeps the permission bits plus setuid, setgid and sticky. A path that cannot be read gives
// 0, which never equals 0700, so a folder that was not created fails the checks below.
mode_t Modo(const QString& ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Writes the mode in base 8, padded to at least three digits, behind a leading 0. For example 0755
// becomes "0755" and 01777 becomes "01777"; the result names the data rows and fills the failure
// message.
QString Octal(mode_t modo) {
    return QStringLiteral("0%1").arg(modo, 3, 8, QLatin1Char('0'));
}

} // namespace

// The folder that dir_ holds lives for the whole test case, so things made in one row, such as the
// link or the base file, are still there in the next.
class tst_CarpetaPrivada : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString programa_;

private Q_SLOTS:
    // Test mode points QStandardPaths at test locations instead of the user's own. The
    // organization name sets where QSettings and AppLocalDataLocation live, so it has to be set
    // before any of them is used.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
        QVERIFY(dir_.isValid());
        programa_ = dir_.filePath(QStringLiteral("real/velmora"));
        QVERIFY(QDir().mkpath(programa_));
        modPrincipal::FijarCarpetaPrograma(programa_);
    }
    // Runs after every row. It puts back programa_ as the program folder, since
    // unaCarpetaUnaInstalacion points it elsewhere. It drops the shared working folder setting and
    // deletes the app data and shared folders, so no row finds folders or settings left by an
    // earlier row.
    void cleanup() {
        modPrincipal::FijarCarpetaPrograma(programa_);
        QSettings().remove(QStringLiteral("Trabajo/Directorio"));
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
            .removeRecursively();
        QDir(dir_.filePath(QStringLiteral("compartida"))).removeRecursively();
    }

    // The same folder named in other ways is the same installation, with the same copies and
    // working folder; another folder of the same name is another one.
    void unaCarpetaUnaInstalacion_data() {
        QTest::addColumn<QString>("nombrada");
        QTest::addColumn<bool>("misma");
        QTest::newRow("real") << "real/velmora" << true;
        QTest::newRow("real/") << "real/velmora/" << true;
        QTest::newRow("real/./") << "real/velmora/./" << true;
        // Resolves to real/velmora only if real/velmora/x exists, which the test creates first.
        QTest::newRow("real/../x/..") << "real/velmora/../velmora/x/.." << true;
        QTest::newRow("a través de un enlace") << "enlace" << true;
        // Has the same last name as the program folder but is a different directory, so it must
        // give a different installation.
        QTest::newRow("otra carpeta del mismo nombre") << "otra/velmora" << false;
    }
    void unaCarpetaUnaInstalacion() {
        QFETCH(QString, nombrada);
        QFETCH(bool, misma);
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("real/velmora/x"))));
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("otra/velmora"))));
        const QString enlace = dir_.filePath(QStringLiteral("enlace"));
        // The link outlives the row, so it is made only once.
        if (!QFileInfo(enlace).isSymLink())
            QVERIFY(QFile::link(programa_, enlace));
        // These reference values are taken while programa_ is still the program folder, which
        // cleanup guarantees, before switching to the spelling under test.
        const QString propia = plataforma::CarpetaDeInstalacion(programa_);
        const QString copias = Respaldos::Carpeta();
        const QString trabajo = Formato::DirectorioWindows();

        const QString ruta = dir_.path() + QLatin1Char('/') + nombrada;
        modPrincipal::FijarCarpetaPrograma(ruta);
        const QString otra = plataforma::CarpetaDeInstalacion(ruta);
        QVERIFY2((otra == propia) == misma,
                 qPrintable(QStringLiteral("la carpeta del programa nombrada %1 es %2 "
                                           "instalación: %3 frente a %4")
                                .arg(nombrada, misma ? QStringLiteral("otra")
                                                     : QStringLiteral("la misma"),
                                     otra, propia)));
        // The copies folder and the working folder follow the installation: they match exactly
        // when the installation does.
        QCOMPARE(Respaldos::Carpeta() == copias, misma);
        QCOMPARE(Formato::DirectorioWindows() == trabajo, misma);
    }

    // Whatever wider mode a private folder was given, the next closing or generation leaves
    // it at 0700.
    void privadaDesdeCualquierModo_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<int>("modo");
        // Four folders times four modes gives sixteen rows, named for example "la carpeta de
        // trabajo desde 0755". Every mode grants more than 0700; 0701 adds only execute for
        // others.
        for (const char* carpeta : {"la carpeta de la instalación", "la carpeta de las copias",
                                    "la carpeta de trabajo", "la subcarpeta de trabajo compartida"})
            for (int modo : {0777, 0755, 0750, 0701})
                QTest::addRow("%s desde %s", carpeta, qPrintable(Octal(mode_t(modo))))
                    << QString::fromUtf8(carpeta) << modo;
    }
    void privadaDesdeCualquierModo() {
        QFETCH(QString, carpeta);
        QFETCH(int, modo);
        // Respaldar needs a file to copy; it is written once and reused by every row.
        const QString base = dir_.filePath(QStringLiteral("Qel.mdb"));
        if (!QFileInfo::exists(base)) {
            QFile f(base);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("base");
        }
        QString ruta;
        std::function<void()> usar;
        // The installation folder and the copies folder come into being through the closing's
        // copy. The two working folders come from DirectorioWindows.
        const bool delCierre = carpeta.contains(QStringLiteral("instalación")) ||
                               carpeta.contains(QStringLiteral("copias"));
        if (delCierre) {
            // the closing's copy
            usar = [&] { Respaldos::Respaldar(base, QDateTime::currentDateTime(), 0); };
            ruta = carpeta.contains(QStringLiteral("copias"))
                       ? Respaldos::Carpeta()
                       : plataforma::CarpetaDeInstalacion(programa_);
        } else if (carpeta == QStringLiteral("la carpeta de trabajo")) {
            usar = [] { Formato::DirectorioWindows(); };
            ruta = plataforma::CarpetaDeInstalacion(programa_) + QStringLiteral("/trabajo");
        } else {
            // a working folder chosen by the user that others may write, as /tmp
            const QString compartida = dir_.filePath(QStringLiteral("compartida"));
            QVERIFY(QDir().mkpath(compartida));
            // 01777 makes the folder writable by everyone, with the sticky bit, like /tmp. The
            // private subfolder must therefore carry the user id in its name.
            QCOMPARE(::chmod(QFile::encodeName(compartida).constData(), 01777), 0);
            QSettings().setValue(QStringLiteral("Trabajo/Directorio"), compartida);
            usar = [] { Formato::DirectorioWindows(); };
            ruta = compartida + QStringLiteral("/velmora-") + QString::number(::getuid());
        }
        // The first use creates the folder and must already give it 0700. The chmod then widens
        // it, and the second use must narrow it back.
        usar();
        QCOMPARE(Modo(ruta), mode_t(0700));
        QCOMPARE(::chmod(QFile::encodeName(ruta).constData(), mode_t(modo)), 0);
        usar();
        QVERIFY2(Modo(ruta) == 0700,
                 qPrintable(QStringLiteral("%1 quedó en %2: una carpeta privada más abierta que "
                                           "0700 se cierra a 0700")
                                .arg(carpeta, Octal(Modo(ruta)))));
    }
};

// No widget is used, so a console QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_CarpetaPrivada)
#include "tst_CarpetaPrivada.moc"
