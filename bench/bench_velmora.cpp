// Waits of the program on a database filled to scale. Two scales:
//   bench_velmora             1,000 declarations of one taxpayer, every section filled, the
//                             largest with 100 books and 64,500 characters of notes;
//   bench_velmora --practica  a practice's database: 500 taxpayers x 20 declarations, every
//                             section filled, ten books each, a third with a report and notes
//                             text of 3,000 characters; the closing sequence is measured too.
// Each figure is the median of repeated runs, printed with the floor it is compared with,
// both measured in the same run.
// Output: one line per figure, "name<TAB>median<TAB>floor<TAB>target".
#include "Escala.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "Zlib.h"
#include "app/Arranque.h"
#include "app/Respaldos.h"
#include "app/Vinculos.h"
#include "app/clsInicio.h"
#include "app/frmCerrando.h"
#include "app/frmDDJJ.h"
#include "app/frmRespaldos.h"
#include "app/mdiPrincipal.h"
#include "platform/Conexion.h"
#include "records/ClaveDDJJ.h"
#include "printing/frmVencimientos.h"
#include "printing/Impresora.h"
#include "printing/frmImpresion.h"
#include "report_books/frmCausas.h"
#include "report_books/frmDetalleLibros.h"
#include "state/modPrincipal.h"
#include "submission/Volumenes.h"
#include "ui/Ayuda.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>
#include <zlib.h>

using namespace modPrincipal;

namespace {

using Escala::kCuit;
// Runs of each figure; VELMORA_BENCH_REPETICIONES lowers it for a profile's run.
const int kRepeticiones = qEnvironmentVariableIsSet("VELMORA_BENCH_REPETICIONES")
                              ? std::max(1, qEnvironmentVariableIntValue("VELMORA_BENCH_REPETICIONES"))
                              : 9;

// The monotonic clock, shared by every process of the machine: a child stamps a moment and
// the parent measures from it to the child's end.
qint64 Ahora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double Mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double Medir(const std::function<void()>& accion) {
    QElapsedTimer t;
    t.start();
    accion();
    return double(t.nsecsElapsed()) / 1e6;
}

QList<double> Repetir(const std::function<double()>& corrida) {
    QList<double> r;
    for (int i = 0; i < kRepeticiones; ++i)
        r << corrida();
    return r;
}

// The process's peak resident memory in MB, read from the kernel (VmHWM: of this program
// image only, unlike getrusage, which also counts a child's pages from before its exec).
double MemoriaPico() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The largest peak reported by a child process of the program (start-up, closing).
double memoriaHijos = 0;

// A child's standard output: lines "memoria <MB>" are taken; the rest is returned.
QByteArray AnotarMemoria(const QByteArray& salida) {
    QByteArray resto;
    for (const QByteArray& l : salida.split('\n'))
        if (l.startsWith("memoria "))
            memoriaHijos = std::max(memoriaHijos, l.mid(8).toDouble());
        else
            resto += l + '\n';
    return resto;
}

void Linea(const QString& figura, double mediana, double piso, const QString& meta) {
    std::printf("%s\t%.1f\t%s\t%s\n", qPrintable(figura), mediana,
                piso > 0 ? qPrintable(QString::number(piso, 'f', 1)) : "-", qPrintable(meta));
    std::fflush(stdout);
}

// Start-up to the declaration screen ready, the splash's fixed wait and the start-up
// message left out (both wait for the user, not for the program).
double Arranque1() {
    double ms = 0;
    QElapsedTimer t;
    Arranque::MostrarPresentacion = [] {};
    Arranque::MostrarMensajeInicio = [] {};
    Arranque::MostrarPrincipal = [&] {
        auto* v = new mdiPrincipal;
        v->show();
        while (!v->PantallaDDJJ() || !v->PantallaDDJJ()->isVisible())
            QApplication::processEvents();
        QApplication::processEvents();
        ms = double(t.nsecsElapsed()) / 1e6;
        delete v;
        return 0;
    };
    t.start();
    Main({kCuit});
    return ms;
}

// The floor: a minimal Qt program's part that opens the same SQLite file, reads from it and
// shows one window.
double Piso1(const QString& archivo) {
    QElapsedTimer t;
    t.start();
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("piso"));
        db.setDatabaseName(archivo);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT count(*) FROM DDJJ"));
        q.next();
        QWidget w;
        w.resize(800, 600);
        w.show();
        QApplication::processEvents();
        db.close();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QSqlDatabase::removeDatabase(QStringLiteral("piso"));
    return ms;
}

