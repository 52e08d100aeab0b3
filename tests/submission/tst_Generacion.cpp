// The records of a declaration as a function: the same lines the file gets, reasons instead
// of boxes, no working file, and a long book list read in one pass, in the list's order.
#include "Disquete.h"
#include "records/ClaveDDJJ.h"
#include "submission/Generacion.h"

#include <QtTest>

using Disquete::Entorno;

namespace {

ClaveDDJJ Clave(const Entorno& e) {
    return e.ddjj().clave();
}

Generacion::Resultado Registros(const Entorno& e, const Generacion::Progreso& progreso = {}) {
    return Generacion::Registros(*modPrincipal::BaseDatos, Clave(e), modPrincipal::LlevaLibros,
                                 modPrincipal::EstadoLibros, progreso);
}

QByteArray Tipos(const QList<QByteArray>& registros) {
    QByteArray tipos;
    for (const QByteArray& r : registros)
        tipos += r.left(2) + ' ';
    return tipos;
}

} // namespace

class tst_Generacion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { modPrincipal::ReiniciarEstado(); }
    void lasLineasDelArchivo();
    void motivosSinCajas();
    void errorConSuRegistro();
    void muchosLibrosDeUnaVez();
    void libroRechazadoTerminaElAvance();
};

void tst_Generacion::lasLineasDelArchivo() {
    Entorno e;
    e.ddjj().CompletaDisquete();

    const Generacion::Resultado r = Registros(e);

    QCOMPARE(r.motivos, QString());
    QCOMPARE(r.nroVerificador, QStringLiteral("722223"));
    QCOMPARE(Tipos(r.registros), QByteArray("01 02 03 04 05 05 05 06 06 06 07 08 "));
    // Nothing shown, nothing written.
    QCOMPARE(e.cajas().Textos(), QStringList());
    QVERIFY(e.cajas().Pantallas().isEmpty());
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
    // The file of a generation carries exactly those lines.
    QVERIFY(e.Generar());
    QCOMPARE(e.Registros(), r.registros);
}

void tst_Generacion::motivosSinCajas() {
    Entorno e;
    e.ddjj().EncabezadoDisquete();
    ConstructorDeclaracion::Grabar(e.ddjj().ProfesionalDisquete());
    ConstructorDeclaracion::Grabar(e.ddjj().InformeDisquete());
    ConstructorDeclaracion::Grabar(e.ddjj().LibrosDisquete());
    e.ddjj().TresLibros();
    e.ddjj().Notas(ConstructorDeclaracion::Texto450());

    const Generacion::Resultado r = Registros(e);

    QCOMPARE(r.motivos, QStringLiteral("- Faltan ingresar Otros Datos.\n\r"));
    QCOMPARE(e.cajas().Textos(), QStringList());
    QCOMPARE(e.ArchivosDeTrabajo(), QStringList());
}

void tst_Generacion::errorConSuRegistro() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    modPrincipal::BaseDatos->Ejecutar(QStringLiteral("DROP TABLE DETALLELIBROS"));

    try {
        Registros(e);
        QFAIL("sin la lista de libros no hay registros");
    } catch (const plataforma::ErrorBase& error) {
        QVERIFY2(error.descripcion().endsWith(QStringLiteral("(Registro 5)")),
                 qPrintable(error.descripcion()));
    }
    QCOMPARE(e.cajas().Textos(), QStringList());
}

// Thousands of books, among them names repeated in another case and books without a name:
// each listed entry is written as the list's own search by type and name finds it.
void tst_Generacion::muchosLibrosDeUnaVez() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    constexpr int Cantidad = 3000;
    modPrincipal::BaseDatos->Transaccion([&] {
        for (int i = 0; i < Cantidad; ++i) {
            const qint16 tipo = qint16(i % 3 == 0 ? 13 : i % 3 == 1 ? 9 : 6);
            const QString nombre = i % 500 == 7   ? QString()
                                   : i % 250 == 3 ? QStringLiteral("LIBRO %1").arg(i - 1)
                                                  : QStringLiteral("Libro %1").arg(i);
            e.ddjj().Libro(tipo, nombre, QStringLiteral("R%1").arg(i), QDate(2020, 1, 1).addDays(i), i,
                    i % 10);
        }
    });
    QList<std::pair<qint64, qint64>> avance;

    const Generacion::Resultado r = Registros(e, [&](qint64 hechos, qint64 total) {
        avance.append({hechos, total});
    });

    QCOMPARE(r.motivos, QString());
    clsDetalleLibros detalle;
    detalle.Inicializar(*modPrincipal::BaseDatos, Clave(e));
    QList<QByteArray> esperados;
    QSqlQuery lista = detalle.CargarData();
    while (lista.next()) {
        QVERIFY(detalle.Buscar(qint16(lista.value(QStringLiteral("TIPOLIBRO")).toInt()),
                               lista.value(QStringLiteral("NOMBRELIBRO")).toString()));
        esperados << (QStringLiteral("05%1").arg(detalle.tipolibro(), 2, 10, QLatin1Char('0')) +
                      detalle.nrorubrica().leftJustified(10) +
                      detalle.fecharubrica().toString(QStringLiteral("yyyyMMdd")) +
                      QStringLiteral("%1").arg(detalle.nroinventario(), 4, 10, QLatin1Char('0')) +
                      detalle.nombrelibro().leftJustified(20) +
                      QStringLiteral("%1").arg(detalle.ultimofolio(), 6, 10, QLatin1Char('0')))
                         .toLatin1();
    }
    QCOMPARE(esperados.size(), Cantidad + 3);
    const QList<QByteArray> libros = r.registros.mid(4, esperados.size());
    QCOMPARE(libros, esperados);
    QCOMPARE(r.registros.at(4 + esperados.size()).left(2), QByteArray("06"));
    // Progress every few hundred books, up to the whole list.
    QVERIFY(avance.size() >= 2);
    QCOMPARE(avance.last(), std::make_pair(qint64(Cantidad + 3), qint64(Cantidad + 3)));
    for (qsizetype i = 1; i < avance.size(); ++i)
        QVERIFY(avance[i].first > avance[i - 1].first);
}

// A book whose record cannot be built stops the list: its progress still ends, so what shows
// it is gone before the reasons are told.
void tst_Generacion::libroRechazadoTerminaElAvance() {
    Entorno e;
    e.ddjj().CompletaDisquete();
    modPrincipal::BaseDatos->Transaccion([&] {
        for (int i = 0; i < 1200; ++i)
            e.ddjj().Libro(9, QStringLiteral("Libro %1").arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("R%1").arg(i), QDate(2020, 1, 1), i == 600 ? 1234567 : i,
                           1);
    });
    QList<std::pair<qint64, qint64>> avance;

    const Generacion::Resultado r = Registros(e, [&](qint64 hechos, qint64 total) {
        avance.append({hechos, total});
    });

    QCOMPARE(r.motivos, QStringLiteral("La longitud del Registro 5 es incorrecta.\r\n"));
    QVERIFY(!avance.isEmpty());
    QCOMPARE(avance.last(), std::make_pair(qint64(1203), qint64(1203)));
}

QTEST_MAIN(tst_Generacion)
#include "tst_Generacion.moc"
