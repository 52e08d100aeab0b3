// The declaration screen driven like a user, on a temporary installation with the demo host.
#include "UiCajas.h"
#include "Instalacion.h"
#include "state/modPrincipal.h"
#include "app/frmDDJJ.h"
#include "platform/Conexion.h"
#include "platform/Reloj.h"
#include "ui/Ayuda.h"
#include "ui/CampoFecha.h"
#include "ui/CampoMascara.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using modPrincipal::BaseDatos;

namespace {
// The taxpayer the temporary installation is prepared for in init. It is the default CUIT for
// Abrir and the CUIT column of every row the helpers below insert, so all seeded declarations
// belong to it.
const QString kPersona = QStringLiteral("20274589133");
// The caption the screen passes to its callback for kPersona while no declaration is selected.
// Once one is selected, the screen appends period, balance and sequence, as in ",  2004,
// Irregular, Rectificativa 1".
const QString kLinea = QStringLiteral("C.U.I.T Nº 20274589133   Denominación: Paredes, Julián "
                                      "Andrés   Actividad: 475230");
// The date the clock is fixed to in init. The statements-date check is measured against it:
// 16/06/2010 is rejected and 15/06/2010 is accepted. New rows get a HORA stamp built from it plus
// 11:22:33.
const QDate kHoy(2010, 6, 15);
// The warning the Generar, Formulario and Consultar buttons give when the stored books record
// carries another legal-form group than the taxpayer's. It keeps the \r\n line break exactly as
// the screen shows it.
const QString kAvisoFormaJuridica =
    QStringLiteral("La Forma Jurídica del Contribuyente ha cambiado.\r\n"
                   "Deberá ingresar a la pantalla Libros Societarios.");
// BotonesVisibles reports buttons in this order, so each expected button list in the tests must
// follow it, for example {"cmdAceptar", "cmdCancelar"}.
const QString kBotones[] = {"cmdNuevo",      "cmdModificar", "cmdEliminar", "cmdGenerar",
                            "cmdFormulario", "cmdConsultar", "cmdAceptar",  "cmdCancelar"};
} // namespace

// Each test slot runs against a fresh installation, message-box recorder and fixed clock, built in
// init and torn down in cleanup. No declaration or box text carries over between slots, but the
// modPrincipal globals do, which is why some tests reset them before checking.
class tst_frmDDJJ : public QObject {
    Q_OBJECT

    std::unique_ptr<Instalacion> inst_;
    // Records every message box the screen raises instead of showing it. Textos, Ultima and Cajas
    // read what was recorded, Responder presets the answer to the next question, and Limpiar
    // forgets the recorded boxes so later checks see only new ones.
    std::unique_ptr<UiCajas> cajas_;
    // Destroyed first in cleanup, while the installation it reads from still exists.
    std::unique_ptr<frmDDJJ> f_;
    // The last caption text the screen sent through the callback given in Abrir; cleared in init
    // so a test only sees its own captions.
    QString rotulo_;
    // Class names of the modal dialogs the default driver from init recorded and rejected. It
    // stays empty when a test installs its own driver.
    QStringList pantallas_;

    // CuitActual must be set before construction, because the screen reads the taxpayer while it
    // is built: rotulo_ already holds the caption when Abrir returns. Activating the window lets
    // the focus checks and key clicks reach its widgets.
    void Abrir(const QString& cuit = kPersona) {
        modPrincipal::CuitActual = cuit;
        f_ = std::make_unique<frmDDJJ>(nullptr, [this](const QString& t) { rotulo_ = t; });
        f_->show();
        QApplication::setActiveWindow(f_.get());
        QVERIFY(QTest::qWaitForWindowActive(f_.get()));
    }

    // Looks a control up by object name and casts it to T. qFatal stops the whole run when the
    // name or type does not match, so a renamed control fails at once rather than through a null
    // pointer in a later step.
    template <typename T> T* w(const char* nombre) {
        T* c = f_->findChild<T*>(QLatin1String(nombre));
        if (!c)
            qFatal("falta el control %s", nombre);
        return c;
    }
    // Shortcuts to the named controls of the data frame, grid and tree. Each call searches again
    // through w, so they stay valid after the screen rebuilds anything.
    CampoMascara* periodo() { return w<CampoMascara>("txtPeriodo"); }
    QComboBox* secuencia() { return w<QComboBox>("dbcSecuencia"); }
    QComboBox* balance() { return w<QComboBox>("dbcTipoBalance"); }
    CampoMascara* numero() { return w<CampoMascara>("txtNumero"); }
    CampoFecha* desde() { return w<CampoFecha>("txtFechaDesde"); }
    CampoFecha* estados() { return w<CampoFecha>("txtEstados"); }
    QLineEdit* email() { return w<QLineEdit>("txtEmail"); }
    QLabel* lblNumero() { return w<QLabel>("lblNumero"); }
    QTableView* grilla() { return w<QTableView>("GridDDJJ"); }
    QTreeWidget* arbol() { return w<QTreeWidget>("TreDDJJ"); }

    // A real mouse click, so a disabled button does not react, just as for a user.
    void Clic(const char* boton) { QTest::mouseClick(w<QPushButton>(boton), Qt::LeftButton); }
    // isVisibleTo asks whether the control would show when the form shows. The answer does not
    // depend on the window being on screen, only on the screen's own show and hide calls.
    bool Visible(const QString& nombre) {
        return Formularios::Control(f_.get(), nombre)->isVisibleTo(f_.get());
    }
    // Filters kBotones in its fixed order; for example, after New only "cmdAceptar" and
    // "cmdCancelar" remain.
    QStringList BotonesVisibles() {
        QStringList r;
        for (const QString& b : kBotones)
            if (Visible(b))
                r << b;
        return r;
    }
    // Empty when no widget has focus; the "ya existe" validation row expects no particular field
    // and skips this check.
    QString Foco() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Focus goes to the list first, so handlers that depend on the focused field run as with a
    // user. An unknown text makes findText return -1, which clears the selection.
    static void Elegir(QComboBox* lista, const QString& texto) {
        lista->setFocus();
        lista->setCurrentIndex(lista->findText(texto));
    }
    // Selecting all and pressing Backspace clears the field through key events, so masks and
    // change handlers see an edit. The new text is then typed one key at a time; this is what lets
    // the period propose the statements date on its fourth digit.
    void Escribir(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }

    // New, the fields typed by the user, Accept.
    void Ingresar(const QString& per, const QString& sec, const QString& bal,
                  const QString& num = {}, const QString& fdesde = {}, const QString& mail = {}) {
        // The statements date is passed empty, so the date proposed by the typed period is kept.
        Clic("cmdNuevo");
        Completar(per, sec, bal, num, fdesde, {}, mail);
        Clic("cmdAceptar");
    }
    // Types the given fields in the screen's order; an empty value leaves its field as it is,
    // "-" as the statements date empties it.
    void Completar(const QString& per, const QString& sec, const QString& bal,
                   const QString& num, const QString& fdesde, const QString& fest,
                   const QString& mail) {
        // The period is typed first because it fills the statements date. The balance is chosen
        // before the number and start date because changing the balance shows those fields or
        // clears them again.
        if (!per.isEmpty())
            Escribir(periodo(), per);
        if (!sec.isEmpty())
            Elegir(secuencia(), sec);
        if (!bal.isEmpty())
            Elegir(balance(), bal);
        if (!num.isEmpty())
            Escribir(numero(), num);
        if (!fdesde.isEmpty())
            Escribir(desde(), fdesde);
        // Unlike the others, the statements date is set or cleared directly rather than typed,
        // which replaces the proposed date in one step.
        if (fest == u"-")
            estados()->clear();
        else if (!fest.isEmpty())
            estados()->setText(fest);
        if (!mail.isEmpty())
            Escribir(email(), mail);
    }

