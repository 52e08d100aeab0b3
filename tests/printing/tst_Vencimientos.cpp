// What is due across the practice: every declaration of every taxpayer by due date, its
// state, the taxpayer the host does not hold, the filters and the screen that lists them.
#include "ConstructorDeclaracion.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "platform/Reloj.h"
#include "printing/Vencimientos.h"
#include "printing/frmImpresion.h"
#include "printing/frmVencimientos.h"
#include "report_books/clsInforme.h"
#include "state/modPrincipal.h"
#include "submission/ArchivosGenerados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace Vencimientos;

namespace {

const QString kSa = ConstructorDeclaracion::kCuit;       // Metalúrgica Río Cuarto S.A.
const QString kClub = QStringLiteral("30712345604");     // Club Social y Deportivo Los Aromos
const QString kAusente = QStringLiteral("30999999993");  // not in the host's database

// Builds a declaration key from a CUIT and a sequence, with the period and balance type fixed to
// the builder's constants, so every declaration in these tests shares one period and differs only
// by taxpayer and sequence.
ClaveDDJJ Clave(const QString& cuit, qint16 secuencia) {
    return {cuit, ConstructorDeclaracion::kPeriodo, secuencia, ConstructorDeclaracion::kTipoBalance};
}

// Each call makes a new builder over the shared database. init calls it twice for the same key,
// and the second call finds what the first one wrote already stored.
ConstructorDeclaracion Ddjj(const QString& cuit, qint16 secuencia) {
    return ConstructorDeclaracion(*modPrincipal::BaseDatos, Clave(cuit, secuencia));
}

// Turns each row into "cuit/secuencia date state", so two lists compare row by row and in order.
// ordenYEstados uses it to check that Listar's order matches the rows re-sorted by due date.
QStringList Resumen(const QList<Fila>& filas) {
    QStringList r;
    for (const Fila& f : filas)
        r << QStringLiteral("%1/%2 %3 %4").arg(f.cuit).arg(f.secuencia).arg(
                 f.vencimiento.toString(Qt::ISODate), Texto(f.estado));
    return r;
}

// Works out the official due date without Listar, through the report class. The closing date's
// year and month are packed as year*100+month, so a closing in December 2005 gives 200512. The
// returned text is parsed as dd/MM/yyyy, and text that does not parse gives an invalid QDate.
QDate Oficial(const ClaveDDJJ& clave) {
    clsInforme i;
    i.Inicializar(*modPrincipal::BaseDatos, clave);
    const QDate cierre = i.CierreEstados();
    return QDate::fromString(i.ObtenerVencimiento(cierre.year() * 100 + cierre.month()),
                             QStringLiteral("dd/MM/yyyy"));
}

} // namespace

class tst_Vencimientos : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a new installation for the SA, so the declarations below are written again
    // from scratch every time.
    void init() {
        inst_ = std::make_unique<Instalacion>();
        // The clock is pinned at 10/04/2006, so day counts are fixed: the report date of
        // 20/04/2006 is 10 days ahead.
        inst_->Preparar(kSa);
        Reloj::Fijar(QDateTime(QDate(2006, 4, 10), QTime(10, 0)));
        // complete, the report's due date 20/04/2006
        Ddjj(kSa, 0).Estudio(1, 10, QStringLiteral("Nota 1."));
        // its report's own due date, before the official one of the rest
        modPrincipal::BaseDatos->Ejecutar(
            QStringLiteral("UPDATE INFORME SET FECHAVENCI='2006-04-20' WHERE CUIT=?"), {kSa});
        // the header only: empty, the official due date
        Ddjj(kSa, 1).Encabezado();
        // the accountant only: incomplete
        Ddjj(kClub, 0).Encabezado();
        // Adds the accountant data on top of the header that the line above stored for the same
        // key.
        Ddjj(kClub, 0).Profesional();
        // a taxpayer the host does not hold, with data
        Ddjj(kAusente, 0).Encabezado();
        Ddjj(kAusente, 0).Profesional();
    }
    // An empty QDateTime unpins the clock before the installation is dropped, so no later test
    // inherits 10/04/2006.
    void cleanup() {
        Reloj::Fijar({});
        inst_.reset();
    }

    void ordenYEstados();
    void ausenteConNota();
    void generadaYModificada();
    void estadoSeRecalculaTrasUnCambio();
    void filtros_data();
    void filtros();
    void pantalla();

