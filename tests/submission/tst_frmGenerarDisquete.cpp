// The destination screen driven offscreen through the modal seam, with folders standing in
// for the system's volumes and an injectable free space.
#include "Archivos.h"
#include "Pantallas.h"
#include "submission/CopiaDestino.h"
#include "submission/Volumenes.h"
#include "submission/frmGenerarDisquete.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSettings>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/resource.h>

using Dialogos::Caja;
using Volumenes::Volumen;

Q_DECLARE_METATYPE(Volumenes::Formateo)

namespace {

const QString kArchivo = QStringLiteral("123456F0780.dat");
const QString kCuerpo = QStringLiteral("ddjjqel1.tmp");
const QString kClaveUltimaCarpeta = QStringLiteral("Destino/UltimaCarpeta");
const QString kExito = QStringLiteral("Se ha generado correctamente el Archivo: 123456F0780.dat\r\n"
                                      "Para presentarlo por internet deberá informar el "
                                      "Nro.Verificador: 123456.");
const QString kSinEspacio =
    QStringLiteral("No hay suficiente espacio disponible en la unidad destino.");

// Fills `largo` bytes with a position-dependent pattern, so a body that is split, shifted or
// rejoined in the wrong order no longer compares equal to the original.
QByteArray Bytes(qint64 largo) {
    QByteArray b(largo, Qt::Uninitialized);
    for (qint64 i = 0; i < largo; ++i)
        b[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return b;
}

using Archivos::Escribir;
using Archivos::Leer;

// Lists only files, sorted by name, and includes hidden ones, so a leftover temporary file beside
// the result makes the comparison fail.
QStringList ArchivosEn(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The error box of the screens: "Ha ocurrido el error N con la siguiente descripción : ..."
QString TextoError(int numero, const QString& mensaje) {
    // Builds the exact error-box text the screens show, including the "\n\r" pair between the
    // description and the message, so expectations can be compared whole.
    return QStringLiteral("Ha ocurrido el error ") + QString::number(numero) +
           QStringLiteral(" con la siguiente descripción : \n\r") + mensaje;
}

// Writes beyond `limite` bytes fail with EFBIG while it lives: a medium that breaks mid-copy.
class LimiteDeArchivo {
public:
    // Ignores SIGXFSZ first: with the signal at its default, a write past the soft limit would end
    // the test process instead of failing with EFBIG.
    explicit LimiteDeArchivo(rlim_t limite) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // it back to the saved value.
        getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit nuevo = anterior_;
        nuevo.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteDeArchivo() { setrlimit(RLIMIT_FSIZE, &anterior_); }

private:
    // The limits in force before construction, restored on destruction; the SIGXFSZ disposition is
    // not restored.
    rlimit anterior_{};
};

// A temporary place: the working folder with the packed body, a fixed "disco" and removable
// "volA"/"volB" folders, and every box, input box and system call of the screen answered.
class Escena {
public:
    // Each scene gets its own temporary tree; "retirados" is where tests move volumes the user has
    // taken out and where planted links point.
    Escena() {
        for (const char* c : {"trabajo", "disco", "volA", "volB", "retirados"})
            QDir(dir_.path()).mkpath(QString::fromLatin1(c));
        // Every scene starts with no folder remembered from an earlier one.
        QSettings().remove(kClaveUltimaCarpeta);
        // Each Volumen holds the root path, the text the screen shows for it and a device; the
        // fixed disk has no device, and the removable ones carry the device that the format seam
        // records.
        montados = {Volumen{Ruta("disco"), QDir::toNativeSeparators(Ruta("disco")), {}}};
        removibles = {Volumen{Ruta("volA"), QDir::toNativeSeparators(Ruta("volA")), "/dev/sdz1"},
                      Volumen{Ruta("volB"), QDir::toNativeSeparators(Ruta("volB")), "/dev/sdy1"}};
        // Replaces every system query of Volumenes with this scene's fields, so a test changes
        // mounts, free space, read-only state or the open/format outcome by assigning a field,
        // even while the screen is showing.
        Volumenes::FijarSistema({
            [this] { return montados; },
            [this] { return removibles; },
            [this](const QString&) { return libre; },
            [this](const QString&) { return soloLectura; },
            [this](const QString& carpeta) {
                // Every folder the screen asks to open is recorded; the outcome comes from
                // `abrirBien`.
                abiertas << carpeta;
                return abrirBien;
            },
            [this](const Volumen& v) {
                // Records "root|device" for each format request, e.g. volA's path followed by
                // "|/dev/sdz1".
                formateados << v.raiz + QLatin1Char('|') + v.dispositivo;
                return formateo;
            },
        });
        // Every message box is recorded, then `alMostrar` runs while the box is "open", then the
        // answer is chosen from the scripted list, then the fallbacks.
        Dialogos::FijarMostradorCaja([this](const Caja& caja) {
            cajas << caja;
            if (alMostrar)
                alMostrar(caja);
            // Scripted answers are consumed one per box in the order the boxes appear, information
            // boxes included, so each test's list must match that order exactly.
            if (!respuestas.isEmpty())
                return respuestas.takeFirst();
            // Without a scripted answer, any box offering Retry gets Cancel, so an unscripted
            // retry loop always ends after one pass.
            if (caja.botones & QMessageBox::Retry)
                return QMessageBox::Cancel;
            // Otherwise the box's default button is pressed, or Ok when it has none.
            return caja.predeterminado != QMessageBox::NoButton ? caja.predeterminado
                                                                : QMessageBox::Ok;
        });
        // Input boxes are recorded as "title|label"; the next scripted text is returned, and
        // std::nullopt (also returned when none are left) stands for the user cancelling the box.
        Dialogos::FijarPedidorTexto(
            [this](const QString& titulo, const QString& etiqueta, const QString&) {
                pedidos << titulo + QLatin1Char('|') + etiqueta;
                return textos.isEmpty() ? std::nullopt : textos.takeFirst();
            });
    }
    // Clears every seam before the scene's fields go away, since each installed lambda captures
    // `this` and would dangle in a later scene or test.
    ~Escena() {
        Volumenes::FijarSistema({});
        Dialogos::FijarMostradorCaja({});
        Dialogos::FijarPedidorTexto({});
        Dialogos::FijarConductorModal({});
    }

    QString Ruta(const QString& nombre) const { return dir_.filePath(nombre); }
    // Writes the packed body under the origin name the screen is told to read in `Ejecutar`.
    void Cuerpo(const QByteArray& cuerpo) const { Escribir(Ruta("trabajo/") + kCuerpo, cuerpo); }
    QStringList Textos() const {
        QStringList t;
        for (const Caja& c : cajas)
            t << c.texto;
        return t;
    }

    // Builds the screen as the generation does and runs it through the modal seam; the
    // driver plays the user. Returns the screen's result.
    int Ejecutar(const std::function<void(frmGenerarDisquete&)>& conductor) {
        frmGenerarDisquete pantalla;
        pantalla.setFileOrigen(kCuerpo);
        pantalla.setPathOrigen(Ruta("trabajo"));
        pantalla.setFileDestino(kArchivo);
        pantalla.setCantReg(12);
        pantalla.setBytesPorDisquete(1400000);
        Dialogos::FijarConductorModal(
            [&](QDialog& d) { conductor(static_cast<frmGenerarDisquete&>(d)); });
        // The result is the screen's own dialog code, e.g. QDialog::Accepted after a successful
        // write.
        const int resultado = Dialogos::EjecutarModal(pantalla);
        Dialogos::FijarConductorModal({});
        return resultado;
    }

    // Mounted fixed volumes, offered in the screen's drive list.
    QList<Volumen> montados;
    // Removable volumes, offered in the disk list; the first one is the one formatted and written
    // to by default.
    QList<Volumen> removibles;
    // Free space reported for any volume; tests lower it to force the no-space prompt.
    qint64 libre = 100000000;
    bool soloLectura = false;
    bool abrirBien = true;
    QStringList abiertas;
    // What the format seam returns; by default the disk utility counts as started.
    Volumenes::Formateo formateo = Volumenes::Formateo::Iniciado;
    QStringList formateados;

    // Every box shown, in order, as the screen built it.
    QList<Caja> cajas;
    QList<QMessageBox::StandardButton> respuestas;
    std::function<void(const Caja&)> alMostrar;
    // Scripted answers for input boxes, taken in order.
    QList<std::optional<QString>> textos;
    QStringList pedidos;

private:
    // Declared last, so it exists before the constructor body builds folders under it and is
    // removed with everything the test wrote.
    QTemporaryDir dir_;
};

// Looks a child up by object name at any depth; returns null when no child has that name or type.
template <typename T> T* Hijo(QWidget& pantalla, const char* nombre) {
    return pantalla.findChild<T*>(QString::fromLatin1(nombre));
}

void Clic(QWidget& pantalla, const char* boton) {
    QAbstractButton* b = Hijo<QAbstractButton>(pantalla, boton);
    // On failure QVERIFY2 returns only from this helper, naming the missing button; the caller's
    // driver keeps running.
    QVERIFY2(b, boton);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Accept pressed on the scene's screen; true when the screen stays open.
bool Aceptar(Escena& e) {
    // Read inside the driver, because once the modal run returns the screen no longer exists.
    bool sigue = false;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Clic(p, "cmdAceptar");
        sigue = p.isVisible();
    });
    return sigue;
}

void Pestana(QWidget& pantalla, int indice) {
    QTabBar* barra = Hijo<QTabWidget>(pantalla, "tabDestino")->tabBar();
    // Clicks the centre of the tab's rectangle, so the change goes through the tab bar as a user's
    // click would, not through setCurrentIndex.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    QCOMPARE(Hijo<QTabWidget>(pantalla, "tabDestino")->currentIndex(), indice);
}

// Clicks a folder shown in the tree.
void ClicCarpeta(QWidget& pantalla, const QString& ruta) {
    Pantallas::ClicCarpeta(pantalla, ruta);
    // The tree keeps each folder's full path in Qt::UserRole; checking it proves the click
    // selected the intended folder.
    QTreeWidgetItem* actual = Hijo<QTreeWidget>(pantalla, "dirDirectorio")->currentItem();
    QVERIFY(actual);
    QCOMPARE(actual->data(0, Qt::UserRole).toString(), ruta);
}

QString Etiqueta(QWidget& pantalla) {
    // The destination label shows the chosen folder in native separators, or nothing when there is
    // none.
    return Hijo<QLabel>(pantalla, "lblDest")->text();
}

} // namespace

// Each slot builds a fresh Escena, runs the screen once or more with a driver, then checks the
// boxes shown and the files left behind.
class tst_frmGenerarDisquete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void apertura();
    void formatearSigueALaUnidad();
    void carpetaEscribeCabeceraYCuerpo();
    void carpetaSinDestino();
    void carpetaReemplazo_data();
    void carpetaReemplazo();
    void carpetaFalloNoDejaArchivo();
    void carpetaReemplazoFallidoConservaElAnterior();
    void carpetaEnlacePlantado_data();
    void carpetaEnlacePlantado();
    void carpetaMensajes_data();
    void carpetaMensajes();
    void carpetaSinOrigen();
    void crearCarpeta_data();
    void crearCarpeta();
    void examinar_data();
    void examinar();
    void examinarCarpetaBorrada();
    void recuerdaLaUltimaCarpeta();
    void empiezaEnLaCarpetaPersonal();
    void formatear_data();
    void formatear();
    void volumenes_data();
    void volumenes();
    void volumenesAbandonados_data();
    void volumenesAbandonados();
    void volumenesReemplazoFallidoConservaElAnterior();
    void volumenesCancelarAviso();
    void volumenesSinEspacio_data();
    void volumenesSinEspacio();
    void volumenesProtegido();
    void volumenesFalloAMitad();
    void sinUnidadExtraible();
    void cancelar();
};

