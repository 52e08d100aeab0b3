/*
 * Qt Test suite for the help feature: the shipped help file's HTML, topic lookup for widgets, F1
 * routing, the help window and the missing-file warning. initTestCase reads the file into the
 * shared html member and installs Ayuda's file path and F1 handler on the application, so every
 * later test depends on it running first. Tests that count opened topics swap the displayer for a
 * lambda collecting topic numbers and restore it with a scope guard. Only ventanaEnElTema and the
 * modal test open the real window.
 */
#include "UiCajas.h"
#include "ui/Ayuda.h"
#include "ui/Formularios.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QScopeGuard>
#include <QtTest>

// The help file shipped in the program's folder, and F1 opening it at the right topic.
class tst_Ayuda : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void temas_data();
    void temas();
    void temaDelControlODeSuPantalla();
    void f1_data();
    void f1();
    void f1EnLaBarraVestida_data();
    void f1EnLaBarraVestida();
    void temasExplicanLoQueHaceDudar_data();
    void temasExplicanLoQueHaceDudar();
    void ventanaEnElTema();
    void ventanaDentroDeUnaPantallaModal();
    void archivoFaltante();

private:
    // Whole help file decoded as UTF-8, filled once in initTestCase and only read afterwards by
    // temas and temasExplicanLoQueHaceDudar.
    QString html;
};

namespace {
// Literal concatenation with the build's VELMORA_BIN_DIR macro, so the path is fixed at compile
// time to the output folder.
const QString kArchivo = QStringLiteral(VELMORA_BIN_DIR "/VELMORA.hlp");
}

void tst_Ayuda::initTestCase() {
    QFile f(kArchivo);
    // A failure here fails initTestCase, so no other test runs; the path is shown as the failure
    // message.
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(kArchivo));
    html = QString::fromUtf8(f.readAll());
    Ayuda::FijarArchivo(kArchivo);
    // Installed on the application as a whole, which the f1 tests rely on when they send F1 to
    // ordinary widgets.
    Ayuda::InstalarF1(*qApp);
}

void tst_Ayuda::temas_data() {
    QTest::addColumn<int>("tema");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("11") << 11 << "Botones y teclas de las pantallas";
    QTest::newRow("12") << 12 << "Importar el texto desde un archivo";
    QTest::newRow("13") << 13 << "Impresión";
    QTest::newRow("14") << 14 << "Generar CD/Disquete/Archivo";
    QTest::newRow("16") << 16 << "Datos de la Declaración Jurada";
    QTest::newRow("17") << 17 << "Consulta de Datos Ingresados";
    QTest::newRow("18") << 18 << "Datos del Informe";
    QTest::newRow("19") << 19 << "Mensaje de inicio";
    QTest::newRow("20") << 20 << "Libros Societarios";
    QTest::newRow("22") << 22 << "Otros Datos";
    QTest::newRow("24") << 24 << "Detalle de Libros Societarios";
    QTest::newRow("25") << 25 << "Datos del Contador";
    QTest::newRow("27") << 27 << "Informe del Auditor y Notas a los Estados Contables";
    QTest::newRow("40") << 40 << "Archivos generados";
    QTest::newRow("41") << 41 << "Vencimientos";
}

// Each topic has exactly one anchor, a title, and is listed in the contents.
void tst_Ayuda::temas() {
    QFETCH(int, tema);
    QFETCH(QString, titulo);
    const QString ancla = QStringLiteral("<a name=\"%1\"></a>").arg(tema);
    // Exactly one: for topic 25 the anchor text is <a name="25"></a>, and a second copy would make
    // the link target ambiguous.
    QCOMPARE(html.count(ancla), 1);
    // The anchor is escaped to match literally, whitespace is allowed before <h2>, and the capture
    // stops at the first '<', so a title containing markup would not match.
    const QRegularExpression encabezado(QRegularExpression::escape(ancla) +
                                        QStringLiteral("\\s*<h2>([^<]*)</h2>"));
    QCOMPARE(encabezado.match(html).captured(1), titulo);
    // The contents must link to the topic, e.g. <a href="#25">.
    QVERIFY(html.contains(QStringLiteral("<a href=\"#%1\">").arg(tema)));
}

