// The standard dialogs the program shows (open, folder, save as PDF) and the message boxes'
// buttons speak Spanish: Qt's own texts come from its Spanish catalogue, which the program
// loads at start-up. Every text a user can read on them is gathered (labels, buttons and
// their tooltips, the columns and places of the file lists, the lists' entries, the title)
// and none may hold an English word, nor a word of Spain's Spanish that the program's own
// catalogue replaces ("fichero", "directorio"): the user reads "archivo" and "carpeta".
#include "printing/Impresora.h"
#include "ui/Dialogos.h"
#include "ui/Idioma.h"
#include "ui/Imagenes.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {

// Words of Qt's English dialogs that no Spanish text of them carries.
const QStringList kIngles = {
    "open",   "save",  "cancel",   "look",    "file",     "files",     "name",  "size",
    "type",   "date",  "modified", "computer", "back",    "forward",   "parent", "directory",
    "folder", "new",   "create",   "list",    "detail",   "detailed",  "view",  "choose",
    "ok",     "yes",   "retry",    "all",     "recent",   "places",    "delete", "rename",
    "show",   "hidden", "abort",   "ignore",  "close",    "apply",     "help",  "discard",
    "reset",  "restore", "defaults"};

// Words of Qt's catalogue from Spain that read foreign to the program's users.
const QStringList kDeEspana = {"fichero", "ficheros", "directorio", "directorios", "introduzca",
                               "pulsar", "pulse"};

QStringList Palabras(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('&'));
    static const QRegularExpression separador(QStringLiteral("[^\\p{L}]+"));
    return t.split(separador, Qt::SkipEmptyParts);
}

// Every text of the window that a user can read, with where it was found.
QStringList Textos(QWidget* ventana) {
    QStringList t{QStringLiteral("título: ") + ventana->windowTitle()};
    // The file list's context menu ("Mostrar los archivos ocultos", "Nueva carpeta", ...).
    for (QAction* a : ventana->findChildren<QAction*>())
        if (!a->text().isEmpty())
            t << QStringLiteral("acción: ") + a->text();
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana))
            continue;
        if (!w->toolTip().isEmpty())
            t << QStringLiteral("ayuda: ") + w->toolTip();
        if (auto* l = qobject_cast<QLabel*>(w))
            t << QStringLiteral("etiqueta: ") + l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            t << QStringLiteral("botón: ") + b->text();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                t << QStringLiteral("lista: ") + c->itemText(i);
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(v->rootIndex()); ++c)
                t << QStringLiteral("columna: ") +
                         m->headerData(c, Qt::Horizontal).toString();
            // The places of the side bar: its entries are few and all of them on view.
            if (w->objectName() == QLatin1String("sidebar"))
                for (int r = 0; r < m->rowCount(); ++r)
                    t << QStringLiteral("lugar: ") + m->index(r, 0).data().toString();
            // The entries of the file list, every column of them.
            if (w->objectName() == QLatin1String("treeView"))
                for (int r = 0; r < m->rowCount(v->rootIndex()); ++r)
                    for (int c = 0; c < m->columnCount(v->rootIndex()); ++c)
                        t << QStringLiteral("celda: ") +
                                 m->index(r, c, v->rootIndex()).data().toString();
        }
    }
    return t;
}

QStringList Con(const QStringList& textos, const QStringList& palabras) {
    QStringList r;
    for (const QString& t : textos) {
        const QString texto = t.mid(t.indexOf(QLatin1Char(':')) + 1);
        for (const QString& p : Palabras(texto))
            if (palabras.contains(p.toLower()))
                r << t;
    }
    r.removeDuplicates();
    return r;
}

QStringList EnIngles(const QStringList& textos) {
    return Con(textos, kIngles);
}

QStringList DeEspana(const QStringList& textos) {
    return Con(textos, kDeEspana);
}

// Runs abrir, which shows a modal dialog; mirar reads it, then it is cancelled.
void Mirar(const std::function<void()>& abrir, const std::function<void(QDialog&)>& mirar) {
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        visto = true;
        mirar(*d);
        d->reject();
    });
    abrir();
    QVERIFY(visto);
}

} // namespace

