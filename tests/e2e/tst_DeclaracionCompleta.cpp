// A whole declaration as an accountant makes it: the real start-up on an empty installation,
// the declaration typed on the declaration screen, every section entered through the screen
// that its tree node opens, the form exported to PDF and the three listings taken, the
// closing through Archivo > Salir, and a second start that finds everything as it was.
#include "../printing/TextoPdf.h"
#include "Instalacion.h"
#include "Pantallas.h"
#include "UiCajas.h"
#include "app/mdiPrincipal.h"
#include "state/modPrincipal.h"
#include "platform/Conexion.h"
#include "platform/Reloj.h"
#include "printing/Impresora.h"
#include "printing/frmImpresion.h"
#include "submission/DisenoRegistros.h"
#include "submission/Formato.h"
#include "submission/Volumenes.h"
#include "ui/Ayuda.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <functional>
#include <memory>

using namespace modPrincipal;

namespace {

using Pantallas::Arrancar;

const QString kPersona = QStringLiteral("20274589133"); // natural person, books as 903
const QString kSA = QStringLiteral("30704155294");      // Sociedad Anónima, group 4
const QString kSinLibros = QStringLiteral("30709982148"); // legal form 78: keeps no books
// Keys matched against each section node's Qt::UserRole text in Nodo. Their order fixes the order
// of the list Imagenes builds, which the tests compare against literal lists.
const QStringList kSecciones{"profesional", "informe", "libro", "otros"};
// Tables read by Contenido in this order. The dump taken before closing and the one taken after
// the second start compare equal only if both read the tables in the same order.
const QStringList kTablas{"DDJJ",   "PROFESIONAL",   "INFORME", "NOTAS",
                          "LIBROS", "DETALLELIBROS", "OTROS"};

using Pantallas::Hijo;

// A click as a user makes it: only on a control on view and enabled.
void Clic(QWidget& p, const QString& nombre) {
    // The click lands 8 pixels in from the left edge at mid-height. That is inside ordinary
    // buttons, and on the indicator side of check boxes and option buttons.
    auto* b = Hijo<QAbstractButton>(p, nombre);
    // On failure QVERIFY2 returns from Clic alone, with the object name as message; the test is
    // already marked failed, and the caller goes on.
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(nombre));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

using Pantallas::Teclear;

void Escribir(QWidget& p, const QString& nombre, const QString& texto) {
    Pantallas::Reescribir(p, nombre, texto);
}

// Fields whose checks run when the focus leaves them.
void EscribirYSalir(QWidget& p, const QString& nombre, const QString& texto) {
    Escribir(p, nombre, texto);
    // Tab moves the focus out, so the field's focus-out checks run before the next field is typed.
    QTest::keyClick(Hijo(p, nombre), Qt::Key_Tab);
}

// The most-derived QObject class name, which each screen handler compares with QCOMPARE, as in
// "frmProfesional".
QString Clase(const QObject& o) {
    return QString::fromLatin1(o.metaObject()->className());
}

// By the text; the book type list marks the required types after their description.
void Elegir(QWidget& p, const QString& nombre, const QString& texto) {
    auto* lista = Hijo<QComboBox>(p, nombre);
    // Exact text first. A required book type is listed as, for example, "Diario (obligatorio)", so
    // plain "Diario" fails here and the suffixed text is tried next.
    int i = lista->findText(texto);
    if (i < 0)
        i = lista->findText(texto + QStringLiteral(" (obligatorio)"));
    QVERIFY2(i >= 0, qPrintable(texto));
    // The focus goes to the list before the choice, as it would when a user picks an item.
    lista->setFocus();
    lista->setCurrentIndex(i);
}

void ElegirDato(QWidget& p, const QString& nombre, int dato) {
    auto* lista = Hijo<QComboBox>(p, nombre);
    // findData gives -1 when no item carries the value, and setCurrentIndex(-1) then clears the
    // choice rather than failing.
    lista->setCurrentIndex(lista->findData(dato));
}

QTreeWidgetItem* Nodo(QWidget& ddjj, const QString& clave) {
    // The tree's first top-level item is the declaration. Its children are the sections, each
    // keyed by the text in Qt::UserRole.
    QTreeWidgetItem* raiz = Hijo<QTreeWidget>(ddjj, "TreDDJJ")->topLevelItem(0);
    for (int i = 0; i < raiz->childCount(); ++i)
        if (raiz->child(i)->data(0, Qt::UserRole).toString() == clave)
            return raiz->child(i);
    // When no child has the key, the declaration node itself is returned, so a click then falls on
    // the root.
    return raiz;
}

QStringList Imagenes(QWidget& ddjj) {
    QStringList r;
    for (const QString& s : kSecciones)
        r << s + u'=' + Nodo(ddjj, s)->data(0, Qt::UserRole + 1).toString();
    return r;
}

void DobleClic(QWidget& ddjj, const QString& clave) {
    auto* arbol = Hijo<QTreeWidget>(ddjj, "TreDDJJ");
    // A single click first selects the node, then a double click on the same centre opens that
    // section's screen. The caller registers the dialog's handler with cajas_->Conducir before
    // this, since the screen opens from the double click.
    const QRect r = arbol->visualItemRect(Nodo(ddjj, clave));
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(arbol->viewport(), Qt::LeftButton, {}, r.center());
}

QStringList FilasGrilla(QWidget& ddjj) {
    QStringList r;
    auto* m = Hijo<QTableView>(ddjj, "GridDDJJ")->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 0).data().toString() + u' ' + m->index(i, 1).data().toString();
    return r;
}

