#pragma once
// The splash screen of the start-up, and the about box that shares its layout.
#include <QDialog>

class QLabel;
class QTimer;

// The teal panel with the title, a line, the version and release, and the side bar.
class PanelPresentacion : public QWidget {
    Q_OBJECT
public:
    explicit PanelPresentacion(bool conEstado, QWidget* padre = nullptr);
    QLabel* lblTitulo;
    QLabel* lblVersion;
    QLabel* lblRelease;
    QLabel* lblEstado; // nullptr in the about box
    QLabel* picBarra;
signals:
    void clic();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
};

// A dialog wholly covered by the presentation panel, sized and placed as the splash screen.
class VentanaPresentacion : public QDialog {
    Q_OBJECT
public:
    PanelPresentacion* panel;

protected:
    VentanaPresentacion(QWidget* padre, Qt::WindowFlags marco, bool conEstado);
};

class frmSplash : public VentanaPresentacion {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* padre = nullptr);
    QTimer* tmrPrimero;
    QTimer* tmrSegundo;

    // Left and top: centred, then 2 % of the screen further up and to the left.
    static QPoint Ubicacion(const QSize& pantalla, const QSize& ventana);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};

class frmAcede : public VentanaPresentacion {
    Q_OBJECT
public:
    explicit frmAcede(QWidget* padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
