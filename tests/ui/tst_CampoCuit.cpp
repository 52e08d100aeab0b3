/*
 * Checks the CUIT field along three paths: Validar on text set by the program under a mask of
 * admitted kinds, the text that keystrokes leave with dashes on or off, and the tooltip that is
 * swapped for the error text while the content is refused. Each test builds its own CampoCuit, so
 * no state carries between rows. In textoDeError the tooltip is checked after each change of text
 * and after each change of admitted kinds, so the field is expected to re-validate on both.
 */
#include "ui/CampoCuit.h"

#include <QtTest>

// The CUIT field as the accountant's screen uses it: kinds admitted, dashes, error text.
class tst_CampoCuit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validar_data();
    void validar();
    void tecleo_data();
    void tecleo();
    void vacioEsNadaIngresado();
    void textoDeError();
};

namespace {
// Bitwise OR of the two natural-person kind flags, passed to FijarAdmitidos as the accountant's
// mask; kJuridicas does the same for the two legal-person flags.
const unsigned kFisicas = Cuit::FisicaNacional | Cuit::FisicaExtranjera;
const unsigned kJuridicas = Cuit::JuridicaNacional | Cuit::JuridicaExtranjera;
} // namespace

// Each row gives a text, a mask of admitted kinds and whether Validar should accept it; the mask
// column is unsigned so rows can pass ORed flags or a plain 0u.
void tst_CampoCuit::validar_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<unsigned>("admitidos");
    QTest::addColumn<bool>("valido");
    // Every kind, admitted by all four switches.
    QTest::newRow("20 física nacional") << "20-12345678-6" << unsigned(Cuit::Todos) << true;
    QTest::newRow("23 física nacional") << "23-12345678-5" << unsigned(Cuit::Todos) << true;
    QTest::newRow("24 física nacional") << "24-12345678-1" << unsigned(Cuit::Todos) << true;
    QTest::newRow("27 física nacional") << "27-12345678-0" << unsigned(Cuit::Todos) << true;
    QTest::newRow("30 jurídica nacional") << "30-71234567-1" << unsigned(Cuit::Todos) << true;
    QTest::newRow("33 jurídica nacional") << "33-12345678-0" << unsigned(Cuit::Todos) << true;
    QTest::newRow("34 jurídica nacional") << "34-12345678-7" << unsigned(Cuit::Todos) << true;
    QTest::newRow("50 física extranjera") << "50-12345678-2" << unsigned(Cuit::Todos) << true;
    QTest::newRow("55 jurídica extranjera") << "55-12345678-4" << unsigned(Cuit::Todos) << true;
    // The first row's digits without dashes: the bare eleven-digit form must validate too.
    QTest::newRow("sin guiones") << "20123456786" << unsigned(Cuit::Todos) << true;
    // The accountant's field refuses legal persons...
    QTest::newRow("contador: física") << "20-12345678-6" << kFisicas << true;
    QTest::newRow("contador: física extranjera") << "50-12345678-2" << kFisicas << true;
    QTest::newRow("contador: jurídica") << "30-71234567-1" << kFisicas << false;
    QTest::newRow("contador: jurídica extranjera") << "55-12345678-4" << kFisicas << false;
    // ...the firm's refuses natural persons.
    QTest::newRow("estudio: jurídica") << "30-71234567-1" << kJuridicas << true;
    QTest::newRow("estudio: jurídica extranjera") << "55-12345678-4" << kJuridicas << true;
    QTest::newRow("estudio: física") << "27-12345678-0" << kJuridicas << false;
    QTest::newRow("estudio: física extranjera") << "50-12345678-2" << kJuridicas << false;
    // A valid natural national CUIT is refused when only the foreign kinds are admitted, so the
    // mask is checked per kind flag, not just natural versus legal.
    QTest::newRow("solo extranjeras")
        << "20-12345678-6" << unsigned(Cuit::FisicaExtranjera | Cuit::JuridicaExtranjera) << false;
    QTest::newRow("ninguna admitida") << "20-12345678-6" << 0u << false;
    // Wrong check digit, unknown prefix, bad shapes.
    QTest::newRow("dígito verificador erróneo")
        << "20-12345678-7" << unsigned(Cuit::Todos) << false;
    QTest::newRow("prefijo 21") << "21-12345678-2" << unsigned(Cuit::Todos) << false;
    QTest::newRow("prefijo 40") << "40-12345678-7" << unsigned(Cuit::Todos) << false;
    // One digit short of eleven.
    QTest::newRow("diez dígitos") << "2012345678" << unsigned(Cuit::Todos) << false;
    // The same eleven digits as a valid row, with the first dash moved: dash positions are
    // checked, not just stripped.
    QTest::newRow("guiones mal puestos") << "201-2345678-6" << unsigned(Cuit::Todos) << false;
    QTest::newRow("vacío") << "" << unsigned(Cuit::Todos) << false;
}

