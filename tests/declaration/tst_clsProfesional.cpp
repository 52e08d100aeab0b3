// The accountant's record of a declaration, without a screen.
#include "PruebaInstalacion.h"
#include "declaration/clsProfesional.h"
#include "platform/ErrorBase.h"
#include "state/modPrincipal.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

const QString kCuit = QStringLiteral("20274589133");

// Counts every PROFESIONAL row, whatever its key.
int Filas() {
    return modPrincipal::BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM PROFESIONAL"))
        .toInt();
}

// Sets every field except the name to fixed values. Tomo and folio start at 0, and
// laFilaGrabadaQuedaActual then edits them to 12 and 34.
void Llenar(clsProfesional& p, const QString& nombre) {
    p.setProfesional(nombre);
    p.setCuitContador(QStringLiteral("20-12345678-6"));
    p.setCuitEstudio(QStringLiteral("30-71234560-4"));
    p.setConsejo(5);
    p.setTomo(0);
    p.setFolio(0);
    p.setNumero(123456);
}

} // namespace

class tst_clsProfesional : public PruebaInstalacion {
    Q_OBJECT

public:
    tst_clsProfesional() : PruebaInstalacion(kCuit) {}

private Q_SLOTS:
    // A failed Inicializar leaves the fields empty: no name and number 0.
    void sinFilaDevuelveFalso() {
        clsProfesional p;
        QVERIFY(!p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        QCOMPARE(p.profesional(), QString());
        QCOMPARE(p.numero(), 0);
    }

    // Checks every stored column through toString, so integer and text columns compare the same
    // way. ESTUDIO is stored as 0 although no setter for it is called.
    void grabarNuevaFilaYLeerla() {
        clsProfesional p;
        QVERIFY(!p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        Llenar(p, QStringLiteral("Gómez, Ana María"));
        p.Grabar();

        QSqlQuery q = modPrincipal::BaseDatos->Ejecutar(QStringLiteral(
            "SELECT CUIT, PERIODO, SECUENCIA, TIPOBALANCE, PROFESIONAL, CUITCONTADOR, "
            "CUITESTUDIO, CONSEJO, TOMO, FOLIO, NUMERO, ESTUDIO FROM PROFESIONAL"));
        QVERIFY(q.next());
        const QVariantList esperado{kCuit,
                                    2004,
                                    1,
                                    1,
                                    QStringLiteral("Gómez, Ana María"),
                                    QStringLiteral("20-12345678-6"),
                                    QStringLiteral("30-71234560-4"),
                                    5,
                                    0,
                                    0,
                                    123456,
                                    0};
        for (int i = 0; i < esperado.size(); ++i)
            QCOMPARE(q.value(i).toString(), esperado.at(i).toString());
        QVERIFY(!q.next());

        clsProfesional leido;
        QVERIFY(leido.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        QCOMPARE(leido.profesional(), QStringLiteral("Gómez, Ana María"));
        QCOMPARE(leido.CuitContador(), QStringLiteral("20-12345678-6"));
        QCOMPARE(leido.CuitEstudio(), QStringLiteral("30-71234560-4"));
        QCOMPARE(leido.Consejo(), qint16(5));
        QCOMPARE(leido.Tomo(), qint16(0));
        QCOMPARE(leido.Folio(), qint16(0));
        QCOMPARE(leido.numero(), 123456);
        QCOMPARE(leido.Estudio(), qint16(0));
    }

    // After a save the row just written is current, so it can be edited and deleted.
    void laFilaGrabadaQuedaActual() {
        clsProfesional p;
        p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        Llenar(p, QStringLiteral("Primero"));
        p.Grabar();
        // Modificar is called right after the insert, without a new Inicializar, and the edit
        // still lands on that row; the count stays at 1.
        p.Modificar();
        p.setProfesional(QStringLiteral("Segundo"));
        p.setTomo(12);
        p.setFolio(34);
        p.setNumero(0);
        p.Grabar();
        QCOMPARE(Filas(), 1);

        clsProfesional leido;
        QVERIFY(leido.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        QCOMPARE(leido.profesional(), QStringLiteral("Segundo"));
        QCOMPARE(leido.Tomo(), qint16(12));
        QCOMPARE(leido.Folio(), qint16(34));
        QCOMPARE(leido.numero(), 0);

        // The same object can then delete the edited row.
        p.Eliminar();
        QCOMPARE(Filas(), 0);
    }

    // An edit saves once; the next save adds again, which the key refuses for one declaration.
    void grabarEnEdicionVuelveAlAlta() {
        clsProfesional p;
        p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        Llenar(p, QStringLiteral("Uno"));
        p.Grabar();
        p.Modificar();
        p.Grabar();
        // The third Grabar inserts again for the same declaration. The key refuses it, ErrorBase
        // is thrown, and only one row remains.
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, p.Grabar());
        QCOMPARE(Filas(), 1);
    }

    void eliminarSoloLaDeLaDeclaracion() {
        // Saves one record for 2003 and one for 2004, each named after its period.
        for (qint32 periodo : {2003, 2004}) {
            clsProfesional p;
            p.Inicializar(*modPrincipal::BaseDatos, {kCuit, periodo, 1, 1});
            Llenar(p, QString::number(periodo));
            p.Grabar();
        }
        clsProfesional p;
        QVERIFY(p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        p.Eliminar();
        // A fresh object no longer finds the 2004 record, while the 2003 one keeps its name.
        QVERIFY(!clsProfesional().Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1}));
        clsProfesional otro;
        QVERIFY(otro.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2003, 1, 1}));
        QCOMPARE(otro.profesional(), QStringLiteral("2003"));
    }