// The time from the call until the modal screen is on view; it is then closed.
double AbrirModal(const std::function<void()>& abrir) {
    QElapsedTimer t;
    double ms = -1;
    Dialogos::FijarConductorModal([&](QDialog& d) {
        QApplication::processEvents();
        ms = double(t.nsecsElapsed()) / 1e6;
        d.reject();
    });
    t.start();
    abrir();
    Dialogos::FijarConductorModal([](QDialog&) {}); // the rest close at once
    return ms;
}

void Seleccionar(QTableView* g, int fila) {
    g->setFocus();
    g->setCurrentIndex(g->model()->index(fila, 0));
    QApplication::processEvents();
}

// Chooses the folder in the destination screen's folder tab.
void ElegirCarpeta(QWidget& p, const QString& ruta) {
    QTabBar* barra = p.findChild<QTabWidget*>(QStringLiteral("tabDestino"))->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    auto* arbol = p.findChild<QTreeWidget*>(QStringLiteral("dirDirectorio"));
    for (QTreeWidgetItemIterator it(arbol); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == ruta) {
            arbol->scrollToItem(*it);
            QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                              arbol->visualItemRect(*it).center());
            return;
        }
    std::fprintf(stderr, "no aparece la carpeta %s\n", qPrintable(ruta));
}

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(datos);
}

// The floor of a generation: the same record bytes written, compressed with zlib in-process
// and written again behind a header, and one process started and waited for (the packer is
// a separate program by design).
// Books of type 13 (subsidiary books, each its own name) until the list of `clave` holds `n`.
void AgregarLibros(plataforma::Conexion& base, const ClaveDDJJ& clave, int n) {
    const QString cuantos = QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE CUIT=? AND "
                                           "PERIODO=? AND SECUENCIA=? AND TIPOBALANCE=?");
    const int hay = base.Valor(cuantos, clave.Parametros()).toInt();
    base.Transaccion([&] {
        for (int i = hay; i < n; ++i)
            base.Ejecutar(
                QStringLiteral("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, "
                               "TIPOBALANCE, TIPOLIBRO, NROINVENTARIO, NOMBRELIBRO, NRORUBRICA, "
                               "FECHARUBRICA, ULTIMOFOLIO) VALUES (?, ?, ?, ?, 13, 0, ?, ?, "
                               "'2020-02-01', ?)"),
                clave.Parametros() + QVariantList{QStringLiteral("Libro %1").arg(i),
                                                  QStringLiteral("C%1").arg(i),
                                                  i % 100000});
    });
    std::fprintf(stderr, "libros de la DDJJ mayor: %d\n",
                 base.Valor(cuantos, clave.Parametros()).toInt());
}

double PisoGeneracion(const QByteArray& registros, const QString& carpeta) {
    return Medir([&] {
        Escribir(carpeta + QStringLiteral("/registros"), registros);
        const QByteArray comprimido = Zlib::Comprimir(registros, Z_DEFAULT_COMPRESSION);
        Escribir(carpeta + QStringLiteral("/salida"),
                 QByteArray("HEAD10 01 01 000000\n") + comprimido);
        QProcess proceso;
        proceso.start(QStringLiteral("/bin/true"), {});
        proceso.waitForFinished(60000);
    });
}

} // namespace

// A child process's fixed set-up: the program's folder, help and boxes that never wait,
// QStandardPaths in test mode (working folder and backups away from the user's own), and
// neither the splash screen nor the start-up message (both wait for the user).
void PrepararHijo(const QString& carpeta) {
    QStandardPaths::setTestModeEnabled(true);
    FijarCarpetaPrograma(carpeta);
    Ayuda::FijarMostrador([](int) {});
    Dialogos::FijarMostradorCaja([](const Dialogos::Caja& caja) {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(caja.texto));
        return QMessageBox::Ok;
    });
    Arranque::MostrarPresentacion = [] {};
    Arranque::MostrarMensajeInicio = [] {};
}

