// The description of the application database's tables, and the section record that works
// from it by column name.
#include "Instalacion.h"
#include "platform/ErrorBase.h"
#include "records/Esquema.h"
#include "records/RegistroSeccion.h"
#include "state/modPrincipal.h"

#include <QtTest>

namespace {

const ClaveDDJJ kClave{QStringLiteral("20274589133"), 2010, 0, 1};

// A record over OTROS that writes and reads whatever it is handed.
class RegistroOtros : public RegistroSeccion {
public:
    RegistroOtros() : RegistroSeccion(QStringLiteral("OTROS")) {}
    using RegistroSeccion::Actualizar;
    using RegistroSeccion::columnas;
    using RegistroSeccion::InicializarPrimeraFila;
    using RegistroSeccion::Insertar;
    using RegistroSeccion::LeerFila;
};

} // namespace

class tst_Esquema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anchos_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("ancho");
        QTest::newRow("nombre del contador") << "PROFESIONAL" << "PROFESIONAL" << 50;
        QTest::newRow("correo") << "DDJJ" << "EMAIL" << 50;
        QTest::newRow("sin distinguir mayúsculas") << "detallelibros" << "NombreLibro" << 20;
        QTest::newRow("una clave") << "NOTAS" << "CUIT" << 13;
        QTest::newRow("un número no tiene ancho") << "LIBROS" << "LEY" << 0;
    }
    void anchos() {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QTEST(Esquema::Ancho(tabla, columna), "ancho");
    }

    void columnasSinLasClaves() {
        QCOMPARE(Esquema::Columnas("OTROS"), (QStringList{"FORMULARIO", "NVERIFICADOR", "MONEDA"}));
        QCOMPARE(Esquema::Columnas("NOTAS"), (QStringList{"ORDEN", "DETALLE"}));
        // a table that is no declaration's keeps every column
        QCOMPARE(Esquema::Columnas("verDB_EXE"), QStringList{"version"});
        QCOMPARE(Esquema::De("temp").nombre, QString("TEMP"));
    }

    void unNombreQueNoEstaEsUnError() {
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, Esquema::De("NINGUNA"));
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, Esquema::Ancho("OTROS", "NINGUNA"));
    }

    // Values go by name: what is left out takes the column's default, a name that is not a
    // column of the table is refused before anything is written.
    void unRegistroEscribeYLeePorNombre() {
        Instalacion inst;
        inst.Preparar(kClave.cuit);
        plataforma::Conexion& base = *modPrincipal::BaseDatos;
        RegistroOtros r;
        QCOMPARE(r.columnas(), Esquema::Columnas("OTROS"));
        QVERIFY(!r.InicializarPrimeraFila(base, kClave));
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase,
                                 r.Insertar({{"MONEDA", 2}, {"MONEDAS", 1}}));
        QCOMPARE(base.Valor("SELECT count(*) FROM OTROS").toInt(), 0);
        r.Insertar({{"MONEDA", 2}, {"NVERIFICADOR", 4711}});
        QVERIFY(r.InicializarPrimeraFila(base, kClave));
        QCOMPARE(r.Actualizar({{"FORMULARIO", 713}}), 1);
        QSqlQuery q = r.LeerFila(base.Valor("SELECT rowid FROM OTROS").toLongLong());
        QVERIFY(q.next());
        QCOMPARE(q.value("FORMULARIO").toInt(), 713);
        QCOMPARE(q.value("NVERIFICADOR").toInt(), 4711);
        QCOMPARE(q.value("MONEDA").toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_Esquema)
#include "tst_Esquema.moc"
