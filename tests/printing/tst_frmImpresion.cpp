// The print screen: preview on activation, the report engine's error path, printing with
// its two outcomes, PDF export, exit and the layout of its controls.
#include "Instalacion.h"
#include "UiCajas.h"
#include "printing/Impresora.h"
#include "printing/Reporte.h"
#include "printing/frmImpresion.h"
#include "state/modPrincipal.h"
#include "ui/Ayuda.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Looks up a push button by object name and aborts the whole run with qFatal when it is missing,
// so a renamed button fails loudly instead of dereferencing null in the checks that follow.
QPushButton* Boton(QDialog& d, const char* nombre) {
    auto* b = d.findChild<QPushButton*>(QLatin1String(nombre));
    if (!b)
        qFatal("button %s not found", nombre);
    return b;
}

// True only when all three buttons are enabled at once; the tests use it as the sign that the
// screen has finished building its preview and is ready for input.
bool Habilitados(QDialog& d) {
    return Boton(d, "cmdImprimir")->isEnabled() && Boton(d, "cmdExportar")->isEnabled() &&
           Boton(d, "cmdSalir")->isEnabled();
}

} // namespace

// Each test starts from a freshly prepared installation, a fresh capture of message boxes and
// screens, and a report reset by init, and the printer and save-dialog hooks are cleared
// afterwards by cleanup.
class tst_frmImpresion : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void vistaPreviaAlActivarse();
    void archivoDelInformeFaltante();
    void impresionFinalizada();
    void errorDeImpresora();
    void exportarPdf();
    void exportarPdfDondeElUltimo();
    void exportarPdfCancelado();
    void exportarPdfNoSePuedeEscribir();
    void salirCierra();
    void ubicacionDeLosControles();

private:
    // Shows the print screen over the report and runs conducir once its buttons are enabled
    // (or at once when esperar is false).
    void Mostrar(const std::function<void(frmImpresion&)>& conducir, bool esperar = true);

    // Created before the report is configured, because the report's base and file path both come
    // from the prepared installation.
    std::unique_ptr<Instalacion> inst_;
    // Its Conducir hands the dialog being shown to a callback, and its Cajas, Pantallas, Textos
    // and Ultima are what the tests read back afterwards.
    std::unique_ptr<UiCajas> cajas_;
    Reporte reporte_;
};

// Order matters: Preparar must run before the report reads modPrincipal::BaseDatos and
// inst_->ruta. Assigning a new Reporte drops any file or formulas a previous test set. Formulas 3
// and 83 carry the name and the number that vistaPreviaAlActivarse looks for in the rendered text.
void tst_frmImpresion::init() {
    inst_ = std::make_unique<Instalacion>();
    inst_->Preparar();
    cajas_ = std::make_unique<UiCajas>();
    reporte_ = Reporte();
    reporte_.FijarBase(modPrincipal::BaseDatos);
    reporte_.FijarArchivo(inst_->ruta(QStringLiteral("F780.rpt")));
    reporte_.FijarFormula(3, QStringLiteral("denominacion='Paredes, Julián Andrés'"));
    reporte_.FijarFormula(83, QStringLiteral("nverif ='654321'"));
}

// Both hooks are reset to empty so a stub printer or save chooser from one test never answers for
// the next; cajas_ goes before the installation it was created after.
void tst_frmImpresion::cleanup() {
    Impresora::FijarImpresor({});
    Impresora::FijarElectorGuardar({});
    cajas_.reset();
    inst_.reset();
}

// The driver is registered before frmImpresion::Mostrar is called, because that call only returns
// once the screen is closed; the driver therefore runs while the screen is up.
void tst_frmImpresion::Mostrar(const std::function<void(frmImpresion&)>& conducir, bool esperar) {
    cajas_->Conducir([&](QDialog& d) {
        // With esperar false the driver sees the screen before the preview is done, which lets a
        // test check the disabled state or a screen whose buttons never enable.
        if (esperar)
            QTRY_VERIFY(Habilitados(d));
        conducir(static_cast<frmImpresion&>(d));
    });
    // The null parent shows the screen without an owner window.
    frmImpresion::Mostrar(reporte_, QStringLiteral("Impresión Prueba"), nullptr);
}