// Every stored row of the declaration tables, as text.
QStringList Contenido() {
    QStringList r;
    for (const QString& t : kTablas) {
        // Ordering by rowid keeps each table's rows in a fixed order, so the dump taken before
        // closing and the one after the restart compare line by line. Each row becomes
        // "TABLE:v1|v2|...".
        QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral("SELECT * FROM ") + t +
                                          QStringLiteral(" ORDER BY rowid"));
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            r << t + u':' + v.join(u'|');
        }
    }
    return r;
}

// The packed body of a submission file unpacked by the packer the program ships with.
QByteArray Desempaquetar(const QByteArray& cuerpo, const QString& carpeta) {
    // The body is written to "cuerpo" in the given folder. A failed open or a short write returns
    // an empty array, which the caller checks with isEmpty.
    QFile f(carpeta + QStringLiteral("/cuerpo"));
    if (!f.open(QIODevice::WriteOnly) || f.write(cuerpo) != cuerpo.size())
        return {};
    f.close();
    QProcess pakrun;
    // pakrun is run with /D, the packed file and the output path "registros" in the same folder.
    pakrun.start(QStringLiteral(VELMORA_BIN_DIR "/pakrun"),
                 {QStringLiteral("/D"), f.fileName(), carpeta + QStringLiteral("/registros")});
    // The program gets 20 seconds. A timeout or a nonzero exit code gives an empty result, as does
    // an unreadable output file.
    if (!pakrun.waitForFinished(20000) || pakrun.exitCode() != 0)
        return {};
    QFile r(carpeta + QStringLiteral("/registros"));
    return r.open(QIODevice::ReadOnly) ? r.readAll() : QByteArray();
}

// Chooses the folder in the destination screen's folder tab.
void ElegirCarpeta(QWidget& p, const QString& ruta) {
    QTabBar* barra = Hijo<QTabWidget>(p, "tabDestino")->tabBar();
    // Tab index 1 is the folder tab; it is clicked on its centre so that the folder tree is shown
    // before a folder is picked.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    Pantallas::ClicCarpeta(p, ruta);
}

struct Libro {
    // The text chosen in dbcTipoLibro. Listados and GeneracionEnCarpeta then look for it in the
    // books listing.
    QString tipo;
    // The rubric number. In the records it appears after "B", zero-padded to six digits, so "45"
    // is found as "B000045".
    QString numero;
};

// What a taxpayer's declaration gets on each screen.
struct Caso {
    QString cuit;
    QString lineaDenominacion;
    // Run after cmdModificar has put the books screen in edit mode, and before cmdAceptar.
    std::function<void(QWidget&)> libros; // fills the books screen (in edit mode)
    // Empty means the taxpayer keeps no books. Libros, Listados and the record checks all branch
    // on this.
    QList<Libro> detalle;
};

} // namespace

// Each test starts the program through Arrancar with a CUIT and drives its screens from inside the
// start-up callback. Dialogs opened modally by a click are handled by lambdas registered
// beforehand with cajas_->Conducir, and message boxes are collected by cajas_ for checking after
// the program exits.
class tst_DeclaracionCompleta : public Pantallas::PruebaPrograma {
    Q_OBJECT

    void Restaurar() override { Impresora::FijarElectorGuardar({}); }

    static QWidget& Pantalla(mdiPrincipal& v) {
        // A reference cannot be null, so a missing screen aborts the whole run with qFatal instead
        // of failing one test.
        QWidget* p = v.PantallaDDJJ();
        if (!p)
            qFatal("no declaration screen");
        return *p;
    }

