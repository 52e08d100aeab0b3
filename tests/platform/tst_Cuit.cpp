// The CUIT test shared by the CUIT field and the submission file.
#include "platform/Cuit.h"

#include <QtTest>

class tst_Cuit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void esValido_data();
    void esValido();
};

void tst_Cuit::esValido_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<unsigned>("admitidos");
    QTest::addColumn<bool>("valido");
    // Valid reference number; the rows that follow change its check digit.
    QTest::newRow("física nacional") << "20123456786" << unsigned(Cuit::Todos) << true;
    QTest::newRow("con guiones") << "27-12345678-0" << unsigned(Cuit::Todos) << true;
    // A remainder of 0 gives 11 - 0 = 11, which must come out as check digit 0.
    QTest::newRow("dígito calculado 0 (resto 0)") << "20123456700" << unsigned(Cuit::Todos)
                                                  << true;
    // Same first ten digits as the reference row, with its check digit 6 written as 0.
    QTest::newRow("dígito erróneo") << "20123456780" << unsigned(Cuit::Todos) << false;
    // 11 - (suma mod 11) = 10 has no check digit: every such CUIT is invalid.
    for (int dv = 0; dv <= 9; ++dv)
        QTest::addRow("dígito calculado 10, escrito %d", dv)
            << QStringLiteral("2012345676%1").arg(dv) << unsigned(Cuit::Todos) << false;
    // A prefix-30 number whose computed digit is 10 is refused too, so that rule does not depend
    // on the prefix.
    QTest::newRow("jurídica con dígito calculado 10")
        << "30712345689" << unsigned(Cuit::Todos) << false;
    // Refused by the admitted set alone: only FisicaNacional is allowed here.
    QTest::newRow("jurídica no admitida")
        << "30123456781" << unsigned(Cuit::FisicaNacional) << false;
    QTest::newRow("prefijo desconocido") << "99123456781" << unsigned(Cuit::Todos) << false;
    // A letter O stands in the second position, so the text holds a non-digit.
    QTest::newRow("letras") << "2O123456786" << unsigned(Cuit::Todos) << false;
}

void tst_Cuit::esValido() {
    QFETCH(QString, texto);
    QFETCH(unsigned, admitidos);
    QFETCH(bool, valido);
    QCOMPARE(Cuit::EsValido(texto, admitidos), valido);
}

QTEST_GUILESS_MAIN(tst_Cuit)
#include "tst_Cuit.moc"
