// The daily copies of the database made by the closing sequence, and their restore from
// Archivo > Respaldos, through real starts of the program on a temporary installation. The
// user's private data folder is a temporary home.
#include "Archivos.h"
#include "UiCajas.h"
#include "Instalacion.h"
#include "app/ConfigRegional.h"
#include "app/Respaldos.h"
#include "app/frmCerrando.h"
#include "app/frmRespaldos.h"
#include "app/mdiPrincipal.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"
#include "platform/Reloj.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace modPrincipal;

namespace {

const QString kCuit = QStringLiteral("20274589133");

using Archivos::Leer;

QString Nombre(const QDate& d) {
    return "Qel-" + d.toString("yyyy-MM-dd") + ".mdb";
}

class PlataformaFija : public ConfigRegional::Plataforma {
public:
    int LocaleUsuario() override { return 1033; }
    QString Leer(int, ConfigRegional::Elemento, int) override { return QStringLiteral("."); }
    bool Escribir(int, ConfigRegional::Elemento, const QString&) override { return true; }
};

} // namespace

class tst_Respaldos : public QObject {
    Q_OBJECT

    QTemporaryDir hogar_;
    std::function<int()> principalReal_;
    PlataformaFija regional_;
    QString lineaCierre_; // the closing window's first line at its end

