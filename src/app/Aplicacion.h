#pragma once
// The application object: the one place where an error that no screen handled is caught
// and shown, so no database or file error ends the program without a message.
#include <QApplication>

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
