// The mode machine that the record screens share: which buttons each mode shows, where the
// focus goes, what Enter, Esc and the bar's shortcuts do, and the deletion question.
#include "Pantallas.h"
#include "UiCajas.h"
#include "ui/BarraLateral.h"
#include "ui/PantallaRegistro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

namespace {

// A record of one field; Grabar refuses an empty field with a message.
class PantallaPrueba : public PantallaRegistro {
public:
    explicit PantallaPrueba(bool existe)
        : PantallaRegistro(nullptr, QStringLiteral("frmPrueba"), QStringLiteral(" Prueba "), 7,
                           QStringLiteral("Desea eliminar la prueba")) {
        QFrame* datos = CrearMarcoDatos();
        campo = new QLineEdit(datos);
        campo->setObjectName(QStringLiteral("txtCampo"));
        auto* capa = new QGridLayout(datos);
        capa->addWidget(Etiqueta(QStringLiteral("&Campo:"), campo, datos), 0, 0);
        capa->addWidget(campo, 0, 1);
        Componer({datos}, CrearBarraRegistro(), true);
        existe_ = existe;
        guardado = existe ? QStringLiteral("guardado") : QString();
        campo->setText(guardado);
        Presentar();
    }
    bool Grabar() override {
        if (campo->text().isEmpty())
            return Falla(QStringLiteral("Falta el campo."), campo);
        guardado = campo->text();
        return true;
    }
    void Deshacer() override { campo->setText(guardado); }
    void Borrar() override {
        guardado.clear();
        campo->clear();
    }

    QLineEdit* campo;
    QString guardado;
};

QString Foco() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(sin foco)");
}

} // namespace


