// Waits of the program on a database filled to scale: 1,000 declarations of one taxpayer,
// every section filled, and the largest with 100 books and 64,500 characters of notes.
// Each figure is the median of repeated runs, printed with the floor it is compared with.
// Output: one line per figure, "name<TAB>median ms<TAB>floor ms<TAB>target".
#include "Escala.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "app/Vinculos.h"
#include "app/clsInicio.h"
#include "app/mdiPrincipal.h"
#include "app/modPrincipal.h"
#include "declaration/frmDDJJ.h"
#include "platform/Conexion.h"
#include "printing/Impresora.h"
#include "printing/frmImpresion.h"
#include "report_books/frmCausas.h"
#include "report_books/frmDetalleLibros.h"
#include "submission/Volumenes.h"
#include "ui/Ayuda.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <zlib.h>

using namespace modPrincipal;

namespace {

using Escala::kCuit;
constexpr int kDeclaraciones = 1000;
constexpr int kRepeticiones = 9;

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

QByteArray Inflar(const QByteArray& datos) {
    QByteArray salida;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = uInt(datos.size());
    char bloque[16384];
    int r = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(bloque);
        z.avail_out = sizeof bloque;
        r = inflate(&z, Z_NO_FLUSH);
        salida.append(bloque, qsizetype(sizeof bloque - z.avail_out));
    } while (r == Z_OK);
    inflateEnd(&z);
    return salida;
}

// The floor of a generation: the same record bytes written, compressed with zlib in-process
// and written again behind a header.
double PisoGeneracion(const QByteArray& registros, const QString& carpeta) {
    return Medir([&] {
        Escribir(carpeta + QStringLiteral("/registros"), registros);
        uLongf largo = compressBound(uLong(registros.size()));
        QByteArray comprimido(qsizetype(largo), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef*>(comprimido.data()), &largo,
                  reinterpret_cast<const Bytef*>(registros.constData()), uLong(registros.size()),
                  Z_DEFAULT_COMPRESSION);
        comprimido.truncate(qsizetype(largo));
        Escribir(carpeta + QStringLiteral("/salida"),
                 QByteArray("HEAD10 01 01 000000\n") + comprimido);
    });
}

} // namespace

// Child process: the program's own start-up, ended once the declaration screen is ready.
int ArranqueProceso(const QString& carpeta) {
    FijarCarpetaPrograma(carpeta);
    Ayuda::FijarMostrador([](int) {});
    Dialogos::FijarMostradorCaja([](const Dialogos::Caja& caja) {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(caja.texto));
        return QMessageBox::Ok;
    });
    Arranque::MostrarPresentacion = [] {};
    Arranque::MostrarMensajeInicio = [] {};
    Arranque::MostrarPrincipal = [] {
        auto* v = new mdiPrincipal;
        v->show();
        while (!v->PantallaDDJJ() || !v->PantallaDDJJ()->isVisible())
            QApplication::processEvents();
        QApplication::processEvents();
        delete v;
        return 0;
    };
    return Main({kCuit});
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

double Proceso(const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return Medir([&] {
        p.start(QCoreApplication::applicationFilePath(), argumentos);
        p.waitForFinished(60000);
    });
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--arranque") == 0)
        return ArranqueProceso(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--piso") == 0)
        return PisoProceso(QString::fromLocal8Bit(argv[2]));
    Ayuda::FijarMostrador([](int) {});
    Instalacion inst;
    inst.Preparar(kCuit);
    std::fprintf(stderr, "llenando la base...\n");
    Escala::Llenar(kDeclaraciones, 100, 64500);
    BaseDatos.reset();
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
    // open the file); then the same inside one process, where Qt is already loaded.
    QList<double> proceso, pisoProceso;
    for (int i = 0; i < kRepeticiones; ++i) {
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
    Linea(QStringLiteral("seleccionar una fila de la grilla de DDJJ"), Mediana(Repetir([&] {
              fila = (fila + 37) % kDeclaraciones;
              return Medir([&] { Seleccionar(grilla, fila); });
          })),
          0, QStringLiteral("<= 100 ms"));
    Seleccionar(grilla, 0); // the largest declaration
    for (const QString& s : {QStringLiteral("profesional"), QStringLiteral("informe"),
                             QStringLiteral("libro"), QStringLiteral("otros")})
        Linea(QStringLiteral("abrir la sección ") + s,
              Mediana(Repetir([&] { return AbrirModal([&] { ddjj->AbrirSeccion(s); }); })), 0,
              QStringLiteral("<= 100 ms"));
    Linea(QStringLiteral("abrir la lista de libros (100)"), Mediana(Repetir([&] {
              return AbrirModal([&] {
                  frmDetalleLibros p(v);
                  Dialogos::EjecutarModal(p);
              });
          })),
          0, QStringLiteral("<= 100 ms"));
    {
        frmDetalleLibros p(v);
        p.show();
        auto* g = p.findChild<QTableView*>(QStringLiteral("dbgDetalle"));
        int f = 0;
        Linea(QStringLiteral("seleccionar una fila de la lista de libros"), Mediana(Repetir([&] {
                  f = (f + 13) % g->model()->rowCount();
                  return Medir([&] { Seleccionar(g, f); });
              })),
              0, QStringLiteral("<= 100 ms"));
    }
    Linea(QStringLiteral("abrir el texto del informe y notas (64.500)"), Mediana(Repetir([&] {
              return AbrirModal([&] {
                  frmCausas p(v);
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
            copia =
                Medir([&] { d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click(); });
        });
        t.start();
        generar->click();
        const QStringList hechos = QDir(destino).entryList(QDir::Files);
        if (hechos.size() != 1 || hastaPantalla < 0) {
            std::fprintf(stderr, "la generación no dejó un archivo\n");
            break;
        }
        generacion << hastaPantalla + copia;
        const QByteArray registros = Inflar(Leer(destino + u'/' + hechos[0]).mid(20));
        pisoGeneracion << PisoGeneracion(registros, inst.raiz());
    }
    Dialogos::FijarConductorModal([](QDialog&) {});
    Volumenes::FijarSistema({});
    Linea(QStringLiteral("generar la DDJJ mayor en una carpeta"), Mediana(generacion),
          Mediana(pisoGeneracion), QStringLiteral("<= 3 x piso"));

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
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("memoria pico\t%.1f\t-\t-\n", double(uso.ru_maxrss) / 1024.0);
    return 0;
}
