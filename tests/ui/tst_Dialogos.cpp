/*
 * Checks the Dialogos seams through which screens ask the user. While a UiCajas object lives, its
 * answers stand in for the dialogs: ResponderTexto, ResponderArchivo and ResponderCarpeta queue
 * one answer each, every request is recorded, and Conducir queues a function that drives the next
 * modal screen run by EjecutarModal, whose object name is recorded. A request with no queued
 * answer reads as cancelled, and a modal with no driver is rejected. With no UiCajas at all the
 * real dialogs open, so those tests close them from a zero-delay timer.
 */
#include "UiCajas.h"
#include "ui/Dialogos.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The seams through which the screens ask the user: a hook answers in place of the dialog.
class tst_Dialogos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The real file chooser: its labels in Spanish, none showing a bare "&".
    void elegirArchivoRotuladoEnCastellano() {
        // The timer fires once the file dialog's modal loop runs, so the lambda finds it as the
        // active modal widget, gathers its visible labels and rejects it.
        QStringList rotulos;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            for (const QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisibleTo(d) && !l->text().isEmpty() && !l->buddy())
                    rotulos << l->text();
            d->reject();
        });
        // Rejecting the real dialog makes ElegirArchivo return an empty string.
        QCOMPARE(Dialogos::ElegirArchivo(QStringLiteral("Importar"), QDir::tempPath(),
                                         QStringLiteral("Texto (*.txt)")),
                 QString());
        QVERIFY2(rotulos.contains(QStringLiteral("Tipo de archivo:")), qPrintable(rotulos.join('|')));
        for (const QString& r : rotulos)
            QVERIFY2(!r.contains(QLatin1Char('&')), qPrintable(r));
    }
    void pedirTexto();
    void pedirTextoCancelado();
    void elegirArchivoYCarpeta();
    void modalConducido();
    void modalAbandonadoSeRechaza();
    void modalesAnidados();
    void elFocoVuelveTrasElModal_data();
    void elFocoVuelveTrasElModal();
    void sinGanchoSeMuestraDeVerdad();
};

namespace {

// A small screen: a field and Accept/Cancel buttons.
struct Pantalla : QDialog {
    // Only Aceptar is wired, to accept; the object name is what UiCajas records, and "txtDato"
    // lets the focus test find the field.
    Pantalla(const QString& nombre) {
        setObjectName(nombre);
        campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("txtDato"));
        aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
        connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* campo;
    QPushButton* aceptar;
};

} // namespace

void tst_Dialogos::pedirTexto() {
    UiCajas cajas;
    // The queued answer comes back as the optional's value, and the request's title, label and
    // initial value are recorded.
    cajas.ResponderTexto(QStringLiteral("2004"));
    const auto r = Dialogos::PedirTexto(QStringLiteral("Periodo"), QStringLiteral("Año:"),
                                        QStringLiteral("2003"));
    QCOMPARE(r, std::optional<QString>(QStringLiteral("2004")));
    QCOMPARE(cajas.PedidosTexto().size(), 1);
    QCOMPARE(cajas.PedidosTexto().first().titulo, QStringLiteral("Periodo"));
    QCOMPARE(cajas.PedidosTexto().first().etiqueta, QStringLiteral("Año:"));
    QCOMPARE(cajas.PedidosTexto().first().valorInicial, QStringLiteral("2003"));
}

void tst_Dialogos::pedirTextoCancelado() {
    UiCajas cajas;
    // No answer is queued, so the request reads as cancelled and the optional is empty.
    QVERIFY(!Dialogos::PedirTexto(QStringLiteral("t"), QStringLiteral("e")).has_value());
}

void tst_Dialogos::elegirArchivoYCarpeta() {
    UiCajas cajas;
    cajas.ResponderArchivo(QStringLiteral("/home/contador/notas.txt"));
    QCOMPARE(Dialogos::ElegirArchivo(QStringLiteral("Importar"), QStringLiteral("/home/contador"),
                                     QStringLiteral("Texto (*.txt)")),
             QStringLiteral("/home/contador/notas.txt"));
    // The single queued file answer is used up, so this call gets an empty string, yet it still
    // counts among the requests.
    QCOMPARE(Dialogos::ElegirArchivo(QStringLiteral("Importar"), QString(), QString()), QString());
    QCOMPARE(cajas.PedidosArchivo().size(), 2);
    QCOMPARE(cajas.PedidosArchivo().first().filtro, QStringLiteral("Texto (*.txt)"));

    cajas.ResponderCarpeta(QStringLiteral("/media/cd"));
    QCOMPARE(Dialogos::ElegirCarpeta(QStringLiteral("Destino"), QStringLiteral("/")),
             QStringLiteral("/media/cd"));
    // The folder answer is likewise used up by the first call.
    QCOMPARE(Dialogos::ElegirCarpeta(QStringLiteral("Destino"), QStringLiteral("/")), QString());
}

