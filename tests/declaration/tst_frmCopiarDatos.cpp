// "Copiar datos de otra DDJJ" driven from the declaration screen: the company of the
// submission fixture has a complete declaration (2005, Original, type 1); the copies go into
// other declarations of the same taxpayer.
#include "../submission/Disquete.h"
#include "declaration/ReglaSecciones.h"
#include "declaration/clsCopiarDatos.h"
#include "declaration/frmCopiarDatos.h"
#include "app/Vinculos.h"
#include "app/frmDDJJ.h"
#include "submission/frmGenerarDisquete.h"
#include "ui/Ayuda.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QScreen>
#include <QtTest>

// Tests the dialog that copies sections of another declaration into the one selected on the
// declaration screen, opened with Ctrl+R. It checks both what the dialog shows and what ends up in
// the database. Every case starts from an environment rebuilt in init: a complete source
// declaration plus an empty header for the destination. Modal boxes are answered by queuing
// replies with Responder before the action, dialogs are steered with Conducir, and shown texts are
// read back with Textos. Database state is compared through Filas, which flattens one
// declaration's rows into sorted key-free strings. The tree's node images are read through
// Imagenes.
const QString& kCuit = ConstructorDeclaracion::kCuit;
using modPrincipal::BaseDatos;

namespace {

// Tree node tags in section order. Index i here matches kTablas[i] and the dialog's chkSeccion[i],
// lblEstado[i] and lblNota[i], so the tests can walk all four with one index.
const QStringList kNodos{"profesional", "informe", "libro", "otros"};
// The tables behind each section, in the same order as kNodos. The report and books sections span
// two tables, and each is compared on its own.
const QStringList kTablas[] = {
    {"PROFESIONAL"}, {"INFORME", "NOTAS"}, {"LIBROS", "DETALLELIBROS"}, {"OTROS"}};
// The question asked for each ticked section whose destination already holds data. %1 is filled
// with clsCopiarDatos::Nombre of the section, and the expected text wraps it in "¿ " and "?".
const QString kDestinoLleno = QStringLiteral("Desea reemplazar los datos de la sección %1 de esta "
                                             "DDJJ por los de la DDJJ 2005, Original, Anual");

// What the dialog says of the parts that belong to the source declaration.
const QString kNotaInforme = QStringLiteral(
    "La fecha del informe y la de legalización no se copian: son de la DDJJ de origen; deberá "
    "ingresarlas. El vencimiento es el oficial para el cierre de esta DDJJ: %1.");
// Shown as the note of section 3, both in the dialog and after the section's name in the result
// box.
const QString kNotaOtros = QStringLiteral(
    "El Nro. del Formulario del Impto. a las Gcias. y su Nro. Verificador no se copian: son de "
    "la DDJJ de origen; deberá ingresarlos.");
// The columns that stay behind, by table.
const QMap<QString, QStringList> kPropias{
    {"INFORME", {"FECHAINFORME", "FECHALEGAL", "FECHAVENCI", "MARCAFECHA"}},
    {"OTROS", {"FORMULARIO", "NVERIFICADOR"}}};

// Every declaration the tests build belongs to the fixture's taxpayer with sequence 0, so only the
// period and the balance type vary.
ClaveDDJJ Clave(qint32 periodo, qint16 tipo) {
    return {kCuit, periodo, 0, tipo};
}

// The rows of a table for one declaration, keys left out.
QStringList Filas(const QString& tabla, const ClaveDDJJ& k, const QStringList& sin = {}) {
    // The WHERE clause comes from ClaveDDJJ::Condicion and its placeholders are bound with the
    // key's Parametros, so one helper serves any table that carries the four key columns.
    QSqlQuery q =
        BaseDatos->Ejecutar(QStringLiteral("SELECT * FROM %1 WHERE").arg(tabla) +
                                ClaveDDJJ::Condicion(),
                            k.Parametros());
    QStringList filas;
    while (q.next()) {
        QStringList valores;
        for (int c = 0; c < q.record().count(); ++c) {
            // Names are uppercased before comparing, so the uppercase skip lists still match after
            // the lowercase-column case has renamed every column.
            const QString nombre = q.record().fieldName(c).toUpper();
            if (nombre == "CUIT" || nombre == "PERIODO" || nombre == "SECUENCIA" ||
                nombre == "TIPOBALANCE" || sin.contains(nombre))
                continue;
            // A null reads back as empty text, so a value written as null shows up as
            // "FECHAINFORME=" in the expected strings.
            valores << nombre + "=" + q.value(c).toString();
        }
        // One string per row, for example "TIPOLIBRO=1|NRORUBRICA=Z1|ULTIMOFOLIO=7", with the
        // fields in the table's column order.
        filas << valores.join(u'|');
    }
    filas.sort(); // the copy need not keep the order in which the rows were written
    return filas;
}

// Writes only a declaration header, with no section data. Balance type 1 gets balance number 1 and
// any other type gets 0. The statements date is taken from the period, which is why the expected
// due date follows the destination's year (2004 or 2005).
void Encabezado(qint32 periodo, quint8 tipo) {
    clsDDJJ d;
    d.Inicializar(*modPrincipal::BaseDatos, kCuit);
    d.setPeriodo(periodo);
    d.setSecuencia(0);
    d.setTipobalance(tipo);
    d.setNumeroBalance(tipo == 1 ? 1 : 0);
    d.setFechaEstados(QDate(periodo, 6, 30));
    d.setHora(QDateTime(QDate(2006, 4, 2), QTime(10, 11, 12)));
    d.Grabar();
}

// Other data in every section of the declaration, unlike the source's.
void Llenar(const ClaveDDJJ& k) {
    // Puts one row into each of the six section tables, with values unlike the source's. After
    // that, a replaced section differs from its snapshot, and one left alone still equals it.
    // FORMULARIO 999 is what NoReemplazarNoCopiaNada later looks for.
    const QVariantList p = k.Parametros();
    BaseDatos->Ejecutar("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                        "PROFESIONAL, CUITCONTADOR, CONSEJO) VALUES (?, ?, ?, ?, 'Otro, Contador', "
                        "'20-12345678-6', 3)",
                        p);
    BaseDatos->Ejecutar("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, TIPOINFORME, "
                        "OPINION, VALUACION, FECHAINFORME, FECHALEGAL, FECHAVENCI, MARCAFECHA) "
                        "VALUES (?, ?, ?, ?, 2, 2, 0, '2006-01-02', '2006-01-03', '2006-01-04', 1)",
                        p);
    BaseDatos->Ejecutar("INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, ORDEN, DETALLE) "
                        "VALUES (?, ?, ?, ?, 1, 'texto propio')",
                        p);
    BaseDatos->Ejecutar("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMAJURIDICA, "
                        "AUTORIDAD) VALUES (?, ?, ?, ?, 4, 'Otra autoridad')",
                        p);
    BaseDatos->Ejecutar("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                        "TIPOLIBRO, NRORUBRICA, ULTIMOFOLIO) VALUES (?, ?, ?, ?, 1, 'Z1', 7)",
                        p);
    BaseDatos->Ejecutar("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMULARIO, "
                        "NVERIFICADOR, MONEDA) VALUES (?, ?, ?, ?, 999, 1, 2)",
                        p);
}

