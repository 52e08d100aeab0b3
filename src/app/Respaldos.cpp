#include "app/Respaldos.h"

#include "platform/ArchivoNuevo.h"
#include "platform/Conexion.h"
#include "platform/ErrorBase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

using plataforma::ErrorBase;

namespace Respaldos {

namespace {

const int kCantidadPropuesta = 14;
const QFile::Permissions kCarpetaPrivada = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions kArchivoPrivado = QFile::ReadOwner | QFile::WriteOwner;
const qint64 kBloque = 1 << 20;

QString NombreDe(const QDate& dia) {
    return QStringLiteral("Qel-") + dia.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".mdb");
}

// errno when the system left one, else the fallback.
int Numero(int otro) {
    return errno ? errno : otro;
}

// The folder, created private when missing; a link or a file in its place is refused.
QString CarpetaLista() {
    const QString carpeta = Carpeta();
    const QFileInfo info(carpeta);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        throw ErrorBase(ENOTDIR, QStringLiteral("En lugar de la carpeta %1 hay otro tipo de "
                                                "archivo.")
                                     .arg(QDir::toNativeSeparators(carpeta)));
    errno = 0;
    if (!info.exists()) {
        QDir().mkpath(QFileInfo(carpeta).absolutePath());
        if (!QDir().mkdir(carpeta, kCarpetaPrivada))
            throw ErrorBase(Numero(EACCES), QStringLiteral("No se puede crear la carpeta %1.")
                                                .arg(QDir::toNativeSeparators(carpeta)));
    }
    QFile::setPermissions(carpeta, kCarpetaPrivada);
    return carpeta;
}

// A regular file that can be read whole (no link, folder, device or pipe).
void ComprobarOrigen(const QString& ruta) {
    const QFileInfo info(ruta);
    if (info.isSymLink() || !info.isFile())
        throw ErrorBase(
            ENOENT,
            QStringLiteral("No se encuentra el archivo %1.").arg(QDir::toNativeSeparators(ruta)));
}

// Copies `origen` into the open `destino`, returning the digest of what was read.
QByteArray CopiarEn(const QString& origen, QFile& destino) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErrorBase(Numero(EACCES), QStringLiteral("No se puede leer el archivo %1.")
                                            .arg(QDir::toNativeSeparators(origen)));
    QCryptographicHash suma(QCryptographicHash::Sha256);
    const qint64 largo = entrada.size();
    qint64 copiados = 0;
    while (copiados < largo) {
        const QByteArray bloque = entrada.read(std::min(kBloque, largo - copiados));
        if (bloque.isEmpty())
            throw ErrorBase(EIO, QStringLiteral("No se puede leer el archivo %1.")
                                     .arg(QDir::toNativeSeparators(origen)));
        if (destino.write(bloque) != bloque.size())
            throw ErrorBase(ENOSPC, QStringLiteral("No se puede escribir en la carpeta %1 (¿falta "
                                                   "espacio en el disco?).")
                                        .arg(QDir::toNativeSeparators(
                                            QFileInfo(destino.fileName()).absolutePath())));
        suma.addData(bloque);
        copiados += bloque.size();
    }
    if (!destino.flush())
        throw ErrorBase(ENOSPC, QStringLiteral("No se puede escribir en la carpeta %1.")
                                    .arg(QDir::toNativeSeparators(
                                        QFileInfo(destino.fileName()).absolutePath())));
    return suma.result();
}

// Reads the written file back: the same bytes as the source, or the copy is refused.
void Verificar(const QString& ruta, const QByteArray& esperado) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorBase(EIO, QStringLiteral("No se puede volver a leer la copia %1.")
                                 .arg(QDir::toNativeSeparators(ruta)));
    QCryptographicHash suma(QCryptographicHash::Sha256);
    if (!suma.addData(&f) || suma.result() != esperado)
        throw ErrorBase(EIO, QStringLiteral("La copia %1 no coincide con el archivo original.")
                                 .arg(QDir::toNativeSeparators(ruta)));
}

