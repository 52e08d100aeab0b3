/*
 * Holds the working state that the screens share as namespace globals, along with the folder
 * helpers, the legal-form derivations and the start-up sequence. Main takes a machine-wide lock,
 * requires a command line, creates the database when its file is missing, opens it, changes three
 * column types, checks the reference tables and installs help. It then calls the three Arranque
 * hooks in order. Any failure before the hooks shows a message and returns 0, and the lock and
 * connection last until the main window's event loop returns.
 */
#include "app/modPrincipal.h"

#include "app/ConfigRegional.h"
#include "app/CrearBase.h"
#include "app/Version.h"
#include "app/Vinculos.h"
#include "app/clsInicio.h"
#include "app/CMsgIni.h"
#include "app/frmInicioMensaje.h"
#include "app/frmSplash.h"
#include "app/mdiPrincipal.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"
#include "ui/clsMensajes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QScreen>
#include <memory>

namespace modPrincipal {

QString CuitActual;
plataforma::ConexionPtr BaseDatos;
QString CadenaConexion;
qint32 PeriodoActual = 0;
qint16 SecuenciaActual = 0;
quint8 TipoBalanceActual = 0;
quint8 GrupoFormaJuridica = 1;
quint8 LlevaLibros = 0;
bool FormaJuridicaVerificada = true;
qint16 EstadoLibros = 0;

namespace {
// An empty string means no folder has been fixed, so CarpetaPrograma falls back to the
// executable's folder.
QString& carpetaFijada() {
    static QString c;
    return c;
}
} // namespace

QString CarpetaPrograma() {
    if (!carpetaFijada().isEmpty())
        return carpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void FijarCarpetaPrograma(const QString& carpeta) {
    // A relative folder is resolved against the current directory at the time of the call, and
    // then its "." and ".." parts are removed.
    carpetaFijada() = QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
}

QString RutaPrograma(const QString& archivo) {
    return CarpetaPrograma() + QLatin1Char('/') + archivo;
}

QString RutaHost(const QString& archivo) {
    // For example, with the program in carpeta/prog, "datos.ini" gives carpeta/datos.ini.
    return QDir::cleanPath(CarpetaPrograma() + QStringLiteral("/../") + archivo);
}

void ReiniciarEstado() {
    PeriodoActual = 0;
    SecuenciaActual = 0;
    TipoBalanceActual = 0;
    GrupoFormaJuridica = 1;
    LlevaLibros = 0;
    FormaJuridicaVerificada = true;
    EstadoLibros = 0;
}

// Three codes give 0 and four give 2; every other code, 0 included, gives 1.
quint8 CalcularLlevaLibros(qint16 formajuridica) {
    switch (formajuridica) {
    case 78:
    case 191:
    case 902:
        return 0;
    case 108:
    case 116:
    case 125:
    case 175:
        return 2;
    default:
        return 1;
    }
}

// For tipopersona 0 the group is 1 and LlevaLibros keeps its previous value. Otherwise,
// formajuridica 0 gives group 2 with LlevaLibros 1, a code whose books value is 2 gives group 3,
// and any other code gives group 4.
void CalcularGrupoFormaJuridica(qint16 tipopersona, qint16 formajuridica) {
    GrupoFormaJuridica = 4;
    if (tipopersona == 0) {
        GrupoFormaJuridica = 1;
        return;
    }
    if (formajuridica == 0)
        GrupoFormaJuridica = 2;
    LlevaLibros = CalcularLlevaLibros(formajuridica);
    if (LlevaLibros == 2)
        GrupoFormaJuridica = 3;
}

namespace Arranque {
// The hooks are assignable variables, so replacing one changes what Main shows without changing
// Main.
std::function<void()> MostrarPresentacion = [] {
    frmSplash splash;
    Dialogos::EjecutarModal(splash);
};
// The CMsgIni object is destroyed at the end of this block, before the message window is created.
std::function<void()> MostrarMensajeInicio = [] {
    bool activo = false;
    {
        CMsgIni msg;
        activo = msg.Activo();
    }
    if (activo) {
        frmInicioMensaje mensaje;
        Dialogos::EjecutarModal(mensaje);
    }
};
// The window has no parent and is not deleted here; the value returned is the event loop's exit
// code.
std::function<int()> MostrarPrincipal = [] {
    auto* ventana = new mdiPrincipal;
    // Without a window manager maximising does nothing: take the screen's area first.
    if (QScreen* s = ventana->screen())
        ventana->setGeometry(s->availableGeometry());
    ventana->showMaximized();
    return QApplication::exec();
};
} // namespace Arranque

int Main(const QStringList& argumentos) {
    clsMensajes mensajes;
    clsInicio inicio;

    // One copy per machine: the lock guards the database whoever starts the program.
    QLockFile candado(RutaPrograma(QStringLiteral("Qel.mdb.lock")));
    // The lock object lives until Main returns, so the lock is held for the whole run; tryLock(0)
    // makes a single attempt without waiting.
    candado.setStaleLockTime(0);
    if (!candado.tryLock(0)) {
        Dialogos::MostrarCaja(Dialogos::Caja{
            QMessageBox::Information, QStringLiteral("Información"),
            QStringLiteral("Velmora ya se está ejecutando en esta máquina."), QMessageBox::Ok,
            QMessageBox::Ok});
        return 0;
    }

    // The arguments are joined with single spaces, so a run with no arguments gives an empty CUIT
    // and stops here.
    CuitActual = argumentos.join(QLatin1Char(' '));
    if (CuitActual.isEmpty()) {
        mensajes.Atencion(
            QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo Pelvar"));
        return 0;
    }

    // SQLite has no password: the connect string carries no secret.
    CadenaConexion = QString();
    ReiniciarEstado();

    if (!QFileInfo::exists(RutaPrograma(QStringLiteral("Qel.mdb")))) {
        try {
            CrearBase::CrearBaseDatos(QStringLiteral("Qel.mdb"));
        } catch (const plataforma::ErrorBase& e) {
            QString motivo = e.descripcion();
            // When the reference database is missing, that fact is reported in place of the
            // creation error.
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

    Vinculos::ActualizarVinculos(*BaseDatos);
    // A failure in one change skips the changes after it; the error is shown and start-up
    // continues.
    try {
        Vinculos::CambiarTipoColumnaLey();
        Vinculos::CambiarTipoColumnaNumero();
        Vinculos::CambiarTipoColumnaUltimoFolio();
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
    // F1 is installed only when the application object is a QApplication.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        Ayuda::InstalarF1(*app);

    // The regional settings are fixed after the splash and the start-up message, and before the
    // main window opens.
    Arranque::MostrarPresentacion();
    Arranque::MostrarMensajeInicio();
    ConfigRegional::FijarConfigRegional();
    const int codigo = Arranque::MostrarPrincipal();
    BaseDatos.reset();
    return codigo;
}

} // namespace modPrincipal
