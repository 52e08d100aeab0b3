#include "ui/Idioma.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace Idioma {

namespace {

// Installs the catalogue `nombre` ("qtbase_es") from the first folder that has it.
bool Instalar(QCoreApplication& app, const QString& nombre, const QStringList& carpetas) {
    auto* traductor = new QTranslator(&app);
    for (const QString& carpeta : carpetas)
        if (traductor->load(nombre, carpeta) && app.installTranslator(traductor))
            return true;
    delete traductor;
    return false;
}

} // namespace

bool CargarTraduccionQt(QCoreApplication& app) {
    static bool cargada = false;
    if (cargada)
        return true;
    const QString propia =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducciones"));
    cargada = Instalar(app, QStringLiteral("qtbase_es"),
                       {propia, QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    // Installed last, so it is asked first: its texts win over those of Qt's catalogue.
    if (cargada)
        Instalar(app, QStringLiteral("velmora_es"), {propia});
    return cargada;
}

QString TextoEnPantalla(const QString& texto) {
    QString salida;
    salida.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            salida.append(c);
            continue;
        }
        // A pair of different break characters is one break.
        if (i + 1 < n) {
            const QChar d = texto.at(i + 1);
            if ((d == QLatin1Char('\n') || d == QLatin1Char('\r')) && d != c)
                ++i;
        }
        salida.append(QLatin1Char('\n'));
    }
    return salida;
}

} // namespace Idioma
