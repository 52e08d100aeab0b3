// The verifier number of a declaration.
#include "records/ClaveDDJJ.h"
#include "submission/Verificador.h"

#include <QtTest>

// Each test function stores the keys with declaracion() and then asks for the number through the
// two-argument wrapper. cleanup() empties the keys between test functions.
class tst_Verificador : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void casos_data();
    void casos();
    void guionesDelContador_data();
    void guionesDelContador();
    void declaracionDada_data();
    void declaracionDada();
    void primerDigito_data();
    void primerDigito();

private:
    // The rows hold the sequence as an int, so the caller narrows it to qint16 before it is stored
    // here.
    void declaracion(const QString& cuit, qint32 periodo, qint16 secuencia);
    // The number of the declaration given last.
    QString ObtenerNroVerificador(const QString& contador, const QString& hora) const;

    // Holds the keys of the current case. It is reset to an empty ClaveDDJJ after every test
    // function, so a case that sets no keys does not read the keys of the case before it.
    ClaveDDJJ declaracion_;
};

void tst_Verificador::cleanup() {
    declaracion_ = {};
}

void tst_Verificador::declaracion(const QString& cuit, qint32 periodo, qint16 secuencia) {
    declaracion_ = {cuit, periodo, secuencia};
}

QString tst_Verificador::ObtenerNroVerificador(const QString& contador,
                                               const QString& hora) const {
    // Passes the stored CUIT, period and sequence unchanged. The wrapper only adds the keys to the
    // library call.
    return Verificador::ObtenerNroVerificador(declaracion_.cuit, declaracion_.periodo,
                                              declaracion_.secuencia, contador, hora);
}

void tst_Verificador::casos_data() {
    QTest::addColumn<QString>("cuit");
    QTest::addColumn<int>("periodo");
    QTest::addColumn<int>("secuencia");
    QTest::addColumn<QString>("contador");
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QString>("esperado");
    // The expected number is compared as six-character text, so leading zeros such as the one in
    // "034239" count.
    QTest::newRow("original") << "20123456786" << 2003 << 0 << "27123456780"
                              << "101530"
                              << "502502";
    // Differs from the first row only by the hyphens in the taxpayer's CUIT and expects the same
    // "502502", so those hyphens do not change the number.
    QTest::newRow("CUIT de la línea de órdenes con guiones")
        << "20-12345678-6" << 2003 << 0 << "27123456780"
        << "101530"
        << "502502";
    // Differs from the first row by sequence 1 instead of 0 and a hyphenated counter, and the
    // result moves from "502502" to "534799".
    QTest::newRow("rectificativa: respuesta negativa")
        << "20123456786" << 2003 << 1 << "27-12345678-0"
        << "101530"
        << "534799";
    QTest::newRow("persona jurídica") << "30123456781" << 2004 << 2 << "20123456786"
                                      << "235959"
                                      << "907350";
    // A taxpayer CUIT with no digits at all still gives a six-character number rather than a
    // failure.
    QTest::newRow("CUIT del contribuyente que no es número") << "abc" << 2003 << 0 << "27123456780"
                                                             << "000000"
                                                             << "034239";
    QTest::newRow("contador vacío") << "20123456786" << 2003 << 0 << ""
                                    << "120045"
                                    << "050561";
    // This row and the next hold the same digits, with and without hyphens, yet expect "810745"
    // and "815718". The rule that a hyphenated counter gives the same number as a plain one
    // (checked in guionesDelContador) does not hold for this counter.
    QTest::newRow("contador inválido con guiones: ceros")
        << "20123456786" << 2003 << 0 << "20-12345678-0"
        << "090807"
        << "810745";
    QTest::newRow("contador inválido sin guiones: sus dígitos")
        << "20123456786" << 2003 << 0 << "20123456780"
        << "090807"
        << "815718";
}

void tst_Verificador::casos() {
    QFETCH(QString, cuit);
    QFETCH(int, periodo);
    QFETCH(int, secuencia);
    QFETCH(QString, contador);
    QFETCH(QString, hora);
    QFETCH(QString, esperado);
    // The sequence travels as int through the table, so it is narrowed here.
    declaracion(cuit, periodo, qint16(secuencia));
    QCOMPARE(ObtenerNroVerificador(contador, hora), esperado);
}

void tst_Verificador::guionesDelContador_data() {
    QTest::addColumn<QString>("conGuiones");
    QTest::addColumn<QString>("hora");
    QTest::newRow("27") << "27-12345678-0"
                        << "101530";
    QTest::newRow("20") << "20-12345678-6"
                        << "000000";
    QTest::newRow("23") << "23-12345678-5"
                        << "235959";
    QTest::newRow("50") << "50-12345678-2"
                        << "123456";
}

void tst_Verificador::guionesDelContador() {
    QFETCH(QString, conGuiones);
    QFETCH(QString, hora);
    declaracion("30123456781", 2005, 0);
    // The copy keeps conGuiones intact, because QString::remove changes the string in place; every
    // '-' is dropped.
    const QString sinGuiones = QString(conGuiones).remove('-');
    // There is no fixed expected value: the only check is that both spellings of a counter give
    // the same number.
    QCOMPARE(ObtenerNroVerificador(conGuiones, hora), ObtenerNroVerificador(sinGuiones, hora));
}

// A declaration given by its keys, whatever the working state holds; the documented
// example and the declaration without a creation time (counted as 00:00:00).
void tst_Verificador::declaracionDada_data() {
    QTest::addColumn<QDateTime>("hora");
    QTest::addColumn<QString>("hhmmss");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("ejemplo documentado")
        << QDateTime(QDate(2006, 3, 15), QTime(14, 27, 9)) << "142709" << "722223";
    QTest::newRow("sin hora") << QDateTime() << "000000" << "025528";
}

void tst_Verificador::declaracionDada() {
    QFETCH(QDateTime, hora);
    QFETCH(QString, hhmmss);
    QFETCH(QString, esperado);
    // These keys differ from those passed to the two direct calls below. Both calls expect the
    // same number, so neither of them reads declaracion_.
    declaracion("20123456786", 2003, 1);
    // HoraVerificador writes the time as hhmmss, and a null QDateTime comes out as "000000".
    QCOMPARE(Verificador::HoraVerificador(hora), hhmmss);
    // Takes the time as a QDateTime and a hyphenated counter, while the next call takes the hhmmss
    // text and the plain counter; both must give the same number.
    QCOMPARE(Verificador::NroVerificadorDeclaracion("30704155294", 2005, 0, "20-12345678-6", hora),
             esperado);
    QCOMPARE(Verificador::ObtenerNroVerificador("30704155294", 2005, 0, "20123456786", hhmmss),
             esperado);
}

void tst_Verificador::primerDigito_data() {
    QTest::addColumn<QString>("hora");
    for (const char* h : {"000000", "101530", "120945", "235959", "071203"})
        QTest::newRow(h) << QString(h);
}

void tst_Verificador::primerDigito() {
    QFETCH(QString, hora);
    declaracion("20123456786", 2003, 0);
    const QString numero = ObtenerNroVerificador("27123456780", hora);
    // Six characters for every time of day, "000000" and "235959" included.
    QCOMPARE(numero.size(), 6);
    // The first digit is the fourth character of the time. For example, "101530" gives '5', which
    // matches "502502" in casos.
    QCOMPARE(numero.at(0), hora.at(3));
}

QTEST_GUILESS_MAIN(tst_Verificador)
#include "tst_Verificador.moc"