// Child process: the program's own start-up, ended once the declaration screen is ready.
int ArranqueProceso(const QString& carpeta) {
    PrepararHijo(carpeta);
    Arranque::MostrarPrincipal = [] {
        auto* v = new mdiPrincipal;
        v->show();
        while (!v->PantallaDDJJ() || !v->PantallaDDJJ()->isVisible())
            QApplication::processEvents();
        QApplication::processEvents();
        delete v;
        return 0;
    };
    const int r = Main({kCuit});
    std::printf("memoria %.1f\n", MemoriaPico());
    return r;
}

// Child process: the program started as usual up to the declaration screen; then Archivo >
// Salir, with the moment written on standard output. The closing window's fixed pause of
// two seconds (it waits for nothing) is cut to nothing; the rest runs as the program does,
// through to the end of the process.
int CierreProceso(const QString& carpeta) {
    PrepararHijo(carpeta);
    Arranque::MostrarPrincipal = [] {
        auto* v = new mdiPrincipal;
        v->show();
        while (!v->PantallaDDJJ() || !v->PantallaDDJJ()->isVisible())
            QApplication::processEvents();
        QApplication::processEvents();
        auto* salir = v->findChild<QAction*>(QStringLiteral("mnuSalir"));
        std::printf("%lld\n", static_cast<long long>(Ahora()));
        std::fflush(stdout);
        salir->trigger();
        frmCerrando* cerrando = nullptr;
        while (!cerrando || !cerrando->tmrCerrar->isActive()) {
            QApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<frmCerrando*>(w))
                    cerrando = c;
        }
        cerrando->tmrCerrar->start(0);
        return QApplication::exec();
    };
    const int r = Main({kCuit});
    std::printf("memoria %.1f\n", MemoriaPico());
    return r;
}

// Child process, the floor: a minimal Qt program that opens the same SQLite file, reads
// from it and shows one window.
int PisoProceso(const QString& archivo) {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(archivo);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT count(*) FROM DDJJ"));
    q.next();
    QWidget w;
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    return 0;
}

double Proceso(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double ms = Medir([&] {
        p.start(programa, argumentos);
        p.waitForFinished(120000);
    });
    AnotarMemoria(p.readAllStandardOutput());
    return ms;
}

double Proceso(const QStringList& argumentos) {
    return Proceso(QCoreApplication::applicationFilePath(), argumentos);
}

// The closing sequence as a child process: from Archivo > Salir (stamped by the child) to
// the end of the process.
double Cierre(const QString& carpeta) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--cierre"), carpeta});
    p.waitForFinished(120000);
    const qint64 fin = Ahora();
    bool ok = false;
    const qint64 salir = AnotarMemoria(p.readAllStandardOutput()).trimmed().toLongLong(&ok);
    if (!ok || p.exitCode() != 0) {
        std::fprintf(stderr, "el cierre no terminó bien (código %d)\n", p.exitCode());
        return -1;
    }
    return double(fin - salir) / 1e6;
}

qint64 Tamano(const QString& ruta) { return QFileInfo(ruta).size(); }


// Where a closing leaves its backups: the installation's own folder.
QString CarpetaRespaldos() {
    return Respaldos::Carpeta();
}

void VaciarRespaldos() {
    QDir d(CarpetaRespaldos());
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden))
        d.remove(f);
}