// The screen opens on the disk tab with both removable volumes listed, the format button naming
// the first, and the fixed disk chosen for the folder tab, all without a single box.
void tst_frmGenerarDisquete::apertura() {
    Escena e;
    bool visto = false;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        visto = true;
        QCOMPARE(p.windowTitle(), QStringLiteral("Generar CD/Disquete/Archivo"));
        // The help topic attached to the screen; the number is compared as the screen sets it.
        QCOMPARE(Ayuda::TemaDe(&p), 14);
        auto* tab = Hijo<QTabWidget>(p, "tabDestino");
        QCOMPARE(tab->currentIndex(), 0);
        QCOMPARE(tab->tabText(0), QStringLiteral("  Vía &disquete"));
        QCOMPARE(tab->tabText(1), QStringLiteral("&Transferencia Electrónica/CD"));
        QCOMPARE(Hijo<QGroupBox>(p, "fraUnidad")->title(), QStringLiteral("Unidad de destino"));
        QCOMPARE(Hijo<QGroupBox>(p, "fraDestino")->title(), QStringLiteral("Destino"));
        QCOMPARE(Hijo<QLabel>(p, "pnlTexto")->text(), QStringLiteral("Porcentaje completado"));
        QCOMPARE(Hijo<QProgressBar>(p, "prgProgreso")->value(), 0);
        // Accept and Cancel are icon-only buttons whose names reach the user only through their
        // tooltips.
        for (auto [nombre, tip] :
             {std::pair{"cmdAceptar", "Aceptar"}, {"cmdCancelar", "Cancelar"}}) {
            auto* b = Hijo<QPushButton>(p, nombre);
            QVERIFY(b->isVisible());
            QCOMPARE(b->toolTip(), QString::fromLatin1(tip));
            QVERIFY(b->text().isEmpty());
            QVERIFY(!b->icon().isNull());
        }
        auto* disqueteras = Hijo<QComboBox>(p, "cboDisqueteras");
        QCOMPARE(disqueteras->count(), 2);
        QCOMPARE(disqueteras->itemText(0), QDir::toNativeSeparators(e.Ruta("volA")));
        QCOMPARE(disqueteras->itemText(1), QDir::toNativeSeparators(e.Ruta("volB")));
        QCOMPARE(Hijo<QPushButton>(p, "cmdFormatear")->text(),
                 QStringLiteral("Formatear unidad ") + QDir::toNativeSeparators(e.Ruta("volA")));
        QCOMPARE(Hijo<QPushButton>(p, "cmdExaminar")->text(), QStringLiteral("examinar ..."));
        QCOMPARE(Hijo<QPushButton>(p, "cmdCrearCarpeta")->text(), QStringLiteral("&Crear carpeta"));
        QCOMPARE(Hijo<QComboBox>(p, "drvLista")->currentText(),
                 QDir::toNativeSeparators(e.Ruta("disco")));
        QCOMPARE(Etiqueta(p), QDir::toNativeSeparators(e.Ruta("disco")));
        // The controls of the hidden tab take no focus.
        QVERIFY(!Hijo<QPushButton>(p, "cmdExaminar")->isVisible());
        // After switching to the folder tab, the disk list is hidden and the browse button becomes
        // usable.
        Pestana(p, 1);
        QVERIFY(!Hijo<QComboBox>(p, "cboDisqueteras")->isVisible());
        QVERIFY(Hijo<QPushButton>(p, "cmdExaminar")->isEnabled());
    });
    QVERIFY(visto);
    QVERIFY(e.cajas.isEmpty());
}