    // New, the header typed, Accept: the declaration 2023 Original Anual number 5.
    void NuevaDeclaracion(QWidget& ddjj) {
        Clic(ddjj, "cmdNuevo");
        Escribir(ddjj, "txtPeriodo", "2023");
        Elegir(ddjj, "dbcSecuencia", "Original");
        Elegir(ddjj, "dbcTipoBalance", "Anual");
        Escribir(ddjj, "txtNumero", "5");
        Escribir(ddjj, "txtEmail", "estudio@gomez.com.ar");
        Clic(ddjj, "cmdAceptar");
        // No message box may appear for a correct header.
        QCOMPARE(cajas_->Textos(), QStringList());
        QCOMPARE(FilasGrilla(ddjj), QStringList{"2023 Anual"});
        // The globals the header sets: period 2023, sequence 0 for "Original" and balance type 1
        // for "Anual". The DDJJ row checked later begins with these same three values.
        QCOMPARE(PeriodoActual, 2023);
        QCOMPARE(SecuenciaActual, qint16(0));
        QCOMPARE(TipoBalanceActual, quint8(1));
    }

    void Profesional(QWidget& ddjj) {
        // Registered before DobleClic because the section screen opens modally. The handler fills
        // the screen and closes it with cmdSalir, so the double click returns.
        cajas_->Conducir([](QDialog& d) {
            QCOMPARE(Clase(d), QStringLiteral("frmProfesional"));
            Clic(d, "cmdNuevo");
            Escribir(d, "txtProfesional", "Gómez, Ana");
            Escribir(d, "txtCuitContador", kPersona);
            // Picks the professional council by its stored item data, not by its text.
            ElegirDato(d, "dbcConsejos", 5);
            Escribir(d, "txtNumero", "123456");
            Clic(d, "cmdAceptar");
            Clic(d, "cmdSalir");
        });
        DobleClic(ddjj, "profesional");
    }

    // An audit report with an opinion that has causes, and its text through frmCausas.
    void Informe(QWidget& ddjj) {
        // The handler captures this so that it can register a second handler, for frmCausas, from
        // inside the first one.
        cajas_->Conducir([this](QDialog& d) {
            QCOMPARE(Clase(d), QStringLiteral("frmInforme"));
            Clic(d, "cmdNuevo");
            Clic(d, "optTipoInforme1");
            Clic(d, "optOpinion3");
            Clic(d, "chkCausa0");
            Clic(d, "chkCausa2");
            // Registered before cmdTexto is clicked (the Clic(d, "cmdTexto") call below), because
            // that click opens frmCausas modally.
            cajas_->Conducir([](QDialog& t) {
                QCOMPARE(Clase(t), QStringLiteral("frmCausas"));
                Clic(t, "cmdNuevo");
                auto* area = Hijo<QPlainTextEdit>(t, "rtbDetalle");
                Teclear(area, QStringLiteral("Informe del auditor sobre los estados contables."));
                // Return splits the text into two lines. The NOTAS table and the third listing are
                // then searched for the second line.
                QTest::keyClick(area, Qt::Key_Return);
                Teclear(area, QStringLiteral("Nota 1: criterios de valuación."));
                Clic(t, "cmdAceptar");
                Clic(t, "cmdSalir");
            });
            Clic(d, "cmdTexto");
            // Dates are typed as digits only, day, month and year, as "10032024".
            Escribir(d, "txtFechaInforme", "10032024");
            Escribir(d, "txtFechaLegal", "20032024");
            // When the due date comes up empty it is filled from the default shown in
            // lblFechaDefecto, with its slashes removed to match the digits-only input.
            if (Hijo<QLineEdit>(d, "txtFechaVenci")->text().isEmpty())
                Escribir(d, "txtFechaVenci",
                         Hijo<QLabel>(d, "lblFechaDefecto")->text().remove(u'/'));
            Clic(d, "cmdAceptar");
            Clic(d, "cmdSalir");
        });
        DobleClic(ddjj, "informe");
    }

