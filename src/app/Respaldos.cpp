#include "app/Respaldos.h"

#include "app/clsInicio.h"
#include "platform/ArchivoNuevo.h"
#include "platform/CarpetaPrivada.h"
#include "platform/Conexion.h"
#include "platform/ErrorBase.h"
#include "platform/Version.h"
#include "state/modPrincipal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

using plataforma::ErrorBase;

namespace Respaldos {

namespace {

const int kCantidadPropuesta = 14;
const QFile::Permissions kArchivoPrivado = QFile::ReadOwner | QFile::WriteOwner;
const qint64 kBloque = 1 << 20;
const QByteArray kCabeceraSqlite("SQLite format 3\0", 16);
const QString kAntesDeRestaurar = QStringLiteral("-antes-de-restaurar");

std::function<void(const QString&)>& antesDeVerificar() {
    static std::function<void(const QString&)> f;
    return f;
}

QString Nativa(const QString& ruta) {
    return QDir::toNativeSeparators(ruta);
}

// errno when the system left one, else the fallback.
int Numero(int otro) {
    return errno ? errno : otro;
}

QString CarpetaLista() {
    const QString instalacion = plataforma::AsegurarCarpetaPrivada(
        QFileInfo(Carpeta()).absolutePath(), QStringLiteral("la carpeta de la instalación"));
    plataforma::AnotarCarpetaDelPrograma(instalacion, modPrincipal::CarpetaPrograma());
    return plataforma::AsegurarCarpetaPrivada(Carpeta(),
                                              QStringLiteral("la carpeta de las copias de "
                                                             "respaldo"));
}

// A free name of the folder for a copy of that kind and moment: nothing is ever written over
// another copy.
QString NombreLibre(const QString& carpeta, const QDateTime& momento, Tipo tipo) {
    const QString base = QStringLiteral("Qel-") +
                         momento.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
                         (tipo == Tipo::AntesDeRestaurar ? kAntesDeRestaurar : QString());
    for (int n = 1;; ++n) {
        const QString ruta = carpeta + QLatin1Char('/') + base +
                             (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) +
                             QStringLiteral(".mdb");
        const QFileInfo info(ruta);
        if (!info.exists() && !info.isSymLink())
            return ruta;
    }
}

// The scramble of the first bytes, undone or made on a block that starts the file.
void Alternar(QByteArray& inicio) {
    for (qsizetype p = 0; p < 400 && p < inicio.size(); p += 10)
        inicio[p] = char(static_cast<unsigned char>(inicio[p]) ^ Mezcla::Mascara);
}

// Whether the file starts as a scrambled database, as a plain one, or as neither.
enum class Forma { Llana, Mezclada, Otra };
Forma FormaDe(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return Forma::Otra;
    QByteArray inicio = f.read(16);
    if (inicio == kCabeceraSqlite)
        return Forma::Llana;
    Alternar(inicio);
    return inicio == kCabeceraSqlite ? Forma::Mezclada : Forma::Otra;
}

[[noreturn]] void NoSeEscribe(const QString& carpeta) {
    throw ErrorBase(ENOSPC, QStringLiteral("No se puede escribir en la carpeta %1 (¿falta espacio "
                                           "en el disco?).")
                                .arg(Nativa(carpeta)));
}

// Copies `origen` into the open temporary file, its scramble undone when `desmezclar`, and
// flushes it to the disk when `alDisco`. One buffer serves every block.
void CopiarEn(const QString& origen, ArchivoNuevo& temporal, bool desmezclar, bool alDisco = true) {
    const QString carpeta = QFileInfo(temporal.Final()).absolutePath();
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ErrorBase(Numero(EACCES),
                        QStringLiteral("No se puede leer el archivo %1.").arg(Nativa(origen)));
    const qint64 largo = entrada.size();
    QByteArray bloque(kBloque, Qt::Uninitialized);
    qint64 copiados = 0;
    while (copiados < largo) {
        const qint64 n = entrada.read(bloque.data(), std::min(kBloque, largo - copiados));
        if (n <= 0)
            throw ErrorBase(EIO,
                            QStringLiteral("No se puede leer el archivo %1.").arg(Nativa(origen)));
        QByteArray parte = QByteArray::fromRawData(bloque.constData(), n);
        if (desmezclar && copiados == 0) {
            parte = QByteArray(bloque.constData(), n);
            Alternar(parte);
        }
        if (!temporal.Escribir(parte))
            NoSeEscribe(carpeta);
        copiados += n;
    }
#ifndef Q_OS_WIN
    if (!alDisco)
        return;
    const int fd = temporal.archivo().handle();
    if (::fsync(fd) != 0)
        NoSeEscribe(carpeta);
    // The reading back must come from the disk, not from what the system still holds in
    // memory of the writing.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
#else
    Q_UNUSED(alDisco);
#endif
}

// Reads the written copy back, from the disk, and compares it with its source byte for
// byte. `nombre` is the copy's final name, for the message.
void Comparar(const QString& copia, const QString& origen, const QString& nombre) {
    QFile a(copia), b(origen);
    bool igual = a.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
                 b.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && a.size() == b.size();
    if (igual) {
#ifndef Q_OS_WIN
        // The whole copy is asked of the disk at once, not in a series of small waits.
        ::posix_fadvise(a.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
        ::posix_fadvise(a.handle(), 0, 0, POSIX_FADV_WILLNEED);
#endif
        QByteArray x(kBloque, Qt::Uninitialized), y(kBloque, Qt::Uninitialized);
        for (;;) {
            const qint64 n = a.read(x.data(), kBloque);
            const qint64 m = b.read(y.data(), kBloque);
            if (n != m || n < 0 || std::memcmp(x.constData(), y.constData(), size_t(n)) != 0) {
                igual = false;
                break;
            }
            if (n == 0)
                break;
        }
    }
    if (!igual)
        throw ErrorBase(EIO, QStringLiteral("La copia %1 no coincide con el archivo original: "
                                            "se descartó.")
                                 .arg(Nativa(nombre)));
}

// A checked copy of `origen` under a free name of the folder.
QString Escribir(const QString& origen, const QString& final) {
    ArchivoNuevo temporal(final, QStringLiteral(".tmp"), kArchivoPrivado);
    if (!temporal.Abrir())
        throw ErrorBase(temporal.Error(), QStringLiteral("No se puede escribir en la carpeta %1.")
                                              .arg(Nativa(QFileInfo(final).absolutePath())));
    CopiarEn(origen, temporal, false);
    if (antesDeVerificar())
        antesDeVerificar()(temporal.Temporal());
    Comparar(temporal.Temporal(), origen, final);
    if (!temporal.Confirmar())
        throw ErrorBase(temporal.Error(),
                        QStringLiteral("No se puede grabar el archivo %1.").arg(Nativa(final)));
    return final;
}

// A regular file of this user (not a link) that can be read whole.
void ComprobarOrigen(const QString& ruta) {
    const QFileInfo info(ruta);
    if (info.isSymLink() || !info.isFile())
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra el archivo %1.").arg(Nativa(ruta)));
}

// The copies named as such in the folder that belong to this user, unchecked.
QList<Copia> Encontradas(const QString& carpeta, const QString& origen) {
    static const QRegularExpression nombre(QStringLiteral(
        "^Qel-(\\d{4})-(\\d{2})-(\\d{2})(?:-(\\d{2})(\\d{2})(\\d{2}))?(-antes-de-restaurar)?"
        "(?:-\\d+)?\\.mdb$"));
    QList<Copia> copias;
    if (!QFileInfo(carpeta).isDir() || QFileInfo(carpeta).isSymLink())
        return copias;
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(
        {QStringLiteral("Qel-*.mdb")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& a : archivos) {
        const QRegularExpressionMatch m = nombre.match(a.fileName());
        if (!m.hasMatch() || !plataforma::ArchivoPropio(a.absoluteFilePath()))
            continue;
        const QDate dia(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const bool conHora = m.hasCaptured(4) && !m.captured(4).isEmpty();
        const QTime hora =
            conHora ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                    : QTime(0, 0);
        if (!dia.isValid() || !hora.isValid())
            continue;
        Copia c;
        c.momento = QDateTime(dia, hora);
        c.conHora = conHora;
        c.tipo = m.captured(7).isEmpty() ? Tipo::Cierre : Tipo::AntesDeRestaurar;
        c.ruta = a.absoluteFilePath();
        c.tamano = a.size();
        c.origen = origen;
        copias << c;
    }
    return copias;
}

void Ordenar(QList<Copia>& copias) {
    std::sort(copias.begin(), copias.end(), [](const Copia& a, const Copia& b) {
        return a.momento != b.momento ? a.momento > b.momento : a.ruta > b.ruta;
    });
}

// This installation's copies, newest first.
QList<Copia> Encontradas() {
    if (!CarpetaRechazada().isEmpty())
        return {};
    QList<Copia> copias = Encontradas(Carpeta(), QString());
    Ordenar(copias);
    return copias;
}

const QStringList& TablasPropias() {
    static const QStringList t{QStringLiteral("DDJJ"),        QStringLiteral("DETALLELIBROS"),
                               QStringLiteral("INFORME"),     QStringLiteral("LIBROS"),
                               QStringLiteral("NOTAS"),       QStringLiteral("OTROS"),
                               QStringLiteral("PROFESIONAL"), QStringLiteral("verDB_EXE")};
    return t;
}

// A failure of the engine that tells the file is no sound database, as against one that only
// kept the check from being made (the disk, the memory, the permissions).
bool EsDano(const ErrorBase& e) {
    const int primario = e.numero() & 0xFF;
    return primario == 11 /* SQLITE_CORRUPT */ || primario == 26 /* SQLITE_NOTADB */;
}

// The check of a database file on the open connection.
Estado RevisarEn(plataforma::Conexion* c) {
        if (c->Valor(QStringLiteral("PRAGMA quick_check")).toString() != QStringLiteral("ok"))
            return Estado::Danada;
        for (const QString& t : TablasPropias())
            if (c->Valor(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE "
                                        "type='table' AND name=? COLLATE NOCASE"),
                         {t})
                    .toInt() == 0)
                return Estado::Danada;
        bool ok = false;
        const qint64 version =
            c->Valor(QStringLiteral("SELECT max(CAST(VERSION AS INTEGER)) FROM verDB_EXE"))
                .toLongLong(&ok);
        if (ok && version > Version::ValorVersion().toLongLong())
            return Estado::Posterior;
        return Estado::Sana;
}

// The check of a plain (not scrambled) database file.
Estado RevisarLlana(const QString& ruta) {
    try {
        plataforma::ConexionPtr c =
            plataforma::Conexion::Abrir(ruta, plataforma::Conexion::Modo::SoloLectura,
                                        plataforma::Conexion::Adjuntos::SinAdjuntar);
        return RevisarEn(c.get());
    } catch (const ErrorBase&) {
        return Estado::Danada;
    }
}

// What a check found, by the copy's path, kept while its size, time and identity stay the
// same: in the process, and in the installation's folder ("revisiones") for the next run.
struct Revision {
    qint64 tamano = -1;
    qint64 hora = 0;
    quint32 identidad = 0;
    Estado estado = Estado::Sana;
};
struct Revisiones {
    QString carpeta;
    QHash<QString, Revision> porNombre;
    bool cambiadas = false;
};
Revisiones& revisiones() {
    static Revisiones r;
    return r;
}

QString ArchivoDeRevisiones() {
    return QFileInfo(Carpeta()).absolutePath() + QStringLiteral("/revisiones");
}

// The remembered checks of the current folder; read once per folder, bounded.
Revisiones& RevisionesDeLaCarpeta() {
    Revisiones& r = revisiones();
    if (r.carpeta == Carpeta())
        return r;
    r = Revisiones{};
    r.carpeta = Carpeta();
    if (!plataforma::ArchivoPropio(ArchivoDeRevisiones()))
        return r;
    QFile f(ArchivoDeRevisiones());
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QList<QByteArray> lineas = f.read(1 << 20).split('\n');
    for (const QByteArray& l : lineas) {
        const QList<QByteArray> campos = l.split('\t');
        if (campos.size() != 5)
            continue;
        bool a = false, b = false, c = false, d = false;
        Revision v;
        v.tamano = campos[1].toLongLong(&a);
        v.hora = campos[2].toLongLong(&b);
        v.identidad = campos[3].toUInt(&c);
        const int e = campos[4].toInt(&d);
        if (a && b && c && d && e >= 0 && e <= int(Estado::Posterior)) {
            v.estado = Estado(e);
            r.porNombre.insert(QString::fromUtf8(campos[0]), v);
        }
    }
    return r;
}

// The remembered checks written back, of the copies still there; a failure only costs a
// check again next time.
void GuardarLasRevisiones(const QList<Copia>& copias) {
    Revisiones& r = RevisionesDeLaCarpeta();
    if (!r.cambiadas || !QFileInfo(QFileInfo(Carpeta()).absolutePath()).isDir())
        return;
    QByteArray texto;
    QHash<QString, Revision> quedan;
    for (const Copia& c : copias) {
        const QString nombre = c.ruta;
        const auto v = r.porNombre.constFind(nombre);
        if (v == r.porNombre.cend())
            continue;
        quedan.insert(nombre, *v);
        texto += nombre.toUtf8() + '\t' + QByteArray::number(v->tamano) + '\t' +
                 QByteArray::number(v->hora) + '\t' + QByteArray::number(v->identidad) + '\t' +
                 QByteArray::number(int(v->estado)) + '\n';
    }
    ArchivoNuevo archivo(ArchivoDeRevisiones(), QStringLiteral(".tmp"), kArchivoPrivado);
    if (archivo.Abrir() && archivo.Escribir(texto) && archivo.Confirmar()) {
        r.porNombre = quedan;
        r.cambiadas = false;
    }
}

// Leftovers of a copy cut short (the program ended while writing it) and of the checks of
// earlier versions: temporary files of this user named as the program names them.
void QuitarRestos(const QString& carpeta) {
    static const QRegularExpression resto(
        QStringLiteral("^(?:Qel-.+\\.mdb|\\.revision)\\.tmp(?:-\\d+)?$"));
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(
        {QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& a : archivos)
        if (resto.match(a.fileName()).hasMatch() && plataforma::ArchivoPropio(a.absoluteFilePath()))
            QFile::remove(a.absoluteFilePath());
}

// Remembers what the check of a copy found.
void RecordarRevision(const Copia& c) {
    Revisiones& r = RevisionesDeLaCarpeta();
    if (c.estado == Estado::SinRevisar || c.estado == Estado::PorRevisar) {
        r.porNombre.remove(c.ruta);
        return;
    }
    const QFileInfo info(c.ruta);
    Revision v;
    v.tamano = info.size();
    v.hora = info.lastModified().toMSecsSinceEpoch();
    v.identidad = Identidad(c.ruta);
    v.estado = c.estado;
    r.porNombre.insert(c.ruta, v);
    r.cambiadas = true;
}

// The check of each copy, from what was remembered when it is unchanged; those not checked
// before are checked now, or left PorRevisar when `revisar` is false.
void RevisarCopias(QList<Copia>& copias, bool revisar = true) {
    Revisiones& r = RevisionesDeLaCarpeta();
    for (Copia& c : copias) {
        const QFileInfo info(c.ruta);
        Revision v;
        v.tamano = info.size();
        v.hora = info.lastModified().toMSecsSinceEpoch();
        v.identidad = Identidad(c.ruta);
        const QString nombre = c.ruta;
        const auto previa = r.porNombre.constFind(nombre);
        if (previa != r.porNombre.cend() && previa->tamano == v.tamano &&
            previa->hora == v.hora && previa->identidad == v.identidad) {
            c.estado = previa->estado;
            continue;
        }
        if (!revisar) {
            c.estado = Estado::PorRevisar;
            continue;
        }
        c.estado = Revisar(c.ruta, &c.motivo);
        if (c.estado == Estado::SinRevisar) {
            r.porNombre.remove(nombre);
            continue;
        }
        v.estado = c.estado;
        r.porNombre.insert(nombre, v);
        r.cambiadas = true;
    }
}

[[noreturn]] void NoSeRestaura(const QString& copia, Estado estado) {
    if (estado == Estado::Posterior)
        throw ErrorBase(EINVAL, QStringLiteral("La copia %1 es de una versión posterior del "
                                               "programa: no se puede restaurar con esta versión.")
                                    .arg(Nativa(copia)));
    throw ErrorBase(EINVAL, QStringLiteral("La copia %1 está dañada o no es una base de datos de "
                                           "Velmora: no se puede restaurar.")
                                .arg(Nativa(copia)));
}

// The same day's sound closing copies of the same database made since the last restore give
// way to the new one; then the oldest sound copies by the time they were written (the
// file's), beyond the count. The copy just made always stays, and so does the newest copy of
// every other database (the last state of one that was replaced). Copies that are not sound
// neither count nor go.
void Depurar(const QString& hecha, const QDateTime& momento, int cantidad, quint32 identidad) {
    QList<Copia> copias = Encontradas();
    RevisarCopias(copias);
    QDateTime ultimaRestauracion;
    for (const Copia& c : copias)
        if (c.tipo == Tipo::AntesDeRestaurar &&
            (!ultimaRestauracion.isValid() || c.momento > ultimaRestauracion))
            ultimaRestauracion = c.momento;
    struct Quedan {
        Copia copia;
        QDateTime escrita;
        quint32 identidad;
    };
    QList<Quedan> otras;
    QHash<quint32, QString> ultimaDeOtraBase; // copias come newest first
    for (const Copia& c : copias) {
        if (c.ruta == hecha || c.estado != Estado::Sana)
            continue;
        const quint32 suya = Identidad(c.ruta);
        if (c.tipo == Tipo::Cierre && c.momento.date() == momento.date() && suya == identidad &&
            (!ultimaRestauracion.isValid() || c.momento > ultimaRestauracion)) {
            QFile::remove(c.ruta);
            continue;
        }
        if (suya != identidad && !ultimaDeOtraBase.contains(suya))
            ultimaDeOtraBase.insert(suya, c.ruta);
        otras << Quedan{c, QFileInfo(c.ruta).lastModified(), suya};
    }
    std::stable_sort(otras.begin(), otras.end(), [](const Quedan& a, const Quedan& b) {
        return a.escrita != b.escrita ? a.escrita > b.escrita : a.copia.momento > b.copia.momento;
    });
    for (qsizetype i = std::max(0, cantidad - 1); i < otras.size(); ++i)
        if (ultimaDeOtraBase.value(otras[i].identidad) != otras[i].copia.ruta)
            QFile::remove(otras[i].copia.ruta);
    GuardarLasRevisiones(Encontradas());
}

} // namespace

QString Carpeta() {
    return plataforma::CarpetaDeInstalacion(modPrincipal::CarpetaPrograma()) +
           QStringLiteral("/respaldos");
}

int Cantidad() {
    const QVariant valor = QSettings().value(QStringLiteral("Respaldo/Cantidad"));
    if (!valor.isValid())
        return kCantidadPropuesta;
    // Read as the text it is, never through a narrower number: no value wraps to another.
    const QString texto = valor.toString().trimmed();
    static const QRegularExpression entero(QStringLiteral("^\\+?\\d+$"));
    if (!entero.match(texto).hasMatch())
        return kCantidadPropuesta;
    bool ok = false;
    const qulonglong n = texto.toULongLong(&ok);
    if (!ok || n >= qulonglong(kTodas))
        return kTodas;
    return int(n);
}

quint32 Identidad(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QByteArray cabecera = f.read(100);
    if (cabecera.size() < 100)
        return 0;
    if (!cabecera.startsWith(kCabeceraSqlite)) {
        Alternar(cabecera);
        if (!cabecera.startsWith(kCabeceraSqlite))
            return 0;
    }
    // The header's user version: four bytes at 60, most significant first.
    const auto* b = reinterpret_cast<const unsigned char*>(cabecera.constData()) + 60;
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

namespace {
quint32 IdentidadNueva() {
    quint32 n = 0;
    while (n == 0 || n > 0x7FFFFFFFu) // a positive 32-bit number: what the header keeps
        n = QRandomGenerator::system()->generate() & 0x7FFFFFFFu;
    return n;
}
void Grabar(plataforma::Conexion& base, quint32 identidad) {
    // A number the program made, never text from outside: PRAGMA takes no parameters.
    base.Ejecutar(QStringLiteral("PRAGMA user_version = %1").arg(identidad));
}
} // namespace

quint32 Identificar(plataforma::Conexion& base, bool sana) {
    quint32 actual = 0;
    try {
        actual = base.Valor(QStringLiteral("PRAGMA user_version")).toUInt();
        if (!sana || actual == 0) {
            const quint32 nueva = IdentidadNueva();
            Grabar(base, nueva);
            actual = nueva;
        }
    } catch (const ErrorBase&) {
        // A database whose identity cannot be written replaces no copy.
        return 0;
    }
    return sana ? actual : 0;
}

void NuevaIdentidad(const QString& ruta) {
    try {
        plataforma::ConexionPtr c =
            plataforma::Conexion::Abrir(ruta, plataforma::Conexion::Modo::LecturaEscritura,
                                        plataforma::Conexion::Adjuntos::SinAdjuntar);
        Grabar(*c, IdentidadNueva());
    } catch (const ErrorBase&) {
        // without identity it replaces no copy either
    }
}

QString CarpetaRechazada() {
    const QFileInfo info(Carpeta());
    if (!info.exists() && !info.isSymLink())
        return {};
    try {
        CarpetaLista();
    } catch (const ErrorBase& e) {
        return e.descripcion();
    }
    return {};
}

void FijarAntesDeVerificar(std::function<void(const QString&)> accion) {
    antesDeVerificar() = std::move(accion);
}

QString Respaldar(const QString& enlace, const QDateTime& momento, quint32 identidad) {
    const int cantidad = Cantidad();
    if (cantidad == 0)
        return {};
    // A Qel.mdb that is a link is copied from its target.
    const QString base = plataforma::ArchivoReal(enlace);
    ComprobarOrigen(base);
    const QString carpeta = CarpetaLista();
    QuitarRestos(carpeta);
    // The file closed must still be the database the run started from, sound.
    const quint32 suya = Identidad(base);
    const QString hecha = Escribir(base, NombreLibre(carpeta, momento, Tipo::Cierre));
    if (identidad != 0 && suya == identidad)
        Depurar(hecha, momento, cantidad, identidad);
    return hecha;
}

QList<Copia> Listar(bool revisar) {
    if (QFileInfo(Carpeta()).isDir() && CarpetaRechazada().isEmpty())
        QuitarRestos(Carpeta());
    QList<Copia> copias = Encontradas();
    // After a move or a rename of the program folder its copies stay in the folder of the
    // former path: they are offered, with where they came from.
    for (const plataforma::InstalacionHuerfana& h :
         plataforma::InstalacionesHuerfanas(QFileInfo(Carpeta()).absolutePath()))
        copias += Encontradas(h.carpeta + QStringLiteral("/respaldos"),
                              QDir::toNativeSeparators(h.programa));
    Ordenar(copias);
    RevisarCopias(copias, revisar);
    GuardarLasRevisiones(copias);
    return copias;
}

void Recordar(const Copia& copia) {
    RecordarRevision(copia);
}

void GuardarRevisiones(const QList<Copia>& copias) {
    GuardarLasRevisiones(copias);
}

Estado Revisar(const QString& ruta, QString* motivo) {
    const QFileInfo info(ruta);
    if (info.isSymLink() || !info.isFile() || info.size() == 0)
        return Estado::Danada;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (motivo)
            *motivo = QStringLiteral("no se puede leer el archivo %1 (%2).")
                          .arg(Nativa(ruta), archivo.errorString());
        return Estado::SinRevisar;
    }
    archivo.close();
    const Forma forma = FormaDe(ruta);
    if (forma == Forma::Otra)
        return Estado::Danada;
    // Read where it lies, its scramble undone as it is read: nothing is written anywhere.
    try {
        plataforma::ConexionPtr c = plataforma::Conexion::AbrirEnSitio(
            ruta, forma == Forma::Mezclada ? Mezcla::Mascara : 0);
        return RevisarEn(c.get());
    } catch (const ErrorBase& e) {
        if (EsDano(e))
            return Estado::Danada;
        if (motivo)
            *motivo = e.descripcion().section(QLatin1Char('\n'), 0, 0);
        return Estado::SinRevisar;
    }
}

QString Restaurar(const QString& copia, const QString& enlace, const QDateTime& momento) {
    if (!plataforma::ArchivoPropio(copia))
        throw ErrorBase(EACCES, QStringLiteral("La copia %1 no es un archivo propio del usuario o "
                                               "pueden modificarla otros usuarios: no se "
                                               "restaura.")
                                    .arg(Nativa(copia)));
    const Forma forma = FormaDe(copia);
    if (forma == Forma::Otra)
        NoSeRestaura(copia, Estado::Danada);
    // A Qel.mdb that is a link is restored onto its target.
    const QString base = plataforma::ArchivoReal(enlace);
    ArchivoNuevo temporal(base, QStringLiteral(".restaurando"), kArchivoPrivado);
    if (!temporal.Abrir())
        throw ErrorBase(temporal.Error(), QStringLiteral("No se puede escribir en la carpeta %1.")
                                              .arg(Nativa(QFileInfo(base).absolutePath())));
    // Put in place plain: the next start opens it at the first attempt.
    CopiarEn(copia, temporal, forma == Forma::Mezclada);
    const Estado estado = RevisarLlana(temporal.Temporal());
    if (estado != Estado::Sana)
        NoSeRestaura(copia, estado);

    QString anterior;
    const QFileInfo actual(base);
    if (actual.exists()) {
        ComprobarOrigen(base);
        anterior = Escribir(base, NombreLibre(CarpetaLista(), momento, Tipo::AntesDeRestaurar));
        QFile::setPermissions(temporal.Temporal(), QFile::permissions(base));
    }
    if (!temporal.Confirmar())
        throw ErrorBase(temporal.Error(),
                        QStringLiteral("No se puede reemplazar el archivo %1.").arg(Nativa(base)));
    return anterior;
}

} // namespace Respaldos