// Moving the disk list to volB renames the format button to match, so formatting always targets
// the volume shown.
void tst_frmGenerarDisquete::formatearSigueALaUnidad() {
    Escena e;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        auto* combo = Hijo<QComboBox>(p, "cboDisqueteras");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(Hijo<QPushButton>(p, "cmdFormatear")->text(),
                 QStringLiteral("Formatear unidad ") + QDir::toNativeSeparators(e.Ruta("volB")));
    });
}

// A folder write lays out "HEAD10 01 01 000012\n" (20 bytes) followed by the 150000-byte body
// unchanged, leaves only the final file and keeps the source body in place.
void tst_frmGenerarDisquete::carpetaEscribeCabeceraYCuerpo() {
    Escena e;
    // A subfolder of the fixed disk, so the write goes to the clicked folder and not to the volume
    // root.
    QDir().mkpath(e.Ruta("disco/destino"));
    const QByteArray cuerpo = Bytes(150000);
    e.Cuerpo(cuerpo);
    QString titulo;
    // While the end is told, the bar is drawn full beside its "100%".
    QString alTerminar;
    // QPointer turns null when the screen is destroyed, so a box shown after that is not
    // inspected.
    QPointer<frmGenerarDisquete> pantalla;
    // Snapshots the bar while the success box is open, to check that the bar reads full before the
    // screen closes.
    e.alMostrar = [&](const Caja&) {
        if (!pantalla)
            return;
        auto* barra = Hijo<QProgressBar>(*pantalla, "prgProgreso");
        alTerminar = QStringLiteral("%1 de %2, %3")
                         .arg(barra->value())
                         .arg(barra->maximum())
                         .arg(Hijo<QLabel>(*pantalla, "pnlPorcentaje")->text());
    };
    const int resultado = e.Ejecutar([&](frmGenerarDisquete& p) {
        pantalla = &p;
        Pestana(p, 1);
        ClicCarpeta(p, e.Ruta("disco/destino"));
        QCOMPARE(Etiqueta(p), QDir::toNativeSeparators(e.Ruta("disco/destino")));
        Clic(p, "cmdAceptar");
        titulo = p.windowTitle();
        QVERIFY(!p.isVisible());
    });
    QCOMPARE(resultado, int(QDialog::Accepted));
    // 12 records give the "000012" field; one volume gives "01 01".
    QCOMPARE(Leer(e.Ruta("disco/destino/") + kArchivo), "HEAD10 01 01 000012\n" + cuerpo);
    QCOMPARE(ArchivosEn(e.Ruta("disco/destino")), QStringList{kArchivo});
    QCOMPARE(titulo, QStringLiteral("Porcentaje completado: 100%"));
    QCOMPARE(alTerminar, QStringLiteral("100 de 100, 100%"));
    QCOMPARE(e.cajas.size(), 1);
    QCOMPARE(e.cajas[0].texto, kExito);
    QCOMPARE(e.cajas[0].titulo, QStringLiteral("Información"));
    QCOMPARE(e.cajas[0].icono, QMessageBox::Information);
    QVERIFY(QFileInfo::exists(e.Ruta("trabajo/") + kCuerpo));
}

// Choosing a mounted volume that does not exist on disk raises error 52, empties the destination
// and disables the folder buttons; Accept then refuses with error 0 and the screen stays open.
void tst_frmGenerarDisquete::carpetaSinDestino() {
    Escena e;
    e.montados << Volumen{e.Ruta("faltante"), QDir::toNativeSeparators(e.Ruta("faltante")), {}};
    e.Cuerpo(Bytes(100));
    bool sigue = false;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        auto* unidades = Hijo<QComboBox>(p, "drvLista");
        unidades->setFocus();
        // The second drive entry is the added "faltante" volume, which was never created.
        QTest::keyClick(unidades, Qt::Key_Down);
        QCOMPARE(e.Textos(),
                 QStringList{TextoError(52, "No se puede leer la unidad seleccionada.")});
        QCOMPARE(e.cajas[0].titulo, QStringLiteral("ERROR"));
        QVERIFY(Etiqueta(p).isEmpty());
        QVERIFY(!Hijo<QPushButton>(p, "cmdExaminar")->isEnabled());
        QVERIFY(!Hijo<QPushButton>(p, "cmdCrearCarpeta")->isEnabled());
        // Cleared so the check after Accept sees only the box raised by Accept.
        e.cajas.clear();
        Clic(p, "cmdAceptar");
        sigue = p.isVisible();
    });
    QVERIFY(sigue);
    QCOMPARE(e.Textos(),
             QStringList{TextoError(0, "No se ha especificado correctamente el destino")});
    QCOMPARE(e.cajas[0].icono, QMessageBox::Critical);
}

