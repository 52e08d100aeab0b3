// The application object as the program builds it (main's Aplicacion, and nothing of the test
// support, whose helpers would load Qt's Spanish catalogue on their own): a standard box of
// the program shows its buttons in Spanish.
#include "app/Aplicacion.h"
#include "ui/Dialogos.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class tst_Aplicacion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void botonesEstandarEnCastellano() {
        QStringList botones;
        bool vista = false;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caja);
            vista = true;
            for (QAbstractButton* b : caja->buttons())
                botones << b->text().remove(QLatin1Char('&'));
            caja->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(Dialogos::MostrarCaja({QMessageBox::Question, QStringLiteral("Velmora"),
                                        QStringLiteral("¿Desea continuar?"),
                                        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok}),
                 QMessageBox::Cancel);
        QVERIFY(vista);
        botones.sort();
        const QStringList esperados{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")};
        QVERIFY2(botones == esperados,
                 qPrintable(QStringLiteral("los botones estándar de las cajas del programa dicen "
                                           "\"%1\" y no \"Aceptar\"/\"Cancelar\": el programa no "
                                           "cargó el catálogo de Qt en castellano")
                                .arg(botones.join(QStringLiteral("\", \"")))));
    }
};

int main(int argc, char* argv[]) {
    Aplicacion app(argc, argv);
    tst_Aplicacion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_Aplicacion.moc"
