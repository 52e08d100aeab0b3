#include "app/Arranque.h"

#include "app/ConfigRegional.h"
#include "app/CrearBase.h"
#include "platform/Version.h"
#include "app/Vinculos.h"
#include "app/clsInicio.h"
#include "app/CMsgIni.h"
#include "app/frmInicioMensaje.h"
#include "app/frmSplash.h"
#include "app/mdiPrincipal.h"
#include "app/Respaldos.h"
#include "platform/Candado.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"
#include "ui/clsMensajes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <cerrno>
#include <cstdio>
#include <memory>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace modPrincipal {

namespace Arranque {
std::function<void()> MostrarPresentacion = [] {
    frmSplash splash;
    Dialogos::EjecutarModal(splash);
};
std::function<void()> MostrarMensajeInicio = [] {
    bool activo = false;
    try {
        CMsgIni msg;
        activo = msg.Activo();
    } catch (const plataforma::ErrorBase& e) {
        // The start-up message is a notice: without its settings the program goes on.
        clsMensajes().Error(e.descripcion(), e.numero());
        return;
    }
    if (activo) {
        frmInicioMensaje mensaje;
        Dialogos::EjecutarModal(mensaje);
    }
};
std::function<int()> MostrarPrincipal = [] {
    auto* ventana = new mdiPrincipal;
    // Without a window manager maximising does nothing: take the screen's area first.
    if (QScreen* s = ventana->screen())
        ventana->setGeometry(s->availableGeometry());
    ventana->showMaximized();
    return QApplication::exec();
};
} // namespace Arranque