void tst_Ayuda::temaDelControlODeSuPantalla() {
    QDialog pantalla;
    Ayuda::FijarTema(&pantalla, 25);
    auto* marco = new QWidget(&pantalla);
    auto* campo = new QLineEdit(marco);
    auto* boton = new QPushButton(marco);
    Ayuda::FijarTema(boton, 11);
    // Neither campo nor its parent marco has a topic, so 25 must come from walking up to pantalla,
    // while boton's own 11 takes precedence over the screen's.
    QCOMPARE(Ayuda::TemaDe(campo), 25);
    QCOMPARE(Ayuda::TemaDe(boton), 11);
    QCOMPARE(Ayuda::TemaDe(&pantalla), 25);
    QWidget suelto;
    // A widget with no topic anywhere up its chain gives 0.
    QCOMPARE(Ayuda::TemaDe(&suelto), 0);
}

void tst_Ayuda::f1_data() {
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("tema");
    QTest::newRow("campo de la pantalla") << "txtProfesional" << 25;
    QTest::newRow("botón de la barra") << "cmdAceptar" << 11;
    // An empty name means the focus goes to the dialog itself.
    QTest::newRow("la pantalla misma") << "" << 25;
}

// F1 on a screen, wherever the focus is, opens the screen's topic or the control's own.
void tst_Ayuda::f1() {
    QFETCH(QString, foco);
    QList<int> abiertos;
    Ayuda::FijarMostrador([&](int tema) { abiertos << tema; });
    // The lambda captures abiertos by reference; the guard clears it even when a check returns
    // early, so later tests never call into a dead list.
    const auto sinMostrador = qScopeGuard([] { Ayuda::FijarMostrador({}); });
    QDialog pantalla;
    Ayuda::FijarTema(&pantalla, 25);
    auto* campo = new QLineEdit(&pantalla);
    campo->setObjectName(QStringLiteral("txtProfesional"));
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &pantalla);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    aceptar->move(0, 40);
    Ayuda::FijarTema(aceptar, 11);
    pantalla.show();
    // Focus and key events need the window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&pantalla));
    QWidget* destino =
        foco.isEmpty() ? static_cast<QWidget*>(&pantalla) : pantalla.findChild<QWidget*>(foco);
    if (foco.isEmpty())
        pantalla.setFocus();
    else
        destino->setFocus();
    QTest::keyClick(destino, Qt::Key_F1);
    // value(0) yields 0 when nothing was opened, so a missed F1 fails the comparison instead of
    // reading out of range.
    QTEST(abiertos.value(0), "tema");
    QCOMPARE(abiertos.size(), 1);
}

void tst_Ayuda::f1EnLaBarraVestida_data() {
    QTest::addColumn<int>("temaPantalla");
    QTest::addColumn<int>("tema");
    QTest::newRow("pantalla con tema") << 22 << 22;
    // With no screen topic, F1 on the dressed button falls back to the buttons' topic 11.
    QTest::newRow("ventana sin tema") << 0 << 11;
}

// The common bar buttons, dressed, give way to their screen's topic: F1 right after a
// screen opens (the focus on its first button) opens the screen's help; a window without a
// topic of its own still gets the buttons' topic.
void tst_Ayuda::f1EnLaBarraVestida() {
    QFETCH(int, temaPantalla);
    QList<int> abiertos;
    Ayuda::FijarMostrador([&](int tema) { abiertos << tema; });
    const auto sinMostrador = qScopeGuard([] { Ayuda::FijarMostrador({}); });
    QDialog pantalla;
    if (temaPantalla)
        Ayuda::FijarTema(&pantalla, temaPantalla);
    auto* nuevo = new QPushButton(QStringLiteral("Nuevo"), &pantalla);
    nuevo->setObjectName(QStringLiteral("cmdNuevo"));
    new QLineEdit(&pantalla);
    Formularios::VestirFormulario(&pantalla);
    pantalla.show();
    QVERIFY(QTest::qWaitForWindowActive(&pantalla));
    nuevo->setFocus();
    QTest::keyClick(nuevo, Qt::Key_F1);
    QFETCH(int, tema);
    // Comparing whole lists also proves exactly one topic opened.
    QCOMPARE(abiertos, QList<int>{tema});
}

