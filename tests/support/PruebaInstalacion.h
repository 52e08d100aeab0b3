#pragma once
// Test classes over a temporary installation prepared for one taxpayer (Instalacion::Preparar):
// a fresh one for every test function, or one for all of them.
#include "Instalacion.h"

#include <QObject>
#include <QString>
#include <memory>

class PruebaInstalacion : public QObject {
    Q_OBJECT
public:
    explicit PruebaInstalacion(QString cuit) : cuit_(std::move(cuit)) {}

protected:
    std::unique_ptr<Instalacion> inst_;

private Q_SLOTS:
    void init();
    void cleanup();

private:
    QString cuit_;
};

class PruebaInstalacionUnica : public QObject {
    Q_OBJECT
public:
    explicit PruebaInstalacionUnica(QString cuit) : cuit_(std::move(cuit)) {}

protected:
    std::unique_ptr<Instalacion> inst_;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

private:
    QString cuit_;
};