// What the copy's result box says after the copied sections: what usually changes from
// year to year in each, and that the copied sections are to review.
QString QueRevisar(const QList<int>& secciones, int libros) {
    // Builds the expected tail of the result box. With secciones {1} and libros 0 it gives the
    // review heading, the report line and then the closing paragraph. With {0} alone no line is
    // added, so the heading is dropped and only the closing paragraph remains. libros is the
    // source's count of book rows and is only quoted when section 2 is copied.
    QStringList r;
    for (int i : secciones) {
        if (i == 1)
            r << "- Datos del Informe: el texto del Informe y las Notas (suele nombrar el cierre y "
                 "las cifras de la DDJJ de origen), el tipo de informe, la opinión y sus causas.";
        else if (i == 2)
            r << QStringLiteral("- Libros Societarios: el último folio utilizado de %1 libros "
                                "rubricados y los datos de inscripción y la fecha de fin del "
                                "contrato social.")
                     .arg(libros);
        else if (i == 3)
            r << "- Otros Datos: la moneda de los estados contables.";
    }
    // The "por revisar" paragraph is appended whatever was copied, even when the list of things to
    // review is empty.
    return (r.isEmpty() ? QString()
                        : "\n\nRevise lo que suele cambiar de un año a otro:\n" + r.join(u'\n')) +
           "\n\nCada sección copiada queda «por revisar» en el árbol hasta que se acepte su "
           "pantalla; la impresión y la generación lo advierten.";
}

} // namespace

// Each private slot is one test case. init and cleanup rebuild the environment and the screen
// around every case, so the database and the recorded boxes start afresh each time.
class tst_frmCopiarDatos : public QObject {
    Q_OBJECT

    std::unique_ptr<Disquete::Entorno> e_;
    // Recreated by every Abrir. cleanup destroys it before the environment, which holds the
    // database it reads.
    std::unique_ptr<frmDDJJ> f_;
    // Built complete by init. destino_ has the same period and only a header, written at the end
    // of init.
    const ClaveDDJJ origen_ = Clave(2005, 1);
    const ClaveDDJJ destino_ = Clave(2005, 2); // same period, initial balance

    // A missing control ends the whole run through qFatal rather than failing one case, so callers
    // dereference the result without checking.
    template <typename T> T* Hijo(QWidget* p, const QString& nombre) {
        T* c = p->findChild<T*>(nombre);
        if (!c)
            qFatal("falta el control %s", qPrintable(nombre));
        return c;
    }

