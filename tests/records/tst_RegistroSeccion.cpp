// The section records work on the connection and the keys they are given: no screen and no
// working state has to be set first, and a working state that points elsewhere is not
// touched. An edit or a delete with no current row is refused with error 3021.
#include "Instalacion.h"
#include "state/modPrincipal.h"
#include "declaration/clsDDJJ.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "platform/ErrorBase.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "report_books/clsNotas.h"

#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Every case writes and counts under this one declaration key.
const QString kCuit = QStringLiteral("20274589133");
const ClaveDDJJ kClave{kCuit, 2010, 0, 1};

using plataforma::Conexion;

// Writes one value through the record class and reads it back through a fresh object.
struct Seccion {
    // The table whose rows Filas counts after the write.
    QString tabla;
    // Writes the value through the record class on the connection it is given.
    std::function<void(Conexion&)> grabar;
    // Reads the value back with a new object and returns an empty string when the row is not
    // found.
    std::function<QString(Conexion&)> leer;
};

// A section of one row per declaration whose Inicializar says whether the row exists.
template <class R>
Seccion Unica(const char* tabla, std::function<void(R&)> fijar,
              std::function<QString(const R&)> leido) {
    // fijar and leido are captured by copy because the lambdas outlive this call. Reading builds
    // its own R, so nothing is left over from the writer, and an Inicializar that reports no row
    // gives an empty string.
    return {QString::fromLatin1(tabla),
            [=](Conexion& b) { R r; r.Inicializar(b, kClave); fijar(r); r.Grabar(); },
            [=](Conexion& b) { R r; return r.Inicializar(b, kClave) ? leido(r) : QString(); }};
}

QMap<QString, Seccion> Secciones() {
    QMap<QString, Seccion> s;
    s[QStringLiteral("clsOtros")] = Unica<clsOtros>(
        "OTROS", [](clsOtros& o) { o.setFormulario(713); },
        [](const clsOtros& o) { return QString::number(o.Formulario()); });
    s[QStringLiteral("clsProfesional")] = Unica<clsProfesional>(
        "PROFESIONAL", [](clsProfesional& p) { p.setProfesional(QStringLiteral("Pérez")); },
        [](const clsProfesional& p) { return p.profesional(); });
    s[QStringLiteral("clsInforme")] = Unica<clsInforme>(
        "INFORME", [](clsInforme& i) { i.setFechainforme(QDate(2011, 3, 4)); },
        [](const clsInforme& i) { return i.fechainforme().toString(Qt::ISODate); });
    // Here the existence of the row is decided by AbrirTabla after Inicializar, not by
    // Inicializar's result.
    s[QStringLiteral("clsLibro")] = {
        QStringLiteral("LIBROS"),
        [](Conexion& b) {
            clsLibro l;
            l.Inicializar(b, kClave);
            l.setAutoridad(QStringLiteral("IGJ"));
            l.Grabar();
        },
        [](Conexion& b) {
            clsLibro l;
            l.Inicializar(b, kClave);
            return l.AbrirTabla() ? l.autoridad() : QString();
        }};
    // The row is found again by its type with an empty name.
    s[QStringLiteral("clsDetalleLibros")] = {
        QStringLiteral("DETALLELIBROS"),
        [](Conexion& b) {
            clsDetalleLibros d;
            d.Inicializar(b, kClave);
            d.setTipolibro(clsDetalleLibros::kTipoInventario);
            d.setNombrelibro(QStringLiteral("Inventarios"));
            d.Grabar();
        },
        [](Conexion& b) {
            clsDetalleLibros d;
            d.Inicializar(b, kClave);
            return d.Buscar(clsDetalleLibros::kTipoInventario, QString()) ? d.nombrelibro()
                                                                          : QString();
        }};
    // The notes are written, and then clsInforme::ActualizarNotas runs on the same key after the
    // notes have been saved.
    s[QStringLiteral("clsNotas")] = {
        QStringLiteral("NOTAS"),
        [](Conexion& b) {
            clsInforme i;
            i.Inicializar(b, kClave);
            clsNotas n;
            n.Inicializar(b, kClave);
            n.setDetalle(QStringLiteral("Salvedad"));
            n.Grabar();
            i.ActualizarNotas();
        },
        [](Conexion& b) {
            clsNotas n;
            n.Inicializar(b, kClave);
            const QString texto = n.ObtenerDatos() ? n.detalle() : QString();
            // The text is taken before BorrarCopia runs on the same connection.
            clsNotas::BorrarCopia(b);
            return texto;
        }};
    // Inicializar takes only the CUIT; the rest of the key is set field by field before saving,
    // and the read finds the row by period and balance type.
    s[QStringLiteral("clsDDJJ")] = {
        QStringLiteral("DDJJ"),
        [](Conexion& b) {
            clsDDJJ d;
            d.Inicializar(b, kCuit);
            d.setPeriodo(kClave.periodo);
            d.setSecuencia(kClave.secuencia);
            d.setTipobalance(quint8(kClave.tipobalance));
            d.setFechaEstados(QDate(2010, 12, 31));
            d.setEmail(QStringLiteral("estudio@example.com"));
            d.Grabar();
        },
        [](Conexion& b) {
            clsDDJJ d;
            d.Inicializar(b, kCuit);
            return d.Buscar(kClave.periodo, quint8(kClave.tipobalance)) ? d.Email() : QString();
        }};
    return s;
}

