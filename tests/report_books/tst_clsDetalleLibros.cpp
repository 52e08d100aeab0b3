// The book list without a screen: entries, duplicates, the lists read by the screens, the
// submission and the printed form, and the admissible types.
#include "PruebaInstalacion.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsLibro.h"
#include "state/modPrincipal.h"

#include <QSqlRecord>
#include <QtTest>
#include <memory>

namespace {

const QString kSA = QStringLiteral("30704155294");      // 86
const QString kPersona = QStringLiteral("20274589133"); // natural person (903)

// The connection the installation fixture sets up, used to check DETALLELIBROS rows directly.
plataforma::Conexion& bd() {
    return *modPrincipal::BaseDatos;
}

// A fresh list for one CUIT and period, by default the sociedad anónima in 2023, so each call sees
// what earlier objects saved.
clsDetalleLibros Lista(const QString& cuit = kSA, qint32 periodo = 2023) {
    clsDetalleLibros d;
    d.Inicializar(*modPrincipal::BaseDatos, {cuit, periodo, 0, 1});
    return d;
}

// Sets every field before Grabar, and only type 8 gets inventory number 77. The rubric date is 29
// February 2020, so a stored leap day is checked on read-back.
void Agregar(clsDetalleLibros& d, qint16 tipo, const QString& nombre = {}, qint32 folio = 10) {
    d.setTipolibro(tipo);
    d.setNombrelibro(nombre);
    d.setNroinventario(tipo == 8 ? 77 : 0);
    d.setNrorubrica(QStringLiteral("B000045"));
    d.setFecharubrica(QDate(2020, 2, 29));
    d.setUltimofolio(folio);
    d.Grabar();
}

// Writes the books record that CargarTipoLibro reads for subdiarios and LlevarListados reads for
// the authorization number.
void GrabarLibros(const QString& cuit, quint8 subdiarios, const QString& nroautorizacion) {
    clsLibro l;
    l.Inicializar(*modPrincipal::BaseDatos, {cuit, 2023, 0, 1});
    l.AbrirTabla();
    // As the books screen saves it: a natural person registered as a trader, else group 4.
    l.setFormajuridica(cuit == kPersona ? 1 : 4);
    l.setInscripta(cuit == kPersona ? 1 : 0);
    l.setLlevalibro(1);
    l.setSubdiarios(subdiarios);
    l.setNroautorizacion(nroautorizacion);
    l.Grabar();
}

// One string per row with cells joined by '|'; a null cell becomes empty, so a row ending in a
// null name ends in '|'.
QStringList Filas(QSqlQuery q) {
    QStringList filas;
    while (q.next()) {
        QStringList celdas;
        for (int i = 0; i < q.record().count(); ++i)
            celdas << q.value(i).toString();
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

} // namespace

class tst_clsDetalleLibros : public PruebaInstalacion {
    Q_OBJECT

public:
    tst_clsDetalleLibros() : PruebaInstalacion(kSA) {}

private Q_SLOTS:
    // Buscar matches the name ignoring case, loads every field, and returns the name as stored. An
    // unnamed entry is found with an empty name, and the date is kept as ISO text.
    void grabaYBusca() {
        clsDetalleLibros d = Lista();
        Agregar(d, 8);
        Agregar(d, 13, QStringLiteral("Ventas"), 250);
        clsDetalleLibros r = Lista();
        QVERIFY(r.Buscar(13, QStringLiteral("VENTAS")));
        QCOMPARE(r.tipolibro(), qint16(13));
        QCOMPARE(r.nombrelibro(), QStringLiteral("Ventas"));
        QCOMPARE(r.nrorubrica(), QStringLiteral("B000045"));
        QCOMPARE(r.fecharubrica(), QDate(2020, 2, 29));
        QCOMPARE(r.ultimofolio(), 250);
        QCOMPARE(r.nroinventario(), 0);
        QVERIFY(r.Buscar(8, QString()));
        QCOMPARE(r.nroinventario(), 77);
        QVERIFY(!r.Buscar(13, QStringLiteral("Compras")));
        QCOMPARE(bd().Valor(QStringLiteral("SELECT FECHARUBRICA FROM DETALLELIBROS WHERE "
                                           "TIPOLIBRO=8"))
                     .toString(),
                 QStringLiteral("2020-02-29"));
    }

    // The list holds type 1 unnamed and type 13 named Ventas. Other types clash on type alone,
    // while type 13 clashes on the name ignoring case, and an empty name clashes with any type 13.
    // Another period never clashes.
    void buscarDuplicados_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("existe");
        QTest::newRow("mismo tipo sin nombre") << 1 << QString() << true;
        QTest::newRow("otro tipo") << 2 << QString() << false;
        QTest::newRow("subdiario con el mismo nombre") << 13 << QStringLiteral("Ventas") << true;
        QTest::newRow("sin distinguir mayúsculas") << 13 << QStringLiteral("vENTAS") << true;
        QTest::newRow("subdiario con otro nombre") << 13 << QStringLiteral("Compras") << false;
        QTest::newRow("subdiario sin nombre") << 13 << QString() << true;
    }
    void buscarDuplicados() {
        QFETCH(int, tipo);
        QFETCH(QString, nombre);
        QFETCH(bool, existe);
        clsDetalleLibros d = Lista();
        Agregar(d, 1);
        Agregar(d, 13, QStringLiteral("Ventas"));
        QCOMPARE(Lista().BuscarDuplicados(qint16(tipo), nombre), existe);
        QVERIFY(!Lista(kSA, 2022).BuscarDuplicados(qint16(tipo), nombre));
    }

    // After Buscar and Modificar, the found entry is left out of the duplicate check and Grabar
    // rewrites it in place, so Caja keeps the first rowid. The save returns the object to adding,
    // and the next Agregar makes a third row.
    void modificarEditaLaEntrada() {
        clsDetalleLibros d = Lista();
        Agregar(d, 13, QStringLiteral("Ventas"));
        Agregar(d, 13, QStringLiteral("Compras"));
        clsDetalleLibros m = Lista();
        QVERIFY(m.Buscar(13, QStringLiteral("Ventas")));
        m.Modificar();
        // The book itself is no duplicate; another one's name is.
        QVERIFY(!m.BuscarDuplicados(13, QStringLiteral("ventas")));
        QVERIFY(m.BuscarDuplicados(13, QStringLiteral("Compras")));
        m.setNombrelibro(QStringLiteral("Caja"));
        m.setUltimofolio(99);
        m.Grabar();
        QCOMPARE(Filas(bd().Ejecutar(QStringLiteral(
                     "SELECT NOMBRELIBRO, ULTIMOFOLIO FROM DETALLELIBROS ORDER BY rowid"))),
                 (QStringList{QStringLiteral("Caja|99"), QStringLiteral("Compras|10")}));
        // After the save the next one adds again.
        Agregar(m, 1);
        QCOMPARE(bd().Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS")).toInt(), 3);
    }

    // The two type 1 entries differ only in folio; deleting the found type 2 must leave both of
    // them.
    void eliminarBorraLaEntradaBuscada() {
        clsDetalleLibros d = Lista();
        Agregar(d, 1);
        Agregar(d, 2);
        Agregar(d, 1, {}, 5);
        clsDetalleLibros e = Lista();
        QVERIFY(e.Buscar(2, QString()));
        e.Eliminar();
        QCOMPARE(Filas(bd().Ejecutar(
                     QStringLiteral("SELECT TIPOLIBRO FROM DETALLELIBROS ORDER BY rowid"))),
                 (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    }

    // An entry for 2022 does not count for 2023; only an entry with the same CUIT and period does.
    void tieneLibros() {
        QVERIFY(!Lista().TieneLibros());
        clsDetalleLibros otra = Lista(kSA, 2022);
        Agregar(otra, 1);
        QVERIFY(!Lista().TieneLibros());
        clsDetalleLibros d = Lista();
        Agregar(d, 1);
        QVERIFY(Lista().TieneLibros());
    }

    // Rows are ordered by description, not by type or insertion: Actas de Asamblea, Mayor General,
    // Subdiario. The columns are type, description, last folio and name, and the 2022 entry is
    // left out.
    void cargarDataPorDescripcion() {
        clsDetalleLibros d = Lista();
        Agregar(d, 15, {}, 3);
        Agregar(d, 1, {}, 1);
        Agregar(d, 13, QStringLiteral("Ventas"), 2);
        clsDetalleLibros otra = Lista(kSA, 2022);
        Agregar(otra, 2);
        QCOMPARE(Filas(Lista().CargarData()),
                 (QStringList{QStringLiteral("1|Actas de Asamblea|1|"),
                              QStringLiteral("15|Mayor General|3|"),
                              QStringLiteral("13|Subdiario|2|Ventas")}));
    }

    // The last folio 40 appears twice, with the rubric number and ISO date between them; the
    // inventory number 77 is not listed.
    void listadoLibros() {
        clsDetalleLibros d = Lista();
        Agregar(d, 8, {}, 40);
        QCOMPARE(Filas(Lista().ListadoLibros()),
                 QStringList{QStringLiteral("8|Inventario y Balances|40|B000045|2020-02-29|40|")});
    }

    // A natural person gets Diario and Inventario y Balances, plus Subdiario and Subinventario
    // only when subdiarios is set, and having no books record behaves like zero. Every list comes
    // ordered by description.
    void cargarTipoLibro_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<int>("subdiarios"); // -1: no books record
        QTest::addColumn<QStringList>("tipos");
        const QString diario = QStringLiteral("4|Diario");
        const QString inventario = QStringLiteral("8|Inventario y Balances");
        const QString sub = QStringLiteral("13|Subdiario");
        const QString subinv = QStringLiteral("14|Subinventario");
        QTest::newRow("sin registro") << kPersona << -1 << QStringList{diario, inventario};
        QTest::newRow("sin subdiarios") << kPersona << 0 << QStringList{diario, inventario};
        QTest::newRow("con subdiarios")
            << kPersona << 1 << QStringList{diario, inventario, sub, subinv};
        QTest::newRow("sociedad anónima")
            << kSA << 0
            << QStringList{QStringLiteral("1|Actas de Asamblea"),
                           QStringLiteral("2|Actas de Directorio"),
                           QStringLiteral("6|Depósito de Acciones y Asistencia a Asambleas"),
                           QStringLiteral("5|Diario General"),
                           inventario,
                           QStringLiteral("15|Mayor General"),
                           QStringLiteral("3|Registro de Acciones")};
    }
    void cargarTipoLibro() {
        QFETCH(QString, cuit);
        QFETCH(int, subdiarios);
        QFETCH(QStringList, tipos);
        // With -1 no books record is saved.
        if (subdiarios >= 0)
            GrabarLibros(cuit, quint8(subdiarios), {});
        QCOMPARE(Filas(Lista(cuit).CargarTipoLibro()), tipos);
    }

    // Only forms 903, 86 and 116 admit subdiaries, and an unknown form 0 does not. The form is set
    // directly, so no stored books record is needed.
    void chequearSubDiario_data() {
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("admite");
        QTest::newRow("persona física") << 903 << true;
        QTest::newRow("sociedad anónima (5 y 8)") << 86 << true;
        QTest::newRow("S.R.L.") << 87 << false;
        QTest::newRow("empresa del estado (8)") << 116 << true;
        QTest::newRow("ente autárquico") << 175 << false;
        QTest::newRow("no lleva libros") << 78 << false;
        QTest::newRow("desconocida") << 0 << false;
    }
    void chequearSubDiario() {
        QFETCH(int, forma);
        QFETCH(bool, admite);
        clsDetalleLibros d = Lista();
        d.setFormajuridica(qint16(forma));
        QCOMPARE(d.ChequearSubDiario(), admite);
    }

    // No books record and an empty authorization number both give false. Saving 123 afterwards
    // gives true, for 2023 only.
    void llevarListados() {
        QVERIFY(!Lista().LlevarListados());
        GrabarLibros(kSA, 0, {});
        QVERIFY(!Lista().LlevarListados());
        GrabarLibros(kSA, 0, QStringLiteral("123"));
        QVERIFY(Lista().LlevarListados());
        QVERIFY(!Lista(kSA, 2022).LlevarListados());
    }
};

QTEST_GUILESS_MAIN(tst_clsDetalleLibros)
#include "tst_clsDetalleLibros.moc"
