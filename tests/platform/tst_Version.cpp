// The program's version in its three forms, and the one form that the texts it ships carry
// wherever no other is prescribed.
#include "platform/Version.h"

#include <QFile>
#include <QtTest>

// Checks that the version's three forms agree, and that shipped texts carry only the dotted form.
class tst_Version : public QObject {
    Q_OBJECT

    static QString Leer(const QString& ruta) {
        QFile f(ruta);
        // A missing or unreadable file yields an empty string, which textosConLaMismaForma reports
        // through its isEmpty check.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void formas() {
        // Texto joins the three numbers with dots and no padding, e.g. 1, 0, 2 gives 1.0.2.
        QCOMPARE(Version::Texto(), QStringLiteral("%1.%2.%3")
                                       .arg(Version::Mayor)
                                       .arg(Version::Menor)
                                       .arg(Version::Revision));
        // ValorVersion is checked only for its length, seven characters, whatever the numbers are.
        QCOMPARE(Version::ValorVersion().size(), 7);
        // Each part is padded to two digits, e.g. 1, 0, 2 would give Pelvar010002.mdb.
        QCOMPARE(Version::NombreBaseReferencia(),
                 QStringLiteral("Pelvar%1%2%3.mdb")
                     .arg(Version::Mayor, 2, 10, QLatin1Char('0'))
                     .arg(Version::Menor, 2, 10, QLatin1Char('0'))
                     .arg(Version::Revision, 2, 10, QLatin1Char('0')));
    }

    // The start-up message of the reference data and the README name this version, and in
    // the one form.
    void textosConLaMismaForma_data() {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("frase");
        // The reference script has the database's base name with .sql in place of .mdb and lives
        // under data/reference; there the phrase ends with a period.
        QTest::newRow("mensaje de inicio")
            << QStringLiteral("data/reference/") +
                   QString(Version::NombreBaseReferencia()).replace(QLatin1String(".mdb"),
                                                                    QLatin1String(".sql"))
            << QStringLiteral("versión ") + Version::Texto() + QLatin1Char('.');
        // The README uses lower-case "version" followed by a comma.
        QTest::newRow("README") << QStringLiteral("README.md")
                                << QStringLiteral("version ") + Version::Texto() + QLatin1Char(',');
    }
    void textosConLaMismaForma() {
        QFETCH(QString, archivo);
        QFETCH(QString, frase);
        // VELMORA_SOURCE_DIR must expand to a string literal for this concatenation to compile.
        const QString texto = Leer(QStringLiteral(VELMORA_SOURCE_DIR "/") + archivo);
        // The file name is the failure message, so an empty read says which file was missing.
        QVERIFY2(!texto.isEmpty(), qPrintable(archivo));
        QVERIFY2(texto.contains(frase), qPrintable(frase));
        // Not the printed form's "1.00.02" nor the splash's "Release 2".
        const QString formulario = QStringLiteral("%1.%2.%3")
                                       .arg(Version::Mayor)
                                       .arg(Version::Menor, 2, 10, QLatin1Char('0'))
                                       .arg(Version::Revision, 2, 10, QLatin1Char('0'));
        // The revision is unpadded here, so with revision 2 this is "Release 2".
        const QString release = QStringLiteral("Release %1").arg(Version::Revision);
        // Neither competing form may appear, and the failure message names the one that was found.
        for (const QString& otra : {formulario, release})
            QVERIFY2(!texto.contains(otra), qPrintable(otra));
    }
};

QTEST_MAIN(tst_Version)
#include "tst_Version.moc"
