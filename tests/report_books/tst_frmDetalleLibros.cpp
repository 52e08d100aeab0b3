// The book-list screen driven like a user: the grid, the type reaction, the validations,
// what is stored and what leaving tells.
#include "Pantallas.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "state/modPrincipal.h"
#include "platform/Reloj.h"
#include "report_books/clsLibro.h"
#include "report_books/frmDetalleLibros.h"
#include "ui/Formularios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace modPrincipal;

namespace {

// Any CUIT other than kPersona makes Seleccionar compute the legal-form group with the arguments 1
// and 86, and the books record is marked as inscribed when that group comes out as 1;
// listaVaciaYColumnas is the only case using it.
const QString kSA = QStringLiteral("30704155294");      // 86: 1, 2, 3, 5, 6, 8, 15 (+13, 14)
// Seleccionar computes the group with the arguments 0 and 0 for this CUIT, so its books record is
// written with inscripta 0 unless that call yields group 1; most cases use this taxpayer.
const QString kPersona = QStringLiteral("20274589133"); // 903: 4, 8 (+13, 14)
// init pins the clock to 10:00 on this day, so fechaDeRubricaFutura can treat "15032024" as today
// and "16032024" as tomorrow whatever day the suite runs.
const QDate kHoy(2024, 3, 15);

// Filas and the direct INSERT go through the same global connection that every form receives as
// *modPrincipal::BaseDatos, so what a case reads back is exactly what the form wrote.
plataforma::Conexion& bd() {
    return *BaseDatos;
}

using Pantallas::Hijo;
QLineEdit* Campo(QWidget& p, const char* nombre) {
    return Hijo<QLineEdit>(p, nombre);
}
// isHidden looks only at the widget's own hidden flag, unlike isVisible, which is false while the
// form itself is not shown; so this works on the unshown form of tiposOfrecidos and before the
// window is exposed.
bool Visible(QWidget& p, const char* nombre) {
    return !Hijo<QWidget>(p, nombre)->isHidden();
}

// Checking hidden and enabled first matters because QTest::mouseClick on a hidden or disabled
// button does nothing, and the case would then go on from a screen state the user could not have
// reached; the button name is the failure text.
void Clic(QWidget& p, const char* nombre) {
    auto* b = Hijo<QPushButton>(p, nombre);
    QVERIFY2(!b->isHidden() && b->isEnabled(), nombre);
    QTest::mouseClick(b, Qt::LeftButton);
}

using Pantallas::Teclear;

// The Tab after rewriting moves focus out of the field as a user leaving it would, so anything the
// form does when focus leaves runs before the next field is filled.
void Escribir(QWidget& p, const char* nombre, const QString& texto) {
    Pantallas::Reescribir(p, nombre, texto);
    QTest::keyClick(Campo(p, nombre), Qt::Key_Tab);
}

// By the description; the list marks the required types after it.
void ElegirTipo(QWidget& p, const QString& descripcion) {
    // setCurrentIndex emits currentIndexChanged but not activated, so the form's reaction to the
    // type is driven by the index change, not by a user pick.
    auto* lista = Hijo<QComboBox>(p, "dbcTipoLibro");
    int i = lista->findText(descripcion);
    // Required types carry a suffix in the list (see tiposOfrecidos): "Diario" is not found as
    // written, so the second lookup finds "Diario (obligatorio)"; "Subdiario" is found by the
    // first lookup.
    if (i < 0)
        i = lista->findText(descripcion + QStringLiteral(" (obligatorio)"));
    QVERIFY2(i >= 0, qPrintable(descripcion));
    lista->setCurrentIndex(i);
}

// Members are in the order the cases use in brace lists, so {"Diario"} takes letter B, number 45,
// date 01022020 (typed DDMMYYYY, stored as 2020-02-01), no inventory number or name, and last
// folio 120.
struct Libro {
    QString tipo;
    QString letra = QStringLiteral("B");
    QString numero = QStringLiteral("45");
    QString fecha = QStringLiteral("01022020");
    QString inventario;
    QString nombre;
    QString folio = QStringLiteral("120");
};

// Drives the whole new-book flow and reports nothing itself: each caller reads the message boxes
// in cajas_ and the stored rows in Filas to learn whether Aceptar saved or was refused.
void Ingresar(QWidget& p, const Libro& l) {
    Clic(p, "cmdNuevo");
    ElegirTipo(p, l.tipo);
    // The rubric frame is disabled for a book kept under the listings authorisation
    // (reaccionDelTipo), and then the letter, number and date are not typed at all.
    if (Hijo<QWidget>(p, "fraRubrica")->isEnabled()) {
        Escribir(p, "txtLetraR", l.letra);
        Escribir(p, "txtNumeroR", l.numero);
        Escribir(p, "txtFechaR", l.fecha);
    }
    // Only a type that shows these fields gets them, so for example the inventory member of a
    // Diario book is never typed and the stored inventory number stays 0.
    if (Visible(p, "txtNroInventario"))
        Escribir(p, "txtNroInventario", l.inventario);
    if (Visible(p, "txtNombreLibro"))
        Escribir(p, "txtNombreLibro", l.nombre);
    Escribir(p, "txtUltimoFolio", l.folio);
    Clic(p, "cmdAceptar");
}

// Rows come back in insertion order by rowid, independent of the grid's sorting, each as
// type|inventory|name|rubric|rubric date|last folio; for example "4|0||B000045|2020-02-29|120" is
// a Diario with no name and rubric letter B with number 45 padded to six digits.
QStringList Filas() {
    QSqlQuery q = bd().Ejecutar(
        QStringLiteral(
            "SELECT TIPOLIBRO, NROINVENTARIO, NOMBRELIBRO, NRORUBRICA, FECHARUBRICA, ULTIMOFOLIO "
            "FROM DETALLELIBROS WHERE CUIT=? ORDER BY rowid"),
        {CuitActual});
    QStringList filas;
    while (q.next()) {
        QStringList c;
        // Six is the number of columns in the SELECT above; adding a column there needs this bound
        // raised too.
        for (int i = 0; i < 6; ++i)
            c << q.value(i).toString();
        filas << c.join(QLatin1Char('|'));
    }
    return filas;
}

// Reads column 1, the visible description, in the view model's row order, so unlike Filas it
// reflects the sort chosen by clicking the header.
QStringList Grilla(QWidget& p) {
    auto* g = Hijo<QTableView>(p, "dbgDetalle");
    QStringList filas;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        filas << g->model()->index(r, 1).data().toString();
    return filas;
}

} // namespace

