/*
 * Keeps the help file path, an optional test hook and the one help window in function-local
 * statics, so each is created on first use. Mostrar hands the topic to the hook when one is set.
 * Otherwise it checks that the file exists, gets or rebuilds the window under the active modal
 * screen, shows it and loads the file into its browser at the topic's anchor. An application-wide
 * event filter turns F1 into MostrarTemaDe on the focused widget, and Navegador exposes the
 * browser only while the window lives.
 */
#include "ui/Ayuda.h"

#include "ui/Formularios.h"
#include "ui/Imagenes.h"
#include "ui/clsMensajes.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace Ayuda {

namespace {


QString& archivo() {
    static QString a;
    return a;
}

Mostrador& mostrador() {
    static Mostrador m;
    return m;
}

QPointer<QWidget>& ventana() {
    static QPointer<QWidget> v;
    return v;
}

// A window opened while a modal screen runs must belong to that screen, or the screen's
// modality would block it; so the help window follows the active modal screen.
QWidget* ventanaPara(QWidget* modal) {
    QPointer<QWidget>& v = ventana();
    // A window parented to a different modal screen, or to none, is deleted and rebuilt under the
    // current one. The QPointer reads null after the delete, so the test just below rebuilds it.
    if (v && v->parentWidget() != modal)
        delete v.data();
    if (!v) {
        v = new QWidget(modal, Qt::Window);
        // Closing the window deletes it, so the QPointer goes null and Navegador returns nullptr
        // until Mostrar builds the window again.
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->setObjectName(QStringLiteral("frmAyuda"));
        v->setWindowTitle(QStringLiteral("Ayuda de Velmora"));
        Formularios::NombrarVentana(v);
        v->setWindowIcon(Imagenes::IconoPrograma());
        auto* navegador = new QTextBrowser(v);
        navegador->setObjectName(QStringLiteral("txtAyuda"));
        navegador->setAccessibleName(QStringLiteral("Ayuda de Velmora"));
        navegador->setOpenExternalLinks(false);
        auto* capa = new QVBoxLayout(v);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(navegador);
        v->resize(640, 520);
        // Esc closes the help by keyboard, as it closes the program's other windows.
        auto* cerrar = new QShortcut(QKeySequence(Qt::Key_Escape), v);
        cerrar->setContext(Qt::WindowShortcut);
        QObject::connect(cerrar, &QShortcut::activated, v, &QWidget::close);
    }
    return v;
}

class FiltroF1 : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_F1 || !objeto->isWidgetType())
            return false;
        // The focused widget is preferred over the object the key was delivered to; the receiver
        // is used only when no widget has focus.
        QWidget* control = QApplication::focusWidget();
        if (!control)
            control = static_cast<QWidget*>(objeto);
        MostrarTemaDe(control);
        // Returning true consumes F1, so no other handler also reacts to it.
        return true;
    }
};

} // namespace

void FijarArchivo(const QString& ruta) {
    archivo() = ruta;
}

QString Archivo() {
    return archivo();
}

void Mostrar(int tema) {
    if (mostrador()) {
        mostrador()(tema);
        return;
    }
    if (!QFileInfo(archivo()).isFile()) {
        clsMensajes().Atencion(QStringLiteral("No se encuentra el archivo de ayuda ") +
                               QFileInfo(archivo()).fileName() + QStringLiteral("."));
        return;
    }
    QWidget* v = ventanaPara(QApplication::activeModalWidget());
    v->show();
    v->raise();
    v->activateWindow();
    QUrl url = QUrl::fromLocalFile(QFileInfo(archivo()).absoluteFilePath());
    // A topic of 0 or below adds no fragment and opens the file at its start; topic 16 gives the
    // fragment "16" and then scrolls to anchor "16".
    if (tema > 0)
        url.setFragment(QString::number(tema));
    auto* navegador = v->findChild<QTextBrowser*>();
    navegador->setSource(url, QTextDocument::HtmlResource);
    if (tema > 0)
        navegador->scrollToAnchor(QString::number(tema));
}

void FijarMostrador(Mostrador m) {
    mostrador() = std::move(m);
}

void MostrarTemaDe(const QWidget* control) {
    Mostrar(TemaDe(control));
}

void InstalarF1(QApplication& app) {
    // The static pointer makes repeated calls install a single filter; parenting the filter to the
    // application ties its lifetime to it.
    static QPointer<QObject> filtro;
    if (filtro)
        return;
    filtro = new FiltroF1(&app);
    app.installEventFilter(filtro);
}

QTextBrowser* Navegador() {
    return ventana() ? ventana()->findChild<QTextBrowser*>() : nullptr;
}

} // namespace Ayuda
