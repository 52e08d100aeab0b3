// Fuzz target: velmora-verificar's whole check of a file given as volumes: volume headers,
// the joined body, its unpacking and the records. The first byte chooses how many volumes
// (1 to 3) the rest is cut into; each is written to a file of its own, as the checker reads
// them.
#include "../verificar/Informe.h"
#include "../verificar/Verificacion.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdlib>
#include <unistd.h>

namespace {

// The run's own folder, removed at exit; a plain buffer, alive until the very end.
char gCarpeta[4096];

QString Carpeta() {
    static const QString carpeta = [] {
        QByteArray plantilla = QDir::tempPath().toLocal8Bit() + "/velmora-fuzz-XXXXXX";
        if (plantilla.size() >= qsizetype(sizeof gCarpeta) || !mkdtemp(plantilla.data()))
            std::abort();
        qstrcpy(gCarpeta, plantilla.constData());
        std::atexit([] { QDir(QString::fromLocal8Bit(gCarpeta)).removeRecursively(); });
        return QString::fromLocal8Bit(plantilla);
    }();
    return carpeta;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* datos, std::size_t largo) {
    if (largo == 0)
        return 0;
    const int cantidad = 1 + datos[0] % 3;
    const QByteArray resto(reinterpret_cast<const char*>(datos + 1), qsizetype(largo - 1));
    const qsizetype parte = (resto.size() + cantidad - 1) / qMax(1, cantidad);
    QStringList rutas;
    for (int i = 0; i < cantidad; ++i) {
        const QString dir = QStringLiteral("%1/v%2").arg(Carpeta()).arg(i + 1);
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/722223F0780.dat"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(resto.mid(i * parte, parte));
        rutas << f.fileName();
    }
    Informe informe;
    Verificacion::Verificar(rutas, informe);
    QString salida;
    QTextStream s(&salida);
    informe.Imprimir(s, QStringLiteral("722223F0780.dat"));
    return 0;
}
