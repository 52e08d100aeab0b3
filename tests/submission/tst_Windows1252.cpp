// Text as the submission file carries it: one Windows-1252 byte per character.
#include "submission/Windows1252.h"

#include <QStringDecoder>
#include <QtTest>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// A text with characters a plain literal cannot carry (NUL, lone surrogates).
QString Texto(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

} // namespace

class tst_Windows1252 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codificar_data();
    void codificar();
    void deAcuerdoConElSistema();
};

void tst_Windows1252::codificar_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("vacío") << QString() << QByteArray();
    QTest::newRow("ASCII") << "01 Abc-xyz/09~" << QByteArray("01 Abc-xyz/09~");
    QTest::newRow("letras del castellano")
        << "ÁÉÍÓÚÜÑáéíóúüñ¿¡ºª"
        << QByteArray("\xC1\xC9\xCD\xD3\xDA\xDC\xD1\xE1\xE9\xED\xF3\xFA\xFC"
                      "\xF1\xBF\xA1\xBA\xAA");
    QTest::newRow("los de 80 a 9F") << "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"
                                    << QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C"
                                                  "\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A"
                                                  "\x9B\x9C\x9E\x9F");
    QTest::newRow("blanco duro y ÿ") << Texto(u"\u00A0\u00FF"sv) << QByteArray("\xA0\xFF");
    QTest::newRow("controles C1: fuera") << Texto(u"\u0081\u008D\u009D"sv) << QByteArray("???");
    QTest::newRow("otras escrituras: fuera") << "Łódź 李 Ω"
                                             << QByteArray("?\xF3"
                                                           "d? ? ?");
    QTest::newRow("par sustituto: un solo ?") << "a😀b" << QByteArray("a?b");
    QTest::newRow("sustitutos sueltos") << Texto(u"x\xD800y\xDC00"sv) << QByteArray("x?y?");
    QTest::newRow("controles sin cambio") << Texto(u"\n\r\t\x01"sv) << QByteArray("\n\r\t\x01");
}

void tst_Windows1252::codificar() {
    QFETCH(QString, texto);
    QFETCH(QByteArray, esperado);
    QCOMPARE(Windows1252::Codificar(texto), esperado);
}

// Where the system carries a Windows-1252 converter, every byte that it decodes to a
// character of the code page is written back as the same byte.
void tst_Windows1252::deAcuerdoConElSistema() {
    QStringDecoder sistema("windows-1252");
    if (!sistema.isValid())
        QSKIP("this Qt build has no Windows-1252 converter");
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue; // undefined in the code page
        const QByteArray byte(1, char(b));
        const QString caracter = sistema.decode(byte);
        QCOMPARE(Windows1252::Codificar(caracter), byte);
    }
}

QTEST_GUILESS_MAIN(tst_Windows1252)
#include "tst_Windows1252.moc"
