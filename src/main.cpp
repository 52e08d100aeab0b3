/*
 * Creates the application and returns modPrincipal::Main's result for the arguments after the
 * program name.
 */
#include "app/Aplicacion.h"
#include "app/Arranque.h"
#include "state/modPrincipal.h"

int main(int argc, char* argv[]) {
    Aplicacion app(argc, argv);
    return modPrincipal::Main(app.arguments().mid(1));
}
