// Fuzz target: velmora-verificar's reading of the unpacked text (header line and records).
#include "../verificar/Contenido.h"
#include "../verificar/Informe.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* datos, std::size_t largo) {
    Informe informe;
    const QByteArray texto(reinterpret_cast<const char*>(datos), qsizetype(largo));
    informe.FijarResumen(1, Contenido::Verificar(texto, informe));
    QString salida;
    QTextStream s(&salida);
    informe.Imprimir(s, QStringLiteral("000000F0780.dat"));
    return 0;
}
