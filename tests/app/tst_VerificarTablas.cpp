// The reference tables' checksum guards the shipped reference data.
#include "Instalacion.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"

#include "platform/Conexion.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace modPrincipal;

// Each slot checks CrcTablasReferencia against SumaTablasReferencia, the checksum the program
// carries. It runs either on a prepared installation or on a copy of the reference data rebuilt
// from its SQL source.
class tst_VerificarTablas : public QObject {
    Q_OBJECT
private slots:
    // Instalacion(false) followed by Preparar() leaves BaseDatos open on a fresh installation. The
    // computed checksum must equal the carried one, and VerificarTablas must agree.
    void losDatosComoSeEntreganPasan() {
        Instalacion inst(false);
        inst.Preparar();
        QCOMPARE(CrcTablasReferencia(*BaseDatos), SumaTablasReferencia);
        QVERIFY(VerificarTablas());
    }

    // The value the program carries is the checksum of the reference data as written in
    // its source, rebuilt here apart from the build's own copy: a row added to the data moves
    // both together.
    void laFuenteDeLosDatosDaLaSumaQueSeLleva() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ruta = dir.filePath(QStringLiteral("referencia.mdb"));
        const QStringList fuentes =
            QDir(QStringLiteral(VELMORA_SOURCE_DIR "/data/reference"))
                .entryList({QStringLiteral("Pelvar*.sql")}, QDir::Files);
        // Exactly one Pelvar*.sql file must sit in the source's reference folder. With none or
        // several, the slot stops here before loading anything.
        QCOMPARE(fuentes.size(), 1);
        Instalacion::CargarSql(QStringLiteral(VELMORA_SOURCE_DIR "/data/reference/") +
                                   fuentes.first(),
                               ruta);
        auto base = plataforma::Conexion::Abrir(ruta, plataforma::Conexion::Modo::SoloLectura,
                                                plataforma::Conexion::Adjuntos::SinAdjuntar);
        // The carried sum must be four to eight uppercase hexadecimal digits, so an empty or
        // lowercase value fails before the real comparison.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{4,8}$"))
                    .match(SumaTablasReferencia)
                    .hasMatch());
        QCOMPARE(CrcTablasReferencia(*base), SumaTablasReferencia);
        base->Cerrar();
    }

    // Each row is one edit to the reference data, paired with whether VerificarTablas should still
    // pass. Only the first row passes: a letter swapped inside a DESCRIPCION text is expected to
    // leave the check satisfied. A changed date, a changed code and an extra row must each make it
    // fail.
    void cambios_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("pasa");
        QTest::newRow("una letra por otra") << "UPDATE Consejos SET DESCRIPCION = replace("
                                               "DESCRIPCION, 'a', 'e') WHERE CODIGO = 3"
                                            << true;
        QTest::newRow("un dígito cambiado") << "UPDATE Vencimientos SET VENCIMIENTO = "
                                               "'2031-05-24' WHERE DIGITOVERIF = 2 AND "
                                               "CIERREESTADOS = 203012"
                                            << false;
        QTest::newRow("un código cambiado") << "UPDATE SociedadLibros SET LIBROSOCIETARIO = 20 "
                                               "WHERE FORMAJURIDICA = 87 AND LIBROSOCIETARIO = 10"
                                            << false;
        QTest::newRow("una fila de más") << "INSERT INTO TipoBalance VALUES (9, 'Especial')"
                                         << false;
    }
    void cambios() {
        QFETCH(QString, sql);
        QFETCH(bool, pasa);
        Instalacion inst(false);
        inst.Preparar();
        BaseDatos->Ejecutar(sql);
        QCOMPARE(VerificarTablas(), pasa);
    }

    void unaTablaQueFalta() {
        Instalacion inst(false);
        inst.Preparar();
        // Removing the Secuencia link and detaching vinculo0 leaves table 0 of the checked set
        // unreachable. CrcTablasReferencia then returns the text "Falta tabla 0" in place of a
        // sum, and the verification fails.
        BaseDatos->EliminarVinculo("Secuencia");
        BaseDatos->Ejecutar("DETACH DATABASE vinculo0");
        QCOMPARE(CrcTablasReferencia(*BaseDatos), QString("Falta tabla 0"));
        QVERIFY(!VerificarTablas());
    }
};

QTEST_GUILESS_MAIN(tst_VerificarTablas)
#include "tst_VerificarTablas.moc"
