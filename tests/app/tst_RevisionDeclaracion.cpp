// What the declaration screen lets out is true of what is filed, and a declaration filled by a
// copy is reviewed before it is printed or generated. Driven through the declaration screen,
// the section screens and the copy screen, down to the submission file and its checker.
#include "../submission/Disquete.h"
#include "ConstructorDeclaracion.h"
#include "Pantallas.h"
#include "app/frmDDJJ.h"
#include "platform/Conexion.h"
#include "platform/Reloj.h"
#include "state/modPrincipal.h"
#include "submission/frmGenerarDisquete.h"
#include "ui/CampoFecha.h"

#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using modPrincipal::BaseDatos;
using Pantallas::Hijo;

namespace {

// The demo company: a Sociedad Anónima whose CUIT ends in 4. A closing in June 2025 falls due
// on Saturday 15/11/2025, moved to Monday 17/11/2025; one in March 2025 on 15/08/2025.
const QString kCuit = ConstructorDeclaracion::kCuit;
const ClaveDDJJ k2025{kCuit, 2025, 0, 1};
const ClaveDDJJ k2024{kCuit, 2024, 0, 1};

const QString kRazonVencimiento = QStringLiteral(
    "- La FECHA DE VENCIMIENTO DE LA DDJJ (17/11/2025) figura como la oficial, pero la oficial "
    "para el cierre del 31/03/2025 es 15/08/2025: corríjala en Datos del Informe.");

// Every book a Sociedad Anónima must keep, with its last folio.
void LibrosObligatorios(const ConstructorDeclaracion& d, int folio) {
    int n = 0;
    for (qint16 tipo : {1, 2, 3, 5, 6, 8, 13, 14, 15})
        d.Libro(tipo, QString(), QStringLiteral("B%1").arg(++n, 6, 10, QLatin1Char('0')),
                QDate(2020, 2, 1), folio + n);
}

// Every section but the report.
void SinInforme(const ConstructorDeclaracion& d, const QDate& cierre) {
    // An address the declaration screen accepts when the header is changed there.
    d.Encabezado(cierre, QStringLiteral("estudio@gomez.com.ar"));
    ConstructorDeclaracion::Grabar(d.ProfesionalDisquete());
    ConstructorDeclaracion::Grabar(d.LibrosDisquete());
    LibrosObligatorios(d, 100);
    ConstructorDeclaracion::Grabar(d.OtrosDisquete());
}

void Clic(QWidget& p, const char* nombre) {
    auto* b = Hijo<QAbstractButton>(p, nombre);
    QVERIFY2(b->isVisible() && b->isEnabled(), nombre);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

} // namespace

class tst_RevisionDeclaracion : public QObject {
    Q_OBJECT

    std::unique_ptr<Disquete::Entorno> e_;
    std::unique_ptr<frmDDJJ> f_;

    UiCajas& cajas() { return e_->cajas(); }

