// The one completeness rule of each section, read with no screen and with the working
// state's books indicator left at 0 (as before the books screen is ever opened): the
// taxpayer and the declaration's own rows decide.
#include "Instalacion.h"
#include "declaration/ReglaSecciones.h"
#include "declaration/clsCopiarDatos.h"
#include "platform/Conexion.h"
#include "records/clsContribuyente.h"
#include "state/modPrincipal.h"

#include <QtTest>

using modPrincipal::BaseDatos;
using Estado = ReglaSecciones::Estado;

namespace {

const QString kPersona = QStringLiteral("20274589133");   // natural person
const QString kSA = QStringLiteral("30704155294");        // keeps books
const QString kSinLibros = QStringLiteral("30709982148"); // legal form 78: keeps none

ClaveDDJJ Clave(const QString& cuit) {
    return {cuit, 2023, 0, 1};
}

void Ejecutar(const QString& sql, const QString& cuit, QVariantList extra = {}) {
    BaseDatos->Ejecutar(sql, Clave(cuit).Parametros() + extra);
}

void Libro(const QString& cuit, int tipo) {
    Ejecutar(QStringLiteral("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                            "TIPOLIBRO, NRORUBRICA, FECHARUBRICA, ULTIMOFOLIO) VALUES "
                            "(?, ?, ?, ?, ?, 'B000001', '2020-02-01', 10)"),
             cuit, {tipo});
}

} // namespace

class tst_ReglaSecciones : public QObject {
    Q_OBJECT

    Estado De(const QString& cuit, const QString& seccion) {
        clsContribuyente contribuyente;
        contribuyente.Inicializar(cuit);
        return ReglaSecciones::EstadoDe(*BaseDatos, Clave(cuit), contribuyente, seccion);
    }

private slots:
    void init() {
        inst_ = std::make_unique<Instalacion>();
        inst_->Preparar(kPersona);
        modPrincipal::LlevaLibros = 0;
    }
    void cleanup() { inst_.reset(); }