// Each case gets a fresh Instalacion and UiCajas from init; UiCajas records every message box
// shown (Textos, Cajas with titulo and icono), answers questions queued with Responder, and
// forgets them on Limpiar.
class tst_frmDetalleLibros : public QObject {
    Q_OBJECT
    std::unique_ptr<Instalacion> inst_;
    // cleanup resets this before inst_ explicitly, so the capture of message boxes ends before the
    // installation is torn down.
    std::unique_ptr<UiCajas> cajas_;

    // The declaration 2023/0/1 of the taxpayer selected, with its books record.
    void Seleccionar(const QString& cuit, quint8 subdiarios,
                     const QString& autorizacion = QString()) {
        // Prepares the installation for this CUIT before any global is set, so the record written
        // below lands in that taxpayer's database.
        inst_->Preparar(cuit);
        // These globals are set to the same 2023/0/1 used as the record key below, the key the
        // forms are later opened with through ClaveActual().
        PeriodoActual = 2023;
        SecuenciaActual = 0;
        TipoBalanceActual = 1;
        // The group result is read back from GrupoFormaJuridica right after this call, so it must
        // run before the books record is filled.
        CalcularGrupoFormaJuridica(cuit == kPersona ? 0 : 1, cuit == kPersona ? 0 : 86);
        clsLibro l;
        // Grabar at the end writes the record built here; the form then reads subdiarios,
        // llevalibro and the authorisation from it.
        l.Inicializar(*modPrincipal::BaseDatos, {cuit, 2023, 0, 1});
        l.setFormajuridica(GrupoFormaJuridica);
        l.setInscripta(GrupoFormaJuridica == 1 ? 1 : 0);
        l.setSubdiarios(subdiarios);
        l.setLlevalibro(1);
        l.setNroautorizacion(autorizacion);
        // An authorisation always gets the date 2015-04-03; libroDeListadosTomaLaAutorizacion
        // expects that date in the stored row.
        if (!autorizacion.isEmpty())
            l.setFechaautorizacion(QDate(2015, 4, 3));
        l.Grabar();
    }

private Q_SLOTS:
    // Both helpers are rebuilt per case so no database rows, globals or captured boxes leak from
    // one case into the next.
    void init() {
        inst_ = std::make_unique<Instalacion>();
        cajas_ = std::make_unique<UiCajas>();
        Reloj::Fijar(QDateTime(kHoy, QTime(10, 0)));
    }
    // A null QDateTime releases the pinned clock; the order then tears down the box capture before
    // the installation.
    void cleanup() {
        Reloj::Fijar(QDateTime());
        cajas_.reset();
        inst_.reset();
    }