    void Libros(QWidget& ddjj, const Caso& caso) {
        // caso is captured by value, so the lambda keeps its own copy for the nested handler.
        cajas_->Conducir([this, caso](QDialog& d) {
            QCOMPARE(Clase(d), QStringLiteral("frmLibros"));
            Clic(d, "cmdModificar");
            caso.libros(d);
            Clic(d, "cmdAceptar");
            // A taxpayer that keeps no books has no book list to enter.
            if (caso.detalle.isEmpty()) {
                QVERIFY(Hijo(d, "cmdDetallar")->isHidden());
                Clic(d, "cmdSalir");
                return;
            }
            // Registered before cmdDetallar is clicked (the Clic(d, "cmdDetallar") call below),
            // because that click opens frmDetalleLibros modally. One new entry is made per Libro
            // in caso.detalle.
            cajas_->Conducir([caso](QDialog& l) {
                QCOMPARE(Clase(l), QStringLiteral("frmDetalleLibros"));
                for (const Libro& libro : caso.detalle) {
                    Clic(l, "cmdNuevo");
                    Elegir(l, "dbcTipoLibro", libro.tipo);
                    // The rubric fields are entered only when the chosen type enables fraRubrica.
                    // They get letter B, the book's number and a fixed date.
                    if (Hijo(l, "fraRubrica")->isEnabled()) {
                        EscribirYSalir(l, "txtLetraR", "B");
                        EscribirYSalir(l, "txtNumeroR", libro.numero);
                        EscribirYSalir(l, "txtFechaR", "01022020");
                    }
                    // The inventory number and the book name are typed only when the chosen type
                    // shows those fields.
                    if (!Hijo(l, "txtNroInventario")->isHidden())
                        EscribirYSalir(l, "txtNroInventario", "3");
                    if (!Hijo(l, "txtNombreLibro")->isHidden())
                        EscribirYSalir(l, "txtNombreLibro", "Ventas");
                    EscribirYSalir(l, "txtUltimoFolio", "120");
                    Clic(l, "cmdAceptar");
                }
                Clic(l, "cmdSalir");
            });
            Clic(d, "cmdDetallar");
            Clic(d, "cmdSalir");
        });
        DobleClic(ddjj, "libro");
    }

    void Otros(QWidget& ddjj) {
        cajas_->Conducir([](QDialog& d) {
            QCOMPARE(Clase(d), QStringLiteral("frmOtros"));
            Clic(d, "cmdNuevo");
            Escribir(d, "txtNVerificador", "4321");
            // The currency is chosen by its text.
            Elegir(d, "cboMoneda", "Histórica");
            Clic(d, "cmdAceptar");
            Clic(d, "cmdSalir");
        });
        DobleClic(ddjj, "otros");
    }

    // The form, exported to PDF from the print screen; returns the PDF's bytes.
    // The export's box, which names where the file went.
    QString AvisoPdf() const {
        // Must equal the box text exactly, native separators included, because the test compares
        // the whole list of boxes.
        return QStringLiteral("Exportación finalizada. El archivo PDF quedó guardado en:\n") +
               QDir::toNativeSeparators(inst_->raiz() + QStringLiteral("/F780.pdf"));
    }

