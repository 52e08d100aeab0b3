// The layers of src/ and the way they depend: read from the sources' own #include lines.
// A folder includes only itself and the folders below it; no two files (a .h with its .cpp
// counted as one) include each other through any chain; record and platform files include
// no screen, no screen support and not the working state; only start-up and the screens read
// the working state, and only platform/Reloj the system clock.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

// From the top down. main.cpp, at the root, may include anything.
const QStringList kCapas{QStringLiteral("app"),         QStringLiteral("printing"),
                         QStringLiteral("submission"),  QStringLiteral("declaration"),
                         QStringLiteral("report_books"), QStringLiteral("ui"),
                         QStringLiteral("state"),       QStringLiteral("records"),
                         QStringLiteral("platform")};

struct Inclusion {
    QString archivo; // "declaration/clsOtros.cpp"
    QString incluido; // "records/ClaveDDJJ.h"
};

// Every quoted include of every source below `raiz`, resolved against `raiz` (a name
// without a folder is the including file's own folder).
QList<Inclusion> LeerInclusiones(const QString& raiz) {
    static const QRegularExpression linea(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                          QRegularExpression::MultilineOption);
    QList<Inclusion> todas;
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QDir base(raiz);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.read(4 * 1024 * 1024));
        const QString archivo = base.relativeFilePath(ruta);
        const QString carpeta = QFileInfo(archivo).path();
        auto m = linea.globalMatch(texto);
        while (m.hasNext()) {
            QString inc = m.next().captured(1);
            if (!inc.contains(QLatin1Char('/')) && carpeta != QLatin1String("."))
                inc = carpeta + QLatin1Char('/') + inc;
            if (QFileInfo::exists(base.filePath(inc)))
                todas.append({archivo, inc});
        }
    }
    return todas;
}

QString Carpeta(const QString& archivo) {
    const int barra = archivo.indexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : archivo.left(barra);
}

// Includes that go up, or into a folder the order does not know.
QStringList Subidas(const QList<Inclusion>& inclusiones) {
    QStringList malas;
    for (const auto& i : inclusiones) {
        const QString desde = Carpeta(i.archivo);
        const QString hacia = Carpeta(i.incluido);
        if (desde.isEmpty() || desde == hacia)
            continue;
        const int a = kCapas.indexOf(desde);
        const int b = kCapas.indexOf(hacia);
        if (a < 0 || b < 0 || b < a)
            malas << i.archivo + QStringLiteral(" -> ") + i.incluido;
    }
    return malas;
}

// The unit of a file: its path without the ending (x.h and x.cpp are one).
QString Unidad(const QString& archivo) {
    return archivo.left(archivo.lastIndexOf(QLatin1Char('.')));
}

// One loop per strongly connected group of units, each written "a -> b -> ... -> a".
QStringList Ciclos(const QList<Inclusion>& inclusiones) {
    QMap<QString, QSet<QString>> usa;
    for (const auto& i : inclusiones) {
        const QString a = Unidad(i.archivo);
        const QString b = Unidad(i.incluido);
        if (a != b)
            usa[a].insert(b);
        usa[b];
    }
    // Tarjan, iterative enough for a tree this size.
    QMap<QString, int> indice, bajo;
    QStringList pila;
    QSet<QString> enPila;
    int contador = 0;
    QStringList ciclos;
    std::function<void(const QString&)> visitar = [&](const QString& v) {
        indice[v] = bajo[v] = contador++;
        pila.append(v);
        enPila.insert(v);
        for (const QString& w : usa.value(v)) {
            if (!indice.contains(w)) {
                visitar(w);
                bajo[v] = std::min(bajo[v], bajo[w]);
            } else if (enPila.contains(w)) {
                bajo[v] = std::min(bajo[v], indice[w]);
            }
        }
        if (bajo[v] == indice[v]) {
            QStringList grupo;
            QString w;
            do {
                w = pila.takeLast();
                enPila.remove(w);
                grupo.prepend(w);
            } while (w != v);
            if (grupo.size() > 1) {
                grupo.sort();
                ciclos << grupo.join(QStringLiteral(" <-> "));
            }
        }
    };
    for (auto it = usa.cbegin(); it != usa.cend(); ++it)
        if (!indice.contains(it.key()))
            visitar(it.key());
    return ciclos;
}

// The folders whose includes form a loop (a uses b and b uses a, through any chain).
QStringList CiclosDeCarpetas(const QList<Inclusion>& inclusiones) {
    QList<Inclusion> entreCarpetas;
    for (const auto& i : inclusiones) {
        const QString a = Carpeta(i.archivo);
        const QString b = Carpeta(i.incluido);
        if (!a.isEmpty() && a != b)
            entreCarpetas.append({a + QStringLiteral("/x"), b + QStringLiteral("/x")});
    }
    QStringList ciclos = Ciclos(entreCarpetas);
    for (QString& c : ciclos)
        c.remove(QStringLiteral("/x"));
    return ciclos;
}

