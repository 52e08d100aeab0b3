// The daily copies of the database made by the closing sequence, and their restore from
// Archivo > Respaldos, through real starts of the program on a temporary installation. The
// user's private data folder is a temporary home.
#include "Archivos.h"
#include "UiCajas.h"
#include "Instalacion.h"
#include "app/ConfigRegional.h"
#include "app/Respaldos.h"
#include "app/frmCerrando.h"
#include "app/frmRespaldos.h"
#include "app/mdiPrincipal.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"
#include "app/clsInicio.h"
#include "platform/Candado.h"
#include "platform/CarpetaPrivada.h"
#include "platform/Conexion.h"
#include "platform/Reloj.h"
#include "submission/Formato.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace modPrincipal;

namespace {

// Passed as the only argument of each start of the program through Main, and written as the CUIT
// of every row that Anotar adds, so the rows belong to the taxpayer the program was started for.
const QString kCuit = QStringLiteral("20274589133");

using Archivos::Leer;

// The time of day given to runs that name only a date. With it, Nombre(QDate(2026, 3, 2)) gives
// "Qel-2026-03-02-183000.mdb", the name that closing's copy is expected to take.
const QTime kHora(18, 30);

// Builds the file name a copy made at `m` is expected to have. For example, 13 Aug 2026 10:00 with
// the kind "-antes-de-restaurar" gives "Qel-2026-08-13-100000-antes-de-restaurar.mdb". The field
// order runs from year down to second, so sorting these names by text also sorts them by time.
QString Nombre(const QDateTime& m, const QString& tipo = {}) {
    return "Qel-" + m.toString("yyyy-MM-dd-HHmmss") + tipo + ".mdb";
}
// A closing on a given day is taken to happen at kHora, so the copy's name carries 18:30:00.
QString Nombre(const QDate& d) { return Nombre(QDateTime(d, kHora)); }

// The scramble undone (or made): the closing leaves its file, and so its copies, scrambled.
QByteArray Alternado(QByteArray b) {
    // XORs every tenth byte among the first 400 with the mask (offsets 0, 10, …, 390), stopping
    // earlier if the data is shorter. A 25-byte array has only bytes 0, 10 and 20 changed.
    // Applying it twice gives back the original bytes, so the one function both scrambles and
    // unscrambles.
    for (qsizetype p = 0; p < 400 && p < b.size(); p += 10)
        b[p] = char(static_cast<unsigned char>(b[p]) ^ Mezcla::Mascara);
    return b;
}

// Returns the permission bits of the path itself, together with setuid, setgid and sticky, or 0 if
// it cannot be read. It uses lstat, so for a symbolic link it gives the link's own mode, not the
// mode of its target.
mode_t Modo(const QString& ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A fixed regional platform installed in init(), so no test depends on the machine's locale. Every
// element reads back as ".", and every write reports success without storing anything.
class PlataformaFija : public ConfigRegional::Plataforma {
public:
    int LocaleUsuario() override { return 1033; }
    QString Leer(int, ConfigRegional::Elemento, int) override { return QStringLiteral("."); }
    bool Escribir(int, ConfigRegional::Elemento, const QString&) override { return true; }
};

} // namespace

// Each test builds a temporary installation with Instalacion and starts the real program one or
// more times through Correr at a fixed clock. It then checks the files in the backups folder, the
// closing window's lines and the boxes UiCajas caught.
class tst_Respaldos : public QObject {
    Q_OBJECT

    QTemporaryDir hogar_;
    // The real main-window routine, saved in initTestCase so that each test that replaces
    // Arranque::MostrarPrincipal can put it back once its start is over.
    std::function<int()> principalReal_;
    // Kept as a member because ConfigRegional keeps only a pointer to it between init() and
    // cleanup().
    PlataformaFija regional_;
    QString lineaCierre_; // the closing window's line of the day's copy at its end
    QString lineaInicial_; // and as it was shown before the copy
    QStringList lineasSistema_; // its two lines of the system

    // One run of the program on `dia`: guion runs with the main window up, then
    // Archivo > Salir (the closing window's wait is skipped when `rapido`).
    int Correr(const QDate& dia, const std::function<void(mdiPrincipal&)>& guion = {},
               bool rapido = true, bool salir = true) {
        // A run with only a date closes at kHora, which makes its copy's name predictable through
        // Nombre(QDate).
        return Correr(QDateTime(dia, kHora), guion, rapido, salir);
    }
    int Correr(const QDateTime& momento, const std::function<void(mdiPrincipal&)>& guion = {},
               bool rapido = true, bool salir = true) {
        // Fixes the time the program reads, so the copy's name and the day it is compared against
        // come from `momento` and not from the real clock.
        Reloj::Fijar(momento);
        // The lambda captures by reference the arguments of this call. That works only because
        // Main below runs the whole program, event loop included, before Correr returns.
        Arranque::MostrarPrincipal = [&] {
            auto* v = new mdiPrincipal;
            v->show();
            // Deferred with a zero timer, so the script starts only once exec() below is running
            // and the window is shown. Giving `v` as the context drops the call if the window is
            // destroyed first.
            QTimer::singleShot(0, v, [&, v] {
                if (guion)
                    guion(*v);
                // With `salir` false the script itself must end the run. Restaurar relies on this,
                // because a restore closes the program on its own.
                if (!salir)
                    return;
                // Triggering Salir opens the closing window, frmCerrando. The loop below finds it
                // among the top-level widgets.
                v->mnuSalir->trigger();
                if (rapido)
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* c = qobject_cast<frmCerrando*>(w)) {
                            lineaInicial_ = c->lblRespaldo->text();
                            c->tmrCerrar->stop();
                            c->tmrCerrar_Timer();
                            lineaCierre_ = c->lblRespaldo->text();
                            lineasSistema_ = {c->lblLinea1->text(), c->lblLinea2->text()};
                        }
            });
            // A watchdog: if the run hangs, for example on a modal box nobody answers, the event
            // loop exits with 1 after 30 seconds and the test's comparison with 0 fails instead of
            // blocking.
            QTimer guardia;
            guardia.setSingleShot(true);
            QObject::connect(&guardia, &QTimer::timeout, [] { QApplication::exit(1); });
            guardia.start(30000);
            return QApplication::exec();
        };
        // Main runs a whole start of the program and returns its exit code. The tests expect 0
        // from every run that ends normally.
        const int r = Main({kCuit});
        // Put back even though the next Correr replaces it again, so tests that call Main
        // directly, or that open screens without Correr, see the real routine.
        Arranque::MostrarPrincipal = principalReal_;
        return r;
    }

