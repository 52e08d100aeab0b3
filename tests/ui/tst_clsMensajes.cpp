/*
 * Checks what clsMensajes shows and returns, with no real window in most tests. While a UiCajas
 * object is alive, each box that clsMensajes raises is recorded in place of being shown. cajas
 * compares the recorded icon, title, text, buttons and default button against each table row.
 * respuestas queues an answer with Responder first and checks that Yes gives true and No gives
 * false. cajaReal creates no UiCajas, so a real modal QMessageBox opens; a zero-delay timer reads
 * the box and clicks No to end it.
 */
#include "UiCajas.h"
#include "ui/clsMensajes.h"

#include <QPushButton>
#include <QtTest>

// The five boxes as the user sees them, read through the Dialogos seam.
class tst_clsMensajes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cajas_data();
    void cajas();
    void respuestas_data();
    void respuestas();
    void cajaReal();
};

namespace {

// Picks the clsMensajes call by operation name, and any name it does not recognise goes to Error.
// Only Informacion and Error receive numero, with Informacion narrowing it to int, and only
// Pregunta receives titulo.
void mostrar(const QString& operacion, const QString& mensaje, const QString& titulo, long numero) {
    clsMensajes m;
    if (operacion == u"Informacion")
        m.Informacion(mensaje, static_cast<int>(numero));
    else if (operacion == u"Atencion")
        m.Atencion(mensaje);
    else if (operacion == u"Advertencia")
        m.Advertencia(mensaje);
    else if (operacion == u"Pregunta")
        m.Pregunta(mensaje, titulo);
    else
        m.Error(mensaje, numero);
}

} // namespace

void tst_clsMensajes::cajas_data() {
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<long>("numero");
    QTest::addColumn<int>("icono");
    QTest::addColumn<QString>("tituloMostrado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("botones");
    QTest::addColumn<int>("predeterminado");

    const int ok = QMessageBox::Ok;
    const int siNo = QMessageBox::Yes | QMessageBox::No;
    // The number 45 is passed in but appears nowhere in the expected text, and the title is fixed
    // whatever the titulo column holds.
    QTest::newRow("Informacion, el número no se muestra")
        << "Informacion"
        << "Datos grabados"
        << "" << 45L << int(QMessageBox::Information) << "Información"
        << "Datos grabados" << ok << ok;
    QTest::newRow("Atencion") << "Atencion"
                              << "No hay ninguna DDJJ seleccionada."
                              << "" << 0L << int(QMessageBox::Warning) << "Atención"
                              << "No hay ninguna DDJJ seleccionada." << ok << ok;
    QTest::newRow("Advertencia") << "Advertencia"
                                 << "Se borrarán los libros"
                                 << "" << 0L << int(QMessageBox::Warning) << "Advertencia"
                                 << "Se borrarán los libros" << siNo << int(QMessageBox::Yes);
    // Pregunta uses the given title and wraps the message as "¿ " + message + "?", so "Desea
    // eliminar los datos" is shown as "¿ Desea eliminar los datos?".
    QTest::newRow("Pregunta") << "Pregunta"
                              << "Desea eliminar los datos"
                              << "Eliminar" << 0L << int(QMessageBox::Question) << "Eliminar"
                              << "¿ Desea eliminar los datos?" << siNo << int(QMessageBox::Yes);
    // The marks go around the whole text and the embedded newline is kept, so the "?" comes after
    // "Segunda".
    QTest::newRow("Pregunta con saltos propios")
        << "Pregunta"
        << "Primera línea\nSegunda"
        << "Confirmar" << 0L << int(QMessageBox::Question) << "Confirmar"
        << "¿ Primera línea\nSegunda?" << siNo << int(QMessageBox::Yes);
    // Error puts the number and then the description into one sentence, separated by "\n\r", under
    // the fixed title "ERROR".
    QTest::newRow("Error") << "Error"
                           << "no such table: DDJJ"
                           << "" << 3075L << int(QMessageBox::Critical) << "ERROR"
                           << "Ha ocurrido el error 3075 con la siguiente descripción : \n\r"
                              "no such table: DDJJ"
                           << ok << ok;
}

void tst_clsMensajes::cajas() {
    QFETCH(QString, operacion);
    QFETCH(QString, mensaje);
    QFETCH(QString, titulo);
    QFETCH(long, numero);
    // The recorder must exist before mostrar runs. The size check also proves that each operation
    // raises exactly one box.
    UiCajas cajas;
    mostrar(operacion, mensaje, titulo, numero);
    QCOMPARE(cajas.Cajas().size(), 1);
    const Dialogos::Caja& c = cajas.Cajas().first();
    QTEST(int(c.icono), "icono");
    QTEST(c.titulo, "tituloMostrado");
    QTEST(c.texto, "texto");
    QTEST(int(c.botones), "botones");
    QTEST(int(c.predeterminado), "predeterminado");
}

void tst_clsMensajes::respuestas_data() {
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<int>("boton");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("Advertencia Sí") << "Advertencia" << int(QMessageBox::Yes) << true;
    QTest::newRow("Advertencia No") << "Advertencia" << int(QMessageBox::No) << false;
    QTest::newRow("Pregunta Sí") << "Pregunta" << int(QMessageBox::Yes) << true;
    QTest::newRow("Pregunta No") << "Pregunta" << int(QMessageBox::No) << false;
}

void tst_clsMensajes::respuestas() {
    QFETCH(QString, operacion);
    QFETCH(int, boton);
    UiCajas cajas;
    // The answer is queued before the box is raised, so the recorded box returns it in place of
    // waiting for a user.
    cajas.Responder(static_cast<QMessageBox::StandardButton>(boton));
    clsMensajes m;
    const bool r = operacion == u"Advertencia"
                       ? m.Advertencia(QStringLiteral("x"))
                       : m.Pregunta(QStringLiteral("x"), QStringLiteral("t"));
    QTEST(r, "esperado");
}

// Without a hook the real box shows Spanish buttons with Yes as the default.
void tst_clsMensajes::cajaReal() {
    QString titulo, si, no;
    bool siPredeterminado = false;
    // The timer is armed before Pregunta blocks. It fires inside the modal box's own event loop,
    // where activeModalWidget is that box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        titulo = box->windowTitle();
        si = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        siPredeterminado = box->defaultButton() == box->button(QMessageBox::Yes);
        // Clicking No closes the box, and Pregunta then returns false, which is checked just
        // below.
        box->button(QMessageBox::No)->click();
    });
    const bool r = clsMensajes().Pregunta(QStringLiteral("Desea salir"), QStringLiteral("Salir"));
    QVERIFY(!r);
    QCOMPARE(titulo, QStringLiteral("Salir"));
    QCOMPARE(si, QStringLiteral("&Sí"));
    QCOMPARE(no, QStringLiteral("&No"));
    QVERIFY(siPredeterminado);
}

QTEST_MAIN(tst_clsMensajes)
#include "tst_clsMensajes.moc"