// Writes a checked copy of `origen` under a temporary name beside `temporal`'s final name;
// the caller confirms it. The temporary file is created exclusively, private, and removed on
// failure.
void CopiaTemporal(const QString& origen, ArchivoNuevo& temporal) {
    if (!temporal.Abrir())
        throw ErrorBase(temporal.Error(), QStringLiteral("No se puede escribir en la carpeta %1.")
                                              .arg(QDir::toNativeSeparators(
                                                  QFileInfo(temporal.Final()).absolutePath())));
    const QByteArray suma = CopiarEn(origen, temporal.archivo());
    Verificar(temporal.Temporal(), suma);
}

// The checked copy takes its final name, replacing what was there in one rename.
void Confirmar(ArchivoNuevo& temporal) {
    if (!temporal.Confirmar())
        throw ErrorBase(temporal.Error(), QStringLiteral("No se puede reemplazar el archivo %1.")
                                              .arg(QDir::toNativeSeparators(temporal.Final())));
}

// One rename that replaces the target (what std::rename does on POSIX, MoveFileEx on
// Windows): the target is never missing or half written.
void Reemplazar(const QString& desde, const QString& hacia) {
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(desde.toStdU16String()),
                            std::filesystem::path(hacia.toStdU16String()), ec);
    if (ec)
        throw ErrorBase(ec.value(), QStringLiteral("No se puede reemplazar el archivo %1.")
                                        .arg(QDir::toNativeSeparators(hacia)));
}

void Depurar(int cantidad) {
    const QList<Copia> copias = Listar();
    for (qsizetype i = cantidad; i < copias.size(); ++i)
        QFile::remove(copias[i].ruta);
}

} // namespace

QString Carpeta() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                           QStringLiteral("/respaldos"));
}

int Cantidad() {
    bool ok = false;
    const int n =
        QSettings().value(QStringLiteral("Respaldo/Cantidad"), kCantidadPropuesta).toInt(&ok);
    return ok && n >= 0 ? n : kCantidadPropuesta;
}

void Respaldar(const QString& enlace, const QDate& dia) {
    const int cantidad = Cantidad();
    if (cantidad == 0)
        return;
    // A Qel.mdb that is a link is copied from, and restored onto, its target.
    const QString base = plataforma::ArchivoReal(enlace);
    ComprobarOrigen(base);
    const QString carpeta = CarpetaLista();
    ArchivoNuevo temporal(carpeta + QLatin1Char('/') + NombreDe(dia), QStringLiteral(".tmp"),
                          kArchivoPrivado);
    CopiaTemporal(base, temporal);
    Confirmar(temporal);
    Depurar(cantidad);
}

QList<Copia> Listar() {
    static const QRegularExpression nombre(
        QStringLiteral("^Qel-(\\d{4})-(\\d{2})-(\\d{2})\\.mdb$"));
    QList<Copia> copias;
    const QDir carpeta(Carpeta());
    if (QFileInfo(carpeta.path()).isSymLink())
        return copias;
    const QFileInfoList archivos =
        carpeta.entryInfoList({QStringLiteral("Qel-*.mdb")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& info : archivos) {
        const QRegularExpressionMatch m = nombre.match(info.fileName());
        if (!m.hasMatch())
            continue;
        const QDate fecha(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (fecha.isValid())
            copias << Copia{fecha, info.absoluteFilePath(), info.size()};
    }
    std::sort(copias.begin(), copias.end(),
              [](const Copia& a, const Copia& b) { return a.fecha > b.fecha; });
    return copias;
}

void Restaurar(const QString& copia, const QString& enlace) {
    ComprobarOrigen(copia);
    // A Qel.mdb that is a link is copied from, and restored onto, its target.
    const QString base = plataforma::ArchivoReal(enlace);
    ArchivoNuevo temporal(base, QStringLiteral(".tmp"), kArchivoPrivado);
    CopiaTemporal(copia, temporal);
    const QString anterior = base + QStringLiteral(".antes-de-restaurar");
    if (QFileInfo::exists(base))
        Reemplazar(base, anterior);
    try {
        Confirmar(temporal);
    } catch (...) {
        if (QFileInfo::exists(anterior))
            Reemplazar(anterior, base);
        throw;
    }
    // The restored file keeps the mode the database had.
    QFile::setPermissions(base, QFileInfo::exists(anterior) ? QFile::permissions(anterior)
                                                            : kArchivoPrivado);
}

} // namespace Respaldos
