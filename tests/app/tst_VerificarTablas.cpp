// The reference tables' checksum guards the shipped reference data.
#include "Instalacion.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"

#include <QtTest>

using namespace modPrincipal;

class tst_VerificarTablas : public QObject {
    Q_OBJECT
private slots:
    void losDatosComoSeEntreganPasan() {
        Instalacion inst(false);
        inst.Preparar();
        QCOMPARE(CrcTablasReferencia(*BaseDatos), SumaTablasReferencia);
        QVERIFY(VerificarTablas());
    }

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
        BaseDatos->EliminarVinculo("Secuencia");
        BaseDatos->Ejecutar("DETACH DATABASE vinculo0");
        QCOMPARE(CrcTablasReferencia(*BaseDatos), QString("Falta tabla 0"));
        QVERIFY(!VerificarTablas());
    }
};

QTEST_GUILESS_MAIN(tst_VerificarTablas)
#include "tst_VerificarTablas.moc"