private:
    std::unique_ptr<Instalacion> inst_;
};

// By due date; the report's date where there is one, else the official one.
void tst_Vencimientos::ordenYEstados() {
    const QList<Fila> filas = Listar(*modPrincipal::BaseDatos, Reloj::Hoy());
    const QDate oficial = Oficial(Clave(kSa, 1));
    QVERIFY(oficial.isValid());
    // Four rows: kSa sequences 0 and 1, kClub and kAusente, each built in init.
    QCOMPARE(filas.size(), 4);
    QList<Fila> esperado = filas;
    // A copy is re-sorted by due date alone. If Listar already returns rows by due date, both
    // summaries are equal.
    std::sort(esperado.begin(), esperado.end(), [](const Fila& a, const Fila& b) {
        return a.vencimiento < b.vencimiento;
    });
    QCOMPARE(Resumen(filas), Resumen(esperado));
    for (const Fila& f : filas) {
        if (f.cuit == kSa && f.secuencia == 0) {
            QCOMPARE(f.vencimiento, QDate(2006, 4, 20));
            QVERIFY(!f.oficial);
            // Ten days, from the pinned 10/04 to the report's 20/04.
            QCOMPARE(f.dias, 10);
            QCOMPARE(f.estado, Estado::Completa);
            QCOMPARE(f.nombre, ConstructorDeclaracion::kNombre);
            QVERIFY(!f.balanceTexto.isEmpty());
            QVERIFY(!f.secuenciaTexto.isEmpty());
        } else if (f.cuit == kSa) {
            QCOMPARE(f.vencimiento, oficial);
            QVERIFY(f.oficial);
            QCOMPARE(f.estado, Estado::Vacia);
        } else {
            QCOMPARE(f.estado, Estado::Incompleta);
        }
    }
}

// Listed by CUIT with a note, never dropped.
void tst_Vencimientos::ausenteConNota() {
    const QList<Fila> filas = Listar(*modPrincipal::BaseDatos, Reloj::Hoy());
    const auto it = std::find_if(filas.begin(), filas.end(),
                                 [](const Fila& f) { return f.cuit == kAusente; });
    QVERIFY(it != filas.end());
    QVERIFY(it->nombre.isEmpty());
    // The absent taxpayer has no name, so Contribuyente() builds its label from the CUIT alone.
    QCOMPARE(it->Contribuyente(),
             "CUIT 30999999993 (no figura en la base de contribuyentes)");
    QCOMPARE(it->estado, Estado::Incompleta);
}

void tst_Vencimientos::generadaYModificada() {
    ArchivosGenerados::Escrito e;
    e.destino = QStringLiteral("/tmp");
    e.archivo = QStringLiteral("722223F0780.dat");
    // Registering a generated file for kSa sequence 0 is what turns that row from Completa into
    // Generada.
    ArchivosGenerados::Registrar(*modPrincipal::BaseDatos, Clave(kSa, 0), e,
                                 QStringLiteral("722223"), 12, Reloj::Ahora());
    auto estadoSa = [] {
        for (const Fila& f : Listar(*modPrincipal::BaseDatos, Reloj::Hoy()))
            if (f.cuit == kSa && f.secuencia == 0)
                return f.estado;
        // The Vacia fallback, for a missing row, matches none of the states this test expects, so
        // a lost row fails the test.
        return Estado::Vacia;
    };
    QCOMPARE(estadoSa(), Estado::Generada);
    // Changing any stored field after generation is enough to move the row to Modificada.
    modPrincipal::BaseDatos->Ejecutar(
        QStringLiteral("UPDATE DDJJ SET EMAIL='otra@direccion.com' WHERE CUIT=? AND SECUENCIA=0"),
        {kSa});
    QCOMPARE(estadoSa(), Estado::Modificada);
    QCOMPARE(Texto(estadoSa()), "modificada después de generar");
}

// The state kept from the last listing is worked out again once the declaration changes.
void tst_Vencimientos::estadoSeRecalculaTrasUnCambio() {
    auto estadoB = [] {
        for (const Fila& f : Listar(*modPrincipal::BaseDatos, Reloj::Hoy()))
            if (f.cuit == kSa && f.secuencia == 1)
                return f.estado;
        // The Completa fallback matches none of the expected states, so a missing row fails.
        return Estado::Completa;
    };
    // The state is read twice before the change, so the second listing starts from the state kept
    // by the first.
    QCOMPARE(estadoB(), Estado::Vacia);
    QCOMPARE(estadoB(), Estado::Vacia);
    Ddjj(kSa, 1).Profesional();
    QCOMPARE(estadoB(), Estado::Incompleta);
}