void tst_CampoCuit::validar() {
    QFETCH(QString, texto);
    QFETCH(unsigned, admitidos);
    CampoCuit c;
    // The mask is set before the text, so Validar sees the intended kinds.
    c.FijarAdmitidos(admitidos);
    c.setText(texto);
    QTEST(c.Validar(), "valido");
}

// With guiones on, eleven digits come out grouped as 2-8-1; with it off, typed dashes are dropped;
// letters and blanks never enter.
void tst_CampoCuit::tecleo_data() {
    QTest::addColumn<bool>("guiones");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("texto");
    QTest::newRow("con guiones") << true << "20123456786"
                                 << "20-12345678-6";
    QTest::newRow("con guiones, ya tecleados") << true << "20-12345678-6"
                                               << "20-12345678-6";
    QTest::newRow("sin guiones") << false << "20123456786"
                                 << "20123456786";
    QTest::newRow("sin guiones, tecleados con guiones") << false << "20-12345678-6"
                                                        << "20123456786";
    QTest::newRow("letras y blancos no entran") << true << "20a 1234b5678c6"
                                                << "20-12345678-6";
    // A partial number gets no dashes, not even after its first two digits.
    QTest::newRow("incompleto queda como está") << true << "2012345"
                                                << "2012345";
}

void tst_CampoCuit::tecleo() {
    QFETCH(bool, guiones);
    QFETCH(QString, tecleado);
    CampoCuit c;
    c.FijarGuiones(guiones);
    // Shown and focused so keyClicks go through the same key handling that a user's typing does.
    c.show();
    c.setFocus();
    QTest::keyClicks(&c, tecleado);
    QTEST(c.text(), "texto");
}

// A fresh field and a cleared one both read as a null QString, and an empty field never validates.
void tst_CampoCuit::vacioEsNadaIngresado() {
    CampoCuit c;
    QCOMPARE(c.text(), QString());
    c.setText(QStringLiteral("20-12345678-6"));
    c.clear();
    QCOMPARE(c.text(), QString());
    QVERIFY(!c.Validar());
}

// The tooltip set by the caller is the normal text and is replaced by FijarTextoError's text while
// the content is refused; Admitir switches one kind at a time and Admite reads it back.
void tst_CampoCuit::textoDeError() {
    CampoCuit c;
    c.setToolTip(QStringLiteral("CUIT del contador"));
    c.FijarTextoError(QStringLiteral("CUIT inválida"));
    c.Admitir(Cuit::JuridicaNacional, false);
    c.Admitir(Cuit::JuridicaExtranjera, false);
    QVERIFY(!c.Admite(Cuit::JuridicaNacional));
    QVERIFY(c.Admite(Cuit::FisicaNacional));
    c.setText(QStringLiteral("30-71234567-1"));
    QCOMPARE(c.toolTip(), QStringLiteral("CUIT inválida"));
    c.setText(QStringLiteral("20-12345678-6"));
    QCOMPARE(c.toolTip(), QStringLiteral("CUIT del contador"));
    // Dropping the kind of the CUIT already shown flips the tooltip with no new setText.
    c.Admitir(Cuit::FisicaNacional, false);
    QCOMPARE(c.toolTip(), QStringLiteral("CUIT inválida"));
}

QTEST_MAIN(tst_CampoCuit)
#include "tst_CampoCuit.moc"
