// The books screen driven like a user, on the demo taxpayers of each legal-form group.
#include "Pantallas.h"
#include "Instalacion.h"
#include "UiCajas.h"
#include "state/modPrincipal.h"
#include "report_books/clsLibro.h"
#include "report_books/frmLibros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace modPrincipal;

namespace {

// Each demo CUIT is paired with a legal-form code when the tests pass it to Seleccionar: kPersona
// with person type 0 and form 0, kClub with form 0, kOficial with 108, kSA with 86, kSRL with 87
// and kSinLibros with 78. The screen picks its tab from that pairing.
const QString kPersona = QStringLiteral("20274589133");   // natural person
const QString kClub = QStringLiteral("30712345604");      // legal form unknown to the host
const QString kOficial = QStringLiteral("30688123476");   // 108
const QString kSA = QStringLiteral("30704155294");        // 86
const QString kSRL = QStringLiteral("30715833065");       // 87
const QString kSinLibros = QStringLiteral("30709982148"); // 78

// Title expected on the confirmation boxes that warn before data is deleted, such as the Listados
// switch and the legal-form change.
const QString kAdvertencia = QStringLiteral("Advertencia");

// Every query helper below reads through this shared connection, so it sees exactly what the
// screen under test has written. It dereferences BaseDatos without a check, so the connection must
// already be open.
plataforma::Conexion& bd() {
    return *BaseDatos;
}

using Pantallas::Hijo;

// Typed lookups of the screen's children by object name, used by every test so a misspelt name or
// a wrong widget class shows up at the lookup.
QPushButton* Boton(QWidget& p, const char* nombre) {
    return Hijo<QPushButton>(p, nombre);
}
QLineEdit* Campo(QWidget& p, const char* nombre) {
    return Hijo<QLineEdit>(p, nombre);
}
QCheckBox* Marca(QWidget& p, const char* nombre) {
    return Hijo<QCheckBox>(p, nombre);
}

// Uses isHidden rather than isVisible, so it reports the widget's own shown or hidden state even
// on a screen that was never shown or whose parent is hidden. The reopened screen in
// desmarcarComercianteQuitaLosLibros is checked without show() for this reason.
bool Visible(QWidget& p, const char* nombre) {
    return !Hijo<QWidget>(p, nombre)->isHidden();
}
// Enabled as a user finds it once the data frame is editable.
bool Habilitado(QWidget& p, const char* nombre) {
    // isEnabledTo ignores whether fraDatos itself is enabled. In view mode, where the frame is
    // disabled, this still tells whether the control would be usable after Modificar. It also
    // works on a screen that was never shown.
    return Hijo<QWidget>(p, nombre)->isEnabledTo(Hijo<QWidget>(p, "fraDatos"));
}

// Fails with the button's name when the button is hidden or disabled, because a mouse click on
// such a button does nothing and the test would otherwise go on quietly. A failed QVERIFY2 only
// returns from this helper, but the failure is still recorded for the calling test.
void Clic(QWidget& p, const char* nombre) {
    QPushButton* b = Boton(p, nombre);
    QVERIFY2(!b->isHidden() && b->isEnabled(), nombre);
    QTest::mouseClick(b, Qt::LeftButton);
}

using Pantallas::Teclear;

// Clicks a check box as a user does.
void Pulsar(QWidget& p, const char* nombre) {
    // Same reachability check as Clic. click() toggles the box and emits its signals just as a
    // user's click would.
    auto* m = Hijo<QCheckBox>(p, nombre);
    QVERIFY2(!m->isHidden() && m->isEnabled(), nombre);
    m->click();
}

// Replaces the field's text, then presses Tab so focus leaves the field. QLineEdit emits
// editingFinished on focus loss, so anything tied to leaving the field runs before the next step.
// An empty texto leaves the field empty, which the incomplete-data tests rely on.
void Escribir(QWidget& p, const char* nombre, const QString& texto) {
    Pantallas::Reescribir(p, nombre, texto);
    QTest::keyClick(Campo(p, nombre), Qt::Key_Tab);
}

// The law's number and year typed in edit mode, then Accept.
void AceptarLey(QWidget& p, const QString& numero, const QString& anio) {
    Clic(p, "cmdModificar");
    Escribir(p, "txtNumeroLey", numero);
    Escribir(p, "txtAñoLey", anio);
    Clic(p, "cmdAceptar");
}

// A legal-form code that no demo taxpayer has: a taxpayer of it is added to the host copy.
QString Contribuyente(const QString& raiz, qint16 forma) {
    // The CUIT is "3099" followed by the form code zero-padded to seven digits; for example, 191
    // gives "30990000191". ncontrib is 2000 plus the form, so both keys differ for each code.
    const QString cuit = QStringLiteral("3099%1").arg(forma, 7, 10, QLatin1Char('0'));
    // The row is written straight into the host database under the installation root, not through
    // bd(). Type of person is fixed at 1 and the closing month at 12.
    auto host = plataforma::Conexion::Abrir(raiz + QStringLiteral("/koru.mdb"));
    host->Ejecutar(QStringLiteral("INSERT INTO contribs (ncontrib, cuit, descrip, mesCierreEjCom, "
                                  "formajuridica, tipopersona) VALUES (?, ?, 'Prueba', 12, ?, 1)"),
                   {2000 + forma, cuit, forma});
    return cuit;
}

// Reads one column of the 2023 LIBROS row of the current taxpayer, querying again on each call so
// it shows the state after the last save. The column name is pasted into the SQL, so only fixed
// literals are passed. The tests read an invalid QVariant as "no row stored".
struct Fila {
    QVariant valor(const QString& columna) const {
        return bd().Valor(QStringLiteral("SELECT ") + columna +
                              QStringLiteral(" FROM LIBROS WHERE CUIT=? AND PERIODO=2023"),
                          {CuitActual});
    }
};

// Book types in DETALLELIBROS for the current taxpayer, in ascending order so they can be compared
// with literal lists. There is no period filter, so every stored period is included.
QList<int> Listados() {
    QSqlQuery q = bd().Ejecutar(QStringLiteral("SELECT TIPOLIBRO FROM DETALLELIBROS WHERE CUIT=? "
                                               "ORDER BY TIPOLIBRO"),
                                {CuitActual});
    QList<int> t;
    while (q.next())
        t << q.value(0).toInt();
    return t;
}

// One detail row per type for 2023/0/1, each with rubric 'A000001' dated 2020-01-01 and last folio
// 10. Types 13 and 14 are named "Ventas"; the rest get a null name. A type repeated in the list is
// inserted twice.
void AgregarLibros(const QList<int>& tipos) {
    for (int t : tipos)
        bd().Ejecutar(QStringLiteral("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, "
                                     "TIPOBALANCE, TIPOLIBRO, NOMBRELIBRO, NRORUBRICA, "
                                     "FECHARUBRICA, ULTIMOFOLIO) VALUES (?,2023,0,1,?,?,"
                                     "'A000001','2020-01-01',10)"),
                      {CuitActual, t, (t == 13 || t == 14) ? QStringLiteral("Ventas") : QString()});
}

} // namespace

