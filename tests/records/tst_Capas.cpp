// The lower layers of src/ never include what sits above them: a record or platform file that
// includes a screen, the widgets of ui/ or the working state of app/modPrincipal.h fails here.
// Each row names a group of source files and a forbidden include; the files are read from the
// source tree, so the check runs on what is committed, not on what was built.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kFuente = QStringLiteral(VELMORA_SOURCE_DIR "/src");

// Screens (frm*, mdi*) of any folder, anything of ui/, and the working state.
const QString kArriba = QStringLiteral("^(ui/.*|app/modPrincipal\\.h|(.*/)?(frm|mdi)[^/]*)$");

// The files under src/ of one folder whose names match the pattern ("cls*", "*").
QStringList Archivos(const QString& carpeta, const QString& patron) {
    QStringList archivos;
    const QDir dir(kFuente + QLatin1Char('/') + carpeta);
    for (const QString& nombre :
         dir.entryList({patron + QStringLiteral(".h"), patron + QStringLiteral(".cpp")},
                       QDir::Files, QDir::Name))
        archivos << carpeta + QLatin1Char('/') + nombre;
    return archivos;
}

// The quoted includes of a source file.
QStringList Inclusiones(const QString& archivo) {
    QFile f(kFuente + QLatin1Char('/') + archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no se pudo leer>")};
    static const QRegularExpression inclusion(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                              QRegularExpression::MultilineOption);
    QStringList r;
    auto it = inclusion.globalMatch(QString::fromUtf8(f.read(1 << 20)));
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

} // namespace

class tst_Capas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sinInclusionesHaciaArriba_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("prohibida"); // a regular expression over the include path
        const QList<QPair<const char*, const char*>> grupos{
            {"declaration", "cls*"}, {"report_books", "cls*"}, {"records", "*"},
            {"platform", "*"},      {"report_books", "ExisteTabla"}, {"submission", "Verificador"}};
        for (const auto& [carpeta, patron] : grupos)
            QTest::addRow("%s/%s", carpeta, patron) << carpeta << patron << kArriba;
    }
    void sinInclusionesHaciaArriba() {
        QFETCH(QString, carpeta);
        QFETCH(QString, patron);
        QFETCH(QString, prohibida);
        const QStringList archivos = Archivos(carpeta, patron);
        // A group that matches nothing checks nothing: the table must follow the tree.
        QVERIFY2(!archivos.isEmpty(), qPrintable(carpeta + QLatin1Char('/') + patron));
        const QRegularExpression re(prohibida);
        QStringList faltas;
        for (const QString& archivo : archivos)
            for (const QString& inclusion : Inclusiones(archivo))
                if (re.match(inclusion).hasMatch())
                    faltas << archivo + QStringLiteral(" incluye ") + inclusion;
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QStringLiteral("; "))));
    }

    // The check itself finds what it is meant to find.
    void reconoceLasInclusionesProhibidas_data() {
        QTest::addColumn<QString>("inclusion");
        QTest::addColumn<bool>("prohibida");
        const QList<QPair<const char*, bool>> casos{
            {"declaration/frmOtros.h", true},   {"app/mdiPrincipal.h", true},
            {"ui/clsMensajes.h", true},         {"app/modPrincipal.h", true},
            {"declaration/ClaveDDJJ.h", false}, {"platform/Conexion.h", false},
            {"records/RegistroSeccion.h", false}};
        for (const auto& [inclusion, prohibida] : casos)
            QTest::newRow(inclusion) << QString::fromLatin1(inclusion) << prohibida;
    }
    void reconoceLasInclusionesProhibidas() {
        QFETCH(QString, inclusion);
        QFETCH(bool, prohibida);
        QCOMPARE(QRegularExpression(kArriba).match(inclusion).hasMatch(), prohibida);
    }
};

QTEST_GUILESS_MAIN(tst_Capas)
#include "tst_Capas.moc"