    // Maps each section node's key, stored under UserRole, to its picture name under UserRole + 1.
    // An example is {"informe": "vacio", "otros": "lleno", ...}. It only looks at the four
    // children of the single top-level node.
    QMap<QString, QString> Imagenes() {
        QMap<QString, QString> r;
        QTreeWidgetItem* raiz = arbol()->topLevelItem(0);
        for (int i = 0; i < raiz->childCount(); ++i)
            r[raiz->child(i)->data(0, Qt::UserRole).toString()] =
                raiz->child(i)->data(0, Qt::UserRole + 1).toString();
        return r;
    }
    // Falls back to the root node "Detalle" when no child has the key. A test asking for an
    // unknown key therefore acts on the root.
    QTreeWidgetItem* Nodo(const QString& clave) {
        QTreeWidgetItem* raiz = arbol()->topLevelItem(0);
        for (int i = 0; i < raiz->childCount(); ++i)
            if (raiz->child(i)->data(0, Qt::UserRole).toString() == clave)
                return raiz->child(i);
        return raiz;
    }
    // A single click first makes the item current, then a double click lands at the same point.
    // Both points are the centre of the item's rectangle in viewport coordinates, which is where
    // mouse events for the tree must be sent.
    void DobleClic(QTreeWidgetItem* nodo) {
        const QRect r = arbol()->visualItemRect(nodo);
        QTest::mouseClick(arbol()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(arbol()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The expected picture map when all four sections share one state, such as all "vacio" with no
    // declaration selected.
    static QMap<QString, QString> Todas(const QString& imagen) {
        return {{"profesional", imagen}, {"informe", imagen}, {"libro", imagen}, {"otros", imagen}};
    }
    // One string per grid row, built from the visible period and balance columns, for example
    // "2004 Irregular". The hidden columns 2 and 3 are left out.
    QStringList Filas() {
        QStringList r;
        auto* m = grilla()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toString() + u' ' + m->index(i, 1).data().toString();
        return r;
    }
    // The table name is pasted into the SQL text. Every call passes a fixed name, such as "DDJJ"
    // or "OTROS".
    static int Cantidad(const QString& tabla) {
        return BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt();
    }
    // Inserts a row keyed by kPersona with at most one extra column. For example,
    // Insertar("OTROS", 2004, 0, 1, "MONEDA", 1) runs "INSERT INTO OTROS (CUIT, PERIODO,
    // SECUENCIA, TIPOBALANCE, MONEDA) VALUES (?, ?, ?, ?, ?)" with {kPersona, 2004, 0, 1, 1}. When
    // extra is empty, valor is ignored.
    static void Insertar(const QString& tabla, qint32 per, qint16 sec, quint8 bal,
                         const QString& extra = {}, const QVariant& valor = {}) {
        QVariantList v{kPersona, per, sec, bal};
        if (!extra.isEmpty())
            v << valor;
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO %1 (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE%2) VALUES (?, ?, ?, ?%3)")
                                .arg(tabla,
                                     extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                                     extra.isEmpty() ? QString() : QStringLiteral(", ?")),
                            v);
    }
    // Other data with the form number, its verifier and the currency: complete.
    static void OtrosCompletos(qint32 per, qint16 sec, quint8 bal) {
        // With these three columns set, the tree shows the "otros" picture as "lleno", as Eliminar
        // checks before deleting.
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE, FORMULARIO, NVERIFICADOR, MONEDA) "
                                           "VALUES (?, ?, ?, ?, 713, 123456, 1)"),
                            {kPersona, per, sec, bal});
    }
    // A declaration of the demo natural person, statements at the end of its period.
    static void Declaracion(qint32 per, qint16 sec, quint8 bal, qint16 numero = 0) {
        // The statements date is the ISO form of the period's 31 December, so Declaracion(2003, 0,
        // 1) stores "2003-12-31". The balance number defaults to 0. In the grid, balance codes 1,
        // 2 and 3 show as Anual, Inicial and Irregular, and sequence 0 is Original.
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, "
                           "TIPOBALANCE, NUMEROBALANCE, ESTADOSCONTABLES) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {kPersona, per, sec, bal, numero, QDate(per, 12, 31).toString(Qt::ISODate)});
    }
    // Writes straight into the host database file under the installation root. The internal number
    // is fixed at 9001, so each test adds at most one taxpayer this way. The close month mes is
    // what PeriodoProponeLaFecha varies.
    void AgregarContribuyente(const QString& cuit, const QString& nombre, int mes) {
        auto koru = plataforma::Conexion::Abrir(inst_->raiz() + QStringLiteral("/koru.mdb"));
        koru->Ejecutar(QStringLiteral("INSERT INTO contribs (ncontrib, cuit, descrip, "
                                      "mesCierreEjCom, formajuridica, tipopersona) VALUES "
                                      "(9001, ?, ?, ?, 86, 1)"),
                       {cuit, nombre, mes});
    }