    static void Anotar(const QString& texto) {
        // Uses the program's open database, so it may only be called from a script run inside
        // Correr. The text is read as a number n and stored as NVERIFICADOR n with PERIODO 2000 +
        // n; "12" gives PERIODO 2012 and NVERIFICADOR 12. AnotadosEn and Anotados later read the
        // NVERIFICADOR column back.
        BaseDatos->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMULARIO, "
                            "NVERIFICADOR) VALUES (?, ?, 0, 1, 713, ?)",
                            {kCuit, 2000 + texto.toInt(), texto.toInt()});
    }
    static QStringList Anotados() {
        QStringList r;
        // Ordered by NVERIFICADOR, so the list can be compared with a fixed expected list, such as
        // {"12", "13"}, whatever order the rows were inserted in.
        QSqlQuery q = BaseDatos->Ejecutar("SELECT NVERIFICADOR FROM OTROS ORDER BY NVERIFICADOR");
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // The notes of a database file, scrambled or not, read from a plain copy.
    static QStringList AnotadosEn(const QString& archivo) {
        QTemporaryDir d;
        const QString plana = d.filePath("plana.mdb");
        QByteArray b = Leer(archivo);
        // A plain SQLite file begins with the "SQLite format 3" header. A scrambled one, as the
        // closing leaves it, is unscrambled first, so the same function reads copies and working
        // files alike.
        if (!b.startsWith("SQLite format 3"))
            b = Alternado(b);
        QFile f(plana);
        // The marker string returned here never equals a list of numbers, so a failed write shows
        // up as a failing comparison rather than an empty list.
        if (!f.open(QIODevice::WriteOnly))
            return {"no se pudo leer"};
        f.write(b);
        f.close();
        QStringList r;
        {
            // Read-only and without attachments, so reading a copy changes nothing on disk. The
            // inner block closes the connection before the temporary folder holding the plain file
            // is removed.
            auto c = plataforma::Conexion::Abrir(plana, plataforma::Conexion::Modo::SoloLectura,
                                                 plataforma::Conexion::Adjuntos::SinAdjuntar);
            QSqlQuery q = c->Ejecutar("SELECT NVERIFICADOR FROM OTROS ORDER BY NVERIFICADOR");
            while (q.next())
                r << q.value(0).toString();
        }
        return r;
    }
    static QStringList Copias() {
        // Lists every entry, hidden and system ones included, so leftover temporary files would
        // show up. Names are sorted, which for Nombre's format also means oldest first.
        return QDir(Respaldos::Carpeta())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    // The rows of the backups screen as shown, and a restore of row `fila` (answered Yes),
    // through Archivo > Respaldos in a run at `momento`.
    QStringList Restaurar(const QDateTime& momento, int fila, UiCajas& cajas) {
        QStringList filas;
        // Answers Yes to the confirmation box the restore asks first.
        cajas.Responder(QMessageBox::Yes);
        // The modal driver runs when frmRespaldos opens. It records each row as its cells joined
        // by " | ", selects row `fila` and clicks Restaurar while the screen is modal.
        Dialogos::FijarConductorModal([&](QDialog& d) {
            auto* r = qobject_cast<frmRespaldos*>(&d);
            QVERIFY2(r, d.metaObject()->className());
            for (int i = 0; i < r->GridRespaldos->rowCount(); ++i) {
                QStringList celdas;
                for (int c = 0; c < r->GridRespaldos->columnCount(); ++c)
                    celdas << r->GridRespaldos->item(i, c)->text();
                filas << celdas.join(" | ");
            }
            r->GridRespaldos->setCurrentCell(fila, 0);
            QTest::mouseClick(r->cmdRestaurar, Qt::LeftButton);
        });
        // The script only opens Archivo > Respaldos. `salir` is false because the restore itself
        // ends the run, and a Salir after it would act on a window that is already closing.
        Correr(momento, [](mdiPrincipal& v) { v.mnuRespaldos->trigger(); }, true, false);
        // Cleared at once, so a later screen opened by the same test is not driven by this
        // restore.
        Dialogos::FijarConductorModal({});
        return filas;
    }

private slots:
    void initTestCase() {
        // Before any setting is read: the private data folder and the settings live here.
        qputenv("HOME", hogar_.path().toUtf8());
        // Test mode sends the standard locations to test-only paths, keeping the user's real data
        // and settings out of reach.
        QStandardPaths::setTestModeEnabled(true);
        // Saved before any test replaces it, so Correr and BaseEnlazadaComparteElCandado can
        // restore it.
        principalReal_ = Arranque::MostrarPrincipal;
        // The splash screen, the start message and the help viewer are replaced with functions
        // that do nothing, so starts do not wait on windows the tests do not drive.
        Arranque::MostrarPresentacion = [] {};
        Arranque::MostrarMensajeInicio = [] {};
        Ayuda::FijarMostrador([](int) {});
    }
    void init() { ConfigRegional::FijarPlataforma(&regional_); }
    void cleanup() {
        // Lets the program read the real clock again after each test.
        Reloj::Fijar({});
        ConfigRegional::FijarPlataforma(nullptr);
        // The copy count is reset to its default, so a count set by one data row or test cannot
        // carry over to the next.
        QSettings().remove("Respaldo/Cantidad");
        // Removes every installation's folder, with its copies and working files, so each test
        // starts with an empty backups folder.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
             "/instalaciones")
            .removeRecursively();
        Dialogos::FijarConductorModal({});
        // Clears the hook that CopiaImposibleNoDetieneElCierre sets, in case that test returns
        // early before clearing it itself.
        Respaldos::FijarAntesDeVerificar({});
    }

    // The copies and the working files of an installation live together, in a folder of its
    // own in the user's private data folder.
    void LaCarpetaEsDeLaInstalacion() {
        Instalacion inst;
        const QString propia = plataforma::CarpetaDeInstalacion(inst.carpeta());
        // The installation folder's name starts with "velmora-" inside "instalaciones" under the
        // data location. LaAyudaDiceLoQueHaceElPrograma checks the rest of the name.
        QVERIFY(propia.startsWith(
            QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)) +
            "/instalaciones/velmora-"));
        QCOMPARE(Respaldos::Carpeta(), propia + "/respaldos");
        QCOMPARE(Formato::DirectorioWindows(), propia + "/trabajo/");
        // 14 is the count kept when Respaldo/Cantidad is not set.
        QCOMPARE(Respaldos::Cantidad(), 14);
    }

    void DosCierresElMismoDia() {
        Instalacion inst;
        UiCajas cajas;
        const QDate hoy(2026, 3, 2);
        // Two closings of the same day, at 10:00:00 and 17:05:09, give two different file names.
        // That lets the test see that the later one replaced the earlier rather than being added
        // beside it.
        const QDateTime manana(hoy, QTime(10, 0)), tarde(hoy, QTime(17, 5, 9));
        QCOMPARE(Correr(manana, [](mdiPrincipal&) { Anotar("1"); }), 0);
        QCOMPARE(Copias(), QStringList{Nombre(manana)});
        // Right after a normal closing, the copy matches the working Qel.mdb byte for byte.
        QCOMPARE(Leer(Respaldos::Carpeta() + "/" + Nombre(manana)), Leer(inst.rutaQel()));
        // lineasSistema_ is read from the closing window by Correr's fast path, so it holds the
        // two system lines of the 10:00 closing.
        QCOMPARE(lineasSistema_,
                 (QStringList{"Recuerde que debe realizar diariamente un respaldo de la información.",
                              "Esta operación puede tardar unos minutos. Por favor espere "
                              "mientras se cierra el sistema..."}));
        // The path in the line uses the platform's native separators, so this check also holds
        // where the separator is not "/".
        QCOMPARE(lineaCierre_, "Se hizo la copia de respaldo del día: " +
                                   QDir::toNativeSeparators(Respaldos::Carpeta() + "/" +
                                                            Nombre(manana)) +
                                   ".");
        const QByteArray primera = Leer(inst.rutaQel());
        // the copy is the closed file: scrambled as the program leaves it between runs
        QVERIFY(!primera.startsWith("SQLite format 3"));

        // a later close of the same day replaces the day's copy
        QCOMPARE(Correr(
                     tarde, [](mdiPrincipal&) { Anotar("2"); }, false),
                 0);
        QCOMPARE(Copias(), QStringList{Nombre(tarde)});
        const QString copia = Respaldos::Carpeta() + "/" + Nombre(tarde);
        QCOMPARE(Leer(copia), Leer(inst.rutaQel()));
        QVERIFY(Leer(copia) != primera);
        // The 0x7077 mask keeps Qt's owner, group and others bits and drops the current-user bits.
        // The copy must be read and write for its owner only.
        QCOMPARE(QFile::permissions(copia) & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner);
        // The backups folder is expected to be mode 0700: read, write and search for its owner
        // only.
        QCOMPARE(QFileInfo(Respaldos::Carpeta()).permissions() & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // No message box came up during either run.
        QCOMPARE(cajas.Textos(), QStringList());
    }

    // A Qel.mdb that is a link to another disk: the day's copy is taken from its target.
    void BaseEnlazadaSeCopiaDesdeSuDestino() {
        Instalacion inst;
        UiCajas cajas;
        // The first run creates Qel.mdb, which the test then moves to another folder and replaces
        // with a link pointing to it.
        QCOMPARE(Correr(QDate(2026, 3, 4)), 0); // the first start creates the database
        QTemporaryDir otroDisco;
        const QString destino = otroDisco.filePath("Qel.mdb");
        QVERIFY(QFile::copy(inst.rutaQel(), destino));
        QVERIFY(QFile::remove(inst.rutaQel()));
        QVERIFY(QFile::link(destino, inst.rutaQel()));
        const QDate hoy(2026, 3, 5);
        QCOMPARE(Correr(
                     hoy, [](mdiPrincipal&) { Anotar("7"); }, false),
                 0);
        // The closing must not have replaced the link with a regular file.
        QVERIFY(QFileInfo(inst.rutaQel()).isSymLink());
        QVERIFY(Copias().contains(Nombre(hoy)));
        // The copy matches the link's target, the file that holds the data.
        QCOMPARE(Leer(Respaldos::Carpeta() + "/" + Nombre(hoy)), Leer(destino));
        QCOMPARE(cajas.Textos(), QStringList());
    }

    void DieciseisDias_data() {
        QTest::addColumn<QVariant>("cantidad");
        QTest::addColumn<int>("quedan");
        // An unset value keeps 14, the value 3 keeps 3, and the value 0 keeps no copy at all.
        QTest::newRow("sin ajuste: 14") << QVariant() << 14;
        QTest::newRow("Respaldo/Cantidad 3") << QVariant(3) << 3;
        QTest::newRow("Respaldo/Cantidad 0: sin copias") << QVariant(0) << 0;
    }
    void DieciseisDias() {
        QFETCH(QVariant, cantidad);
        QFETCH(int, quedan);
        // The setting is written only when the data row gives one, so the first row runs with the
        // default.
        if (cantidad.isValid())
            QSettings().setValue("Respaldo/Cantidad", cantidad);
        Instalacion inst;
        UiCajas cajas;
        const QDate primero(2026, 1, 25);
        // Sixteen closings on consecutive days, starting on 25 Jan 2026, one copy per day.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(Correr(primero.addDays(i)), 0);
        QStringList esperadas;
        // Only the newest `quedan` days remain. With 14 these are indices 2 to 15, from 27 Jan to
        // 9 Feb; with 3, from 7 to 9 Feb; with 0 the loop adds nothing.
        for (int i = 16 - quedan; i < 16; ++i)
            esperadas << Nombre(primero.addDays(i));
        QCOMPARE(Copias(), esperadas);
        // With a count of 0 the folder is never created, not merely emptied.
        if (quedan == 0)
            QVERIFY(!QFileInfo::exists(Respaldos::Carpeta()));
        QCOMPARE(cajas.Textos(), QStringList());
        // the closing still did its work
        QVERIFY(!Leer(inst.rutaQel()).startsWith("SQLite format 3"));
    }

    void CopiaImposibleNoDetieneElCierre_data() {
        QTest::addColumn<int>("obstaculo");
        QTest::addColumn<QString>("motivo");
        // Each row names an obstacle by number (0 to 3, used by the test below) and the expected
        // reason. In that reason, %1 stands for the backups folder and %2 for the day's copy.
        QTest::newRow("un archivo en lugar de la carpeta")
            << 0
            << "En lugar de la carpeta de las copias de respaldo %1 hay otro tipo de archivo.";
        QTest::newRow("un enlace en lugar de la carpeta")
            << 1
            << "La carpeta de las copias de respaldo %1 es un enlace a otro lugar: por seguridad "
               "el programa no lo sigue. Quite el enlace para que el programa cree la carpeta.";
        QTest::newRow("una carpeta de otro usuario abierta a todos")
            << 2
            << "La carpeta de las copias de respaldo %1 pertenece a otro usuario: por seguridad "
               "el programa no la usa.";
        QTest::newRow("la copia cambia entre la escritura y la lectura")
            << 3 << "La copia %2 no coincide con el archivo original: se descartó.";
    }
    void CopiaImposibleNoDetieneElCierre() {
        QFETCH(int, obstaculo);
        QFETCH(QString, motivo);
        Instalacion inst;
        UiCajas cajas;
        const QDate hoy(2026, 5, 4);
        const QString carpeta = Respaldos::Carpeta();
        // Creates only the parent of the backups folder, so the obstacle can be put where the
        // folder itself would go.
        QDir().mkpath(QFileInfo(carpeta).absolutePath());
        QTemporaryDir otroLugar;
        if (obstaculo == 0) {
            // Opening the path for writing creates an empty regular file where the folder should
            // be. The file is closed when this block ends.
            QFile f(carpeta);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (obstaculo == 1) {
            // The link's target gets mode 0755, so the test can later check that the program left
            // that mode alone.
            QVERIFY(::chmod(QFile::encodeName(otroLugar.path()).constData(), 0755) == 0);
            QVERIFY(QFile::link(otroLugar.path(), carpeta));
        } else if (obstaculo == 2) {
            QVERIFY(QDir().mkdir(carpeta));
            // Changing the owner needs privileges the test may not have. Without them the row is
            // skipped rather than failed.
            if (::chown(QFile::encodeName(carpeta).constData(), 65534, 65534) != 0)
                QSKIP("no se puede cambiar el dueño de una carpeta aquí");
            // Open to all (0777). The test later checks that the program neither uses the folder
            // nor narrows its mode.
            QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0777) == 0);
        } else {
            // The hook receives the temporary copy before it is checked, and changes one byte at
            // offset 5000, so the check finds that the copy differs from the original.
            Respaldos::FijarAntesDeVerificar([](const QString& temporal) {
                QFile f(temporal);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(5000);
                f.write("X");
            });
        }
        // While the notice is up, the closing window shows its line of the copy whole.
        bool lineaEntera = false;
        // Runs while the notice box is up. It forces the closing window's layout and checks that
        // the backup label is at least as tall as its wrapped text needs and ends inside the
        // window, so no part of the line is cut off.
        cajas.AlMostrar([&](const Dialogos::Caja&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<frmCerrando*>(w)) {
                    c->layout()->activate();
                    lineaEntera =
                        c->lblRespaldo->height() >=
                            c->lblRespaldo->heightForWidth(c->lblRespaldo->width()) &&
                        c->lblRespaldo->geometry().bottom() < c->height();
                }
        });
        // The run must still end with 0: a failed copy does not stop the program from closing.
        QCOMPARE(Correr(hoy), 0);
        // Cleared right after the run, so no later run of this test triggers the hook.
        Respaldos::FijarAntesDeVerificar({});
        QVERIFY(lineaEntera);
        // Works on a copy of `motivo`, because QString::replace changes the string it is called
        // on.
        const QString porQue =
            QString(motivo)
                .replace("%1", QDir::toNativeSeparators(carpeta))
                .replace("%2", QDir::toNativeSeparators(carpeta + "/" + Nombre(hoy)));
        QCOMPARE(lineaCierre_, "No se pudo hacer la copia de respaldo de hoy: " + porQue);
        // a folder refused before the copy is said as such from the start
        QCOMPARE(lineaInicial_,
                 obstaculo == 3 ? "Se hará la copia de respaldo del día en la carpeta " +
                                      QDir::toNativeSeparators(carpeta) + "."
                                : "No se hará la copia de respaldo del día: " + porQue);
        // The notice repeats the closing window's last line and adds that the data is kept and the
        // program will close anyway.
        QCOMPARE(cajas.Textos(), QStringList{lineaCierre_ + "\nLos datos no se han perdido y el "
                                                            "sistema se cerrará igualmente."});
        QCOMPARE(cajas.Ultima().titulo, QStringLiteral("Atención"));
        // the program ended as always: main window gone, file scrambled
        QVERIFY(!mdiPrincipal::Actual());
        QVERIFY(!Leer(inst.rutaQel()).startsWith("SQLite format 3"));
        if (obstaculo == 1) {
            // the link's target is neither written nor made private
            QVERIFY(QDir(otroLugar.path()).isEmpty());
            QCOMPARE(Modo(otroLugar.path()), mode_t(0755));
        }
        if (obstaculo == 2) {
            QCOMPARE(Copias(), QStringList());
            QCOMPARE(Modo(carpeta), mode_t(0777));
            // nor is anything there listed
            QVERIFY(Respaldos::Listar().isEmpty());
            // Removed here because it now belongs to another user.
            QDir(carpeta).removeRecursively();
        }
        if (obstaculo == 3)
            QCOMPARE(Copias(), QStringList()); // neither the copy nor its temporary file
    }

    void RestaurarYVolverAEmpezar() {
        Instalacion inst;
        UiCajas cajas;
        const QDate dia1(2026, 7, 1), dia2(2026, 7, 2);
        QCOMPARE(Correr(dia1, [](mdiPrincipal&) { Anotar("1"); }), 0);
        QCOMPARE(Correr(dia2, [](mdiPrincipal&) { Anotar("2"); }), 0);
        // Read before the restore: the scrambled copy of 1 July, holding only the row "1".
        const QByteArray copia1 = Leer(Respaldos::Carpeta() + "/" + Nombre(dia1));
        QVERIFY(!copia1.isEmpty());

        // Filled inside the modal driver just before the click, with the working file as it is at
        // that moment, which later becomes the "before restoring" copy.
        QByteArray actual;
        QString foco;
        cajas.Responder(QMessageBox::Yes);
        QStringList filas;
        Dialogos::FijarConductorModal([&](QDialog& d) {
            auto* r = qobject_cast<frmRespaldos*>(&d);
            QVERIFY2(r, d.metaObject()->className());
            QCOMPARE(r->windowTitle(), QStringLiteral("Respaldos"));
            QCOMPARE(r->accessibleName(), QStringLiteral("Respaldos"));
            // The list must have the keyboard focus when the screen opens. The name is recorded
            // here and compared after the run.
            foco = r->focusWidget() ? r->focusWidget()->objectName() : "";
            for (int i = 0; i < r->GridRespaldos->rowCount(); ++i) {
                QStringList celdas;
                for (int c = 0; c < r->GridRespaldos->columnCount(); ++c)
                    celdas << r->GridRespaldos->item(i, c)->text();
                filas << celdas.join(" | ");
            }
            QCOMPARE(r->GridRespaldos->accessibleName(), QStringLiteral("Copias de respaldo"));
            QVERIFY(r->lblCarpeta->text().contains(QDir::toNativeSeparators(Respaldos::Carpeta())));
            // The folder's line is not broken (its path would break at a hyphen) when two
            // thirds of the screen hold it; a longer one takes all of that room.
            const QString linea = r->lblCarpeta->text().section(u'\n', 0, 0);
            const int largo = r->lblCarpeta->fontMetrics().horizontalAdvance(linea);
            // Two thirds of the available width: on a 1920-pixel-wide screen, 1280 pixels. A line
            // narrower than that must fit in the label unbroken; a wider one must get at least all
            // 1280.
            const int sitio = r->screen()->availableGeometry().width() * 2 / 3;
            if (largo < sitio)
                QVERIFY(r->lblCarpeta->width() >= largo);
            else
                QVERIFY(r->lblCarpeta->width() >= sitio);
            // The picture button and the text button beside it, equally tall.
            QCOMPARE(r->cmdRestaurar->height(), r->cmdSalir->height());
            // Rows are newest first, so row 1 is the copy of 1 July.
            r->GridRespaldos->setCurrentCell(1, 0);
            actual = Leer(inst.rutaQel());
            QTest::mouseClick(r->cmdRestaurar, Qt::LeftButton);
        });
        // A start on 3 July at 09:15:42. That time gives the name of the copy taken of the data
        // before the restore.
        const QDateTime momento(dia2.addDays(1), QTime(9, 15, 42));
        QCOMPARE(Correr(momento, [](mdiPrincipal& v) { v.mnuRespaldos->trigger(); }, true, false),
                 0);
        Dialogos::FijarConductorModal({});
        // Sizes are shown in whole KB, rounded up: 40960 bytes give (40960 + 1023) / 1024 = 40,
        // and 40961 bytes give 41.
        const QString tam1 = QStringLiteral("%1 KB").arg((copia1.size() + 1023) / 1024);
        QCOMPARE(filas.size(), 2);
        // Only the date and time of the first row are compared: the 2 July copy.
        QCOMPARE(filas.value(0).left(19), QStringLiteral("02/07/2026 18:30:00"));
        QCOMPARE(filas.value(1), "01/07/2026 18:30:00 | al salir del sistema | correcta | " + tam1);
        QCOMPARE(foco, QStringLiteral("GridRespaldos"));
        // The copy of the data before restoring is named after the moment of the restore, with the
        // "-antes-de-restaurar" kind.
        const QString anterior =
            Respaldos::Carpeta() + "/" + Nombre(momento, "-antes-de-restaurar");
        // Two boxes in order: the confirmation, answered Yes by UiCajas, and the notice that the
        // restore is done and the program will close.
        QCOMPARE(cajas.Textos(),
                 (QStringList{"¿Desea reemplazar los datos actuales por la copia de respaldo del "
                              "01/07/2026 18:30:00?\nLos datos actuales se guardarán como una "
                              "copia nueva (antes de restaurar) en la carpeta " +
                                  QDir::toNativeSeparators(Respaldos::Carpeta()) +
                                  "; ninguna copia se reemplaza. Después el sistema se cerrará.",
                              "Se restauró la copia de respaldo del 01/07/2026 18:30:00.\nLos "
                              "datos anteriores quedaron en la copia " +
                                  QDir::toNativeSeparators(anterior) +
                                  ".\nEl sistema se cerrará: debe iniciarlo nuevamente para "
                                  "trabajar con los datos restaurados."}));
        QVERIFY(!mdiPrincipal::Actual());
        // put in place plain, the copy's data exactly; the data of before is a copy of its own
        QCOMPARE(Leer(inst.rutaQel()), Alternado(copia1));
        // The data of before was saved as it was, scrambled, into a file of its own in the backups
        // folder.
        QCOMPARE(Leer(anterior), actual);
        // No file is left beside Qel.mdb.
        QVERIFY(!QFileInfo::exists(inst.rutaQel() + ".antes-de-restaurar"));

        // the next start opens the restored data through the usual checks
        QStringList vistos;
        // The boxes of the restore are forgotten, so the comparison below sees only those of the
        // next start.
        cajas.Limpiar();
        QCOMPARE(Correr(dia2.addDays(1), [&](mdiPrincipal&) { vistos = Anotados(); }), 0);
        // The restored data has the row of 1 July only; the row "2" added on 2 July is gone.
        QCOMPARE(vistos, QStringList{"1"});
        QCOMPARE(cajas.Textos(), QStringList());
    }

    // Restore, close, restore again: every state the user had is still in a file.
    void RestaurarDosVecesConservaCadaEstado() {
        Instalacion inst;
        UiCajas cajas;
        const QDate dia12(2026, 8, 12), dia13(2026, 8, 13);
        QCOMPARE(Correr(dia12, [](mdiPrincipal&) { Anotar("12"); }), 0);
        // The second closing is at 9:00 so that the restores at 10:00 and 12:00 of the same day
        // get names of their own.
        QCOMPARE(Correr(QDateTime(dia13, QTime(9, 0)), [](mdiPrincipal&) { Anotar("13"); }), 0);
        // The 9:00 closing left Qel.mdb with both rows. These bytes are compared later with the
        // copy of that closing and with the data after the second restore.
        const QByteArray conAmbas = Leer(inst.rutaQel()); // the data of the 13th, 9:00
        QCOMPARE(Copias(), (QStringList{Nombre(dia12), Nombre(QDateTime(dia13, QTime(9, 0)))}));

        // restore the 12th's copy (second row) at 10:00
        Restaurar(QDateTime(dia13, QTime(10, 0)), 1, cajas);
        const QString r1 = Nombre(QDateTime(dia13, QTime(10, 0)), "-antes-de-restaurar");
        // The copy taken before the first restore holds the state of 13 August, 9:00: both rows.
        QCOMPARE(AnotadosEn(Respaldos::Carpeta() + "/" + r1), (QStringList{"12", "13"}));
        // a close after the restore keeps the copy made before it
        QCOMPARE(Correr(QDateTime(dia13, QTime(11, 0))), 0);
        // The 11:00 closing adds its copy, and the copy of 9:00 made before the restore stays,
        // byte for byte.
        QCOMPARE(Copias(), (QStringList{Nombre(dia12), Nombre(QDateTime(dia13, QTime(9, 0))),
                                        r1, Nombre(QDateTime(dia13, QTime(11, 0)))}));
        QCOMPARE(Leer(Respaldos::Carpeta() + "/" + Nombre(QDateTime(dia13, QTime(9, 0)))),
                 conAmbas);

        // restore today's first copy: the rows newest first
        cajas.Limpiar();
        // Rows are now 11:00, 10:00 (before restoring), 9:00 and 12 August, so row 2 is the 9:00
        // closing.
        const QStringList filas = Restaurar(QDateTime(dia13, QTime(12, 0)), 2, cajas);
        QCOMPARE(filas.size(), 4);
        QVERIFY2(filas.value(1).startsWith("13/08/2026 10:00:00 | antes de restaurar | correcta"),
                 qPrintable(filas.join('\n')));
        QVERIFY(filas.value(2).startsWith("13/08/2026 09:00:00 | al salir del sistema"));
        const QString r2 = Nombre(QDateTime(dia13, QTime(12, 0)), "-antes-de-restaurar");
        QCOMPARE(Copias(), (QStringList{Nombre(dia12), Nombre(QDateTime(dia13, QTime(9, 0))), r1,
                                        Nombre(QDateTime(dia13, QTime(11, 0))), r2}));
        QCOMPARE(AnotadosEn(Respaldos::Carpeta() + "/" + r1), (QStringList{"12", "13"}));
        // r2 saved the data as the 11:00 closing left it, which came from the 12 August copy: one
        // row.
        QCOMPARE(AnotadosEn(Respaldos::Carpeta() + "/" + r2), QStringList{"12"});
        QCOMPARE(AnotadosEn(Respaldos::Carpeta() + "/" + Nombre(QDateTime(dia13, QTime(11, 0)))),
                 QStringList{"12"});
        QCOMPARE(AnotadosEn(Respaldos::Carpeta() + "/" + Nombre(dia12)), QStringList{"12"});
        // The second restore brought back the 9:00 data, plain.
        QCOMPARE(Leer(inst.rutaQel()), Alternado(conAmbas));
        QStringList vistos;
        // A plain start on the restored data finds both rows again.
        QCOMPARE(Correr(QDateTime(dia13, QTime(13, 0)), [&](mdiPrincipal&) { vistos = Anotados(); }),
                 0);
        QCOMPARE(vistos, (QStringList{"12", "13"}));
    }

    // Only a sound copy of this program's database, of this version or an earlier one, can be
    // restored; the others are listed as what they are.
    void CopiasQueNoSeRestauran_data() {
        // Each row builds a different bad copy and gives the status the screen must show for it.
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<QString>("estado");
        QTest::newRow("bytes al azar") << "azar" << "dañada";
        QTest::newRow("vacía") << "vacia" << "dañada";
        QTest::newRow("otra base de datos") << "otra" << "dañada";
        QTest::newRow("dañada por dentro") << "rota" << "dañada";
        QTest::newRow("de una versión posterior") << "posterior" << "de una versión posterior";
    }
    void CopiasQueNoSeRestauran() {
        QFETCH(QString, contenido);
        QFETCH(QString, estado);
        Instalacion inst;
        UiCajas cajas;
        // The closing of 1 Sep makes the sound copy. The bad one is named 2 Sep, so it becomes the
        // newest row.
        QCOMPARE(Correr(QDate(2026, 9, 1)), 0);
        const QString buena = Respaldos::Carpeta() + "/" + Nombre(QDate(2026, 9, 1));
        const QString mala = Respaldos::Carpeta() + "/" + Nombre(QDate(2026, 9, 2));
        QByteArray bytes;
        if (contenido == "azar") {
            // 8192 bytes from a fixed arithmetic formula, the same on every run, that are no
            // database.
            for (int i = 0; i < 8192; ++i)
                bytes += char((i * 7919 + 13) & 0xFF);
        } else if (contenido == "otra" || contenido == "posterior" || contenido == "rota") {
            const QString plana = inst.ruta("plana.mdb");
            if (contenido == "otra") {
                // A new plain database with one unrelated table, not the program's database.
                auto c = plataforma::Conexion::Crear(plana);
                c->Ejecutar("CREATE TABLE Cosas (x)");
            } else {
                // Qel.mdb is scrambled after the run, so the copy is unscrambled in place before
                // it is opened as a database.
                QFile::copy(inst.rutaQel(), plana);
                Mezcla::Alternar(plana);
                auto c = plataforma::Conexion::Abrir(plana);
                if (contenido == "posterior") {
                    // Sets the stored version above the program's own, so the check reports the
                    // copy as from a later version.
                    c->Ejecutar("UPDATE verDB_EXE SET VERSION='9900000'");
                } else {
                    // 50 rows of 3000 random bytes make the file clearly larger than the 8192
                    // bytes overwritten below.
                    c->Ejecutar("CREATE TABLE Relleno (x)");
                    for (int i = 0; i < 50; ++i)
                        c->Ejecutar("INSERT INTO Relleno VALUES (randomblob(3000))");
                }
            }
            // Closes every connection, so the file read next is complete on disk.
            plataforma::Conexion::CerrarTodas();
            // Scrambled again, as a closing's copy would be.
            bytes = Alternado(Leer(plana));
            if (contenido == "rota") // the last pages overwritten
                bytes.replace(bytes.size() - 8192, 8192, QByteArray(8192, '\x7f'));
        }
        {
            QFile f(mala);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Mode 0600, so the copy is not refused for being open to others, as CopiaAjenaNoSeLista
        // requires, and only its content is judged.
        QVERIFY(::chmod(QFile::encodeName(mala).constData(), 0600) == 0);
        QCOMPARE(Respaldos::Revisar(buena), Respaldos::Estado::Sana);
        QVERIFY(Respaldos::Revisar(mala) != Respaldos::Estado::Sana);

        inst.Preparar();
        mdiPrincipal v;
        // The screen is built directly, without a run. `inst.Preparar()` comes first because the
        // screen and its main window use the installation's database.
        frmRespaldos r(&v);
        QCOMPARE(r.GridRespaldos->rowCount(), 2);
        QCOMPARE(r.GridRespaldos->item(0, 2)->text(), estado);
        QCOMPARE(r.GridRespaldos->item(1, 2)->text(), QStringLiteral("correcta"));
        // The newest row, the bad copy, is selected when the screen opens, and Restaurar stays
        // disabled until a sound copy is chosen.
        QCOMPARE(r.GridRespaldos->currentRow(), 0);
        QVERIFY(!r.cmdRestaurar->isEnabled());
        r.GridRespaldos->setCurrentCell(1, 0);
        QVERIFY(r.cmdRestaurar->isEnabled());
        r.GridRespaldos->setCurrentCell(0, 0);
        QVERIFY(!r.cmdRestaurar->isEnabled());
        // Releases the program's connection and closes every other one before the restore below
        // works on the files directly.
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();

        // nor does the restore itself take it: the database stays as it was
        const QByteArray antes = Leer(inst.rutaQel());
        // Restaurar itself refuses the bad copy with ErrorBase, even when called outside the
        // screen.
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase,
                                 Respaldos::Restaurar(mala, inst.rutaQel(), Reloj::Ahora()));
        QCOMPARE(Leer(inst.rutaQel()), antes);
        // The negative lookahead drops only the lock file: apart from it, no file named Qel.mdb.*
        // may remain after the refusal.
        QCOMPARE(QDir(inst.carpeta())
                     .entryList({"Qel.mdb.*"}, QDir::AllEntries | QDir::Hidden | QDir::System)
                     .filter(QRegularExpression("^(?!Qel\\.mdb\\.lock$)")),
                 QStringList());
        // Neither copy was removed or added.
        QCOMPARE(Copias().size(), 2);
    }

    // Copies named after a clock set ahead do not push out the copy just made.
    void CopiasDelFuturoNoEmpujanLaDeHoy() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2026, 10, 1)), 0);
        const QString primera = Respaldos::Carpeta() + "/" + Nombre(QDate(2026, 10, 1));
        // A year ahead of the real clock. These are modification times, while the program's clock
        // is fixed by Correr.
        const QDateTime adelante = QDateTime::currentDateTime().addYears(1);
        // Fourteen copies named 1 to 14 March 2027, each one second later than the previous. They
        // fill the default count with copies newer than the day being tested.
        for (int i = 0; i < 14; ++i) {
            const QString futura = Respaldos::Carpeta() + "/" + Nombre(QDate(2027, 3, 1 + i));
            QVERIFY(QFile::copy(primera, futura));
            QFile f(futura);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(adelante.addSecs(i), QFileDevice::FileModificationTime));
        }
        // Only the future copies remain before the 2 Oct closing.
        QFile::remove(primera);
        const QDate hoy(2026, 10, 2);
        QCOMPARE(Correr(hoy), 0);
        const QStringList quedan = Copias();
        // Fourteen copies remain, today's among them: a copy named in the future was dropped, not
        // today's.
        QCOMPARE(quedan.size(), 14);
        QVERIFY(quedan.contains(Nombre(hoy)));
        QCOMPARE(cajas.Textos(), QStringList());
    }

    // Two installations under one user: each sees its own copies and working folder only.
    void DosInstalacionesNoSeMezclan() {
        Instalacion a;
        Instalacion b;
        UiCajas cajas;
        // Picks the installation the next start uses. The same date is used for both, so only the
        // installation tells their copies apart.
        FijarCarpetaPrograma(a.carpeta());
        QCOMPARE(Correr(QDate(2026, 11, 2), [](mdiPrincipal&) { Anotar("1"); }), 0);
        const QString copiasA = Respaldos::Carpeta();
        const QString trabajoA = Formato::DirectorioWindows();
        FijarCarpetaPrograma(b.carpeta());
        QCOMPARE(Correr(QDate(2026, 11, 2), [](mdiPrincipal&) { Anotar("2"); }), 0);
        QVERIFY(Respaldos::Carpeta() != copiasA);
        QVERIFY(Formato::DirectorioWindows() != trabajoA);
        // Called while b is the current installation, so only b's copy is listed.
        const QList<Respaldos::Copia> deB = Respaldos::Listar();
        QCOMPARE(deB.size(), 1);
        QCOMPARE(Leer(deB.first().ruta), Leer(b.rutaQel()));
        // Switching back to a shows a's copy only, and that copy holds a's data.
        FijarCarpetaPrograma(a.carpeta());
        const QList<Respaldos::Copia> deA = Respaldos::Listar();
        QCOMPARE(deA.size(), 1);
        QCOMPARE(Leer(deA.first().ruta), Leer(a.rutaQel()));
        // The two installations hold different data, so equal bytes above could not come from a
        // mix-up.
        QVERIFY(Leer(a.rutaQel()) != Leer(b.rutaQel()));
        QCOMPARE(cajas.Textos(), QStringList());
    }

    // A copy of another user, or one others can write, is not offered.
    void CopiaAjenaNoSeLista() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2026, 12, 1)), 0);
        const QString propia = Respaldos::Carpeta() + "/" + Nombre(QDate(2026, 12, 1));
        const QString ajena = Respaldos::Carpeta() + "/" + Nombre(QDate(2026, 12, 2));
        const QString abierta = Respaldos::Carpeta() + "/" + Nombre(QDate(2026, 12, 3));
        QVERIFY(QFile::copy(propia, ajena));
        QVERIFY(QFile::copy(propia, abierta));
        // Changing the owner needs privileges the test may not have. Without them the test is
        // skipped.
        if (::chown(QFile::encodeName(ajena).constData(), 65534, 65534) != 0)
            QSKIP("no se puede cambiar el dueño de un archivo aquí");
        // Writable by group and others.
        QVERIFY(::chmod(QFile::encodeName(abierta).constData(), 0666) == 0);
        const QList<Respaldos::Copia> copias = Respaldos::Listar();
        QCOMPARE(copias.size(), 1);
        QCOMPARE(copias.first().ruta, propia);
        // A copy that is not listed is also refused by a direct Restaurar.
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase,
                                 Respaldos::Restaurar(ajena, inst.rutaQel(), Reloj::Ahora()));
    }

    // With umask 000 the folders are still made private, from the user's data folder down.
    void CarpetasPrivadasConCualquierUmask() {
        Instalacion inst;
        UiCajas cajas;
        const QString datos =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        // The data folder is removed, so every level of it is created again under umask 0 during
        // the run.
        QDir(datos).removeRecursively();
        const mode_t anterior = ::umask(0);
        // The umask is put back before any check, so a failing comparison, which leaves the
        // function at once, cannot leave the process at umask 0.
        const int r = Correr(QDate(2026, 12, 5));
        ::umask(anterior);
        QCOMPARE(r, 0);
        // Walks up from the backups folder to the data folder, the data folder included:
        // respaldos, the installation's folder, instalaciones and the data folder itself, each
        // expected at mode 0700.
        for (QString c = Respaldos::Carpeta(); c.startsWith(datos);
             c = QFileInfo(c).absolutePath())
            QCOMPARE(Modo(c), mode_t(0700));
        QCOMPARE(Modo(Respaldos::Carpeta() + "/" + Nombre(QDate(2026, 12, 5))), mode_t(0600));
    }

    // A disk that fills up: the message names the folder that could not be written, and
    // nothing is left behind.
    void DiscoLlenoNombraLaCarpeta() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2027, 1, 4)), 0);
        const QString copia = Respaldos::Carpeta() + "/" + Nombre(QDate(2027, 1, 4));
        const QByteArray antes = Leer(inst.rutaQel());
        // SIGXFSZ is ignored, so a write past the size limit fails with an error instead of
        // killing the test process.
        struct sigaction ignorar {}, previa {};
        ignorar.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignorar, &previa);
        rlimit limite {}, original {};
        ::getrlimit(RLIMIT_FSIZE, &original);
        limite = original;
        // A soft limit of 4096 bytes on file size, smaller than the database, so both the copy and
        // the restore fail partway through writing.
        limite.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limite);
        QString alCopiar, alRestaurar;
        try {
            Respaldos::Respaldar(inst.rutaQel(), QDateTime(QDate(2027, 1, 5), kHora), 0);
        } catch (const plataforma::ErrorBase& e) {
            alCopiar = e.descripcion();
        }
        try {
            Respaldos::Restaurar(copia, inst.rutaQel(), QDateTime(QDate(2027, 1, 5), kHora));
        } catch (const plataforma::ErrorBase& e) {
            alRestaurar = e.descripcion();
        }
        ::setrlimit(RLIMIT_FSIZE, &original);
        ::sigaction(SIGXFSZ, &previa, nullptr);
        // The copy's error names the backups folder it could not write.
        QCOMPARE(alCopiar, "No se puede escribir en la carpeta " +
                               QDir::toNativeSeparators(Respaldos::Carpeta()) +
                               " (¿falta espacio en el disco?).");
        // The restore's error names the program folder, where the restored Qel.mdb is written.
        QCOMPARE(alRestaurar, "No se puede escribir en la carpeta " +
                                  QDir::toNativeSeparators(inst.carpeta()) +
                                  " (¿falta espacio en el disco?).");
        // Neither failed write left a partial file behind. The copy of 4 Jan stays, and Qel.mdb is
        // unchanged.
        QCOMPARE(Copias(), QStringList{Nombre(QDate(2027, 1, 4))});
        QCOMPARE(Leer(inst.rutaQel()), antes);
        QCOMPARE(QDir(inst.carpeta()).entryList({"Qel.mdb.*"}, QDir::Files | QDir::Hidden),
                 QStringList{"Qel.mdb.lock"});
    }

    // With columns wider than the screen (large text in the list) the screen still fits the
    // screen whole: the list scrolls sideways, the buttons stay on view.
    void LaPantallaCabeEnLaPantallaConLetraGrande() {
        Instalacion inst;
        inst.Preparar();
        const QFont antes = QApplication::font();
        QFont grande = antes;
        // Text five times larger in the list and its headers only, so the columns grow wider than
        // the screen.
        grande.setPointSizeF(antes.pointSizeF() * 5);
        {
            QApplication::setFont(grande, "QTableWidget");
            QApplication::setFont(grande, "QHeaderView");
            // The scope guard puts the usual fonts back when the block ends, including when a
            // check returns early.
            const auto letraUsual = qScopeGuard([&] {
                QApplication::setFont(antes, "QTableWidget");
                QApplication::setFont(antes, "QHeaderView");
            });
            mdiPrincipal v;
            frmRespaldos r(&v);
            r.show();
            QVERIFY(QTest::qWaitForWindowExposed(&r));
            const QRect area = r.screen()->availableGeometry();
            // The whole frame must lie within the available screen area. On failure the message
            // gives the frame's size and position and the area's size.
            QVERIFY2(area.contains(r.frameGeometry()),
                     qPrintable(QStringLiteral("%1x%2+%3+%4 en %5x%6")
                                    .arg(r.frameGeometry().width())
                                    .arg(r.frameGeometry().height())
                                    .arg(r.frameGeometry().x())
                                    .arg(r.frameGeometry().y())
                                    .arg(area.width())
                                    .arg(area.height())));
            // The Salir button lies inside the window, so it can still be reached.
            QVERIFY(r.rect().contains(QRect(r.cmdSalir->mapTo(&r, QPoint()), r.cmdSalir->size())));
        }
        // At the usual size it can be as short as a 768-pixel screen at 200 % (384 points),
        // whatever the height of its side picture.
        {
            mdiPrincipal v;
            frmRespaldos r(&v);
            // A 768-pixel screen at 200 % gives 768 / 2 = 384 units, the most the screen's minimum
            // height may take.
            QVERIFY2(r.minimumSizeHint().height() <= 384,
                     qPrintable(QString::number(r.minimumSizeHint().height())));
        }
        // Releases the database the screen used, before cleanup removes the installation.
        BaseDatos.reset();
    }

    // A database that the run made anew never pushes out the day's good copy: the copy of
    // 10:00 stays, whatever later closings of that day do with the new database.
    void BaseNuevaNoReemplazaLaCopiaDelDia_data() {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QStringList>("avisos");
        // A Qel.mdb emptied to 0 bytes is reported and kept aside, while a deleted one is silently
        // created anew.
        QTest::newRow("Qel.mdb vaciada")
            << "vaciada"
            << QStringList{"La base de datos Qel.mdb estaba vacía (0 bytes) y no contenía datos. "
                           "Se guardó como Qel.mdb.danada y se creará una base de datos nueva."};
        QTest::newRow("Qel.mdb borrada") << "borrada" << QStringList();
    }
    void BaseNuevaNoReemplazaLaCopiaDelDia() {
        QFETCH(QString, dano);
        QFETCH(QStringList, avisos);
        Instalacion inst;
        UiCajas cajas;
        const QDate hoy(2026, 4, 7);
        const QDateTime diez(hoy, QTime(10, 0)), once(hoy, QTime(11, 0)), doce(hoy, QTime(12, 0));
        // The 10:00 closing makes the good copy, holding the row "1".
        QCOMPARE(Correr(diez, [](mdiPrincipal&) { Anotar("1"); }), 0);
        const QString buena = Respaldos::Carpeta() + "/" + Nombre(diez);
        const QByteArray bytesBuena = Leer(buena);
        QCOMPARE(AnotadosEn(buena), QStringList{"1"});
        if (dano == "vaciada") {
            // Opening with Truncate leaves Qel.mdb at 0 bytes.
            QFile f(inst.rutaQel());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            QVERIFY(QFile::remove(inst.rutaQel()));
        }
        // The 11:00 run starts from a new database.
        QCOMPARE(Correr(once), 0);
        QCOMPARE(cajas.Textos(), avisos);
        // The new database's copy is added beside the good one instead of replacing it, and the
        // good copy is unchanged.
        QCOMPARE(Copias(), (QStringList{Nombre(diez), Nombre(once)}));
        QCOMPARE(Leer(buena), bytesBuena);
        // The 11:00 copy has no rows: it is the copy of the new database.
        QCOMPARE(AnotadosEn(Respaldos::Carpeta() + "/" + Nombre(once)), QStringList());
        // the next run starts from the new database, sound: its closing replaces the copy of
        // that database, never the one of before
        QCOMPARE(Correr(doce), 0);
        // The 12:00 closing replaces the 11:00 copy of the new database, and the 10:00 copy stays.
        QCOMPARE(Copias(), (QStringList{Nombre(diez), Nombre(doce)}));
        QCOMPARE(Leer(buena), bytesBuena);
        // and the good copy is offered as sound
        const QList<Respaldos::Copia> copias = Respaldos::Listar();
        QCOMPARE(copias.size(), 2);
        // Rows are newest first, so the good copy of 10:00 is the last one.
        QCOMPARE(copias.last().ruta, buena);
        QCOMPARE(copias.last().estado, Respaldos::Estado::Sana);
    }

    // The check reads each copy where it lies: with no room to write, sound copies are sound
    // and nothing appears beside them.
    void LaRevisionNoEscribeJuntoALasCopias() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2027, 2, 1)), 0);
        QCOMPARE(Correr(QDate(2027, 2, 2)), 0);
        const QStringList antes = Copias();
        // Without the record of earlier checks, Listar must read every copy again.
        QFile::remove(QFileInfo(Respaldos::Carpeta()).absolutePath() + "/revisiones");
        struct sigaction ignorar {}, previa {};
        ignorar.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignorar, &previa);
        rlimit limite {}, original {};
        ::getrlimit(RLIMIT_FSIZE, &original);
        limite = original;
        // A soft limit of 0: no file may grow at all, so any attempt to write would fail.
        limite.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limite);
        const QList<Respaldos::Copia> copias = Respaldos::Listar();
        ::setrlimit(RLIMIT_FSIZE, &original);
        ::sigaction(SIGXFSZ, &previa, nullptr);
        QCOMPARE(copias.size(), 2);
        // Both copies are still reported sound: the check needed no written file.
        for (const Respaldos::Copia& c : copias)
            QCOMPARE(c.estado, Respaldos::Estado::Sana);
        // Nothing was added to the backups folder.
        QCOMPARE(Copias(), antes);
    }

    // Respaldo/Cantidad is read as the number it says, never wrapped to another one.
    void CantidadAcotada_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<QString>("dice");
        const QString todas = "se conservan todas las copias";
        // For "0" the label's sentence is not checked (`dice` is empty).
        QTest::newRow("0: sin copias") << "0" << 0 << "";
        QTest::newRow("1: en singular") << "1" << 1 << "se conserva la última copia";
        QTest::newRow("3") << "3" << 3 << "se conservan las últimas 3 copias";
        // 4294967296 and 4294967297 do not fit in an int. They mean "keep all" and are not cut
        // down to small numbers.
        QTest::newRow("2^32") << "4294967296" << Respaldos::kTodas << todas;
        QTest::newRow("2^32 + 1") << "4294967297" << Respaldos::kTodas << todas;
        QTest::newRow("99999999999") << "99999999999" << Respaldos::kTodas << todas;
        // A negative count or text that is not a number falls back to 14.
        QTest::newRow("negativo") << "-3" << 14 << "se conservan las últimas 14 copias";
        QTest::newRow("letras") << "muchas" << 14 << "se conservan las últimas 14 copias";
    }
    void CantidadAcotada() {
        QFETCH(QString, valor);
        QFETCH(int, cantidad);
        QFETCH(QString, dice);
        // Stored as text, so the program must read the number from the string itself.
        QSettings().setValue("Respaldo/Cantidad", valor);
        QCOMPARE(Respaldos::Cantidad(), cantidad);
        Instalacion inst;
        inst.Preparar();
        {
            mdiPrincipal v;
            frmRespaldos r(&v);
            // The label states the count in words, with a singular form for 1.
            if (!dice.isEmpty())
                QVERIFY2(r.lblCarpeta->text().contains("Al salir del sistema se copia la base de "
                                                       "datos; " + dice + ". Antes de restaurar"),
                         qPrintable(r.lblCarpeta->text()));
        }
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
    }
    // A huge count keeps every copy at the closing.
    void CantidadEnormeConservaTodas() {
        // A count beyond the int range: every copy is kept at each closing.
        QSettings().setValue("Respaldo/Cantidad", "4294967297");
        Instalacion inst;
        UiCajas cajas;
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(Correr(QDate(2027, 3, i)), 0);
        // Four closings, four copies.
        QCOMPARE(Copias().size(), 4);
    }

    // Files named like copies that are not sound copies never push a sound one out; they are
    // listed as what they are and stay.
    void SoloLasCopiasSanasCuentan() {
        // At most three sound copies are kept.
        QSettings().setValue("Respaldo/Cantidad", 3);
        Instalacion inst;
        UiCajas cajas;
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(Correr(QDate(2027, 4, i)), 0);
        const QStringList basura{Nombre(QDate(2027, 4, 4)), Nombre(QDate(2027, 4, 5)),
                                 Nombre(QDate(2027, 4, 6))};
        // Three files named as copies of 4 to 6 April: empty, plain text, and the first 3000 bytes
        // of a real copy.
        const QList<QByteArray> contenidos{QByteArray(), QByteArray("no es una base de datos"),
                                           Leer(Respaldos::Carpeta() + "/" +
                                                Nombre(QDate(2027, 4, 3)))
                                               .left(3000)};
        for (int i = 0; i < 3; ++i) {
            QFile f(Respaldos::Carpeta() + "/" + basura[i]);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenidos[i]);
        }
        // The 7 April closing removes 1 April, the oldest sound copy. The three bad files do not
        // count towards the limit of 3 and stay.
        QCOMPARE(Correr(QDate(2027, 4, 7)), 0);
        QCOMPARE(Copias(), (QStringList{Nombre(QDate(2027, 4, 2)), Nombre(QDate(2027, 4, 3))} +
                            basura + QStringList{Nombre(QDate(2027, 4, 7))}));
        // Each of the three bad files is listed as damaged.
        int danadas = 0;
        for (const Respaldos::Copia& c : Respaldos::Listar())
            danadas += c.estado == Respaldos::Estado::Danada;
        QCOMPARE(danadas, 3);
    }

    // A closing copy cut short leaves its temporary file: the next listing removes it.
    void CopiaCortadaSeQuita() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2027, 5, 3)), 0);
        // A file named like the copy of 4 May with ".tmp" added, as a copy cut short during a
        // closing would leave.
        const QString resto = Respaldos::Carpeta() + "/" + Nombre(QDate(2027, 5, 4)) + ".tmp";
        QVERIFY(QFile::copy(Respaldos::Carpeta() + "/" + Nombre(QDate(2027, 5, 3)), resto));
        // Listar lists only the sound copy and deletes the leftover, as the folder's contents
        // show.
        QCOMPARE(Respaldos::Listar().size(), 1);
        QCOMPARE(Copias(), QStringList{Nombre(QDate(2027, 5, 3))});
    }

    // A mode narrower than private, chosen by the user, is kept; wider ones are narrowed.
    void ModoDeLaCarpetaNuncaSeEnsancha_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("queda");
        // A narrower mode (0500) is kept; a wider one (0750) is narrowed to 0700.
        QTest::newRow("0500 queda") << 0500 << 0500;
        QTest::newRow("0750 se estrecha") << 0750 << 0700;
    }
    void ModoDeLaCarpetaNuncaSeEnsancha() {
        QFETCH(int, modo);
        QFETCH(int, queda);
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2027, 6, 1)), 0);
        // The mode changes after the run, so it is opening the screen below that must keep or
        // narrow it.
        QVERIFY(::chmod(QFile::encodeName(Respaldos::Carpeta()).constData(), mode_t(modo)) == 0);
        inst.Preparar();
        {
            mdiPrincipal v;
            frmRespaldos r(&v);
            QCOMPARE(r.GridRespaldos->rowCount(), 1);
        }
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
        QCOMPARE(Modo(Respaldos::Carpeta()), mode_t(queda));
        ::chmod(QFile::encodeName(Respaldos::Carpeta()).constData(), 0700);
    }

    // Two program folders whose Qel.mdb is one file never run at once: the lock is taken where
    // the file really lies.
    void BaseEnlazadaComparteElCandado() {
        Instalacion a;
        Instalacion b;
        UiCajas cajas;
        FijarCarpetaPrograma(a.carpeta());
        QCOMPARE(Correr(QDate(2027, 7, 1)), 0);
        // b's Qel.mdb is a link to a's, so both program folders use one file.
        QVERIFY(QFile::link(a.rutaQel(), b.rutaQel()));
        // Holds the lock beside the real file, in a's folder, as a running program would.
        Candado corriendo(a.ruta("Qel.mdb.lock")); // the first installation at work
        QCOMPARE(corriendo.Tomar(), Candado::Estado::Tomado);
        FijarCarpetaPrograma(b.carpeta());
        bool principal = false;
        // The main window must never open. The flag records it if it does.
        Arranque::MostrarPrincipal = [&] {
            principal = true;
            return 0;
        };
        // Main is called directly: the start must be refused and end with 0 without the main
        // window.
        QCOMPARE(Main({kCuit}), 0);
        Arranque::MostrarPrincipal = principalReal_;
        QVERIFY(!principal);
        // The only box is the one saying the program is already running.
        QCOMPARE(cajas.Textos(), QStringList{"Velmora ya se está ejecutando en esta máquina."});
    }

    // The help topic of the backups screen names the folder and the files as the program makes
    // them, and none of an earlier scheme.
    void LaAyudaDiceLoQueHaceElPrograma() {
        Instalacion inst;
        UiCajas cajas;
        const QDateTime cierre(QDate(2027, 8, 2), QTime(18, 4, 5));
        QCOMPARE(Correr(cierre), 0);
        // There is one copy, so row 0 is the 2 Aug closing. The restore adds a "before restoring"
        // copy.
        Restaurar(QDateTime(QDate(2027, 8, 3), QTime(9, 0)), 0, cajas);
        // Only ".mdb" names count, so leftover files other than copies are ignored.
        const QStringList hechas = Copias().filter(QRegularExpression("\\.mdb$"));
        QCOMPARE(hechas.size(), 2);
        const QString hlp = QString::fromUtf8(Leer(inst.ruta("VELMORA.hlp")));
        // The topic starts at the anchor named "31" and ends at the next <hr>, or at the end of
        // the file if there is none.
        const qsizetype desde = hlp.indexOf("<a name=\"31\"></a>");
        QVERIFY(desde >= 0);
        const qsizetype hasta = hlp.indexOf("<hr>", desde);
        QTextDocument documento;
        documento.setHtml(hlp.mid(desde, hasta < 0 ? -1 : hasta - desde));
        // The HTML is turned into plain text with whitespace collapsed, so the phrases below match
        // across the file's line breaks.
        const QString tema = documento.toPlainText().simplified();
        QVERIFY2(tema.startsWith("Copias de respaldo"), qPrintable(tema.left(60)));
        // each name the topic gives, read as a pattern, matches a copy the program made, and
        // each copy made matches one of them
        QRegularExpressionMatchIterator nombres =
            QRegularExpression("Qel-[A-Z]{4}-[A-Z]{2}-[A-Z]{2}-[A-Z]{6}(?:-[a-z-]+)?\\.mdb")
                .globalMatch(tema);
        QStringList patrones;
        while (nombres.hasNext()) {
            QString p = QRegularExpression::escape(nombres.next().captured(0));
            // Each placeholder letter becomes a digit: "Qel-AAAA-MM-DD-HHMMSS.mdb" becomes
            // "^Qel\-\d\d\d\d\-\d\d\-\d\d\-\d\d\d\d\d\d\.mdb$". A lowercase kind is left as
            // written.
            p.replace(QRegularExpression("[AMDHS]"), "\\d");
            patrones << "^" + p + "$";
        }
        // The topic names exactly two kinds of file, the same number as the copies made above.
        QCOMPARE(patrones.size(), 2);
        // Each file made matches at least one of the topic's patterns. The failure message gives
        // the name that does not.
        for (const QString& hecha : hechas)
            QVERIFY2(std::any_of(patrones.cbegin(), patrones.cend(),
                                 [&](const QString& p) {
                                     return QRegularExpression(p).match(hecha).hasMatch();
                                 }),
                     qPrintable(hecha));
        // the folder: the installation's own, inside the user's data folder (in Linux
        // ~/.local/share/Velmora/Velmora; the tests' own here)
        const QString datos =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QVERIFY(Respaldos::Carpeta().startsWith(datos + "/"));
        const QString relativa = Respaldos::Carpeta().mid(datos.size() + 1);
        // The folder is "velmora-" followed by 16 lowercase hexadecimal digits, under
        // "instalaciones" in the data folder.
        QVERIFY2(QRegularExpression("^instalaciones/velmora-[0-9a-f]{16}/respaldos$")
                     .match(relativa)
                     .hasMatch(),
                 qPrintable(relativa));
        QVERIFY2(tema.contains("~/.local/share/Velmora/Velmora/instalaciones/<carpeta del "
                               "programa>-<16 cifras>/respaldos"),
                 qPrintable(tema));
        // Every status the screen can show, and the setting's name, appear in the topic.
        for (const QString& estado : {"correcta", "dañada", "de una versión posterior",
                                      "no se pudo revisar", "Respaldo/Cantidad"})
            QVERIFY2(tema.contains(estado), qPrintable(estado));
        // The topic must not name the file beside Qel.mdb, which the restore no longer makes (see
        // RestaurarYVolverAEmpezar).
        QVERIFY(!tema.contains("Qel.mdb.antes-de-restaurar"));
    }

    // Renaming the program folder: the copies made before are still offered, labelled with
    // the folder they came from, and the installation's folder says whose it is.
    void CarpetaDelProgramaMovida() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2027, 9, 1), [](mdiPrincipal&) { Anotar("1"); }), 0);
        const QString antes = Respaldos::Carpeta();
        // The installation's folder holds a text file with the program folder's canonical path and
        // a newline.
        QCOMPARE(Leer(QFileInfo(antes).absolutePath() + "/carpeta-del-programa.txt"),
                 QFile::encodeName(QFileInfo(inst.carpeta()).canonicalFilePath()) + "\n");
        const QString movida = inst.raiz() + "/velmora-movida";
        // After the rename the program folder has another path, so the installation's folder of
        // copies changes too.
        QVERIFY(QDir().rename(inst.carpeta(), movida));
        FijarCarpetaPrograma(movida);
        QVERIFY(Respaldos::Carpeta() != antes);
        {
            mdiPrincipal v;
            frmRespaldos r(&v);
            QCOMPARE(r.GridRespaldos->rowCount(), 1);
            // The copy is labelled with the old program folder's canonical path.
            const QString origen = QDir::toNativeSeparators(
                QDir(inst.raiz()).canonicalPath() + "/velmora");
            QCOMPARE(r.GridRespaldos->item(0, 1)->text(), "al salir del sistema (de " + origen + ")");
            QCOMPARE(r.GridRespaldos->item(0, 2)->text(), QStringLiteral("correcta"));
            QVERIFY(r.cmdRestaurar->isEnabled());
            QVERIFY2(r.lblCarpeta->text().contains("También se muestran las copias de la carpeta "
                                                   "del programa " + origen + ", que ya no existe"),
                     qPrintable(r.lblCarpeta->text()));
        }
        // the moved installation's closings write its own copies, never the former ones
        const QStringList anteriores = QDir(antes).entryList(QDir::Files);
        QCOMPARE(Correr(QDate(2027, 9, 2)), 0);
        // The moved installation's closing did not write into the old folder.
        QCOMPARE(QDir(antes).entryList(QDir::Files), anteriores);
        // The old copy and the new one are both listed.
        QCOMPARE(Respaldos::Listar().size(), 2);
        // Moved back, so cleanup and later tests find the program folder where Instalacion put it.
        QDir().rename(movida, inst.carpeta());
        FijarCarpetaPrograma(inst.carpeta());
    }

    // A copy of the program folder beside the original is another installation: it never
    // writes into the original's copies, nor offers them while the original is there.
    void InstalacionCopiadaNoEscribeEnLaOriginal() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2027, 9, 5)), 0);
        const QString original = Respaldos::Carpeta();
        const QStringList antes = QDir(original).entryList(QDir::Files);
        const QString copia = inst.raiz() + "/velmora-copia";
        QVERIFY(QDir().mkdir(copia));
        // Only the files are copied, not subfolders.
        for (const QString& n : QDir(inst.carpeta()).entryList(QDir::Files))
            QVERIFY(QFile::copy(inst.ruta(n), copia + "/" + n));
        FijarCarpetaPrograma(copia);
        // Same date as the original's closing, so only the installation could make the copies
        // clash.
        QCOMPARE(Correr(QDate(2027, 9, 5)), 0);
        QVERIFY(Respaldos::Carpeta() != original);
        // The original's folder of copies did not change.
        QCOMPARE(QDir(original).entryList(QDir::Files), antes);
        // Only the copy installation's own copy is listed, while the original is still there.
        QCOMPARE(Respaldos::Listar().size(), 1);
        FijarCarpetaPrograma(inst.carpeta());
    }

    // Large copies not checked before are checked after the screen is on view, with the busy
    // pointer and a progress bar; once checked they are not read again while unchanged.
    void PrimeraRevisionSinBloquearLaPantalla() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2027, 10, 1)), 0);
        const QString primera = Respaldos::Carpeta() + "/" + Nombre(QDate(2027, 10, 1));
        const QString plana = inst.ruta("grande.mdb");
        QVERIFY(QFile::copy(primera, plana));
        // The copy is scrambled, so it is unscrambled before being opened as a database.
        Mezcla::Alternar(plana);
        {
            auto c = plataforma::Conexion::Abrir(plana);
            c->Ejecutar("CREATE TABLE Relleno (x)");
            // Ten rows of 1,000,000 random bytes make the file more than 9 MiB (9 << 20 =
            // 9,437,184 bytes).
            for (int i = 0; i < 10; ++i)
                c->Ejecutar("INSERT INTO Relleno VALUES (randomblob(1000000))");
        }
        plataforma::Conexion::CerrarTodas();
        const QByteArray grande = Alternado(Leer(plana));
        QVERIFY(grande.size() > (9 << 20));
        for (int d = 2; d <= 3; ++d) {
            // Copies named 2 and 3 Oct, scrambled as a closing's would be.
            QFile f(Respaldos::Carpeta() + "/" + Nombre(QDate(2027, 10, d)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(grande);
        }
        // Without the record of earlier checks, both large copies are new to the screen.
        QFile::remove(QFileInfo(Respaldos::Carpeta()).absolutePath() + "/revisiones");
        inst.Preparar();
        {
            mdiPrincipal v;
            frmRespaldos r(&v);
            QCOMPARE(r.GridRespaldos->rowCount(), 3);
            // Rows are newest first: rows 0 and 1 are the large copies being checked, and row 2 is
            // the small closing copy, shown as sound at once.
            QCOMPARE(r.GridRespaldos->item(0, 2)->text(), QStringLiteral("revisando…"));
            QCOMPARE(r.GridRespaldos->item(2, 2)->text(), QStringLiteral("correcta"));
            QVERIFY(!r.barRevision->isHidden());
            // The bar counts the two copies still to be checked.
            QCOMPARE(r.barRevision->maximum(), 2);
            QCOMPARE(r.barRevision->accessibleName(), QStringLiteral("Revisión de las copias"));
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            QVERIFY(!r.cmdRestaurar->isEnabled()); // not yet checked
            // Blocks until the check is done.
            r.EsperarRevision();
            QCOMPARE(r.GridRespaldos->item(0, 2)->text(), QStringLiteral("correcta"));
            QCOMPARE(r.GridRespaldos->item(1, 2)->text(), QStringLiteral("correcta"));
            QVERIFY(r.barRevision->isHidden());
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(r.cmdRestaurar->isEnabled());
        }
        // the next opening shows what was found, without checking again
        {
            mdiPrincipal v;
            frmRespaldos r(&v);
            // The record of checks makes the second opening show the status without the bar or the
            // busy pointer.
            QCOMPARE(r.GridRespaldos->item(0, 2)->text(), QStringLiteral("correcta"));
            QVERIFY(r.barRevision->isHidden());
            QVERIFY(!QApplication::overrideCursor());
        }
        // leaving the screen while it checks stops the check and gives the pointer back
        {
            // One more large copy, 4 Oct, not checked yet, so the third opening starts a check.
            QFile f(Respaldos::Carpeta() + "/" + Nombre(QDate(2027, 10, 4)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(grande);
        }
        {
            mdiPrincipal v;
            frmRespaldos r(&v);
            QCOMPARE(r.GridRespaldos->item(0, 2)->text(), QStringLiteral("revisando…"));
            // Leaving the screen stops the check, and the busy pointer is gone.
            r.reject();
            QVERIFY(!QApplication::overrideCursor());
        }
        // Releases the database the screens used, before cleanup removes the installation.
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
    }

    void SinCopias() {
        Instalacion inst;
        inst.Preparar();
        mdiPrincipal v;
        frmRespaldos r(&v);
        QCOMPARE(r.GridRespaldos->rowCount(), 0);
        QVERIFY(!r.cmdRestaurar->isEnabled());
        // With no copy the list is empty, Restaurar is disabled and the label ends by saying so.
        QVERIFY(r.lblCarpeta->text().endsWith("No hay copias de respaldo."));
        // With a count of 0 a new screen says automatic copies are turned off. cleanup removes
        // this setting.
        QSettings().setValue("Respaldo/Cantidad", 0);
        frmRespaldos apagado(&v);
        QVERIFY(apagado.lblCarpeta->text().contains("Las copias automáticas están desactivadas."));
        BaseDatos.reset();
    }
};

// Creates the application and runs every private slot, with initTestCase first, init and cleanup
// around each test, and each data row as its own case. The moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_Respaldos)
#include "tst_Respaldos.moc"
