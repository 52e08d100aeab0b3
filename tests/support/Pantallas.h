#pragma once
// What the tests of the screens share: finding and pressing their controls, running a modal
// screen through the program's modal door, the section screens' fixture, and the real start
// of the program for the end-to-end tests.
#include "Instalacion.h"
#include "UiCajas.h"

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class mdiPrincipal;
class QWidget;

namespace Pantallas {

// The control of that object name; the test stops when the screen has none.
template <class T = QWidget> T* Hijo(QWidget& pantalla, const QString& nombre) {
    T* w = pantalla.findChild<T*>(nombre);
    if (!w)
        qFatal("control %s not found", qPrintable(nombre));
    return w;
}
template <class T = QWidget> T* Hijo(QWidget& pantalla, const char* nombre) {
    return Hijo<T>(pantalla, QString::fromUtf8(nombre));
}

bool Visible(QWidget& pantalla, const char* nombre);
// A mouse click in the middle of the button.
void Clic(QWidget& pantalla, const char* boton);
// Types into the control like a user; QTest's own typing knows only ASCII.
void Teclear(QWidget* control, const QString& texto);
// A line field's text replaced as a user does it: focus, all selected and deleted, the new
// text typed.
void Reescribir(QWidget& pantalla, const QString& campo, const QString& texto);
// Clicks the folder of that path in the destination screen's folder tree (dirDirectorio);
// the test fails when the tree does not show it.
void ClicCarpeta(QWidget& destino, const QString& ruta);
// A test's data: the column "si" (bool), in rows "no" and "sí": the answer to a question.
void RespuestaSiNo();
// Which of the record bar's buttons (cmdNuevo, cmdModificar, cmdEliminar, cmdAceptar,
// cmdCancelar, cmdSalir) are on view, in that order.
QStringList BotonesVisibles(QWidget& pantalla);

// Opens a screen with abrir (which goes through Dialogos::EjecutarModal); pasos drives it
// while it is open. Fails when no screen opened.
void Conducir(const std::function<int()>& abrir, const std::function<void(QDialog&)>& pasos);

// The picture that the declaration screen's tree shows for a section's node.
QString ImagenDelNodo(QWidget& ddjj, const QString& clave);

// A temporary installation ready for one taxpayer, one declaration inserted with the given
// statement (the CUIT its only bound value) and selected in the working state, and the
// boxes answered.
class Seccion {
public:
    Seccion(const QString& cuit, const QString& insertarDDJJ, qint32 periodo, qint16 secuencia,
            quint8 tipobalance);
    ~Seccion();
    UiCajas& cajas() { return cajas_; }

private:
    Instalacion inst_;
    UiCajas cajas_;
};

// The test class of a section screen: a fresh Seccion for every test function.
class PruebaSeccion : public QObject {
    Q_OBJECT
public:
    PruebaSeccion(const QString& cuit, const QString& insertarDDJJ, qint32 periodo,
                  qint16 secuencia, quint8 tipobalance);
    ~PruebaSeccion() override;

protected:
    UiCajas& cajas() { return seccion_->cajas(); }

private Q_SLOTS:
    void init();
    void cleanup();

private:
    QString cuit_;
    QString insertarDDJJ_;
    qint32 periodo_;
    qint16 secuencia_;
    quint8 tipobalance_;
    std::unique_ptr<Seccion> seccion_;
};

// The test class of the program's whole runs: for every test function a fresh installation
// (start-up prepares it), the boxes answered and the clock at 15/06/2024 11:22:33; help
// topics are never shown.
class PruebaPrograma : public QObject {
    Q_OBJECT
public:
    ~PruebaPrograma() override;

protected:
    // What the test class restores after each function, before the fixture goes.
    virtual void Restaurar() {}
    // A removable disk at <raiz>/disco holding a folder "ddjj", the only volume the system
    // lists, until the test function ends; its path.
    QString Disco();

    std::unique_ptr<Instalacion> inst_;
    std::unique_ptr<UiCajas> cajas_;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
};

// The real start with cuit on the command line: guion runs once the main window is up, then
// Archivo > Salir ends the run. Returns Main's result, -1 when the script never ran.
int Arrancar(const QString& cuit, const std::function<void(mdiPrincipal&)>& guion);

} // namespace Pantallas