void tst_Vencimientos::filtros_data() {
    // -1 stands for any state. filtros turns it into std::nullopt.
    QTest::addColumn<int>("estado"); // -1: any
    QTest::addColumn<int>("dias");
    QTest::addColumn<int>("cantidad");
    QTest::newRow("todas") << -1 << 0 << 4;
    QTest::newRow("incompletas") << int(Estado::Incompleta) << 0 << 2;
    QTest::newRow("vacías") << int(Estado::Vacia) << 0 << 1;
    // init registers no generated file, so no row is Generada.
    QTest::newRow("generadas") << int(Estado::Generada) << 0 << 0;
    // From the pinned 10/04, only the 20/04 report date falls within 10 days, and 9 days leave it
    // out.
    QTest::newRow("10 días alcanzan la del 20/04") << -1 << 10 << 1;
    QTest::newRow("9 días no") << -1 << 9 << 0;
    QTest::newRow("completas en 10 días") << int(Estado::Completa) << 10 << 1;
    QTest::newRow("incompletas en 10 días") << int(Estado::Incompleta) << 10 << 0;
    // The official dates 35 days ahead fall within 40, so all four rows pass.
    QTest::newRow("40 días alcanzan todas") << -1 << 40 << 4;
}

void tst_Vencimientos::filtros() {
    QFETCH(int, estado);
    QFETCH(int, dias);
    QFETCH(int, cantidad);
    // The official due dates of a closing at the end of 2005 fall on 15/05/2006, 35 days on.
    const std::optional<Estado> e =
        estado < 0 ? std::nullopt : std::optional<Estado>(static_cast<Estado>(estado));
    // Counts the rows that Pasa accepts with the optional state and the day limit. A limit of 0
    // lets every row through, as the "todas" row with 4 shows.
    int n = 0;
    for (const Fila& f : Listar(*modPrincipal::BaseDatos, Reloj::Hoy()))
        n += Pasa(f, e, dias) ? 1 : 0;
    QCOMPARE(n, cantidad);
}

// The screen lists, filters by state and days, and prints what it shows.
void tst_Vencimientos::pantalla() {
    UiCajas cajas;
    QString html;
    // Registers the handler for the next dialog, the print screen, so its HTML is captured once
    // Imprimir opens it.
    cajas.Conducir([&html](QDialog& d) {
        html = static_cast<frmImpresion&>(d).reporte().Html();
    });
    frmVencimientos p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QCOMPARE(p.Mostradas().size(), 4);
    // Unfiltered, the earliest date comes first: the 20/04 report date.
    QCOMPARE(p.Mostradas().first().vencimiento, QDate(2006, 4, 20));
    auto* estado = p.findChild<QComboBox*>(QStringLiteral("cboEstado"));
    // Picks the state by its visible text rather than by its index.
    estado->setCurrentIndex(estado->findText(QStringLiteral("incompleta")));
    QCOMPARE(p.Mostradas().size(), 2);
    // Back to the first entry before the day filter is tried.
    estado->setCurrentIndex(0);
    // The days are set before the box is ticked, so the filter starts at 10.
    p.findChild<QSpinBox*>(QStringLiteral("txtDias"))->setValue(10);
    // The click at (5,5) lands on the check box itself and turns the day filter on.
    QTest::mouseClick(p.findChild<QCheckBox*>(QStringLiteral("chkDias")), Qt::LeftButton, {},
                      QPoint(5, 5));
    QCOMPARE(p.Mostradas().size(), 1);
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("btnImprimir")), Qt::LeftButton);
    QVERIFY(html.contains(QStringLiteral("Metalúrgica Río Cuarto S.A.")));
    QVERIFY(html.contains(QStringLiteral("20/04/2006")));
    // The kClub row was filtered out, so its CUIT must not reach the printout.
    QVERIFY(!html.contains(kClub));
    // The printout states the active day filter in its text.
    QVERIFY(html.contains(QStringLiteral("vencen en los próximos 10 días")));
}

QTEST_MAIN(tst_Vencimientos)
#include "tst_Vencimientos.moc"