// Each test slot gets a fresh Instalacion and UiCajas from init. The tests use cajas_ to read the
// message boxes the screen raised (Textos, Cajas), to preset the answer to the next question
// (Responder), to act on child dialogs (Conducir, Pantallas) and to forget earlier boxes
// (Limpiar).
class tst_frmLibros : public QObject {
    Q_OBJECT
    std::unique_ptr<Instalacion> inst_;
    // Shared by all helpers and tests in one slot; a preset answer stays in effect until the box
    // it answers is raised.
    std::unique_ptr<UiCajas> cajas_;

    // The taxpayer's declaration 2023/0/1 selected, as the declaration screen leaves it.
    void Seleccionar(const QString& cuit, qint16 tipopersona, qint16 forma) {
        // Prepares the taxpayer first, then the DDJJ row, then the globals. The period, sequence
        // and balance type set here match the key {CuitActual, 2023, 0, 1} used by clsLibro, Fila
        // and AgregarLibros.
        inst_->Preparar(cuit);
        bd().Ejecutar(QStringLiteral("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                     "ESTADOSCONTABLES) VALUES (?, 2023, 0, 1, '2023-12-31')"),
                      {cuit});
        PeriodoActual = 2023;
        SecuenciaActual = 0;
        TipoBalanceActual = 1;
        // The group calculated from person type and form decides which tab the screen opens on.
        CalcularGrupoFormaJuridica(tipopersona, forma);
        // Marked as already checked, so opening the screen does not compare the stored form; only
        // formaJuridicaCambiada clears this to make the screen ask.
        FormaJuridicaVerificada = true;
    }

    // A stored books record of group 4 (legal persons) with the options given.
    void RegistroPersonaJuridica(quint8 subdiarios, const QString& autorizacion) {
        // Written through clsLibro rather than SQL, so the stored row gets whatever Grabar fills
        // in for the fields set here. The tests pass subdiarios as 0 or 1.
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {CuitActual, 2023, 0, 1});
        l.setFormajuridica(4);
        l.setLlevalibro(1);
        l.setNroinscripcion(QStringLiteral("IGJ-77"));
        l.setFechafincontrato(QDate(2090, 1, 31));
        l.setSubdiarios(subdiarios);
        // An empty autorizacion leaves authority, number and date unset, so the record has no
        // authorized listings.
        if (!autorizacion.isEmpty()) {
            l.setAutoridad(QStringLiteral("I.G.J."));
            l.setNroautorizacion(autorizacion);
            l.setFechaautorizacion(QDate(2015, 4, 3));
        }
        l.Grabar();
    }

    // A stored books record of a natural person registered as a trader.
    void RegistroComerciante(quint8 subdiarios) {
        // Stores the same registry, book and folio that personaFisicaSinRegistroExigeMatricula
        // types, so later tests can compare against those values.
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {CuitActual, 2023, 0, 1});
        l.setFormajuridica(1);
        l.setLlevalibro(1);
        l.setInscripta(1);
        l.setRegistro(QStringLiteral("Córdoba"));
        l.setLibro(12);
        l.setFolio(345);
        l.setSubdiarios(subdiarios);
        l.Grabar();
    }

    // A stored books record of group 2 with the other legal form given.
    void RegistroOtraForma(qint16 forma, quint8 subdiarios) {
        // Group 2 record with the other form code and no authorization data.
        // cancelarVuelveALaDisponibilidadDelRegistro stores 201 or 205 with it.
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {CuitActual, 2023, 0, 1});
        l.setFormajuridica(2);
        l.setOtrajuridica(forma);
        l.setLlevalibro(1);
        l.setSubdiarios(subdiarios);
        l.Grabar();
    }

