// The system's volumes as the destination screen sees them, and their replacement in tests.
#include "submission/Volumenes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Volumenes::Volumen;

namespace {

// Appends a '/' to both the root and the folder before the prefix test. Without it, root "/home"
// would also match "/home2/x". A root that already ends in '/', such as "/", is left as it is.
bool Contiene(const QList<Volumen>& volumenes, const QString& carpeta) {
    for (const Volumen& v : volumenes) {
        const QString raiz = v.raiz.endsWith('/') ? v.raiz : v.raiz + '/';
        if ((carpeta + '/').startsWith(raiz))
            return true;
    }
    return false;
}

} // namespace

class tst_Volumenes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // FijarSistema({}) after every test function puts the system's own functions back, so a
    // replacement made by one test does not reach the next.
    void cleanup() { Volumenes::FijarSistema({}); }
    void montadosDelSistema();
    void removiblesEntreLosMontados();
    void espacioYEscritura();
    void reemplazoYRestauracion();
};

void tst_Volumenes::montadosDelSistema() {
    QTemporaryDir dir;
    const QList<Volumen> montados = Volumenes::Montados();
    QVERIFY(Contiene(montados, dir.path()));
    for (const Volumen& v : montados) {
        // Pseudo file systems under /proc and /sys must not be listed as volumes.
        QVERIFY2(!v.raiz.startsWith("/proc") && !v.raiz.startsWith("/sys"), qPrintable(v.raiz));
        // The shown name is the root written with the platform's native separators.
        QCOMPARE(v.nombre, QDir::toNativeSeparators(v.raiz));
    }
}

void tst_Volumenes::removiblesEntreLosMontados() {
    const QList<Volumen> montados = Volumenes::Montados();
    // Every removable volume must also appear among the mounted ones, matched by exact root.
    for (const Volumen& v : Volumenes::Removibles()) {
        bool esta = false;
        for (const Volumen& m : montados)
            esta = esta || m.raiz == v.raiz;
        QVERIFY2(esta, qPrintable(v.raiz));
    }
}

void tst_Volumenes::espacioYEscritura() {
    QTemporaryDir dir;
    QVERIFY(Volumenes::EspacioLibre(dir.path()) > 0);
    QVERIFY(!Volumenes::SoloLectura(dir.path()));
    // A path that does not exist gives -1 rather than 0.
    QCOMPARE(Volumenes::EspacioLibre(dir.filePath("no/existe")), qint64(-1));
    QVERIFY(!Volumenes::AbrirCarpeta(dir.filePath("no/existe")));
}

void tst_Volumenes::reemplazoYRestauracion() {
    QTemporaryDir dir;
    Volumenes::Sistema s;
    // Only the removable list and the free-space query are replaced; montados is left empty in s.
    s.removibles = [&] { return QList<Volumen>{{dir.path(), "A:\\", {}}}; };
    s.espacioLibre = [](const QString&) { return qint64(1457664); };
    Volumenes::FijarSistema(s);
    QCOMPARE(Volumenes::Removibles().size(), 1);
    QCOMPARE(Volumenes::Removibles().first().nombre, QStringLiteral("A:\\"));
    QCOMPARE(Volumenes::EspacioLibre("/"), qint64(1457664));
    // What was not replaced stays the system's own.
    QVERIFY(Contiene(Volumenes::Montados(), dir.path()));
    Volumenes::FijarSistema({});
    // Once the system is restored, free space comes from the real disk again and no longer from
    // the replaced function.
    QVERIFY(Volumenes::EspacioLibre(dir.path()) != 1457664);
}

QTEST_GUILESS_MAIN(tst_Volumenes)
#include "tst_Volumenes.moc"
