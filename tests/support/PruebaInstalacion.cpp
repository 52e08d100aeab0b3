/*
 * Builds and prepares an installation for the stored CUIT, either around each test function or
 * once around the whole test class.
 */
#include "PruebaInstalacion.h"

void PruebaInstalacion::init() {
    inst_ = std::make_unique<Instalacion>();
    inst_->Preparar(cuit_);
}

void PruebaInstalacion::cleanup() {
    inst_.reset();
}

void PruebaInstalacionUnica::initTestCase() {
    inst_ = std::make_unique<Instalacion>();
    inst_->Preparar(cuit_);
}

void PruebaInstalacionUnica::cleanupTestCase() {
    inst_.reset();
}