// Counts rows under kClave on whichever connection it is given, so a row written to another
// database or under another key is not counted.
int Filas(Conexion& b, const QString& tabla) {
    return b.Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE").arg(tabla) +
                       ClaveDDJJ::Condicion(),
                   kClave.Parametros())
        .toInt();
}

} // namespace

class tst_RegistroSeccion : public QObject {
    Q_OBJECT
    std::unique_ptr<Instalacion> inst_;
    plataforma::ConexionPtr base_;  // the database the records are given
    plataforma::ConexionPtr otra_;  // where the working state points, when it points anywhere

private Q_SLOTS:
    // base_ keeps its own hold on the connection Preparar opened, because the tests clear
    // modPrincipal::BaseDatos while the records still need it.
    void init() {
        inst_ = std::make_unique<Instalacion>();
        inst_->Preparar(kCuit);
        base_ = modPrincipal::BaseDatos;
    }
    // The other database goes first, then the test's own, then the installation that created it.
    void cleanup() { otra_.reset(); base_.reset(); inst_.reset(); }

    // Each class runs twice: once with no working state at all, and once with a working state
    // pointing at another database and another declaration.
    void sinEstadoDeTrabajo_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("otraBase");
        QTest::addColumn<QString>("valor");
        const QList<QPair<const char*, const char*>> clases{
            {"clsOtros", "713"},         {"clsProfesional", "Pérez"},
            {"clsInforme", "2011-03-04"}, {"clsLibro", "IGJ"},
            {"clsDetalleLibros", "Inventarios"}, {"clsNotas", "Salvedad"},
            {"clsDDJJ", "estudio@example.com"}};
        for (const auto& [clase, valor] : clases) {
            QTest::addRow("%s, ningún estado", clase) << clase << false << QString::fromUtf8(valor);
            QTest::addRow("%s, estado en otra base y otra declaración", clase)
                << clase << true << QString::fromUtf8(valor);
        }
    }
    void sinEstadoDeTrabajo() {
        QFETCH(QString, clase);
        QFETCH(bool, otraBase);
        QFETCH(QString, valor);
        const Seccion s = Secciones().value(clase);
        QVERIFY(s.grabar);
        // Clears the working state and its connection, so a record can only work through the
        // connection it is handed.
        modPrincipal::ReiniciarEstado();
        modPrincipal::BaseDatos.reset();
        modPrincipal::CuitActual.clear();
        if (otraBase) {
            const QString copia = inst_->raiz() + QStringLiteral("/otra.mdb");
            QVERIFY(QFile::copy(inst_->rutaQel(), copia));
            otra_ = Conexion::Abrir(copia);
            modPrincipal::BaseDatos = otra_;
            // Key values unlike kClave's, so any use of the working state would be visible.
            modPrincipal::CuitActual = QStringLiteral("30111111118");
            modPrincipal::PeriodoActual = 2004;
            modPrincipal::SecuenciaActual = 1;
            modPrincipal::TipoBalanceActual = 2;
            modPrincipal::LlevaLibros = 1;
        }
        s.grabar(*base_);
        QCOMPARE(Filas(*base_, s.tabla), 1);
        QCOMPARE(s.leer(*base_), valor);
        if (otra_)
            QCOMPARE(Filas(*otra_, s.tabla), 0);
        // The working state is left untouched: 2004 when it was set, 0 after ReiniciarEstado.
        QCOMPARE(modPrincipal::PeriodoActual, otraBase ? 2004 : 0);
    }

    // clsDDJJ gives its own description; clsInforme is checked only for modification.
    void sinFilaActual_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("descripcion");
        const QString ninguna = QStringLiteral("No hay un registro actual.");
        const QString ddjj = QStringLiteral("No hay ninguna Declaración Jurada seleccionada.");
        const struct {
            const char* clase;
            const char* operacion;
            QString descripcion;
        } casos[]{{"clsOtros", "modificar", ninguna},       {"clsOtros", "eliminar", ninguna},
                  {"clsProfesional", "modificar", ninguna}, {"clsProfesional", "eliminar", ninguna},
                  {"clsInforme", "modificar", ninguna},     {"clsDDJJ", "modificar", ddjj},
                  {"clsDDJJ", "eliminar", ddjj}};
        for (const auto& caso : casos)
            QTest::addRow("%s %s", caso.clase, caso.operacion)
                << caso.clase << caso.operacion << caso.descripcion;
    }
    void sinFilaActual() {
        QFETCH(QString, clase);
        QFETCH(QString, operacion);
        QFETCH(QString, descripcion);
        const bool modificar = operacion == u"modificar";
        // Each class on the same empty declaration, with nothing loaded.
        const QMap<QString, std::function<void()>> operaciones{
            {QStringLiteral("clsOtros"),
             [&] {
                 clsOtros o;
                 QVERIFY(!o.Inicializar(*base_, kClave));
                 // The comma expression runs Modificar then Grabar; the error may come from either
                 // call, and the test only needs one of them to throw.
                 modificar ? (o.Modificar(), o.Grabar()) : o.Eliminar();
             }},
            {QStringLiteral("clsProfesional"),
             [&] {
                 clsProfesional p;
                 QVERIFY(!p.Inicializar(*base_, kClave));
                 modificar ? (p.Modificar(), p.Grabar()) : p.Eliminar();
             }},
            {QStringLiteral("clsInforme"),
             [&] {
                 clsInforme i;
                 // This case always modifies, since its only data row is "modificar".
                 QVERIFY(!i.Inicializar(*base_, kClave));
                 i.Modificar();
                 i.Grabar();
             }},
            {QStringLiteral("clsDDJJ"), [&] {
                 clsDDJJ d;
                 d.Inicializar(*base_, kCuit);
                 // A failed Buscar leaves no current row to edit or delete.
                 QVERIFY(!d.Buscar(kClave.periodo, quint8(kClave.tipobalance)));
                 modificar ? (d.Modificar(), d.Grabar()) : d.Eliminar();
             }}};
        // Cleared before the operation runs, so the refusal cannot depend on the working state.
        modPrincipal::BaseDatos.reset();
        int numero = 0;
        QString texto;
        // Only ErrorBase is caught; any other exception aborts the test function.
        try {
            operaciones.value(clase)();
        } catch (const plataforma::ErrorBase& e) {
            numero = e.numero();
            texto = e.descripcion();
        }
        // A refused operation must give error 3021 with the expected text and leave no row
        // written.
        QCOMPARE(numero, 3021);
        QCOMPARE(texto, descripcion);
        QCOMPARE(Filas(*base_, Secciones().value(clase).tabla), 0);
    }
};

QTEST_GUILESS_MAIN(tst_RegistroSeccion)
#include "tst_RegistroSeccion.moc"
