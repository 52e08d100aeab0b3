/*
 * Checks frmMensaje by giving UiCajas a callback that runs on each dialog it drives modally. Each
 * test copies the state it needs out of the dialog from inside the callback, because the
 * assertions run only after Mostrar or EjecutarModal has returned. The callback captures by
 * reference for that reason.
 */
#include "UiCajas.h"
#include "ui/Imagenes.h"
#include "ui/frmMensaje.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

// The timed message, driven through the modal seam instead of waiting for its timer.
class tst_frmMensaje : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mostrar();
    void elTicCierra();
    void unSaltoPorLinea();
};

// A message of two lines joined by LF CR shows one break between them.
void tst_frmMensaje::unSaltoPorLinea() {
    UiCajas cajas;
    QString texto;
    cajas.Conducir([&](QDialog& d) { texto = static_cast<frmMensaje&>(d).lblMensaje->text(); });
    // The input has LF followed by CR. The expected text keeps only the LF, so the CR is dropped
    // rather than turned into a second break.
    frmMensaje::Mostrar(QStringLiteral("Velmora"), QStringLiteral("Primera línea\n\rSegunda"));
    QCOMPARE(texto, QStringLiteral("Primera línea\nSegunda"));
}

void tst_frmMensaje::mostrar() {
    UiCajas cajas;
    QString titulo, texto;
    Qt::Alignment alineacion;
    int intervalo = 0;
    bool activo = false, fijo = false, centrado = false, sinMaximizar = false, conIcono = false;
    cajas.Conducir([&](QDialog& d) {
        auto& m = static_cast<frmMensaje&>(d);
        titulo = m.windowTitle();
        texto = m.lblMensaje->text();
        alineacion = m.lblMensaje->alignment();
        intervalo = m.tmrMensaje->interval();
        activo = m.tmrMensaje->isActive();
        // Equal minimum and maximum sizes mean the window cannot be resized.
        fijo = m.minimumSize() == m.maximumSize();
        sinMaximizar = !(m.windowFlags() & Qt::WindowMaximizeButtonHint) &&
                       !(m.windowFlags() & Qt::WindowMinimizeButtonHint);
        conIcono = !m.windowIcon().isNull();
        // Centring is measured against the whole screen geometry, not the available area. One
        // pixel of slack on each axis allows for integer rounding of the two centres.
        const QRect area = m.screen()->geometry();
        centrado = qAbs(m.frameGeometry().center().x() - area.center().x()) <= 1 &&
                   qAbs(m.frameGeometry().center().y() - area.center().y()) <= 1;
    });
    frmMensaje::Mostrar(QStringLiteral("Velmora"), QStringLiteral("Datos grabados."),
                        Qt::AlignLeft | Qt::AlignVCenter);
    // Exactly one dialog, a frmMensaje, must have opened for this call.
    QCOMPARE(cajas.Pantallas(), QStringList{QStringLiteral("frmMensaje")});
    QCOMPARE(titulo, QStringLiteral("Velmora"));
    QCOMPARE(texto, QStringLiteral("Datos grabados."));
    QCOMPARE(alineacion, Qt::AlignLeft | Qt::AlignVCenter);
    // The timer must carry 1500 ms and already be running while the dialog is up.
    QCOMPARE(intervalo, 1500);
    QVERIFY(activo);
    QVERIFY(fijo);
    QVERIFY(sinMaximizar);
    QVERIFY(conIcono);
    QVERIFY(centrado);
}

void tst_frmMensaje::elTicCierra() {
    UiCajas cajas;
    bool seguiaAbierta = true;
    cajas.Conducir([&](QDialog& d) {
        // Calling the timer's slot directly triggers the close without waiting for the interval.
        static_cast<frmMensaje&>(d).tmrMensaje_Timer();
        seguiaAbierta = d.isVisible();
    });
    frmMensaje m;
    // The tick must end the dialog as accepted, hide it and stop the timer, so the timer cannot
    // fire again afterwards.
    QCOMPARE(Dialogos::EjecutarModal(m), int(QDialog::Accepted));
    QVERIFY(!seguiaAbierta);
    QVERIFY(!m.tmrMensaje->isActive());
}

QTEST_MAIN(tst_frmMensaje)
#include "tst_frmMensaje.moc"