    // A natural person who is a trader keeps books by the mark of the declaration's books
    // record; complete once the required books are listed. The copy screen's state says
    // the same, whatever the working state holds.
    void personaComercianteConSusLibros_data() {
        QTest::addColumn<bool>("comerciante");
        QTest::addColumn<QList<int>>("libros");
        QTest::addColumn<int>("estado");
        QTest::newRow("comerciante con Diario e Inventario")
            << true << QList<int>{4, 8} << int(Estado::Completa);
        QTest::newRow("comerciante sin Inventario") << true << QList<int>{4}
                                                    << int(Estado::Incompleta);
        QTest::newRow("no comerciante, sin libros") << false << QList<int>{}
                                                    << int(Estado::Completa);
    }
    void personaComercianteConSusLibros() {
        QFETCH(bool, comerciante);
        QFETCH(QList<int>, libros);
        QFETCH(int, estado);
        Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                "FORMAJURIDICA, INSCRIPTA, LLEVALIBRO, REGISTRO, LIBRO, FOLIO) "
                                "VALUES (?, ?, ?, ?, 1, ?, ?, 'Córdoba', 12, 345)"),
                 kPersona, {comerciante ? 1 : 0, comerciante ? 1 : 0});
        for (int tipo : libros)
            Libro(kPersona, tipo);
        clsContribuyente persona;
        persona.Inicializar(kPersona);
        QCOMPARE(int(ReglaSecciones::LlevaLibros(*BaseDatos, Clave(kPersona), persona)),
                 comerciante ? 1 : 0);
        QCOMPARE(int(De(kPersona, Secciones::Clave::Libros)), estado);
        const clsCopiarDatos copia(*BaseDatos, 1);
        QCOMPARE(int(copia.EstadoSeccion(Clave(kPersona), Secciones::Clave::Libros)), estado);
        QCOMPARE(int(modPrincipal::LlevaLibros), 0);
    }

    // A taxpayer whose legal form keeps no books: complete unless its record says it keeps
    // them; one that keeps books needs its required list.
    void formasJuridicas_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<int>("llevalibro");
        QTest::addColumn<int>("estado");
        QTest::newRow("no lleva libros") << kSinLibros << 0 << int(Estado::Completa);
        QTest::newRow("no lleva libros, el registro dice que sí")
            << kSinLibros << 1 << int(Estado::Incompleta);
        QTest::newRow("lleva libros, sin lista") << kSA << 1 << int(Estado::Incompleta);
    }
    void formasJuridicas() {
        QFETCH(QString, cuit);
        QFETCH(int, llevalibro);
        QFETCH(int, estado);
        QCOMPARE(int(De(cuit, Secciones::Clave::Libros)), int(Estado::Vacia));
        Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                "FORMAJURIDICA, LLEVALIBRO) VALUES (?, ?, ?, ?, 4, ?)"),
                 cuit, {llevalibro});
        QCOMPARE(int(De(cuit, Secciones::Clave::Libros)), estado);
    }

    // The report: its date and due date, and the notes of an audit report whose opinion is
    // not a clean one (qualified, adverse, abstention); a certification has none. The
    // legalisation date alone is not asked for.
    void informe_data() {
        QTest::addColumn<QString>("fechas");
        QTest::addColumn<int>("tipo"); // 1 audit report, 0 certification
        QTest::addColumn<int>("opinion");
        QTest::addColumn<bool>("notas");
        QTest::addColumn<int>("estado");
        const QString fechas = QStringLiteral("'2024-03-10', '2024-03-12', '2024-05-15'");
        QTest::newRow("completo") << fechas << 1 << 2 << false << int(Estado::Completa);
        QTest::newRow("sin legalización") << "'2024-03-10', NULL, '2024-05-15'" << 1 << 2 << false
                                          << int(Estado::Completa);
        QTest::newRow("sin fechas, tras una copia") << "NULL, NULL, NULL" << 1 << 2 << false
                                                    << int(Estado::Incompleta);
        QTest::newRow("con salvedades, sin notas")
            << fechas << 1 << 3 << false << int(Estado::Incompleta);
        QTest::newRow("con salvedades y notas") << fechas << 1 << 3 << true << int(Estado::Completa);
        QTest::newRow("adversa, sin notas") << fechas << 1 << 1 << false << int(Estado::Incompleta);
        QTest::newRow("abstención, sin notas")
            << fechas << 1 << 0 << false << int(Estado::Incompleta);
        QTest::newRow("certificación, sin notas")
            << fechas << 0 << 0 << false << int(Estado::Completa);
    }
    void informe() {
        QFETCH(QString, fechas);
        QFETCH(int, tipo);
        QFETCH(int, opinion);
        QFETCH(bool, notas);
        QFETCH(int, estado);
        QCOMPARE(int(De(kSA, Secciones::Clave::Informe)), int(Estado::Vacia));
        Ejecutar(QStringLiteral("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                "TIPOINFORME, OPINION, VALUACION, FECHAINFORME, FECHALEGAL, "
                                "FECHAVENCI, MARCAFECHA) VALUES (?, ?, ?, ?, ?, ?, 0, %1, 1)")
                     .arg(fechas),
                 kSA, {tipo, opinion});
        if (notas)
            Ejecutar(QStringLiteral("INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                    "ORDEN, DETALLE) VALUES (?, ?, ?, ?, 1, 'Nota')"),
                     kSA);
        QCOMPARE(QString::fromLatin1(ReglaSecciones::Imagen(De(kSA, Secciones::Clave::Informe))),
                 QString::fromLatin1(ReglaSecciones::Imagen(Estado(estado))));
    }

    // A due date stored as the official one must be the official date for the closing the
    // header holds now (CUIT ending in 4: a closing in June 2025 falls due on Monday
    // 17/11/2025, one in March 2025 on 15/08/2025); a due date marked as another date may be
    // any. A null mark reads as 0.
    void vencimientoOficial_data() {
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<QString>("vencimiento");
        QTest::addColumn<QVariant>("marca");
        QTest::addColumn<int>("estado");
        QTest::newRow("el oficial") << "2025-06-30" << "2025-11-17" << QVariant(0)
                                    << int(Estado::Completa);
        QTest::newRow("cierre cambiado después de grabar")
            << "2025-03-31" << "2025-11-17" << QVariant(0) << int(Estado::Incompleta);
        QTest::newRow("marca nula") << "2025-03-31" << "2025-11-17" << QVariant()
                                    << int(Estado::Incompleta);
        QTest::newRow("otra fecha, marcada como otra")
            << "2025-03-31" << "2025-11-17" << QVariant(1) << int(Estado::Completa);
        QTest::newRow("nuevo cierre con su oficial") << "2025-03-31" << "2025-08-15"
                                                     << QVariant(0) << int(Estado::Completa);
        QTest::newRow("cierre sin fecha oficial")
            << "1990-12-31" << "1991-05-15" << QVariant(0) << int(Estado::Incompleta);
    }
    void vencimientoOficial() {
        QFETCH(QString, cierre);
        QFETCH(QString, vencimiento);
        QFETCH(QVariant, marca);
        QFETCH(int, estado);
        Ejecutar(QStringLiteral("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                "NUMEROBALANCE, ESTADOSCONTABLES) VALUES (?, ?, ?, ?, 1, ?)"),
                 kSA, {cierre});
        Ejecutar(QStringLiteral("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                "TIPOINFORME, OPINION, VALUACION, FECHAINFORME, FECHALEGAL, "
                                "FECHAVENCI, MARCAFECHA) VALUES (?, ?, ?, ?, 0, 0, 0, "
                                "'2025-07-10', '2025-07-12', ?, ?)"),
                 kSA, {vencimiento, marca.isValid() ? marca : QVariant(QMetaType(QMetaType::Int))});
        QCOMPARE(int(De(kSA, Secciones::Clave::Informe)), estado);
    }

    void otrosYProfesional() {
        QCOMPARE(int(De(kSA, Secciones::Clave::Otros)), int(Estado::Vacia));
        Ejecutar(QStringLiteral("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                "MONEDA) VALUES (?, ?, ?, ?, 1)"),
                 kSA);
        QCOMPARE(int(De(kSA, Secciones::Clave::Otros)), int(Estado::Incompleta));
        Ejecutar(QStringLiteral("UPDATE OTROS SET FORMULARIO=713, NVERIFICADOR=4521 WHERE") +
                     ClaveDDJJ::Condicion(),
                 kSA);
        QCOMPARE(int(De(kSA, Secciones::Clave::Otros)), int(Estado::Completa));
        QCOMPARE(int(De(kSA, Secciones::Clave::Profesional)), int(Estado::Vacia));
        Ejecutar(QStringLiteral("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                "PROFESIONAL) VALUES (?, ?, ?, ?, 'Gómez, Ana')"),
                 kSA);
        QCOMPARE(int(De(kSA, Secciones::Clave::Profesional)), int(Estado::Completa));
        QCOMPARE(QString::fromLatin1(ReglaSecciones::Imagen(Estado::Incompleta)),
                 QStringLiteral("incompleto"));
    }

private:
    std::unique_ptr<Instalacion> inst_;
};

QTEST_MAIN(tst_ReglaSecciones)
#include "tst_ReglaSecciones.moc"
