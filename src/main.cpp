#include "app/Aplicacion.h"
#include "app/modPrincipal.h"

int main(int argc, char* argv[]) {
    Aplicacion app(argc, argv);
    return modPrincipal::Main(app.arguments().mid(1));
}
