#include "submission/Formato.h"

#include "platform/CarpetaPrivada.h"
#include "platform/Cuit.h"
#include "platform/ErrorBase.h"
#include "platform/Reloj.h"
#include "state/modPrincipal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <cerrno>
#include <cmath>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Formato {

namespace {

// Sign, integer part with "." thousands marks anywhere after its first digit, "," decimals,
// exponent: what the program's regional rules read as a number.
const QRegularExpression& patronNumero() {
    static const QRegularExpression re(
        QStringLiteral("^([+-]?)(\\d[\\d.]*)?(?:,(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    return re;
}

bool leerTexto(const QString& texto, double* numero) {
    const auto m = patronNumero().match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    QString entero = m.captured(2);
    entero.remove(QLatin1Char('.'));
    const QString decimales = m.captured(3);
    if (entero.isEmpty() && decimales.isEmpty())
        return false;
    QString c = m.captured(1) + (entero.isEmpty() ? QStringLiteral("0") : entero);
    if (!decimales.isEmpty())
        c += QLatin1Char('.') + decimales;
    if (m.hasCaptured(4))
        c += QLatin1Char('e') + m.captured(4);
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (numero)
        *numero = v;
    return true;
}

// A numeric text becomes the plain text of its value (leading zeros and blanks go).
QString formaValidable(const QString& texto) {
    double v = 0;
    if (!leerTexto(texto, &v))
        return texto;
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool formaDeCuit(const QString& t) {
    static const QRegularExpression conGuiones(QStringLiteral("^\\d{2}-\\d{8}-\\d$"));
    if (t.size() == 11)
        return LeerNumero(t);
    return t.size() == 13 && conGuiones.match(t).hasMatch();
}

// A chosen folder that other users can write (owned by another user, or writable by its
// group or by everyone, as /tmp) would make the working files' names predictable targets:
// the files then live in a private subfolder "velmora-<uid>" inside it, created 0700 and
// accepted only when it is a real folder of this user.
QString CarpetaPrivada(const QString& ruta) {
#ifdef Q_OS_WIN
    return ruta;
#else
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return ruta;
    if (st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return ruta;
    const QString privada =
        ruta + QStringLiteral("/velmora-") + QString::number(::getuid());
    const QByteArray nombre = QFile::encodeName(privada);
    errno = 0;
    if (::mkdir(nombre.constData(), S_IRWXU) != 0 && errno != EEXIST)
        throw plataforma::ErrorBase(errno, QStringLiteral("No se puede crear la carpeta de "
                                                          "trabajo ") +
                                               privada + QStringLiteral("."));
    struct stat propia {};
    if (::lstat(nombre.constData(), &propia) != 0 || !S_ISDIR(propia.st_mode) ||
        propia.st_uid != ::getuid())
        throw plataforma::ErrorBase(
            EACCES, QStringLiteral("La carpeta de trabajo ") + ruta +
                        QStringLiteral(" es compartida con otros usuarios y ") + privada +
                        QStringLiteral(", donde el programa guarda sus archivos de trabajo, no es "
                                       "una carpeta suya. Elija otra carpeta de trabajo en la "
                                       "configuración."));
    if ((propia.st_mode & 07777) != (propia.st_mode & S_IRWXU))
        ::chmod(nombre.constData(), propia.st_mode & S_IRWXU);
    return privada;
#endif
}

} // namespace

bool LeerNumero(const QVariant& valor, double* numero) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        if (numero)
            *numero = valor.toDouble();
        return true;
    case QMetaType::QString:
        return leerTexto(valor.toString(), numero);
    default:
        return false;
    }
}

QString UnaUnidadPorCaracter(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!c.isSurrogate()) {
            r += c;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        r += QLatin1Char('?');
    }
    return r;
}

QString FormatearCampo(const QVariant& valor, qint16 digitos, qint16 lugares) {
    if (digitos > 0) {
        double v = 0;
        if (!LeerNumero(valor, &v) || !(v > 0))
            v = 0;
        const QString texto = QString::number(std::round(v * std::pow(10.0, lugares)), 'f', 0);
        return texto.rightJustified(digitos, QLatin1Char('0'));
    }
    const int ancho = qMax<int>(lugares, 0);
    return UnaUnidadPorCaracter(valor.toString()).leftJustified(ancho, QLatin1Char(' '), true);
}

QString FormatearCuit(const QVariant& valor, bool guiones) {
    if (valor.isNull())
        return {};
    const QString texto = valor.toString();
    const QString t = texto.trimmed();
    if (t.size() > 13 || !ValidarCuit(t))
        return texto;
    const QString digitos = Cuit::Digitos(formaValidable(t));
    return guiones ? Cuit::ConGuiones(digitos) : digitos;
}

bool ValidarCuit(const QString& texto) {
    const QString t = formaValidable(texto);
    return formaDeCuit(t) && Cuit::EsValido(t, Cuit::Todos);
}

QString DirectorioWindows() {
    const QString elegido =
        QSettings().value(QStringLiteral("Trabajo/Directorio")).toString().trimmed();
    if (elegido.isEmpty()) {
        // The installation's own: private, never a link, whatever the umask.
        const QString propia = plataforma::AsegurarCarpetaPrivada(
            plataforma::CarpetaDeInstalacion(modPrincipal::CarpetaPrograma()) +
                QStringLiteral("/trabajo"),
            QStringLiteral("la carpeta de trabajo"));
        return propia + QLatin1Char('/');
    }
    const QString ruta = QDir::cleanPath(QDir(elegido).absolutePath());
    const QFile::Permissions privado = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    errno = 0;
    if (!QFileInfo(ruta).isDir()) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QDir().mkdir(ruta, privado);
    }
    if (!QFileInfo(ruta).isDir())
        throw plataforma::ErrorBase(errno ? errno : EACCES,
                                    QStringLiteral("No se puede crear la carpeta de trabajo ") +
                                        ruta + QStringLiteral("."));
    const QString propia = CarpetaPrivada(ruta);
    return propia.endsWith(QLatin1Char('/')) ? propia : propia + QLatin1Char('/');
}