private Q_SLOTS:
    // The installation is prepared before the recorder and the clock, and the clock is fixed
    // before any screen exists, so every stored HORA and every date check uses kHoy.
    void init() {
        inst_ = std::make_unique<Instalacion>();
        inst_->Preparar(kPersona);
        cajas_ = std::make_unique<UiCajas>();
        Reloj::Fijar(QDateTime(kHoy, QTime(11, 22, 33)));
        rotulo_.clear();
        // Any screen opened modally is recorded and closed, unless a test drives it.
        pantallas_.clear();
        // Stays in place until cleanup clears it. Tests that need to see or drive a dialog install
        // their own driver, which replaces this one and leaves pantallas_ empty.
        Dialogos::FijarConductorModal([this](QDialog& d) {
            pantallas_ << QString::fromLatin1(d.metaObject()->className());
            d.reject();
        });
    }
    // The reverse of init: the screen goes first, then the modal driver and the fixed clock are
    // released, and only then the recorder and the installation it used.
    void cleanup() {
        f_.reset();
        Dialogos::FijarConductorModal({});
        Reloj::Fijar({});
        cajas_.reset();
        inst_.reset();
    }

    // Each row gives a CUIT, the caption expected for it and the legal-form group the screen
    // should store in GrupoFormaJuridica.
    void LineaDelContribuyente_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<int>("grupo");
        QTest::newRow("persona humana") << kPersona << kLinea << 1;
        QTest::newRow("forma jurídica 0")
            << "30712345604"
            << QStringLiteral("C.U.I.T Nº 30712345604   Denominación: Club Social y Deportivo "
                              "Los Aromos   Actividad: 931010")
            << 2;
        QTest::newRow("sociedad del estado")
            << "30688123476"
            << QStringLiteral("C.U.I.T Nº 30688123476   Denominación: Aguas del Valle Sociedad "
                              "del Estado   Actividad: 360010")
            << 3;
        QTest::newRow("sin actividad principal")
            << "34715603243"
            << QStringLiteral("C.U.I.T Nº 34715603243   Denominación: Inversora del Sur S.A.   "
                              "Actividad: ")
            << 4;
        // A CUIT missing from the host still opens. The caption has an empty name and activity,
        // the group becomes 1, and LineaDelContribuyente also checks that no box appears.
        QTest::newRow("no está en el host")
            << "20999999990"
            << QStringLiteral("C.U.I.T Nº 20999999990   Denominación:    Actividad: ") << 1;
    }
    void LineaDelContribuyente() {
        QFETCH(QString, cuit);
        // Reset to 0 so the comparison proves the screen set the group, rather than an earlier
        // test.
        modPrincipal::GrupoFormaJuridica = 0;
        Abrir(cuit);
        QTEST(rotulo_, "linea");
        QTEST(int(modPrincipal::GrupoFormaJuridica), "grupo");
        QCOMPARE(cajas_->Textos(), QStringList());
        QCOMPARE(f_->windowTitle(), QStringLiteral("Datos de la Declaración Jurada"));
    }

    void DenominacionDeSesentaCaracteres() {
        // A 63-character name (58 'a' plus "bcdef"). The caption shows only its first 60
        // characters, so the name ends in "bc".
        AgregarContribuyente(QStringLiteral("30111111118"), QString(58, u'a') + "bcdef", 12);
        Abrir(QStringLiteral("30111111118"));
        QCOMPARE(rotulo_, QStringLiteral("C.U.I.T Nº 30111111118   Denominación: ") +
                              QString(58, u'a') + "bc" + QStringLiteral("   Actividad: "));
    }

    void FaltaElHost_data() {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("koru") << "koru.mdb";
    }
    // With the host file deleted, opening shows exactly one box titled ERROR that names the file.
    // The caption falls back to an empty name and activity, the group to 1, and only New stays
    // available.
    void FaltaElHost() {
        QFETCH(QString, archivo);
        QFile::remove(inst_->raiz() + u'/' + archivo);
        Abrir();
        QCOMPARE(cajas_->Cajas().size(), 1);
        QCOMPARE(cajas_->Ultima().titulo, QStringLiteral("ERROR"));
        QVERIFY2(cajas_->Ultima().texto.contains(archivo), qPrintable(cajas_->Ultima().texto));
        QCOMPARE(rotulo_, QStringLiteral("C.U.I.T Nº 20274589133   Denominación:    Actividad: "));
        QCOMPARE(int(modPrincipal::GrupoFormaJuridica), 1);
        QCOMPARE(BotonesVisibles(), QStringList{"cmdNuevo"});
    }

    // With no declarations the grid is disabled but the tree is not. The data frame is locked, all
    // four sections show "vacio", and PeriodoActual stays 0.
    void SinDeclaraciones() {
        Abrir();
        QCOMPARE(BotonesVisibles(), QStringList{"cmdNuevo"});
        QVERIFY(!grilla()->isEnabled());
        QVERIFY(arbol()->isEnabled());
        QVERIFY(!w<QGroupBox>("fraDatos")->isEnabled());
        QCOMPARE(Imagenes(), Todas("vacio"));
        QCOMPARE(arbol()->topLevelItem(0)->text(0), QStringLiteral("Detalle"));
        QCOMPARE(arbol()->topLevelItem(0)->data(0, Qt::UserRole + 1).toString(),
                 QStringLiteral("abierto"));
        QCOMPARE(arbol()->topLevelItem(0)->childCount(), 4);
        QCOMPARE(Nodo("libro")->text(0), QStringLiteral("Libros Societarios"));
        QCOMPARE(modPrincipal::PeriodoActual, 0);
        QCOMPARE(rotulo_, kLinea);
    }

    // One seeded 2003 declaration makes the grid non-empty before New. The check below shows New
    // disables grid and tree and puts the cursor in the period field.
    void NuevaSeAceptaYQuedaSeleccionada() {
        Declaracion(2003, 0, 1);
        Abrir();
        Clic("cmdNuevo");
        QCOMPARE(BotonesVisibles(), (QStringList{"cmdAceptar", "cmdCancelar"}));
        QVERIFY(!grilla()->isEnabled());
        QVERIFY(!arbol()->isEnabled());
        QCOMPARE(modPrincipal::PeriodoActual, 0);
        QCOMPARE(Foco(), QStringLiteral("txtPeriodo"));
        QCOMPARE(periodo()->text(), QString());
        Escribir(periodo(), "2004");
        Elegir(secuencia(), "Rectificativa 1");
        Elegir(balance(), "Irregular");
        Escribir(desde(), "01/03/2004");
        Escribir(email(), "pagos@paredes.com.ar");
        Clic("cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList());
        // After a successful Accept the full button set returns. The new 2004 row sorts above 2003
        // and becomes the current row and the current declaration.
        QCOMPARE(BotonesVisibles(), (QStringList{"cmdNuevo", "cmdModificar", "cmdEliminar",
                                                 "cmdGenerar", "cmdFormulario", "cmdConsultar"}));
        QCOMPARE(Filas(), (QStringList{"2004 Irregular", "2003 Anual"}));
        QCOMPARE(grilla()->currentIndex().row(), 0);
        QCOMPARE(modPrincipal::PeriodoActual, 2004);
        // "Rectificativa 1" is stored as sequence 1 and "Irregular" as balance type 3.
        QCOMPARE(modPrincipal::SecuenciaActual, qint16(1));
        QCOMPARE(modPrincipal::TipoBalanceActual, quint8(3));
        QCOMPARE(rotulo_, kLinea + QStringLiteral(",  2004, Irregular, Rectificativa 1"));
        // The statements date was never typed: 2004-12-31 is the one the period proposed. HORA is
        // the fixed clock's date and time.
        QSqlQuery q = BaseDatos->Ejecutar(QStringLiteral(
            "SELECT NUMEROBALANCE, FECHADESDE, ESTADOSCONTABLES, EMAIL, HORA FROM DDJJ WHERE "
            "PERIODO=2004"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toString(), QStringLiteral("2004-03-01"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("2004-12-31"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("pagos@paredes.com.ar"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("2010-06-15 11:22:33"));
    }

    // Two declarations: the 2004 one is loaded on open as the first row, and the 2003 one has a
    // professional row, so its picture changes once it is selected.
    void SeleccionarUnaFila() {
        Declaracion(2003, 2, 2);
        BaseDatos->Ejecutar(
            QStringLiteral("UPDATE DDJJ SET ESTADOSCONTABLES='2003-09-30' WHERE PERIODO=2003"));
        Declaracion(2004, 0, 1, 7);
        BaseDatos->Ejecutar(QStringLiteral("UPDATE DDJJ SET ESTADOSCONTABLES='2004-12-31', "
                                           "EMAIL='x@y.com' WHERE PERIODO=2004"));
        Insertar(QStringLiteral("PROFESIONAL"), 2003, 2, 2, QStringLiteral("PROFESIONAL"),
                 QStringLiteral("Contador"));
        Abrir();
        QCOMPARE(Filas(), (QStringList{"2004 Anual", "2003 Inicial"}));
        QCOMPARE(periodo()->text(), QStringLiteral("2004"));
        QCOMPARE(numero()->text(), QStringLiteral("7"));
        QCOMPARE(email()->text(), QStringLiteral("x@y.com"));
        QCOMPARE(Imagenes(), Todas("vacio"));
        const QRect r = grilla()->visualRect(grilla()->model()->index(1, 0));
        // Clicking row 1 loads the 2003 declaration. The balance number field is hidden for an
        // Inicial balance, and the e-mail empties because that row stores none.
        QTest::mouseClick(grilla()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(modPrincipal::PeriodoActual, 2003);
        QCOMPARE(modPrincipal::SecuenciaActual, qint16(2));
        QCOMPARE(modPrincipal::TipoBalanceActual, quint8(2));
        QCOMPARE(rotulo_, kLinea + QStringLiteral(",  2003, Inicial, Rectificativa 2"));
        QCOMPARE(periodo()->text(), QStringLiteral("2003"));
        QCOMPARE(secuencia()->currentText(), QStringLiteral("Rectificativa 2"));
        QCOMPARE(balance()->currentText(), QStringLiteral("Inicial"));
        // The stored statements date prevails over the one the period proposes.
        QCOMPARE(estados()->text(), QStringLiteral("30/09/2003"));
        QCOMPARE(email()->text(), QString());
        QVERIFY(!numero()->isVisibleTo(f_.get()));
        QCOMPARE(Imagenes()["profesional"], QStringLiteral("lleno"));
        QCOMPARE(Imagenes()["informe"], QStringLiteral("vacio"));
    }

    // On open the rows are ordered 2005 Anual, 2005 Inicial, 2003 Anual, and the first row is
    // loaded, which the checks after the sort rely on.
    void Grilla() {
        Declaracion(2003, 0, 1);
        Declaracion(2005, 0, 2);
        Declaracion(2005, 0, 1);
        Abrir();
        auto* m = grilla()->model();
        // The period heading's trailing blanks are part of the expected text.
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Periodo    "));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Balance"));
        // The widths in twips, or what heading and values need in the font in use.
        QVERIFY(grilla()->columnWidth(0) >= Formularios::Twips(1080));
        QVERIFY(grilla()->columnWidth(0) >= grilla()->horizontalHeader()->sectionSizeHint(0));
        QVERIFY(grilla()->columnWidth(1) >= Formularios::Twips(1000));
        QVERIFY(grilla()->columnWidth(1) >= grilla()->horizontalHeader()->sectionSizeHint(1));
        QVERIFY(grilla()->isColumnHidden(2));
        QVERIFY(grilla()->isColumnHidden(3));
        // Period values are centred, and the period column cannot be resized by dragging.
        QCOMPARE(m->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(grilla()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(Filas(), (QStringList{"2005 Anual", "2005 Inicial", "2003 Anual"}));

        auto* encabezado = grilla()->horizontalHeader();
        // Clicks the middle of a heading section at y = 5, inside the header strip, using the
        // header's viewport coordinates.
        auto clicEncabezado = [&](int col) {
            const int x =
                encabezado->sectionViewportPosition(col) + encabezado->sectionSize(col) / 2;
            QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        };
        // The first heading click sorts ascending by period, which moves 2003 to the top.
        clicEncabezado(0);
        QCOMPARE(Filas().size(), 3);
        QCOMPARE(Filas().first(), QStringLiteral("2003 Anual"));
        // The declaration loaded before the sort stays selected.
        QCOMPARE(modPrincipal::PeriodoActual, 2005);
        QCOMPARE(modPrincipal::TipoBalanceActual, quint8(1));
        QCOMPARE(m->index(grilla()->currentIndex().row(), 1).data().toString(),
                 QStringLiteral("Anual"));
        QVERIFY(w<QLabel>("picFlecha")->isVisible());
        // The direction alternates whichever column is clicked.
        clicEncabezado(1);
        QCOMPARE(Filas().size(), 3);
        QCOMPARE(Filas().first(), QStringLiteral("2005 Inicial"));
        QCOMPARE(cajas_->Textos(), QStringList());
    }

    // The proposed statements date is the last day of the taxpayer's close month in the typed
    // year. For example, a February close with year 2004 gives 29/02/2004, because 2004 is a leap
    // year.
    void PeriodoProponeLaFecha_data() {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("fecha");
        QTest::newRow("junio") << 6 << "30/06/2004";
        QTest::newRow("febrero bisiesto") << 2 << "29/02/2004";
        QTest::newRow("diciembre") << 12 << "31/12/2004";
    }
    void PeriodoProponeLaFecha() {
        QFETCH(int, mes);
        // A taxpayer added with the row's close month, so the proposal depends only on mes.
        AgregarContribuyente(QStringLiteral("30111111118"), QStringLiteral("Prueba"), mes);
        Abrir(QStringLiteral("30111111118"));
        Clic("cmdNuevo");
        periodo()->setFocus();
        // Three digits propose nothing. The fourth completes the year and fills the date, and
        // Backspace back to three digits clears it again.
        QTest::keyClicks(periodo(), "200");
        QCOMPARE(estados()->text(), QString());
        QTest::keyClicks(periodo(), "4");
        QTEST(estados()->text(), "fecha");
        QTest::keyClick(periodo(), Qt::Key_Backspace);
        QCOMPARE(estados()->text(), QString());
    }

    // The data frame's fields stand in one column, each label a gap before its field, and the
    // e-mail ends inside the frame.
    void DatosAlineados() {
        Abrir();
        auto* marco = w<QWidget>("fraDatos");
        // A control's left edge in frame coordinates, so fields nested in inner pictures compare
        // with those placed directly in the frame.
        const auto x = [&](QWidget* c) { return c->mapTo(marco, QPoint(0, 0)).x(); };
        const QList<QWidget*> campos{periodo(), secuencia(), balance(), numero(), estados(),
                                     email()};
        for (QWidget* c : campos)
            QCOMPARE(x(c), x(periodo()));
        for (QLabel* l : marco->findChildren<QLabel*>()) {
            if (!l->buddy())
                continue;
            // Each label with a buddy ends at least 4 pixels before its field and is at least as
            // wide as its text needs. The failure message names the label.
            QVERIFY2(x(l) + l->width() + 4 <= x(l->buddy()), qPrintable(l->text()));
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
        }
        QVERIFY(x(email()) + email()->width() + 4 <= marco->width());
        // balance()->pos() is in its parent's coordinates, and picDatos's rect() is in its own.
        // The check holds when that parent is picDatos.
        QVERIFY(w<QWidget>("picDatos")->rect().contains(
            QRect(balance()->pos(), balance()->size())));
    }

    // New starts with no balance chosen, so the number, its label and the start date are all
    // hidden.
    void TipoDeBalance() {
        Abrir();
        Clic("cmdNuevo");
        auto mostrados = [&] {
            QStringList r;
            for (const char* n : {"lblNumero", "txtNumero", "txtFechaDesde"})
                if (Visible(QLatin1String(n)))
                    r << QLatin1String(n);
            return r;
        };
        QCOMPARE(mostrados(), QStringList());
        Elegir(balance(), "Anual");
        QCOMPARE(mostrados(), (QStringList{"lblNumero", "txtNumero"}));
        QCOMPARE(lblNumero()->text(), QStringLiteral("Número"));
        // In the column of the fields below it, which the labels' texts may have moved.
        QCOMPARE(numero()->x(), estados()->x());
        Escribir(numero(), "12");
        // Switching to Irregular reuses the same label with the text "Fecha Desde" and clears the
        // number typed for Anual. Inicial then hides both fields and clears the start date, while
        // Liquidación shows only the label.
        Elegir(balance(), "Irregular");
        QCOMPARE(mostrados(), (QStringList{"lblNumero", "txtFechaDesde"}));
        QCOMPARE(lblNumero()->text(), QStringLiteral("Fecha Desde"));
        // The start date sits 20 twips left of the field column, unlike the number field, which is
        // aligned with it.
        QCOMPARE(desde()->x(), estados()->x() - Formularios::Twips(20));
        QCOMPARE(numero()->text(), QString());
        Escribir(desde(), "01/02/2004");
        Elegir(balance(), "Inicial");
        QCOMPARE(mostrados(), QStringList());
        QCOMPARE(desde()->text(), QString());
        Elegir(balance(), QStringLiteral("Liquidación"));
        QCOMPARE(mostrados(), QStringList{"lblNumero"});
    }

    // The rows follow the order of the screen's checks. Each types just enough to pass the earlier
    // checks and fail the named one: row 5 types a partial date, and row 7 gives one day after
    // kHoy.
    void Validaciones_data() {
        QTest::addColumn<QString>("per");
        QTest::addColumn<QString>("sec");
        QTest::addColumn<QString>("bal");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("fdesde");
        QTest::addColumn<QString>("fest"); // "" keeps the proposed date, "-" empties it
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        // What is typed, field by field from the period; the fields left out stay empty.
        const auto fila = [](const char* nombre, const QStringList& tecleado,
                             const QString& mensaje, const QString& foco) {
            // value(i, "") pads a short list, so every row supplies all seven typed columns before
            // the message and the focus.
            auto& f = QTest::newRow(nombre);
            for (int i = 0; i < 7; ++i)
                f << tecleado.value(i, QStringLiteral(""));
            f << mensaje << foco;
        };
        fila("1 periodo", {}, "Debe ingresar el periodo de la DDJJ.", "txtPeriodo");
        fila("2 secuencia", {"2004"}, "Debe ingresar la secuencia de la DDJJ.", "dbcSecuencia");
        fila("3 balance", {"2004", "Original"}, "Debe ingresar el tipo de Balance.",
             "dbcTipoBalance");
        fila("4 número", {"2004", "Original", "Anual"},
             QStringLiteral("Debe ingresar el número del Balance."), "txtNumero");
        fila("5 fecha desde", {"2004", "Original", "Irregular", "", "01/02"},
             "Debe ingresar la Fecha Desde.", "txtFechaDesde");
        fila("6 estados", {"2004", "Original", "Inicial", "", "", "-"},
             "Debe ingresar la Fecha de los Estados Contables.", "txtEstados");
        fila("7 posterior a hoy", {"2010", "Original", "Inicial", "", "", "16/06/2010"},
             QStringLiteral("La fecha de los Estados Contables no puede ser superior al día "
                            "de la fecha."),
             "txtEstados");
        fila("8 e-mail", {"2004", "Original", "Inicial", "", "", "", "pagos@paredes.ar"},
             QStringLiteral("La dirección de e-mail ingresada no es válida."), "txtEmail");
        // The only stored declaration is 2003 Original Anual with number 0, yet a 2003 Anual typed
        // with another sequence and number is still reported as existing. This row expects no
        // particular focus.
        fila("9 ya existe", {"2003", "Rectificativa 4", "Anual", "9"},
             "El Balance que intenta ingresar ya existe.", "");
    }
    void Validaciones() {
        QFETCH(QString, per);
        QFETCH(QString, sec);
        QFETCH(QString, bal);
        QFETCH(QString, num);
        QFETCH(QString, fdesde);
        QFETCH(QString, fest);
        QFETCH(QString, mail);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        Declaracion(2003, 0, 1);
        Abrir();
        Clic("cmdNuevo");
        // Nothing chosen in the lists yet.
        secuencia()->setCurrentIndex(-1);
        balance()->setCurrentIndex(-1);
        Completar(per, sec, bal, num, fdesde, fest, mail);
        // Focus is moved to the e-mail before Accept, so the focus check shows the screen sending
        // the cursor back to the field named in its message.
        email()->setFocus();
        Clic("cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList{mensaje});
        QCOMPARE(cajas_->Ultima().titulo, QStringLiteral("Atención"));
        if (!foco.isEmpty())
            QCOMPARE(Foco(), foco);
        // A refused Accept saves nothing and keeps the form in editing mode.
        QCOMPARE(Cantidad(QStringLiteral("DDJJ")), 1);
        QCOMPARE(BotonesVisibles(), (QStringList{"cmdAceptar", "cmdCancelar"}));
    }

    void FechaDeHoyAceptada() {
        Abrir();
        // Period 2010 proposes 31/12/2010, which is after kHoy and so is rejected. Today's date
        // itself is then accepted, so the limit is inclusive.
        Ingresar("2010", "Original", "Inicial");
        QCOMPARE(
            cajas_->Textos(),
            QStringList{QStringLiteral(
                "La fecha de los Estados Contables no puede ser superior al día de la fecha.")});
        cajas_->Limpiar();
        estados()->setText(QStringLiteral("15/06/2010"));
        Clic("cmdAceptar");
        QCOMPARE(cajas_->Textos(), QStringList());
        QCOMPARE(Filas(), QStringList{"2010 Inicial"});
    }

    void ReglasDelBalanceEnPantalla() {
        // A 2002 Inicial balance already exists, so a second Inicial is refused even for another
        // period, and nothing is inserted.
        Declaracion(2002, 0, 2);
        Abrir();
        Ingresar("2004", "Original", "Inicial");
        QCOMPARE(cajas_->Textos(), QStringList{"Ya existe un Balance Inicial ingresado."});
        QCOMPARE(Cantidad(QStringLiteral("DDJJ")), 1);
    }

    // Accepted addresses are a name, an at sign and a domain followed either by a dot and three
    // letters, or by that plus a dot and two letters; surrounding blanks are allowed. Every other
    // shape below is refused, including an empty string.
    void EmailValido_data() {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<bool>("valido");
        QTest::newRow("nombre, punto y tres letras") << "juan@empresa.com" << true;
        QTest::newRow("más un punto y dos letras") << "juan@empresa.com.ar" << true;
        QTest::newRow("puntos antes de la arroba") << "juan.perez@empresa.org" << true;
        QTest::newRow("blancos alrededor") << "  juan@empresa.com " << true;
        QTest::newRow("sólo punto y dos letras") << "juan@empresa.ar" << false;
        QTest::newRow("segundo nombre") << "juan@mail.empresa.com" << false;
        QTest::newRow("empieza con la arroba") << "@empresa.com" << false;
        QTest::newRow("sin arroba") << "juan.empresa.com" << false;
        QTest::newRow("sin punto tras la arroba") << "juan@empresacom" << false;
        QTest::newRow("blanco antes del punto") << "juan@empre sa.com" << false;
        QTest::newRow("blanco en el nombre") << "juan perez@empresa.com" << false;
        QTest::newRow("cuatro letras") << "juan@empresa.info" << false;
        QTest::newRow("dos letras") << "juan@empresa.co" << false;
        QTest::newRow("tres letras tras el segundo punto") << "juan@empresa.com.arg" << false;
        QTest::newRow("una letra tras el segundo punto") << "juan@empresa.com.a" << false;
        QTest::newRow("punto final") << "juan@empresa.com." << false;
        QTest::newRow("vacío") << "" << false;
    }
    void EmailValido() {
        QFETCH(QString, direccion);
        QTEST(frmDDJJ::EmailValido(direccion), "valido");
    }

    void EmailDescartaComillas() {
        Abrir();
        Clic("cmdNuevo");
        email()->setFocus();
        QTest::keyClicks(email(), QStringLiteral("a\"b'c\u00B4d@x.com"));
        QCOMPARE(email()->text(), QStringLiteral("abcd@x.com"));
        QCOMPARE(email()->maxLength(), 50);
        QCOMPARE(email()->toolTip(), QStringLiteral("Para que KORU envíe Acuse de Recibo"));
    }

    // A stored declaration with sequence 3, number 4 and an old HORA. After the edit the HORA must
    // be unchanged, unlike a new entry, which takes the clock's time.
    void Modificar() {
        Declaracion(2004, 3, 1, 4);
        BaseDatos->Ejecutar(QStringLiteral("UPDATE DDJJ SET ESTADOSCONTABLES='2004-12-31', "
                                           "HORA='2005-01-02 03:04:05'"));
        Abrir();
        Clic("cmdModificar");
        QCOMPARE(BotonesVisibles(), (QStringList{"cmdAceptar", "cmdCancelar"}));
        // Modifying locks the key fields in picDatos and puts the cursor in the balance number
        // field.
        QVERIFY(!w<QWidget>("picDatos")->isEnabled());
        QVERIFY(numero()->isEnabled());
        QCOMPARE(Foco(), QStringLiteral("txtNumero"));
        Escribir(numero(), "15");
        Escribir(email(), "a@b.com");
        // Return on the e-mail field accepts, because Accept is the default button, as
        // BotonesVestidos checks.
        QTest::keyClick(email(), Qt::Key_Return);
        QCOMPARE(cajas_->Textos(), QStringList());
        QCOMPARE(BotonesVisibles().first(), QStringLiteral("cmdNuevo"));
        QSqlQuery q = BaseDatos->Ejecutar(
            QStringLiteral("SELECT PERIODO, SECUENCIA, NUMEROBALANCE, EMAIL, HORA FROM DDJJ"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2004);
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toInt(), 15);
        QCOMPARE(q.value(3).toString(), QStringLiteral("a@b.com"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("2005-01-02 03:04:05"));
        QVERIFY(!q.next());
    }

    // The report date stored for the declaration is 2005-03-10. A statements date equal to it
    // passes; one day later gives the message below.
    void ModificarContraLaFechaDelInforme_data() {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("igual") << "10/03/2005" << QStringList();
        QTest::newRow("un día después")
            << "11/03/2005"
            << QStringList{QStringLiteral("La fecha de los Estados Contables no puede ser "
                                          "mayor\r\na la fecha del Dictamen o Certificación "
                                          "ingresada.")};
    }
    void ModificarContraLaFechaDelInforme() {
        QFETCH(QString, fecha);
        Declaracion(2004, 0, 2);
        Insertar(QStringLiteral("INFORME"), 2004, 0, 2, QStringLiteral("FECHAINFORME"),
                 QStringLiteral("2005-03-10"));
        Abrir();
        Clic("cmdModificar");
        estados()->setText(fecha);
        Clic("cmdAceptar");
        QTEST(cajas_->Textos(), "textos");
    }

    void CancelarVuelveALaCargada() {
        Declaracion(2004, 0, 1);
        Declaracion(2003, 0, 1);
        Abrir();
        // Row 1 is the 2003 declaration, since the grid lists 2004 first. Escape during New must
        // return to it, not to the first row.
        const QRect r = grilla()->visualRect(grilla()->model()->index(1, 0));
        QTest::mouseClick(grilla()->viewport(), Qt::LeftButton, {}, r.center());
        Clic("cmdNuevo");
        Escribir(periodo(), "2007");
        QTest::keyClick(periodo(), Qt::Key_Escape);
        QCOMPARE(BotonesVisibles().first(), QStringLiteral("cmdNuevo"));
        QCOMPARE(grilla()->currentIndex().row(), 1);
        QCOMPARE(periodo()->text(), QStringLiteral("2003"));
        QCOMPARE(modPrincipal::PeriodoActual, 2003);
        QVERIFY(!w<QWidget>("picDatos")->isEnabled());
        // Both seeded rows remain and the typed 2007 entry is never stored.
        QCOMPARE(Cantidad(QStringLiteral("DDJJ")), 2);
    }

    // Entered but lacking what printing and generation ask for: the third picture, and
    // its accessible text says so.
    void SeccionIncompleta() {
        Declaracion(2004, 0, 1);
        // An OTROS row with only the currency set makes the section incomplete rather than empty.
        Insertar(QStringLiteral("OTROS"), 2004, 0, 1, QStringLiteral("MONEDA"), 1);
        Abrir();
        QCOMPARE(Imagenes()["otros"], QStringLiteral("incompleto"));
        QCOMPARE(Nodo("otros")->data(0, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Otros Datos, incompleto"));
        // The tooltip says what is missing; an empty section says it has no data.
        QCOMPARE(Nodo("otros")->toolTip(0),
                 QStringLiteral("Otros Datos: Incompleta: le falta lo que piden la impresión y "
                                "la generación.\n"
                                "- Falta ingresar el Nro. del Formulario del Impto. a las Gcias.\n"
                                "- Falta ingresar el Nro. Verificador del formulario presentado."));
        QCOMPARE(Nodo("informe")->toolTip(0),
                 QStringLiteral("Datos del Informe: Sin datos: falta ingresarla."));
        // The tree does not re-read the database by itself, so ActualizarIconos is called after
        // each direct update. With the form number set, only the verifier line remains in the
        // tooltip.
        BaseDatos->Ejecutar(QStringLiteral("UPDATE OTROS SET FORMULARIO=713"));
        f_->ActualizarIconos();
        QCOMPARE(Nodo("otros")->toolTip(0),
                 QStringLiteral("Otros Datos: Incompleta: le falta lo que piden la impresión y "
                                "la generación.\n"
                                "- Falta ingresar el Nro. Verificador del formulario presentado."));
        QCOMPARE(Nodo("otros")->data(0, Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("Incompleta: le falta lo que piden la impresión y la "
                                "generación.\n"
                                "- Falta ingresar el Nro. Verificador del formulario presentado."));
        BaseDatos->Ejecutar(QStringLiteral("UPDATE OTROS SET FORMULARIO=713, NVERIFICADOR=1"));
        f_->ActualizarIconos();
        QCOMPARE(Imagenes()["otros"], QStringLiteral("lleno"));
        QCOMPARE(Nodo("otros")->data(0, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Otros Datos, completo"));
        QCOMPARE(Nodo("otros")->toolTip(0), QStringLiteral("Otros Datos: Completa."));
        // The root node also carries a tooltip of its own.
        QVERIFY(!arbol()->topLevelItem(0)->toolTip(0).isEmpty());
    }

    void AtajoCtrlN() {
        Abrir();
        grilla()->setFocus();
        // The key goes to the tree while the grid has focus. Ctrl+N still starts a new entry, so
        // the shortcut does not depend on which widget gets the key.
        QTest::keyClick(arbol(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(BotonesVisibles(), (QStringList{"cmdAceptar", "cmdCancelar"}));
    }

    void Eliminar() {
        Declaracion(2004, 0, 1);
        OtrosCompletos(2004, 0, 1);
        Abrir();
        QCOMPARE(Imagenes()["otros"], QStringLiteral("lleno"));
        // Answering No leaves the row. Answering Yes deletes the declaration together with its
        // OTROS row, then empties the grid, the fields, PeriodoActual and the pictures.
        cajas_->Responder(QMessageBox::No);
        Clic("cmdEliminar");
        QCOMPARE(cajas_->Ultima().texto,
                 QStringLiteral("¿ Desea eliminar la Declaración Jurada seleccionada?"));
        QCOMPARE(cajas_->Ultima().titulo, QStringLiteral("Eliminar"));
        QCOMPARE(Cantidad(QStringLiteral("DDJJ")), 1);
        cajas_->Responder(QMessageBox::Yes);
        Clic("cmdEliminar");
        QCOMPARE(Cantidad(QStringLiteral("DDJJ")), 0);
        QCOMPARE(Cantidad(QStringLiteral("OTROS")), 0);
        QCOMPARE(Filas(), QStringList());
        QCOMPARE(BotonesVisibles(), QStringList{"cmdNuevo"});
        QVERIFY(!grilla()->isEnabled());
        QCOMPARE(periodo()->text(), QString());
        QCOMPARE(modPrincipal::PeriodoActual, 0);
        QCOMPARE(Imagenes(), Todas("vacio"));
    }

    void SeccionSinDeclaracion() {
        Abrir();
        // With nothing selected a section node only reports the missing declaration, and the root
        // node gives no message at all.
        DobleClic(Nodo("profesional"));
        QCOMPARE(cajas_->Textos(), QStringList{"No hay ninguna DDJJ seleccionada."});
        cajas_->Limpiar();
        DobleClic(arbol()->topLevelItem(0));
        QCOMPARE(cajas_->Textos(), QStringList());
    }

    // A declaration is selected on open, but once New has started, AbrirSeccion treats none as
    // selected and opens no dialog.
    void SeccionMientrasSeIngresaUnaNueva() {
        Declaracion(2003, 0, 1);
        QStringList abiertas;
        Dialogos::FijarConductorModal([&](QDialog& d) {
            abiertas << d.objectName();
            d.reject();
        });
        Abrir();
        QVERIFY(f_->HayDDJJSeleccionada());
        Clic("cmdNuevo");
        Escribir(periodo(), "2004");
        f_->AbrirSeccion(QStringLiteral("otros"));
        QCOMPARE(cajas_->Textos(), QStringList{"No hay ninguna DDJJ seleccionada."});
        QCOMPARE(abiertas, QStringList());
    }

    void SeccionSeAbreYActualizaLasImagenes_data() {
        QTest::addColumn<bool>("conEnter");
        QTest::newRow("doble clic") << false;
        QTest::newRow("Enter") << true;
    }
    void SeccionSeAbreYActualizaLasImagenes() {
        QFETCH(bool, conEnter);
        Declaracion(2004, 0, 1);
        // The section screen table is shared, so the real "otros" factory is saved and put back.
        // It is restored before the checks, because a failing QCOMPARE returns from the slot and
        // would otherwise leave the stub in place.
        auto& tabla = frmDDJJ::PantallasSeccion();
        const auto anterior = tabla[QStringLiteral("otros")];
        tabla[QStringLiteral("otros")] = [](QWidget* padre, plataforma::Conexion&,
                                            const ClaveDDJJ&) {
            auto d = std::make_unique<QDialog>(padre);
            d->setObjectName(QStringLiteral("frmOtros"));
            return d;
        };
        QStringList abiertas;
        // The driver completes the OTROS data while the dialog is open and then accepts. The
        // picture turning "lleno" shows the tree is refreshed after the section screen closes.
        Dialogos::FijarConductorModal([&](QDialog& d) {
            abiertas << d.objectName();
            OtrosCompletos(2004, 0, 1);
            d.accept();
        });
        Abrir();
        QCOMPARE(Imagenes()["otros"], QStringLiteral("vacio"));
        // Enter on the current node and a double click must open the same screen.
        if (conEnter) {
            arbol()->setFocus();
            arbol()->setCurrentItem(Nodo("otros"));
            QTest::keyClick(arbol(), Qt::Key_Return);
        } else {
            DobleClic(Nodo("otros"));
        }
        tabla[QStringLiteral("otros")] = anterior;
        QCOMPARE(abiertas, QStringList{"frmOtros"});
        QCOMPARE(Imagenes()["otros"], QStringLiteral("lleno"));
        QCOMPARE(cajas_->Textos(), QStringList());
    }

    void CadaNodoAbreSuPantalla_data() {
        QTest::addColumn<QString>("nodo");
        QTest::addColumn<QString>("pantalla");
        QTest::newRow("profesional") << "profesional"
                                     << "frmProfesional";
        QTest::newRow("informe") << "informe"
                                 << "frmInforme";
        QTest::newRow("otros") << "otros"
                               << "frmOtros";
        QTest::newRow("libro") << "libro"
                               << "frmLibros";
    }
    // Each section key opens the dialog class named in its row, and exactly one dialog, since the
    // joined list must equal a single name.
    void CadaNodoAbreSuPantalla() {
        QFETCH(QString, nodo);
        Declaracion(2004, 0, 1);
        QStringList abiertas;
        Dialogos::FijarConductorModal([&](QDialog& d) {
            abiertas << QString::fromLatin1(d.metaObject()->className());
            d.reject();
        });
        Abrir();
        DobleClic(Nodo(nodo));
        QTEST(abiertas.join(u','), "pantalla");
    }

    void VolverALibrosVerificaLaFormaJuridica() {
        Declaracion(2004, 0, 1);
        // Books saved under group 4 while the demo person's group is 1, so the forma juridica is
        // not yet verified on open.
        Insertar(QStringLiteral("LIBROS"), 2004, 0, 1, QStringLiteral("FORMAJURIDICA"), 4);
        auto& tabla = frmDDJJ::PantallasSeccion();
        const auto anterior = tabla[QStringLiteral("libro")];
        tabla[QStringLiteral("libro")] = [](QWidget* padre, plataforma::Conexion&,
                                            const ClaveDDJJ&) {
            return std::make_unique<QDialog>(padre);
        };
        // The books are saved again under the taxpayer's current group.
        Dialogos::FijarConductorModal([](QDialog& d) {
            BaseDatos->Ejecutar(QStringLiteral("UPDATE LIBROS SET FORMAJURIDICA=1"));
            d.accept();
        });
        Abrir();
        Clic("cmdGenerar");
        QCOMPARE(cajas_->Textos(), QStringList{kAvisoFormaJuridica});
        cajas_->Limpiar();
        DobleClic(Nodo("libro"));
        tabla[QStringLiteral("libro")] = anterior;
        QVERIFY(modPrincipal::FormaJuridicaVerificada);
        Clic("cmdGenerar");
        QVERIFY(!cajas_->Textos().contains(kAvisoFormaJuridica));
        QCOMPARE(Imagenes()["libro"], QStringLiteral("lleno"));
    }

    // What the books screen showed but did not save leaves no trace: the books state the
    // generation is given is the stored one's, however the screen was closed.
    void LibrosSinGrabarNoCuentan_data() {
        QTest::addColumn<QString>("cierre"); // how the edit ends
        QTest::newRow("Cancelar") << "cmdCancelar";
        QTest::newRow("ventana cerrada") << "";
    }
    void LibrosSinGrabarNoCuentan() {
        QFETCH(QString, cierre);
        Declaracion(2004, 0, 1);
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE, FORMAJURIDICA, INSCRIPTA, LLEVALIBRO) "
                                           "VALUES (?, 2004, 0, 1, 1, 0, 0)"),
                            {kPersona});
        Abrir();
        // LlevaLibros follows the stored LLEVALIBRO of 0. EstadoLibros is saved to show that the
        // unsaved edit leaves it unchanged.
        QCOMPARE(int(modPrincipal::LlevaLibros), 0);
        const qint16 estado = modPrincipal::EstadoLibros;
        Dialogos::FijarConductorModal([&](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdModificar")),
                              Qt::LeftButton);
            auto* inscripta = d.findChild<QCheckBox*>(QStringLiteral("chkInscripta"));
            QVERIFY(inscripta && inscripta->isEnabled());
            // Ticking Inscripta in modify mode updates LlevaLibros at once, before anything is
            // saved.
            inscripta->click();
            QCOMPARE(int(modPrincipal::LlevaLibros), 1);
            if (!cierre.isEmpty())
                QTest::mouseClick(d.findChild<QPushButton*>(cierre), Qt::LeftButton);
            // Closes the dialog in either row; in the Cancelar row it runs after the Cancel click.
            d.close();
        });
        DobleClic(Nodo("libro"));
        // The stored INSCRIPTA stays 0, and the globals go back to the stored values.
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT INSCRIPTA FROM LIBROS")).toInt(), 0);
        QCOMPARE(int(modPrincipal::LlevaLibros), 0);
        QCOMPARE(modPrincipal::EstadoLibros, estado);
        QCOMPARE(Imagenes()["libro"], QStringLiteral("lleno"));
    }

    void FormaJuridicaCambiada_data() {
        QTest::addColumn<QVariant>("grupoLibros"); // invalid: no books record
        QTest::addColumn<bool>("avisa");
        QTest::newRow("sin libros") << QVariant() << false;
        QTest::newRow("mismo grupo") << QVariant(1) << false;
        QTest::newRow("otro grupo") << QVariant(4) << true;
    }
    // The warning depends only on the stored books group: no record or group 1 gives none, and
    // group 4 makes each of the three buttons warn.
    void FormaJuridicaCambiada() {
        QFETCH(QVariant, grupoLibros);
        QFETCH(bool, avisa);
        Declaracion(2004, 0, 1);
        if (grupoLibros.isValid())
            Insertar(QStringLiteral("LIBROS"), 2004, 0, 1, QStringLiteral("FORMAJURIDICA"),
                     grupoLibros);
        Abrir();
        QCOMPARE(modPrincipal::FormaJuridicaVerificada, !avisa);
        const QString aviso = kAvisoFormaJuridica;
        for (const char* b : {"cmdGenerar", "cmdFormulario", "cmdConsultar"}) {
            cajas_->Limpiar();
            // Cleared before each button, so every warning is checked alone and shown to open no
            // screen.
            pantallas_.clear();
            Clic(b);
            if (avisa) {
                QCOMPARE(cajas_->Textos(), QStringList{aviso});
                QCOMPARE(cajas_->Ultima().titulo, QStringLiteral("Atención"));
                QCOMPARE(pantallas_, QStringList());
            } else {
                QVERIFY(!cajas_->Textos().contains(aviso));
            }
        }
    }

    void GenerarYConsultar() {
        Declaracion(2004, 0, 1);
        Abrir();
        // With only the declaration stored, Generar lists what is missing in one box, the
        // professional's data among it. The busy cursor is restored after the box.
        Clic("cmdGenerar");
        QCOMPARE(cajas_->Cajas().size(), 1);
        QVERIFY2(cajas_->Ultima().texto.contains(
                     QStringLiteral("- Faltan ingresar los Datos del Contador.")),
                 qPrintable(cajas_->Ultima().texto));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        cajas_->Limpiar();
        // Consultar needs no complete sections; it opens the query dialog without any message.
        Clic("cmdConsultar");
        QCOMPARE(pantallas_, QStringList{"frmConsulta"});
        QCOMPARE(cajas_->Textos(), QStringList());
    }

    void ImprimirMuestraLosMotivos() {
        Declaracion(2004, 0, 1);
        Abrir();
        // With every section empty, printing explains why in one information box. The lines end in
        // "\n\r" and follow the order OTROS, INFORME, LIBROS, CONTADOR.
        Clic("cmdFormulario");
        QCOMPARE(cajas_->Cajas().size(), 1);
        QCOMPARE(cajas_->Ultima().titulo, QStringLiteral("Información"));
        QCOMPARE(cajas_->Ultima().texto,
                 QStringLiteral("La impresión no se efectuó por los siguientes motivos:\n\r\n"
                                "- Faltan ingresar OTROS DATOS.\n\r"
                                "- Faltan ingresar DATOS DEL INFORME.\n\r"
                                "- Faltan ingresar DATOS DE LIBROS.\n\r"
                                "- Faltan ingresar DATOS DEL CONTADOR.\n\r"));
        QCOMPARE(pantallas_, QStringList());
    }

    // A declaration with every section ready opens the print screen, and tells nothing.
    void ImprimirAbreLaPantallaDeImpresion() {
        // OTROS, INFORME, LIBROS and PROFESIONAL rows are all present, so no missing-section box
        // appears.
        Declaracion(2004, 0, 1);
        OtrosCompletos(2004, 0, 1);
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE, TIPOINFORME, OPINION, FECHAINFORME, "
                                           "FECHALEGAL, FECHAVENCI, MARCAFECHA) VALUES (?, ?, ?, "
                                           "?, 1, 2, '2005-03-10', '2005-03-14', '2005-05-15', "
                                           "1)"),
                            {kPersona, 2004, 0, 1});
        // Saved under the person's group; keeping no books, and saying so.
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, "
                                           "TIPOBALANCE, FORMAJURIDICA, LLEVALIBRO) VALUES "
                                           "(?, ?, ?, ?, 1, 0)"),
                            {kPersona, 2004, 0, 1});
        Insertar(QStringLiteral("PROFESIONAL"), 2004, 0, 1, QStringLiteral("PROFESIONAL"),
                 QStringLiteral("Gómez, Ana María"));
        QString titulo;
        // This driver also keeps the dialog's title, to check which print screen was opened.
        Dialogos::FijarConductorModal([&](QDialog& d) {
            pantallas_ << QString::fromLatin1(d.metaObject()->className());
            titulo = d.windowTitle();
            d.reject();
        });
        Abrir();
        Clic("cmdFormulario");
        QCOMPARE(cajas_->Textos(), QStringList());
        QCOMPARE(pantallas_, QStringList{"frmImpresion"});
        QCOMPARE(titulo, QStringLiteral("Impresión Declaración Jurada"));
    }

    // Built outside Abrir, inside an MDI area, to check that the screen places itself as a child
    // window. The area owns the subwindow and deletes it with itself.
    void HijaDeLaVentanaPrincipal() {
        modPrincipal::CuitActual = kPersona;
        QMdiArea area;
        // The area's size is given in twips and converted to pixels.
        area.resize(Formularios::Twips(15000, 11000));
        area.show();
        QLabel lblPrincipal;
        auto* f = new frmDDJJ(nullptr, [&](const QString& t) { lblPrincipal.setText(t); });
        QMdiSubWindow* sub = area.addSubWindow(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(lblPrincipal.text(), kLinea);
        // The horizontal free space is split evenly, so the subwindow is centred within one pixel.
        const int libre = area.viewport()->width() - sub->frameGeometry().width();
        QVERIFY2(qAbs(sub->x() - libre / 2) <= 1, qPrintable(QString::number(sub->x())));
        // The period field is tied to help topic 16.
        QCOMPARE(Ayuda::TemaDe(f->findChild<QWidget*>(QStringLiteral("txtPeriodo"))), 16);
        QVERIFY(!f->HayDDJJSeleccionada());
        // No declaration exists, so opening a section only gives the message, recorded by the
        // cajas_ created in init.
        f->AbrirSeccion(QStringLiteral("otros"));
        QCOMPARE(cajas_->Textos(), QStringList{"No hay ninguna DDJJ seleccionada."});
    }

    void BotonesVestidos() {
        Abrir();
        // The expected tooltips keep their trailing blanks. New shows no caption text, and Accept
        // is the default button that Return triggers.
        QCOMPARE(w<QPushButton>("cmdGenerar")->toolTip(), QStringLiteral("Generar Disquete"));
        QCOMPARE(w<QPushButton>("cmdFormulario")->toolTip(),
                 QStringLiteral("Imprimir Formulario "));
        QCOMPARE(w<QPushButton>("cmdConsultar")->toolTip(),
                 QStringLiteral("Consulta Datos ingresados "));
        QCOMPARE(w<QPushButton>("cmdNuevo")->toolTip(), QStringLiteral("Nuevo (Ctrl + N)"));
        QCOMPARE(w<QPushButton>("cmdNuevo")->text(), QString());
        QVERIFY(w<QPushButton>("cmdAceptar")->isDefault());
    }
};

// Builds the application object and runs every private slot in order, each wrapped by init and
// cleanup.
QTEST_MAIN(tst_frmDDJJ)
#include "tst_frmDDJJ.moc"
