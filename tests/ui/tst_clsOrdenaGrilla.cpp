/*
 * Exercises clsOrdenaGrilla on a real QTableView over a QSqlQueryModel whose statement joins two
 * tables in a temporary database. initTestCase builds and fills that database once in
 * modPrincipal::BaseDatos. init gives every test a fresh widget, grid, model and hidden arrow
 * label, and hands them to SetControles. cleanup deletes the widget, which also deletes its
 * children. Each test calls FlechaenEncabezado with a column index, then reads back the model's
 * current SQL, the order of the periods, and the arrow's tag, picture and place.
 */
#include "state/modPrincipal.h"
#include "platform/Conexion.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"
#include "ui/clsOrdenaGrilla.h"

#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The grid sorter on a grid fed by a statement of the application database, as the
// declaration screen uses it: period and balance description (a joined column, "...1").
class tst_clsOrdenaGrilla : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void agregaLaClausula();
    void reemplazaSinDuplicar();
    void alternaEntreColumnas_data();
    void alternaEntreColumnas();
    void quitaElUnoFinal();
    void flechaEnElEncabezado();
    void conservaLosValoresVinculados();
    void sentenciaErroneaLlegaAlLlamador();

private:
    // Returns the text the model last ran, so after FlechaenEncabezado it shows the rewritten
    // statement with its new ORDER BY.
    QString sentencia() const { return modelo->query().lastQuery(); }
    QStringList periodos() const;

    // The database file lives in this directory, so it must outlast every test. orden is one
    // member shared by all tests and rebound to the new widgets in each init.
    QTemporaryDir dir;
    QWidget* pantalla = nullptr;
    QTableView* grilla = nullptr;
    QSqlQueryModel* modelo = nullptr;
    QLabel* flecha = nullptr;
    clsOrdenaGrilla orden;
};

namespace {
// The second column is aliased DESCRIPCION1. The tests expect its sort clause to name
// [DESCRIPCION], with the trailing "1" dropped.
const QString kBase = QStringLiteral(
    "SELECT D.PERIODO, T.DESCRIPCION AS DESCRIPCION1 FROM DDJJ D INNER JOIN TIPOBALANCE T "
    "ON D.TIPOBALANCE = T.TIPOBALANCE");
}

void tst_clsOrdenaGrilla::initTestCase() {
    QVERIFY(dir.isValid());
    modPrincipal::BaseDatos = plataforma::Conexion::Crear(dir.filePath(QStringLiteral("Qel.mdb")));
    auto& db = *modPrincipal::BaseDatos;
    db.Ejecutar(
        QStringLiteral("CREATE TABLE TIPOBALANCE (TIPOBALANCE BYTE, DESCRIPCION TEXT(30))"));
    db.Ejecutar(QStringLiteral("CREATE TABLE DDJJ (PERIODO LONG, TIPOBALANCE BYTE)"));
    db.Ejecutar(QStringLiteral("INSERT INTO TIPOBALANCE VALUES (1, 'Anual'), (2, 'Inicial'), "
                               "(3, 'Irregular')"));
    // The rows are chosen so that the two orders differ. By period the order is 2001, 2002, 2003.
    // By description it is Anual 2002, Inicial 2003, Irregular 2001.
    db.Ejecutar(QStringLiteral("INSERT INTO DDJJ VALUES (2003, 2), (2001, 3), (2002, 1)"));
}

void tst_clsOrdenaGrilla::init() {
    pantalla = new QWidget;
    pantalla->resize(600, 400);
    grilla = new QTableView(pantalla);
    grilla->setGeometry(Formularios::Twips(120, 360, 6000, 3000));
    modelo = new QSqlQueryModel(pantalla);
    modelo->setQuery(kBase, modPrincipal::BaseDatos->db());
    grilla->setModel(modelo);
    grilla->setColumnWidth(0, Formularios::Twips(1080));
    grilla->setColumnWidth(1, Formularios::Twips(1000));
    flecha = new QLabel(pantalla);
    flecha->setObjectName(QStringLiteral("picFlecha"));
    flecha->hide();
    // SetControles is given the widgets before the screen is shown. The first test expects it to
    // have sized the arrow to 240 x 180 twips.
    orden.SetControles(pantalla, grilla, modelo, flecha);
    pantalla->show();
}

void tst_clsOrdenaGrilla::cleanup() {
    delete pantalla;
    pantalla = nullptr;
}

void tst_clsOrdenaGrilla::cleanupTestCase() {
    modPrincipal::BaseDatos.reset();
}

QStringList tst_clsOrdenaGrilla::periodos() const {
    QStringList p;
    for (int f = 0; f < modelo->rowCount(); ++f)
        p << modelo->index(f, 0).data().toString();
    return p;
}

void tst_clsOrdenaGrilla::agregaLaClausula() {
    QCOMPARE(flecha->size(), Formularios::Twips(240, 180));
    // The first click sorts ascending by the bracketed column name and tags the arrow "arriba".
    orden.FlechaenEncabezado(*modPrincipal::BaseDatos, 0);
    QCOMPARE(sentencia(), kBase + QStringLiteral(" ORDER BY [PERIODO]"));
    QCOMPARE(periodos(), (QStringList{"2001", "2002", "2003"}));
    QCOMPARE(flecha->property("tag").toString(), QStringLiteral("arriba"));
}

