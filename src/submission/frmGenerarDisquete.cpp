/*
 * A dialog that copies an already generated file (pathOrigen_ plus fileOrigen_) to its destination
 * name fileDestino_, either as one file in a folder picked from a lazily read tree, or split over
 * removable volumes, each written under the same name with its own header line. Accept sends the
 * folder tab to ViaEstandard and CopyFile, and the disk tab to viaDisquete and MVolCopy, which
 * asks for each medium through fDiscoListo. Both copies hash what they write with SHA-256 and, on
 * success, describe the written files in escrito_. The copies also read cantReg_ and
 * bytesPorDisquete_ for the header lines and the volume size. RelojDeArena shows the hourglass for
 * the whole of Accept, and PunteroNormal lifts it while a message box waits.
 */
#include "submission/frmGenerarDisquete.h"

#include "platform/ErrorBase.h"
#include "submission/CopiaDestino.h"
#include "submission/Volumenes.h"
#include "ui/Ayuda.h"
#include "ui/BotonImagen.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using CopiaDestino::ArchivoDestino;
using plataforma::ErrorBase;

namespace {

const int kTemaAyuda = 14;
// Index of the folder tab, because CrearControles adds the disk tab first at 0 and the folder tab
// second.
const int kPestanaCarpeta = 1;
// Tree items keep their full path under this role; Qt::UserRole + 1 serves as the "subfolders
// already read" flag in dirDirectorio_Expandir.
const int kRolRuta = Qt::UserRole;
// The single-file copy reads the source in slices of 65536 bytes, and the progress bar moves once
// per slice.
const qint64 kPieza = 64 * 1024;
const QString kTitulo = QStringLiteral("Velmora");
const QString kPorcentaje = QStringLiteral("Porcentaje completado");
// QSettings key holding the folder of the last successful folder copy; UltimaCarpeta reads it back
// at start-up.
const QString kClaveUltimaCarpeta = QStringLiteral("Destino/UltimaCarpeta");

// The hourglass while a button works; the default pointer again when it is done.
class RelojDeArena {
public:
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() {
        // Only an override that is actually in place is removed, so the stack of override cursors
        // stays balanced.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

// The default pointer while a box waits for the user, the hourglass again afterwards.
class PunteroNormal {
public:
    // An hourglass is lifted and later put back only if one was in effect, so outside a
    // RelojDeArena this guard does nothing.
    PunteroNormal() : habia_(QApplication::overrideCursor() != nullptr) {
        if (habia_)
            QApplication::restoreOverrideCursor();
    }
    ~PunteroNormal() {
        if (habia_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }

private:
    bool habia_;
};

// Why the volume's root cannot take the copy; 0 when it can.
int EstadoRaiz(const QString& unidad) {
    // The checks run in order: a root that is not a readable folder gives 71 before read-only
    // access is even tested (70); fDiscoListo repeats this until it returns 0 or the user cancels.
    const QFileInfo raiz(unidad);
    if (!raiz.isDir() || !raiz.isReadable() || !QDir(unidad).isReadable())
        return 71;
    if (Volumenes::SoloLectura(unidad))
        return 70;
    return 0;
}

QString ConSeparador(const QString& carpeta) {
    // Appends one "/" only when it is missing: "/media/usb" becomes "/media/usb/", while "/" stays
    // "/"; the prefix tests and path joins rely on this.
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

// A folder name typed by the user names one folder inside the current one, nothing else.
bool NombreDeCarpetaValido(const QString& nombre) {
    // Separators and the dot names are refused, so mkdir can only create a direct child; an empty
    // name is already stopped by the caller.
    return !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
           nombre != QLatin1String(".") && nombre != QLatin1String("..");
}

QStringList Subcarpetas(const QString& carpeta) {
    // Lists only real subfolders, sorted by name regardless of case; a folder that entryList
    // leaves out, such as a hidden one, never appears in the tree.
    return QDir(carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::IgnoreCase);
}

// The volume whose root holds the folder, the longest such root winning.
int VolumenDe(const QList<Volumenes::Volumen>& volumenes, const QString& carpeta) {
    // Both sides end in "/", so the root "/media/usb" does not claim "/media/usb2/x"; with the
    // roots "/" and "/home", "/home/ana" picks "/home" (6 characters against 1). The result is -1
    // when no root matches.
    int elegido = -1;
    qsizetype largo = -1;
    for (int i = 0; i < volumenes.size(); ++i) {
        const QString raiz = ConSeparador(volumenes[i].raiz);
        if ((ConSeparador(carpeta).startsWith(raiz)) && raiz.size() > largo) {
            elegido = i;
            largo = raiz.size();
        }
    }
    return elegido;
}

// The source's slice of a volume, read at its offset.
QByteArray LeerTramo(QFile& origen, qint64 desde, qint64 cantidad) {
    // The seek and an exact-length read are both required; a short read throws 57, so a volume
    // never silently receives less than its share of the source.
    if (!origen.seek(desde))
        throw ErrorBase(57, QStringLiteral("No se puede leer el archivo ") +
                                QDir::toNativeSeparators(origen.fileName()) + QStringLiteral("."));
    QByteArray tramo = origen.read(cantidad);
    if (tramo.size() != cantidad)
        throw ErrorBase(57, QStringLiteral("No se puede leer el archivo ") +
                                QDir::toNativeSeparators(origen.fileName()) + QStringLiteral("."));
    return tramo;
}

void AbrirOrigen(QFile& origen) {
    // A missing source (53) is told apart from one that exists but will not open, whose number
    // comes from CopiaDestino's translation of the last system error.
    if (!QFileInfo(origen.fileName()).isFile())
        throw ErrorBase(53, QStringLiteral("No se encuentra el archivo ") +
                                QDir::toNativeSeparators(origen.fileName()) + QStringLiteral("."));
    if (!origen.open(QIODevice::ReadOnly))
        throw ErrorBase(CopiaDestino::NumeroDeError(CopiaDestino::UltimoError()),
                        QStringLiteral("No se puede leer el archivo ") +
                            QDir::toNativeSeparators(origen.fileName()) + QStringLiteral("."));
}

} // namespace

frmGenerarDisquete::frmGenerarDisquete(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmGenerarDisquete"));
    setWindowTitle(QStringLiteral("Generar CD/Disquete/Archivo"));
    // The controls must exist before the lists are filled, because CargarUnidades goes through
    // drvLista_Change, which writes lblDest and can report errors.
    CrearControles();
    CargarDisqueteras();
    CargarUnidades();
    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    // Without a removable volume the disk tab has nothing to offer: the folder tab first.
    tabDestino->setCurrentIndex(cboDisqueteras->count() > 0 ? 0 : kPestanaCarpeta);
    adjustSize();
    Formularios::CentrarFormulario(this);
}

frmGenerarDisquete::~frmGenerarDisquete() = default;

// --- controls ---------------------------------------------------------------------------------

void frmGenerarDisquete::CrearControles() {
    tabDestino = new QTabWidget(this);
    tabDestino->setObjectName(QStringLiteral("tabDestino"));
    // The order of these calls fixes the tab indices that cmdAceptar_Click and the constructor
    // test.
    tabDestino->addTab(CrearPestanaDisquete(), QStringLiteral("  Vía &disquete"));
    tabDestino->addTab(CrearPestanaCarpeta(), QStringLiteral("&Transferencia Electrónica/CD"));

    prgProgreso = new QProgressBar(this);
    prgProgreso->setObjectName(QStringLiteral("prgProgreso"));
    // A 0–100 percentage for CopyFile; MVolCopy switches the range to bytes for its own copy.
    prgProgreso->setRange(0, 100);
    prgProgreso->setValue(0);
    prgProgreso->setTextVisible(false);

    stbEstado = new QStatusBar(this);
    stbEstado->setObjectName(QStringLiteral("stbEstado"));
    stbEstado->setSizeGripEnabled(false);
    pnlTexto = new QLabel(kPorcentaje, stbEstado);
    pnlTexto->setObjectName(QStringLiteral("pnlTexto"));
    pnlPorcentaje = new QLabel(stbEstado);
    pnlPorcentaje->setObjectName(QStringLiteral("pnlPorcentaje"));
    pnlPorcentaje->setMinimumWidth(Formularios::Twips(800));
    stbEstado->addWidget(pnlTexto, 1);
    stbEstado->addPermanentWidget(pnlPorcentaje);

    cmdAceptar = CrearBoton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                            &frmGenerarDisquete::cmdAceptar_Click);
    cmdCancelar = CrearBoton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                             &frmGenerarDisquete::cmdCancelar_Click);
    // Enter in the dialog triggers Accept.
    cmdAceptar->setDefault(true);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(tabDestino);
    principal->addWidget(prgProgreso);
    principal->addLayout(FilaBotones({cmdAceptar, cmdCancelar}));
    principal->addWidget(stbEstado);
}

QWidget* frmGenerarDisquete::CrearPestanaDisquete() {
    auto* pestana = new QWidget;
    fraUnidad = new QGroupBox(QStringLiteral("Unidad de destino"), pestana);
    fraUnidad->setObjectName(QStringLiteral("fraUnidad"));
    cboDisqueteras = new QComboBox(fraUnidad);
    cboDisqueteras->setObjectName(QStringLiteral("cboDisqueteras"));
    // An empty list says why it is empty.
    cboDisqueteras->setPlaceholderText(QStringLiteral("No hay ninguna unidad extraíble conectada"));
    cmdFormatear = new QPushButton(QStringLiteral("Formatear unidad"), fraUnidad);
    cmdFormatear->setObjectName(QStringLiteral("cmdFormatear"));
    // The combo fires this while CargarDisqueteras fills it too, so the format button's caption
    // follows the selected volume from the start.
    connect(cboDisqueteras, &QComboBox::currentIndexChanged, this,
            &frmGenerarDisquete::cboDisqueteras_Click);
    connect(cmdFormatear, &QPushButton::clicked, this, &frmGenerarDisquete::cmdFormatear_Click);

    auto* marco = new QVBoxLayout(fraUnidad);
    marco->addWidget(cboDisqueteras);
    marco->addWidget(cmdFormatear, 0, Qt::AlignLeft);
    marco->addStretch();
    auto* disposicion = new QVBoxLayout(pestana);
    disposicion->addWidget(fraUnidad);
    return pestana;
}

QWidget* frmGenerarDisquete::CrearPestanaCarpeta() {
    auto* pestana = new QWidget;
    fraDestino = new QGroupBox(QStringLiteral("Destino"), pestana);
    fraDestino->setObjectName(QStringLiteral("fraDestino"));

    lblDest = new QLabel(fraDestino);
    lblDest->setObjectName(QStringLiteral("lblDest"));
    // Plain text, so a folder name containing markup characters is shown literally.
    lblDest->setTextFormat(Qt::PlainText);
    lblDest->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblDest->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblDest->setMinimumWidth(Formularios::Twips(4800));
    cmdExaminar = new QPushButton(QStringLiteral("examinar ..."), fraDestino);
    cmdExaminar->setObjectName(QStringLiteral("cmdExaminar"));
    drvLista = new QComboBox(fraDestino);
    drvLista->setObjectName(QStringLiteral("drvLista"));
    dirDirectorio = new QTreeWidget(fraDestino);
    dirDirectorio->setObjectName(QStringLiteral("dirDirectorio"));
    dirDirectorio->setHeaderHidden(true);
    dirDirectorio->setColumnCount(1);
    dirDirectorio->setMinimumHeight(Formularios::Twips(2400));
    cmdCrearCarpeta = new QPushButton(QStringLiteral("&Crear carpeta"), fraDestino);
    cmdCrearCarpeta->setObjectName(QStringLiteral("cmdCrearCarpeta"));
    drvLista->setAccessibleName(QStringLiteral("Unidad"));
    dirDirectorio->setAccessibleName(QStringLiteral("Carpeta de destino"));

    // activated fires only on the user's choice, not on setCurrentIndex, which is why
    // CargarUnidades calls drvLista_Change itself.
    connect(drvLista, &QComboBox::activated, this, &frmGenerarDisquete::drvLista_Change);
    connect(dirDirectorio, &QTreeWidget::currentItemChanged, this,
            &frmGenerarDisquete::dirDirectorio_Change);
    connect(dirDirectorio, &QTreeWidget::itemExpanded, this,
            &frmGenerarDisquete::dirDirectorio_Expandir);
    // Enter or a double click opens the folder, which reads its subfolders through
    // dirDirectorio_Expandir.
    connect(dirDirectorio, &QTreeWidget::itemActivated, this,
            [](QTreeWidgetItem* item) { item->setExpanded(true); });
    connect(cmdExaminar, &QPushButton::clicked, this, &frmGenerarDisquete::cmdExaminar_Click);
    connect(cmdCrearCarpeta, &QPushButton::clicked, this,
            &frmGenerarDisquete::cmdCrearCarpeta_Click);

    auto* marco = new QGridLayout(fraDestino);
    marco->addWidget(lblDest, 0, 0);
    marco->addWidget(cmdExaminar, 0, 1);
    marco->addWidget(drvLista, 1, 0, 1, 2);
    marco->addWidget(dirDirectorio, 2, 0, 1, 2);
    marco->addWidget(cmdCrearCarpeta, 3, 0, 1, 2, Qt::AlignLeft);
    auto* disposicion = new QVBoxLayout(pestana);
    disposicion->addWidget(fraDestino);
    // Starts with Examine and Create disabled, since lblDest is still empty.
    ActualizarBotonesCarpeta();
    return pestana;
}

void frmGenerarDisquete::CargarDisqueteras() {
    cboDisqueteras->clear();
    for (const Volumenes::Volumen& v : Volumenes::Removibles())
        cboDisqueteras->addItem(v.nombre, v.raiz);
    // With no removable volume there is nothing to format, and viaDisquete warns instead of
    // copying.
    cmdFormatear->setEnabled(cboDisqueteras->count() > 0);
    if (cboDisqueteras->count() > 0)
        cboDisqueteras->setCurrentIndex(0);
}

// The volumes, with the user's own folder first when it lies inside one of them, so that the
// tree starts among the user's folders rather than the system's. The tree opens at the
// folder used last, else at the user's folder.
void frmGenerarDisquete::CargarUnidades() {
    QList<Volumenes::Volumen> volumenes = Volumenes::Montados();
    const QString casa = QDir::cleanPath(QDir::homePath());
    const int volumenCasa = VolumenDe(volumenes, casa);
    // The home entry is added only when home is inside a volume and is not that volume's root; its
    // root is the home path itself.
    if (volumenCasa >= 0 && ConSeparador(volumenes[volumenCasa].raiz) != ConSeparador(casa))
        volumenes.prepend(Volumenes::Volumen{casa,
                                             QStringLiteral("Carpeta personal (%1)")
                                                 .arg(QDir::toNativeSeparators(casa)),
                                             QString()});
    drvLista->clear();
    for (const Volumenes::Volumen& v : volumenes)
        drvLista->addItem(v.nombre, v.raiz);
    // With no volumes, the tree, lblDest and the folder buttons stay empty and disabled.
    if (drvLista->count() == 0)
        return;
    const QString ultima = UltimaCarpeta();
    // A remembered folder counts only while it lies inside a listed entry; otherwise the tree
    // starts at home.
    const QString inicio = !ultima.isEmpty() && VolumenDe(volumenes, ultima) >= 0 ? ultima : casa;
    const int inicial = VolumenDe(volumenes, inicio);
    // When nothing matches, the first entry is shown without descending into any folder.
    drvLista->setCurrentIndex(qMax(0, inicial));
    drvLista_Change();
    if (inicial >= 0)
        IrACarpeta(inicio);
}

// The folder of the last file written, while it still exists; empty otherwise.
QString frmGenerarDisquete::UltimaCarpeta() {
    const QString carpeta = QSettings().value(kClaveUltimaCarpeta).toString();
    // A folder that no longer exists yields empty, so start-up falls back to home.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return {};
    return QDir::cleanPath(carpeta);
}

void frmGenerarDisquete::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Brings lblDest and the buttons back in step with the tree's current item each time the
    // dialog is shown.
    dirDirectorio_Change();
}

// --- folder tab -------------------------------------------------------------------------------

void frmGenerarDisquete::drvLista_Change() {
    const QString raiz = drvLista->currentData().toString();
    dirDirectorio->clear();
    // An unreadable root leaves an empty tree and an empty destination, which disables the buttons
    // and makes Accept refuse to copy.
    if (!QFileInfo(raiz).isDir() || !QFileInfo(raiz).isReadable() || !QDir(raiz).isReadable()) {
        lblDest->clear();
        ActualizarBotonesCarpeta();
        mensajes_.Error(QStringLiteral("No se puede leer la unidad seleccionada."), 52);
        return;
    }
    auto* item = new QTreeWidgetItem(dirDirectorio, {drvLista->currentText()});
    item->setData(0, kRolRuta, raiz);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // Expanding emits itemExpanded, which reads the root's subfolders; setCurrentItem then fills
    // lblDest through dirDirectorio_Change.
    item->setExpanded(true);
    dirDirectorio->setCurrentItem(item);
}

void frmGenerarDisquete::dirDirectorio_Change() {
    const QTreeWidgetItem* item = dirDirectorio->currentItem();
    lblDest->setText(item ? QDir::toNativeSeparators(item->data(0, kRolRuta).toString())
                          : QString());
    ActualizarBotonesCarpeta();
}

// Folders are read when opened, so a large volume costs nothing until it is browsed.
void frmGenerarDisquete::dirDirectorio_Expandir(QTreeWidgetItem* item) {
    // The flag stops a folder that is collapsed and reopened from being read twice and its
    // children duplicated; cmdCrearCarpeta_Click clears it to force a fresh read.
    if (item->data(0, Qt::UserRole + 1).toBool())
        return;
    item->setData(0, Qt::UserRole + 1, true);
    const QString carpeta = item->data(0, kRolRuta).toString();
    for (const QString& nombre : Subcarpetas(carpeta)) {
        auto* hijo = new QTreeWidgetItem(item, {nombre});
        // Children get their full path: the root "/" plus "home" gives "/home".
        hijo->setData(0, kRolRuta, ConSeparador(carpeta) + nombre);
        hijo->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Until it is read, every folder shows an expander; afterwards the expander stays only if
    // subfolders were found.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Opens the tree down to a folder of the chosen volume and selects it.
bool frmGenerarDisquete::IrACarpeta(const QString& carpeta) {
    // Everything is measured from the single top item, the root of the chosen entry.
    QTreeWidgetItem* item = dirDirectorio->topLevelItem(0);
    if (!item)
        return false;
    const QString raiz = ConSeparador(item->data(0, kRolRuta).toString());
    const QString destino = QDir::cleanPath(QDir::fromNativeSeparators(carpeta));
    if (!ConSeparador(destino).startsWith(raiz))
        return false;
    // The path below the root is walked name by name: from the root "/home/ana/", the folder
    // "/home/ana/docs/informes" gives "docs" and then "informes".
    const QStringList partes = destino.mid(raiz.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        // Expanding first reads the level through dirDirectorio_Expandir, so the children searched
        // below exist.
        item->setExpanded(true);
        QTreeWidgetItem* siguiente = nullptr;
        for (int i = 0; i < item->childCount() && !siguiente; ++i)
            if (item->child(i)->text(0) == parte)
                siguiente = item->child(i);
        // A name not found among the children (the comparison is exact and case-sensitive) stops
        // the walk, and the previous selection is kept.
        if (!siguiente)
            return false;
        item = siguiente;
    }
    dirDirectorio->setCurrentItem(item);
    dirDirectorio->scrollToItem(item);
    return true;
}

void frmGenerarDisquete::ActualizarBotonesCarpeta() {
    // A shown destination is what enables both Examine and Create.
    const bool hayCarpeta = !lblDest->text().isEmpty();
    cmdExaminar->setEnabled(hayCarpeta);
    cmdCrearCarpeta->setEnabled(hayCarpeta);
}

// Shows the folder in the system's file manager; when none takes it, says so and why.
void frmGenerarDisquete::cmdExaminar_Click() {
    const QString carpeta = QDir::fromNativeSeparators(lblDest->text());
    if (Volumenes::AbrirCarpeta(carpeta))
        return;
    const QString nombre = QDir::toNativeSeparators(carpeta);
    const QFileInfo info(carpeta);
    // The failure message says whether the folder has vanished or whether simply no file manager
    // opened it.
    if (!info.isDir())
        mensajes_.Atencion(QStringLiteral("No se puede examinar la carpeta %1: ya no existe.")
                               .arg(nombre));
    else
        mensajes_.Atencion(QStringLiteral("No se puede examinar la carpeta %1: no hay un "
                                          "administrador de archivos del sistema que la abra. "
                                          "El archivo se puede generar en ella igualmente.")
                               .arg(nombre));
}

void frmGenerarDisquete::cmdCrearCarpeta_Click() {
    const std::optional<QString> nombre = Dialogos::PedirTexto(
        QStringLiteral("Nueva carpeta"), QStringLiteral("Ingrese el nombre para la carpeta nueva"));
    // Cancelling or entering an empty name does nothing.
    if (!nombre || nombre->isEmpty())
        return;
    const QString carpeta = ConSeparador(QDir::fromNativeSeparators(lblDest->text()));
    const QString nueva = carpeta + *nombre;
    int numero = 0;
    if (!NombreDeCarpetaValido(*nombre))
        numero = 64;
    else if (!QDir().mkdir(nueva))
        numero = CopiaDestino::NumeroDeError(
            QFileInfo::exists(nueva) ? EEXIST : CopiaDestino::UltimoError());
    if (numero != 0) {
        mensajes_.Error(QStringLiteral("Imposible crear la carpeta ") +
                            QDir::toNativeSeparators(nueva),
                        numero);
        return;
    }
    QTreeWidgetItem* actual = dirDirectorio->currentItem();
    if (actual) {
        // Dropping the children and clearing the flag makes IrACarpeta's expansion reread the
        // folder, so the new subfolder appears and gets selected.
        qDeleteAll(actual->takeChildren());
        actual->setData(0, Qt::UserRole + 1, false);
        actual->setExpanded(false);
    }
    IrACarpeta(nueva);
}

// --- volumes tab ------------------------------------------------------------------------------

void frmGenerarDisquete::cboDisqueteras_Click() {
    // With an empty list the index is -1 and the caption keeps its previous text.
    if (cboDisqueteras->currentIndex() >= 0)
        cmdFormatear->setText(QStringLiteral("Formatear unidad ") + cboDisqueteras->currentText());
}

void frmGenerarDisquete::cmdFormatear_Click() {
    if (cboDisqueteras->currentIndex() < 0)
        return;
    // The list as it is now gives the volume's device, which the disk utility opens.
    Volumenes::Volumen volumen{cboDisqueteras->currentData().toString(),
                               cboDisqueteras->currentText(), QString()};
    // Any current removable volume with the same root replaces the entry built from the combo; if
    // none matches, the entry from the combo, with an empty third field, is passed on.
    for (const Volumenes::Volumen& v : Volumenes::Removibles())
        if (v.raiz == volumen.raiz)
            volumen = v;
    switch (Volumenes::Formatear(volumen)) {
    // When the utility starts, nothing more is shown.
    case Volumenes::Formateo::Iniciado:
        break;
    case Volumenes::Formateo::SinUtilidad:
        mensajes_.Informacion(QStringLiteral(
            "No hay una utilidad de discos instalada en el sistema. El formateo de la unidad "
            "se realiza fuera del programa, con las herramientas del sistema."));
        break;
    case Volumenes::Formateo::NoIniciado:
        mensajes_.Atencion(QStringLiteral("No se pudo iniciar la utilidad de discos del "
                                          "sistema. El formateo de la unidad se realiza fuera "
                                          "del programa, con las herramientas del sistema."));
        break;
    }
}

// --- Accept and Cancel ------------------------------------------------------------------------

void frmGenerarDisquete::cmdAceptar_Click() {
    RelojDeArena reloj;
    if (tabDestino->currentIndex() == kPestanaCarpeta) {
        // The folder is read before the copy; it is saved as the last folder only if the copy ends
        // with Accepted.
        const QString carpeta = QDir::cleanPath(QDir::fromNativeSeparators(lblDest->text()));
        ViaEstandard();
        if (result() == QDialog::Accepted)
            QSettings().setValue(kClaveUltimaCarpeta, carpeta);
    } else {
        // The disk tab is the only other tab.
        viaDisquete();
    }
}

void frmGenerarDisquete::cmdCancelar_Click() {
    // Closes the dialog with Rejected; nothing has been written at this point.
    reject();
}

void frmGenerarDisquete::ViaEstandard() {
    // An empty label means no readable destination has been selected.
    if (lblDest->text().isEmpty()) {
        PunteroNormal puntero;
        mensajes_.Error(QStringLiteral("No se ha especificado correctamente el destino"), 0);
        return;
    }
    const QString destino =
        ConSeparador(QDir::fromNativeSeparators(lblDest->text())) + fileDestino_;
    const QString origen = ConSeparador(QDir::fromNativeSeparators(pathOrigen_)) + fileOrigen_;
    QCryptographicHash huella(QCryptographicHash::Sha256);
    // CopyFile returns the bytes written, header included, or 0 after any refusal or failure, so 0
    // alone means no copy.
    const double escritos = CopyFile(origen, destino, &huella);
    const bool copiado = escritos != 0;
    if (copiado) {
        const QString sha = QString::fromLatin1(huella.result().toHex());
        // One volume in a folder: the hash of the whole file also serves as the list of per-volume
        // hashes.
        escrito_ = ArchivosGenerados::Escrito{
            ArchivosGenerados::Medio::Carpeta,
            QDir::cleanPath(QDir::fromNativeSeparators(lblDest->text())),
            1,
            fileDestino_,
            static_cast<qint64>(escritos),
            sha,
            {sha}};
    }
    PunteroNormal puntero;
    if (copiado)
        mensajes_.Informacion(QStringLiteral("Se ha generado correctamente el Archivo: ") +
                              fileDestino_ + QStringLiteral("\r\n") +
                              QStringLiteral("Para presentarlo por internet deberá informar el "
                                             "Nro.Verificador: ") +
                              fileDestino_.left(6) + QStringLiteral("."));
    // Once a destination is set, the dialog closes whatever the outcome, including a refused
    // replacement or a failed copy, which end as Rejected.
    done(copiado ? QDialog::Accepted : QDialog::Rejected);
}

void frmGenerarDisquete::viaDisquete() {
    if (cboDisqueteras->currentIndex() < 0) {
        PunteroNormal puntero;
        mensajes_.Atencion(QStringLiteral("No hay ninguna unidad extraíble disponible."));
        return;
    }
    const QString unidad = cboDisqueteras->currentData().toString();
    const QString origen = ConSeparador(QDir::fromNativeSeparators(pathOrigen_)) + fileOrigen_;
    // A true result means the set was abandoned: the dialog stays open and escrito_ is not set.
    if (MVolCopy(origen, fileDestino_, unidad, bytesPorDisquete_))
        return;
    PunteroNormal puntero;
    mensajes_.Informacion(QStringLiteral("El proceso finalizó correctamente."));
    accept();
}

// --- the copies -------------------------------------------------------------------------------

void frmGenerarDisquete::MostrarPorcentaje(int porcentaje) {
    prgProgreso->setValue(porcentaje);
    const QString texto = QString::number(porcentaje) + QStringLiteral("%");
    setWindowTitle(QStringLiteral("Porcentaje completado: ") + texto);
    pnlPorcentaje->setText(texto);
    // The copies run without returning to the event loop, so the bar is painted right away instead
    // of waiting for it.
    prgProgreso->repaint();
}

double frmGenerarDisquete::CopyFile(const QString& origen, const QString& destino,
                                    QCryptographicHash* huella) {
    // A folder under the destination name cannot be replaced by a file; the user is told and
    // nothing is written.
    if (QFileInfo(destino).isDir()) {
        PunteroNormal puntero;
        mensajes_.Atencion(
            CopiaDestino::MensajeDeCarpeta(21, QFileInfo(destino).fileName()));
        return 0;
    }
    // Returns true only when the user declines to replace an existing file.
    if (ConfirmarReemplazo(destino))
        return 0;
    try {
        QFile entrada(origen);
        AbrirOrigen(entrada);
        ArchivoDestino salida(destino, CopiaDestino::Medio::Carpeta);
        salida.Abrir();
        // The destination ends at the source's size plus one header line.
        const qint64 total = entrada.size() + CopiaDestino::LargoCabecera;
        prgProgreso->setRange(0, 100);
        QCryptographicHash propia(QCryptographicHash::Sha256);
        if (!huella)
            huella = &propia;
        // The hash is reset, so it covers exactly the header and the body of this copy, even when
        // the caller passes one in.
        huella->reset();
        const QByteArray cabecera = CopiaDestino::LineaCabecera(1, 1, cantReg_);
        salida.Escribir(cabecera);
        huella->addData(cabecera);
        // How much is left is measured from the destination's length, which includes the header;
        // the source offset is that length minus the header, so a 150000-byte source is read as
        // 65536, 65536 and 18928 bytes from offsets 0, 65536 and 131072.
        for (qint64 resto = total - salida.Largo(); resto > 0; resto = total - salida.Largo()) {
            const QByteArray tramo = LeerTramo(
                entrada, salida.Largo() - CopiaDestino::LargoCabecera, qMin(kPieza, resto));
            salida.Escribir(tramo);
            huella->addData(tramo);
            const qint64 falta = total - salida.Largo();
            // The percentage counts what is still missing from the total: 100 minus its share of
            // the whole.
            MostrarPorcentaje(100 - static_cast<int>(100 * falta / total));
        }
        salida.Confirmar();
        // The bar stays full beside its "100%" while the end is told.
        MostrarPorcentaje(100);
        return static_cast<double>(total);
    } catch (const ErrorBase& e) {
        PunteroNormal puntero;
        mensajes_.Atencion(e.descripcion());
        prgProgreso->setValue(0);
        return 0;
    }
}

bool frmGenerarDisquete::MVolCopy(const QString& origen, const QString& archivo,
                                  const QString& unidad, double bytesPorVolumen) {
    // Fractional bytes of the per-volume size are dropped.
    const qint64 capacidad = static_cast<qint64>(bytesPorVolumen);
    QFile entrada(origen);
    // Opening the source is retried until it works or the user cancels, which abandons before any
    // volume is asked for.
    for (;;) {
        try {
            AbrirOrigen(entrada);
            break;
        } catch (const ErrorBase& e) {
            if (!ReintentarCopia(e.descripcion()))
                return true;
        }
    }
    const CopiaDestino::Reparto reparto = CopiaDestino::Repartir(entrada.size(), capacidad);
    // The bar counts bytes here, capped at INT_MAX because QProgressBar takes an int.
    prgProgreso->setRange(0, static_cast<int>(qMin<qint64>(reparto.total, INT_MAX)));
    prgProgreso->setValue(0);
    // Each volume carries its own header, so volume n reads its body from (n - 1) times this
    // amount: consecutive volumes hold consecutive slices of the source.
    const qint64 cuerpoPorVolumen = capacidad - CopiaDestino::LargoCabecera;
    // The volumes written so far: a set left unfinished takes them back.
    QList<VolumenEscrito> escritos;
    QCryptographicHash huella(QCryptographicHash::Sha256);
    QStringList huellas;
    // Takes back the volumes written so far and clears the progress; it returns true so that every
    // exit can simply return its value.
    const auto abandonar = [&] {
        QuitarVolumenes(escritos);
        limpiarprogesocopia();
        return true;
    };
    qint64 restante = reparto.total;
    for (qint64 nro = 1; restante > 0; ++nro) {
        const QString ruta = ConSeparador(unidad) + archivo;
        // Every volume is full except the last, which takes what remains.
        const qint64 necesarios = qMin(restante, capacidad);
        if (!fDiscoListo(unidad, ruta, necesarios, static_cast<int>(nro),
                         static_cast<int>(reparto.m)))
            return abandonar();
        // A failed write is retried on the same path with the same header and slice, so a retry
        // starts that volume over.
        for (;;) {
            try {
                const QByteArray cabecera = CopiaDestino::LineaCabecera(
                    static_cast<qint16>(reparto.m), static_cast<qint16>(nro), cantReg_);
                ArchivoDestino volumen(ruta);
                volumen.Abrir();
                volumen.Escribir(cabecera);
                const QByteArray tramo = LeerTramo(entrada, (nro - 1) * cuerpoPorVolumen,
                                                   necesarios - CopiaDestino::LargoCabecera);
                volumen.Escribir(tramo);
                volumen.Confirmar();
                // The hashes and the list of written volumes are updated only after Confirmar, so
                // a retried attempt is never counted twice.
                huella.addData(cabecera);
                huella.addData(tramo);
                huellas << QString::fromLatin1(
                    QCryptographicHash::hash(cabecera + tramo, QCryptographicHash::Sha256)
                        .toHex());
                // Path, size, modification time and header are what QuitarVolumenes checks before
                // removing a volume.
                escritos << VolumenEscrito{ruta, necesarios, QFileInfo(ruta).lastModified(),
                                           cabecera};
                break;
            } catch (const ErrorBase& e) {
                if (!ReintentarCopia(e.descripcion()))
                    return abandonar();
            }
        }
        restante -= necesarios;
        prgProgreso->setValue(static_cast<int>(qMin<qint64>(reparto.total - restante, INT_MAX)));
        prgProgreso->repaint();
    }
    // The whole set: volume count, total bytes, the hash of every volume's header and slice in
    // order, and each volume's own hash.
    escrito_ = ArchivosGenerados::Escrito{ArchivosGenerados::Medio::Volumenes,
                                          QDir::cleanPath(unidad),
                                          static_cast<int>(reparto.m),
                                          archivo,
                                          reparto.total,
                                          QString::fromLatin1(huella.result().toHex()),
                                          huellas};
    return false;
}

// Removes the volumes of an unfinished set that are still where they were written and
// unchanged: no incomplete set stays under the final name. A volume already taken away
// with its medium is out of reach.
void frmGenerarDisquete::QuitarVolumenes(const QList<VolumenEscrito>& escritos) {
    for (const VolumenEscrito& v : escritos) {
        const QFileInfo info(v.ruta);
        // Each volume is written to the same path on the same drive, so a file that differs in
        // size, time or kind, or lacks the header written for that volume, can belong to another
        // medium and is left alone.
        if (info.isSymLink() || !info.isFile() || info.size() != v.largo ||
            info.lastModified() != v.modificado)
            continue;
        QFile f(v.ruta);
        if (!f.open(QIODevice::ReadOnly) || f.read(v.cabecera.size()) != v.cabecera)
            continue;
        f.close();
        QFile::remove(v.ruta);
    }
}

// A failed step of the volume copy: its message, then the user tries it again or abandons.
bool frmGenerarDisquete::ReintentarCopia(const QString& mensaje) {
    PunteroNormal puntero;
    // Retry is the default button; true means try the step again.
    return Dialogos::MostrarCaja({QMessageBox::Warning, kTitulo, mensaje,
                                  QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry}) ==
           QMessageBox::Retry;
}

bool frmGenerarDisquete::fDiscoListo(const QString& unidad, const QString& ruta,
                                     qint64 bytesNecesarios, int nroVolumen, int cantVolumenes) {
    const QString aviso = QStringLiteral("Por favor inserte el disquete ") +
                          QString::number(nroVolumen) + QStringLiteral(" de ") +
                          QString::number(cantVolumenes) + QStringLiteral(" en el drive ") +
                          QDir::toNativeSeparators(unidad) + QStringLiteral(".");
    QMessageBox::StandardButton respuesta;
    {
        PunteroNormal puntero;
        // The medium is asked for by number, such as "2 de 3", before each volume.
        respuesta =
            Dialogos::MostrarCaja({QMessageBox::Warning, QStringLiteral("Advertencia"), aviso,
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok});
    }
    if (respuesta != QMessageBox::Ok) {
        // Cancel clears the progress, and MVolCopy abandons the set.
        limpiarprogesocopia();
        return false;
    }
    // ConfirmarReemplazo clears the progress itself when the user refuses.
    if (ConfirmarReemplazo(ruta))
        return false;
    // The root is checked again after each Retry, giving the user time to insert or unlock the
    // medium.
    for (int error = EstadoRaiz(unidad); error != 0; error = EstadoRaiz(unidad))
        if (!ReintentarEnUnidad(error))
            return false;
    // The whole share of this volume, header included, must fit into the free space; error 61 is
    // reported until it does or the user cancels.
    while (!espacioDisponible(unidad, bytesNecesarios))
        if (!ReintentarEnUnidad(61))
            return false;
    return true;
}

bool frmGenerarDisquete::ReintentarEnUnidad(int numero) {
    PunteroNormal puntero;
    // CopiaDestino turns the number into the text of the box.
    return Dialogos::MostrarCaja({QMessageBox::Warning, QStringLiteral("Atención."),
                                  CopiaDestino::MensajeDeError(numero),
                                  QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry}) ==
           QMessageBox::Retry;
}

bool frmGenerarDisquete::espacioDisponible(const QString& unidad, qint64 bytes) {
    return Volumenes::EspacioLibre(unidad) >= bytes;
}

// The file it names is replaced only once the new one is complete (ArchivoDestino): nothing
// is deleted here.
bool frmGenerarDisquete::ConfirmarReemplazo(const QString& ruta) {
    // Returns true only when the user refuses; a missing file or an agreed replacement lets the
    // copy go on.
    if (!QFileInfo::exists(ruta))
        return false;
    bool reemplazar = false;
    {
        PunteroNormal puntero;
        reemplazar = mensajes_.Advertencia(
            QStringLiteral("El archivo ya existe en la unidad destino. ¿Desea reemplazarlo?"));
    }
    if (!reemplazar) {
        limpiarprogesocopia();
        return true;
    }
    return false;
}

void frmGenerarDisquete::limpiarprogesocopia() {
    prgProgreso->setValue(0);
    // The "Porcentaje completado" caption is cleared along with the figure.
    pnlTexto->clear();
    pnlPorcentaje->clear();
}
