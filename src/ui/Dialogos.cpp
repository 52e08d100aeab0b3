#include "ui/Dialogos.h"

#include "ui/Formularios.h"
#include "ui/Idioma.h"
#include "ui/Imagenes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace Dialogos {

namespace {

// Qt's own file dialog takes its texts from Qt's Spanish catalogue (Idioma); its labels are
// the program's own all the same, so they read alike with or without the catalogue.
void RotularEnCastellano(QFileDialog& dialogo) {
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("&Nombre:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo de archivo:"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

// The file list's type and date columns in Spanish. Qt writes them in the system's language
// ("Folder", "13 Dec 2026"), which need not be the program's: a folder is "Carpeta", a file
// "Archivo" and its extension, and the date reads as the program's dates do.
class ListaEnCastellano : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int rol) const override {
        const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol != Qt::DisplayRole || !archivos || !indice.isValid() ||
            (indice.column() != kTipo && indice.column() != kFecha))
            return QIdentityProxyModel::data(indice, rol);
        const QFileInfo info = archivos->fileInfo(mapToSource(indice));
        if (indice.column() == kFecha) {
            const QDateTime cuando = info.lastModified();
            return cuando.isValid() ? cuando.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
        }
        if (info.isDir())
            return QStringLiteral("Carpeta");
        const QString extension = info.suffix().toUpper();
        return extension.isEmpty() ? QStringLiteral("Archivo")
                                   : QStringLiteral("Archivo ") + extension;
    }

private:
    static constexpr int kTipo = 2;
    static constexpr int kFecha = 3;
};

// Room for the names and the four columns of the detailed view (name, size, type, date),
// within the screen: the name takes what the others leave.
void DarLugar(QFileDialog& dialogo) {
    const QScreen* pantalla = dialogo.screen() ? dialogo.screen() : QGuiApplication::primaryScreen();
    QSize tam(Formularios::Twips(11500), Formularios::Twips(6800));
    if (pantalla)
        tam = tam.boundedTo(pantalla->availableGeometry().size() * 9 / 10);
    dialogo.resize(tam);
    if (auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecera = vista->header();
        cabecera->setStretchLastSection(false);
        cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int i = 1; i < cabecera->count(); ++i)
            cabecera->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
}

// The dialog in Spanish with its accept button's text, run: the first chosen path, or "".
QString Elegido(QFileDialog& dialogo, const QString& aceptar) {
    RotularEnCastellano(dialogo);
    dialogo.setProxyModel(new ListaEnCastellano(&dialogo));
    dialogo.setLabelText(QFileDialog::Accept, aceptar);
    DarLugar(dialogo);
    Formularios::NombrarVentana(&dialogo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

// A message box whose picture is the program's own drawing at the screen's pixel ratio: Qt's
// are small bitmaps, blurred when blown up at 150 % or 200 %. The box keeps its icon() (and
// what screen readers and sounds make of it); the picture is drawn again whenever Qt would
// put its own back (a change of style) or the box moves to another screen.
class CajaNitida : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* evento) override {
        QMessageBox::showEvent(evento);
        Dibujar();
    }
    void changeEvent(QEvent* evento) override {
        QMessageBox::changeEvent(evento);
        if (evento->type() == QEvent::StyleChange)
            Dibujar();
    }
    bool event(QEvent* evento) override {
        const bool r = QMessageBox::event(evento);
        if (evento->type() == QEvent::ScreenChangeInternal)
            Dibujar();
        return r;
    }

public:
    void Dibujar() {
        const char* clave = icon() == Information ? "informacion"
                            : icon() == Question  ? "pregunta"
                            : icon() == Warning   ? "advertencia"
                            : icon() == Critical  ? "error"
                                                  : nullptr;
        auto* etiqueta = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        if (!clave || !etiqueta)
            return;
        const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        etiqueta->setPixmap(Imagenes::Icono(QLatin1String(clave))
                                .pixmap(QSize(lado, lado), devicePixelRatioF()));
    }
};

// Each hook lives in a function-local static so that it exists before any caller.
template <typename Hook> Hook& gancho() {
    static Hook h;
    return h;
}

// After a modal screen closes the focus is back where it was, so that the keyboard goes on
// where it left off (a box shown as the screen closed may leave no control active); when
// that control is gone or out of reach, the screen that opened it takes the focus as its
// mode has it.
void VolverFoco(const QPointer<QWidget>& antes, QWidget* llamador) {
    if (antes && antes->isVisible() && antes->isEnabled()) {
        antes->activateWindow();
        antes->setFocus(Qt::OtherFocusReason);
    } else if (llamador) {
        llamador->activateWindow();
        Formularios::EnfocarModo(llamador, false);
    }
}

QWidget* padre() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

