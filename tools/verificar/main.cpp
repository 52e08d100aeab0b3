// velmora-verificar: checks a submission file of the sworn declaration, given as one or more
// volumes in order, before it is filed or when it arrives. Prints a short report in Spanish
// and ends with 0 when the file has no problem, 1 when it has, 2 when called wrongly.
// With --sha256 it also says whether the file is the one whose SHA-256 Velmora recorded; with
// --base, whether the record of generated files of that Velmora database (read only) holds it.
#include "Huella.h"
#include "Informe.h"
#include "Verificacion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <new>

namespace {

enum Salida { SinProblemas = 0, ConProblemas = 1, UsoIncorrecto = 2 };

int Uso(QTextStream& salida, int codigo) {
    salida << "uso: velmora-verificar [--sha256 HUELLA] [--base Qel.mdb] ARCHIVO...\n"
              "Verifica un archivo de presentación de la declaración jurada (F.780), dado como "
              "sus volúmenes en orden.\n"
              "  --sha256 HUELLA  dice si el archivo es el de esa huella SHA-256 (la que anota "
              "Velmora en Archivos generados).\n"
              "  --base Qel.mdb   busca el archivo en el registro de archivos generados de esa "
              "base de Velmora, sin modificarla.\n"
              "Termina con 0 cuando no encuentra problemas, 1 cuando los encuentra y 2 ante un "
              "uso incorrecto.\n";
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacion(argc, argv);
    QStringList argumentos = aplicacion.arguments().mid(1);
    if (argumentos == QStringList{QStringLiteral("-h")} ||
        argumentos == QStringList{QStringLiteral("--help")}) {
        QTextStream salida(stdout);
        return Uso(salida, SinProblemas);
    }
    QString sha, base;
    QStringList rutas;
    bool opciones = true;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (opciones && a == QLatin1String("--")) {
            opciones = false;
        } else if (opciones && (a == QLatin1String("--sha256") || a == QLatin1String("--base"))) {
            if (i + 1 >= argumentos.size()) {
                QTextStream error(stderr);
                return Uso(error, UsoIncorrecto);
            }
            (a == QLatin1String("--sha256") ? sha : base) = argumentos[++i];
        } else {
            rutas << a;
        }
    }
    static const QRegularExpression hexa(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (rutas.isEmpty() || (!sha.isNull() && !hexa.match(sha.trimmed()).hasMatch()) ||
        (!base.isNull() && base.isEmpty())) {
        QTextStream error(stderr);
        return Uso(error, UsoIncorrecto);
    }
    Informe informe;
    try {
        Verificacion::Verificar(rutas, informe);
        if (!sha.isNull() || !base.isNull()) {
            const Huella::Huellas h = Huella::Calcular(rutas);
            if (!sha.isNull())
                Huella::CompararCon(sha, h, informe);
            if (!base.isNull())
                Huella::BuscarEnBase(base, h, int(rutas.size()), informe);
        }
    } catch (const std::bad_alloc&) {
        informe.Agregar(QStringLiteral("Verificación"),
                        QStringLiteral("no hay memoria suficiente para terminarla."));
    }
    QTextStream salida(stdout);
    informe.Imprimir(salida, QFileInfo(rutas.first()).fileName());
    return informe.HayProblemas() ? ConProblemas : SinProblemas;
}