    // Before any book exists only Nuevo and Salir show and the grid and data frame are disabled;
    // the first save enables the grid and brings Modificar and Eliminar.
    void listaVaciaYColumnas() {
        Seleccionar(kSA, 0);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        QCOMPARE(p.windowTitle(), QStringLiteral(" Detalle de Libros Societarios"));
        QVERIFY(Visible(p, "cmdNuevo") && Visible(p, "cmdSalir"));
        QVERIFY(!Visible(p, "cmdModificar") && !Visible(p, "cmdEliminar"));
        QVERIFY(!Visible(p, "cmdAceptar") && !Visible(p, "cmdCancelar"));
        QVERIFY(!Hijo<QWidget>(p, "dbgDetalle")->isEnabled());
        QVERIFY(!Hijo<QWidget>(p, "fraDatos")->isEnabled());

        // Positional fill: type, letter A, number 1, date, inventory number 7; the last folio
        // keeps the default 120 checked on the first grid row below.
        Ingresar(p, {QStringLiteral("Inventario y Balances"), QStringLiteral("A"),
                     QStringLiteral("1"), QStringLiteral("01022020"), QStringLiteral("7")});
        // An empty list means no message box appeared, so the save went through without a warning
        // or question.
        QCOMPARE(cajas_->Textos(), QStringList{});
        auto* g = Hijo<QTableView>(p, "dbgDetalle");
        QVERIFY(g->isEnabled());
        QVERIFY(Visible(p, "cmdModificar") && Visible(p, "cmdEliminar") && Visible(p, "cmdNuevo"));
        // Columns 0 and 3 stay in the model but hidden; ordenPorEncabezado checks again that a
        // save keeps them hidden.
        QVERIFY(g->isColumnHidden(0) && g->isColumnHidden(3));
        QVERIFY(!g->isColumnHidden(1) && !g->isColumnHidden(2));
        QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("          Tipo de Libro"));
        QCOMPARE(g->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Ultimo Fº         "));
        // The widths in twips, or what the heading needs in the font in use.
        QCOMPARE(g->columnWidth(1), std::max(Formularios::Twips(2835),
                                             g->horizontalHeader()->sectionSizeHint(1)));
        QCOMPARE(g->columnWidth(2), std::max(Formularios::Twips(1215),
                                             g->horizontalHeader()->sectionSizeHint(2)));
        QCOMPARE(g->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
        QCOMPARE(g->model()->index(0, 2).data().toInt(), 120);
        // Masking keeps only the horizontal flag, so a vertical alignment combined in the same
        // value does not break the comparison.
        QCOMPARE(g->model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                     Qt::AlignRight,
                 int(Qt::AlignRight));
    }

    // Each row says which of name field, inventory field and rubric frame the type brings; with
    // listings only Inventario y Balances keeps its rubric frame enabled.
    void reaccionDelTipo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<bool>("inventario");
        QTest::addColumn<bool>("listados");
        QTest::addColumn<bool>("rubrica");
        QTest::newRow("diario") << QStringLiteral("Diario") << false << false << false << true;
        QTest::newRow("inventario")
            << QStringLiteral("Inventario y Balances") << false << true << false << true;
        QTest::newRow("subdiario") << QStringLiteral("Subdiario") << true << false << false << true;
        QTest::newRow("subinventario")
            << QStringLiteral("Subinventario") << true << false << false << true;
        QTest::newRow("diario con listados")
            << QStringLiteral("Diario") << false << false << true << false;
        QTest::newRow("subdiario con listados")
            << QStringLiteral("Subdiario") << true << false << true << false;
        QTest::newRow("inventario con listados")
            << QStringLiteral("Inventario y Balances") << false << true << true << true;
    }
    void reaccionDelTipo() {
        QFETCH(QString, tipo);
        QFETCH(bool, nombre);
        QFETCH(bool, inventario);
        QFETCH(bool, listados);
        QFETCH(bool, rubrica);
        // The listings rows give the taxpayer an authorisation, and subdiarios 1 makes Subdiario
        // and Subinventario available in the list.
        Seleccionar(kPersona, 1, listados ? QStringLiteral("AUT-9") : QString());
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdNuevo");
        ElegirTipo(p, tipo);
        QCOMPARE(Visible(p, "txtNombreLibro"), nombre);
        // The label and its field are separate widgets, so both are checked for each type.
        QCOMPARE(Hijo<QLabel>(p, "lblNombreLibro")->isHidden(), !nombre);
        QCOMPARE(Hijo<QLabel>(p, "lblNroInventario")->isHidden(), !inventario);
        QCOMPARE(Visible(p, "txtNroInventario"), inventario);
        QCOMPARE(Hijo<QWidget>(p, "fraRubrica")->isEnabled(), rubrica);
    }

    // Choosing a type that shows or hides the name and the inventory number moves nothing:
    // the list keeps its rows, the type list and the last folio stay where they were.
    void elTipoNoMueveNada() {
        Seleccionar(kPersona, 1);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        // Waiting for exposure gives the widgets real geometry; without it every rectangle could
        // be equal before layout and the comparison would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        Clic(p, "cmdNuevo");
        // Positions are mapped to the form rather than to each parent, so a shift of any enclosing
        // frame also shows up as a change.
        const auto lugares = [&p] {
            QList<QRect> r;
            for (const char* n : {"dbgDetalle", "dbcTipoLibro", "txtUltimoFolio", "fraRubrica",
                                  "fraDatos"}) {
                QWidget* w = Hijo<QWidget>(p, n);
                r << QRect(w->mapTo(&p, QPoint(0, 0)), w->size());
            }
            return r;
        };
        // Starting from Diario and ending back on it covers hiding the inventory field, showing
        // the name field and hiding it again.
        ElegirTipo(p, QStringLiteral("Diario"));
        QApplication::processEvents();
        const QList<QRect> antes = lugares();
        for (const char* tipo : {"Inventario y Balances", "Subdiario", "Diario"}) {
            ElegirTipo(p, QString::fromUtf8(tipo));
            // Letting queued layout events run before measuring ensures a show or hide caused by
            // the type has already moved its neighbours.
            QApplication::processEvents();
            QCOMPARE(lugares(), antes);
        }
    }