QMessageBox::StandardButton MostrarCaja(const Caja& caja) {
    if (auto& hook = gancho<MostradorCaja>())
        return hook(caja);
    CajaNitida box(caja.icono, caja.titulo, Idioma::TextoEnPantalla(caja.texto), caja.botones,
                   padre());
    box.Dibujar();
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    Formularios::NombrarVentana(&box);
    if (QAbstractButton* si = box.button(QMessageBox::Yes))
        si->setText(QStringLiteral("&Sí"));
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("&No"));
    if (caja.predeterminado != QMessageBox::NoButton)
        box.setDefaultButton(caja.predeterminado);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void FijarMostradorCaja(MostradorCaja mostrador) {
    gancho<MostradorCaja>() = std::move(mostrador);
}

std::optional<QString> PedirTexto(const QString& titulo, const QString& etiqueta,
                                  const QString& valorInicial) {
    if (auto& hook = gancho<PedidorTexto>())
        return hook(titulo, etiqueta, valorInicial);
    QInputDialog dialogo(padre());
    dialogo.setWindowTitle(titulo);
    dialogo.setLabelText(etiqueta);
    dialogo.setTextValue(valorInicial);
    dialogo.setOkButtonText(QStringLiteral("Aceptar"));
    dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
    dialogo.setWindowModality(Qt::ApplicationModal);
    Formularios::NombrarVentana(&dialogo);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.textValue();
}

void FijarPedidorTexto(PedidorTexto pedidor) {
    gancho<PedidorTexto>() = std::move(pedidor);
}

QString ElegirArchivo(const QString& titulo, const QString& carpetaInicial, const QString& filtro) {
    if (auto& hook = gancho<ElectorArchivo>())
        return hook(titulo, carpetaInicial, filtro);
    QFileDialog dialogo(padre(), titulo, carpetaInicial, filtro);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    return Elegido(dialogo, QStringLiteral("&Abrir"));
}

void FijarElectorArchivo(ElectorArchivo elector) {
    gancho<ElectorArchivo>() = std::move(elector);
}

QString ElegirCarpeta(const QString& titulo, const QString& carpetaInicial) {
    if (auto& hook = gancho<ElectorCarpeta>())
        return hook(titulo, carpetaInicial);
    QFileDialog dialogo(padre(), titulo, carpetaInicial);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly, true);
    return Elegido(dialogo, QStringLiteral("&Elegir"));
}

QString ElegirArchivoGuardar(const QString& titulo, const QString& sugerido,
                             const QString& filtro) {
    if (auto& hook = gancho<ElectorGuardar>())
        return hook(titulo, sugerido, filtro);
    const QFileInfo ofrecido(sugerido);
    QFileDialog dialogo(padre(), titulo, sugerido.isEmpty() ? QString() : ofrecido.absolutePath(),
                        filtro);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    if (!sugerido.isEmpty())
        dialogo.selectFile(ofrecido.fileName());
    return Elegido(dialogo, QStringLiteral("&Guardar"));
}

void FijarElectorGuardar(ElectorGuardar elector) {
    gancho<ElectorGuardar>() = std::move(elector);
}

QString CarpetaRecordada(const QString& clase) {
    const QString recordada =
        QSettings().value(QStringLiteral("Carpetas/") + clase).toString();
    if (!recordada.isEmpty() && QFileInfo(recordada).isDir())
        return recordada;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir())
        return documentos;
    return QDir::homePath();
}

void RecordarCarpeta(const QString& clase, const QString& archivo) {
    if (archivo.isEmpty())
        return;
    QSettings().setValue(QStringLiteral("Carpetas/") + clase,
                         QFileInfo(archivo).absolutePath());
}

void FijarElectorCarpeta(ElectorCarpeta elector) {
    gancho<ElectorCarpeta>() = std::move(elector);
}

int EjecutarModal(QDialog& pantalla) {
    Formularios::NombrarVentana(&pantalla);
    const QPointer<QWidget> llamador = pantalla.parentWidget();
    QPointer<QWidget> antes = QApplication::focusWidget();
    if (!antes && llamador)
        antes = llamador->window()->focusWidget();
    const ConductorModal conductor = gancho<ConductorModal>();
    if (conductor) {
        QPointer<QDialog> p(&pantalla);
        QTimer::singleShot(0, &pantalla, [p, conductor] {
            if (!p || !p->isVisible())
                return;
            conductor(*p);
            if (p && p->isVisible())
                p->reject();
        });
    }
    const int resultado = pantalla.exec();
    VolverFoco(antes, llamador);
    return resultado;
}

void FijarConductorModal(ConductorModal conductor) {
    gancho<ConductorModal>() = std::move(conductor);
}

} // namespace Dialogos