// Runs without waiting so that the very first read of the buttons happens while the preview is
// still being built.
void tst_frmImpresion::vistaPreviaAlActivarse() {
    bool antes = true;
    Mostrar(
        [&](frmImpresion& p) {
            // Taken before any wait, so a false value proves the buttons start disabled.
            antes = Habilitados(p);
            // Then waits until activation has built the preview and enabled them.
            QTRY_VERIFY(Habilitados(p));
            QCOMPARE(p.windowTitle(), QStringLiteral("Impresión Prueba"));
            QVERIFY(p.windowState() & Qt::WindowMaximized);
            QCOMPARE(Ayuda::TemaDe(&p), 13);
            QCOMPARE(Boton(p, "cmdImprimir")->text(), QStringLiteral("Im&primir"));
            QCOMPARE(Boton(p, "cmdSalir")->text(), QStringLiteral("&Salir"));
            QVERIFY(p.vista()->isVisible());
            // One page, and the plain text holds both formula values, showing formulas 3 and 83
            // reached the rendered document.
            QCOMPARE(p.vista()->pageCount(), 1);
            const QString texto = p.documento()->toPlainText();
            QVERIFY(texto.contains(QStringLiteral("Paredes, Julián Andrés")));
            QVERIFY(texto.contains(QStringLiteral("654321")));
        },
        false);
    QVERIFY(!antes);
    // A report that opens without trouble produces no message box.
    QVERIFY(cajas_->Cajas().isEmpty());
}

// A missing report file must raise exactly one box, leave every button disabled and stop the
// waiting timer, so the screen does not keep waiting for a preview that will never come.
void tst_frmImpresion::archivoDelInformeFaltante() {
    const QString ruta = inst_->ruta(QStringLiteral("NoEsta.rpt"));
    reporte_.FijarArchivo(ruta);
    bool habilitados = true;
    bool esperando = true;
    Mostrar(
        [&](frmImpresion& p) {
            // Waits on the box rather than on the buttons, because here the buttons never become
            // enabled.
            QTRY_COMPARE(cajas_->Cajas().size(), 1);
            habilitados = Habilitados(p);
            esperando = p.findChild<QTimer*>(QStringLiteral("tmrEspera"))->isActive();
        },
        false);
    const Dialogos::Caja& caja = cajas_->Cajas().first();
    QCOMPARE(caja.icono, QMessageBox::NoIcon);
    // The path is shown with native separators, so on Windows the box shows backslashes even
    // though ruta builds it with forward slashes.
    QCOMPARE(caja.texto, QStringLiteral("No se puede abrir el archivo del informe ") +
                             QDir::toNativeSeparators(ruta) + QStringLiteral(". 20501"));
    QVERIFY(!habilitados);
    QVERIFY(!esperando);
}

// The stub printer counts its calls, keeps the document's text and reports success, so no real
// printer is needed.
void tst_frmImpresion::impresionFinalizada() {
    int impresiones = 0;
    QString paginas;
    Impresora::FijarImpresor([&](const QTextDocument& d) {
        ++impresiones;
        paginas = d.toPlainText();
        return Impresora::kImpresionCorrecta;
    });
    QString titulo;
    QString mensaje;
    const QTextDocument* antes = nullptr;
    const QTextDocument* despues = nullptr;
    Mostrar([&](frmImpresion& p) {
        antes = p.documento();
        // Registered before the click, because the confirmation screen is opened from inside the
        // click handler and this driver must be in place to read it.
        cajas_->Conducir([&](QDialog& m) {
            titulo = m.windowTitle();
            mensaje = m.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
        });
        QTest::mouseClick(Boton(p, "cmdImprimir"), Qt::LeftButton);
        // Activating again after the confirmation closes must not rebuild the preview; comparing
        // despues with antes shows the same document object survives.
        p.activateWindow();
        QCoreApplication::processEvents();
        despues = p.documento();
    });
    QCOMPARE(impresiones, 1);
    QVERIFY(paginas.contains(QStringLiteral("Paredes, Julián Andrés")));
    // Pantallas lists the screens in the order they were shown: the print screen, then the
    // confirmation.
    QCOMPARE(cajas_->Pantallas(),
             (QStringList{QStringLiteral("frmImpresion"), QStringLiteral("frmMensaje")}));
    QCOMPARE(titulo, QStringLiteral("Información"));
    QCOMPARE(mensaje, QStringLiteral("Impresión finalizada."));
    // The confirmation goes through frmMensaje, so no message box is recorded.
    QVERIFY(cajas_->Cajas().isEmpty());
    QCOMPARE(despues, antes);
}