namespace {

int arrancar(const QStringList& argumentos);

// A zero-length database is what a failed copy or restore leaves: it holds nothing to
// recover. It is kept aside as "Qel.mdb.danada" so that a new database is made.
bool apartarBaseVacia(clsMensajes& mensajes, bool& sana) {
    const QString ruta = RutaPrograma(QStringLiteral("Qel.mdb"));
    const QFileInfo info(ruta);
    if (!info.exists() || !info.isFile() || info.size() != 0)
        return true;
    sana = false;
    const QString apartada = ruta + QStringLiteral(".danada");
    const QFileInfo previa(apartada);
    if (previa.exists() || previa.isSymLink()) {
        if (!previa.isFile() || previa.isSymLink() || !QFile::remove(apartada)) {
            mensajes.Informacion(QStringLiteral("La base de datos %1 está vacía y no se pudo "
                                                "apartar: ya existe %2.")
                                     .arg(QDir::toNativeSeparators(ruta),
                                          QDir::toNativeSeparators(apartada)));
            return false;
        }
    }
    if (!QFile::rename(ruta, apartada)) {
        mensajes.Informacion(QStringLiteral("La base de datos %1 está vacía y no se pudo apartar.")
                                 .arg(QDir::toNativeSeparators(ruta)));
        return false;
    }
    mensajes.Informacion(QStringLiteral("La base de datos Qel.mdb estaba vacía (0 bytes) y no "
                                        "contenía datos. Se guardó como Qel.mdb.danada y se "
                                        "creará una base de datos nueva."));
    return true;
}

// The longest path of a database file the engine opens (SQLite's limit on a path, 512 bytes
// with its end), less room for the longest name the program gives a file of its folder.
constexpr int kLargoMaximoCarpeta = 511 - int(sizeof("Pelvar010002.mdb.reparada-journal"));

// The program's own path as the system gives it, bytes untouched; empty when unknown.
QByteArray RutaDelEjecutable() {
#ifdef Q_OS_LINUX
    QByteArray ruta(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink("/proc/self/exe", ruta.data(), size_t(ruta.size()));
    if (n > 0 && n < ruta.size())
        return ruta.left(n);
#endif
    return {};
}

QString ProblemaDeCarpeta() {
    QString carpeta = CarpetaPrograma();
    // A folder whose name is not UTF-8 names no file the framework can find: it gives no
    // program folder at all. The system's own bytes tell why.
    if (carpeta.isEmpty()) {
        const QByteArray ejecutable = RutaDelEjecutable();
        const int barra = int(ejecutable.lastIndexOf('/'));
        const QByteArray bytes = barra > 0 ? ejecutable.left(barra) : ejecutable;
        if (bytes.isEmpty())
            return QStringLiteral("No se puede saber en qué carpeta está instalado el programa. "
                                  "Vuelva a instalar el aplicativo.");
        carpeta = QString::fromUtf8(bytes);
        if (!carpeta.contains(QChar::ReplacementCharacter))
            return QStringLiteral("No se puede leer la carpeta del programa (%1). Vuelva a "
                                  "instalar el aplicativo.")
                .arg(QDir::toNativeSeparators(carpeta));
    }
    // A name that is not UTF-8 reaches the program with replacement characters: written back
    // it names no folder at all.
    if (carpeta.contains(QChar::ReplacementCharacter) ||
        QFile::decodeName(QFile::encodeName(carpeta)) != carpeta)
        return QStringLiteral("El nombre de la carpeta del programa (%1) tiene caracteres que "
                              "el sistema no puede leer como texto (no es UTF-8). Cámbiele el "
                              "nombre a la carpeta o instale el programa en otra.")
            .arg(QDir::toNativeSeparators(carpeta));
    const qsizetype largo = QFile::encodeName(carpeta).size();
    if (largo > kLargoMaximoCarpeta)
        return QStringLiteral("La ruta de la carpeta del programa es demasiado larga (%1 bytes; "
                              "el máximo es %2) para abrir la base de datos. Instale el "
                              "programa en una carpeta de ruta más corta.\nCarpeta: %3")
            .arg(largo)
            .arg(kLargoMaximoCarpeta)
            .arg(QDir::toNativeSeparators(carpeta));
    return {};
}

QString NoSeEscribeEnLaCarpeta() {
    return QStringLiteral("No se puede escribir en la carpeta del programa %1. Velmora "
                          "necesita poder crear y modificar archivos en ella.")
        .arg(QDir::toNativeSeparators(CarpetaPrograma()));
}

bool CarpetaEscribible(const QString& carpeta) {
#ifdef Q_OS_WIN
    return QFileInfo(carpeta).isWritable();
#else
    return ::access(QFile::encodeName(carpeta).constData(), W_OK | X_OK) == 0;
#endif
}

// Takes the lock at `ruta`; empty when taken, else the sentence that says why the program
// does not start.
QString MotivoDelCandado(Candado& candado, const QString& ruta) {
    const Candado::Estado estado = candado.Tomar();
    const QString nativa = QDir::toNativeSeparators(ruta);
    switch (estado) {
    case Candado::Estado::Tomado:
        return {};
    case Candado::Estado::EnUso:
        return QStringLiteral("Velmora ya se está ejecutando en esta máquina.");
    case Candado::Estado::NoEsArchivo:
        return QStringLiteral("No se puede comprobar si Velmora ya se está ejecutando: %1 "
                              "debería ser el archivo de bloqueo del programa, pero es %2. "
                              "Quítelo de la carpeta del programa y vuelva a iniciar Velmora.")
            .arg(nativa, candado.Tipo());
    case Candado::Estado::Error:
        break;
    }
    // A lock file that is there but cannot be opened (no permission, another user's): the
    // folder may well be writable, the file is what stops the start.
    const QFileInfo info(ruta);
    if ((candado.Numero() == EACCES || candado.Numero() == EPERM) && info.exists() &&
        CarpetaEscribible(info.absolutePath()))
        return QStringLiteral("No se puede abrir el archivo de bloqueo %1: no tiene permiso para "
                              "usarlo (puede ser de otro usuario). Si Velmora no se está "
                              "ejecutando, borre ese archivo (o pida que lo borre a quien pueda "
                              "hacerlo) y vuelva a iniciar el programa.")
            .arg(nativa);
    if (QFileInfo(ruta).absolutePath() != QFileInfo(RutaPrograma(QStringLiteral("x"))).absolutePath())
        return QStringLiteral("No se puede crear el archivo de bloqueo %1 junto a la base de datos "
                              "enlazada. Velmora necesita poder crear y modificar archivos en "
                              "esa carpeta.")
            .arg(nativa);
    return NoSeEscribeEnLaCarpeta();
}

} // namespace

int Main(const QStringList& argumentos) {
    // No error leaves start-up: it is shown in the error box and the program ends.
    try {
        return arrancar(argumentos);
    } catch (const plataforma::ErrorBase& e) {
        clsMensajes().Error(e.descripcion(), e.numero());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        clsMensajes().Error(QStringLiteral("Error interno del programa."), 0);
    }
    BaseDatos.reset();
    plataforma::Conexion::CerrarTodas();
    return 1;
}

namespace {

int arrancar(const QStringList& argumentos) {
    clsMensajes mensajes;
    clsInicio inicio;

    // A folder whose name the program cannot write back, or too long for the database
    // engine, is said as such before anything is opened, toggled or set aside.
    const QString motivoCarpeta = ProblemaDeCarpeta();
    if (!motivoCarpeta.isEmpty()) {
        mensajes.Informacion(motivoCarpeta);
        return 0;
    }
    // The folder as the command names it, and the host's folder beside it.
    FijarCarpetaPrograma(CarpetaPrograma());

    // One copy per machine: the lock guards the database whoever starts the program. A
    // Qel.mdb that is a link is also locked where it really lies, so that two program folders
    // linked to one file never run on it at once.
    Candado candado(RutaPrograma(QStringLiteral("Qel.mdb.lock")));
    std::unique_ptr<Candado> candadoReal;
    QString motivoCandado = MotivoDelCandado(candado, RutaPrograma(QStringLiteral("Qel.mdb.lock")));
    const QString rutaBase = RutaPrograma(QStringLiteral("Qel.mdb"));
    if (motivoCandado.isEmpty() && QFileInfo(rutaBase).isSymLink()) {
        const QString real = plataforma::ArchivoReal(rutaBase);
        if (real != rutaBase) {
            const QString bloqueo = real + QStringLiteral(".lock");
            candadoReal = std::make_unique<Candado>(bloqueo);
            motivoCandado = MotivoDelCandado(*candadoReal, bloqueo);
        }
    }
    // A folder where nothing can be written would let the program start and save nothing.
    if (motivoCandado.isEmpty() && !CarpetaEscribible(CarpetaPrograma()))
        motivoCandado = NoSeEscribeEnLaCarpeta();
    if (!motivoCandado.isEmpty()) {
        Dialogos::MostrarCaja(Dialogos::Caja{QMessageBox::Information,
                                             QStringLiteral("Información"), motivoCandado,
                                             QMessageBox::Ok, QMessageBox::Ok});
        return 0;
    }

    CuitActual = argumentos.join(QLatin1Char(' '));
    if (CuitActual.isEmpty()) {
        mensajes.Atencion(
            QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo Pelvar"));
        return 0;
    }

    // SQLite has no password: the connect string carries no secret.
    CadenaConexion = QString();
    ReiniciarEstado();

    // Whether the run starts from the database it found, sound: only then may the closing's
    // copy replace an earlier copy of the day.
    bool sana = true;
    IdentidadBase = 0;
    if (!apartarBaseVacia(mensajes, sana))
        return 0;
    if (!QFileInfo::exists(RutaPrograma(QStringLiteral("Qel.mdb")))) {
        sana = false;
        try {
            CrearBase::CrearBaseDatos(QStringLiteral("Qel.mdb"));
        } catch (const plataforma::ErrorBase& e) {
            QString motivo = e.descripcion();
            if (!QFileInfo::exists(RutaPrograma(Version::NombreBaseReferencia())))
                motivo = QStringLiteral("Falta la base de referencia %1 en la carpeta del "
                                        "programa. Vuelva a instalar el aplicativo.")
                             .arg(Version::NombreBaseReferencia());
            mensajes.Informacion(QStringLiteral("No se pudo crear la base de datos Qel.mdb.\n") +
                                 motivo);
            return 0;
        }
    }

    if (!inicio.AbrirBase(QStringLiteral("Qel"), BaseDatos)) {
        mensajes.Informacion(
            QStringLiteral("El Sistema ha tenido problemas tratando de abrir la base de datos."));
        return 0;
    }

    IdentidadBase = Respaldos::Identificar(*BaseDatos, sana && !inicio.Reparada());
    Vinculos::ActualizarVinculos(*BaseDatos);
    try {
        Vinculos::ActualizarEsquema();
    } catch (const plataforma::ErrorBase& e) {
        // Each upgrade runs in one transaction: the column stays as it was.
        mensajes.Error(e.descripcion(), e.numero());
    }

    if (!VerificarTablas()) {
        mensajes.Informacion(QStringLiteral("Problemas de Seguridad. Vuelva a instalar el aplicativo."));
        BaseDatos.reset();
        return 0;
    }

    Ayuda::FijarArchivo(RutaPrograma(QStringLiteral("VELMORA.hlp")));
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        Ayuda::InstalarF1(*app);

    Arranque::MostrarPresentacion();
    Arranque::MostrarMensajeInicio();
    ConfigRegional::FijarConfigRegional();
    const int codigo = Arranque::MostrarPrincipal();
    BaseDatos.reset();
    return codigo;
}

} // namespace

} // namespace modPrincipal