void tst_frmGenerarDisquete::carpetaReemplazo_data() {
    QTest::addColumn<bool>("reemplazar");
    QTest::newRow("No conserva el archivo") << false;
    QTest::newRow("Sí lo reemplaza") << true;
}

// The answer to the replace question decides the outcome: No keeps the old bytes with no further
// box, while Yes writes the new file and then reports success.
void tst_frmGenerarDisquete::carpetaReemplazo() {
    QFETCH(bool, reemplazar);
    Escena e;
    const QByteArray viejo("archivo anterior");
    // Planted at the root of "disco", which is where the folder tab points by default.
    Escribir(e.Ruta("disco/") + kArchivo, viejo);
    const QByteArray cuerpo = Bytes(5000);
    e.Cuerpo(cuerpo);
    e.respuestas << (reemplazar ? QMessageBox::Yes : QMessageBox::No);
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        Clic(p, "cmdAceptar");
    });
    QVERIFY(!e.cajas.isEmpty());
    QCOMPARE(e.cajas[0].texto,
             QStringLiteral("El archivo ya existe en la unidad destino. ¿Desea reemplazarlo?"));
    QCOMPARE(e.cajas[0].titulo, QStringLiteral("Advertencia"));
    QCOMPARE(e.cajas[0].icono, QMessageBox::Warning);
    // The question offers exactly Yes and No, so the scripted answer is one of its own buttons.
    QCOMPARE(e.cajas[0].botones, QMessageBox::Yes | QMessageBox::No);
    if (reemplazar) {
        QCOMPARE(Leer(e.Ruta("disco/") + kArchivo), "HEAD10 01 01 000012\n" + cuerpo);
        QCOMPARE(e.Textos().mid(1), QStringList{kExito});
    } else {
        QCOMPARE(Leer(e.Ruta("disco/") + kArchivo), viejo);
        QCOMPARE(e.cajas.size(), 1);
    }
    // In both cases only one file remains, so neither branch leaves a temporary file behind.
    QCOMPARE(ArchivosEn(e.Ruta("disco")), QStringList{kArchivo});
}

// With a 3000000-byte body and writes capped at 1000000 bytes, the copy fails partway; the screen
// closes rejected after a single box and the folder is left empty.
void tst_frmGenerarDisquete::carpetaFalloNoDejaArchivo() {
    Escena e;
    e.Cuerpo(Bytes(3000000));
    int resultado = -1;
    {
        LimiteDeArchivo limite(1000000);
        resultado = e.Ejecutar([&](frmGenerarDisquete& p) {
            Pestana(p, 1);
            Clic(p, "cmdAceptar");
        });
    }
    QCOMPARE(resultado, int(QDialog::Rejected));
    // The box number is 1000 plus the errno of the failed write, here EFBIG.
    QCOMPARE(e.Textos(), QStringList{QString::number(1000 + EFBIG) +
                                     ": No se pudo grabar el archivo en la carpeta de destino."});
    QCOMPARE(e.cajas[0].titulo, QStringLiteral("Atención"));
    QVERIFY(ArchivosEn(e.Ruta("disco")).isEmpty());
}

// Yes to the replace question keeps the old file until the new one is complete: a copy that
// fails leaves it as it was.
void tst_frmGenerarDisquete::carpetaReemplazoFallidoConservaElAnterior() {
    // The old file survives a copy that fails after Yes was answered, and no second file is left
    // next to it.
    Escena e;
    const QByteArray viejo("archivo anterior");
    Escribir(e.Ruta("disco/") + kArchivo, viejo);
    e.Cuerpo(Bytes(3000000));
    e.respuestas << QMessageBox::Yes;
    {
        LimiteDeArchivo limite(1000000);
        e.Ejecutar([&](frmGenerarDisquete& p) {
            Pestana(p, 1);
            Clic(p, "cmdAceptar");
        });
    }
    // First the replace question, then the write failure.
    QCOMPARE(e.Textos().size(), 2);
    QCOMPARE(e.Textos()[1],
             QString::number(1000 + EFBIG) +
                 ": No se pudo grabar el archivo en la carpeta de destino.");
    QCOMPARE(Leer(e.Ruta("disco/") + kArchivo), viejo);
    QCOMPARE(ArchivosEn(e.Ruta("disco")), QStringList{kArchivo});
}

// A link planted at the temporary name is never written through: the file it points to is
// left alone and the submission is written as a file of its own.
void tst_frmGenerarDisquete::carpetaEnlacePlantado_data() {
    QTest::addColumn<bool>("colgante");
    QTest::newRow("enlace a un archivo de afuera") << false;
    QTest::newRow("enlace colgante") << true;
}

// A symbolic link sits at the final name plus ".parcial", pointing either at an existing file or
// at a path that does not exist.
void tst_frmGenerarDisquete::carpetaEnlacePlantado() {
    QFETCH(bool, colgante);
    Escena e;
    const QString victima = e.Ruta("retirados/victima");
    if (!colgante)
        Escribir(victima, "archivo de otro");
    // Created before the run, so the link is already there when the screen starts writing.
    QVERIFY(QFile::link(victima, e.Ruta("disco/") + kArchivo + ".parcial"));
    const QByteArray cuerpo = Bytes(5000);
    e.Cuerpo(cuerpo);
    const int resultado = e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        Clic(p, "cmdAceptar");
    });
    QCOMPARE(resultado, int(QDialog::Accepted));
    QCOMPARE(e.Textos(), QStringList{kExito});
    const QFileInfo final(e.Ruta("disco/") + kArchivo);
    // The result must be a regular file, not the link renamed into place.
    QVERIFY(final.isFile() && !final.isSymLink());
    QCOMPARE(Leer(final.filePath()), "HEAD10 01 01 000012\n" + cuerpo);
    // For the dangling link, writing through it would have created the target; its absence shows
    // it was not followed.
    if (colgante)
        QVERIFY(!QFileInfo::exists(victima));
    else
        QCOMPARE(Leer(victima), QByteArray("archivo de otro"));
    // The planted link itself is still present after the run.
    QVERIFY(QFileInfo(e.Ruta("disco/") + kArchivo + ".parcial").isSymLink());
}