void tst_Ayuda::temasExplicanLoQueHaceDudar_data() {
    QTest::addColumn<int>("tema");
    QTest::addColumn<QString>("explica");
    QTest::newRow("el Número del balance") << 16 << "El Número del balance";
    QTest::newRow("una declaración por periodo y balance")
        << 16 << "Una declaración por periodo y tipo de balance";
    QTest::newRow("el botón del texto") << 18 << "El botón del texto";
}

// The topics answer what made a first user hesitate, each within its own screen's topic.
void tst_Ayuda::temasExplicanLoQueHaceDudar() {
    QFETCH(int, tema);
    QFETCH(QString, explica);
    const qsizetype desde = html.indexOf(QStringLiteral("<a name=\"%1\"></a>").arg(tema));
    QVERIFY(desde >= 0);
    // The topic's section runs from its anchor to the next <hr>, or to the end of the file for the
    // last topic, so a heading in a neighbouring topic does not count.
    qsizetype hasta = html.indexOf(QStringLiteral("<hr>"), desde);
    if (hasta < 0)
        hasta = html.size();
    QVERIFY2(html.mid(desde, hasta - desde).contains(QStringLiteral("<h3>") + explica +
                                                       QStringLiteral("</h3>")),
             qPrintable(explica));
}

void tst_Ayuda::ventanaEnElTema() {
    Ayuda::Mostrar(18);
    QTextBrowser* navegador = Ayuda::Navegador();
    QVERIFY(navegador);
    QVERIFY(navegador->window()->isVisible());
    QCOMPARE(navegador->window()->windowTitle(), QStringLiteral("Ayuda de Velmora"));
    QCOMPARE(navegador->source().fragment(), QStringLiteral("18"));
    QVERIFY(navegador->toPlainText().contains(QStringLiteral("Dictamen o Certificación")));
    const int en18 = navegador->verticalScrollBar()->value();
    // A positive scroll value shows the browser jumped to the anchor rather than staying at the
    // top.
    QVERIFY(en18 > 0);
    Ayuda::Mostrar(27);
    // A second Mostrar reuses the same browser instead of opening another window.
    QCOMPARE(Ayuda::Navegador(), navegador);
    // Topic 27 is expected further down the file than 18.
    QVERIFY(navegador->verticalScrollBar()->value() > en18);
    // Esc closes it from the keyboard.
    QWidget* ventana = navegador->window();
    ventana->activateWindow();
    // Both calls make the help window the active one so the Escape press reaches it.
    QApplication::setActiveWindow(ventana);
    QTest::keyClick(navegador, Qt::Key_Escape);
    // Closing is awaited with QTRY because Navegador only turns null once the window is gone.
    QTRY_VERIFY(!Ayuda::Navegador());
}

// Opened from a modal screen, the help window belongs to it, so the screen's modality does
// not block it.
void tst_Ayuda::ventanaDentroDeUnaPantallaModal() {
    UiCajas cajas;
    QWidget* padre = nullptr;
    // The callback runs while pantalla is shown modally, which is when padre is captured.
    cajas.Conducir([&](QDialog& d) {
        Ayuda::Mostrar(25);
        padre = Ayuda::Navegador()->window()->parentWidget();
        QVERIFY(Ayuda::Navegador()->window()->isVisible());
    });
    QDialog pantalla;
    Dialogos::EjecutarModal(pantalla);
    QCOMPARE(padre, &pantalla);
}

void tst_Ayuda::archivoFaltante() {
    UiCajas cajas;
    Ayuda::FijarArchivo(QStringLiteral("/no/existe/VELMORA.hlp"));
    Ayuda::Mostrar(11);
    // The path is restored before the checks so a failing comparison cannot leave later tests
    // pointing at the missing file.
    Ayuda::FijarArchivo(kArchivo);
    // Exactly one box is recorded, with the warning title and the text naming the file.
    QCOMPARE(cajas.Cajas().size(), 1);
    QCOMPARE(cajas.Cajas().first().titulo, QStringLiteral("Atención"));
    QCOMPARE(cajas.Cajas().first().texto,
             QStringLiteral("No se encuentra el archivo de ayuda VELMORA.hlp."));
}

QTEST_MAIN(tst_Ayuda)
#include "tst_Ayuda.moc"