    QByteArray FormularioPdf(QWidget& ddjj) {
        const QString pdf = inst_->raiz() + QStringLiteral("/F780.pdf");
        // The save chooser is replaced so that the export writes to this fixed path without a file
        // dialog. It is cleared after the click, and again in Restaurar if a test stops early.
        Impresora::FijarElectorGuardar([pdf](const QString&, const QString&) { return pdf; });
        QString texto;
        cajas_->Conducir([&](QDialog& d) {
            QCOMPARE(Clase(d), QStringLiteral("frmImpresion"));
            auto& p = static_cast<frmImpresion&>(d);
            // QTRY_VERIFY polls while events run, since the preview document and the export button
            // are ready only after the screen has built the form.
            QTRY_VERIFY(p.documento() != nullptr);
            QTRY_VERIFY(Hijo(p, "cmdExportar")->isEnabled());
            // The preview text is read before exporting, to confirm that it shows the declaration
            // entered.
            texto = p.documento()->toPlainText();
            Clic(p, "cmdExportar");
            Clic(p, "cmdSalir");
        });
        Clic(ddjj, "cmdFormulario");
        Impresora::FijarElectorGuardar({});
        // Returning empty makes the caller's startsWith("%PDF") check fail when the preview lacked
        // the accountant's name.
        if (!texto.contains(QStringLiteral("Gómez, Ana")))
            return {}; // the preview did not show the declaration
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The three listings in turn on one consultation screen; the text each one showed.
    // The three listings' texts; without books (conLibros false) the second one shows
    // nothing and its text is empty.
    QStringList Listados(QWidget& ddjj, bool conLibros = true) {
        QStringList textos;
        cajas_->Conducir([&](QDialog& d) {
            QCOMPARE(Clase(d), QStringLiteral("frmConsulta"));
            // Options optConsultas0 to optConsultas2 are chosen in turn, each followed by
            // cmdAceptar on the same consultation screen.
            for (int i = 0; i < 3; ++i) {
                // Without books the second listing opens no print screen. A box appears instead,
                // which DeclaracionCompleta expects among the box texts, so no handler is
                // registered here.
                if (i == 1 && !conLibros) {
                    textos << QString();
                    Clic(d, QStringLiteral("optConsultas%1").arg(i));
                    Clic(d, "cmdAceptar");
                    continue;
                }
                // Registered before cmdAceptar opens the print screen. The window title is put
                // ahead of the text, so each entry names its listing.
                cajas_->Conducir([&](QDialog& impresion) {
                    QCOMPARE(Clase(impresion), QStringLiteral("frmImpresion"));
                    auto& p = static_cast<frmImpresion&>(impresion);
                    QTRY_VERIFY(p.documento() != nullptr);
                    QTRY_VERIFY(Hijo(p, "cmdSalir")->isEnabled());
                    textos << p.windowTitle() + u'\n' + p.documento()->toPlainText();
                    Clic(p, "cmdSalir");
                });
                Clic(d, QStringLiteral("optConsultas%1").arg(i));
                Clic(d, "cmdAceptar");
            }
            Clic(d, "cmdSalir");
        });
        // Opens frmConsulta, which the handler above drives to the end.
        Clic(ddjj, "cmdConsultar");
        return textos;
    }

    static Caso CasoDe(const QString& cuit) {
        Caso caso;
        caso.cuit = cuit;
        // Three fixed cases. The natural person fills the registry fields ending in PF. The other
        // two fill the registration and the contract end date, and only the company with books
        // gets "IGJ-77", which GeneracionEnCarpeta looks for in the records.
        if (cuit == kPersona) {
            caso.libros = [](QWidget& d) {
                EscribirYSalir(d, "txtRegistroPF", "Córdoba");
                EscribirYSalir(d, "txtLibroPF", "12");
                EscribirYSalir(d, "txtFolioPF", "345");
            };
            caso.detalle = {{"Diario", "45"}, {"Inventario y Balances", "46"}};
        } else if (cuit == kSinLibros) {
            caso.libros = [](QWidget& d) {
                EscribirYSalir(d, "txtInscripcion", "IGJ-78");
                EscribirYSalir(d, "txtFechaFinContrato", "31012090");
            };
        } else {
            caso.libros = [](QWidget& d) {
                EscribirYSalir(d, "txtInscripcion", "IGJ-77");
                EscribirYSalir(d, "txtFechaFinContrato", "31012090");
            };
            caso.detalle = {{"Actas de Asamblea", "11"},
                            {"Actas de Directorio", "12"},
                            {"Registro de Acciones", "13"},
                            {"Diario General", "14"},
                            {"Depósito de Acciones y Asistencia a Asambleas", "15"},
                            {"Inventario y Balances", "16"},
                            {"Mayor General", "17"}};
        }
        return caso;
    }

    // The declaration typed and every section entered from the tree; all filled.
    void IngresarTodo(QWidget& ddjj, const Caso& caso) {
        NuevaDeclaracion(ddjj);
        // Before any entry every section shows the empty image. After the four screens all must
        // show the filled one.
        QCOMPARE(Imagenes(ddjj),
                 (QStringList{"profesional=vacio", "informe=vacio", "libro=vacio", "otros=vacio"}));
        Profesional(ddjj);
        Informe(ddjj);
        Libros(ddjj, caso);
        Otros(ddjj);
        QCOMPARE(Imagenes(ddjj),
                 (QStringList{"profesional=lleno", "informe=lleno", "libro=lleno", "otros=lleno"}));
        // No message box may have been raised while any section was entered.
        QCOMPARE(cajas_->Textos(), QStringList());
    }

private Q_SLOTS:
    // Three rows, one per entry of CasoDe. GeneracionEnCarpeta reuses them through its own _data
    // function.
    void DeclaracionCompleta_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("denominacion");
        QTest::newRow("persona humana") << kPersona << QStringLiteral("Paredes, Julián Andrés");
        QTest::newRow("sociedad anónima con libros")
            << kSA << QStringLiteral("Metalúrgica Río Cuarto S.A.");
        // Generated through the declaration screen's own call: the books flags it passes
        // must let a taxpayer that keeps no books through.
        QTest::newRow("sociedad que no lleva libros")
            << kSinLibros << QStringLiteral("Olivares del Famatina");
    }
    void DeclaracionCompleta() {
        QFETCH(QString, cuit);
        QFETCH(QString, denominacion);
        const Caso caso = CasoDe(cuit);
        // Precondition: the installation has no database file yet, so the start-up creates it.
        QVERIFY(!QFile::exists(inst_->rutaQel()));

        QStringList guardado;
        QByteArray pdf;
        QStringList listados;
        // Arrancar runs the callback with the main window and returns the program's exit code,
        // which must be 0. The tables are read inside the callback, while the database is still
        // open.
        QCOMPARE(Arrancar(cuit,
                          [&](mdiPrincipal& v) {
                              QWidget& ddjj = Pantalla(v);
                              QVERIFY(v.lblPrincipal->text().contains(denominacion));
                              QCOMPARE(FilasGrilla(ddjj), QStringList());
                              IngresarTodo(ddjj, caso);
                              pdf = FormularioPdf(ddjj);
                              listados = Listados(ddjj, !caso.detalle.isEmpty());
                              guardado = Contenido();
                          }),
                 0);
        // The PDF export says where the file went; keeping no books, the books listing has
        // nothing to show and says so.
        QStringList esperados{AvisoPdf()};
        if (caso.detalle.isEmpty())
            esperados << QStringLiteral("No existen Libros Societarios para imprimir.");
        QCOMPARE(cajas_->Textos(), esperados);
        // The first screen shown must be the splash.
        QCOMPARE(cajas_->Pantallas().mid(0, 1), QStringList{"frmSplash"});

        // what was entered is stored
        QVERIFY(
            guardado.filter(QRegularExpression("^DDJJ:" + cuit + "\\|2023\\|0\\|1\\|")).size() ==
            1);
        // Rows of one table, found by the "TABLE:" prefix that Contenido writes.
        auto de = [&](const QString& tabla) {
            return guardado.filter(QRegularExpression(u'^' + tabla + u':'));
        };
        QCOMPARE(de("PROFESIONAL").size(), 1);
        QVERIFY(de("PROFESIONAL").join(QString()).contains("Gómez, Ana"));
        QCOMPARE(de("INFORME").size(), 1);
        QVERIFY(de("NOTAS").join(QString()).contains("Nota 1: criterios de valuación."));
        QCOMPARE(de("LIBROS").size(), 1);
        QCOMPARE(de("DETALLELIBROS").size(), caso.detalle.size());
        QCOMPARE(de("OTROS").size(), 1);

        // the form as PDF, and the three listings
        QVERIFY(pdf.startsWith("%PDF"));
        // the PDF draws no blanks: compared without them
        static const QRegularExpression blancos(QStringLiteral("\\s"));
        // TextoPdf::Texto pulls the drawn text out of the PDF. Blanks are removed from both sides,
        // since the PDF draws none.
        const QString textoPdf = TextoPdf::Texto(pdf).remove(blancos);
        // dato is taken by value because remove changes it in place.
        for (QString dato : {denominacion, QStringLiteral("Gómez, Ana"), cuit})
            QVERIFY2(textoPdf.contains(dato.remove(blancos)), qPrintable(dato));
        QCOMPARE(listados.size(), 3);
        if (listados.size() == 3) {
            QVERIFY(listados[0].contains(denominacion));
            QVERIFY(listados[0].contains("Gómez, Ana"));
            for (const Libro& l : caso.detalle)
                QVERIFY2(listados[1].contains(l.tipo), qPrintable(l.tipo));
            QVERIFY(listados[2].contains("Nota 1: criterios de valuación."));
        }

        // closed through Archivo > Salir: the database is scrambled, and a new start finds
        // the declaration, its filled sections and every stored row as they were
        QFile qel(inst_->rutaQel());
        QVERIFY(qel.open(QIODevice::ReadOnly));
        // The first 16 bytes must not be the plain SQLite header.
        QVERIFY(!qel.read(16).startsWith("SQLite format 3"));
        qel.close();
        // The boxes from the first run are cleared, so that the last check counts only those of
        // the second start.
        cajas_->Limpiar();
        QStringList despues;
        QStringList filas, imagenes;
        QCOMPARE(Arrancar(cuit,
                          [&](mdiPrincipal& v) {
                              QWidget& ddjj = Pantalla(v);
                              filas = FilasGrilla(ddjj);
                              imagenes = Imagenes(ddjj);
                              despues = Contenido();
                          }),
                 0);
        QCOMPARE(filas, QStringList{"2023 Anual"});
        QCOMPARE(imagenes,
                 (QStringList{"profesional=lleno", "informe=lleno", "libro=lleno", "otros=lleno"}));
        // Every stored row must match the dump taken before closing, in the same order.
        QCOMPARE(despues, guardado);
        QCOMPARE(cajas_->Textos(), QStringList());
    }