// The folder tab speaks of folders: a folder under the final name, a folder that cannot be
// written.
void tst_frmGenerarDisquete::carpetaMensajes_data() {
    QTest::addColumn<QString>("carpeta"); // "" the scene's disk
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("el nombre es una carpeta")
        << ""
        << "Ya existe una carpeta llamada 123456F0780.dat en la carpeta de destino. Elija otra "
           "carpeta de destino.";
    QTest::newRow("carpeta en la que no se puede grabar")
        << "/sys"
        << "No se puede grabar en la carpeta de destino: es de solo lectura o no tiene permiso "
           "para escribir en ella.";
}

// Each row must close the screen rejected with one "Atención" box carrying the row's
// folder-specific message.
void tst_frmGenerarDisquete::carpetaMensajes() {
    QFETCH(QString, carpeta);
    QFETCH(QString, mensaje);
    Escena e;
    if (carpeta.isEmpty()) {
        // Creates a directory under the very name the file should take, at the root of the scene's
        // disk.
        QVERIFY(QDir().mkpath(e.Ruta("disco/") + kArchivo));
    } else {
        // Skipped where the system folder is missing or already holds an entry with the file's
        // name, since either would change which message appears.
        if (!QFileInfo(carpeta).isDir() || QFileInfo::exists(carpeta + "/" + kArchivo))
            QSKIP("no hay una carpeta de sistema de solo lectura");
        // The only mounted volume becomes the system folder, so the folder tab starts there.
        e.montados = {Volumen{carpeta, QDir::toNativeSeparators(carpeta), {}}};
    }
    e.Cuerpo(Bytes(1000));
    const int resultado = e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        QCOMPARE(Etiqueta(p), QDir::toNativeSeparators(carpeta.isEmpty() ? e.Ruta("disco")
                                                                         : carpeta));
        Clic(p, "cmdAceptar");
    });
    QCOMPARE(resultado, int(QDialog::Rejected));
    QCOMPARE(e.Textos(), QStringList{mensaje});
    QCOMPARE(e.cajas[0].titulo, QStringLiteral("Atención"));
    if (carpeta.isEmpty()) {
        // The blocking directory is left as it was, and no file was created beside it.
        QVERIFY(QFileInfo(e.Ruta("disco/") + kArchivo).isDir());
        QCOMPARE(ArchivosEn(e.Ruta("disco")), QStringList());
    }
}

// No body is written, so Accept reports the missing origin path in native separators and writes
// nothing.
void tst_frmGenerarDisquete::carpetaSinOrigen() {
    Escena e;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        Clic(p, "cmdAceptar");
    });
    QCOMPARE(e.Textos(), QStringList{"No se encuentra el archivo " +
                                     QDir::toNativeSeparators(e.Ruta("trabajo/") + kCuerpo) + "."});
    QVERIFY(ArchivosEn(e.Ruta("disco")).isEmpty());
}

void tst_frmGenerarDisquete::crearCarpeta_data() {
    // std::nullopt is a cancelled input box; an empty string is an input box accepted with no
    // text.
    QTest::addColumn<std::optional<QString>>("nombre");
    QTest::addColumn<QString>("creada");
    QTest::addColumn<int>("error"); // -1: no box
    QTest::newRow("nueva") << std::optional<QString>("Presentación 2024") << "Presentación 2024"
                           << -1;
    QTest::newRow("vacío") << std::optional<QString>("") << "" << -1;
    QTest::newRow("cancelado") << std::optional<QString>() << "" << -1;
    // Names holding a separator or "..", and a name already taken, raise a box with the error
    // number given in the row instead of creating anything.
    QTest::newRow("con separador") << std::optional<QString>("a/b") << "" << 64;
    QTest::newRow("con barra invertida") << std::optional<QString>("a\\b") << "" << 64;
    QTest::newRow("carpeta de arriba") << std::optional<QString>("..") << "" << 64;
    QTest::newRow("ya existe") << std::optional<QString>("existe") << "" << 58;
}

void tst_frmGenerarDisquete::crearCarpeta() {
    QFETCH(std::optional<QString>, nombre);
    QFETCH(QString, creada);
    QFETCH(int, error);
    Escena e;
    // The existing folder that the "ya existe" row collides with.
    QDir().mkpath(e.Ruta("disco/existe"));
    e.textos << nombre;
    // Snapshot of the disk root, so rows that create nothing can prove it unchanged.
    const QStringList antes =
        QDir(e.Ruta("disco")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString etiqueta;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        Clic(p, "cmdCrearCarpeta");
        etiqueta = Etiqueta(p);
    });
    QCOMPARE(e.pedidos, QStringList{"Nueva carpeta|Ingrese el nombre para la carpeta nueva"});
    // A created folder also becomes the selected destination, as the label shows.
    if (!creada.isEmpty()) {
        QVERIFY(QFileInfo(e.Ruta("disco/") + creada).isDir());
        QCOMPARE(etiqueta, QDir::toNativeSeparators(e.Ruta("disco/") + creada));
    } else {
        QCOMPARE(QDir(e.Ruta("disco")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        QCOMPARE(etiqueta, QDir::toNativeSeparators(e.Ruta("disco")));
    }
    if (error < 0) {
        QVERIFY(e.cajas.isEmpty());
    } else {
        // Only rows with an error number reach `*nombre`, and all of them carry a value.
        QCOMPARE(e.Textos(), QStringList{TextoError(
                                 error, "Imposible crear la carpeta " +
                                            QDir::toNativeSeparators(e.Ruta("disco/") + *nombre))});
    }
    // No row may create the "a" part of "a/b" or of "a\\b" as a folder of its own.
    QVERIFY(!QFileInfo::exists(e.Ruta("disco/a")));
}

void tst_frmGenerarDisquete::examinar_data() {
    QTest::addColumn<bool>("abre");
    QTest::newRow("se abre") << true;
    QTest::newRow("no se puede abrir") << false;
}

// Browse always asks the open-folder seam for the current destination; only when opening fails is
// a box shown, saying the file can still be generated there.
void tst_frmGenerarDisquete::examinar() {
    QFETCH(bool, abre);
    Escena e;
    e.abrirBien = abre;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        Clic(p, "cmdExaminar");
    });
    QCOMPARE(e.abiertas, QStringList{e.Ruta("disco")});
    if (abre) {
        QVERIFY(e.cajas.isEmpty());
    } else {
        QCOMPARE(e.Textos(),
                 QStringList{QStringLiteral("No se puede examinar la carpeta %1: no hay un "
                                            "administrador de archivos del sistema que la abra. "
                                            "El archivo se puede generar en ella igualmente.")
                                 .arg(QDir::toNativeSeparators(e.Ruta("disco")))});
        QCOMPARE(e.cajas[0].titulo, QStringLiteral("Atención"));
    }
}