void tst_clsOrdenaGrilla::reemplazaSinDuplicar() {
    // The statement already ends in a lower-case "order by", which must be replaced and not added
    // to. Three clicks go ascending, descending, ascending, which is why the final clause has no
    // "desc".
    modelo->setQuery(kBase + QStringLiteral(" order by D.PERIODO"), modPrincipal::BaseDatos->db());
    for (int i = 0; i < 3; ++i)
        orden.FlechaenEncabezado(*modPrincipal::BaseDatos, 0);
    QCOMPARE(sentencia().count(QStringLiteral("order by"), Qt::CaseInsensitive), 1);
    QCOMPARE(sentencia(), kBase + QStringLiteral(" ORDER BY [PERIODO]"));
}

void tst_clsOrdenaGrilla::alternaEntreColumnas_data() {
    QTest::addColumn<QList<int>>("clics");
    QTest::addColumn<QString>("clausula");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("orden");
    // The direction flips on every click, whichever column is clicked. Descending by description
    // gives Irregular 2001, Inicial 2003, Anual 2002.
    QTest::newRow("A") << QList<int>{0} << " ORDER BY [PERIODO]"
                       << "arriba" << QStringList{"2001", "2002", "2003"};
    QTest::newRow("A luego B: B descendente") << QList<int>{0, 1} << " ORDER BY [DESCRIPCION] desc"
                                              << "abajo" << QStringList{"2001", "2003", "2002"};
    QTest::newRow("A, B, A: A ascendente") << QList<int>{0, 1, 0} << " ORDER BY [PERIODO]"
                                           << "arriba" << QStringList{"2001", "2002", "2003"};
    QTest::newRow("A dos veces: descendente") << QList<int>{0, 0} << " ORDER BY [PERIODO] desc"
                                              << "abajo" << QStringList{"2003", "2002", "2001"};
}

void tst_clsOrdenaGrilla::alternaEntreColumnas() {
    QFETCH(QList<int>, clics);
    QFETCH(QString, clausula);
    QFETCH(QString, tag);
    for (int c : clics)
        orden.FlechaenEncabezado(*modPrincipal::BaseDatos, c);
    QCOMPARE(sentencia(), kBase + clausula);
    QCOMPARE(flecha->property("tag").toString(), tag);
    // The arrow's picture must match the Imagenes icon named by its tag, drawn at the arrow's own
    // size.
    QCOMPARE(flecha->pixmap().toImage(), Imagenes::Icono(tag).pixmap(flecha->size()).toImage());
    QTEST(periodos(), "orden");
}

void tst_clsOrdenaGrilla::quitaElUnoFinal() {
    orden.FlechaenEncabezado(*modPrincipal::BaseDatos, 1);
    QVERIFY(sentencia().endsWith(QStringLiteral(" ORDER BY [DESCRIPCION]")));
    QCOMPARE(periodos(), (QStringList{"2002", "2003", "2001"}));
}

// The arrow's right edge 10 twips inside the clicked column's, its top 15 twips below the
// grid's top; shown and in front.
void tst_clsOrdenaGrilla::flechaEnElEncabezado() {
    QHeaderView* h = grilla->horizontalHeader();
    for (int columna : {1, 0}) {
        // The column's right edge is taken in header-viewport coordinates, then mapped into the
        // screen widget, where the arrow lives.
        const int derechaColumna =
            h->viewport()
                ->mapTo(pantalla,
                        QPoint(h->sectionViewportPosition(columna) + h->sectionSize(columna), 0))
                .x();
        orden.FlechaenEncabezado(*modPrincipal::BaseDatos, columna);
        QVERIFY(flecha->isVisible());
        // QRect::right() is left + width - 1, hence the + 1.
        QCOMPARE(flecha->geometry().right() + 1, derechaColumna - Formularios::Twips(10));
        QCOMPARE(flecha->y(), grilla->y() + Formularios::Twips(15));
        // Being the last child means the arrow was raised above its siblings.
        QCOMPARE(pantalla->children().last(), flecha);
        // Within the header band of the clicked column.
        const QPoint centro = h->mapFrom(pantalla, flecha->geometry().center());
        QCOMPARE(h->logicalIndexAt(centro), columna);
    }
}

void tst_clsOrdenaGrilla::conservaLosValoresVinculados() {
    QSqlQuery q(modPrincipal::BaseDatos->db());
    QVERIFY(q.prepare(kBase + QStringLiteral(" WHERE D.PERIODO > ? ORDER BY D.PERIODO")));
    q.addBindValue(2001);
    QVERIFY(q.exec());
    modelo->setQuery(std::move(q));
    // Two clicks give descending order. Only the ORDER BY is replaced, while the WHERE clause, its
    // placeholder and the bound 2001 stay, so 2001 is still filtered out.
    orden.FlechaenEncabezado(*modPrincipal::BaseDatos, 0);
    orden.FlechaenEncabezado(*modPrincipal::BaseDatos, 0);
    QCOMPARE(sentencia(), kBase + QStringLiteral(" WHERE D.PERIODO > ? ORDER BY [PERIODO] desc"));
    QCOMPARE(periodos(), (QStringList{"2003", "2002"}));
}

void tst_clsOrdenaGrilla::sentenciaErroneaLlegaAlLlamador() {
    // The alias NOEXISTE1 becomes [NOEXISTE], which is not a column, so re-running the statement
    // fails and ErrorBase must reach the caller.
    modelo->setQuery(QStringLiteral("SELECT PERIODO, TIPOBALANCE AS NOEXISTE1 FROM DDJJ"),
                     modPrincipal::BaseDatos->db());
    QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, orden.FlechaenEncabezado(*modPrincipal::BaseDatos, 1));
}

QTEST_MAIN(tst_clsOrdenaGrilla)
#include "tst_clsOrdenaGrilla.moc"
