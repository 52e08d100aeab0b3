// The report and notes text screen driven as a user would, against a temporary installation.
#include "Pantallas.h"
#include "UiCajas.h"
#include "Instalacion.h"
#include "state/modPrincipal.h"
#include "report_books/clsNotas.h"
#include "report_books/frmCausas.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <memory>

using modPrincipal::BaseDatos;

namespace {

// The NOTAS rows the tests insert use this CUIT with period 2004, sequence 1 and balance type 1,
// the values initTestCase sets as current.
const QString kCuit = QStringLiteral("20274589133");

using Pantallas::Hijo;

// Returns false when the button is hidden or disabled, so QVERIFY(Clic(...)) also checks the
// button is available in the current mode.
bool Clic(QWidget& d, const QString& nombre) {
    QWidget* w = Hijo(d, nombre);
    if (!w->isVisible() || !w->isEnabled())
        return false;
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
}

QPlainTextEdit* Area(QWidget& d) {
    return Hijo<QPlainTextEdit>(d, QStringLiteral("rtbDetalle"));
}

// Lists the visible buttons in a fixed order, so it can be compared with the expected sets below.
QStringList BotonesVisibles(QWidget& d) {
    QStringList r;
    for (const char* b : {"cmdNuevo", "cmdImportar", "cmdModificar", "cmdEliminar", "cmdAceptar",
                          "cmdCancelar", "cmdSalir"})
        if (Hijo(d, QLatin1String(b))->isVisible())
            r << QLatin1String(b);
    return r;
}

// The buttons of the three modes: viewing with no text, viewing with text, and editing.
const QStringList kVistaSinTexto{"cmdNuevo", "cmdImportar", "cmdSalir"};
const QStringList kVistaConTexto{"cmdModificar", "cmdEliminar", "cmdSalir"};
const QStringList kEdicion{"cmdAceptar", "cmdCancelar"};

// The text of the working copy, rows joined in order.
QString Copia() {
    QSqlQuery q =
        BaseDatos->Ejecutar(QStringLiteral("SELECT DETALLE FROM NOTASTEMP ORDER BY ORDEN"));
    QString t;
    while (q.next())
        t += q.value(0).toString();
    return t;
}

int FilasCopia() {
    return BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM NOTASTEMP")).toInt();
}

using Pantallas::Teclear;

} // namespace

// Drives frmCausas with real widgets against one installation made in initTestCase; message boxes
// go to UiCajas, which records their text and can be given an answer, and the open-file dialog is
// replaced by a callback.
class TestFrmCausas : public QObject {
    Q_OBJECT
    std::unique_ptr<Instalacion> inst;
    std::unique_ptr<UiCajas> cajas;
    QString elegido;    // what the open-file dialog answers
    QStringList pedido; // title, folder and filter it was shown with

    // Each test opens its own screen on the global connection and current key; it is shown so
    // visibility checks and clicks work.
    std::unique_ptr<frmCausas> Abrir() {
        auto f = std::make_unique<frmCausas>(nullptr, *modPrincipal::BaseDatos,
                                             modPrincipal::ClaveActual());
        f->show();
        return f;
    }

    // Writes the bytes as notas.txt in the installation folder, truncating any earlier file, and
    // returns the path for the dialog to answer.
    QString Archivo(const QByteArray& bytes) {
        const QString ruta = inst->raiz() + QStringLiteral("/notas.txt");
        QFile a(ruta);
        a.open(QIODevice::WriteOnly | QIODevice::Truncate);
        a.write(bytes);
        return ruta;
    }

private slots:
    // The current taxpayer and declaration are set before any screen opens; the help display is
    // replaced by a callback that does nothing.
    void initTestCase() {
        inst = std::make_unique<Instalacion>();
        inst->Preparar(kCuit);
        Ayuda::FijarMostrador([](int) {});
        modPrincipal::CuitActual = kCuit;
        modPrincipal::PeriodoActual = 2004;
        modPrincipal::SecuenciaActual = 1;
        modPrincipal::TipoBalanceActual = 1;
    }
    // NOTAS and the working copy are emptied before every test, and a fresh UiCajas records only
    // this test's messages. The dialog callback stores its arguments in pedido and answers
    // elegido, empty unless the test sets it, like a cancelled dialog.
    void init() {
        BaseDatos->Ejecutar(QStringLiteral("DELETE FROM NOTAS"));
        clsNotas::BorrarCopia(*modPrincipal::BaseDatos);
        cajas = std::make_unique<UiCajas>();
        pedido.clear();
        elegido.clear();
        Dialogos::FijarElectorArchivo(
            [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
                pedido = QStringList{titulo, carpeta, filtro};
                return elegido;
            });
    }
    // The dialog hook is cleared and the recorder dropped after each test, so neither outlives it.
    void cleanup() {
        Dialogos::FijarElectorArchivo({});
        cajas.reset();
    }
    void cleanupTestCase() { inst.reset(); }