// A folder removed while the screen shows it: the box says that it no longer exists.
void tst_frmGenerarDisquete::examinarCarpetaBorrada() {
    // The folder is removed between selecting it and pressing browse, and opening is set to fail,
    // so the box names the cause as the folder being gone.
    Escena e;
    QDir().mkpath(e.Ruta("disco/efimera"));
    e.abrirBien = false;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        ClicCarpeta(p, e.Ruta("disco/efimera"));
        QVERIFY(QDir(e.Ruta("disco/efimera")).removeRecursively());
        Clic(p, "cmdExaminar");
    });
    QCOMPARE(e.Textos(), QStringList{QStringLiteral("No se puede examinar la carpeta %1: ya no "
                                                    "existe.")
                                         .arg(QDir::toNativeSeparators(e.Ruta("disco/efimera")))});
}

// The folder of the last file written is where the next generation opens, on the folder tab
// when there is no removable volume; a folder gone since then leaves the volume's root.
void tst_frmGenerarDisquete::recuerdaLaUltimaCarpeta() {
    // With no removable volumes, the screen opens on the folder tab; the folder written to in one
    // run is where the next run opens.
    Escena e;
    e.removibles.clear();
    QDir().mkpath(e.Ruta("disco/uno/dos"));
    e.Cuerpo(Bytes(100));
    QCOMPARE(e.Ejecutar([&](frmGenerarDisquete& p) {
        QCOMPARE(Hijo<QTabWidget>(p, "tabDestino")->currentIndex(), 1);
        QCOMPARE(Etiqueta(p), QDir::toNativeSeparators(e.Ruta("disco")));
        ClicCarpeta(p, e.Ruta("disco/uno"));
        // Expanding "uno" makes its child "dos" appear in the tree so it can be clicked.
        Hijo<QTreeWidget>(p, "dirDirectorio")->currentItem()->setExpanded(true);
        ClicCarpeta(p, e.Ruta("disco/uno/dos"));
        Clic(p, "cmdAceptar");
    }),
             int(QDialog::Accepted));
    QVERIFY(QFileInfo::exists(e.Ruta("disco/uno/dos/") + kArchivo));
    // Second run: it opens straight in disco/uno/dos with that item current in the tree.
    e.Ejecutar([&](frmGenerarDisquete& p) {
        QCOMPARE(Hijo<QTabWidget>(p, "tabDestino")->currentIndex(), 1);
        QCOMPARE(Etiqueta(p), QDir::toNativeSeparators(e.Ruta("disco/uno/dos")));
        QCOMPARE(Hijo<QTreeWidget>(p, "dirDirectorio")->currentItem()->text(0),
                 QStringLiteral("dos"));
    });
    // Once the remembered folder is gone, the next run falls back to the volume's root.
    QVERIFY(QDir(e.Ruta("disco/uno")).removeRecursively());
    e.Ejecutar([&](frmGenerarDisquete& p) {
        QCOMPARE(Etiqueta(p), QDir::toNativeSeparators(e.Ruta("disco")));
    });
}

// When the user's folder lies inside a volume, the list offers it first and the tree starts
// there, among the user's folders.
void tst_frmGenerarDisquete::empiezaEnLaCarpetaPersonal() {
    // Mounting the parent of the home folder as a volume makes the screen list the home folder
    // first and start the tree there.
    Escena e;
    const QString casa = QDir::cleanPath(QDir::homePath());
    const QString arriba = QFileInfo(casa).path();
    e.montados << Volumen{arriba, QDir::toNativeSeparators(arriba), {}};
    e.Ejecutar([&](frmGenerarDisquete& p) {
        auto* unidades = Hijo<QComboBox>(p, "drvLista");
        // Three entries: the personal folder, then the two mounted volumes.
        QCOMPARE(unidades->count(), 3);
        QCOMPARE(unidades->itemText(0),
                 QStringLiteral("Carpeta personal (%1)").arg(QDir::toNativeSeparators(casa)));
        QCOMPARE(unidades->currentIndex(), 0);
        QCOMPARE(Etiqueta(p), QDir::toNativeSeparators(casa));
        auto* arbol = Hijo<QTreeWidget>(p, "dirDirectorio");
        QCOMPARE(arbol->topLevelItem(0)->data(0, Qt::UserRole).toString(), casa);
    });
}

void tst_frmGenerarDisquete::formatear_data() {
    QTest::addColumn<Volumenes::Formateo>("formateo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("utilidad iniciada") << Volumenes::Formateo::Iniciado << "";
    QTest::newRow("sin utilidad")
        << Volumenes::Formateo::SinUtilidad
        << "No hay una utilidad de discos instalada en el sistema. El formateo de la unidad se "
           "realiza fuera del programa, con las herramientas del sistema.";
    QTest::newRow("no se inicia")
        << Volumenes::Formateo::NoIniciado
        << "No se pudo iniciar la utilidad de discos del sistema. El formateo de la unidad se "
           "realiza fuera del programa, con las herramientas del sistema.";
}

// The format button always hands volA with its device to the seam and leaves the screen open; a
// box appears only when the utility is missing or fails to start.
void tst_frmGenerarDisquete::formatear() {
    QFETCH(Volumenes::Formateo, formateo);
    QFETCH(QString, mensaje);
    Escena e;
    e.formateo = formateo;
    bool sigue = false;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Clic(p, "cmdFormatear");
        sigue = p.isVisible();
    });
    QVERIFY(sigue);
    QCOMPARE(e.formateados, QStringList{e.Ruta("volA") + "|/dev/sdz1"});
    QCOMPARE(e.Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
}

void tst_frmGenerarDisquete::volumenes_data() {
    QTest::addColumn<qint64>("largo");
    QTest::addColumn<QList<qint64>>("tamanos");
    // With 20-byte headers and 1400000-byte volumes: 1399980 body bytes fill one volume exactly;
    // 1399990 leave 10 bytes, giving a second volume of 20+10=30; 3000000 give
    // 1399980+1399980+200040, so the last volume is 200040+20=200060.
    QTest::newRow("cabe en uno") << qint64(1399980) << QList<qint64>{1400000};
    QTest::newRow("diez bytes de más") << qint64(1399990) << QList<qint64>{1400000, 30};
    QTest::newRow("tres volúmenes") << qint64(3000000) << QList<qint64>{1400000, 1400000, 200060};
}