void tst_Dialogos::modalConducido() {
    UiCajas cajas;
    bool visibleYModal = false;
    // The driver runs while the screen is shown and is the active modal widget, so real keystrokes
    // and clicks reach it; clicking Aceptar ends it as Accepted.
    cajas.Conducir([&](QDialog& d) {
        visibleYModal = d.isVisible() && QApplication::activeModalWidget() == &d;
        auto& p = static_cast<Pantalla&>(d);
        QTest::keyClicks(p.campo, QStringLiteral("hola"));
        QTest::mouseClick(p.aceptar, Qt::LeftButton);
    });
    Pantalla p(QStringLiteral("frmPrueba"));
    QCOMPARE(Dialogos::EjecutarModal(p), int(QDialog::Accepted));
    QVERIFY(visibleYModal);
    QCOMPARE(p.campo->text(), QStringLiteral("hola"));
    QCOMPARE(cajas.Pantallas(), QStringList{QStringLiteral("frmPrueba")});
}

void tst_Dialogos::modalAbandonadoSeRechaza() {
    UiCajas cajas;
    Pantalla p(QStringLiteral("frmPrueba"));
    // With no driver queued, the screen ends as Rejected and is left hidden.
    QCOMPARE(Dialogos::EjecutarModal(p), int(QDialog::Rejected));
    QVERIFY(!p.isVisible());
}

// A screen driven by a test opens another screen, which the next driver takes.
void tst_Dialogos::modalesAnidados() {
    UiCajas cajas;
    Pantalla hija(QStringLiteral("frmHija"));
    int resultadoHija = -1;
    // The first driver, taken by the mother, runs the child modal inside itself; that nested call
    // takes the second queued driver, which clicks Aceptar. The mother then ends with code 7,
    // which EjecutarModal returns unchanged, and Pantallas lists the screens in the order they
    // opened.
    cajas.Conducir([&](QDialog& madre) {
        resultadoHija = Dialogos::EjecutarModal(hija);
        madre.done(7);
    });
    cajas.Conducir([](QDialog& d) { static_cast<Pantalla&>(d).aceptar->click(); });
    Pantalla madre(QStringLiteral("frmMadre"));
    QCOMPARE(Dialogos::EjecutarModal(madre), 7);
    QCOMPARE(resultadoHija, int(QDialog::Accepted));
    QCOMPARE(cajas.Pantallas(),
             (QStringList{QStringLiteral("frmMadre"), QStringLiteral("frmHija")}));
}

void tst_Dialogos::elFocoVuelveTrasElModal_data() {
    QTest::addColumn<bool>("ocultar");
    QTest::addColumn<QString>("foco");
    QTest::newRow("al control que lo tenía") << false << QStringLiteral("txtDato");
    // gone while the screen was open: the caller's view mode decides (its first bar button)
    QTest::newRow("el control ya no está") << true << QStringLiteral("cmdNuevo");
}

void tst_Dialogos::elFocoVuelveTrasElModal() {
    QFETCH(bool, ocultar);
    QFETCH(QString, foco);
    QWidget ventana;
    auto* campo = new QLineEdit(&ventana);
    campo->setObjectName(QStringLiteral("txtDato"));
    campo->move(0, 40);
    auto* otro = new QLineEdit(&ventana);
    otro->setObjectName(QStringLiteral("txtOtro"));
    otro->move(0, 80);
    auto* nuevo = new QPushButton(QStringLiteral("Nuevo"), &ventana);
    nuevo->setObjectName(QStringLiteral("cmdNuevo"));
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    campo->setFocus();
    QCOMPARE(QApplication::focusWidget(), campo);

    UiCajas cajas;
    cajas.Conducir([&](QDialog& d) {
        // the screen takes the focus, as a user typing in it would, and what it does moves the
        // caller's own focus elsewhere
        d.findChild<QLineEdit*>()->setFocus();
        // The caller's focus moves to txtOtro during the modal, yet txtDato is expected
        // afterwards: EjecutarModal gives focus back to the widget focused before the call, not to
        // the last one.
        otro->setFocus();
        if (ocultar)
            campo->hide();
        d.accept();
    });
    Pantalla pantalla(QStringLiteral("frmPrueba"));
    // Parented to the window while keeping its dialog flags, so it stays a separate top-level
    // dialog.
    pantalla.setParent(&ventana, pantalla.windowFlags());
    QCOMPARE(Dialogos::EjecutarModal(pantalla), int(QDialog::Accepted));
    // The window is reactivated so the restored focus is in place before it is checked.
    QApplication::setActiveWindow(&ventana);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
}

void tst_Dialogos::sinGanchoSeMuestraDeVerdad() {
    Pantalla p(QStringLiteral("frmPrueba"));
    // With no UiCajas the real modal loop runs, and a zero-delay timer clicks Aceptar from inside
    // it.
    QTimer::singleShot(0, &p, [&p] { p.aceptar->click(); });
    QCOMPARE(Dialogos::EjecutarModal(p), int(QDialog::Accepted));
}

QTEST_MAIN(tst_Dialogos)
#include "tst_Dialogos.moc"