struct Escenario {
    bool practica = false;
    int filasGrilla = 0;          // declarations of the taxpayer opened
    QString libros;               // books of the largest declaration, as printed
    QString notas;                // characters of its report and notes text, as printed
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--arranque") == 0)
        return ArranqueProceso(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--cierre") == 0)
        return CierreProceso(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--piso") == 0)
        return PisoProceso(QString::fromLocal8Bit(argv[2]));
    Escenario esc;
    esc.practica = argc == 2 && qstrcmp(argv[1], "--practica") == 0;
    esc.filasGrilla = esc.practica ? 20 : 1000;
    esc.libros = esc.practica ? QStringLiteral("10") : QStringLiteral("100");
    esc.notas = esc.practica ? QStringLiteral("3.000") : QStringLiteral("64.500");
    Ayuda::FijarMostrador([](int) {});
    Instalacion inst;
    inst.Preparar(kCuit);
    // VELMORA_BENCH_COPIA: the filled file is also copied there, for profiling by hand;
    // VELMORA_BENCH_BASE: such a copy is used in place of filling (a profile's run).
    const QString base = qEnvironmentVariable("VELMORA_BENCH_BASE");
    if (!base.isEmpty()) {
        BaseDatos.reset();
        plataforma::Conexion::CerrarTodas();
        QFile::remove(inst.rutaQel());
        QFile::copy(base, inst.rutaQel());
        inst.Preparar(kCuit);
    } else {
        std::fprintf(stderr, "llenando la base...\n");
        if (esc.practica)
            Escala::Practica::Llenar(500, 20, 3000);
        else
            Escala::Llenar(esc.filasGrilla, 100, 64500);
    }
    BaseDatos.reset();
    plataforma::Conexion::CerrarTodas();
    if (const QString copia = qEnvironmentVariable("VELMORA_BENCH_COPIA"); !copia.isEmpty())
        QFile::copy(inst.rutaQel(), copia);
    if (esc.practica) {
        const qint64 n = Tamano(inst.rutaQel());
        std::printf("tamaño de Qel.mdb\t%.1f\t-\t-\n", double(n) / (1024.0 * 1024.0));
        std::fflush(stdout);
    }
    UiCajas cajas;
    // the first start upgrades and links: not a user-facing figure
    Arranque1();

    QList<double> arranque, piso;
    for (int i = 0; i < kRepeticiones; ++i) {
        arranque << Arranque1();
        piso << Piso1(inst.rutaQel());
    }
    // Where the start-up's time goes, step by step (on stderr).
    {
        QList<double> abrir, vincular, verificar, ventana;
        for (int i = 0; i < kRepeticiones; ++i) {
            clsInicio inicio;
            abrir << Medir([&] { inicio.AbrirBase(QStringLiteral("Qel"), BaseDatos); });
            vincular << Medir([&] { Vinculos::ActualizarVinculos(*BaseDatos); });
            verificar << Medir([&] { VerificarTablas(); });
            CuitActual = kCuit;
            ventana << Medir([&] {
                mdiPrincipal v;
                v.show();
                while (!v.PantallaDDJJ() || !v.PantallaDDJJ()->isVisible())
                    QApplication::processEvents();
                QApplication::processEvents();
            });
            BaseDatos.reset();
        }
        std::fprintf(stderr,
                     "arranque por pasos (ms): abrir %.1f, vínculos %.1f, verificar tablas %.1f, "
                     "ventana y pantalla de DDJJ %.1f\n",
                     Mediana(abrir), Mediana(vincular), Mediana(verificar), Mediana(ventana));
    }
    // As processes: the program's start against a minimal Qt program (both load Qt and
    // open the file); then the same inside one process, where Qt is already loaded. At a
    // practice's scale the file is scrambled before each start, as a closing leaves it.
    QList<double> proceso, pisoProceso;
    for (int i = 0; i < kRepeticiones; ++i) {
        if (esc.practica)
            Mezcla::Alternar(inst.rutaQel());
        proceso << Proceso({QStringLiteral("--arranque"), inst.carpeta()});
        pisoProceso << Proceso({QStringLiteral("--piso"), inst.rutaQel()});
    }
    Linea(QStringLiteral("arranque hasta la pantalla de DDJJ (proceso)"), Mediana(proceso),
          Mediana(pisoProceso), QStringLiteral("<= 1.5 x piso"));
    Linea(QStringLiteral("arranque en el mismo proceso"), Mediana(arranque), Mediana(piso),
          QStringLiteral("(referencia)"));

    // The program's state after a start, the main window kept this time.
    Arranque::MostrarPrincipal = [] { return 0; };
    Main({kCuit});
    inst.Preparar(kCuit);
    auto* v = new mdiPrincipal;
    v->show();
    while (!v->PantallaDDJJ())
        QApplication::processEvents();
    auto* ddjj = static_cast<frmDDJJ*>(v->PantallaDDJJ());
    auto* grilla = ddjj->findChild<QTableView*>(QStringLiteral("GridDDJJ"));
    int fila = 0;
    Linea(QStringLiteral("seleccionar una fila de la grilla de DDJJ (%1)").arg(esc.filasGrilla),
          Mediana(Repetir([&] {
              fila = (fila + 37) % esc.filasGrilla;
              return Medir([&] { Seleccionar(grilla, fila); });
          })),
          0, QStringLiteral("<= 100 ms"));
    Seleccionar(grilla, 0); // the largest declaration
    if (esc.practica) {
        // Archivo > Vencimientos: every declaration of the database. The first opening
        // after a fill works out each declaration's state by the sections' rules and keeps
        // it; the user-facing figure is the opening that reads what is kept.
        const double primera = AbrirModal([&] {
            frmVencimientos p(v);
            Dialogos::EjecutarModal(p);
        });
        std::fprintf(stderr, "Vencimientos, primera apertura tras llenar la base (calcula el "
                             "estado de cada DDJJ): %.1f ms\n",
                     primera);
        Linea(QStringLiteral("abrir Vencimientos (500 contribuyentes x 20 DDJJ)"),
              Mediana(Repetir([&] {
                  return AbrirModal([&] {
                      frmVencimientos p(v);
                      Dialogos::EjecutarModal(p);
                  });
              })),
              0, QStringLiteral("<= 100 ms"));
    }
    for (const QString& s : {QStringLiteral("profesional"), QStringLiteral("informe"),
                             QStringLiteral("libro"), QStringLiteral("otros")})
        Linea(QStringLiteral("abrir la sección ") + s,
              Mediana(Repetir([&] { return AbrirModal([&] { ddjj->AbrirSeccion(s); }); })), 0,
              QStringLiteral("<= 100 ms"));
    Linea(QStringLiteral("abrir la lista de libros (%1)").arg(esc.libros), Mediana(Repetir([&] {
              return AbrirModal([&] {
                  frmDetalleLibros p(v, *BaseDatos, ClaveActual());
                  Dialogos::EjecutarModal(p);
              });
          })),
          0, QStringLiteral("<= 100 ms"));
    {
        frmDetalleLibros p(v, *BaseDatos, ClaveActual());
        p.show();
        auto* g = p.findChild<QTableView*>(QStringLiteral("dbgDetalle"));
        int f = 0;
        Linea(QStringLiteral("seleccionar una fila de la lista de libros"), Mediana(Repetir([&] {
                  f = (f + 13) % g->model()->rowCount();
                  return Medir([&] { Seleccionar(g, f); });
              })),
              0, QStringLiteral("<= 100 ms"));
    }
    Linea(QStringLiteral("abrir el texto del informe y notas (%1)").arg(esc.notas),
          Mediana(Repetir([&] {
              return AbrirModal([&] {
                  frmCausas p(v, *BaseDatos, ClaveActual());
                  Dialogos::EjecutarModal(p);
              });
          })),
          0, QStringLiteral("<= 100 ms"));
    // Generating the largest declaration into a folder: from the button to the destination
    // screen (records and packing) plus the copy once the folder is chosen.
    const QString disco = inst.raiz() + QStringLiteral("/disco");
    const QString destino = disco + QStringLiteral("/ddjj");
    QDir().mkpath(destino);
    Volumenes::FijarSistema({[disco] {
                                 return QList<Volumenes::Volumen>{{disco, disco, {}}};
                             },
                             [] { return QList<Volumenes::Volumen>{}; },
                             {},
                             {},
                             [](const QString&) { return true; },
                             {}});
    auto* generar = ddjj->findChild<QPushButton*>(QStringLiteral("cmdGenerar"));
    const auto generarEnCarpeta = [&](const QString& figura) {
        QList<double> generacion, pisoGeneracion;
        for (int i = 0; i < kRepeticiones; ++i) {
            for (const QString& f : QDir(destino).entryList(QDir::Files))
                QFile::remove(destino + u'/' + f);
            QElapsedTimer t;
            double hastaPantalla = -1, copia = -1;
            Dialogos::FijarConductorModal([&](QDialog& d) {
                hastaPantalla = double(t.nsecsElapsed()) / 1e6;
                Dialogos::FijarConductorModal([](QDialog&) {});
                ElegirCarpeta(d, destino);
                copia = Medir(
                    [&] { d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click(); });
            });
            t.start();
            generar->click();
            const QStringList hechos = QDir(destino).entryList(QDir::Files);
            if (hechos.size() != 1 || hastaPantalla < 0) {
                std::fprintf(stderr, "la generación no dejó un archivo\n");
                break;
            }
            generacion << hastaPantalla + copia;
            const QByteArray registros = Zlib::Inflar(Leer(destino + u'/' + hechos[0]).mid(20));
            pisoGeneracion << PisoGeneracion(registros, inst.raiz());
        }
        Dialogos::FijarConductorModal([](QDialog&) {});
        Linea(figura, Mediana(generacion), Mediana(pisoGeneracion),
              QStringLiteral("<= 3 x piso"));
    };
    generarEnCarpeta(QStringLiteral("generar la DDJJ mayor en una carpeta"));
    // VELMORA_BENCH_LIBROS=n: the same declaration again with n books in its list.
    if (const int n = qEnvironmentVariableIntValue("VELMORA_BENCH_LIBROS"); n > 0) {
        AgregarLibros(*BaseDatos, ClaveActual(), n);
        generarEnCarpeta(QStringLiteral("generar la DDJJ mayor con %L1 libros").arg(n));
    }
    Volumenes::FijarSistema({});

    // The form: from the Print button to the preview ready, then its PDF.
    auto* imprimir = ddjj->findChild<QPushButton*>(QStringLiteral("cmdFormulario"));
    QList<double> vista, pdf;
    for (int i = 0; i < kRepeticiones; ++i) {
        QElapsedTimer t;
        Dialogos::FijarConductorModal([&](QDialog& d) {
            auto& p = static_cast<frmImpresion&>(d);
            while (!p.documento())
                QApplication::processEvents();
            vista << double(t.nsecsElapsed()) / 1e6;
            pdf << Medir([&] { Impresora::Pdf(*p.documento(), p.windowTitle()); });
            d.reject();
        });
        t.start();
        imprimir->click();
    }
    Dialogos::FijarConductorModal([](QDialog&) {}); // the rest close at once
    Linea(QStringLiteral("vista previa del formulario"), Mediana(vista), 0,
          QStringLiteral("<= 100 ms"));
    Linea(QStringLiteral("PDF del formulario"), Mediana(pdf), 0, QStringLiteral("<= 100 ms"));
    const QStringList otros =
        cajas.Textos().filter(QRegularExpression(QStringLiteral("^(?!Se ha generado)")));
    if (!otros.isEmpty())
        std::fprintf(stderr, "mensajes: %s\n", qPrintable(otros.join(QStringLiteral(" | "))));

    delete v;
    BaseDatos.reset();
    plataforma::Conexion::CerrarTodas();

    if (esc.practica) {
        // The closing sequence, from Archivo > Salir to the end of the process, against one
        // copy of the same bytes by cp. A backup, when the closing makes one, is part of it.
        const QString copia = inst.ruta(QStringLiteral("copia.mdb"));
        QList<double> cierre, pisoCierre;
        qint64 respaldo = -1;
        for (int i = 0; i < kRepeticiones; ++i) {
            VaciarRespaldos();
            cierre << Cierre(inst.carpeta());
            const QFileInfoList hechos =
                QDir(CarpetaRespaldos()).entryInfoList(QDir::Files | QDir::Hidden);
            if (!hechos.isEmpty())
                respaldo = hechos.first().size();
            QFile::remove(copia);
            pisoCierre << Proceso(QStringLiteral("cp"), {inst.rutaQel(), copia});
            QFile::remove(copia);
        }
        VaciarRespaldos();
        std::fprintf(stderr, "el cierre %s\n",
                     respaldo < 0 ? "no deja respaldo"
                                  : qPrintable(QStringLiteral("deja un respaldo de %1 bytes")
                                                   .arg(respaldo)));
        Linea(respaldo < 0 ? QStringLiteral("cierre: Archivo > Salir al fin del proceso")
                           : QStringLiteral("cierre con respaldo: Archivo > Salir al fin"),
              Mediana(cierre), Mediana(pisoCierre), QStringLiteral("<= 5 x piso (cp)"));

        // Its steps inside one process (on stderr), the file unscrambled first.
        Mezcla::Alternar(inst.rutaQel());
        const QString aux = inst.ruta(QStringLiteral("SBaseAux.mdb"));
        QList<double> vacuum, chequeo, compactar, mezcla, libres, copiaDelDia;
        for (int i = 0; i < kRepeticiones; ++i) {
            QFile::remove(aux);
            {
                plataforma::ConexionPtr c = plataforma::Conexion::Abrir(inst.rutaQel());
                vacuum << Medir([&] { c->Ejecutar(QStringLiteral("VACUUM INTO ?"), {aux}); });
            }
            {
                plataforma::ConexionPtr c = plataforma::Conexion::Abrir(aux);
                chequeo << Medir([&] { c->Ejecutar(QStringLiteral("PRAGMA quick_check")).next(); });
            }
            QFile::remove(aux);
            compactar << Medir([&] { CompactoBaseDatos(inst.rutaQel()); });
            libres << Medir([&] {
                plataforma::ConexionPtr c = plataforma::Conexion::Abrir(
                    inst.rutaQel(), plataforma::Conexion::Modo::SoloLectura,
                    plataforma::Conexion::Adjuntos::SinAdjuntar);
                c->Valor(QStringLiteral("PRAGMA freelist_count"));
            });
            mezcla << Medir([&] { Mezcla::Alternar(inst.rutaQel()); });
            VaciarRespaldos();
            copiaDelDia << Medir([&] {
                Respaldos::Respaldar(inst.rutaQel(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 0);
            });
            VaciarRespaldos();
            Mezcla::Alternar(inst.rutaQel());
        }
        std::fprintf(stderr,
                     "cierre por pasos (ms): VACUUM INTO %.1f, quick_check %.1f, compactación "
                     "entera %.1f (solo con páginas libres), freelist_count %.1f, mezcla %.1f, "
                     "respaldo (copia, fsync, relectura del disco, comparación) %.1f\n",
                     Mediana(vacuum), Mediana(chequeo), Mediana(compactar), Mediana(libres),
                     Mediana(mezcla), Mediana(copiaDelDia));

        // Archivo > Respaldos... with 14 copies of this database: on view the first time (the
        // copies not checked before: checked on a thread while the screen answers), and again
        // (the checks remembered). While the first check runs, the longest wait between two
        // turns of the event loop is what a user would feel.
        VaciarRespaldos();
        QFile::remove(QFileInfo(CarpetaRespaldos()).absolutePath() + QStringLiteral("/revisiones"));
        QStringList copias14;
        for (int d = 1; d <= 14; ++d) {
            const QString c = CarpetaRespaldos() +
                              QStringLiteral("/Qel-2026-01-%1-183000.mdb").arg(d, 2, 10, QLatin1Char('0'));
            QFile::copy(inst.rutaQel(), c);
            copias14 << c;
        }
        QList<double> enVista, revisadas, enVistaDeNuevo, sinResponder;
        for (int i = 0; i < kRepeticiones; ++i) {
            // a new time: each run's copies are new to the check
            for (const QString& c : copias14) {
                QFile f(c);
                if (f.open(QIODevice::ReadWrite))
                    f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 + i),
                                  QFileDevice::FileModificationTime);
            }
            QElapsedTimer t;
            t.start();
            auto* r = new frmRespaldos(nullptr);
            r->show();
            QApplication::processEvents();
            enVista << double(t.nsecsElapsed()) / 1e6;
            QElapsedTimer vuelta;
            vuelta.start();
            double mayor = 0;
            QTimer latido;
            QObject::connect(&latido, &QTimer::timeout, [&] {
                mayor = std::max(mayor, double(vuelta.nsecsElapsed()) / 1e6);
                vuelta.restart();
            });
            latido.start(5);
            r->EsperarRevision();
            latido.stop();
            sinResponder << mayor;
            revisadas << double(t.nsecsElapsed()) / 1e6;
            delete r;
            enVistaDeNuevo << Medir([&] {
                frmRespaldos otra(nullptr);
                otra.show();
                QApplication::processEvents();
            });
        }
        VaciarRespaldos();
        Linea(QStringLiteral("Respaldos en vista, 14 copias sin revisar"), Mediana(enVista), 0,
              QStringLiteral("<= 100 ms"));
        Linea(QStringLiteral("Respaldos: mayor espera sin responder al revisar"),
              Mediana(sinResponder), 0, QStringLiteral("<= 100 ms"));
        Linea(QStringLiteral("Respaldos en vista, 14 copias ya revisadas"), Mediana(enVistaDeNuevo),
              0, QStringLiteral("<= 100 ms"));
        std::fprintf(stderr, "primera revisión de las 14 copias, entera: %.1f ms\n",
                     Mediana(revisadas));
    }

    std::printf("memoria pico (el banco: pantallas, generación, impresión)\t%.1f\t-\t<= 80 MB\n",
                MemoriaPico());
    std::printf("memoria pico (el programa: arranque%s)\t%.1f\t-\t<= 80 MB\n",
                esc.practica ? ", cierre" : "", memoriaHijos);
    return 0;
}