    // The required types come first with the suffix; having subdiaries adds the two optional types
    // without it.
    void tiposOfrecidos_data() {
        QTest::addColumn<int>("subdiarios");
        QTest::addColumn<QStringList>("tipos");
        QTest::newRow("sin subdiarios")
            << 0
            << QStringList{QStringLiteral("Diario (obligatorio)"),
                           QStringLiteral("Inventario y Balances (obligatorio)")};
        QTest::newRow("con subdiarios")
            << 1
            << QStringList{QStringLiteral("Diario (obligatorio)"),
                           QStringLiteral("Inventario y Balances (obligatorio)"),
                           QStringLiteral("Subdiario"), QStringLiteral("Subinventario")};
    }
    void tiposOfrecidos() {
        QFETCH(int, subdiarios);
        QFETCH(QStringList, tipos);
        Seleccionar(kPersona, quint8(subdiarios));
        // The form is never shown: the list is checked as filled at construction.
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        auto* lista = Hijo<QComboBox>(p, "dbcTipoLibro");
        QStringList ofrecidos;
        for (int i = 0; i < lista->count(); ++i)
            ofrecidos << lista->itemText(i);
        QCOMPARE(ofrecidos, tipos);
    }

    // 29/02/2020 is a leap day and is accepted; the number 45 is stored padded as B000045 and
    // shown split back into the letter and the six digits.
    void rubricaGuardadaYMostrada() {
        Seleccionar(kPersona, 0);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Ingresar(p, {QStringLiteral("Diario"), QStringLiteral("B"), QStringLiteral("45"),
                     QStringLiteral("29022020")});
        QCOMPARE(Filas(), QStringList{QStringLiteral("4|0||B000045|2020-02-29|120")});
        QCOMPARE(Campo(p, "txtLetraR")->text(), QStringLiteral("B"));
        QCOMPARE(Campo(p, "txtNumeroR")->text(), QStringLiteral("000045"));
        QCOMPARE(Campo(p, "txtFechaR")->text(), QStringLiteral("29/02/2020"));
        QCOMPARE(Campo(p, "txtUltimoFolio")->text(), QStringLiteral("120"));
        QCOMPARE(Hijo<QComboBox>(p, "dbcTipoLibro")->currentText(),
                 QStringLiteral("Diario (obligatorio)"));
        // The item data of the chosen description is the stored type code, 4 for Diario as the row
        // above shows.
        QCOMPARE(Hijo<QComboBox>(p, "dbcTipoLibro")->currentData().toInt(), 4);
    }