    // One run of the program on `dia`: guion runs with the main window up, then
    // Archivo > Salir (the closing window's wait is skipped when `rapido`).
    int Correr(const QDate& dia, const std::function<void(mdiPrincipal&)>& guion = {},
               bool rapido = true, bool salir = true) {
        Reloj::Fijar(QDateTime(dia, QTime(18, 30)));
        Arranque::MostrarPrincipal = [&] {
            auto* v = new mdiPrincipal;
            v->show();
            QTimer::singleShot(0, v, [&, v] {
                if (guion)
                    guion(*v);
                if (!salir)
                    return;
                v->mnuSalir->trigger();
                if (rapido)
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* c = qobject_cast<frmCerrando*>(w)) {
                            c->tmrCerrar->stop();
                            c->tmrCerrar_Timer();
                            lineaCierre_ = c->lblLinea1->text();
                        }
            });
            QTimer guardia;
            guardia.setSingleShot(true);
            QObject::connect(&guardia, &QTimer::timeout, [] { QApplication::exit(1); });
            guardia.start(30000);
            return QApplication::exec();
        };
        const int r = Main({kCuit});
        Arranque::MostrarPrincipal = principalReal_;
        return r;
    }

    static void Anotar(const QString& texto) {
        BaseDatos->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMULARIO, "
                            "NVERIFICADOR) VALUES (?, ?, 0, 1, 713, ?)",
                            {kCuit, 2000 + texto.toInt(), texto.toInt()});
    }
    static QStringList Anotados() {
        QStringList r;
        QSqlQuery q = BaseDatos->Ejecutar("SELECT NVERIFICADOR FROM OTROS ORDER BY NVERIFICADOR");
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    static QStringList Copias() {
        return QDir(Respaldos::Carpeta())
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private slots:
    void initTestCase() {
        // Before any setting is read: the private data folder and the settings live here.
        qputenv("HOME", hogar_.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        principalReal_ = Arranque::MostrarPrincipal;
        Arranque::MostrarPresentacion = [] {};
        Arranque::MostrarMensajeInicio = [] {};
        Ayuda::FijarMostrador([](int) {});
    }
    void init() { ConfigRegional::FijarPlataforma(&regional_); }
    void cleanup() {
        Reloj::Fijar({});
        ConfigRegional::FijarPlataforma(nullptr);
        QSettings().remove("Respaldo/Cantidad");
        QDir(Respaldos::Carpeta()).removeRecursively();
        QFile::remove(Respaldos::Carpeta());
        Dialogos::FijarConductorModal({});
    }

    void LaCarpetaEstaJuntoATrabajo() {
        QVERIFY(Respaldos::Carpeta().startsWith(hogar_.path()));
        QCOMPARE(QFileInfo(Respaldos::Carpeta()).fileName(), QStringLiteral("respaldos"));
        QCOMPARE(QFileInfo(Respaldos::Carpeta()).absolutePath(),
                 QDir::cleanPath(
                     QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        QCOMPARE(Respaldos::Cantidad(), 14);
    }

    void DosCierresElMismoDia() {
        Instalacion inst;
        UiCajas cajas;
        const QDate hoy(2026, 3, 2);
        QCOMPARE(Correr(
                     hoy, [](mdiPrincipal&) { Anotar("1"); }, false),
                 0);
        QCOMPARE(Copias(), QStringList{Nombre(hoy)});
        QCOMPARE(Leer(Respaldos::Carpeta() + "/" + Nombre(hoy)), Leer(inst.rutaQel()));
        const QByteArray primera = Leer(inst.rutaQel());
        // the copy is the closed file: scrambled as the program leaves it between runs
        QVERIFY(!primera.startsWith("SQLite format 3"));

        QCOMPARE(Correr(
                     hoy, [](mdiPrincipal&) { Anotar("2"); }, false),
                 0);
        QCOMPARE(Copias(), QStringList{Nombre(hoy)});
        const QString copia = Respaldos::Carpeta() + "/" + Nombre(hoy);
        QCOMPARE(Leer(copia), Leer(inst.rutaQel()));
        QVERIFY(Leer(copia) != primera);
        QCOMPARE(QFile::permissions(copia) & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFileInfo(Respaldos::Carpeta()).permissions() & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(cajas.Textos(), QStringList());
    }

    // A Qel.mdb that is a link to another disk: the day's copy is taken from its target.
    void BaseEnlazadaSeCopiaDesdeSuDestino() {
        Instalacion inst;
        UiCajas cajas;
        QCOMPARE(Correr(QDate(2026, 3, 4)), 0); // the first start creates the database
        QTemporaryDir otroDisco;
        const QString destino = otroDisco.filePath("Qel.mdb");
        QVERIFY(QFile::copy(inst.rutaQel(), destino));
        QVERIFY(QFile::remove(inst.rutaQel()));
        QVERIFY(QFile::link(destino, inst.rutaQel()));
        const QDate hoy(2026, 3, 5);
        QCOMPARE(Correr(
                     hoy, [](mdiPrincipal&) { Anotar("7"); }, false),
                 0);
        QVERIFY(QFileInfo(inst.rutaQel()).isSymLink());
        QVERIFY(Copias().contains(Nombre(hoy)));
        QCOMPARE(Leer(Respaldos::Carpeta() + "/" + Nombre(hoy)), Leer(destino));
        QCOMPARE(cajas.Textos(), QStringList());
    }

    void DieciseisDias_data() {
        QTest::addColumn<QVariant>("cantidad");
        QTest::addColumn<int>("quedan");
        QTest::newRow("sin ajuste: 14") << QVariant() << 14;
        QTest::newRow("Respaldo/Cantidad 3") << QVariant(3) << 3;
        QTest::newRow("Respaldo/Cantidad 0: sin copias") << QVariant(0) << 0;
    }
    void DieciseisDias() {
        QFETCH(QVariant, cantidad);
        QFETCH(int, quedan);
        if (cantidad.isValid())
            QSettings().setValue("Respaldo/Cantidad", cantidad);
        Instalacion inst;
        UiCajas cajas;
        const QDate primero(2026, 1, 25);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(Correr(primero.addDays(i)), 0);
        QStringList esperadas;
        for (int i = 16 - quedan; i < 16; ++i)
            esperadas << Nombre(primero.addDays(i));
        QCOMPARE(Copias(), esperadas);
        if (quedan == 0)
            QVERIFY(!QFileInfo::exists(Respaldos::Carpeta()));
        QCOMPARE(cajas.Textos(), QStringList());
        // the closing still did its work
        QVERIFY(!Leer(inst.rutaQel()).startsWith("SQLite format 3"));
    }

    void CopiaImposibleNoDetieneElCierre_data() {
        QTest::addColumn<int>("obstaculo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("un archivo en lugar de la carpeta")
            << 0 << "En lugar de la carpeta %1 hay otro tipo de archivo.";
        QTest::newRow("una carpeta con el nombre de la copia")
            << 1 << "No se puede reemplazar el archivo %2.";
    }
    void CopiaImposibleNoDetieneElCierre() {
        QFETCH(int, obstaculo);
        QFETCH(QString, motivo);
        Instalacion inst;
        UiCajas cajas;
        const QDate hoy(2026, 5, 4);
        const QString carpeta = Respaldos::Carpeta();
        QDir().mkpath(QFileInfo(carpeta).absolutePath());
        if (obstaculo == 0) {
            QFile f(carpeta);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(carpeta + "/" + Nombre(hoy) + "/dentro"));
        }
        QCOMPARE(Correr(hoy), 0);
        const QString porQue =
            QString(motivo)
                .replace("%1", QDir::toNativeSeparators(carpeta))
                .replace("%2", QDir::toNativeSeparators(carpeta + "/" + Nombre(hoy)));
        QCOMPARE(lineaCierre_, "No se pudo hacer la copia de respaldo de hoy: " + porQue);
        QCOMPARE(cajas.Textos(), QStringList{lineaCierre_ + "\nLos datos no se han perdido y el "
                                                            "sistema se cerrará igualmente."});
        QCOMPARE(cajas.Ultima().titulo, QStringLiteral("Atención"));
        // the program ended as always: main window gone, file compacted and scrambled
        QVERIFY(!mdiPrincipal::Actual());
        QVERIFY(!Leer(inst.rutaQel()).startsWith("SQLite format 3"));
        // no temporary file left behind
        if (obstaculo == 1)
            QCOMPARE(Copias(), QStringList());
    }

    void RestaurarYVolverAEmpezar() {
        Instalacion inst;
        UiCajas cajas;
        const QDate dia1(2026, 7, 1), dia2(2026, 7, 2);
        QCOMPARE(Correr(dia1, [](mdiPrincipal&) { Anotar("1"); }), 0);
        QCOMPARE(Correr(dia2, [](mdiPrincipal&) { Anotar("2"); }), 0);
        const QByteArray copia1 = Leer(Respaldos::Carpeta() + "/" + Nombre(dia1));
        QVERIFY(!copia1.isEmpty());

        QByteArray actual;
        QStringList filas;
        QString foco;
        cajas.Responder(QMessageBox::Yes);
        Dialogos::FijarConductorModal([&](QDialog& d) {
            auto* r = qobject_cast<frmRespaldos*>(&d);
            QVERIFY2(r, d.metaObject()->className());
            QCOMPARE(r->windowTitle(), QStringLiteral("Respaldos"));
            QCOMPARE(r->accessibleName(), QStringLiteral("Respaldos"));
            foco = r->focusWidget() ? r->focusWidget()->objectName() : "";
            for (int i = 0; i < r->GridRespaldos->rowCount(); ++i)
                filas << r->GridRespaldos->item(i, 0)->text() + " " +
                             r->GridRespaldos->item(i, 1)->text();
            QCOMPARE(r->GridRespaldos->accessibleName(), QStringLiteral("Copias de respaldo"));
            QVERIFY(r->lblCarpeta->text().contains(QDir::toNativeSeparators(Respaldos::Carpeta())));
            // The folder's line is not broken (its path would break at a hyphen).
            const QString linea = r->lblCarpeta->text().section(u'\n', 0, 0);
            QVERIFY(r->lblCarpeta->width() >=
                    r->lblCarpeta->fontMetrics().horizontalAdvance(linea));
            // The picture button and the text button beside it, equally tall.
            QCOMPARE(r->cmdRestaurar->height(), r->cmdSalir->height());
            r->GridRespaldos->setCurrentCell(1, 0);
            actual = Leer(inst.rutaQel());
            QTest::mouseClick(r->cmdRestaurar, Qt::LeftButton);
        });
        QCOMPARE(
            Correr(
                dia2.addDays(1), [](mdiPrincipal& v) { v.mnuRespaldos->trigger(); }, true, false),
            0);
        Dialogos::FijarConductorModal({});
        const QString tam1 = QStringLiteral("%1 KB").arg((copia1.size() + 1023) / 1024);
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas.value(0).left(10), QStringLiteral("02/07/2026"));
        QCOMPARE(filas.value(1), "01/07/2026 " + tam1);
        QCOMPARE(foco, QStringLiteral("GridRespaldos"));
        QCOMPARE(cajas.Textos(),
                 (QStringList{"¿ Desea reemplazar los datos actuales por la copia de respaldo del "
                              "01/07/2026.\nLos datos actuales se guardarán en el archivo "
                              "Qel.mdb.antes-de-restaurar y el sistema se cerrará?",
                              "Se restauró la copia de respaldo del 01/07/2026.\nEl sistema se "
                              "cerrará: debe iniciarlo nuevamente para trabajar con los datos "
                              "restaurados."}));
        QVERIFY(!mdiPrincipal::Actual());
        QCOMPARE(Leer(inst.rutaQel()), copia1);
        QCOMPARE(Leer(inst.rutaQel() + ".antes-de-restaurar"), actual);

        // the next start opens the restored data through the usual checks
        QStringList vistos;
        cajas.Limpiar();
        QCOMPARE(Correr(dia2.addDays(1), [&](mdiPrincipal&) { vistos = Anotados(); }), 0);
        QCOMPARE(vistos, QStringList{"1"});
        QCOMPARE(cajas.Textos(), QStringList());
    }

    void SinCopias() {
        Instalacion inst;
        inst.Preparar();
        mdiPrincipal v;
        frmRespaldos r(&v);
        QCOMPARE(r.GridRespaldos->rowCount(), 0);
        QVERIFY(!r.cmdRestaurar->isEnabled());
        QVERIFY(r.lblCarpeta->text().endsWith("No hay copias de respaldo."));
        QSettings().setValue("Respaldo/Cantidad", 0);
        frmRespaldos apagado(&v);
        QVERIFY(apagado.lblCarpeta->text().contains("Las copias automáticas están desactivadas."));
        BaseDatos.reset();
    }
};

QTEST_MAIN(tst_Respaldos)
#include "tst_Respaldos.moc"
