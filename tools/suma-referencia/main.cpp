// Build step: computes the checksum of the reference tables of the reference database just
// built from data/reference/*.sql, with the program's own routine, and writes the C++ source
// that gives the program that value. A tree row or a due date added to the data changes the
// value with it.
//
//   velmora-suma-referencia <reference database> <source to write>
#include "app/Arranque.h"
#include "platform/Conexion.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: velmora-suma-referencia <base de referencia> <fuente>\n");
        return 2;
    }
    QString suma;
    try {
        auto base = plataforma::Conexion::Abrir(args.at(1), plataforma::Conexion::Modo::SoloLectura,
                                                plataforma::Conexion::Adjuntos::SinAdjuntar);
        suma = modPrincipal::CrcTablasReferencia(*base);
    } catch (const plataforma::ErrorBase& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.descripcion()));
        return 1;
    }
    if (!QRegularExpression(QStringLiteral("^[0-9A-F]{4,8}$")).match(suma).hasMatch()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(1)), qPrintable(suma));
        return 1;
    }
    QFile fuente(args.at(2));
    if (!fuente.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(2)), qPrintable(fuente.errorString()));
        return 1;
    }
    const QByteArray texto =
        "// Written by the build (tools/suma-referencia) from the shipped reference tables.\n"
        "#include \"app/Arranque.h\"\n\n"
        "namespace modPrincipal {\n"
        "const QString SumaTablasReferencia = QStringLiteral(\"" +
        suma.toLatin1() +
        "\");\n"
        "} // namespace modPrincipal\n";
    if (fuente.write(texto) != texto.size() || !fuente.flush())
        return 1;
    return 0;
}