// Each prompt for the next volume takes the written one away, as the user changes media.
void tst_frmGenerarDisquete::volumenes() {
    QFETCH(qint64, largo);
    QFETCH(QList<qint64>, tamanos);
    Escena e;
    const QByteArray cuerpo = Bytes(largo);
    e.Cuerpo(cuerpo);
    // Every volume is written under the final name at the root of volA.
    const QString volumen = e.Ruta("volA/") + kArchivo;
    int retirados = 0;
    // While the next insert prompt is open, whatever is in volA is moved to retirados/1, /2 and so
    // on, as if the user had swapped media.
    e.alMostrar = [&](const Caja& caja) {
        if (caja.texto.startsWith("Por favor inserte") && QFileInfo::exists(volumen))
            QFile::rename(volumen, e.Ruta("retirados/") + QString::number(++retirados));
    };
    const int resultado = e.Ejecutar([&](frmGenerarDisquete& p) { Clic(p, "cmdAceptar"); });
    QCOMPARE(resultado, int(QDialog::Accepted));
    // The last volume is never followed by another insert prompt, so it is taken out here by hand.
    QFile::rename(volumen, e.Ruta("retirados/") + QString::number(++retirados));

    const int m = tamanos.size();
    QStringList esperadas;
    for (int n = 1; n <= m; ++n)
        esperadas << QString("Por favor inserte el disquete %1 de %2 en el drive %3.")
                         .arg(n)
                         .arg(m)
                         .arg(QDir::toNativeSeparators(e.Ruta("volA")));
    esperadas << "El proceso finalizó correctamente.";
    QCOMPARE(e.Textos(), esperadas);
    QCOMPARE(e.cajas[0].titulo, QStringLiteral("Advertencia"));
    QCOMPARE(e.cajas[0].botones, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(e.cajas.last().titulo, QStringLiteral("Información"));

    QCOMPARE(retirados, m);
    QByteArray unido;
    for (int n = 1; n <= m; ++n) {
        const QByteArray v = Leer(e.Ruta("retirados/") + QString::number(n));
        QCOMPARE(v.size(), tamanos[n - 1]);
        // Each header carries this volume's number and the total, both padded to two digits, e.g.
        // "HEAD10 02 03 000012\n" for the second of three.
        QCOMPARE(v.left(20), QString("HEAD10 %1 %2 000012\n")
                                 .arg(n, 2, 10, QLatin1Char('0'))
                                 .arg(m, 2, 10, QLatin1Char('0'))
                                 .toLatin1());
        // Stripping the 20-byte headers and joining the volumes in order must give back the
        // original body.
        unido += v.mid(20);
    }
    QVERIFY(unido == cuerpo);
    QVERIFY(ArchivosEn(e.Ruta("volA")).isEmpty());
}

// A set left unfinished leaves no volume under the final name: the volumes it wrote that are
// still in reach are taken back, whatever ended the copy.
void tst_frmGenerarDisquete::volumenesAbandonados_data() {
    QTest::addColumn<QList<QMessageBox::StandardButton>>("respuestas");
    QTest::addColumn<qint64>("limite"); // 0: no write limit
    QTest::addColumn<QString>("ultima");
    const QString reemplazo =
        QStringLiteral("El archivo ya existe en la unidad destino. ¿Desea reemplazarlo?");
    QTest::newRow("No al reemplazo del segundo")
        << QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Ok, QMessageBox::No}
        << qint64(0) << reemplazo;
    QTest::newRow("Cancelar el aviso del segundo")
        << QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Cancel} << qint64(0)
        << "Por favor inserte el disquete 2 de 3 en el drive %1.";
    QTest::newRow("Cancelar tras un fallo en el segundo")
        << QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Ok,
                                              QMessageBox::Yes, QMessageBox::Cancel}
        << qint64(1000000) << QString::number(1000 + EFBIG) + ": Error de grabación.";
}

void tst_frmGenerarDisquete::volumenesAbandonados() {
    QFETCH(QList<QMessageBox::StandardButton>, respuestas);
    QFETCH(qint64, limite);
    QFETCH(QString, ultima);
    Escena e;
    e.Cuerpo(Bytes(3000000));
    e.respuestas = respuestas;
    // The first volume is written whole before the limit is put on the second.
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    e.alMostrar = [&](const Caja& caja) {
        // The limit is set only when the second insert prompt opens, so the first volume is
        // written whole.
        if (limite > 0 && caja.texto.startsWith("Por favor inserte el disquete 2")) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit nuevo = antes;
            nuevo.rlim_cur = rlim_t(limite);
            setrlimit(RLIMIT_FSIZE, &nuevo);
        }
    };
    bool sigue = false;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        Clic(p, "cmdAceptar");
        sigue = p.isVisible();
        // An abandoned set leaves the progress bar at zero and the progress text empty.
        QCOMPARE(Hijo<QProgressBar>(p, "prgProgreso")->value(), 0);
        QVERIFY(Hijo<QLabel>(p, "pnlTexto")->text().isEmpty());
    });
    // Restored before any check, because the checks below read files.
    setrlimit(RLIMIT_FSIZE, &antes);
    QVERIFY(sigue);
    QVERIFY(!e.Textos().contains("El proceso finalizó correctamente."));
    // Only the second row's message holds "%1", which is filled with volA's native path.
    QCOMPARE(e.Textos().last(),
             ultima.contains("%1") ? ultima.arg(QDir::toNativeSeparators(e.Ruta("volA")))
                                   : ultima);
    // On failure, the names of the files left in volA are printed.
    QVERIFY2(ArchivosEn(e.Ruta("volA")).isEmpty(),
             qPrintable(ArchivosEn(e.Ruta("volA")).join(',')));
}

// Yes to the replace question keeps the old file until the new one is complete.
void tst_frmGenerarDisquete::volumenesReemplazoFallidoConservaElAnterior() {
    // The body (1200000 bytes, one volume) fails to be written under the 1000000-byte limit after
    // Yes to the replace question; Cancel on the error box leaves the old volume and no other
    // file.
    Escena e;
    const QByteArray viejo("volumen anterior");
    Escribir(e.Ruta("volA/") + kArchivo, viejo);
    e.Cuerpo(Bytes(1200000));
    e.respuestas << QMessageBox::Ok << QMessageBox::Yes << QMessageBox::Cancel;
    bool sigue = false;
    {
        LimiteDeArchivo limite(1000000);
        sigue = Aceptar(e);
    }
    QVERIFY(sigue);
    QCOMPARE(e.Textos().last(), QString::number(1000 + EFBIG) + ": Error de grabación.");
    QCOMPARE(Leer(e.Ruta("volA/") + kArchivo), viejo);
    QCOMPARE(ArchivosEn(e.Ruta("volA")), QStringList{kArchivo});
}