// No printer installed: said as such, with the way out (the export of this same screen), and
// the focus on it; the screen stays usable and exports.
void tst_frmImpresion::errorDeImpresora() {
    // The stub printer reports that no printer is installed, which takes the warning path.
    Impresora::FijarImpresor([](const QTextDocument&) { return Impresora::kSinImpresora; });
    const QString pdf = inst_->ruta(QStringLiteral("sinimpresora.pdf"));
    // A fixed path lets the later export proceed without a file dialog.
    Impresora::FijarElectorGuardar([&](const QString&, const QString&) { return pdf; });
    bool usable = false;
    QString foco;
    Mostrar([&](frmImpresion& p) {
        QTest::mouseClick(Boton(p, "cmdImprimir"), Qt::LeftButton);
        // Read right after the warning, to check that the screen stays open and all its buttons
        // stay enabled.
        usable = Habilitados(p) && p.isVisible();
        // focusWidget can be null, so an empty name is used then and makes the comparison fail.
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::mouseClick(Boton(p, "cmdExportar"), Qt::LeftButton);
    });
    QVERIFY(usable);
    QCOMPARE(foco, QStringLiteral("cmdExportar"));
    // The notice, then the export's notice of where the file went.
    QCOMPARE(cajas_->Cajas().size(), 2);
    QVERIFY(cajas_->Cajas().last().texto.endsWith(QDir::toNativeSeparators(pdf)));
    const Dialogos::Caja& caja = cajas_->Cajas().first();
    QCOMPARE(caja.icono, QMessageBox::Warning);
    QCOMPARE(caja.titulo, QStringLiteral("Atención"));
    QCOMPARE(caja.texto, QStringLiteral("No hay ninguna impresora instalada en este equipo.\n"
                                        "Puede exportar el formulario a PDF con el botón "
                                        "«Exportar PDF» de esta misma pantalla e imprimirlo desde "
                                        "otro equipo."));
    // A non-empty file proves the export still works after the failed print.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// The chooser returns a name without an extension; the file is then expected at that name plus
// ".pdf", and the suggestion is built from the report file F780.rpt because no declaration is
// selected.
void tst_frmImpresion::exportarPdf() {
    const QString pdf = inst_->ruta(QStringLiteral("prueba"));
    QString titulo;
    QString sugerido;
    Impresora::FijarElectorGuardar([&](const QString& t, const QString& s) {
        titulo = t;
        sugerido = s;
        return pdf;
    });
    Mostrar([&](frmImpresion& p) { QTest::mouseClick(Boton(p, "cmdExportar"), Qt::LeftButton); });
    QCOMPARE(titulo, QStringLiteral("Exportar PDF"));
    QVERIFY(sugerido.endsWith(QStringLiteral("/F780.pdf")));
    QFile archivo(pdf + QStringLiteral(".pdf"));
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = archivo.readAll();
    // A file that starts with the PDF header and is over 1000 bytes rules out an empty or
    // truncated file.
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.size() > 1000);
    // The box names where the file went, and waits to be read.
    QCOMPARE(cajas_->Textos(),
             QStringList{QStringLiteral("Exportación finalizada. El archivo PDF quedó guardado "
                                        "en:\n") +
                         QDir::toNativeSeparators(pdf + QStringLiteral(".pdf"))});
    QCOMPARE(cajas_->Ultima().titulo, QStringLiteral("Información"));
}

// The export proposes the documents folder the first time, then the folder of the last
// export, and a name with the form, the CUIT and the period.
void tst_frmImpresion::exportarPdfDondeElUltimo() {
    QSettings().remove(QStringLiteral("Carpetas/ExportarPdf"));
    // With this selection the suggested name is form, CUIT and period: F780 from the report file,
    // 20274589133 and 2005, giving F780-20274589133-2005.pdf.
    reporte_.FijarSeleccion(ClaveDDJJ{QStringLiteral("20274589133"), 2005, 0, 1});
    QStringList sugeridos;
    const QString carpeta = inst_->ruta(QStringLiteral("exportados"));
    // The folder has to exist, because the second suggestion is expected to use it as the folder
    // of the last export.
    QVERIFY(QDir().mkpath(carpeta));
    Impresora::FijarElectorGuardar([&](const QString&, const QString& s) {
        sugeridos << s;
        return carpeta + QStringLiteral("/declaracion.pdf");
    });
    Mostrar([&](frmImpresion& p) {
        QTest::mouseClick(Boton(p, "cmdExportar"), Qt::LeftButton);
        // The second click in the same screen must propose carpeta, where the first export went.
        QTest::mouseClick(Boton(p, "cmdExportar"), Qt::LeftButton);
    });
    // Mirrors the fallback to the home folder when there is no documents folder, so the expected
    // value holds on any machine.
    QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documentos).isDir())
        documentos = QDir::homePath();
    QCOMPARE(sugeridos, (QStringList{documentos + QStringLiteral("/F780-20274589133-2005.pdf"),
                                     carpeta + QStringLiteral("/F780-20274589133-2005.pdf")}));
    // A folder that is gone is not proposed.
    QVERIFY(QDir(carpeta).removeRecursively());
    sugeridos.clear();
    // An empty answer cancels the export, but the suggestion is still recorded.
    Impresora::FijarElectorGuardar([&](const QString&, const QString& s) {
        sugeridos << s;
        return QString();
    });
    Mostrar([&](frmImpresion& p) { QTest::mouseClick(Boton(p, "cmdExportar"), Qt::LeftButton); });
    // With the remembered folder deleted, the suggestion falls back to the documents folder.
    QCOMPARE(sugeridos, QStringList{documentos + QStringLiteral("/F780-20274589133-2005.pdf")});
    QSettings().remove(QStringLiteral("Carpetas/ExportarPdf"));
}