    void Abrir() {
        modPrincipal::CuitActual = kCuit;
        f_ = std::make_unique<frmDDJJ>(nullptr, [](const QString&) {});
        f_->show();
        QApplication::setActiveWindow(f_.get());
        QVERIFY(QTest::qWaitForWindowActive(f_.get()));
    }
    // Selects the declaration of that period in the grid.
    void Elegir(int periodo) {
        auto* grilla = Hijo<QTableView>(*f_, "GridDDJJ");
        for (int r = 0; r < grilla->model()->rowCount(); ++r)
            if (grilla->model()->index(r, 0).data().toInt() == periodo)
                grilla->selectRow(r);
        QCOMPARE(modPrincipal::PeriodoActual, periodo);
    }
    QTreeWidgetItem* Nodo(const QString& clave) {
        QTreeWidgetItem* raiz = Hijo<QTreeWidget>(*f_, "TreDDJJ")->topLevelItem(0);
        for (int i = 0; i < raiz->childCount(); ++i)
            if (raiz->child(i)->data(0, Qt::UserRole).toString() == clave)
                return raiz->child(i);
        qFatal("no node %s", qPrintable(clave));
    }
    QString Imagen(const QString& clave) { return Nodo(clave)->data(0, Qt::UserRole + 1).toString(); }
    QString TextoAccesible(const QString& clave) {
        return Nodo(clave)->data(0, Qt::AccessibleTextRole).toString();
    }
    QStringList Imagenes() {
        QStringList r;
        for (const char* s : {"profesional", "informe", "libro", "otros"})
            r << QLatin1String(s) + u'=' + Imagen(QLatin1String(s));
        return r;
    }
    // Opens the section's screen from its node, as a double click does.
    void AbrirSeccion(const QString& clave, std::function<void(QDialog&)> pasos) {
        cajas().Conducir(std::move(pasos));
        auto* arbol = Hijo<QTreeWidget>(*f_, "TreDDJJ");
        arbol->setCurrentItem(Nodo(clave));
        QTest::keyClick(arbol, Qt::Key_Return);
    }
    // Generates into `carpeta` under the file's own name (returned in `archivo`); the record
    // 02 of the body the destination screen was handed.
    QByteArray Generar(const QString& carpeta, QString& archivo) {
        cajas().Conducir([&](QDialog& pantalla) {
            auto* destino = qobject_cast<frmGenerarDisquete*>(&pantalla);
            QVERIFY(destino);
            archivo = carpeta + u'/' + destino->fileDestino();
            destino->CopyFile(destino->pathOrigen() + destino->fileOrigen(), archivo);
            pantalla.reject();
        });
        Clic(*f_, "cmdGenerar");
        return e_->Registro("02");
    }
    // velmora-verificar on the file: its last line.
    static QString Verificar(const QString& archivo) {
        QProcess p;
        p.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-verificar"), {archivo});
        if (!p.waitForFinished(60000))
            return QStringLiteral("no terminó");
        const QStringList lineas =
            QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return lineas.join(u'\n');
    }

private Q_SLOTS:
    void init() {
        Reloj::Fijar(QDateTime(QDate(2025, 12, 1), QTime(10, 0)));
        e_ = std::make_unique<Disquete::Entorno>();
    }
    void cleanup() {
        f_.reset();
        e_.reset();
        Reloj::Fijar({});
    }

    // The report saved with the official due date of a June closing (mark 0); the header's
    // closing then moved to March. The tree, the printing and the generation say that due
    // date is not the official one; corrected on the report screen, the file carries the new
    // official date with its mark, and the checker finds nothing wrong.
    void vencimientoDeUnCierreCambiado() {
        const ConstructorDeclaracion d(*BaseDatos, k2025);
        SinInforme(d, QDate(2025, 6, 30));
        Abrir();
        Elegir(2025);
        QCOMPARE(Imagenes(), (QStringList{"profesional=lleno", "informe=vacio", "libro=lleno",
                                          "otros=lleno"}));
        AbrirSeccion("informe", [](QDialog& p) {
            Clic(p, "cmdNuevo");
            QCOMPARE(Hijo<QLabel>(p, "lblFechaDefecto")->text(), QStringLiteral("17/11/2025"));
            Pantallas::Reescribir(p, "txtFechaInforme", "10072025");
            Pantallas::Reescribir(p, "txtFechaLegal", "15072025");
            Clic(p, "cmdFlecha");
            QCOMPARE(Hijo<QLineEdit>(p, "txtFechaVenci")->text(), QStringLiteral("17/11/2025"));
            Clic(p, "cmdAceptar");
            Clic(p, "cmdSalir");
        });
        QCOMPARE(cajas().Textos(), QStringList());
        QCOMPARE(BaseDatos->Valor("SELECT FECHAVENCI || ' ' || MARCAFECHA FROM INFORME WHERE" +
                                      ClaveDDJJ::Condicion(),
                                  k2025.Parametros())
                     .toString(),
                 QStringLiteral("2025-11-17 0"));
        QCOMPARE(Imagen("informe"), QStringLiteral("lleno"));

        // The closing moves to March.
        Clic(*f_, "cmdModificar");
        Hijo<CampoFecha>(*f_, "txtEstados")->setText(QStringLiteral("31/03/2025"));
        Clic(*f_, "cmdAceptar");
        QCOMPARE(cajas().Textos(), QStringList());
        QCOMPARE(Imagen("informe"), QStringLiteral("incompleto"));
        QCOMPARE(TextoAccesible("informe"), QStringLiteral("Datos del Informe, incompleto"));

        Clic(*f_, "cmdFormulario");
        QCOMPARE(cajas().Textos(),
                 QStringList{QStringLiteral("La impresión no se efectuó por los siguientes "
                                            "motivos:\n\r\n") +
                             kRazonVencimiento + "\n\r"});
        cajas().Limpiar();
        const QString carpeta = e_->Fuera(QStringLiteral("destino"));
        QDir().mkpath(carpeta);
        Clic(*f_, "cmdGenerar");
        QVERIFY(cajas().Pantallas().isEmpty());
        QCOMPARE(cajas().Textos(),
                 QStringList{QStringLiteral("La generación no se efectuó por los siguientes "
                                            "motivos:\n\r\n") +
                             kRazonVencimiento + "\n\r"});
        QVERIFY(QDir(carpeta).isEmpty());
        cajas().Limpiar();

        // The report screen shows both dates; the arrow brings the official one back.
        AbrirSeccion("informe", [](QDialog& p) {
            QCOMPARE(Hijo<QLineEdit>(p, "txtFechaVenci")->text(), QStringLiteral("17/11/2025"));
            QCOMPARE(Hijo<QLabel>(p, "lblFechaDefecto")->text(), QStringLiteral("15/08/2025"));
            Clic(p, "cmdModificar");
            Clic(p, "cmdFlecha");
            Clic(p, "cmdAceptar");
            Clic(p, "cmdSalir");
        });
        QCOMPARE(Imagen("informe"), QStringLiteral("lleno"));
        QCOMPARE(cajas().Textos(), QStringList());

        QString archivo;
        const QByteArray r02 = Generar(carpeta, archivo);
        QCOMPARE(r02, QByteArray("02" "1" "0" "20250710" "20250715" "20250815" "0" "20250331" "0"));
        const QString informe = Verificar(archivo);
        QVERIFY2(informe.endsWith(QStringLiteral("Resultado: sin problemas.")), qPrintable(informe));
    }