    // Deleting when no row exists throws ErrorBase.
    void eliminarSinFilaFalla() {
        clsProfesional p;
        p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, p.Eliminar());
    }

    // A 51-character name makes Grabar throw, and no row is written.
    void nadaFueraDeLimitesLlegaALaTabla() {
        clsProfesional p;
        p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        Llenar(p, QString(51, QLatin1Char('x')));
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, p.Grabar());
        QCOMPARE(Filas(), 0);
    }

    // CargarConsejos returns one entry per row of Consejos, with codes strictly increasing from 0
    // and no repeats.
    void consejosPorCodigo() {
        const QList<DatosConsejo> consejos = clsProfesional::CargarConsejos(*modPrincipal::BaseDatos);
        QCOMPARE(consejos.size(),
                 modPrincipal::BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM Consejos"))
                     .toInt());
        QCOMPARE(consejos.first().codigo, qint16(0));
        QCOMPARE(consejos.first().descripcion, QStringLiteral("Ciudad Autónoma de Buenos Aires"));
        for (int i = 1; i < consejos.size(); ++i)
            QVERIFY(consejos.at(i - 1).codigo < consejos.at(i).codigo);
    }

    // ObtenerLugar gives the name of the council whose code was set with setConsejo.
    void obtenerLugar_data() {
        QTest::addColumn<int>("consejo");
        QTest::addColumn<QString>("lugar");
        QTest::newRow("0") << 0 << QStringLiteral("Ciudad Autónoma de Buenos Aires");
        QTest::newRow("5") << 5 << QStringLiteral("Córdoba");
    }
    void obtenerLugar() {
        QFETCH(int, consejo);
        QFETCH(QString, lugar);
        clsProfesional p;
        p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        p.setConsejo(qint16(consejo));
        QCOMPARE(p.ObtenerLugar(), lugar);
    }

    // A council code that is not in the table makes ObtenerLugar throw ErrorBase instead of
    // returning an empty name.
    void obtenerLugarDeUnConsejoInexistenteFalla() {
        clsProfesional p;
        p.Inicializar(*modPrincipal::BaseDatos, {kCuit, 2004, 1, 1});
        p.setConsejo(99);
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, p.ObtenerLugar());
    }
};

QTEST_GUILESS_MAIN(tst_clsProfesional)
#include "tst_clsProfesional.moc"