    // A screen with no stored text is read-only and offers Nuevo, Importar and Salir; help topic
    // 27 belongs to the screen and 12 to the import button.
    void abrirSinTexto() {
        auto f = Abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral(" Observaciones"));
        QCOMPARE(Hijo<QLabel>(*f, "lblCausa")->text(), QStringLiteral("INFORME DEL AUDITOR Y"));
        QCOMPARE(Hijo<QLabel>(*f, "Label1")->text(),
                 QStringLiteral("NOTAS A LOS ESTADOS CONTABLES"));
        QCOMPARE(BotonesVisibles(*f), kVistaSinTexto);
        QVERIFY(Area(*f)->isReadOnly());
        QCOMPARE(Area(*f)->toPlainText(), QString());
        QCOMPARE(Hijo(*f, "cmdImportar")->toolTip(), QStringLiteral("Importar (Ctrl + I)"));
        QCOMPARE(Ayuda::TemaDe(f.get()), 27);
        QCOMPARE(Ayuda::TemaDe(Hijo(*f, "cmdImportar")), 12);
    }

    // The two 2004 rows join by ORDEN and the stored \r\n shows as one line break; the 2005 row
    // belongs to another period and is not shown.
    void abrirConTextoGuardado() {
        BaseDatos->Ejecutar(QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 2, 'fin'), "
                                           "(?, 2004, 1, 1, 1, 'uno\r\ndos '), "
                                           "(?, 2005, 1, 1, 1, 'otro')"),
                            {kCuit, kCuit, kCuit});
        auto f = Abrir();
        QCOMPARE(Area(*f)->toPlainText(), QStringLiteral("uno\ndos fin"));
        QCOMPARE(BotonesVisibles(*f), kVistaConTexto);
        QVERIFY(Area(*f)->isReadOnly());
    }

    // Aceptar writes the working copy with the break stored as \r\n but leaves NOTAS empty, and
    // the screen returns to read-only view.
    void nuevoTextoVaALaCopia() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        QCOMPARE(BotonesVisibles(*f), kEdicion);
        QVERIFY(!Area(*f)->isReadOnly());
        Teclear(Area(*f), QStringLiteral("Año €"));
        QTest::keyClick(Area(*f), Qt::Key_Return);
        QTest::keyClicks(Area(*f), QStringLiteral("fin"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        QCOMPARE(Copia(), QStringLiteral("Año €\r\nfin"));
        QCOMPARE(BotonesVisibles(*f), kVistaConTexto);
        QVERIFY(Area(*f)->isReadOnly());
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM NOTAS")).toInt(), 0);
    }

    // Accepting an empty area shows no message, writes nothing and stays in editing mode.
    void areaVaciaNoHaceNada() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos(), QStringList());
        QCOMPARE(BotonesVisibles(*f), kEdicion);
        QCOMPARE(FilasCopia(), 0);
    }

    // At 64500 characters no message appears and one more warns; either way the text is cut to
    // 64500, which fills 323 rows of 200, and the screen returns to view.
    void largoMaximo_data() {
        QTest::addColumn<int>("largo");
        QTest::addColumn<bool>("mensaje");
        QTest::newRow("64500") << 64500 << false;
        QTest::newRow("64501") << 64501 << true;
    }
    void largoMaximo() {
        QFETCH(int, largo);
        QFETCH(bool, mensaje);
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        QString texto;
        for (int i = 0; i < largo; ++i)
            texto += QChar(u'a' + i % 26);
        Area(*f)->setPlainText(texto); // as a paste
        QVERIFY(Clic(*f, "cmdAceptar"));
        if (mensaje) {
            QCOMPARE(cajas->Textos(),
                     QStringList{QStringLiteral("El texto ingresado supera el máximo permitido.")});
            QCOMPARE(cajas->Ultima().titulo, QStringLiteral("Atención"));
        } else {
            QCOMPARE(cajas->Textos(), QStringList());
        }
        QCOMPARE(Copia(), texto.left(64500));
        QCOMPARE(Area(*f)->toPlainText(), texto.left(64500));
        QCOMPARE(FilasCopia(), 323);
        QCOMPARE(BotonesVisibles(*f), kVistaConTexto);
    }

    // 64499 characters plus a break count as 64501 because the break is stored as \r\n, so the
    // warning appears and the whole break is dropped.
    void losSaltosCuentanDos() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdNuevo"));
        Area(*f)->setPlainText(QString(64499, QLatin1Char('x')) + QLatin1Char('\n'));
        QVERIFY(Clic(*f, "cmdAceptar"));
        QCOMPARE(cajas->Textos().size(), 1);
        QCOMPARE(Copia(), QString(64499, QLatin1Char('x'))); // never half a line break
    }

    // Cancelar restores the stored text in the area and the copy and returns to view with text.
    void cancelarVuelveAlTexto() {
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 1, 'guardado')"), {kCuit});
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdModificar"));
        QTest::keyClicks(Area(*f), QStringLiteral("otra cosa"));
        QVERIFY(Clic(*f, "cmdCancelar"));
        QCOMPARE(Area(*f)->toPlainText(), QStringLiteral("guardado"));
        QCOMPARE(BotonesVisibles(*f), kVistaConTexto);
        QCOMPARE(Copia(), QStringLiteral("guardado"));
    }

    // Esc and the window's close with a typed paragraph ask before it is lost, No by default;
    // Yes undoes it. Esc with nothing typed is Cancelar.
    void salirConTextoTecleado_data() {
        QTest::addColumn<bool>("esc"); // Esc, else the window's close
        QTest::addColumn<bool>("teclear");
        QTest::addColumn<QMessageBox::StandardButton>("respuesta");
        // With NoButton no answer is given, so the dialog's default decides. pierde is true when
        // nothing was typed or Yes was chosen.
        const auto sin = QMessageBox::NoButton;
        QTest::newRow("Esc, por defecto no") << true << true << sin;
        QTest::newRow("Esc, sí") << true << true << QMessageBox::Yes;
        QTest::newRow("Esc sin teclear") << true << false << sin;
        QTest::newRow("cierre, por defecto no") << false << true << sin;
        QTest::newRow("cierre, sí") << false << true << QMessageBox::Yes;
    }
    void salirConTextoTecleado() {
        QFETCH(bool, esc);
        QFETCH(bool, teclear);
        QFETCH(QMessageBox::StandardButton, respuesta);
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 1, 'guardado')"), {kCuit});
        auto f = Abrir();
        if (respuesta != QMessageBox::NoButton)
            cajas->Responder(respuesta);
        QVERIFY(Clic(*f, "cmdModificar"));
        const QString parrafo = QStringLiteral("Un párrafo entero tecleado.");
        if (teclear)
            Teclear(Area(*f), parrafo);
        if (esc)
            QTest::keyClick(Area(*f), Qt::Key_Escape);
        else
            f->close();
        // When the paragraph is lost, Esc keeps the window open but out of editing while the close
        // hides it, so "cierre, sí" expects isVisible false; otherwise the window stays in editing
        // with the paragraph.
        const bool pierde = !teclear || respuesta == QMessageBox::Yes;
        QCOMPARE(cajas->Textos(),
                 teclear ? QStringList{QStringLiteral("Hay datos sin grabar en «Observaciones». ¿Desea salir sin grabarlos?")}
                         : QStringList());
        if (teclear)
            QCOMPARE(cajas->Ultima().predeterminado, QMessageBox::No);
        if (pierde) {
            QCOMPARE(f->isVisible(), esc);
            QVERIFY(!f->EnEdicion());
            QCOMPARE(Area(*f)->toPlainText(), QStringLiteral("guardado"));
        } else {
            QVERIFY(f->isVisible());
            QCOMPARE(BotonesVisibles(*f), kEdicion);
            QVERIFY(Area(*f)->toPlainText().contains(parrafo));
        }
    }

    // RespuestaSiNo supplies the si column for both answers.
    void eliminar_data() { Pantallas::RespuestaSiNo(); }
    void eliminar() {
        QFETCH(bool, si);
        BaseDatos->Ejecutar(
            QStringLiteral("INSERT INTO NOTAS VALUES (?, 2004, 1, 1, 1, 'guardado')"), {kCuit});
        auto f = Abrir();
        // Yes empties both the area and the copy and shows the buttons for no text; No leaves
        // everything as stored.
        cajas->Responder(si ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(Clic(*f, "cmdEliminar"));
        QCOMPARE(cajas->Textos(),
                 QStringList{QStringLiteral("¿ Desea eliminar las observaciones ingresadas?")});
        QCOMPARE(cajas->Ultima().titulo, QStringLiteral("Eliminar"));
        QCOMPARE(Area(*f)->toPlainText(), si ? QString() : QStringLiteral("guardado"));
        QCOMPARE(Copia(), si ? QString() : QStringLiteral("guardado"));
        QCOMPARE(BotonesVisibles(*f), si ? kVistaSinTexto : kVistaConTexto);
        // Stored text only changes when the report is accepted.
        QCOMPARE(BaseDatos->Valor(QStringLiteral("SELECT count(*) FROM NOTAS")).toInt(), 1);
    }

    // A file with NUL or control bytes, one that decodes as neither UTF-8 nor Windows-1252, or
    // UTF-16 of odd length, five bytes here, is refused as not text; 4 × 64500 + 1 = 258001 bytes
    // is refused for size.
    void importar_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texto"); // what the area shows; empty when refused
        QTest::addColumn<QString>("mensaje");
        const QString noEsTexto =
            QStringLiteral("El archivo elegido no es un archivo de texto: no se puede importar.");
        QTest::newRow("UTF-8") << QByteArray("A\xC3\xB1o \xE2\x82\xAC caf\xC3\xA9\nfin")
                               << QStringLiteral("Año € café\nfin") << QString();
        QTest::newRow("UTF-8 con marca") << QByteArray("\xEF\xBB\xBF\xC3\x91"
                                                       "and\xC3\xBA")
                                         << QStringLiteral("Ñandú") << QString();
        QTest::newRow("Windows-1252") << QByteArray("A\xF1o \x80 caf\xE9\r\nfin\t\x93x\x94")
                                      << QStringLiteral("Año € café\nfin\t“x”") << QString();
        QTest::newRow("con NUL") << QByteArray("abc\0def", 7) << QString() << noEsTexto;
        QTest::newRow("con controles") << QByteArray("abc\x01\x02") << QString() << noEsTexto;
        QTest::newRow("ni UTF-8 ni Windows-1252")
            << QByteArray("caf\xE9 \x81") << QString() << noEsTexto;
        QTest::newRow("UTF-16 LE con marca")
            << QByteArray("\xFF\xFE" "A\0\xF1\0o\0 \0\xAC\x20\n\0", 14)
            << QStringLiteral("Año €\n") << QString();
        QTest::newRow("UTF-16 BE con marca")
            << QByteArray("\xFE\xFF" "\0A\0\xF1\0o\0 \x20\xAC\0\n", 14)
            << QStringLiteral("Año €\n") << QString();
        QTest::newRow("UTF-16 con controles")
            << QByteArray("\xFF\xFE" "A\0\x01\0", 6) << QString() << noEsTexto;
        QTest::newRow("UTF-16 de largo impar")
            << QByteArray("\xFF\xFE" "A\0B", 5) << QString() << noEsTexto;
        QTest::newRow("demasiado grande")
            << QByteArray(4 * 64500 + 1, 'a') << QString()
            << QStringLiteral("El archivo es demasiado grande para importarlo: el texto admite "
                              "hasta 64500 caracteres.");
    }
    // An accepted import puts the screen in editing with the decoded text, and only Aceptar writes
    // it to the copy with each \n turned into \r\n; a refusal leaves the area empty, the view
    // without text and no copy rows.
    void importar() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        auto f = Abrir();
        elegido = Archivo(bytes);
        QVERIFY(Clic(*f, "cmdImportar"));
        QCOMPARE(pedido.value(0), QStringLiteral("Importar"));
        QCOMPARE(pedido.value(2), QStringLiteral("Archivos TXT (*.txt)"));
        if (mensaje.isEmpty()) {
            QCOMPARE(cajas->Textos(), QStringList());
            QCOMPARE(Area(*f)->toPlainText(), texto);
            QCOMPARE(BotonesVisibles(*f), kEdicion);
            QVERIFY(Clic(*f, "cmdAceptar"));
            QCOMPARE(Copia(), QString(texto).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        } else {
            QCOMPARE(cajas->Textos(), QStringList{mensaje});
            QCOMPARE(Area(*f)->toPlainText(), QString());
            QCOMPARE(BotonesVisibles(*f), kVistaSinTexto);
            QCOMPARE(FilasCopia(), 0);
        }
    }

    // The dialog opens in the documents folder the first time, then where the user last
    // imported from; a folder that is gone is not proposed.
    void importarAbreDondeElUltimo() {
        // The stored folder is removed so the first import starts afresh; if the documents folder
        // does not exist the home folder is expected instead.
        QSettings().remove(QStringLiteral("Carpetas/Importar"));
        QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(documentos).isDir())
            documentos = QDir::homePath();
        // A file chosen there, even one too large to import, makes its folder the next one.
        QTemporaryDir otra;
        const QString archivo = otra.filePath(QStringLiteral("notas.txt"));
        {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4 * 64500 + 1, 'a'));
        }
        // The first import opens in documents, and choosing the too-large file is refused but
        // remembers its folder. The second, cancelled, opens there; once that folder is removed
        // the third goes back to documents.
        auto f = Abrir();
        elegido = archivo;
        QVERIFY(Clic(*f, "cmdImportar"));
        QCOMPARE(pedido.value(1), documentos);
        QCOMPARE(BotonesVisibles(*f), kVistaSinTexto);
        elegido.clear();
        QVERIFY(Clic(*f, "cmdImportar"));
        QCOMPARE(pedido.value(1), otra.path());
        QVERIFY(otra.remove());
        QVERIFY(Clic(*f, "cmdImportar"));
        QCOMPARE(pedido.value(1), documentos);
        // The setting is removed again so it does not reach later runs.
        QSettings().remove(QStringLiteral("Carpetas/Importar"));
    }

    // With elegido empty the dialog acts as cancelled: no message and the view is unchanged.
    void importarCanceladoVuelveAVista() {
        auto f = Abrir();
        QVERIFY(Clic(*f, "cmdImportar"));
        QCOMPARE(pedido.value(0), QStringLiteral("Importar"));
        QCOMPARE(cajas->Textos(), QStringList());
        QCOMPARE(BotonesVisibles(*f), kVistaSinTexto);
    }

    // A path that does not exist gives one ERROR box whose text starts with the error sentence.
    void importarUnArchivoQueNoSeLee() {
        auto f = Abrir();
        elegido = inst->raiz() + QStringLiteral("/no-existe.txt");
        QVERIFY(Clic(*f, "cmdImportar"));
        QCOMPARE(cajas->Textos().size(), 1);
        QCOMPARE(cajas->Ultima().titulo, QStringLiteral("ERROR"));
        QVERIFY(cajas->Ultima().texto.startsWith(QStringLiteral("Ha ocurrido el error ")));
        QCOMPARE(BotonesVisibles(*f), kVistaSinTexto);
    }
    // What is not a regular file is refused before it is opened or read: a pipe would
    // block the screen for ever, /dev/zero never ends.
    void importarLoQueNoEsUnArchivo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("carpeta") << "carpeta"
            << QStringLiteral("Lo elegido es una carpeta, no un archivo de texto: no se puede "
                              "importar.");
        QTest::newRow("/dev/zero") << "dispositivo"
            << QStringLiteral("Lo elegido es un dispositivo, no un archivo de texto: no se "
                              "puede importar.");
        QTest::newRow("tubería notas.txt") << "tuberia"
            << QStringLiteral("Lo elegido es una tubería o un conector, no un archivo de texto: "
                              "no se puede importar.");
        QTest::newRow("no existe") << "falta"
            << QStringLiteral("Ha ocurrido el error 2 con la siguiente descripción : \n\r"
                              "El archivo elegido no existe.");
    }
    // The folder and the pipe are created under the installation folder, the pipe by mkfifo with
    // mode 0600; the device case uses /dev/zero itself and the missing case creates nothing. Each
    // gives its message, an empty area and no copy rows.
    void importarLoQueNoEsUnArchivo() {
        QFETCH(QString, tipo);
        QFETCH(QString, mensaje);
        auto f = Abrir();
        const QString ruta = inst->raiz() + QStringLiteral("/notas-") + tipo + QStringLiteral(".txt");
        if (tipo == QStringLiteral("carpeta"))
            QVERIFY(QDir().mkpath(ruta));
        else if (tipo == QStringLiteral("tuberia"))
            QVERIFY(::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0);
        elegido = tipo == QStringLiteral("dispositivo") ? QStringLiteral("/dev/zero") : ruta;
        QVERIFY(Clic(*f, "cmdImportar"));
        QCOMPARE(cajas->Textos(), QStringList{mensaje});
        QCOMPARE(Area(*f)->toPlainText(), QString());
        QCOMPARE(BotonesVisibles(*f), kVistaSinTexto);
        QCOMPARE(FilasCopia(), 0);
    }
};

QTEST_MAIN(TestFrmCausas)
#include "tst_frmCausas.moc"