    // 2024 copied into 2025: the result names what usually changes, every copied section is
    // "por revisar" in the tree until its screen is accepted, and printing and generation name
    // the sections still to review and ask first (No by default).
    void copiaPorRevisar() {
        const ConstructorDeclaracion origen(*BaseDatos, k2024);
        SinInforme(origen, QDate(2024, 12, 31));
        auto informe = origen.Registro<clsInforme>();
        informe.setTipoInforme(1);
        informe.setOpinion(3);
        informe.setAlcance(1);
        informe.setFechainforme(QDate(2025, 3, 10));
        informe.setFechalegal(QDate(2025, 3, 14));
        informe.setFechavenci(QDate(2025, 5, 15));
        informe.setMarcafecha(0);
        informe.Grabar();
        origen.Notas(QStringLiteral("Informe sobre los estados contables al 31/12/2024."));
        const ConstructorDeclaracion destino(*BaseDatos, k2025);
        destino.Encabezado(QDate(2025, 6, 30));
        Abrir();
        Elegir(2025);
        QCOMPARE(Imagenes(), (QStringList{"profesional=vacio", "informe=vacio", "libro=vacio",
                                          "otros=vacio"}));

        cajas().Conducir([](QDialog& p) {
            QCOMPARE(Hijo<QTableWidget>(p, "GridOrigen")->rowCount(), 1);
            for (const char* s : {"chkProfesional", "chkInforme", "chkLibros", "chkOtros"})
                QVERIFY(Hijo<QCheckBox>(p, s)->isChecked());
            Clic(p, "cmdAceptar");
        });
        f_->CopiarDatos();
        QCOMPARE(cajas().Textos().size(), 1);
        const QString resultado = cajas().Textos().first();
        for (const QString& linea :
             {QStringLiteral("\n\nRevise lo que suele cambiar de un año a otro:\n"
                             "- Datos del Informe: el texto del Informe y las Notas (suele "
                             "nombrar el cierre y las cifras de la DDJJ de origen), el tipo de "
                             "informe, la opinión y sus causas.\n"
                             "- Libros Societarios: el último folio utilizado de 9 libros "
                             "rubricados y los datos de inscripción y la fecha de fin del "
                             "contrato social.\n"
                             "- Otros Datos: la moneda de los estados contables.\n\n"),
              QStringLiteral("Cada sección copiada queda «por revisar» en el árbol hasta que "
                             "se acepte su pantalla; la impresión y la generación lo advierten.")})
            QVERIFY2(resultado.contains(linea), qPrintable(resultado));
        cajas().Limpiar();

        QCOMPARE(Imagenes(), (QStringList{"profesional=revisar", "informe=revisar",
                                          "libro=revisar", "otros=revisar"}));
        QCOMPARE(TextoAccesible("profesional"),
                 QStringLiteral("Datos del Profesional, por revisar, completo"));
        QCOMPARE(TextoAccesible("informe"),
                 QStringLiteral("Datos del Informe, por revisar, incompleto"));
        QVERIFY(!Nodo("informe")->toolTip(0).isEmpty());

        const auto pregunta = [](const QString& accion) {
            return QStringLiteral("Estas secciones se copiaron de otra DDJJ y todavía no se "
                                  "revisaron:\n- Datos del Profesional\n- Datos del Informe\n"
                                  "- Libros Societarios\n- Otros Datos\nPara revisarlas, ábralas "
                                  "desde el árbol y acepte sus datos.\n¿Desea %1 igualmente?")
                .arg(accion);
        };
        // No, the default: nothing is printed nor generated.
        Clic(*f_, "cmdFormulario");
        Clic(*f_, "cmdGenerar");
        QCOMPARE(cajas().Textos(), (QStringList{pregunta("imprimir el formulario"),
                                                pregunta("generar el archivo")}));
        QCOMPARE(cajas().Cajas().first().titulo, QStringLiteral("Imprimir"));
        QCOMPARE(cajas().Cajas().first().predeterminado, QMessageBox::No);
        QCOMPARE(cajas().Cajas().first().botones, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(cajas().Pantallas().isEmpty());
        cajas().Limpiar();
        // Yes goes on: the report's dates were not copied.
        cajas().Responder(QMessageBox::Yes);
        Clic(*f_, "cmdGenerar");
        QCOMPARE(cajas().Textos().size(), 2);
        QVERIFY2(cajas().Textos().at(1).startsWith(
                     QStringLiteral("La generación no se efectuó por los siguientes motivos:")),
                 qPrintable(cajas().Textos().at(1)));
        QVERIFY(cajas().Textos().at(1).contains(
            QStringLiteral("- Falta ingresar la FECHA DEL INFORME.")));
        cajas().Limpiar();

        // Looking is not reviewing; accepting the screen once is.
        AbrirSeccion("profesional", [](QDialog& p) { Clic(p, "cmdSalir"); });
        QCOMPARE(Imagen("profesional"), QStringLiteral("revisar"));
        const auto cambios = [&] {
            return BaseDatos->Valor("SELECT CAMBIOS FROM CAMBIOSDDJJ WHERE" +
                                        ClaveDDJJ::Condicion(),
                                    k2025.Parametros());
        };
        const QVariant antes = cambios();
        AbrirSeccion("profesional", [](QDialog& p) {
            Clic(p, "cmdModificar");
            Clic(p, "cmdAceptar");
            Clic(p, "cmdSalir");
        });
        QCOMPARE(Imagen("profesional"), QStringLiteral("lleno"));
        // Reviewing unchanged is no change of the declaration.
        QCOMPARE(cambios(), antes);
        QCOMPARE(TextoAccesible("profesional"), QStringLiteral("Datos del Profesional, completo"));
        Clic(*f_, "cmdFormulario");
        QVERIFY2(cajas().Textos().value(0).startsWith(
                     QStringLiteral("Estas secciones se copiaron de otra DDJJ y todavía no se "
                                    "revisaron:\n- Datos del Informe\n- Libros")),
                 qPrintable(cajas().Textos().value(0)));
        cajas().Limpiar();

        // Deleting the declaration takes its marks with it.
        cajas().Responder(QMessageBox::Yes);
        Clic(*f_, "cmdEliminar");
        QCOMPARE(BaseDatos->Valor("SELECT count(*) FROM REVISION WHERE" + ClaveDDJJ::Condicion(),
                                  k2025.Parametros())
                     .toInt(),
                 0);
    }
};

QTEST_MAIN(tst_RevisionDeclaracion)
#include "tst_RevisionDeclaracion.moc"
