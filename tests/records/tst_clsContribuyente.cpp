// The taxpayer read from the demo host databases of a temporary installation.
#include "Instalacion.h"
#include "state/modPrincipal.h"
#include "records/clsContribuyente.h"
#include "platform/Conexion.h"
#include "submission/DisenoRegistros.h"

#include <QFile>
#include <QtTest>
#include <memory>

using plataforma::Conexion;
using plataforma::ErrorBase;

// Each slot checks clsContribuyente against fixed CUITs of the demo data, or against taxpayer 9001
// added by AgregarDomicilio; the expected strings are those rows as Inicializar reads them.
class tst_clsContribuyente : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacion> inst_;

    // Adds a taxpayer 9001 with one fiscal address to the installation's koru.mdb.
    void AgregarDomicilio(const QVariantList& columnas) {
        auto koru = Conexion::Abrir(inst_->raiz() + QStringLiteral("/koru.mdb"));
        // The taxpayer row goes in first, so Inicializar with CUIT 20111111112 finds ncontrib 9001
        // and then its address.
        koru->Ejecutar(QStringLiteral("INSERT INTO contribs (ncontrib, cuit, descrip, "
                                      "mesCierreEjCom, formajuridica, tipopersona) VALUES "
                                      "(9001, '20111111112', 'Prueba', 12, 0, 0)"));
        // columnas must hold 13 values in the column order below, from calle to CodPostal; 9001
        // takes the first placeholder and domFiscal is fixed at 1, so the row is the fiscal
        // address.
        QVariantList v{9001};
        v += columnas;
        koru->Ejecutar(QStringLiteral("INSERT INTO domicilio (ncontrib, domFiscal, calle, nro, "
                                      "sector, torre, piso, Dtoofloc, manzana, barrio, "
                                      "tipoBarrio, Localidad, partido, codProv, CodPostal) "
                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       v);
    }

    // A null value typed as QString, for columns left empty; one test passes an untyped QVariant()
    // instead, and both read back as absent.
    static QVariant N() { return QVariant(QMetaType::fromType<QString>()); }

    // The fiscal address as record 08 of the submission file carries it, its type aside;
    // empty without a fiscal address.
    static QString DomicilioSAD(clsContribuyente& c) {
        // An empty field list means no fiscal address, and Componer is then not called.
        const QVariantList campos = c.DomicilioFiscalCampos();
        return campos.isEmpty() ? QString() : DisenoRegistros::Componer(8, campos).mid(2);
    }

private Q_SLOTS:
    // A new Instalacion per test function keeps database edits and removed files local; cleanup
    // destroys it before the next one is built.
    void init() { inst_ = std::make_unique<Instalacion>(); }
    void cleanup() { inst_.reset(); }

    // An unknown CUIT leaves every field at its default, empty text and zero. The CUIT with quotes
    // is expected to behave the same way, finding no row rather than matching any taxpayer.
    void Inicializar_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<int>("mescierre");
        QTest::addColumn<int>("formajuridica");
        QTest::addColumn<int>("tipopersona");
        QTest::addColumn<QString>("codactiv");
        QTest::addColumn<int>("contrib");
        QTest::newRow("persona humana") << "20274589133" << QStringLiteral("Paredes, Julián Andrés")
                                        << 12 << 0 << 0 << "475230" << 1001;
        QTest::newRow("sociedad anónima")
            << "30704155294" << QStringLiteral("Metalúrgica Río Cuarto S.A.") << 6 << 86 << 1
            << "259910" << 1004;
        QTest::newRow("sin actividad principal")
            << "34715603243" << QStringLiteral("Inversora del Sur S.A.") << 12 << 86 << 1 << ""
            << 1008;
        QTest::newRow("no está en el host") << "20999999990"
                                            << "" << 0 << 0 << 0 << "" << 0;
        QTest::newRow("comillas") << "20' OR '1'='1"
                                  << "" << 0 << 0 << 0 << "" << 0;
    }
    void Inicializar() {
        QFETCH(QString, cuit);
        clsContribuyente c;
        c.Inicializar(cuit);
        QTEST(c.descripcion(), "descripcion");
        QTEST(int(c.mescierre()), "mescierre");
        QTEST(int(c.formajuridica()), "formajuridica");
        QTEST(int(c.tipopersona()), "tipopersona");
        QTEST(c.codactiv(), "codactiv");
        QTEST(int(c.contrib()), "contrib");
    }

    // Without a taxpayer, all three address forms come back empty rather than throwing.
    void SinContribuyenteNoHayDomicilio() {
        clsContribuyente c;
        c.Inicializar(QStringLiteral("20999999990"));
        QCOMPARE(c.DomicilioFiscal(), QString());
        QCOMPARE(DomicilioSAD(c), QString());
        QCOMPARE(c.ObtenerCP(), QString());
    }

    // 20274589133 has a fiscal and a second address, and only the fiscal one's code counts. A null
    // code and a missing fiscal address both give empty text.
    void ObtenerCP_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("cp");
        QTest::newRow("fiscal, no el otro") << "20274589133"
                                            << "X5016DAK";
        QTest::newRow("código postal nulo") << "30715833065"
                                            << "";
        QTest::newRow("sin domicilio fiscal") << "34715603243"
                                              << "";
    }
    void ObtenerCP() {
        QFETCH(QString, cuit);
        clsContribuyente c;
        c.Inicializar(cuit);
        QTEST(c.ObtenerCP(), "cp");
    }

    // The readable form keeps the stored case and skips blank or null parts together with their
    // labels. Under Barrio it shows the barrio type's description, not the barrio name: for
    // 20274589133 the record carries JARDÍN ESPINOSA with type 6, while this text says Complejo
    // habitacional. The sector B of that record has no label here.
    void DomicilioFiscal_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("domicilio");
        QTest::newRow("completo") << "20274589133"
                                  << QStringLiteral(
                                         "Calle: Avenida Valparaíso Nro: 3750 Torre: 2 Piso: 7 "
                                         "Dto/of/loc: C Manzana: 14 Barrio: Complejo "
                                         "habitacional Localidad: Córdoba Provincia: Córdoba "
                                         "C.P.: X5016DAK");
        QTest::newRow("minúsculas, torre y piso en blanco")
            << "30704155294"
            << QStringLiteral("Calle: sobremonte Nro: 980 Dto/of/loc: b Barrio: Barrio "
                              "Localidad: río cuarto Provincia: Córdoba C.P.: x5800bdp");
        QTest::newRow("sin provincia ni código postal")
            << "30715833065"
            << QStringLiteral("Calle: Avenida Libertador Nro: 2450 Localidad: "
                              "San Juan");
        QTest::newRow("sin domicilio fiscal") << "34715603243"
                                              << "";
    }
    void DomicilioFiscal() {
        QFETCH(QString, cuit);
        clsContribuyente c;
        c.Inicializar(cuit);
        QTEST(c.DomicilioFiscal(), "domicilio");
    }

    // Null sector through tipoBarrio, a null partido and an untyped province all drop out, leaving
    // calle, number, Localidad and postal code in that order.
    void DomicilioFiscalDelEjemplo() {
        AgregarDomicilio({QStringLiteral("SAN MARTIN"), QStringLiteral("742"), N(), N(), N(), N(),
                          N(), N(), N(), QStringLiteral("CAPITAL"), N(), QVariant(),
                          QStringLiteral("300")});
        clsContribuyente c;
        c.Inicializar(QStringLiteral("20111111112"));
        QCOMPARE(c.DomicilioFiscal(),
                 QStringLiteral("Calle: SAN MARTIN Nro: 742 Localidad: CAPITAL C.P.: 300"));
    }

    // tipoBarrio 9 and province 77 have no description, so Barrio and Provincia are left out
    // rather than printed empty.
    void DomicilioFiscalConCodigosDesconocidos() {
        AgregarDomicilio({QStringLiteral("Mitre"), QStringLiteral("1"), N(), N(), N(), N(), N(),
                          N(), QStringLiteral("9"), N(), N(), 77, N()});
        clsContribuyente c;
        c.Inicializar(QStringLiteral("20111111112"));
        QCOMPARE(c.DomicilioFiscal(), QStringLiteral("Calle: Mitre Nro: 1"));
    }

    // Only a null, empty or all-blank value yields nothing. Anything else is appended after the
    // label untrimmed, so " 7 " gives two spaces after "Piso:", and numbers are turned into their
    // text.
    void Etiquetar_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("nulo") << N() << "";
        QTest::newRow("vacío") << QVariant(QString()) << "";
        QTest::newRow("blancos") << QVariant(QStringLiteral("   ")) << "";
        QTest::newRow("sin recortar") << QVariant(QStringLiteral(" 7 ")) << " Piso:  7 ";
        QTest::newRow("número") << QVariant(742) << " Piso: 742";
    }
    void Etiquetar() {
        QFETCH(QVariant, valor);
        QTEST(clsContribuyente::Etiquetar(QStringLiteral(" Piso: "), valor), "resultado");
    }

    // Fields are upper-cased with accents kept and left-justified in fixed widths: street 20,
    // number 6, then sector, torre, piso, dto and manzana at 5 each. After them come barrio 20,
    // barrio type 1, localidad 15, partido 50, province 2 and postal code 8, which adds to 147.
    void DomicilioSADDemo_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("sad");
        // clang-format off
        QTest::newRow("completo") << "20274589133" << QString(
            QStringLiteral("AVENIDA VALPARAÍSO  ") + "3750  " + "B    " + "2    " + "7    " +
            "C    " + "14   " + QStringLiteral("JARDÍN ESPINOSA     ") + "6" +
            QStringLiteral("CÓRDOBA        ") + QString("CAPITAL").leftJustified(50) + "05" +
            "X5016DAK");
        QTest::newRow("minúsculas a mayúsculas") << "30704155294" << QString(
            QString("SOBREMONTE").leftJustified(20) + "980   " + "     " + "     " + "     " +
            "B    " + "     " + QString("ALBERDI").leftJustified(20) + "1" +
            QStringLiteral("RÍO CUARTO     ") + QStringLiteral("RÍO CUARTO").leftJustified(50) +
            "05" + "X5800BDP");
        // A null province is written as 00 and a null postal code as eight blanks.
        QTest::newRow("sin provincia ni código postal") << "30715833065" << QString(
            QString("AVENIDA LIBERTADOR").leftJustified(20) + "2450  " + QString(25, ' ') +
            QString(20, ' ') + " " + QString("SAN JUAN").leftJustified(15) +
            QString("CAPITAL").leftJustified(50) + "00" + QString(8, ' '));
        // clang-format on
        QTest::newRow("sin domicilio fiscal") << "34715603243"
                                              << "";
    }
    void DomicilioSADDemo() {
        QFETCH(QString, cuit);
        QFETCH(QString, sad);
        clsContribuyente c;
        c.Inicializar(cuit);
        const QString r = DomicilioSAD(c);
        QCOMPARE(r, sad);
        // The length is checked only where a record is expected, since the last row has no address
        // and yields empty text.
        if (!sad.isEmpty())
            QCOMPARE(r.size(), 147);
    }

    // Province 2 is zero-padded to 02 at offset 137, after 20+6+25+20+1+15+50 characters; the null
    // postal code fills the last eight positions with blanks.
    void DomicilioSADCampos() {
        AgregarDomicilio({QStringLiteral("San Martín"), QStringLiteral("12"), N(), N(), N(), N(),
                          N(), N(), N(), N(), N(), 2, N()});
        clsContribuyente c;
        c.Inicializar(QStringLiteral("20111111112"));
        const QString r = DomicilioSAD(c);
        QCOMPARE(r.size(), 147);
        QCOMPARE(r.mid(0, 20), QStringLiteral("SAN MARTÍN          "));
        QCOMPARE(r.mid(20, 6), QStringLiteral("12    "));
        QCOMPARE(r.mid(137, 2), QStringLiteral("02"));
        QCOMPARE(r.mid(139), QString(8, u' '));
    }

    // A value longer than its width is kept whole and pushes later fields along. The 31-character
    // street overflows its 20 positions by 11, so the record is 158 long and 1480 follows straight
    // after ILLIA.
    void DomicilioSADNoCorta() {
        clsContribuyente c;
        c.Inicializar(QStringLiteral("33690218777"));
        const QString r = DomicilioSAD(c);
        QCOMPARE(r.size(), 147 + 11);
        QVERIFY(r.startsWith(QStringLiteral("AVENIDA PRESIDENTE ARTURO ILLIA1480  ")));
        QVERIFY(r.endsWith(QStringLiteral("14Q8300BMF")));
    }

    // Construction alone opens koru.mdb, so the error is expected before any Inicializar call, and
    // its description must name the file.
    void FaltaKoru() {
        QFile::remove(inst_->raiz() + QStringLiteral("/koru.mdb"));
        try {
            clsContribuyente c;
            QFAIL("sin koru.mdb no hay contribuyente");
        } catch (const ErrorBase& e) {
            QVERIFY2(e.descripcion().contains(QStringLiteral("koru.mdb")),
                     qPrintable(e.descripcion()));
        }
    }

    // 4096 bytes of 'x' replace the database; opening must fail with an error naming koru.mdb
    // instead of yielding an empty taxpayer.
    void KoruNoEsUnaBase() {
        QFile f(inst_->raiz() + QStringLiteral("/koru.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
        f.close();
        try {
            clsContribuyente c;
            QFAIL("un archivo que no es una base no se abre");
        } catch (const ErrorBase& e) {
            QVERIFY2(e.descripcion().contains(QStringLiteral("koru.mdb")),
                     qPrintable(e.descripcion()));
        }
    }

    // The record form needs only koru.mdb and still comes out 147 long, while the readable form
    // needs sistema.mdb and throws naming it.
    void FaltaSistema() {
        QFile::remove(inst_->raiz() + QStringLiteral("/sistema.mdb"));
        clsContribuyente c;
        c.Inicializar(QStringLiteral("20274589133"));
        QCOMPARE(DomicilioSAD(c).size(), 147);
        try {
            c.DomicilioFiscal();
            QFAIL("sin sistema.mdb no hay domicilio legible");
        } catch (const ErrorBase& e) {
            QVERIFY2(e.descripcion().contains(QStringLiteral("sistema.mdb")),
                     qPrintable(e.descripcion()));
        }
    }

    // koru.mdb is rebuilt with only a contribs table, holding a row whose descrip is NULL; the
    // inner scope ends the creating connection object before clsContribuyente is built.
    void DenominacionNula() {
        const QString ruta = inst_->raiz() + QStringLiteral("/koru.mdb");
        QFile::remove(ruta);
        {
            auto koru = Conexion::Crear(ruta);
            koru->Ejecutar(QStringLiteral("CREATE TABLE contribs (cuit TEXT, descrip TEXT, "
                                          "mesCierreEjCom INTEGER, formajuridica INTEGER, "
                                          "tipopersona INTEGER, ncontrib INTEGER)"));
            koru->Ejecutar(QStringLiteral("INSERT INTO contribs VALUES ('20274589133', NULL, 6, "
                                          "86, 1, 5)"));
        }
        clsContribuyente c;
        // Inicializar must throw naming the Denominación, and the object must keep its defaults
        // rather than a half-loaded taxpayer.
        try {
            c.Inicializar(QStringLiteral("20274589133"));
            QFAIL("una denominación nula no se acepta en silencio");
        } catch (const ErrorBase& e) {
            QVERIFY2(e.descripcion().contains(QStringLiteral("Denominación")),
                     qPrintable(e.descripcion()));
        }
        QCOMPARE(c.descripcion(), QString());
        QCOMPARE(int(c.tipopersona()), 0);
        QCOMPARE(int(c.contrib()), 0);
    }
};

QTEST_GUILESS_MAIN(tst_clsContribuyente)
#include "tst_clsContribuyente.moc"