    // Generated into a folder: one file named by its verifier number, which the form then
    // prints, a volume header, and a body that the packer unpacks into the header line and
    // records 01 to 08.
    void GeneracionEnCarpeta_data() { DeclaracionCompleta_data(); }
    void GeneracionEnCarpeta() {
        QFETCH(QString, cuit);
        const Caso caso = CasoDe(cuit);
        const QString disco = Disco();
        // The submission file goes into a "ddjj" folder under the disk path.
        const QString destino = disco + QStringLiteral("/ddjj");
        // Set by the handler, to prove that the generation screen appeared at all.
        bool mostrada = false;
        QString formulario;
        QCOMPARE(Arrancar(cuit,
                          [&](mdiPrincipal& v) {
                              QWidget& ddjj = Pantalla(v);
                              IngresarTodo(ddjj, caso);
                              // Registered before cmdGenerar, which opens frmGenerarDisquete
                              // modally. The second handler then catches the print screen that
                              // cmdFormulario opens.
                              cajas_->Conducir([&](QDialog& d) {
                                  mostrada = true;
                                  QCOMPARE(Clase(d), QStringLiteral("frmGenerarDisquete"));
                                  ElegirCarpeta(d, destino);
                                  Clic(d, "cmdAceptar");
                              });
                              Clic(ddjj, "cmdGenerar");
                              cajas_->Conducir([&](QDialog& d) {
                                  // qobject_cast gives null for any other class, and the failure
                                  // message names the class that did open.
                                  auto* p = qobject_cast<frmImpresion*>(&d);
                                  QVERIFY2(p, d.metaObject()->className());
                                  QTRY_VERIFY(p->documento() != nullptr);
                                  formulario = p->documento()->toPlainText();
                              });
                              Clic(ddjj, "cmdFormulario");
                          }),
                 0);
        Volumenes::FijarSistema({});
        QVERIFY(mostrada);
        // The generation's own folder went with it: nothing is left in the working folder.
        const QStringList restos = QDir(Formato::DirectorioWindows())
                                       .entryList(QDir::AllEntries | QDir::Hidden |
                                                  QDir::System | QDir::NoDotAndDotDot);
        QVERIFY2(restos.isEmpty(),
                 qPrintable(QStringLiteral("la generación dejó en la carpeta de trabajo: ") +
                            restos.join(QStringLiteral(", "))));

        const QStringList archivos = QDir(destino).entryList(QDir::Files);
        QCOMPARE(archivos.size(), 1);
        const QString nombre = archivos.value(0);
        // Six digits followed by F0780.dat. The six digits are the verifier number, taken with
        // left(6).
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}F0780\\.dat$")).match(nombre).hasMatch(),
                 qPrintable(nombre));
        const QString verificador = nombre.left(6);
        // the printed form carries the same verifier number
        QVERIFY2(formulario.contains(QStringLiteral("Número verificador\n") + verificador),
                 qPrintable(formulario.left(200)));
        // The success box must be the only box, carrying the file name and the verifier number.
        QCOMPARE(cajas_->Textos().size(), 1);
        QCOMPARE(cajas_->Textos().value(0),
                 QStringLiteral("Se ha generado correctamente el Archivo: ") + nombre +
                     QStringLiteral("\r\nPara presentarlo por internet deberá informar el "
                                    "Nro.Verificador: ") +
                     verificador + u'.');

        QFile f(destino + u'/' + nombre);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray archivo = f.readAll();
        // The header is 20 bytes: "HEAD10 01 01 " (13 characters), six digits, then a newline.
        const QByteArray cabecera = archivo.left(20);
        QVERIFY2(QRegularExpression(QStringLiteral("^HEAD10 01 01 \\d{6}\n$"))
                     .match(QString::fromLatin1(cabecera))
                     .hasMatch(),
                 cabecera.constData());
        // The six digits after position 13 give the record count, so "HEAD10 01 01 000042\n"
        // yields 42.
        const int cantidad = cabecera.mid(13, 6).toInt();

        // Everything after the 20-byte header is the packed body, unpacked inside the installation
        // root.
        const QByteArray texto = Desempaquetar(archivo.mid(20), inst_->raiz());
        QVERIFY(!texto.isEmpty());
        QVERIFY(texto.endsWith('\n'));
        // The text ends with a newline, so split leaves one empty last element, which removeLast
        // drops.
        QList<QByteArray> lineas = texto.split('\n');
        lineas.removeLast();
        QVERIFY(lineas.value(0).startsWith("HEAD10"));
        // The first line repeats the header. The records follow, and their number must equal the
        // header's count.
        const QList<QByteArray> registros = lineas.mid(1);
        QCOMPARE(registros.size(), cantidad);
        // every record: a known type, in order, one fixed length per type, no CR
        QMap<QByteArray, qsizetype> largos;
        // "00" sorts below every type, so the first record always passes the order check.
        QByteArray anterior = "00";
        for (const QByteArray& r : registros) {
            const QByteArray tipo = r.left(2);
            // Two-digit types compare as bytes, so the range and the order checks work
            // lexicographically.
            QVERIFY2(tipo >= "01" && tipo <= "08", r.constData());
            QVERIFY2(tipo >= anterior, r.constData());
            QVERIFY2(!r.contains('\r'), r.constData());
            anterior = tipo;
            // The first record of a type fixes its length, and every later record of that type
            // must have the same length.
            if (largos.contains(tipo))
                QVERIFY2(largos[tipo] == r.size(), r.constData());
            largos[tipo] = r.size();
        }
        // one of each record, a line per book, and the short notes text in one piece
        QMap<QByteArray, qsizetype> fijos;
        // The expected length per type comes from the record layouts, with the number padded to
        // two digits, so 5 becomes "05". Equal maps mean the same set of types and the same
        // lengths.
        for (const DisenoRegistros::Registro& d : DisenoRegistros::Registros())
            fijos[QByteArray::number(d.numero).rightJustified(2, '0')] = d.largo;
        if (caso.detalle.isEmpty())
            fijos.remove("05"); // no books kept, none listed
        QCOMPARE(largos, fijos);
        QMap<QByteArray, int> cuantos;
        for (const QByteArray& r : registros)
            ++cuantos[r.left(2)];
        for (const char* unico : {"01", "02", "03", "04", "07", "08"})
            QCOMPARE(cuantos.value(unico), 1);
        // Type 05 appears once per book in caso.detalle, and not at all without books.
        QCOMPARE(cuantos.value("05"), caso.detalle.size());
        QCOMPARE(cuantos.value("06"), 1);
        const QByteArray r01 = registros.value(0);
        QVERIFY2(r01.contains(cuit.toLatin1()), r01.constData());
        QVERIFY2(r01.contains(verificador.toLatin1()), r01.constData());
        // the declaration's own data reached the records
        const QByteArray todo = registros.join('\n');
        // "IGJ-77" must appear in the records exactly for the company with books and be absent for
        // the other two cases.
        QVERIFY(todo.contains("IGJ-77") == (cuit == kSA));
        QVERIFY(todo.contains("4321"));
        for (const Libro& l : caso.detalle)
            QVERIFY2(todo.contains(QByteArray("B") + QByteArray(6 - l.numero.size(), '0') +
                                   l.numero.toLatin1()),
                     qPrintable(l.tipo));
    }

    // A declaration with only its header: printing and generating list the missing sections
    // and produce nothing.
    void SeccionesFaltantes() {
        QCOMPARE(Arrancar(kPersona,
                          [&](mdiPrincipal& v) {
                              QWidget& ddjj = Pantalla(v);
                              NuevaDeclaracion(ddjj);
                              // The boxes from the header entry are cleared, so the list starts
                              // with the print attempt's box.
                              cajas_->Limpiar();
                              Clic(ddjj, "cmdFormulario");
                              Clic(ddjj, "cmdGenerar");
                          }),
                 0);
        // Neither the print screen nor the generation screen may open while sections are missing.
        QVERIFY(!cajas_->Pantallas().contains("frmImpresion"));
        QVERIFY(!cajas_->Pantallas().contains("frmGenerarDisquete"));
        const QStringList textos = cajas_->Textos();
        // The print box lists all four missing sections, each line ending in "\n\r". Its order
        // differs from the generation box's order.
        QCOMPARE(textos.value(0),
                 QStringLiteral("La impresión no se efectuó por los siguientes motivos:\n\r\n"
                                "- Faltan ingresar OTROS DATOS.\n\r"
                                "- Faltan ingresar DATOS DEL INFORME.\n\r"
                                "- Faltan ingresar DATOS DE LIBROS.\n\r"
                                "- Faltan ingresar DATOS DEL CONTADOR.\n\r"));
        QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("Información"));
        // Exactly two boxes: one from printing and one from generating.
        QCOMPARE(textos.size(), 2);
        // without the accountant the report's record is not built: it is not listed
        QCOMPARE(textos[1], QStringLiteral("La generación no se efectuó por los siguientes "
                                           "motivos:\n\r\n"
                                           "- Faltan ingresar los Datos del Contador.\n\r"
                                           "- Falta ingresar Datos de Libros.\n\r"
                                           "- Faltan ingresar Otros Datos.\n\r"));
        QCOMPARE(cajas_->Cajas().at(1).titulo, QStringLiteral("Información"));
    }
};

QTEST_MAIN(tst_DeclaracionCompleta)
#include "tst_DeclaracionCompleta.moc"