    // The declaration screen with the row of that declaration selected.
    void Abrir(const ClaveDDJJ& k) {
        // The grid is matched on column 0 (period) and column 3 (balance type). Focus goes to the
        // grid before the current index is set, and the last matching row wins. The closing
        // QCOMPAREs check that the selection reached modPrincipal's current-declaration globals. A
        // failure there only leaves this helper; the calling case still carries on.
        f_ = std::make_unique<frmDDJJ>();
        f_->show();
        QApplication::setActiveWindow(f_.get());
        QVERIFY(QTest::qWaitForWindowActive(f_.get()));
        auto* grilla = Hijo<QTableView>(f_.get(), "GridDDJJ");
        for (int r = 0; r < grilla->model()->rowCount(); ++r) {
            if (grilla->model()->index(r, 0).data().toInt() == k.periodo &&
                grilla->model()->index(r, 3).data().toInt() == k.tipobalance) {
                grilla->setFocus();
                grilla->selectionModel()->setCurrentIndex(grilla->model()->index(r, 0),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
            }
        }
        QCOMPARE(modPrincipal::PeriodoActual, k.periodo);
        QCOMPARE(int(modPrincipal::TipoBalanceActual), int(k.tipobalance));
    }

    // Returns null when no top-level child is tagged "informe", and callers use the result
    // directly.
    QTreeWidgetItem* NodoInforme() {
        QTreeWidgetItem* raiz = Hijo<QTreeWidget>(f_.get(), "TreDDJJ")->topLevelItem(0);
        for (int i = 0; i < raiz->childCount(); ++i)
            if (raiz->child(i)->data(0, Qt::UserRole).toString() == QStringLiteral("informe"))
                return raiz->child(i);
        return nullptr;
    }

    // Maps each section node's tag (UserRole) to its image name (UserRole + 1), for example
    // "informe" to "revisar".
    QMap<QString, QString> Imagenes() {
        QMap<QString, QString> r;
        QTreeWidgetItem* raiz = Hijo<QTreeWidget>(f_.get(), "TreDDJJ")->topLevelItem(0);
        for (int i = 0; i < raiz->childCount(); ++i)
            r[raiz->child(i)->data(0, Qt::UserRole).toString()] =
                raiz->child(i)->data(0, Qt::UserRole + 1).toString();
        return r;
    }

    // Ctrl+R on the screen, the dialog driven by `conductor`.
    bool Copiar(const std::function<void(frmCopiarDatos&)>& conductor) {
        bool abierto = false;
        e_->cajas().Conducir([&](QDialog& d) {
            auto* c = qobject_cast<frmCopiarDatos*>(&d);
            QVERIFY2(c, d.metaObject()->className());
            abierto = true;
            conductor(*c);
        });
        QTest::keyClick(Hijo<QTableView>(f_.get(), "GridDDJJ"), Qt::Key_R, Qt::ControlModifier);
        return abierto;
    }

    // Ticks exactly the given sections (by index) and presses Accept.
    static void Marcar(frmCopiarDatos& c, const QList<int>& secciones) {
        for (int i = 0; i < 4; ++i)
            if (c.chkSeccion[i]->isChecked() != secciones.contains(i))
                QTest::keyClick(c.chkSeccion[i], Qt::Key_Space);
        QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
    }

private slots:
    void init() {
        // Replaces the help display with a no-op for the whole case.
        Ayuda::FijarMostrador([](int) {});
        e_ = std::make_unique<Disquete::Entorno>();
        e_->ddjj().CompletaDisquete();
        // Completed as the screens would demand: the legalisation date, and every book the
        // company's legal form requires (no subsidiary books).
        BaseDatos->Ejecutar("UPDATE INFORME SET FECHALEGAL = '2006-03-12'");
        BaseDatos->Ejecutar("UPDATE LIBROS SET SUBDIARIOS = 0");
        // One book row is added per type that SociedadLibros lists for that legal form, outside
        // the excluded types, with rubric "R" plus the type. The book count quoted by QueRevisar
        // therefore depends on that table.
        QSqlQuery tipos = BaseDatos->Ejecutar(
            "SELECT LIBROSOCIETARIO FROM SociedadLibros WHERE FORMAJURIDICA = 86 AND "
            "LIBROSOCIETARIO NOT IN (1, 8, 13, 14)");
        while (tipos.next())
            e_->ddjj().Libro(qint16(tipos.value(0).toInt()), QString(),
                             "R" + tipos.value(0).toString(), QDate(2003, 2, 1), 10);
        // Written after the source is complete, so the grid lists both declarations when Abrir
        // runs.
        Encabezado(destino_.periodo, quint8(destino_.tipobalance));
    }
    void cleanup() {
        f_.reset();
        e_.reset();
    }

    void BotonYMenu() {
        Abrir(destino_);
        auto* boton = Hijo<QPushButton>(f_.get(), "cmdCopiar");
        QVERIFY(boton->isVisibleTo(f_.get()));
        QCOMPARE(boton->toolTip(), QStringLiteral("Copiar datos de otra DDJJ (Ctrl + R)"));
        QCOMPARE(boton->accessibleName(), QStringLiteral("Copiar datos de otra DDJJ (Ctrl + R)"));
        QCOMPARE(boton->text(), QString());
        // editing a header hides it
        QTest::mouseClick(Hijo<QPushButton>(f_.get(), "cmdModificar"), Qt::LeftButton);
        // The copy button is available only while no header is being edited. Cancel restores the
        // screen before Ctrl+R is sent.
        QVERIFY(!boton->isVisibleTo(f_.get()));
        QTest::mouseClick(Hijo<QPushButton>(f_.get(), "cmdCancelar"), Qt::LeftButton);

        // the dialog: the other declaration, the sections with their state, the defaults
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            QCOMPARE(c.windowTitle(), QStringLiteral("Copiar datos de otra DDJJ"));
            QCOMPARE(c.accessibleName(), QStringLiteral("Copiar datos de otra DDJJ"));
            QCOMPARE(c.GridOrigen->rowCount(), 1);
            QCOMPARE(c.GridOrigen->item(0, 0)->text(), QStringLiteral("2005"));
            QCOMPARE(c.GridOrigen->item(0, 1)->text(), QStringLiteral("Original"));
            QCOMPARE(c.GridOrigen->item(0, 2)->text(), QStringLiteral("Anual"));
            QCOMPARE(c.focusWidget(), c.GridOrigen);
            QCOMPARE(c.GridOrigen->accessibleName(), QStringLiteral("Copiar desde la DDJJ"));
            const QStringList nombres{"Datos del Profesional", "Datos del Informe",
                                      "Libros Societarios", "Otros Datos"};
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(c.chkSeccion[i]->accessibleName(), nombres[i]);
                QVERIFY(c.chkSeccion[i]->isChecked());
                QCOMPARE(c.lblEstado[i]->text(), QStringLiteral("En esta DDJJ: vacía"));
                // statements at 30/06/2005: the official due date of that closing
                QCOMPARE(c.lblNota[i]->text(), i == 1   ? kNotaInforme.arg("15/11/2005")
                                               : i == 3 ? kNotaOtros
                                                        : QString());
            }
            QCOMPARE(c.cmdAceptar->accessibleName(), QStringLiteral("Aceptar"));
            // Escape closes the dialog without copying. The empty box list and the empty
            // destination table afterwards confirm that nothing was written.
            QTest::keyClick(&c, Qt::Key_Escape);
            QVERIFY(!c.isVisible());
        }));
        QVERIFY(e_->cajas().Textos().isEmpty());
        QCOMPARE(Filas("PROFESIONAL", destino_), QStringList());
    }

    void CopiaPorSeccion_data() {
        QTest::addColumn<QList<int>>("secciones");
        QTest::addColumn<bool>("lleno");
        QTest::addColumn<bool>("minusculas");
        // Each section alone and all four together, run once against an empty destination and once
        // against a filled one. That makes ten rows, plus the lowercase one below.
        for (bool lleno : {false, true}) {
            const QString destino = lleno ? " en una DDJJ con datos" : " en una DDJJ vacía";
            QTest::newRow(qPrintable("profesional" + destino)) << QList<int>{0} << lleno << false;
            QTest::newRow(qPrintable("informe" + destino)) << QList<int>{1} << lleno << false;
            QTest::newRow(qPrintable("libros" + destino)) << QList<int>{2} << lleno << false;
            QTest::newRow(qPrintable("otros" + destino)) << QList<int>{3} << lleno << false;
            QTest::newRow(qPrintable("todas" + destino))
                << QList<int>{0, 1, 2, 3} << lleno << false;
        }
        // A file whose columns are spelt in another case, which start-up's upgrade accepts:
        // the columns that stay behind are still left behind.
        QTest::newRow("todas en una DDJJ con datos, columnas en minúsculas")
            << QList<int>{0, 1, 2, 3} << true << true;
    }
    void CopiaPorSeccion() {
        QFETCH(QList<int>, secciones);
        QFETCH(bool, lleno);
        QFETCH(bool, minusculas);
        if (minusculas) {
            for (const auto& tablas : kTablas)
                for (const QString& t : tablas)
                    for (const QString& c : BaseDatos->NombresColumnas(t)) {
                        // Each column is renamed through an x_ name, so every step changes more
                        // than letter case; SQLite compares column names without regard to case.
                        BaseDatos->Ejecutar(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO "
                                                           "x_%3")
                                                .arg(t, c, c.toLower()));
                        BaseDatos->Ejecutar(QStringLiteral("ALTER TABLE %1 RENAME COLUMN x_%2 "
                                                           "TO %2")
                                                .arg(t, c.toLower()));
                    }
            Vinculos::ActualizarEsquema(); // start-up's upgrade takes the file as it is
            // Checks that the upgrade kept the lowercase spelling instead of restoring it, so the
            // copy really runs against lowercase names.
            const QStringList fecha =
                BaseDatos->NombresColumnas("INFORME").filter("FECHAINFORME", Qt::CaseInsensitive);
            QCOMPARE(fecha, QStringList{"fechainforme"});
        }
        if (lleno)
            Llenar(destino_);
        // Snapshot of every section table, taken before the copy, so sections left unticked can be
        // compared afterwards.
        QMap<QString, QStringList> antes;
        for (const auto& tablas : kTablas)
            for (const QString& t : tablas)
                antes[t] = Filas(t, destino_);
        Abrir(destino_);
        QStringList preguntas;
        // With a filled destination, one Yes is queued per ticked section, and the expected
        // questions are listed in the same order. Every data row lists its sections in ascending
        // order.
        for (int i : secciones)
            if (lleno) {
                preguntas << "¿ " +
                                 kDestinoLleno.arg(
                                     clsCopiarDatos::Nombre(clsCopiarDatos::Secciones()[i])) +
                                 "?";
                e_->cajas().Responder(QMessageBox::Yes);
            }
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            for (int i = 0; i < 4; ++i) {
                // Only empty sections are ticked by default. On a filled destination all four
                // start unticked and none reads "vacía".
                QCOMPARE(c.chkSeccion[i]->isChecked(), !lleno); // only empty ones are proposed
                QCOMPARE(c.lblEstado[i]->text() == QStringLiteral("En esta DDJJ: vacía"), !lleno);
            }
            Marcar(c, secciones);
        }));
        QStringList esperadas = preguntas;
        QStringList lineas;
        for (int i : secciones)
            lineas << "- " + clsCopiarDatos::Nombre(clsCopiarDatos::Secciones()[i]) +
                          (i == 1   ? ": " + kNotaInforme.arg("15/11/2005")
                           : i == 3 ? ": " + kNotaOtros
                                    : QString());
        // The source's book-detail rows: the number the result box quotes for the books to review.
        const int libros = BaseDatos
                               ->Valor("SELECT count(*) FROM DETALLELIBROS WHERE" +
                                           ClaveDDJJ::Condicion(),
                                       origen_.Parametros())
                               .toInt();
        // The confirmations come first, then a single summary listing each copied section with its
        // note, followed by the review tail.
        esperadas << "Se copiaron de la DDJJ 2005, Original, Anual:\n" + lineas.join(u'\n') +
                         QueRevisar(secciones, libros);
        QCOMPARE(e_->cajas().Textos(), esperadas);
        // Only the confirmation boxes' titles are checked; the summary's title is not.
        for (const auto& c : e_->cajas().Cajas().mid(0, preguntas.size()))
            QCOMPARE(c.titulo, QStringLiteral("Copiar datos"));

        if (secciones.contains(1)) {
            // the due date recomputed for this declaration's closing, the report's own dates
            // left empty
            QCOMPARE(Filas("INFORME", destino_, {"TIPOINFORME", "OPINION", "ALCANCE",
                                                 "VALUACION", "EXPOSICION", "UNIFORMIDAD",
                                                 "INCERTIDUMBRE"}),
                     QStringList{"FECHAINFORME=|FECHALEGAL=|FECHAVENCI=2005-11-15|MARCAFECHA=0"});
        }
        if (secciones.contains(3))
            QCOMPARE(Filas("OTROS", destino_), QStringList{"FORMULARIO=|NVERIFICADOR=|MONEDA=1"});
        const QMap<QString, QString> imagenes = Imagenes();
        for (int i = 0; i < 4; ++i) {
            // Copied tables must equal the source's except for the columns that stay behind.
            // Untouched tables must equal the snapshot, so a filled destination keeps its own
            // data.
            for (const QString& t : kTablas[i]) {
                if (secciones.contains(i))
                    QCOMPARE(Filas(t, destino_, kPropias.value(t)),
                             Filas(t, origen_, kPropias.value(t)));
                else
                    QCOMPARE(Filas(t, destino_), antes[t]);
            }
            // A copied section is whole as in the source; one left alone keeps its own state.
            const clsCopiarDatos copia(*BaseDatos, 4);
            const QString propia = QString::fromLatin1(ReglaSecciones::Imagen(
                copia.EstadoSeccion(destino_, clsCopiarDatos::Secciones()[i])));
            // The report without its dates and the other data without the return's numbers
            // are incomplete until the user enters them; every copied section shows it is
            // still to review.
            if (secciones.contains(i))
                QCOMPARE(propia,
                         QString::fromLatin1(i == 1 || i == 3 ? "incompleto" : "lleno"));
            // In the tree, a copied section reads "revisar". An untouched one shows its own state
            // when the destination was filled, and "vacio" otherwise.
            QCOMPARE(imagenes[kNodos[i]], secciones.contains(i) ? QStringLiteral("revisar")
                                          : lleno               ? propia
                                                                : QStringLiteral("vacio"));
        }
        // the source is untouched
        QCOMPARE(Filas("OTROS", origen_).size(), 1);
        // Copying books leaves modPrincipal::EstadoLibros at 1.
        if (secciones.contains(2))
            QCOMPARE(int(modPrincipal::EstadoLibros), 1);
    }

    // Confirmations are asked in section order: Profesional first (Yes), then Otros (No).
    // Declining any one cancels the whole copy. Profesional keeps its snapshot despite its Yes,
    // and the dialog stays open with focus on the declined section's box.
    void NoReemplazarNoCopiaNada() {
        Llenar(destino_);
        const QStringList antes = Filas("PROFESIONAL", destino_);
        Abrir(destino_);
        e_->cajas().Responder(QMessageBox::Yes);
        e_->cajas().Responder(QMessageBox::No);
        bool siguioAbierto = false;
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            Marcar(c, {3, 0}); // asked in order: Profesional (yes), Otros (no)
            siguioAbierto = c.isVisible();
            QCOMPARE(c.focusWidget(), c.chkSeccion[3]);
        }));
        QVERIFY(siguioAbierto);
        // Two texts: the two questions. No summary and no error box follow.
        QCOMPARE(e_->cajas().Textos().size(), 2);
        QVERIFY(e_->cajas().Textos()[1].contains("sección Otros Datos de esta DDJJ"));
        QCOMPARE(Filas("PROFESIONAL", destino_), antes);
        QCOMPARE(Filas("OTROS", destino_).value(0).contains("FORMULARIO=999"), true);
    }

    // Unticking every box and accepting only shows a message, and nothing is asked before it.
    void NadaMarcado() {
        Abrir(destino_);
        QVERIFY(Copiar([&](frmCopiarDatos& c) { Marcar(c, {}); }));
        QCOMPARE(e_->cajas().Textos(),
                 QStringList{"Debe marcar al menos una sección para copiar."});
    }

    void LibrosDeOtroGrupo() {
        // Changing the legal form of the source's books puts them outside the destination's group.
        // The dialog then disables and unticks that section and explains why in its note.
        BaseDatos->Ejecutar("UPDATE LIBROS SET FORMAJURIDICA = 2 WHERE" + ClaveDDJJ::Condicion(),
                            origen_.Parametros());
        Abrir(destino_);
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            QVERIFY(!c.chkSeccion[2]->isEnabled());
            QVERIFY(!c.chkSeccion[2]->isChecked());
            QCOMPARE(c.lblNota[2]->text(),
                     QStringLiteral("No se pueden copiar: en la DDJJ de origen se ingresaron con "
                                    "otra forma jurídica."));
            // The accessible description ends with the note text, so a screen reader announces the
            // reason together with the box.
            QVERIFY(c.chkSeccion[2]->accessibleDescription().endsWith(c.lblNota[2]->text()));
            // Accept with the remaining three ticked by default. The books table stays empty, and
            // other data is copied normally.
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton); // the other three
        }));
        QCOMPARE(Filas("LIBROS", destino_), QStringList());
        QCOMPARE(Filas("OTROS", destino_, kPropias["OTROS"]),
                 Filas("OTROS", origen_, kPropias["OTROS"]));
        QCOMPARE(Imagenes()["libro"], QStringLiteral("vacio"));
        // the record class refuses it as well
        clsCopiarDatos copia(*BaseDatos, 4);
        // Asking clsCopiarDatos directly for the books section throws plataforma::ErrorBase, so
        // the refusal does not depend on the dialog alone.
        QVERIFY_THROWS_EXCEPTION(
            plataforma::ErrorBase,
            copia.Copiar(origen_, destino_, {Secciones::Clave::Libros}));
    }

    // The destination here is 2004 type 1, so the source grid lists both 2005 declarations. The
    // note's due date is computed from 2004, not from the source's period.
    void FechasDeOtroPeriodo() {
        const ClaveDDJJ otro = Clave(2004, 1);
        Encabezado(2004, 1);
        Abrir(otro);
        // statements at 30/06/2004: that closing's official due date, not the source's
        const QString nota = kNotaInforme.arg("15/11/2004");
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            QCOMPARE(c.GridOrigen->rowCount(), 2);
            // 2005 type 1 is the first row; type 2 of 2005 has nothing to copy
            QCOMPARE(c.GridOrigen->item(0, 2)->text(), QStringLiteral("Anual"));
            QCOMPARE(c.lblNota[1]->text(), nota);
            QCOMPARE(c.lblNota[0]->text(), QString());
            Marcar(c, {1});
        }));
        QCOMPARE(e_->cajas().Textos(),
                 QStringList{"Se copiaron de la DDJJ 2005, Original, Anual:\n- Datos del "
                             "Informe: " +
                             nota + QueRevisar({1}, 0)});
        const QStringList fechas{"FECHAINFORME", "FECHALEGAL", "FECHAVENCI", "MARCAFECHA"};
        // With the date columns left out, the copied report equals the source's. The query below
        // then checks those columns directly: both dates null, the due date recomputed, MARCAFECHA
        // 0.
        QCOMPARE(Filas("INFORME", otro, fechas), Filas("INFORME", origen_, fechas));
        QCOMPARE(BaseDatos
                     ->Valor("SELECT count(*) FROM INFORME WHERE FECHAINFORME IS NULL AND "
                             "FECHALEGAL IS NULL AND FECHAVENCI = '2004-11-15' AND "
                             "MARCAFECHA = 0 AND" +
                                 ClaveDDJJ::Condicion(),
                             otro.Parametros())
                     .toInt(),
                 1);
        // The report's notes are copied whole.
        QCOMPARE(Filas("NOTAS", otro), Filas("NOTAS", origen_));
        // Without its dates printing and generation refuse the report: the tree says so, and
        // that it is still to review.
        QCOMPARE(Imagenes()["informe"], QStringLiteral("revisar"));
        // The accessible text joins the section's name, its review mark and its state, in that
        // order.
        QCOMPARE(NodoInforme()->data(0, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Datos del Informe, por revisar, incompleto"));
        clsCopiarDatos copia(*BaseDatos, 4);
        // Without its dates the report counts as incomplete for the record class too, which agrees
        // with the tree.
        QCOMPARE(copia.EstadoSeccion(otro, Secciones::Clave::Informe),
                 clsCopiarDatos::Estado::Incompleta);
    }

    // Every note whole, wrapped in the screen's width or scrolled into view, at every size
    // (this test also runs at 150 % and 200 %); the screen as wide at every opening and for
    // every source row, and within the screen.
    void NotasEnterasYMismoAncho() {
        // Removing the source's notes makes its report incomplete. That gives the longest note,
        // the one ending "se copia como está.", which is checked at the first opening.
        BaseDatos->Ejecutar("DELETE FROM NOTAS WHERE" + ClaveDDJJ::Condicion(),
                            origen_.Parametros());
        const ClaveDDJJ otro = Clave(2004, 1);
        Encabezado(2004, 1);
        Abrir(otro);
        // Checks that the sections' frame and every non-empty note are tall enough for their
        // width, that each note fits horizontally inside the frame, and that the whole dialog fits
        // the screen's available area. momento names the moment checked in any failure.
        auto enteras = [](frmCopiarDatos& c, const QString& momento) {
            // The sections' frame whole (within a scrolled area, if the screen is short).
            auto* lineas = c.findChild<QWidget*>(QStringLiteral("fraSecciones"));
            QVERIFY2(lineas, qPrintable(momento));
            QVERIFY2(lineas->height() >= lineas->heightForWidth(lineas->width()),
                     qPrintable(momento + QStringLiteral(": marco de %1 < %2")
                                              .arg(lineas->height())
                                              .arg(lineas->heightForWidth(lineas->width()))));
            for (QLabel* l : c.lblNota) {
                if (l->text().isEmpty())
                    continue;
                QVERIFY2(l->height() >= l->heightForWidth(l->width()),
                         qPrintable(momento + QStringLiteral(": %1 < %2: ")
                                                  .arg(l->height())
                                                  .arg(l->heightForWidth(l->width())) +
                                    l->text()));
                QVERIFY2(l->width() > 0 && l->x() + l->width() <= lineas->width(),
                         qPrintable(momento));
            }
            const QSize lugar = c.screen()->availableGeometry().size();
            QVERIFY2(c.frameGeometry().width() <= lugar.width() &&
                         c.frameGeometry().height() <= lugar.height(),
                     qPrintable(momento));
        };
        int ancho = 0;
        // QTRY_VERIFY waits until the dialog is shown, and each processEvents lets the layout
        // settle before sizes are read. Switching source rows and back must not change the width.
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            QTRY_VERIFY(c.isVisible());
            QCoreApplication::processEvents();
            QCOMPARE(c.GridOrigen->rowCount(), 2);
            QVERIFY(c.lblNota[1]->text().endsWith(
                QStringLiteral("se copia como está.")));
            enteras(c, QStringLiteral("primera fila"));
            ancho = c.width();
            // The other source: no notes; the same width, nothing cut.
            c.GridOrigen->setCurrentCell(1, 0);
            QCoreApplication::processEvents();
            QCOMPARE(c.width(), ancho);
            enteras(c, QStringLiteral("segunda fila"));
            c.GridOrigen->setCurrentCell(0, 0);
            QCoreApplication::processEvents();
            QCOMPARE(c.width(), ancho);
            enteras(c, QStringLiteral("primera fila otra vez"));
        }));
        // Opened again: as wide as before.
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            QCOMPARE(c.width(), ancho);
            enteras(c, QStringLiteral("segunda apertura"));
        }));
    }

    void OrigenIncompleto() {
        BaseDatos->Ejecutar("DELETE FROM NOTAS WHERE" + ClaveDDJJ::Condicion(),
                            origen_.Parametros());
        Abrir(destino_);
        const QString nota =
            kNotaInforme.arg("15/11/2005") +
            QStringLiteral(" Está incompleta en la DDJJ de origen: se copia como está.");
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            // The report's note gains the incompleteness sentence because the source lacks its
            // notes. The copy still goes ahead and leaves the section incomplete.
            QCOMPARE(c.lblNota[1]->text(), nota);
            Marcar(c, {1});
        }));
        QCOMPARE(Filas("INFORME", destino_, kPropias["INFORME"]),
                 Filas("INFORME", origen_, kPropias["INFORME"]));
        QCOMPARE(Imagenes()["informe"], QStringLiteral("revisar"));
        QCOMPARE(NodoInforme()->data(0, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Datos del Informe, por revisar, incompleto"));
        // Limpiar clears the recorded boxes. On reopening, the destination's report is reported as
        // "incompleta" rather than empty.
        e_->cajas().Limpiar();
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            QCOMPARE(c.lblEstado[1]->text(), QStringLiteral("En esta DDJJ: incompleta"));
        }));
    }

    void FallaALaMitadNoCambiaNada() {
        Llenar(destino_);
        QMap<QString, QStringList> antes;
        for (const auto& tablas : kTablas)
            for (const QString& t : tablas)
                antes[t] = Filas(t, destino_);
        // the last table of the copy refuses its rows
        BaseDatos->Ejecutar("CREATE TRIGGER falla BEFORE INSERT ON OTROS BEGIN "
                            "SELECT RAISE(ABORT, 'disco lleno'); END");
        Abrir(destino_);
        // All four sections are filled in the destination, so four confirmations are asked, each
        // answered Yes.
        for (int i = 0; i < 4; ++i)
            e_->cajas().Responder(QMessageBox::Yes);
        bool siguioAbierto = false;
        QVERIFY(Copiar([&](frmCopiarDatos& c) {
            Marcar(c, {0, 1, 2, 3});
            siguioAbierto = c.isVisible();
        }));
        QVERIFY(siguioAbierto);
        // Four questions plus one failure message. The message names the failing section and the
        // database error, without showing the SQL statement.
        QCOMPARE(e_->cajas().Textos().size(), 5);
        const QString aviso = e_->cajas().Textos().last();
        QVERIFY2(aviso.startsWith("No se pudieron copiar los datos: la DDJJ quedó como estaba.\n"
                                  "Falló la copia de la sección Otros Datos (error "),
                 qPrintable(aviso));
        QVERIFY2(!aviso.contains("INSERT") && aviso.endsWith(" de la base de datos)."),
                 qPrintable(aviso));
        // Every table equals its snapshot, so the tables written before the failure are undone as
        // well.
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            QCOMPARE(Filas(it.key(), destino_), it.value());
    }

    void SinOtraDDJJ() {
        // Removing the source header leaves the taxpayer with no other declaration. The screen
        // then shows a message instead of the dialog, and the handler fails the case if the dialog
        // appears.
        BaseDatos->Ejecutar("DELETE FROM DDJJ WHERE PERIODO = 2005 AND TIPOBALANCE = 1");
        Abrir(destino_);
        Copiar([](frmCopiarDatos&) { QFAIL("no debía abrirse"); });
        QCOMPARE(e_->cajas().Textos(),
                 QStringList{"El contribuyente no tiene otra DDJJ de la cual copiar datos."});
    }

    // The copied declaration, once the user has entered what belongs to it alone (the
    // report's dates, the return's numbers), generates a file that the receiver's checker
    // accepts; before that the tree and the generation agree that it is incomplete. Its
    // sections stay to review, so each generation first asks whether to go on (Yes here).
    void GeneraYPasaLaVerificacion() {
        Abrir(destino_);
        QVERIFY(
            Copiar([&](frmCopiarDatos& c) { QTest::mouseClick(c.cmdAceptar, Qt::LeftButton); }));
        QCOMPARE(Imagenes(), (QMap<QString, QString>{{"profesional", "revisar"},
                                                     {"informe", "revisar"},
                                                     {"libro", "revisar"},
                                                     {"otros", "revisar"}}));
        const clsCopiarDatos copia(*BaseDatos, 4);
        QStringList estados;
        for (const clsCopiarDatos::Seccion& s : clsCopiarDatos::Secciones())
            estados << QString::fromLatin1(ReglaSecciones::Imagen(copia.EstadoSeccion(destino_, s)));
        // Report and other data are incomplete because of the fields that stay behind; the other
        // two sections are full.
        QCOMPARE(estados, (QStringList{"lleno", "incompleto", "lleno", "incompleto"}));
        e_->cajas().Limpiar();
        // Answers Yes to the question about sections still to review, so generation goes on to its
        // checks.
        e_->cajas().Responder(QMessageBox::Yes);
        QTest::mouseClick(Hijo<QPushButton>(f_.get(), "cmdGenerar"), Qt::LeftButton);
        // Two boxes: the review question and the refusal listing what is missing. No generation
        // screen opens.
        QCOMPARE(e_->cajas().Cajas().size(), 2);
        QVERIFY2(e_->cajas().Textos().last().contains("- Falta ingresar la FECHA DEL INFORME."),
                 qPrintable(e_->cajas().Textos().last()));
        QVERIFY(e_->cajas().Pantallas().isEmpty());
        BaseDatos->Ejecutar("UPDATE INFORME SET FECHAINFORME='2006-03-10', "
                            "FECHALEGAL='2006-03-12' WHERE" + ClaveDDJJ::Condicion(),
                            destino_.Parametros());
        BaseDatos->Ejecutar("UPDATE OTROS SET FORMULARIO=713, NVERIFICADOR=4522 WHERE" +
                                ClaveDDJJ::Condicion(),
                            destino_.Parametros());
        // Refreshes the tree after the direct updates, which the screen would not otherwise see.
        f_->ActualizarIconos();
        estados.clear();
        for (const clsCopiarDatos::Seccion& s : clsCopiarDatos::Secciones())
            estados << QString::fromLatin1(ReglaSecciones::Imagen(copia.EstadoSeccion(destino_, s)));
        QCOMPARE(estados, (QStringList{"lleno", "lleno", "lleno", "lleno"}));
        const QString carpeta = e_->Fuera(QStringLiteral("destino"));
        QDir().mkpath(carpeta);
        QString archivo;
        e_->cajas().Limpiar();
        e_->cajas().Responder(QMessageBox::Yes);
        // Instead of writing to a real drive, the generation screen's source file is copied into
        // the test's own folder, and the screen is closed with reject.
        e_->cajas().Conducir([&](QDialog& pantalla) {
            auto& destino = static_cast<frmGenerarDisquete&>(pantalla);
            archivo = carpeta + u'/' + destino.fileDestino();
            destino.CopyFile(destino.pathOrigen() + destino.fileOrigen(), archivo);
            pantalla.reject();
        });
        QTest::mouseClick(Hijo<QPushButton>(f_.get(), "cmdGenerar"), Qt::LeftButton);
        QVERIFY2(QFile::exists(archivo), qPrintable(e_->cajas().Textos().join('\n')));

        // Runs the checker built alongside the program on the generated file. It must exit with 0
        // and report no problems for period 2005.
        QProcess p;
        p.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-verificar"), {archivo});
        QVERIFY(p.waitForFinished(-1));
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(p.exitCode() == 0, qPrintable(salida));
        QVERIFY2(salida.contains("Resultado: sin problemas."), qPrintable(salida));
        QVERIFY(salida.contains("Período: 2005"));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order of declaration, with
// init and cleanup around each.
QTEST_MAIN(tst_frmCopiarDatos)
#include "tst_frmCopiarDatos.moc"