// An empty path means the user cancelled: no box, no other screen, and no PDF written to the
// installation folder.
void tst_frmImpresion::exportarPdfCancelado() {
    Impresora::FijarElectorGuardar([](const QString&, const QString&) { return QString(); });
    Mostrar([&](frmImpresion& p) { QTest::mouseClick(Boton(p, "cmdExportar"), Qt::LeftButton); });
    QCOMPARE(cajas_->Pantallas(), QStringList{QStringLiteral("frmImpresion")});
    QVERIFY(cajas_->Cajas().isEmpty());
    QVERIFY(QDir(inst_->carpeta()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// The path's parent folders do not exist, so writing fails; exactly one ERROR box must name the
// path and no file may be left behind.
void tst_frmImpresion::exportarPdfNoSePuedeEscribir() {
    const QString pdf = inst_->ruta(QStringLiteral("no/existe/prueba.pdf"));
    Impresora::FijarElectorGuardar([&](const QString&, const QString&) { return pdf; });
    Mostrar([&](frmImpresion& p) { QTest::mouseClick(Boton(p, "cmdExportar"), Qt::LeftButton); });
    QCOMPARE(cajas_->Cajas().size(), 1);
    QCOMPARE(cajas_->Cajas().first().titulo, QStringLiteral("ERROR"));
    // Checked with endsWith because the box may put other text before the failure sentence.
    QVERIFY(cajas_->Cajas().first().texto.endsWith(
        QStringLiteral("No se pudo guardar el archivo ") + QDir::toNativeSeparators(pdf) +
        QStringLiteral(".")));
    QVERIFY(!QFileInfo::exists(pdf));
}

// Drives the screen directly instead of through Mostrar so that the value returned by
// frmImpresion::Mostrar can be checked; Salir hides the dialog and the call returns Rejected.
void tst_frmImpresion::salirCierra() {
    bool visible = true;
    int resultado = -1;
    cajas_->Conducir([&](QDialog& d) {
        QTRY_VERIFY(Habilitados(d));
        QTest::mouseClick(Boton(d, "cmdSalir"), Qt::LeftButton);
        visible = d.isVisible();
    });
    resultado = frmImpresion::Mostrar(reporte_, QStringLiteral("Impresión"), nullptr);
    QVERIFY(!visible);
    QCOMPARE(resultado, int(QDialog::Rejected));
}

void tst_frmImpresion::ubicacionDeLosControles() {
    Mostrar([&](frmImpresion& p) {
        // Leaves the maximized state so the resize takes effect, and processEvents lets the layout
        // apply before the geometry is read.
        p.setWindowState(Qt::WindowNoState);
        p.resize(900, 700);
        QCoreApplication::processEvents();
        // At 900 by 700 the buttons are 303 wide and each overlaps the next by 4 pixels: -2 to
        // 300, 297 to 599, and 597 to 899. The row runs from y 680 to the bottom edge at 700, and
        // the preview's 650 pixels leave a 30 pixel band above the buttons.
        QCOMPARE(Boton(p, "cmdImprimir")->geometry(), QRect(-2, 680, 303, 20));
        QCOMPARE(Boton(p, "cmdExportar")->geometry(), QRect(297, 680, 303, 20));
        QCOMPARE(Boton(p, "cmdSalir")->geometry(), QRect(597, 680, 303, 20));
        QCOMPARE(p.vista()->geometry(), QRect(0, 0, 900, 650));
    });
}

// QTEST_MAIN is used here, not the GUI-less variant, because the test shows widgets.
QTEST_MAIN(tst_frmImpresion)
#include "tst_frmImpresion.moc"