    // The rest of a rubric shows with six digits when it is such a number, else as stored
    // (a type-13 book kept with its authorisation after the listings option was turned off).
    void rubricaMostradaComoSeGuardo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("rubrica");
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("numero");
        QTest::newRow("autorización")
            << 13 << QStringLiteral("AUT-77") << QStringLiteral("A") << QStringLiteral("UT-77");
        QTest::newRow("autorización de diez") << 13 << QStringLiteral("AUT-123456")
                                              << QStringLiteral("A") << QStringLiteral("UT-123456");
        QTest::newRow("más de seis dígitos")
            << 4 << QStringLiteral("B1234567") << QStringLiteral("B") << QStringLiteral("1234567");
        QTest::newRow("número corto")
            << 4 << QStringLiteral("C45") << QStringLiteral("C") << QStringLiteral("000045");
        QTest::newRow("letra y seis dígitos")
            << 13 << QStringLiteral("B000045") << QStringLiteral("B") << QStringLiteral("000045");
    }
    void rubricaMostradaComoSeGuardo() {
        QFETCH(int, tipo);
        QFETCH(QString, rubrica);
        QFETCH(QString, letra);
        QFETCH(QString, numero);
        Seleccionar(kPersona, 1);
        // Inserting directly skips the form's checks, so rubrics the form would refuse already
        // exist; only type 13 rows get a name, and the last folio is 50.
        bd().Ejecutar(
            QStringLiteral("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, "
                           "TIPOBALANCE, TIPOLIBRO, NROINVENTARIO, NOMBRELIBRO, "
                           "NRORUBRICA, FECHARUBRICA, ULTIMOFOLIO) VALUES (?, 2023, 0, "
                           "1, ?, 0, ?, ?, '2015-04-03', 50)"),
            {CuitActual, tipo, tipo == 13 ? QStringLiteral("Ventas") : QString(), rubrica});
        const QStringList antes = Filas();
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        // isEnabledTo compares against the data frame, so the rubric frame counts as usable even
        // while the whole data frame is disabled in browse mode.
        QVERIFY(Hijo<QWidget>(p, "fraRubrica")->isEnabledTo(Hijo<QWidget>(p, "fraDatos")));
        QCOMPARE(Campo(p, "txtLetraR")->text(), letra);
        QCOMPARE(Campo(p, "txtNumeroR")->text(), numero);
        QCOMPARE(Campo(p, "txtFechaR")->text(), QStringLiteral("03/04/2015"));

        // Accepting what is shown asks for a rubric of a letter and a number.
        Clic(p, "cmdModificar");
        Clic(p, "cmdAceptar");
        // Mirrors which data rows pass: "C45" and "B000045" are accepted, while "B1234567" (eight
        // characters) and both authorisations (with a hyphen) get the incomplete-rubric message.
        const bool esNumero = rubrica.size() <= 7 && !rubrica.contains(QLatin1Char('-'));
        if (esNumero) {
            QCOMPARE(cajas_->Textos(), QStringList{});
        } else {
            QCOMPARE(cajas_->Textos(),
                     QStringList{QStringLiteral("El Número de Rúbrica está incompleto.")});
            QVERIFY(Visible(p, "cmdAceptar"));
            // A refused save leaves the form in edit mode and writes nothing.
            QCOMPARE(Filas(), antes);
        }
    }

    // With an authorisation and no subdiaries, Ingresar skips the disabled rubric frame; the row
    // stores AUT-9 and its 2015-04-03 date while the rubric fields stay empty.
    void libroDeListadosTomaLaAutorizacion() {
        Seleccionar(kPersona, 0, QStringLiteral("AUT-9"));
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Ingresar(p, {QStringLiteral("Diario")});
        QCOMPARE(cajas_->Textos(), QStringList{});
        QCOMPARE(Filas(), QStringList{QStringLiteral("4|0||AUT-9|2015-04-03|120")});
        for (const char* c : {"txtLetraR", "txtNumeroR", "txtFechaR"})
            QCOMPARE(Campo(p, c)->text(), QString());
    }

    // The second Diario is refused: the focus goes back to the type list, the form stays in edit
    // mode and only the first row exists.
    void segundoLibroDelMismoTipo() {
        Seleccionar(kPersona, 0);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Ingresar(p, {QStringLiteral("Diario")});
        Ingresar(p, {QStringLiteral("Diario")});
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("El libro que intenta ingresar ya existe.")});
        QCOMPARE(p.focusWidget()->objectName(), QStringLiteral("dbcTipoLibro"));
        QVERIFY(Visible(p, "cmdAceptar"));
        QCOMPARE(Filas().size(), 1);
    }

    // Subsidiary books of type 13 are told apart by name; "VENTAS" matches the stored "Ventas"
    // regardless of case and is refused as a duplicate.
    void subdiariosPorNombre() {
        Seleccionar(kPersona, 1);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Ingresar(p, {QStringLiteral("Subdiario"), QStringLiteral("C"), QStringLiteral("1"),
                     QStringLiteral("01022020"), QString(), QStringLiteral("Ventas")});
        Ingresar(p, {QStringLiteral("Subdiario"), QStringLiteral("C"), QStringLiteral("2"),
                     QStringLiteral("01022020"), QString(), QStringLiteral("Compras")});
        QCOMPARE(cajas_->Textos(), QStringList{});
        Ingresar(p, {QStringLiteral("Subdiario"), QStringLiteral("C"), QStringLiteral("3"),
                     QStringLiteral("01022020"), QString(), QStringLiteral("VENTAS")});
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("El libro que intenta ingresar ya existe.")});
        QCOMPARE(Filas(), (QStringList{QStringLiteral("13|0|Ventas|C000001|2020-02-01|120"),
                                       QStringLiteral("13|0|Compras|C000002|2020-02-01|120")}));
    }

    // With more books than the grid shows, the book just saved is selected and in sight.
    void libroGrabadoALaVista() {
        Seleccionar(kPersona, 1);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        auto* g = Hijo<QTableView>(p, "dbgDetalle");
        int ultimo = 0;
        for (int i = 1; i <= 14; ++i) {
            const QString nombre = QStringLiteral("Caja %1").arg(i);
            Ingresar(p, {QStringLiteral("Subdiario"), QStringLiteral("C"), QString::number(i),
                         QStringLiteral("01022020"), QString(), nombre});
            const QModelIndex actual = g->currentIndex();
            QCOMPARE(actual.siblingAtColumn(1).data().toString(),
                     QStringLiteral("Subdiario ") + nombre);
            // Scrolling to the current row may be applied only after pending events, so they run
            // before visualRect is measured.
            QCoreApplication::processEvents();
            const QRect fila = g->visualRect(actual.siblingAtColumn(1));
            QVERIFY2(fila.top() >= 0 && fila.bottom() < g->viewport()->height(),
                     qPrintable(nombre));
            ultimo = actual.row();
        }
        QCOMPARE(cajas_->Textos(), QStringList{});
        // The grid holds more rows than it shows: the check above saw a scrolled list.
        QVERIFY(g->rowViewportPosition(0) < 0 || ultimo == 0);
    }

    // Traced: "Caja ñá'1-./,;ZÜ_az" keeps letters, digits, space, hyphen, dot and slash, turns ñ,
    // á and Ü into n, a and U, and drops the apostrophe, comma, semicolon and underscore, giving
    // "Caja na1-./ZUaz".
    void filtroDelNombre() {
        Seleccionar(kPersona, 1);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdNuevo");
        ElegirTipo(p, QStringLiteral("Subdiario"));
        QLineEdit* nombre = Campo(p, "txtNombreLibro");
        nombre->setFocus();
        // Letters with accents are written plain, and the field says so; other refused
        // characters stay out.
        Teclear(nombre, QStringLiteral("Caja ñá'1-./,;ZÜ_az"));
        QCOMPARE(nombre->text(), QStringLiteral("Caja na1-./ZUaz"));
        // QTRY_COMPARE polls until the tooltip matches or the timeout passes, so an update made
        // after the keystroke is still seen.
        QTRY_COMPARE(nombre->toolTip(), QStringLiteral("Las letras con acento se escriben sin "
                                                       "acento."));
        QCOMPARE(nombre->accessibleDescription(), nombre->toolTip());
        QTest::keyClick(nombre, Qt::Key_Backspace);
        QCOMPARE(nombre->text(), QStringLiteral("Caja na1-./ZUa"));
        nombre->clear();
        // Text inserted in code passes through the same filter: "Córdoba" becomes "Cordoba".
        nombre->insert(QStringLiteral("Córdoba"));
        QCOMPARE(nombre->text(), QStringLiteral("Cordoba"));
        // Pasted text with refused characters does not get in.
        nombre->clear();
        // Unlike typing, an insert holding a refused character is dropped as a whole, even though
        // its ñ alone would have been converted.
        nombre->insert(QStringLiteral("Año;"));
        QCOMPARE(nombre->text(), QString());
        // Full at 20 characters: one more key is refused, with a sign.
        nombre->clear();
        // Twenty-one letters are typed and the twenty-first is refused, with the tooltip switching
        // to the length warning.
        Teclear(nombre, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
        QCOMPARE(nombre->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        QCOMPARE(nombre->toolTip(), QStringLiteral("Este campo admite hasta 20 caracteres."));
    }

    // Inventario y Balances needs an inventory number; a Diario saves 0 there.
    void inventario_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("inventario");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("fila");
        QTest::newRow("sin número")
            << QStringLiteral("Inventario y Balances") << QString()
            << QStringLiteral("Debe ingresar el Número del Libro.") << QString();
        QTest::newRow("con número")
            << QStringLiteral("Inventario y Balances") << QStringLiteral("9999") << QString()
            << QStringLiteral("8|9999||B000045|2020-02-01|120");
        QTest::newRow("otro tipo") << QStringLiteral("Diario") << QString() << QString()
                                   << QStringLiteral("4|0||B000045|2020-02-01|120");
    }
    void inventario() {
        QFETCH(QString, tipo);
        QFETCH(QString, inventario);
        QFETCH(QString, mensaje);
        QFETCH(QString, fila);
        Seleccionar(kPersona, 0);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdNuevo");
        // A number typed under type 8 does not stay with another type.
        ElegirTipo(p, QStringLiteral("Inventario y Balances"));
        Escribir(p, "txtNroInventario", QStringLiteral("55"));
        Clic(p, "cmdCancelar");
        Ingresar(p, {tipo, QStringLiteral("B"), QStringLiteral("45"), QStringLiteral("01022020"),
                     inventario});
        QCOMPARE(cajas_->Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(Filas(), fila.isEmpty() ? QStringList{} : QStringList{fila});
    }

    // Each row blanks one field while the others stay valid, and names the message and the field
    // that must get focus; both a missing letter and a missing number send focus to the letter.
    void validaciones_data() {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        const QString l = QStringLiteral("B"), n = QStringLiteral("45"),
                      f = QStringLiteral("01022020"), nom = QStringLiteral("Ventas"),
                      fo = QStringLiteral("12");
        const QString incompleto = QStringLiteral("El Número de Rúbrica está incompleto.");
        QTest::newRow("sin letra")
            << QString() << n << f << nom << fo << incompleto << QStringLiteral("txtLetraR");
        QTest::newRow("sin número")
            << l << QString() << f << nom << fo << incompleto << QStringLiteral("txtLetraR");
        QTest::newRow("sin fecha")
            << l << n << QString() << nom << fo
            << QStringLiteral("Debe ingresar la Fecha de Rúbrica.") << QStringLiteral("txtFechaR");
        QTest::newRow("nombre en blanco")
            << l << n << f << QStringLiteral("   ") << fo
            << QStringLiteral("Debe ingresar el nombre del subdiario.")
            << QStringLiteral("txtNombreLibro");
        QTest::newRow("sin folio") << l << n << f << nom << QString()
                                   << QStringLiteral("Debe ingresar el último folio utilizado.")
                                   << QStringLiteral("txtUltimoFolio");
        // A zero folio is refused with the same message as an empty one.
        QTest::newRow("folio cero") << l << n << f << nom << QStringLiteral("0")
                                    << QStringLiteral("Debe ingresar el último folio utilizado.")
                                    << QStringLiteral("txtUltimoFolio");
    }
    void validaciones() {
        QFETCH(QString, letra);
        QFETCH(QString, numero);
        QFETCH(QString, fecha);
        QFETCH(QString, nombre);
        QFETCH(QString, folio);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        Seleccionar(kPersona, 1);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        // Subdiario with subdiaries declared shows every field, including the name, so each blank
        // is actually typed.
        Ingresar(p, {QStringLiteral("Subdiario"), letra, numero, fecha, QString(), nombre, folio});
        QCOMPARE(cajas_->Textos(), QStringList{mensaje});
        // Validation boxes carry the title "Atención", unlike the date question, which carries the
        // form's title.
        QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("Atención"));
        QCOMPARE(p.focusWidget()->objectName(), foco);
        QVERIFY(Visible(p, "cmdAceptar"));
        QCOMPARE(Filas(), QStringList{});
    }

    // Accepting with no type chosen is checked before any other field.
    void sinTipo() {
        Seleccionar(kPersona, 0);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdNuevo");
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("Debe ingresar el Tipo de Libro Societario.")});
        QCOMPARE(p.focusWidget()->objectName(), QStringLiteral("dbcTipoLibro"));
    }

    // Answers are stored as int so 0 can mean no question is expected; a date equal to today is
    // not asked about.
    void fechaDeRubricaFutura_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<int>("respuesta"); // 0: no question expected
        QTest::addColumn<bool>("grabado");
        QTest::newRow("hoy") << QStringLiteral("15032024") << 0 << true;
        QTest::newRow("mañana, no") << QStringLiteral("16032024") << int(QMessageBox::No) << false;
        QTest::newRow("mañana, sí") << QStringLiteral("16032024") << int(QMessageBox::Yes) << true;
    }
    void fechaDeRubricaFutura() {
        QFETCH(QString, fecha);
        QFETCH(int, respuesta);
        QFETCH(bool, grabado);
        Seleccionar(kPersona, 0);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        // The answer is queued before Ingresar because the question appears inside the Aceptar
        // click.
        if (respuesta)
            cajas_->Responder(QMessageBox::StandardButton(respuesta));
        Ingresar(p, {QStringLiteral("Diario"), QStringLiteral("B"), QStringLiteral("45"), fecha});
        if (respuesta) {
            QCOMPARE(cajas_->Textos(),
                     QStringList{QStringLiteral("¿ Confirma la Fecha de Rúbrica 16/03/2024?")});
            QCOMPARE(cajas_->Cajas().first().titulo,
                     QStringLiteral(" Detalle de Libros Societarios"));
            QCOMPARE(cajas_->Cajas().first().icono, QMessageBox::Question);
        } else {
            QCOMPARE(cajas_->Textos(), QStringList{});
        }
        QCOMPARE(Filas().size(), grabado ? 1 : 0);
        // Refusing the future date leaves the form in edit mode with the focus on the date.
        QCOMPARE(Visible(p, "cmdAceptar"), !grabado);
        if (!grabado)
            QCOMPARE(p.focusWidget()->objectName(), QStringLiteral("txtFechaR"));
    }

    // Three books are entered, then a subsidiary book is renamed and the Diario deleted, checking
    // positioning, duplicates on update and the confirmation.
    void modificarYEliminar() {
        Seleccionar(kPersona, 1);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Ingresar(p, {QStringLiteral("Diario")});
        Ingresar(p, {QStringLiteral("Subdiario"), QStringLiteral("C"), QStringLiteral("1"),
                     QStringLiteral("01022020"), QString(), QStringLiteral("Ventas")});
        Ingresar(p, {QStringLiteral("Subdiario"), QStringLiteral("C"), QStringLiteral("2"),
                     QStringLiteral("01022020"), QString(), QStringLiteral("Compras")});
        auto* g = Hijo<QTableView>(p, "dbgDetalle");
        // Positioned on the book just saved, not on another one of its type; the list shows
        // each subsidiary book by its name.
        QCOMPARE(Campo(p, "txtNombreLibro")->text(), QStringLiteral("Compras"));
        QCOMPARE(g->currentIndex().siblingAtColumn(1).data().toString(),
                 QStringLiteral("Subdiario Compras"));
        QCOMPARE(Campo(p, "txtNumeroR")->text(), QStringLiteral("000002"));

        // In edit mode the type list and the grid are disabled, so only the fields of the current
        // book can change.
        Clic(p, "cmdModificar");
        QVERIFY(!Hijo<QWidget>(p, "dbcTipoLibro")->isEnabled());
        QVERIFY(!g->isEnabled());
        // Renaming to another subsidiary's name is refused as a duplicate, as on insertion.
        Escribir(p, "txtNombreLibro", QStringLiteral("Ventas"));
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("El libro que intenta ingresar ya existe.")});
        Escribir(p, "txtNombreLibro", QStringLiteral("Caja"));
        Escribir(p, "txtUltimoFolio", QStringLiteral("300"));
        Clic(p, "cmdAceptar");
        // The update keeps the row in place (same rowid order) and writes both the new name and
        // folio 300.
        QCOMPARE(Filas(), (QStringList{QStringLiteral("4|0||B000045|2020-02-01|120"),
                                       QStringLiteral("13|0|Ventas|C000001|2020-02-01|120"),
                                       QStringLiteral("13|0|Caja|C000002|2020-02-01|300")}));
        QCOMPARE(Campo(p, "txtNombreLibro")->text(), QStringLiteral("Caja"));

        // Earlier boxes are cleared so only the deletion question is compared.
        cajas_->Limpiar();
        // Row 0 is the Diario because the grid starts sorted ascending by description (see
        // ordenPorEncabezado).
        g->setCurrentIndex(g->model()->index(0, 1)); // Diario
        cajas_->Responder(QMessageBox::Yes);
        Clic(p, "cmdEliminar");
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("¿ Desea eliminar el libro seleccionado?")});
        QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("Eliminar"));
        QCOMPARE(Filas().size(), 2);
        // The remaining descriptions are sorted first so the check does not depend on the grid's
        // order after deletion.
        QStringList quedan = Grilla(p);
        quedan.sort();
        QCOMPARE(quedan, (QStringList{QStringLiteral("Subdiario Caja"),
                                      QStringLiteral("Subdiario Ventas")}));

        // Nuevo leaves the type to choose: no book already entered comes preset.
        Clic(p, "cmdNuevo");
        QCOMPARE(Hijo<QComboBox>(p, "dbcTipoLibro")->currentIndex(), -1);
        Clic(p, "cmdCancelar");
    }

    // Books are entered as Subdiario, Diario, Inventario y Balances, yet the grid lists them
    // ascending by description.
    void ordenPorEncabezado() {
        Seleccionar(kPersona, 1);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Ingresar(p, {QStringLiteral("Subdiario"), QStringLiteral("C"), QStringLiteral("1"),
                     QStringLiteral("01022020"), QString(), QStringLiteral("Ventas")});
        Ingresar(p, {QStringLiteral("Diario")});
        Ingresar(p, {QStringLiteral("Inventario y Balances"), QStringLiteral("B"),
                     QStringLiteral("45"), QStringLiteral("01022020"), QStringLiteral("3")});
        const QStringList asc{QStringLiteral("Diario"), QStringLiteral("Inventario y Balances"),
                              QStringLiteral("Subdiario Ventas")};
        QCOMPARE(Grilla(p), asc);
        auto* g = Hijo<QTableView>(p, "dbgDetalle");
        // The click lands 5 pixels into the description's header section.
        const QPoint encabezado(g->horizontalHeader()->sectionViewportPosition(1) + 5, 5);
        // The first click leaves the ascending order; only the second reverses it and shows the
        // arrow.
        QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, encabezado);
        QCOMPARE(Grilla(p), asc);
        QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, encabezado);
        const QStringList desc{asc[2], asc[1], asc[0]};
        QCOMPARE(Grilla(p), desc);
        QVERIFY(Visible(p, "picFlecha"));
        // The rows keep the chosen order after a save.
        Clic(p, "cmdModificar");
        Clic(p, "cmdAceptar");
        QCOMPARE(Grilla(p), desc);
        QVERIFY(g->isColumnHidden(0) && g->isColumnHidden(3));
    }

    // resultado 1 only when all required books are present; declared subdiaries add "Subdiario o
    // Subinventario" to what is required.
    void salir_data() {
        QTest::addColumn<QList<QString>>("tipos");
        QTest::addColumn<int>("subdiarios");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("faltan");
        QTest::newRow("falta el inventario")
            << QList<QString>{QStringLiteral("Diario")} << 0 << 0
            << QStringLiteral(" Faltan: Inventario y Balances.");
        QTest::newRow("faltan todos")
            << QList<QString>{} << 0 << 0
            << QStringLiteral(" Faltan: Diario; Inventario y Balances.");
        QTest::newRow("faltan los subdiarios declarados")
            << QList<QString>{QStringLiteral("Diario"), QStringLiteral("Inventario y Balances")}
            << 1 << 0 << QStringLiteral(" Faltan: Subdiario o Subinventario.");
        QTest::newRow("completo") << QList<QString>{QStringLiteral("Diario"),
                                                    QStringLiteral("Inventario y Balances")}
                                  << 0 << 1 << QString();
    }
    void salir() {
        QFETCH(QList<QString>, tipos);
        QFETCH(int, subdiarios);
        QFETCH(int, resultado);
        QFETCH(QString, faltan);
        Seleccionar(kPersona, quint8(subdiarios));
        // Starting from the opposite value (1 when 0 is expected, 0 when 1) proves that leaving
        // the form writes EstadoLibros.
        EstadoLibros = qint16(1 - resultado);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        // Each book gets the inventory number 3, which is typed only for the type that shows that
        // field.
        for (const QString& t : tipos)
            Ingresar(p, {t, QStringLiteral("B"), QStringLiteral("45"), QStringLiteral("01022020"),
                         QStringLiteral("3")});
        QCOMPARE(cajas_->Textos(), QStringList{});
        Clic(p, "cmdSalir");
        // Salir closes the form even with required books missing; the message is only informative.
        QVERIFY(!p.isVisible());
        if (resultado == 0) {
            QCOMPARE(cajas_->Textos(),
                     QStringList{QStringLiteral("No ingreso todos los libros obligatorios.") +
                                 faltan});
            QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("Información"));
        } else {
            QCOMPARE(cajas_->Textos(), QStringList{});
        }
        QCOMPARE(EstadoLibros, qint16(resultado));
        // The same result is stored in INGRESOTODOS of LIBROS, read here with a single-value
        // query.
        QCOMPARE(bd().Valor(QStringLiteral("SELECT INGRESOTODOS FROM LIBROS")).toInt(), resultado);
    }

    // Ctrl+N starts a new book like Nuevo, and Escape cancels the edit without closing the form.
    void atajosDelTeclado() {
        Seleccionar(kPersona, 0);
        frmDetalleLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        QTest::keyClick(&p, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(Visible(p, "cmdAceptar"));
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(Visible(p, "cmdNuevo") && !Visible(p, "cmdAceptar"));
        QVERIFY(p.isVisible());
    }
};

// QTEST_MAIN creates the application object and runs each private slot, with init before and
// cleanup after each one and once per row of the matching _data slot.
QTEST_MAIN(tst_frmDetalleLibros)
#include "tst_frmDetalleLibros.moc"