bool EsPantalla(const QString& incluido) {
    const QString nombre = QFileInfo(incluido).fileName();
    return nombre.startsWith(QLatin1String("frm")) || nombre.startsWith(QLatin1String("mdi")) ||
           Carpeta(incluido) == QLatin1String("ui") || Carpeta(incluido) == QLatin1String("app");
}

// Record files: every file of records/ and platform/, the record classes of the
// declaration's folders, the table probe and the verifier number.
bool EsRegistro(const QString& archivo) {
    const QString carpeta = Carpeta(archivo);
    const QString nombre = QFileInfo(archivo).completeBaseName();
    if (carpeta == QLatin1String("records") || carpeta == QLatin1String("platform"))
        return true;
    if (carpeta == QLatin1String("declaration") || carpeta == QLatin1String("report_books"))
        return nombre.startsWith(QLatin1String("cls")) || nombre == QLatin1String("ExisteTabla");
    return carpeta == QLatin1String("submission") && nombre == QLatin1String("Verificador");
}

QStringList RegistrosQueSuben(const QList<Inclusion>& inclusiones) {
    QStringList malas;
    for (const auto& i : inclusiones)
        if (EsRegistro(i.archivo) &&
            (EsPantalla(i.incluido) || Carpeta(i.incluido) == QLatin1String("state")))
            malas << i.archivo + QStringLiteral(" -> ") + i.incluido;
    return malas;
}

void Escribir(const QString& raiz, const QString& archivo, const QString& texto) {
    QDir(raiz).mkpath(QFileInfo(archivo).path());
    QFile f(QDir(raiz).filePath(archivo));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

QString Fuentes() {
    return QStringLiteral(VELMORA_SOURCE_DIR "/src");
}

} // namespace