private Q_SLOTS:
    // QtTest runs init before each test function and before each data row, so no test sees
    // another's installation or recorded boxes.
    void init() {
        inst_ = std::make_unique<Instalacion>();
        cajas_ = std::make_unique<UiCajas>();
    }
    // Tears down in the reverse order of init.
    void cleanup() {
        cajas_.reset();
        inst_.reset();
    }

    void personaFisicaSinRegistroExigeMatricula() {
        // With no stored record and LlevaLibros at 0, opening the natural-person tab must turn on
        // Inscripta and set LlevaLibros to 1 by itself.
        Seleccionar(kPersona, 0, 0);
        LlevaLibros = 0;
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        QCOMPARE(p.windowTitle(), QStringLiteral(" Libros Societarios"));
        auto* tab = Hijo<QTabWidget>(p, "tabFormasJuridicas");
        QVERIFY(!tab->isHidden());
        QCOMPARE(tab->currentIndex(), 0);
        QCOMPARE(tab->tabText(0), QStringLiteral("Persona Física   "));
        // Only the natural-person tab is available to this group; tabs 1 to 3 stay hidden.
        for (int i = 1; i < 4; ++i)
            QVERIFY(!tab->isTabVisible(i));
        QVERIFY(Marca(p, "chkInscripta")->isChecked());
        QCOMPARE(LlevaLibros, quint8(1));
        // View mode: only Modificar and Salir.
        QVERIFY(Visible(p, "cmdModificar") && Visible(p, "cmdSalir"));
        QVERIFY(!Visible(p, "cmdEliminar") && !Visible(p, "cmdDetallar"));
        QVERIFY(!Visible(p, "cmdAceptar") && !Visible(p, "cmdCancelar"));
        QVERIFY(!Hijo<QWidget>(p, "fraDatos")->isEnabled());

        Clic(p, "cmdModificar");
        QVERIFY(Hijo<QWidget>(p, "fraDatos")->isEnabled());
        QVERIFY(Habilitado(p, "chkListados"));
        QVERIFY(Habilitado(p, "chkSubdiarios")); // 903 keeps 8
        // Each Accept stops at the first empty field, reports it and keeps edit mode. The fields
        // are filled one at a time, so the three messages come in the order registro, libro,
        // folio.
        Clic(p, "cmdAceptar");
        Escribir(p, "txtRegistroPF", QStringLiteral("Córdoba"));
        Clic(p, "cmdAceptar");
        Escribir(p, "txtLibroPF", QStringLiteral("12"));
        Clic(p, "cmdAceptar");
        // After the second refused Accept, focus is on the field still missing.
        QCOMPARE(p.focusWidget(), Campo(p, "txtFolioPF"));
        Escribir(p, "txtFolioPF", QStringLiteral("345"));
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(),
                 (QStringList{QStringLiteral("Debe ingresar el Registro Público de Comercio."),
                              QStringLiteral("Debe ingresar el Nro. del Libro."),
                              QStringLiteral("Debe ingresar el Nro. de Folio.")}));
        QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("Atención"));
        // Detallar and Eliminar were hidden before a record existed; the successful save shows
        // them.
        QVERIFY(Visible(p, "cmdDetallar") && Visible(p, "cmdEliminar"));
        Fila f;
        QCOMPARE(f.valor(QStringLiteral("INSCRIPTA")).toInt(), 1);
        QCOMPARE(f.valor(QStringLiteral("REGISTRO")).toString(), QStringLiteral("Córdoba"));
        QCOMPARE(f.valor(QStringLiteral("LIBRO")).toInt(), 12);
        QCOMPARE(f.valor(QStringLiteral("FOLIO")).toInt(), 345);
        QCOMPARE(f.valor(QStringLiteral("FORMAJURIDICA")).toInt(), 1);
        QCOMPARE(f.valor(QStringLiteral("LLEVALIBRO")).toInt(), 1);
    }

    void desmarcarComercianteQuitaLosLibros() {
        Seleccionar(kPersona, 0, 0);
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Escribir(p, "txtRegistroPF", QStringLiteral("Córdoba"));
        Escribir(p, "txtLibroPF", QStringLiteral("12"));
        Escribir(p, "txtFolioPF", QStringLiteral("345"));
        // Subdiarios and Listados are turned on first so the test can show that unchecking
        // Inscripta clears them.
        Pulsar(p, "chkSubdiarios");
        Pulsar(p, "chkListados");
        QVERIFY(Marca(p, "chkSubdiarios")->isChecked() && Marca(p, "chkListados")->isChecked());
        // With Listados checked, the authorization fields become editable.
        QVERIFY(Habilitado(p, "txtAutoridad"));

        // Unchecking Inscripta blanks and disables the registry fields, unchecks and disables both
        // options, disables the authority and sets LlevaLibros to 0, all before any save.
        Pulsar(p, "chkInscripta");
        QCOMPARE(LlevaLibros, quint8(0));
        for (const char* c : {"txtRegistroPF", "txtLibroPF", "txtFolioPF"}) {
            QCOMPARE(Campo(p, c)->text(), QString());
            QVERIFY(!Habilitado(p, c));
        }
        for (const char* c : {"chkListados", "chkSubdiarios"}) {
            QVERIFY(!Habilitado(p, c));
            QVERIFY(!Marca(p, c)->isChecked());
        }
        QVERIFY(!Habilitado(p, "txtAutoridad"));
        Clic(p, "cmdAceptar");
        // No box is raised: with no detail rows there is nothing to confirm deleting.
        QCOMPARE(cajas_->Textos(), QStringList{});
        QVERIFY(!Visible(p, "cmdDetallar"));
        // The record now exists with no books, so Eliminar shows but Detallar does not.
        QVERIFY(Visible(p, "cmdEliminar"));
        Fila f;
        QCOMPARE(f.valor(QStringLiteral("INSCRIPTA")).toInt(), 0);
        QCOMPARE(f.valor(QStringLiteral("LLEVALIBRO")).toInt(), 0);
        QCOMPARE(f.valor(QStringLiteral("SUBDIARIOS")).toInt(), 0);
        QCOMPARE(f.valor(QStringLiteral("LIBRO")).toInt(), 0);

        // Opened again, the stored mark decides the books indicator.
        LlevaLibros = 1;
        frmLibros otra(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        QVERIFY(!Marca(otra, "chkInscripta")->isChecked());
        QCOMPARE(LlevaLibros, quint8(0));
        QVERIFY(!Visible(otra, "cmdDetallar"));
    }

    void formasSinLibrosYOficiales_data() {
        // Forms 78, 191 and 902 open on tab 3 without Detallar and store LLEVALIBRO 0. Forms 108,
        // 116, 125 and 175 open on tab 2 with Detallar and store 2. In both cases FORMAJURIDICA is
        // the tab index plus one.
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("solapa");
        QTest::addColumn<bool>("detallar");
        for (int f : {78, 191, 902})
            QTest::addRow("%d no lleva libros", f) << f << 3 << false;
        for (int f : {108, 116, 125, 175})
            QTest::addRow("%d empresa oficial", f) << f << 2 << true;
    }
    void formasSinLibrosYOficiales() {
        QFETCH(int, forma);
        QFETCH(int, solapa);
        QFETCH(bool, detallar);
        // Only 78 and 108 have demo taxpayers; every other code gets one added to the host through
        // Contribuyente.
        const QString cuit = forma == 78    ? kSinLibros
                             : forma == 108 ? kOficial
                                            : Contribuyente(inst_->raiz(), qint16(forma));
        Seleccionar(cuit, 1, qint16(forma));
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        auto* tab = Hijo<QTabWidget>(p, "tabFormasJuridicas");
        QCOMPARE(tab->currentIndex(), solapa);
        QCOMPARE(tab->tabText(solapa), solapa == 2 ? QStringLiteral("Empresa Oficial")
                                                   : QStringLiteral("Persona Jurídica"));
        Clic(p, "cmdModificar");
        // For all of these forms the listing, subsidiary and authorization options are off even in
        // edit mode.
        QVERIFY(!Habilitado(p, "chkListados"));
        QVERIFY(!Habilitado(p, "chkSubdiarios"));
        QVERIFY(!Habilitado(p, "txtNroAutorizacion"));
        // Each tab has its own required data. Tab 2 needs the law's number and year; tab 3 needs
        // the inscription and the contract's end date, typed as the digits ddMMyyyy.
        if (solapa == 2) {
            Escribir(p, "txtNumeroLey", QStringLiteral("20705"));
            Escribir(p, "txtAñoLey", QStringLiteral("1974"));
        } else {
            Escribir(p, "txtInscripcion", QStringLiteral("IGJ-1"));
            Escribir(p, "txtFechaFinContrato", QStringLiteral("31122090"));
        }
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList{});
        QCOMPARE(Visible(p, "cmdDetallar"), detallar);
        // Worked example: tab 3 stores 4, tab 2 stores 3.
        QCOMPARE(Fila().valor(QStringLiteral("FORMAJURIDICA")).toInt(), solapa + 1);
        QCOMPARE(Fila().valor(QStringLiteral("LLEVALIBRO")).toInt(), detallar ? 2 : 0);
    }

    void leyComoNumeroYAnio_data() {
        // LEY is stored as the number's digits followed by the four-digit year, without padding.
        // "123456" and "1998" give 1234561998; "12" and "2001" give 122001; "1" and "1853" give
        // 11853.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("anio");
        QTest::addColumn<double>("ley");
        QTest::newRow("seis dígitos")
            << QStringLiteral("123456") << QStringLiteral("1998") << 1234561998.0;
        QTest::newRow("dos dígitos") << QStringLiteral("12") << QStringLiteral("2001") << 122001.0;
        QTest::newRow("uno") << QStringLiteral("1") << QStringLiteral("1853") << 11853.0;
    }
    void leyComoNumeroYAnio() {
        QFETCH(QString, numero);
        QFETCH(QString, anio);
        QFETCH(double, ley);
        Seleccionar(kOficial, 1, 108);
        {
            frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
            p.show();
            AceptarLey(p, numero, anio);
            QCOMPARE(cajas_->Textos(), QStringList{});
        }
        QCOMPARE(Fila().valor(QStringLiteral("LEY")).toDouble(), ley);
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        // The six digits of the number show through the mask "######", without leading zeros.
        QCOMPARE(Campo(p, "txtNumeroLey")->text(), numero);
        QCOMPARE(Campo(p, "txtAñoLey")->text(), anio);
    }

    void leyIncompleta_data() {
        // Each row leaves out the number or the year, or gives a three-digit year. It also names
        // the field that must hold focus after the refusal.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin número")
            << QString() << QStringLiteral("1998")
            << QStringLiteral("Debe ingresar el Nro. de la Ley.") << QStringLiteral("txtNumeroLey");
        QTest::newRow("sin año") << QStringLiteral("5") << QString()
                                 << QStringLiteral("Debe ingresar el Año de la Ley.")
                                 << QStringLiteral("txtAñoLey");
        QTest::newRow("año corto") << QStringLiteral("5") << QStringLiteral("998")
                                   << QStringLiteral("El Año de la Ley debe tener cuatro dígitos.")
                                   << QStringLiteral("txtAñoLey");
    }
    void leyIncompleta() {
        QFETCH(QString, numero);
        QFETCH(QString, anio);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        Seleccionar(kOficial, 1, 108);
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        AceptarLey(p, numero, anio);
        // Exactly one message, because validation stops at the first problem.
        QCOMPARE(cajas_->Textos(), QStringList{mensaje});
        QCOMPARE(p.focusWidget()->objectName(), foco);
        // The screen stays in edit mode and no LIBROS row is written.
        QVERIFY(Visible(p, "cmdAceptar"));
        QVERIFY(!Fila().valor(QStringLiteral("LEY")).isValid());
    }

    void personaJuridicaYAutorizacionIncompletas_data() {
        // Every row fills four of the five fields correctly and leaves one empty. The three
        // authorization fields are only required because the test turns Listados on.
        QTest::addColumn<QString>("inscripcion");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("autoridad");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("mensaje");
        const QString i = QStringLiteral("IGJ"), f = QStringLiteral("31122090"),
                      a = QStringLiteral("IGJ"), n = QStringLiteral("77"),
                      d = QStringLiteral("03042015");
        QTest::newRow("inscripción") << QString() << f << a << n << d
                                     << QStringLiteral("Debe ingresar el Nro. de Inscripción.");
        QTest::newRow("fin de contrato")
            << i << QString() << a << n << d
            << QStringLiteral("Debe ingresar la Fecha de Finalización del Contrato Social.");
        QTest::newRow("autoridad")
            << i << f << QString() << n << d
            << QStringLiteral("Debe ingresar la denominación de la Autoridad de Control.");
        QTest::newRow("número") << i << f << a << QString() << d
                                << QStringLiteral("Debe ingresar el Nro. de Autorización.");
        QTest::newRow("fecha") << i << f << a << n << QString()
                               << QStringLiteral("Debe ingresar la Fecha de Autorización.");
    }
    void personaJuridicaYAutorizacionIncompletas() {
        QFETCH(QString, inscripcion);
        QFETCH(QString, fin);
        QFETCH(QString, autoridad);
        QFETCH(QString, numero);
        QFETCH(QString, fecha);
        QFETCH(QString, mensaje);
        Seleccionar(kSA, 1, 86);
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Escribir(p, "txtInscripcion", inscripcion);
        Escribir(p, "txtFechaFinContrato", fin);
        // Listados is turned on between the inscription fields and the authorization fields, so
        // all five checks apply.
        Pulsar(p, "chkListados");
        Escribir(p, "txtAutoridad", autoridad);
        Escribir(p, "txtNroAutorizacion", numero);
        Escribir(p, "txtFechaAutorizacion", fecha);
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList{mensaje});
        QVERIFY(Visible(p, "cmdAceptar"));
    }

    void listadosApagadosConLibros_data() {
        // The stored record has Subdiarios and authorization "A-1", plus books 1, 5, 8, 14 and 15.
        // Answering Yes leaves 1 and 8; No keeps them all and checks Listados again. Either way
        // the stored authorization number, authority and date end up empty.
        QTest::addColumn<bool>("si");
        QTest::addColumn<QList<int>>("quedan");
        QTest::newRow("no") << false << QList<int>{1, 5, 8, 14, 15};
        QTest::newRow("sí") << true << QList<int>{1, 8};
    }
    void listadosApagadosConLibros() {
        QFETCH(bool, si);
        QFETCH(QList<int>, quedan);
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(1, QStringLiteral("A-1"));
        AgregarLibros({1, 5, 8, 14, 15});
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        QVERIFY(Marca(p, "chkListados")->isChecked());
        QCOMPARE(Campo(p, "txtNroAutorizacion")->text(), QStringLiteral("A-1"));
        Clic(p, "cmdModificar");
        Pulsar(p, "chkListados");
        // Unchecking Listados blanks the authority field at once, before any save.
        QCOMPARE(Campo(p, "txtAutoridad")->text(), QString());
        // The answer is preset because the question is raised while cmdAceptar is being handled.
        cajas_->Responder(si ? QMessageBox::Yes : QMessageBox::No);
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("Al cambiar la opción de Listados Autorizados\n\rse "
                                            "borrarán todos los libros afectados.\n\r¿ Confirma "
                                            "el cambio?")});
        QCOMPARE(cajas_->Cajas().first().titulo, kAdvertencia);
        QCOMPARE(Listados(), quedan);
        QCOMPARE(Marca(p, "chkListados")->isChecked(), !si);
        Fila f;
        QCOMPARE(f.valor(QStringLiteral("NROAUTORIZACION")).toString(), QString());
        QCOMPARE(f.valor(QStringLiteral("AUTORIDAD")).toString(), QString());
        // The date is checked with isNull, so the column holds NULL rather than an empty string.
        QVERIFY(f.valor(QStringLiteral("FECHAAUTORIZACION")).isNull());
    }

    // "Autoridad de Control" takes 40 characters; the 41st is refused with a sign.
    void autoridadLlenaLoDice() {
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(1, QStringLiteral("A-1"));
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        // Selecting all and pressing Backspace empties the field, so Teclear types into an empty
        // field.
        QLineEdit* autoridad = Campo(p, "txtAutoridad");
        QVERIFY(autoridad->isEnabled());
        autoridad->setFocus();
        autoridad->selectAll();
        QTest::keyClick(autoridad, Qt::Key_Backspace);
        const QString cuarenta = QStringLiteral("Inspección General de Justicia de la Ciu");
        // Confirms the literal has 40 QChars; the accented "ó" counts as one.
        QCOMPARE(cuarenta.size(), 40);
        // Types 43 characters; only the first 40 are kept, and the field's tooltip and accessible
        // description both carry the limit.
        Teclear(autoridad, cuarenta + QStringLiteral("dad"));
        QCOMPARE(autoridad->text(), cuarenta);
        QCOMPARE(autoridad->toolTip(), QStringLiteral("Este campo admite hasta 40 caracteres."));
        QCOMPARE(autoridad->accessibleDescription(), autoridad->toolTip());
        Clic(p, "cmdCancelar");
    }

    void listadosApagadosSinLibrosNoPregunta() {
        // Same record but with Subdiarios 0 and no detail rows: turning Listados off saves without
        // a question and clears the stored authorization.
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(0, QStringLiteral("A-1"));
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Pulsar(p, "chkListados");
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList{});
        QVERIFY(!Marca(p, "chkListados")->isChecked());
        QCOMPARE(Fila().valor(QStringLiteral("NROAUTORIZACION")).toString(), QString());
    }

    void subdiariosApagados_data() {
        // Books 1, 5, 13 and 14, with Subdiarios stored. Yes removes 13 and 14 and stores
        // SUBDIARIOS 0. No keeps them all, checks Subdiarios again and keeps 1.
        QTest::addColumn<bool>("si");
        QTest::addColumn<QList<int>>("quedan");
        QTest::addColumn<int>("subdiarios");
        QTest::newRow("no") << false << QList<int>{1, 5, 13, 14} << 1;
        QTest::newRow("sí") << true << QList<int>{1, 5} << 0;
    }
    void subdiariosApagados() {
        QFETCH(bool, si);
        QFETCH(QList<int>, quedan);
        QFETCH(int, subdiarios);
        Seleccionar(kSA, 1, 86);
        // No authorization is stored, so only the Subdiarios question can be raised.
        RegistroPersonaJuridica(1, QString());
        AgregarLibros({1, 5, 13, 14});
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        QVERIFY(Marca(p, "chkSubdiarios")->isChecked());
        Clic(p, "cmdModificar");
        Pulsar(p, "chkSubdiarios");
        cajas_->Responder(si ? QMessageBox::Yes : QMessageBox::No);
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("Al cambiar la opción de Subdiarios y "
                                            "Subinventarios\n\rse borrarán todos los libros "
                                            "afectados.\n\r¿ Confirma el cambio?")});
        QCOMPARE(Listados(), quedan);
        QCOMPARE(Marca(p, "chkSubdiarios")->isChecked(), !si);
        QCOMPARE(Fila().valor(QStringLiteral("SUBDIARIOS")).toInt(), subdiarios);
    }

    void autorizacionCambiadaReescribeLaRubrica() {
        // The new authorization number and date, typed as ddMMyyyy, are copied into the rubric of
        // types 5 and 13. Type 8 keeps the 'A000001' and 2020-01-01 that AgregarLibros gave it.
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(1, QStringLiteral("A-1"));
        AgregarLibros({5, 8, 13});
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Escribir(p, "txtNroAutorizacion", QStringLiteral("B-2"));
        Escribir(p, "txtFechaAutorizacion", QStringLiteral("09072021"));
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList{});
        // There is no CUIT filter, but this test inserts detail rows for one taxpayer only.
        QSqlQuery q = bd().Ejecutar(QStringLiteral(
            "SELECT TIPOLIBRO, NRORUBRICA, FECHARUBRICA FROM DETALLELIBROS ORDER BY TIPOLIBRO"));
        QStringList filas;
        while (q.next())
            filas << QStringLiteral("%1 %2 %3")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        QCOMPARE(filas, (QStringList{QStringLiteral("5 B-2 2021-07-09"),
                                     QStringLiteral("8 A000001 2020-01-01"),
                                     QStringLiteral("13 B-2 2021-07-09")}));
        QCOMPARE(Fila().valor(QStringLiteral("NROAUTORIZACION")).toString(), QStringLiteral("B-2"));
    }

    void aperturaEliminaLosTiposNoAdmitidos() {
        // Just building the screen, without showing it, deletes the detail types this form does
        // not admit. Of 1, 4, 8 and 12 only 4 and 12 stay, and no message is raised.
        Seleccionar(kSRL, 1, 87); // keeps 4, 7, 10, 11, 12
        RegistroPersonaJuridica(0, QString());
        AgregarLibros({1, 4, 8, 12});
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        QCOMPARE(Listados(), (QList<int>{4, 12}));
        QCOMPARE(cajas_->Textos(), QStringList{});
        QVERIFY(!Hijo<QWidget>(p, "chkSubdiarios")->isEnabledTo(Hijo<QWidget>(p, "fraDatos")));
    }

    void formaJuridicaCambiada_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("no") << false;
        QTest::newRow("sí") << true;
    }
    void formaJuridicaCambiada() {
        // The stored record claims group 2 with other form 201 while the taxpayer is an SA.
        // Clearing FormaJuridicaVerificada makes the constructor compare them and ask.
        QFETCH(bool, si);
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(0, QString());
        // No WHERE clause is needed: this test stores a single LIBROS row.
        bd().Ejecutar(QStringLiteral("UPDATE LIBROS SET FORMAJURIDICA=2, OTRAJURIDICA=201"));
        AgregarLibros({1, 8});
        FormaJuridicaVerificada = false;
        // Answer preset before construction, since the question is asked in the constructor.
        cajas_->Responder(si ? QMessageBox::Yes : QMessageBox::No);
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("La Forma Jurídica del Contribuyente ha cambiado.\r¿ "
                                            "Desea eliminar los datos existentes inclusive los"
                                            "\r\nlibros societarios ingresados?")});
        QCOMPARE(cajas_->Cajas().first().titulo, kAdvertencia);
        if (si) {
            // Yes removes the record and its books; the screen opens empty without Eliminar.
            QVERIFY(!Fila().valor(QStringLiteral("FORMAJURIDICA")).isValid());
            QCOMPARE(Listados(), QList<int>{});
            QVERIFY(!Visible(p, "cmdEliminar"));
            QCOMPARE(Campo(p, "txtInscripcion")->text(), QString());
        } else {
            // With No, the never-shown screen's exec returns Rejected and it is not left visible.
            // The stored form and books are untouched.
            QCOMPARE(p.exec(), int(QDialog::Rejected));
            QVERIFY(!p.isVisible());
            QCOMPARE(Fila().valor(QStringLiteral("FORMAJURIDICA")).toInt(), 2);
            QCOMPARE(Listados(), (QList<int>{1, 8}));
        }
    }

    void otraFormaJuridica() {
        // kClub has form 0, so it lands on the "other forms" tab with nothing chosen in the list.
        // Accept then insists on a form and moves focus to the list.
        Seleccionar(kClub, 1, 0);
        {
            frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
            p.show();
            QCOMPARE(Hijo<QTabWidget>(p, "tabFormasJuridicas")->currentIndex(), 1);
            auto* lista = Hijo<QComboBox>(p, "dbcOtrasFormas");
            QCOMPARE(lista->currentIndex(), -1);
            Clic(p, "cmdModificar");
            // Before a form is chosen the books keep no subsidiary books (code 0 keeps none).
            QVERIFY(!Habilitado(p, "chkSubdiarios"));
            Clic(p, "cmdAceptar");
            QCOMPARE(cajas_->Textos(),
                     QStringList{QStringLiteral("Debe ingresar la Forma Jurídica.")});
            QCOMPARE(p.focusWidget(), lista);
            lista->setCurrentIndex(lista->findText(QStringLiteral("Asociación Civil")));
            // In this list, "Asociación Civil" is stored as 201 and "Sociedad de Hecho" as 205, as
            // the reads below show.
            QVERIFY(Habilitado(p, "chkSubdiarios")); // 201 keeps 8
            Clic(p, "cmdAceptar");
            QCOMPARE(Fila().valor(QStringLiteral("OTRAJURIDICA")).toInt(), 201);
            QCOMPARE(Fila().valor(QStringLiteral("FORMAJURIDICA")).toInt(), 2);
        }
        // Books are added after the first screen is gone, so the second one sees existing details
        // when the form is changed.
        AgregarLibros({1, 4});
        // Clears the first screen's boxes so Textos checks only what the second one raises.
        cajas_->Limpiar();
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        auto* lista = Hijo<QComboBox>(p, "dbcOtrasFormas");
        QCOMPARE(lista->currentText(), QStringLiteral("Asociación Civil"));
        Clic(p, "cmdModificar");
        lista->setCurrentIndex(lista->findText(QStringLiteral("Sociedad de Hecho")));
        QVERIFY(!Habilitado(p, "chkSubdiarios")); // 205 keeps neither 5 nor 8
        // Changing the stored form with books present raises a notice that they will be deleted.
        // After Yes, every detail row is gone and 205 is stored.
        cajas_->Responder(QMessageBox::Yes);
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("La Forma Jurídica del Contribuyente ha cambiado.\rSe "
                                            "eliminará el Detalle de Libros y los datos "
                                            "existentes\rde la Forma Jurídica anterior.")});
        QCOMPARE(Listados(), QList<int>{});
        QCOMPARE(Fila().valor(QStringLiteral("OTRAJURIDICA")).toInt(), 205);
    }

    void borradosSoloConLaGrabacion() {
        // The trigger aborts any UPDATE of LIBROS, so saving the existing record throws ErrorBase.
        // The check proves the book deletion was not kept either: books 1 and 13 and SUBDIARIOS 1
        // survive the failed save.
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(1, QString());
        AgregarLibros({1, 13});
        bd().Ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON LIBROS "
                                     "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Pulsar(p, "chkSubdiarios");
        cajas_->Responder(QMessageBox::Yes);
        // click() is called directly inside QVERIFY_THROWS_EXCEPTION so the exception from the
        // save reaches the macro.
        QVERIFY_THROWS_EXCEPTION(plataforma::ErrorBase, Boton(p, "cmdAceptar")->click());
        QCOMPARE(Listados(), (QList<int>{1, 13}));
        QCOMPARE(Fila().valor(QStringLiteral("SUBDIARIOS")).toInt(), 1);
    }

    void otraFormaSinGrabarNoBorra() {
        // A stored 201 with books 1 and 4 is switched to "Fundación" with Listados on but no
        // authority typed. The authority check refuses the save after the question, and the books
        // and the stored 201 stay. last() is used because a confirmation can come before the
        // refusal.
        Seleccionar(kClub, 1, 0);
        clsLibro l;
        l.Inicializar(*modPrincipal::BaseDatos, {kClub, 2023, 0, 1});
        l.setFormajuridica(2);
        l.setOtrajuridica(201);
        l.setLlevalibro(1);
        l.Grabar();
        AgregarLibros({1, 4});
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        auto* lista = Hijo<QComboBox>(p, "dbcOtrasFormas");
        lista->setCurrentIndex(lista->findText(QStringLiteral("Fundación")));
        Pulsar(p, "chkListados");
        cajas_->Responder(QMessageBox::Yes);
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos().last(),
                 QStringLiteral("Debe ingresar la denominación de la Autoridad de Control."));
        QCOMPARE(Listados(), (QList<int>{1, 4}));
        QCOMPARE(Fila().valor(QStringLiteral("OTRAJURIDICA")).toInt(), 201);
        // Cancel returns to view mode with the stored record, so Eliminar stays.
        Clic(p, "cmdCancelar");
        QVERIFY(Visible(p, "cmdEliminar"));
    }

    // The data rows come from Pantallas::RespuestaSiNo, which supplies the bool column "si"
    // fetched below.
    void eliminar_data() { Pantallas::RespuestaSiNo(); }
    void eliminar() {
        // Eliminar works from view mode and asks under the title "Eliminar". Yes deletes the
        // record and its books, hides Eliminar and Detallar, and blanks the fields and marks. No
        // leaves everything as it was; Modificar is shown in both cases.
        QFETCH(bool, si);
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(1, QStringLiteral("A-1"));
        AgregarLibros({1, 13});
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        QVERIFY(Visible(p, "cmdEliminar") && Visible(p, "cmdDetallar"));
        cajas_->Responder(si ? QMessageBox::Yes : QMessageBox::No);
        Clic(p, "cmdEliminar");
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral("¿ Desea eliminar los datos de Libros?")});
        QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("Eliminar"));
        QCOMPARE(Visible(p, "cmdEliminar"), !si);
        QCOMPARE(Visible(p, "cmdDetallar"), !si);
        QVERIFY(Visible(p, "cmdModificar"));
        QCOMPARE(Fila().valor(QStringLiteral("SUBDIARIOS")).isValid(), !si);
        QCOMPARE(Listados(), si ? QList<int>{} : (QList<int>{1, 13}));
        QCOMPARE(Campo(p, "txtInscripcion")->text().isEmpty(), si);
        QCOMPARE(Marca(p, "chkListados")->isChecked(), !si);
        QCOMPARE(Marca(p, "chkSubdiarios")->isChecked(), !si);
    }

    void cancelarSinRegistroQuitaLasMarcas() {
        // With no stored record, Cancel undoes the automatic Inscripta mark and what was typed.
        // Libro shows "0", and nothing is written.
        Seleccionar(kPersona, 0, 0);
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Escribir(p, "txtRegistroPF", QStringLiteral("X"));
        Clic(p, "cmdCancelar");
        QVERIFY(!Marca(p, "chkInscripta")->isChecked());
        QCOMPARE(Campo(p, "txtRegistroPF")->text(), QString());
        QCOMPARE(Campo(p, "txtLibroPF")->text(), QStringLiteral("0"));
        QVERIFY(Visible(p, "cmdModificar") && !Visible(p, "cmdAceptar"));
        QVERIFY(!Fila().valor(QStringLiteral("INSCRIPTA")).isValid());
    }

    // Cancel shows the stored record again with the options that it allows, as typing does.
    void cancelarVuelveALaDisponibilidadDelRegistro_data() {
        // registro chooses what is stored: nothing, a trader, form 205 without subsidiary books,
        // or 201 with them. cambio is the edit abandoned by Cancel. The other columns give what
        // the next edit must offer and show.
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("comerciante");
        QTest::addColumn<bool>("listados");
        QTest::addColumn<bool>("subdiarios");
        QTest::addColumn<bool>("subdiariosMarcado");
        QTest::newRow("persona sin registro")
            << QStringLiteral("ninguno") << QString() << false << false << false << false;
        QTest::newRow("comerciante guardado, desmarcado")
            << QStringLiteral("comerciante") << QStringLiteral("chkInscripta") << true << true
            << true << true;
        QTest::newRow("205 guardada, 201 elegida")
            << QStringLiteral("205") << QStringLiteral("Asociación Civil") << false << true << false
            << false;
        QTest::newRow("201 guardada con subdiarios, 205 elegida")
            << QStringLiteral("201") << QStringLiteral("Sociedad de Hecho") << false << true << true
            << true;
    }
    void cancelarVuelveALaDisponibilidadDelRegistro() {
        QFETCH(QString, registro);
        QFETCH(QString, cambio);
        QFETCH(bool, comerciante);
        QFETCH(bool, listados);
        QFETCH(bool, subdiarios);
        QFETCH(bool, subdiariosMarcado);
        // Only the rows named 205 and 201 use the club taxpayer; 201 is stored with Subdiarios and
        // 205 without.
        const bool otraForma =
            registro == QStringLiteral("205") || registro == QStringLiteral("201");
        if (otraForma) {
            Seleccionar(kClub, 1, 0);
            RegistroOtraForma(qint16(registro.toInt()), registro == QStringLiteral("201") ? 1 : 0);
        } else {
            Seleccionar(kPersona, 0, 0);
            if (registro == QStringLiteral("comerciante"))
                RegistroComerciante(1);
        }
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        if (cambio == QStringLiteral("chkInscripta")) {
            Pulsar(p, "chkInscripta");
        } else if (!cambio.isEmpty()) {
            auto* lista = Hijo<QComboBox>(p, "dbcOtrasFormas");
            lista->setCurrentIndex(lista->findText(cambio));
        }
        // Cancel followed by a new Modificar: the options offered must come from the stored
        // record, not from the abandoned edit.
        Clic(p, "cmdCancelar");
        Clic(p, "cmdModificar");
        QCOMPARE(Marca(p, "chkInscripta")->isChecked(), comerciante);
        QCOMPARE(Habilitado(p, "chkListados"), listados);
        QCOMPARE(Habilitado(p, "chkSubdiarios"), subdiarios);
        QCOMPARE(Marca(p, "chkSubdiarios")->isChecked(), subdiariosMarcado);
        // No row stores an authorization, so the authority field stays disabled in every case.
        QCOMPARE(Habilitado(p, "txtAutoridad"), false);

        // What is shown is what is stored.
        Clic(p, "cmdAceptar");
        // Accepting without changes must store exactly what was shown, with no questions raised.
        QCOMPARE(cajas_->Textos(), QStringList{});
        QCOMPARE(Fila().valor(QStringLiteral("INSCRIPTA")).toBool(), comerciante);
        QCOMPARE(Fila().valor(QStringLiteral("SUBDIARIOS")).toBool(), subdiariosMarcado);
        QCOMPARE(Fila().valor(QStringLiteral("NROAUTORIZACION")).toString(), QString());
    }

    // The record refuses options that its legal form and books do not allow; the screen shows
    // why and keeps the edit, with nothing stored.
    void grabacionRechazadaPorElRegistro() {
        // A trader with Subdiarios and books 4, 8 and 13 is unchecked as trader. Answering No to
        // deleting the affected books puts Subdiarios back. The record then refuses that option
        // for a non-trader, so the screen shows a second box titled "Atención", stays in edit mode
        // and stores nothing.
        Seleccionar(kPersona, 0, 0);
        RegistroComerciante(1);
        AgregarLibros({4, 8, 13});
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Pulsar(p, "chkInscripta");
        // Keeping the subsidiary books marks "Subdiarios" again, which a non-trader cannot have.
        cajas_->Responder(QMessageBox::No);
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(),
                 (QStringList{QStringLiteral("Al cambiar la opción de Subdiarios y "
                                             "Subinventarios\n\rse borrarán todos los libros "
                                             "afectados.\n\r¿ Confirma el cambio?"),
                              QStringLiteral("No se puede grabar la opción Subdiarios: el "
                                             "contribuyente no lleva libros societarios.")}));
        QCOMPARE(cajas_->Cajas().last().titulo, QStringLiteral("Atención"));
        QVERIFY(Visible(p, "cmdAceptar"));
        Fila f;
        QCOMPARE(f.valor(QStringLiteral("INSCRIPTA")).toInt(), 1);
        QCOMPARE(f.valor(QStringLiteral("SUBDIARIOS")).toInt(), 1);
        QCOMPARE(f.valor(QStringLiteral("REGISTRO")).toString(), QStringLiteral("Córdoba"));
        QCOMPARE(Listados(), (QList<int>{4, 8, 13}));

        // Cancel shows the stored record; a second save as the trader goes through.
        Clic(p, "cmdCancelar");
        QVERIFY(Marca(p, "chkInscripta")->isChecked());
        QVERIFY(Marca(p, "chkSubdiarios")->isChecked());
        QCOMPARE(Campo(p, "txtRegistroPF")->text(), QStringLiteral("Córdoba"));
        // Clears the earlier boxes so the second save is checked on its own.
        cajas_->Limpiar();
        Clic(p, "cmdModificar");
        Clic(p, "cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList{});
        QVERIFY(!Visible(p, "cmdAceptar"));
        QCOMPARE(Fila().valor(QStringLiteral("SUBDIARIOS")).toInt(), 1);
    }

    void detallarAbreLaListaDeLibros() {
        // With this setup, the Conducir callback receives the dialog that Detallar opens; it
        // records the title and leaves through Salir. Pantallas lists each screen opened by name.
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(0, QString());
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        QString titulo;
        cajas_->Conducir([&](QDialog& d) {
            titulo = d.windowTitle();
            Clic(d, "cmdSalir");
        });
        Clic(p, "cmdDetallar");
        QCOMPARE(cajas_->Pantallas(), QStringList{QStringLiteral("frmDetalleLibros")});
        QCOMPARE(titulo, QStringLiteral(" Detalle de Libros Societarios"));
        // Leaving the empty list tells which required books are missing.
        QCOMPARE(cajas_->Textos(),
                 QStringList{QStringLiteral(
                     "No ingreso todos los libros obligatorios. Faltan: Actas de Asamblea; Actas "
                     "de Directorio; Depósito de Acciones y Asistencia a Asambleas; Diario "
                     "General; Inventario y Balances; Mayor General; Registro de Acciones.")});
    }

    void atajosDelTeclado() {
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(0, QString());
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        // Ctrl+M acts like Modificar and opens edit mode.
        QTest::keyClick(&p, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(Visible(p, "cmdAceptar"));
        // setText changes the field without Tab, so the edit is still pending when Esc is pressed.
        Campo(p, "txtInscripcion")->setText(QStringLiteral("cambiado"));
        // Something typed: Esc asks first, and Yes cancels.
        cajas_->Responder(QMessageBox::Yes);
        // With unsaved data, Esc asks first. Yes restores the stored "IGJ-77" and returns to view
        // mode, while the screen stays open.
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(!cajas_->Textos().isEmpty());
        QVERIFY(cajas_->Textos().last().startsWith(QStringLiteral("Hay datos sin grabar en «")));
        QVERIFY(!Visible(p, "cmdAceptar"));
        QCOMPARE(Campo(p, "txtInscripcion")->text(), QStringLiteral("IGJ-77"));
        QVERIFY(p.isVisible());
        cajas_->Conducir([](QDialog& d) { d.reject(); });
        // Ctrl+D opens the detail screen like Detallar; the callback rejects it straight away.
        QTest::keyClick(&p, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(cajas_->Pantallas(), QStringList{QStringLiteral("frmDetalleLibros")});
    }

    void grabarRecalculaElEstadoDeLosLibros() {
        // Seven books are listed and no subsidiary one. Turning Subdiarios on makes the set
        // incomplete, so the save sets EstadoLibros and INGRESOTODOS to 0. Turning it off again
        // restores 1 in both.
        Seleccionar(kSA, 1, 86);
        RegistroPersonaJuridica(0, QString());
        AgregarLibros({1, 2, 3, 5, 6, 8, 15});
        // Starts at 1 so the drop to 0 proves the save recalculated it.
        EstadoLibros = 1;
        frmLibros p(nullptr, *modPrincipal::BaseDatos, modPrincipal::ClaveActual());
        p.show();
        Clic(p, "cmdModificar");
        Pulsar(p, "chkSubdiarios");
        Clic(p, "cmdAceptar");
        // Subsidiary books declared and none listed.
        QCOMPARE(EstadoLibros, qint16(0));
        QCOMPARE(Fila().valor(QStringLiteral("INGRESOTODOS")).toInt(), 0);
        Clic(p, "cmdModificar");
        Pulsar(p, "chkSubdiarios");
        Clic(p, "cmdAceptar");
        QCOMPARE(EstadoLibros, qint16(1));
        QCOMPARE(Fila().valor(QStringLiteral("INGRESOTODOS")).toInt(), 1);
    }
};

// QTEST_MAIN supplies main and the application object for the test class; the moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_frmLibros)
#include "tst_frmLibros.moc"
