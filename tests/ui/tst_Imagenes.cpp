#include "ui/Imagenes.h"

#include <QtTest>

// Every picture key has a drawing of its own, sharp at normal and double pixel ratio.
class tst_Imagenes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void claves();
    void iconos_data();
    void iconos();
    void barraYPrograma();
    void claveDesconocida();
    void estadosDifierenPorLaForma();
};

void tst_Imagenes::claves() {
    const QStringList esperadas = {
        "agregar", "anterior",      "siguiente",  "final",   "inicio",    "modificar", "eliminar",
        "aceptar", "exportar",      "cancelar",   "salir",   "consultar", "detallar",  "importar",
        "copiar",  "eliminartodos", "formulario", "generar", "imprimir",  "lleno",     "vacio",
        "causa",   "arriba",        "abajo",      "lt"};
    QCOMPARE(Imagenes::Claves(), esperadas);
}

void tst_Imagenes::iconos_data() {
    QTest::addColumn<QString>("clave");
    for (const QString& c : Imagenes::Claves())
        QTest::newRow(qPrintable(c)) << c;
    QTest::newRow("cerrado") << "cerrado";
    QTest::newRow("abierto") << "abierto";
    QTest::newRow("incompleto") << "incompleto";
    QTest::newRow("revisar") << "revisar";
    // The message boxes' pictures.
    for (const char* clave : {"informacion", "pregunta", "advertencia", "error"})
        QTest::newRow(clave) << clave;
}

void tst_Imagenes::iconos() {
    QFETCH(QString, clave);
    const QIcon icono = Imagenes::Icono(clave);
    QVERIFY(!icono.isNull());
    // Drawn at 64 pixels, not blown up from a small one.
    const QPixmap doble = icono.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(doble.size(), QSize(64, 64));
    QCOMPARE(doble.devicePixelRatio(), 2.0);
    QVERIFY(icono.availableSizes().contains(QSize(64, 64)));
    QVERIFY(icono.availableSizes().contains(QSize(16, 16)));
    // Case does not matter, and no two keys share a drawing.
    QCOMPARE(Imagenes::Icono(clave.toUpper()).pixmap(32).toImage(), icono.pixmap(32).toImage());
    for (const QString& otra : Imagenes::Claves())
        if (otra != clave)
            QVERIFY2(Imagenes::Icono(otra).pixmap(32).toImage() != icono.pixmap(32).toImage(),
                     qPrintable(otra));
}

void tst_Imagenes::barraYPrograma() {
    const QPixmap barra = Imagenes::BarraLateral();
    QVERIFY(!barra.isNull());
    QCOMPARE(barra.deviceIndependentSize().toSize(), QSize(48, 400));
    QVERIFY(barra.height() > barra.width());
    const QIcon programa = Imagenes::IconoPrograma();
    QVERIFY(!programa.isNull());
    QVERIFY(programa.availableSizes().contains(QSize(256, 256)));
    QVERIFY(programa.availableSizes().contains(QSize(16, 16)));
}

void tst_Imagenes::claveDesconocida() {
    QVERIFY(Imagenes::Icono(QStringLiteral("nada")).isNull());
}

// The tree's four states (the fourth, a section copied and not reviewed yet) read apart
// without their colours: their outlines (what is drawn at all, whatever the colour) differ
// in a twentieth of the picture at least.
void tst_Imagenes::estadosDifierenPorLaForma() {
    auto forma = [](const QString& clave) {
        const QImage img = Imagenes::Icono(clave).pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(
            QImage::Format_ARGB32);
        QList<bool> mascara;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                mascara << (qAlpha(img.pixel(x, y)) > 128);
        return mascara;
    };
    const QStringList estados = {"lleno", "incompleto", "vacio", "revisar"};
    for (const QString& a : estados)
        for (const QString& b : estados) {
            if (a >= b)
                continue;
            const QList<bool> ma = forma(a), mb = forma(b);
            QCOMPARE(ma.size(), 32 * 32);
            int distintos = 0;
            for (int i = 0; i < ma.size(); ++i)
                distintos += ma[i] != mb[i];
            QVERIFY2(distintos > 32 * 32 / 20, qPrintable(QStringLiteral("%1 / %2: %3 píxeles")
                                                             .arg(a, b)
                                                             .arg(distintos)));
        }
}

QTEST_MAIN(tst_Imagenes)
#include "tst_Imagenes.moc"