class tst_Arquitectura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seLeenLasInclusionesDelArbol() {
        const auto inclusiones = LeerInclusiones(Fuentes());
        // A reader that finds nothing would pass every rule below.
        QVERIFY(inclusiones.size() > 200);
    }

    void ningunaCarpetaIncluyeUnaDeArriba() {
        const QStringList malas = Subidas(LeerInclusiones(Fuentes()));
        QVERIFY2(malas.isEmpty(), qPrintable(malas.join(QLatin1Char('\n'))));
    }

    void ningunLazoEntreArchivos() {
        const QStringList ciclos = Ciclos(LeerInclusiones(Fuentes()));
        QVERIFY2(ciclos.isEmpty(), qPrintable(ciclos.join(QLatin1Char('\n'))));
    }

    void ningunLazoEntreCarpetas() {
        const QStringList ciclos = CiclosDeCarpetas(LeerInclusiones(Fuentes()));
        QVERIFY2(ciclos.isEmpty(), qPrintable(ciclos.join(QLatin1Char('\n'))));
    }

    void losRegistrosNoIncluyenPantallasNiEstado() {
        const auto inclusiones = LeerInclusiones(Fuentes());
        // Each kind of record file is there to be checked: a rename would empty the rule.
        for (const QString& archivo :
             {QStringLiteral("records/RegistroSeccion.h"), QStringLiteral("platform/Conexion.cpp"),
              QStringLiteral("declaration/clsOtros.cpp"), QStringLiteral("report_books/clsLibro.cpp"),
              QStringLiteral("report_books/ExisteTabla.cpp"),
              QStringLiteral("submission/Verificador.cpp")}) {
            QVERIFY2(EsRegistro(archivo), qPrintable(archivo));
            QVERIFY2(std::any_of(inclusiones.cbegin(), inclusiones.cend(),
                                 [&](const Inclusion& i) { return i.archivo == archivo; }),
                     qPrintable(archivo));
        }
        const QStringList malas = RegistrosQueSuben(inclusiones);
        QVERIFY2(malas.isEmpty(), qPrintable(malas.join(QLatin1Char('\n'))));
    }

    // The working state is read and written by start-up and the screens (app/, frm*, mdi*)
    // only; everything else gets the connection, the keys and the program's folder from its
    // caller. What still reads it is named here, so that the list can only shrink.
    void elEstadoSoloEnPantallasYArranque() {
        const QStringList pendientes{QStringLiteral("submission/Empaquetado.cpp"),
                                     QStringLiteral("submission/Formato.cpp")};
        QStringList malas;
        for (const Inclusion& i : LeerInclusiones(Fuentes())) {
            if (Carpeta(i.incluido) != QLatin1String("state") || Carpeta(i.archivo) == "state" ||
                EsPantalla(i.archivo) || i.archivo == QLatin1String("main.cpp"))
                continue;
            if (!pendientes.contains(i.archivo))
                malas << i.archivo + QStringLiteral(" -> ") + i.incluido;
        }
        QVERIFY2(malas.isEmpty(), qPrintable(malas.join(QLatin1Char('\n'))));
    }

    // "Now" and "today" come from platform/Reloj, which tests can fix: no other source asks
    // the system clock.
    void unSoloReloj() {
        static const QRegularExpression reloj(QStringLiteral(
            "\\b(QDateTime::currentDateTime(UTC)?|QDate::currentDate|QTime::currentTime|"
            "QDateTime::currentM?S(ecs|Secs)SinceEpoch|system_clock::now|std::time)\\s*\\("));
        QStringList malas;
        int leidos = 0;
        QDirIterator it(Fuentes(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            const QString archivo = QDir(Fuentes()).relativeFilePath(ruta);
            QFile f(ruta);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++leidos;
            if (archivo == QLatin1String("platform/Reloj.cpp"))
                continue;
            const QString texto = QString::fromUtf8(f.read(4 * 1024 * 1024));
            if (const auto m = reloj.match(texto); m.hasMatch())
                malas << archivo + QStringLiteral(": ") + m.captured(0);
        }
        QVERIFY(leidos > 100);
        QVERIFY2(malas.isEmpty(), qPrintable(malas.join(QLatin1Char('\n'))));
    }

    // The rules above on a small tree built to break each of them.
    void lasReglasVenLasFaltas_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("regla");
        QTest::addColumn<QString>("falta");
        QTest::newRow("carpeta que sube")
            << "platform/Conexion.cpp" << "#include \"declaration/clsOtros.h\"\n"
            << "subidas" << "platform/Conexion.cpp -> declaration/clsOtros.h";
        QTest::newRow("lazo entre archivos")
            << "declaration/clsOtros.cpp" << "#include \"clsProfesional.h\"\n"
            << "ciclos" << "declaration/clsOtros <-> declaration/clsProfesional";
        QTest::newRow("lazo entre carpetas")
            << "report_books/clsLibro.cpp" << "#include \"declaration/clsOtros.h\"\n"
            << "carpetas" << "declaration <-> report_books";
        QTest::newRow("registro que incluye una pantalla")
            << "declaration/clsOtros.cpp" << "#include \"frmOtros.h\"\n"
            << "registros" << "declaration/clsOtros.cpp -> declaration/frmOtros.h";
        QTest::newRow("registro que lee el estado de trabajo")
            << "report_books/clsLibro.cpp" << "#include \"state/modPrincipal.h\"\n"
            << "registros" << "report_books/clsLibro.cpp -> state/modPrincipal.h";
    }
    void lasReglasVenLasFaltas() {
        QFETCH(QString, archivo);
        QFETCH(QString, texto);
        QFETCH(QString, regla);
        QFETCH(QString, falta);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A sound small tree: each rule holds on it before the fault is added.
        Escribir(dir.path(), QStringLiteral("platform/Conexion.h"), QString());
        Escribir(dir.path(), QStringLiteral("platform/Conexion.cpp"), "#include \"Conexion.h\"\n");
        Escribir(dir.path(), QStringLiteral("state/modPrincipal.h"),
                 "#include \"platform/Conexion.h\"\n");
        Escribir(dir.path(), QStringLiteral("report_books/clsLibro.h"), QString());
        Escribir(dir.path(), QStringLiteral("report_books/clsLibro.cpp"),
                 "#include \"clsLibro.h\"\n");
        Escribir(dir.path(), QStringLiteral("declaration/clsOtros.h"), QString());
        Escribir(dir.path(), QStringLiteral("declaration/clsOtros.cpp"),
                 "#include \"clsOtros.h\"\n#include \"report_books/clsLibro.h\"\n");
        Escribir(dir.path(), QStringLiteral("declaration/clsProfesional.h"),
                 "#include \"clsOtros.h\"\n");
        Escribir(dir.path(), QStringLiteral("declaration/frmOtros.h"),
                 "#include \"clsOtros.h\"\n#include \"state/modPrincipal.h\"\n");
        auto falla = [&](const QList<Inclusion>& i) {
            if (regla == QLatin1String("subidas"))
                return Subidas(i);
            if (regla == QLatin1String("ciclos"))
                return Ciclos(i);
            if (regla == QLatin1String("carpetas"))
                return CiclosDeCarpetas(i);
            return RegistrosQueSuben(i);
        };
        QCOMPARE(falla(LeerInclusiones(dir.path())), QStringList());
        QFile previo(QDir(dir.path()).filePath(archivo));
        QVERIFY(previo.open(QIODevice::ReadOnly));
        const QString antes = QString::fromUtf8(previo.readAll());
        previo.close();
        Escribir(dir.path(), archivo, antes + texto);
        QVERIFY2(falla(LeerInclusiones(dir.path())).contains(falta),
                 qPrintable(falla(LeerInclusiones(dir.path())).join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_Arquitectura)
#include "tst_Arquitectura.moc"
