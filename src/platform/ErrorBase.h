#pragma once
// The one exception type of the platform layer: a number and a description.
// Numbers are SQLite's extended result codes or the system's errno.
#include <QString>
#include <exception>
#include <string>

namespace plataforma {

class ErrorBase : public std::exception {
public:
    ErrorBase(int numero, QString descripcion)
        : numero_(numero), descripcion_(std::move(descripcion)),
          texto_(descripcion_.toStdString()) {}
    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }
    const char* what() const noexcept override { return texto_.c_str(); }

private:
    int numero_;
    QString descripcion_;
    std::string texto_;
};

} // namespace plataforma
