// The separators are forced while the program runs and given back at closing.
#include "app/ConfigRegional.h"

#include <QLocale>
#include <QtTest>

using ConfigRegional::Elemento;

namespace {
// A fake platform: reads come from valores, cut to the requested length, and each write is logged
// in escrituras and stored, so a later read sees it.
class PlataformaFalsa : public ConfigRegional::Plataforma {
public:
    QMap<Elemento, QString> valores;
    QList<QPair<Elemento, QString>> escrituras;
    int LocaleUsuario() override { return 11274; }
    QString Leer(int, Elemento e, int largo) override { return valores.value(e).left(largo); }
    bool Escribir(int, Elemento e, const QString& v) override {
        escrituras << qMakePair(e, v);
        valores[e] = v;
        return true;
    }
};
} // namespace

class tst_ConfigRegional : public QObject {
    Q_OBJECT
private slots:
    // Uninstalls the fake after each test, so elProcesoFormateaConComaYPunto runs without it.
    void cleanup() { ConfigRegional::FijarPlataforma(nullptr); }

    // Each row gives the separators read before forcing and whether closing writes them back; only
    // the comma/dot and dot/comma pairs are written back.
    void restaura_data() {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("miles");
        QTest::addColumn<bool>("restaura");
        QTest::newRow("coma y punto") << "," << "." << true;
        QTest::newRow("punto y coma") << "." << "," << true;
        QTest::newRow("miles en blanco") << "," << " " << false;
        QTest::newRow("miles apóstrofo") << "." << "'" << false;
        QTest::newRow("lectura vacía") << "." << "" << false;
    }
    void restaura() {
        QFETCH(QString, decimal);
        QFETCH(QString, miles);
        QFETCH(bool, restaura);
        PlataformaFalsa p;
        p.valores = {{Elemento::Decimal, decimal}, {Elemento::DecimalMoneda, decimal},
                     {Elemento::Miles, miles}, {Elemento::MilesMoneda, miles}};
        ConfigRegional::FijarPlataforma(&p);
        ConfigRegional::FijarConfigRegional();
        // Forcing writes a comma decimal and a dot thousands separator, plain and then currency,
        // in that order, whatever was read.
        QCOMPARE(p.escrituras,
                 (QList<QPair<Elemento, QString>>{{Elemento::Decimal, ","},
                                                  {Elemento::Miles, "."},
                                                  {Elemento::DecimalMoneda, ","},
                                                  {Elemento::MilesMoneda, "."}}));
        p.escrituras.clear();
        ConfigRegional::RestaurarConfigRegional();
        // Restoring writes back the values read at forcing, in the same element order.
        if (restaura) {
            QCOMPARE(p.escrituras, (QList<QPair<Elemento, QString>>{{Elemento::Decimal, decimal},
                                                                    {Elemento::Miles, miles},
                                                                    {Elemento::DecimalMoneda, decimal},
                                                                    {Elemento::MilesMoneda, miles}}));
        } else {
            // Nothing is written, so the forced dot stays the thousands separator after closing.
            QVERIFY(p.escrituras.isEmpty());
            QCOMPARE(p.valores.value(Elemento::Miles), QString("."));
        }
    }

    void elProcesoFormateaConComaYPunto() {
        ConfigRegional::FijarConfigRegional();
        // With the separators forced, the process's default locale formats 1234567.5 as
        // "1.234.567,50" and reads "1.234,5" as 1234.5.
        QCOMPARE(QLocale().toString(1234567.5, 'f', 2), QString("1.234.567,50"));
        QCOMPARE(QLocale().toDouble("1.234,5"), 1234.5);
        ConfigRegional::RestaurarConfigRegional();
    }
};

QTEST_GUILESS_MAIN(tst_ConfigRegional)
#include "tst_ConfigRegional.moc"