class tst_DialogosEnCastellano : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A folder with a subfolder and a file, so the lists have entries of every kind.
    QString Carpeta() {
        QDir(dir_.path()).mkpath(QStringLiteral("subcarpeta"));
        QFile f(dir_.filePath(QStringLiteral("notas.txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write("texto");
        return dir_.path();
    }

    // What is wrong with a file dialog: English words, a window larger than the screen, a
    // column of the detailed list narrower than its heading.
    QStringList Faltas(QDialog& d) {
        QStringList f = EnIngles(Textos(&d)) + DeEspana(Textos(&d));
        if (const QScreen* s = d.screen()) {
            const QSize pantalla = s->availableGeometry().size();
            if (d.frameGeometry().width() > pantalla.width() ||
                d.frameGeometry().height() > pantalla.height())
                f << QStringLiteral("ventana de %1x%2 en una pantalla de %3x%4")
                         .arg(d.frameGeometry().width())
                         .arg(d.frameGeometry().height())
                         .arg(pantalla.width())
                         .arg(pantalla.height());
        }
        if (auto* v = d.findChild<QTreeView*>(QStringLiteral("treeView")); v && v->isVisible()) {
            QHeaderView* h = v->header();
            for (int c = 0; c < h->count(); ++c)
                if (!h->isSectionHidden(c) && h->sectionSize(c) < h->sectionSizeHint(c))
                    f << QStringLiteral("columna cortada: %1 (%2 < %3)")
                             .arg(v->model()->headerData(c, Qt::Horizontal).toString())
                             .arg(h->sectionSize(c))
                             .arg(h->sectionSizeHint(c));
        }
        return f;
    }

    // The accept button once a folder's name is typed: Qt turns it into "open the folder".
    static QString AceptarConCarpeta(QDialog& d) {
        auto* nombre = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* botones = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!nombre || !botones || botones->buttons().isEmpty())
            return QStringLiteral("(sin campo o botones)");
        nombre->setText(QStringLiteral("subcarpeta"));
        QAbstractButton* aceptar = botones->button(QDialogButtonBox::Open)
                                       ? botones->button(QDialogButtonBox::Open)
                                       : botones->button(QDialogButtonBox::Save);
        return aceptar ? aceptar->text() : QStringLiteral("(sin botón)");
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(Idioma::CargarTraduccionQt(*qApp),
                 "no se encontró el catálogo de Qt en castellano (qtbase_es.qm)");
        QVERIFY(dir_.isValid());
    }

    void abrirArchivo() {
        QStringList faltas;
        QStringList textos;
        QString conCarpeta;
        Mirar(
            [&] {
                Dialogos::ElegirArchivo(QStringLiteral("Importar texto"), Carpeta(),
                                        QStringLiteral("Archivos de texto (*.txt);;Todos los "
                                                       "archivos (*)"));
            },
            [&](QDialog& d) {
                QTRY_VERIFY(d.findChild<QTreeView*>(QStringLiteral("treeView"))->model()->rowCount(
                                d.findChild<QTreeView*>(QStringLiteral("treeView"))->rootIndex()) >=
                            2);
                faltas = Faltas(d);
                textos = Textos(&d);
                conCarpeta = AceptarConCarpeta(d);
            });
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
        QCOMPARE(conCarpeta, QStringLiteral("&Abrir"));
        // What was read is what the user sees: the list's columns, the places, the buttons.
        for (const char* visto : {"columna: Nombre", "columna: Tamaño", "columna: Tipo",
                                  "lugar: Equipo", "botón: Cancelar", "etiqueta: Buscar en:"})
            QVERIFY2(textos.contains(QString::fromUtf8(visto)), visto);
        // The list's entries: the folder and the file by their Spanish kind, their dates as
        // the program writes dates (no English month).
        for (const char* visto : {"celda: subcarpeta", "celda: Carpeta", "celda: notas.txt",
                                  "celda: Archivo TXT"})
            QVERIFY2(textos.contains(QString::fromUtf8(visto)), qPrintable(textos.join(u'\n')));
        static const QRegularExpression fecha(
            QStringLiteral("^celda: \\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}$"));
        QCOMPARE(textos.filter(fecha).size(), 2);
    }

    void elegirCarpeta() {
        QStringList faltas;
        Mirar([&] { Dialogos::ElegirCarpeta(QStringLiteral("Carpeta de respaldos"), Carpeta()); },
              [&](QDialog& d) { faltas = Faltas(d); });
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }

    // The PDF export's dialog: the program's save dialog, the suggested name in place.
    void exportarPdf() {
        QStringList faltas;
        QString nombre;
        QString conCarpeta;
        Mirar(
            [&] {
                Impresora::ElegirArchivoPdf(QStringLiteral("Exportar PDF"),
                                            Carpeta() + QStringLiteral("/F780.pdf"));
            },
            [&](QDialog& d) {
                faltas = Faltas(d);
                nombre = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                conCarpeta = AceptarConCarpeta(d);
            });
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
        QCOMPARE(nombre, QStringLiteral("F780.pdf"));
        QCOMPARE(conCarpeta, QStringLiteral("&Abrir"));
    }

    // The question the save dialog asks before writing over a file, and the notice the open
    // dialog gives for a name that is not there: "archivo", never "fichero".
    void avisosDelDialogo_data() {
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("reemplazar") << true << "notas.txt"
                                    << "El archivo notas.txt ya existe.\n¿Desea reemplazarlo?";
        QTest::newRow("no está") << false << "falta.txt"
                                 << "falta.txt\nNo se encontró el archivo.\nVerifique que el "
                                    "nombre del archivo sea correcto.";
    }
    void avisosDelDialogo() {
        QFETCH(bool, guardar);
        QFETCH(QString, nombre);
        QFETCH(QString, esperado);
        QString aviso;
        QStringList textosAviso;
        Mirar(
            [&] {
                if (guardar)
                    Impresora::ElegirArchivoPdf(QStringLiteral("Exportar PDF"),
                                                Carpeta() + QStringLiteral("/x.pdf"));
                else
                    Dialogos::ElegirArchivo(QStringLiteral("Importar texto"), Carpeta(),
                                            QStringLiteral("Archivos de texto (*.txt)"));
            },
            [&](QDialog& d) {
                d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(nombre);
                QTimer::singleShot(0, [&] {
                    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!caja)
                        return;
                    aviso = caja->text();
                    textosAviso = Textos(caja);
                    caja->reject();
                });
                d.accept();
            });
        QCOMPARE(aviso, esperado);
        const QStringList faltas = EnIngles(textosAviso) + DeEspana(textosAviso);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }

    // Qt's texts that the program's catalogue says in the user's Spanish, as Qt asks for them.
    void textosPropios_data() {
        QTest::addColumn<QString>("contexto");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("traducido");
        QTest::newRow("ocultos") << "QFileDialog" << "Show &hidden files"
                                 << "Mostrar los archivos &ocultos";
        QTest::newRow("todos") << "QFileDialog" << "All Files (*)" << "Todos los archivos (*)";
        QTest::newRow("tipo") << "QFileDialog" << "Files of type:" << "Archivos de tipo:";
        QTest::newRow("superior") << "QFileDialog" << "Parent Directory" << "Carpeta superior";
        QTest::newRow("nombre no válido") << "QFileSystemModel" << "Invalid filename"
                                          << "Nombre de archivo no válido";
        QTest::newRow("archivo de salida") << "QPrintWidget" << "Output &file:"
                                           << "&Archivo de salida:";
        QTest::newRow("ingrese") << "QInputDialog" << "Enter a value:" << "Ingrese un valor:";
        // What the catalogue does not name stays Qt's Spanish.
        QTest::newRow("de Qt") << "QFileDialog" << "New Folder" << "Nueva carpeta";
    }
    void textosPropios() {
        QFETCH(QString, contexto);
        QFETCH(QString, original);
        QFETCH(QString, traducido);
        QCOMPARE(QCoreApplication::translate(qPrintable(contexto), qPrintable(original)),
                 traducido);
    }

    // The boxes' standard buttons read as a Spanish system shows them.
    void botonesDeLasCajas_data() {
        QTest::addColumn<int>("botones");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("Aceptar") << int(QMessageBox::Ok) << QStringList{"Aceptar"};
        QTest::newRow("Sí / No") << int(QMessageBox::Yes | QMessageBox::No)
                                 << QStringList{"&Sí", "&No"};
        QTest::newRow("Aceptar / Cancelar") << int(QMessageBox::Ok | QMessageBox::Cancel)
                                            << QStringList{"Aceptar", "Cancelar"};
        QTest::newRow("Reintentar / Cancelar") << int(QMessageBox::Retry | QMessageBox::Cancel)
                                               << QStringList{"Reintentar", "Cancelar"};
    }
    void botonesDeLasCajas() {
        QFETCH(int, botones);
        QFETCH(QStringList, textos);
        QStringList vistos;
        QString texto;
        Mirar(
            [&] {
                Dialogos::MostrarCaja(Dialogos::Caja{
                    QMessageBox::Warning, QStringLiteral("Advertencia"),
                    QStringLiteral("Por favor inserte el disquete 2 de 2 en el drive /media/a."),
                    QMessageBox::StandardButtons(botones)});
            },
            [&](QDialog& d) {
                auto& caja = static_cast<QMessageBox&>(d);
                for (QAbstractButton* b : caja.buttons())
                    vistos << b->text();
                texto = caja.text();
            });
        vistos.sort();
        textos.sort();
        QCOMPARE(vistos, textos);
        QCOMPARE(texto, QStringLiteral("Por favor inserte el disquete 2 de 2 en el drive /media/a."));
    }

    // The boxes' pictures are the program's drawings at the screen's pixel ratio (sharp at
    // 150 % and 200 %), and the box keeps its kind of icon.
    void imagenesNitidas_data() {
        QTest::addColumn<int>("icono");
        QTest::addColumn<QString>("clave");
        QTest::newRow("información") << int(QMessageBox::Information) << "informacion";
        QTest::newRow("pregunta") << int(QMessageBox::Question) << "pregunta";
        QTest::newRow("advertencia") << int(QMessageBox::Warning) << "advertencia";
        QTest::newRow("error") << int(QMessageBox::Critical) << "error";
    }
    void imagenesNitidas() {
        QFETCH(int, icono);
        QFETCH(QString, clave);
        QPixmap visto;
        int tipo = -1;
        int lado = 0;
        Mirar([&] { Dialogos::MostrarCaja(Dialogos::Caja{QMessageBox::Icon(icono),
                                                         QStringLiteral("Atención"),
                                                         QStringLiteral("Texto.")}); },
              [&](QDialog& d) {
                  auto& caja = static_cast<QMessageBox&>(d);
                  tipo = caja.icon();
                  lado = caja.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &caja);
                  if (auto* l = caja.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                      visto = l->pixmap();
              });
        QCOMPARE(tipo, icono);
        const qreal ratio = qApp->devicePixelRatio();
        QVERIFY(!visto.isNull());
        QCOMPARE(visto.devicePixelRatio(), ratio);
        QCOMPARE(visto.size(), (QSizeF(lado, lado) * ratio).toSize());
        QCOMPARE(visto.toImage(),
                 Imagenes::Icono(clave).pixmap(QSize(lado, lado), ratio).toImage());
    }

    // Each pair of different break characters, and each lone one, is one break on screen.
    void textoEnPantalla_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("enPantalla");
        QTest::newRow("LF CR") << "a\n\rb" << "a\nb";
        QTest::newRow("CR LF") << "a\r\nb" << "a\nb";
        QTest::newRow("LF") << "a\nb" << "a\nb";
        QTest::newRow("CR") << "a\rb" << "a\nb";
        QTest::newRow("LF CR LF: renglón en blanco") << "a:\n\r\nb" << "a:\n\nb";
        QTest::newRow("dos LF CR") << "a\n\r\n\rb" << "a\n\nb";
        QTest::newRow("LF LF") << "a\n\nb" << "a\n\nb";
        QTest::newRow("al final") << "a\n\r" << "a\n";
        QTest::newRow("sin saltos") << "Número" << "Número";
        QTest::newRow("vacío") << "" << "";
    }
    void textoEnPantalla() {
        QFETCH(QString, texto);
        QFETCH(QString, enPantalla);
        QCOMPARE(Idioma::TextoEnPantalla(texto), enPantalla);
    }

    // A message's LF CR join shows as one line break in the box; the caller's text is not
    // changed.
    void unSaltoPorLinea() {
        const QString mensaje = QStringLiteral("Ha ocurrido el error 3 con la siguiente "
                                               "descripción : \n\rNo hay lugar.\r\nFin\n\r\nAparte");
        QString texto;
        Mirar([&] { Dialogos::MostrarCaja(Dialogos::Caja{QMessageBox::Critical,
                                                         QStringLiteral("ERROR"), mensaje}); },
              [&](QDialog& d) { texto = static_cast<QMessageBox&>(d).text(); });
        QCOMPARE(texto, QStringLiteral("Ha ocurrido el error 3 con la siguiente descripción : "
                                       "\nNo hay lugar.\nFin\n\nAparte"));
    }
};

QTEST_MAIN(tst_DialogosEnCastellano)
#include "tst_DialogosEnCastellano.moc"
