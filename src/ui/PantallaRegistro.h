#pragma once
// What every screen of one record (or one list) of a declaration shares: the view and edit
// modes and the bar of buttons that drives them, the focus after each change of mode, the
// dressing (caption as accessible name, pictures, help topic, keyboard shortcuts) and the
// place on the monitor. Each screen keeps only its fields and its rules, given through the
// virtual steps below.
//
// The buttons and what they do:
//   cmdNuevo      edit mode, then AlEditar(true)
//   cmdModificar  edit mode, then AlEditar(false)
//   cmdAceptar    Grabar(); when it stored the record, the record exists and view mode
//   cmdCancelar   Deshacer(), view mode
//   cmdEliminar   asks the screen's deletion question under the title "Eliminar"; Borrar()
//                 when the user agrees (the record no longer exists); view mode either way
//   cmdSalir      Salir()
// Esc is Cancel while editing and Exit otherwise, Ctrl+N/M/Delete/D/I the bar's buttons
// (Formularios::InstalarTeclasRapidas); Enter is the default button, cmdAceptar. While
// editing with something typed, Esc and the window's close first ask "Hay datos sin grabar en
// «caption». ¿Desea salir sin grabarlos?" (No by default): No keeps the typing.
#include "ui/Dialogos.h"
#include "ui/clsMensajes.h"

#include <QDialog>
#include <QHash>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

class QFrame;
class QHBoxLayout;
class QLabel;

class PantallaRegistro : public QDialog {
    Q_OBJECT
public:
    // True while the screen is in edit mode.
    bool EnEdicion() const { return edicion_; }
    // Whether cmdAceptar stored the record at least once since the screen opened.
    bool Aceptada() const { return aceptada_; }
    // In edit mode, whether a field differs from what it showed when editing began.
    virtual bool HayCambios() const;
    // Esc while editing: true when it may cancel (nothing typed, or the user agrees to lose
    // it). Called by the shortcut dispatcher before it presses cmdCancelar.
    Q_INVOKABLE bool EscPermitido();
    // The question of every way out with typing unsaved, about the screen of that caption;
    // true when the user agrees to leave without saving.
    static bool ConfirmarSalirSinGrabar(const QString& pantalla);
    // While set (the program's orderly end), the screens close without asking.
    static void CerrarSinPreguntar(bool si);

    // Builds a screen of that type with what its constructor takes after the parent (a
    // section's: the connection and the declaration's keys) and runs it modally through the
    // program's modal door; its result.
    template <class Pantalla, class... Datos> static int Abrir(QWidget* padre, Datos&&... datos) {
        Pantalla pantalla(padre, std::forward<Datos>(datos)...);
        return Dialogos::EjecutarModal(pantalla);
    }

protected:
    // Names the screen, gives it its caption and its help topic; preguntaEliminar is the
    // question cmdEliminar asks.
    PantallaRegistro(QWidget* padre, const QString& nombre, const QString& titulo, int temaAyuda,
                     const QString& preguntaEliminar);

    // One button of the bar: a known name (cmdNuevo, cmdModificar, cmdEliminar, cmdAceptar,
    // cmdCancelar, cmdSalir) runs the base's step unless clic is given; any other name needs
    // its clic.
    struct BotonBarra {
        const char* nombre;
        std::function<void()> clic = {};
    };
    // The bar: a stretch, then the buttons in the given order. They are children of padre
    // (the screen when none is given) and are found again with Boton().
    QHBoxLayout* CrearBarra(std::initializer_list<BotonBarra> botones, QWidget* padre = nullptr);
    // The bar of a record: cmdNuevo, cmdModificar, cmdEliminar, cmdAceptar, cmdCancelar, cmdSalir.
    QHBoxLayout* CrearBarraRegistro(QWidget* padre = nullptr);
    QPushButton* Boton(const char* nombre) const;
    // The frame of the record's fields, "fraDatos": enabled in edit mode only.
    QFrame* CrearMarcoDatos();
    // The common frame: the side-bar picture on the left ("PicBarra"), on the right the
    // screen's parts one under the other (a stretch after them when estirar), then the bar.
    void Componer(std::initializer_list<QWidget*> partes, QHBoxLayout* barra, bool estirar);
    // Call last in the constructor, once the record is loaded: dresses the screen, installs
    // its shortcuts, enters view mode and sizes it; it is centred when first shown.
    void Presentar();

    // Changes the mode: the common rule of Formularios::FijarModo with Existe(), then the
    // screen's own AjustarModo(), then the focus (Formularios::EnfocarModo).
    void ModoEdicion(bool edicion);

    // --- the screen's steps ---
    // Just in edit mode: for a new record (nuevo) or for changing the one shown.
    virtual void AlEditar(bool /*nuevo*/) {}
    // Checks the fields, takes them into the record and stores it; false (a message shown,
    // or nothing to store) leaves the screen in edit mode.
    virtual bool Grabar() = 0;
    // Cancel: the fields show the stored record again (or empty when there is none).
    virtual void Deshacer() = 0;
    // Deletes the record the user agreed to delete and empties the fields.
    virtual void Borrar() = 0;
    // The screen's exceptions to the common buttons and frames in a mode.
    virtual void AjustarModo(bool /*edicion*/) {}
    // Whether the record shown exists (cmdNuevo or cmdModificar/cmdEliminar in view mode).
    virtual bool Existe() const { return existe_; }
    // cmdSalir: closes the screen (rejected); a screen may accept instead.
    virtual void Salir();

    // Shows the message with the "Atención" box and puts the focus on the control; false.
    bool Falla(const QString& mensaje, QWidget* foco);
    // A label that names the control (Formularios::Etiquetar).
    static QLabel* Etiqueta(const QString& texto, QWidget* control, QWidget* padre);

    void showEvent(QShowEvent* evento) override;
    // The window's close while editing with something typed asks first; agreed, the typing
    // is undone (Deshacer) before the screen closes.
    void closeEvent(QCloseEvent* evento) override;

    clsMensajes mensajes_;
    bool existe_ = false;

private:
    void cmdNuevo_Click();
    void cmdModificar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEliminar_Click();

    // What each field showed when editing began.
    QHash<const QWidget*, QString> Valores() const;

    QString preguntaEliminar_;
    std::map<QString, QPushButton*> botones_;
    QHash<const QWidget*, QString> alEditar_;
    bool edicion_ = false;
    bool aceptada_ = false;
    bool centrada_ = false;
};
