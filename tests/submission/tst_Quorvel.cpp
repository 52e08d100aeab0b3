// Quorvel's ordinal 2: CRC-16/CCITT-FALSE of the four texts joined, as a signed 16-bit number.
#include "submission/Quorvel.h"

#include <QtTest>

// The expected values are signed: a 16-bit result above 0x7FFF must come back negative, so each
// row's expectation is written as the unsigned value minus 65536 when needed.
class tst_Quorvel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordinal2_data();
    void ordinal2();
};

void tst_Quorvel::ordinal2_data() {
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("esperado");
    QTest::newRow("valor de control") << QStringList{"123456789", "", "", ""} << 0x29B1;
    // Splitting the same nine characters over all four texts gives the first row's value, so
    // joining the texts adds nothing between them.
    QTest::newRow("repartido en los cuatro") << QStringList{"123", "456", "78", "9"} << 0x29B1;
    QTest::newRow("nada: el valor inicial, negativo") << QStringList{"", "", "", ""} << -1;
    QTest::newRow("una letra: negativo") << QStringList{"", "", "A", ""} << 0xB915 - 65536;
    QTest::newRow("cuatro campos de 15 dígitos")
        << QStringList{"000020123456786", "000000000020030", "000027123456780", "000000000101530"}
        << 2502;
}

void tst_Quorvel::ordinal2() {
    QFETCH(QStringList, textos);
    QFETCH(int, esperado);
    // The result is widened to int so that negative expectations compare directly.
    QCOMPARE(int(quorvel::ordinal2(textos[0], textos[1], textos[2], textos[3])), esperado);
}

QTEST_GUILESS_MAIN(tst_Quorvel)
#include "tst_Quorvel.moc"
