// velmora-verificar: checks a submission file of the sworn declaration, given as one or more
// volumes in order, before it is filed or when it arrives. Prints a short report in Spanish
// and ends with 0 when the file has no problem, 1 when it has, 2 when called wrongly.
#include "Informe.h"
#include "Verificacion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <new>

namespace {

enum Salida { SinProblemas = 0, ConProblemas = 1, UsoIncorrecto = 2 };

int Uso(QTextStream& salida, int codigo) {
    salida << "uso: velmora-verificar ARCHIVO...\n"
              "Verifica un archivo de presentación de la declaración jurada (F.780), dado como "
              "sus volúmenes en orden.\n"
              "Termina con 0 cuando no encuentra problemas, 1 cuando los encuentra y 2 ante un "
              "uso incorrecto.\n";
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QStringList rutas = aplicacion.arguments().mid(1);
    if (rutas == QStringList{QStringLiteral("-h")} ||
        rutas == QStringList{QStringLiteral("--help")}) {
        QTextStream salida(stdout);
        return Uso(salida, SinProblemas);
    }
    if (rutas.isEmpty()) {
        QTextStream error(stderr);
        return Uso(error, UsoIncorrecto);
    }
    Informe informe;
    try {
        Verificacion::Verificar(rutas, informe);
    } catch (const std::bad_alloc&) {
        informe.Agregar(QStringLiteral("Verificación"),
                        QStringLiteral("no hay memoria suficiente para terminarla."));
    }
    QTextStream salida(stdout);
    informe.Imprimir(salida, QFileInfo(rutas.first()).fileName());
    return informe.HayProblemas() ? ConProblemas : SinProblemas;
}