class tst_PantallaRegistro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modos_data() {
        QTest::addColumn<bool>("existe");
        // keys typed in turn ("N" Ctrl+N, "M" Ctrl+M, "S" Ctrl+Supr, "E" Esc, "R" Enter,
        // "x" a letter typed in the field, "v" the field emptied)
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QMessageBox::StandardButton>("respuesta");
        QTest::addColumn<QStringList>("botones");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QStringList>("cajas");
        const QStringList vistaSin{"cmdNuevo", "cmdSalir"};
        const QStringList vistaCon{"cmdModificar", "cmdEliminar", "cmdSalir"};
        const QStringList edicion{"cmdAceptar", "cmdCancelar"};
        const auto sin = QMessageBox::NoButton;
        QTest::newRow("sin registro") << false << "" << sin << vistaSin << "cmdNuevo" << "" << QStringList();
        QTest::newRow("con registro") << true << "" << sin << vistaCon << "cmdModificar" << "guardado"
                                      << QStringList();
        QTest::newRow("nuevo") << false << "N" << sin << edicion << "txtCampo" << "" << QStringList();
        QTest::newRow("nuevo y Enter guarda") << false << "NxR" << sin << vistaCon << "cmdModificar"
                                              << "x" << QStringList();
        QTest::newRow("Enter sin dato avisa y sigue") << false << "NR" << sin << edicion << "txtCampo"
                                                      << "" << QStringList{"Falta el campo."};
        // With nothing typed Esc is Cancelar; with something typed it asks first, No by default.
        const QStringList pregunta{
            "Hay datos sin grabar en «Prueba». ¿Desea salir sin grabarlos?"};
        QTest::newRow("Esc sin teclear cancela") << true << "ME" << sin << vistaCon
                                                 << "cmdModificar" << "guardado" << QStringList();
        QTest::newRow("Esc con lo tecleado, sí, cancela")
            << true << "MvxE" << QMessageBox::Yes << vistaCon << "cmdModificar" << "guardado"
            << pregunta;
        QTest::newRow("Esc con lo tecleado, no, lo conserva")
            << true << "MvxE" << QMessageBox::No << edicion << "txtCampo" << "guardado" << pregunta;
        QTest::newRow("Esc con lo tecleado en uno nuevo, por defecto no")
            << false << "NxE" << sin << edicion << "txtCampo" << "" << pregunta;
        QTest::newRow("eliminar, sí") << true << "S" << QMessageBox::Yes << vistaSin << "cmdNuevo"
                                      << "" << QStringList{"¿ Desea eliminar la prueba?"};
        QTest::newRow("eliminar, no") << true << "S" << QMessageBox::No << vistaCon << "cmdModificar"
                                      << "guardado" << QStringList{"¿ Desea eliminar la prueba?"};
        QTest::newRow("Ctrl+M sin registro no hace nada") << false << "M" << sin << vistaSin
                                                          << "cmdNuevo" << "" << QStringList();
    }

    void modos() {
        QFETCH(bool, existe);
        QFETCH(QString, teclas);
        QFETCH(QMessageBox::StandardButton, respuesta);
        QFETCH(QStringList, botones);
        QFETCH(QString, foco);
        QFETCH(QString, guardado);
        QFETCH(QStringList, cajas);
        UiCajas ui;
        if (respuesta != QMessageBox::NoButton)
            ui.Responder(respuesta);
        PantallaPrueba p(existe);
        p.show();
        QApplication::setActiveWindow(&p);
        for (const QChar t : teclas) {
            QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : &p;
            switch (t.unicode()) {
            case 'N': QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier); break;
            case 'M': QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier); break;
            case 'S': QTest::keyClick(w, Qt::Key_Delete, Qt::ControlModifier); break;
            case 'E': QTest::keyClick(w, Qt::Key_Escape); break;
            case 'R': QTest::keyClick(w, Qt::Key_Return); break;
            case 'v': p.campo->clear(); break;
            default: QTest::keyClicks(w, QString(t)); break;
            }
        }
        QCOMPARE(Pantallas::BotonesVisibles(p), botones);
        QCOMPARE(Foco(), foco);
        QCOMPARE(p.guardado, guardado);
        QCOMPARE(ui.Textos(), cajas);
        QVERIFY(p.isVisible());
        // Kept or undone, never half: the field shows the typing while editing.
        if (botones == QStringList{"cmdAceptar", "cmdCancelar"} && teclas.contains(u'x'))
            QVERIFY(p.campo->text().endsWith(u'x'));
    }

    // The window's close while editing: with something typed it asks first (No by default,
    // the screen and the typing stay); agreed, the typing is undone and the screen closes.
    // With nothing typed, it closes without a question.
    void cerrarLaVentanaEditando_data() {
        QTest::addColumn<bool>("teclear");
        QTest::addColumn<QMessageBox::StandardButton>("respuesta");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("con lo tecleado, por defecto no") << true << QMessageBox::NoButton << false;
        QTest::newRow("con lo tecleado, sí") << true << QMessageBox::Yes << true;
        QTest::newRow("sin teclear") << false << QMessageBox::NoButton << true;
    }
    void cerrarLaVentanaEditando() {
        QFETCH(bool, teclear);
        QFETCH(QMessageBox::StandardButton, respuesta);
        QFETCH(bool, cierra);
        UiCajas ui;
        if (respuesta != QMessageBox::NoButton)
            ui.Responder(respuesta);
        PantallaPrueba p(true);
        p.show();
        QApplication::setActiveWindow(&p);
        Pantallas::Clic(p, "cmdModificar");
        if (teclear)
            QTest::keyClicks(p.campo, "nuevo");
        QCOMPARE(p.close(), cierra);
        QCOMPARE(p.isVisible(), !cierra);
        QCOMPARE(ui.Textos(),
                 teclear ? QStringList{"Hay datos sin grabar en «Prueba». ¿Desea salir sin "
                                       "grabarlos?"}
                         : QStringList());
        if (teclear)
            QCOMPARE(ui.Ultima().predeterminado, QMessageBox::No);
        QCOMPARE(p.guardado, QStringLiteral("guardado"));
        if (cierra)
            QCOMPARE(p.campo->text(), QStringLiteral("guardado"));
        else
            QVERIFY(p.campo->text().contains(QStringLiteral("nuevo")));
        QCOMPARE(p.EnEdicion(), !cierra);
    }

    void vestidaYNombrada() {
        UiCajas ui;
        PantallaPrueba p(false);
        QCOMPARE(p.accessibleName(), QStringLiteral("Prueba"));
        QCOMPARE(p.campo->accessibleName(), QStringLiteral("Campo"));
        QCOMPARE(Pantallas::Hijo<QPushButton>(p, "cmdNuevo")->toolTip(),
                 QStringLiteral("Nuevo (Ctrl + N)"));
        QVERIFY(Pantallas::Hijo<QPushButton>(p, "cmdNuevo")->text().isEmpty());
        QVERIFY(Pantallas::Hijo(p, "PicBarra"));
        // Exit closes the screen, rejected
        p.show();
        Pantallas::Clic(p, "cmdSalir");
        QVERIFY(!p.isVisible());
        QCOMPARE(p.result(), int(QDialog::Rejected));
    }

    // The side bar shorter than its picture shows the picture's foot (the program's name),
    // whatever the densities of the picture and of the screen (this test also runs on dense
    // screens): a picture of 48 x 400 points, its foot (the last 100 points) blue and the
    // rest green, in a bar 150 points tall.
    void barraMuestraSuPie_data() {
        QTest::addColumn<qreal>("densidad");
        QTest::newRow("100 %") << qreal(1);
        QTest::newRow("150 %") << qreal(1.5);
        QTest::newRow("200 %") << qreal(2);
    }
    void barraMuestraSuPie() {
        QFETCH(qreal, densidad);
        QPixmap imagen((QSizeF(48, 400) * densidad).toSize());
        imagen.fill(Qt::green);
        {
            QPainter p(&imagen);
            p.fillRect(QRectF(0, 300 * densidad, 48 * densidad, 100 * densidad), Qt::blue);
        }
        imagen.setDevicePixelRatio(densidad);
        BarraLateral barra;
        barra.setPixmap(imagen);
        barra.resize(48, 150);
        const QImage vista = barra.grab().toImage();
        const qreal r = vista.devicePixelRatio();
        const auto color = [&](int y) { return vista.pixelColor(qRound(24 * r), qRound(y * r)); };
        QCOMPARE(color(10), QColor(Qt::green));
        QCOMPARE(color(45), QColor(Qt::green));
        QCOMPARE(color(55), QColor(Qt::blue));
        QCOMPARE(color(145), QColor(Qt::blue));
    }

    // A bar taller than its picture starts at the top of the content all the same: the
    // picture's plain top (its first row, red here) is drawn on up to the top.
    void barraLlegaArriba_data() { barraMuestraSuPie_data(); }
    void barraLlegaArriba() {
        QFETCH(qreal, densidad);
        QPixmap imagen((QSizeF(48, 400) * densidad).toSize());
        imagen.fill(Qt::green);
        {
            QPainter p(&imagen);
            p.fillRect(QRectF(0, 0, 48 * densidad, 1), Qt::red);
            p.fillRect(QRectF(0, 300 * densidad, 48 * densidad, 100 * densidad), Qt::blue);
        }
        imagen.setDevicePixelRatio(densidad);
        BarraLateral barra;
        barra.setPixmap(imagen);
        barra.resize(48, 600);
        const QImage vista = barra.grab().toImage();
        const qreal r = vista.devicePixelRatio();
        const auto color = [&](int y) { return vista.pixelColor(qRound(24 * r), qRound(y * r)); };
        QCOMPARE(color(0), QColor(Qt::red));
        QCOMPARE(color(150), QColor(Qt::red));
        QCOMPARE(color(250), QColor(Qt::green));
        QCOMPARE(color(550), QColor(Qt::blue));
    }

    void escEnVistaSale() {
        UiCajas ui;
        PantallaPrueba p(true);
        p.show();
        QApplication::setActiveWindow(&p);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!p.isVisible());
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QCOMPARE(p.guardado, QStringLiteral("guardado"));
    }
};

QTEST_MAIN(tst_PantallaRegistro)
#include "tst_PantallaRegistro.moc"