// Cancel on the very first insert prompt ends the run with that single box, nothing on the volume
// and the screen still open.
void tst_frmGenerarDisquete::volumenesCancelarAviso() {
    Escena e;
    e.Cuerpo(Bytes(1000));
    e.respuestas << QMessageBox::Cancel;
    const bool sigue = Aceptar(e);
    QVERIFY(sigue);
    QCOMPARE(e.cajas.size(), 1);
    QVERIFY(ArchivosEn(e.Ruta("volA")).isEmpty());
}

void tst_frmGenerarDisquete::volumenesSinEspacio_data() {
    QTest::addColumn<bool>("liberar");
    QTest::newRow("Reintentar tras liberar espacio") << true;
    QTest::newRow("Cancelar") << false;
}

// Body 1000 plus header 20 needs 1020 bytes, so 1019 free is one byte short; raising it to 1020
// while the no-space box is open lets Retry succeed.
void tst_frmGenerarDisquete::volumenesSinEspacio() {
    QFETCH(bool, liberar);
    Escena e;
    const QByteArray cuerpo = Bytes(1000);
    e.Cuerpo(cuerpo);
    e.libre = 1019;
    // Ok goes to the insert prompt, the second answer to the no-space box.
    e.respuestas << QMessageBox::Ok << (liberar ? QMessageBox::Retry : QMessageBox::Cancel);
    e.alMostrar = [&](const Caja& caja) {
        if (caja.texto == kSinEspacio && liberar)
            e.libre = 1020;
    };
    const bool sigue = Aceptar(e);
    // Checked this way so the indexing below runs only when at least two boxes were shown.
    QCOMPARE(e.cajas.size() >= 2, true);
    QCOMPARE(e.cajas[1].texto, kSinEspacio);
    QCOMPARE(e.cajas[1].titulo, QStringLiteral("Atención."));
    QCOMPARE(e.cajas[1].botones, QMessageBox::Retry | QMessageBox::Cancel);
    // Retry that succeeds closes the screen; Cancel leaves it open.
    QCOMPARE(sigue, !liberar);
    if (liberar) {
        QCOMPARE(e.Textos().last(), QStringLiteral("El proceso finalizó correctamente."));
        QCOMPARE(Leer(e.Ruta("volA/") + kArchivo), "HEAD10 01 01 000012\n" + cuerpo);
    } else {
        QCOMPARE(e.cajas.size(), 2);
        QVERIFY(ArchivosEn(e.Ruta("volA")).isEmpty());
    }
}

// With the volume reported read-only, the protection box offers Retry and Cancel; the fallback
// answers Cancel, so exactly two boxes are shown and nothing is written.
void tst_frmGenerarDisquete::volumenesProtegido() {
    Escena e;
    e.Cuerpo(Bytes(1000));
    e.soloLectura = true;
    const bool sigue = Aceptar(e);
    QVERIFY(sigue);
    QCOMPARE(e.Textos().size(), 2);
    QCOMPARE(e.Textos()[1], QStringLiteral("Disquete protegido contra escritura."));
    QCOMPARE(e.cajas[1].titulo, QStringLiteral("Atención."));
    QCOMPARE(e.cajas[1].botones, QMessageBox::Retry | QMessageBox::Cancel);
    QVERIFY(ArchivosEn(e.Ruta("volA")).isEmpty());
}

// A medium that fails in the middle of a volume: its message, then Retry or Cancel; after
// Cancel nothing is left under the file's name, nor half of it under another.
void tst_frmGenerarDisquete::volumenesFalloAMitad() {
    // The first volume overruns the 1000000-byte limit; Retry repeats the same failing write, so
    // the error box appears twice before Cancel, and nothing remains in volA.
    Escena e;
    e.Cuerpo(Bytes(3000000));
    e.respuestas << QMessageBox::Ok << QMessageBox::Retry << QMessageBox::Cancel;
    bool sigue = false;
    {
        LimiteDeArchivo limite(1000000);
        sigue = Aceptar(e);
    }
    QVERIFY(sigue);
    const QString mensaje = QString::number(1000 + EFBIG) + ": Error de grabación.";
    QCOMPARE(e.Textos().mid(1), (QStringList{mensaje, mensaje}));
    QCOMPARE(e.cajas[1].botones, QMessageBox::Retry | QMessageBox::Cancel);
    QVERIFY(ArchivosEn(e.Ruta("volA")).isEmpty());
}

// No removable volume: the disk list is empty with a placeholder, format is disabled, and Accept
// on the disk tab refuses with a box while the screen stays open.
void tst_frmGenerarDisquete::sinUnidadExtraible() {
    Escena e;
    e.removibles.clear();
    e.Cuerpo(Bytes(1000));
    bool sigue = false;
    e.Ejecutar([&](frmGenerarDisquete& p) {
        QCOMPARE(Hijo<QComboBox>(p, "cboDisqueteras")->count(), 0);
        QCOMPARE(Hijo<QComboBox>(p, "cboDisqueteras")->placeholderText(),
                 QStringLiteral("No hay ninguna unidad extraíble conectada"));
        QVERIFY(!Hijo<QPushButton>(p, "cmdFormatear")->isEnabled());
        // It opens on the folder tab; the disk tab, chosen all the same, says why it cannot.
        QCOMPARE(Hijo<QTabWidget>(p, "tabDestino")->currentIndex(), 1);
        Pestana(p, 0);
        Clic(p, "cmdAceptar");
        sigue = p.isVisible();
    });
    QVERIFY(sigue);
    QCOMPARE(e.Textos(), QStringList{"No hay ninguna unidad extraíble disponible."});
    QCOMPARE(e.cajas[0].titulo, QStringLiteral("Atención"));
}

// Cancel closes the screen rejected, with no box shown and nothing written.
void tst_frmGenerarDisquete::cancelar() {
    Escena e;
    e.Cuerpo(Bytes(1000));
    const int resultado = e.Ejecutar([&](frmGenerarDisquete& p) {
        Pestana(p, 1);
        Clic(p, "cmdCancelar");
        QVERIFY(!p.isVisible());
    });
    QCOMPARE(resultado, int(QDialog::Rejected));
    QVERIFY(e.cajas.isEmpty());
    QVERIFY(ArchivosEn(e.Ruta("disco")).isEmpty());
}

QTEST_MAIN(tst_frmGenerarDisquete)
#include "tst_frmGenerarDisquete.moc"