namespace {

const QString kMarca = QStringLiteral(".velmora-generacion");

// What the mark of a generation's folder says: the program and the installation that made it,
// so that an installation never takes another's folder (the chosen working folder is shared
// by every installation of the user) nor a folder of the user's for its own.
QByteArray TextoDeMarca() {
    return QByteArrayLiteral("Carpeta de trabajo de una generación de Velmora\n") +
           QFile::encodeName(plataforma::CarpetaDeInstalacion(modPrincipal::CarpetaPrograma())) +
           '\n';
}

// A folder this installation made for a generation: a real folder of this user, 0700, holding
// the mark it wrote there. Nothing else is ever removed.
bool CarpetaPropia(const QString& ruta) {
#ifdef Q_OS_WIN
    Q_UNUSED(ruta);
    return false;
#else
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::getuid() || (st.st_mode & 07777) != S_IRWXU)
        return false;
    const QString marca = ruta + QLatin1Char('/') + kMarca;
    if (!plataforma::ArchivoPropio(marca))
        return false;
    QFile f(marca);
    const QByteArray esperado = TextoDeMarca();
    return f.open(QIODevice::ReadOnly) && f.read(esperado.size() + 1) == esperado;
#endif
}

// The mark written into a new folder of a generation; false when it cannot be.
bool Marcar(const QString& carpeta) {
    QFile f(carpeta + kMarca);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray texto = TextoDeMarca();
    return f.write(texto) == texto.size() && f.flush();
}

} // namespace

QString CarpetaDeGeneracion(const QString& trabajo) {
    // What a generation cut short (the program ended on the way) left, a day old or more:
    // it holds a whole declaration. Only the folders this installation made, never followed.
    const QDateTime ayer = Reloj::Ahora().addDays(-1);
    static const QRegularExpression nombre(QStringLiteral("^generacion-[A-Za-z0-9]{6}$"));
    const QFileInfoList viejas =
        QDir(trabajo).entryInfoList({QStringLiteral("generacion-??????")},
                                    QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& v : viejas)
        if (nombre.match(v.fileName()).hasMatch() && v.lastModified() < ayer &&
            CarpetaPropia(v.absoluteFilePath()))
            QDir(v.absoluteFilePath()).removeRecursively();
    const QString plantilla = trabajo + QStringLiteral("generacion-XXXXXX");
#ifdef Q_OS_WIN
    QTemporaryDir d(plantilla);
    d.setAutoRemove(false);
    if (d.isValid() && Marcar(d.path() + QLatin1Char('/')))
        return d.path() + QLatin1Char('/');
#else
    QByteArray hecha = QFile::encodeName(plantilla);
    // mkdtemp makes a new folder of a name no one had, mode 0700.
    if (::mkdtemp(hecha.data())) {
        const QString carpeta = QFile::decodeName(hecha) + QLatin1Char('/');
        if (Marcar(carpeta))
            return carpeta;
        const int e = errno;
        QDir(carpeta).removeRecursively();
        errno = e;
    }
#endif
    throw plataforma::ErrorBase(errno ? errno : EACCES,
                                QStringLiteral("No se puede crear una carpeta de trabajo nueva "
                                               "en ") +
                                    trabajo + QStringLiteral("."));
}

} // namespace Formato
