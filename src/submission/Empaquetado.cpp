/*
 * Packs the records file through an external packer. It writes an input file with a header line
 * and runs the packer on it while the event loop goes on. It then checks the packer's lead against
 * that input and copies what follows the lead into the body file. EncriptoArchivo chains these
 * steps in order, each wrapped by Paso, so a thrown ErrorBase is retried while the user's callback
 * agrees, and any refusal stops the chain. Removing the records and input files runs whatever
 * happened before, and an abandoned packing also removes every working file without reporting it.
 */
#include "submission/Empaquetado.h"

#include "state/modPrincipal.h"
#include "platform/ArchivoNuevo.h"
#include "platform/ErrorBase.h"
#include "submission/Formato.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <zlib.h>
#include <cerrno>
#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Empaquetado {

namespace {

using plataforma::ErrorBase;

// Copies read at most this many bytes at a time; VerificarSalida reads 64 of these for its CRC.
constexpr qint64 Pieza = 1024;

// Runs one step; on a failure, tries it again while the user asks to.
bool Paso(const Usuario& usuario, const std::function<void()>& paso) {
    // Only ErrorBase is caught; anything else propagates. A retry reruns the whole lambda from its
    // start, so each step must be harmless to repeat. With no reintentar, the first failure
    // returns false.
    for (;;) {
        try {
            paso();
            return true;
        } catch (const ErrorBase& e) {
            if (!usuario.reintentar || !usuario.reintentar(e.descripcion()))
                return false;
        }
    }
}

void Borrar(const QString& ruta) {
    // A missing file is not an error; only an existing file that cannot be removed throws.
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta))
        throw ErrorBase(EACCES, QStringLiteral("No se puede eliminar el archivo ") + ruta +
                                    QStringLiteral("."));
}

std::chrono::milliseconds& limite() {
    // Set from LimiteEmpaquetador on first use; FijarLimiteEmpaquetador overwrites it for every
    // later run.
    static std::chrono::milliseconds l = LimiteEmpaquetador;
    return l;
}

void CopiarEnPiezas(QFile& origen, ArchivoNuevo& destino, qint64 cantidad) {
    qint64 copiado = 0;
    // 2500 bytes go as 1024, 1024 and 452. An empty read before the count is reached (end of file
    // or read failure) throws, so a source shorter than expected never yields a short copy.
    while (copiado < cantidad) {
        const QByteArray pieza = origen.read(qMin(Pieza, cantidad - copiado));
        if (pieza.isEmpty())
            throw ErrorBase(EIO, QStringLiteral("No se puede leer el archivo ") +
                                     origen.fileName() + QStringLiteral("."));
        if (!destino.Escribir(pieza))
            throw ErrorBase(destino.Error(), QStringLiteral("No se puede grabar el archivo ") +
                                                 destino.Final() + QStringLiteral("."));
        copiado += pieza.size();
    }
}

void Confirmar(ArchivoNuevo& destino) {
    if (!destino.Confirmar())
        throw ErrorBase(destino.Error(), QStringLiteral("No se puede grabar el archivo ") +
                                             destino.Final() + QStringLiteral("."));
}

void AbrirParaLeer(QFile& f, const QString& falta) {
    // Existence is tested first so that a missing file reports ENOENT with the caller's wording,
    // and any other open failure EACCES.
    if (!QFileInfo::exists(f.fileName()))
        throw ErrorBase(ENOENT, falta + f.fileName() + QStringLiteral("."));
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorBase(EACCES, QStringLiteral("No se puede abrir el archivo ") + f.fileName() +
                                    QStringLiteral("."));
}

// Working files hold the declaration: private to the user, created exclusively beside
// their final name and renamed over it when complete.
void AbrirParaGrabar(ArchivoNuevo& f) {
    if (!f.Abrir())
        throw ErrorBase(f.Error(), QStringLiteral("No se puede crear el archivo ") + f.Final() +
                                       QStringLiteral("."));
}

// The header line and then the records file, byte for byte.
void EscribirEntrada(const QString& registros, const QString& entrada, qint32 cantidad) {
    QFile origen(registros);
    AbrirParaLeer(origen, QStringLiteral("No se encuentra el archivo de registros "));
    ArchivoNuevo destino(entrada, QStringLiteral(".parcial"));
    AbrirParaGrabar(destino);
    // One volume of one, then LF: for 42 records the line is "HEAD1001 01 000042" plus LF, 19
    // bytes.
    const QByteArray linea = cabecera(1, 1, cantidad).toLatin1() + '\n';
    if (!destino.Escribir(linea))
        throw ErrorBase(destino.Error(), QStringLiteral("No se puede grabar el archivo ") +
                                             entrada + QStringLiteral("."));
    // The size is taken when the copy starts; if the records file shrinks meanwhile,
    // CopiarEnPiezas throws.
    CopiarEnPiezas(origen, destino, origen.size());
    Confirmar(destino);
}

// Starts the packer with an argument list and waits for it, the windows handling their
// events meanwhile.
void EjecutarYEsperar(const QString& programa, const QStringList& argumentos) {
    // Checked before starting so that a missing packer gives ENOENT and its own message instead of
    // a start failure.
    if (!QFileInfo(programa).isFile())
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra el empaquetador ") + programa +
                                    QStringLiteral("."));
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments(argumentos);
    // With standard input on the null device, a packer that reads input sees end of file instead
    // of waiting.
    proceso.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    // CREATE_NO_WINDOW keeps the packer from opening a console window on Windows.
    proceso.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* a) { a->flags |= CREATE_NO_WINDOW; });
#endif
    QEventLoop espera;
    // The loop quits when the process finishes, and the timer below also ends it.
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    // A packer that does not end in time is stopped: the program never waits for ever.
    bool vencido = false;
    QTimer plazo;
    plazo.setSingleShot(true);
    QObject::connect(&plazo, &QTimer::timeout, &espera, [&] {
        vencido = true;
        espera.quit();
    });
    proceso.start();
    // Waits without limit for the start only; a start that fails reports EACCES.
    if (!proceso.waitForStarted(-1))
        throw ErrorBase(EACCES, QStringLiteral("No se puede ejecutar el empaquetador ") + programa +
                                    QStringLiteral("."));
    // A packer that has already ended would never emit finished to this loop, and exec would wait
    // for good with no timer running.
    if (proceso.state() != QProcess::NotRunning) {
        plazo.start(limite());
        espera.exec();
    }
    // vencido alone is not enough: the packer may have ended just as the timer fired, and then its
    // result is judged as usual.
    if (vencido && proceso.state() != QProcess::NotRunning) {
        proceso.kill();
        // After kill, waits at most 5 seconds for the process to end before reporting the timeout.
        proceso.waitForFinished(5000);
        throw ErrorBase(ETIMEDOUT, QStringLiteral("El empaquetador no terminó en el tiempo "
                                                  "previsto y fue detenido."));
    }
    if (proceso.exitStatus() != QProcess::NormalExit)
        throw ErrorBase(EIO, QStringLiteral("El empaquetador terminó en forma anormal."));
    // The exit code becomes the error number, and the trimmed standard error follows on a new line
    // when there is any.
    if (proceso.exitCode() != 0) {
        const QString detalle = QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed();
        throw ErrorBase(proceso.exitCode(),
                        QStringLiteral("El empaquetador terminó con el código ") +
                            QString::number(proceso.exitCode()) + QStringLiteral(".") +
                            (detalle.isEmpty() ? QString() : QStringLiteral("\n") + detalle));
    }
}

quint32 Entero32(const QByteArray& b, int desde) {
    // Little-endian: bytes 10 27 00 00 at desde give 0x2710, 10000. Bytes desde to desde + 3 must
    // exist.
    return quint32(quint8(b[desde])) | quint32(quint8(b[desde + 1])) << 8 |
           quint32(quint8(b[desde + 2])) << 16 | quint32(quint8(b[desde + 3])) << 24;
}

// The packer's lead against its input: "PKRN01", the input's length and CRC-32, the length
// of what follows the lead, LF. A packer that ends well but leaves a wrong or truncated
// output has failed all the same.
void VerificarSalida(const QString& entrada, const QString& empaquetado) {
    const QString falla =
        QStringLiteral("El empaquetador generó un archivo incorrecto (") + empaquetado +
        QStringLiteral(").");
    QFile salida(empaquetado);
    if (!QFileInfo(empaquetado).isFile())
        throw ErrorBase(ENOENT, QStringLiteral("El empaquetador no generó el archivo ") +
                                    empaquetado + QStringLiteral("."));
    if (!salida.open(QIODevice::ReadOnly))
        throw ErrorBase(EACCES, QStringLiteral("No se puede abrir el archivo ") + empaquetado +
                                    QStringLiteral("."));
    const QByteArray lead = salida.read(LargoEncabezadoEmpaquetador);
    // Offsets of the lead: 0 to 5 the magic, 6 the input length, 10 its CRC-32, 14 the body
    // length, 18 the LF. A 1019-byte output must declare 1000 at 14, and a declared 0 is refused.
    if (lead.size() != LargoEncabezadoEmpaquetador || !lead.startsWith("PKRN01") ||
        lead.at(18) != '\n' || Entero32(lead, 14) == 0 ||
        Entero32(lead, 14) != quint64(salida.size()) - lead.size())
        throw ErrorBase(EIO, falla);
    QFile origen(entrada);
    if (!origen.open(QIODevice::ReadOnly))
        throw ErrorBase(EACCES, QStringLiteral("No se puede abrir el archivo ") + entrada +
                                    QStringLiteral("."));
    if (Entero32(lead, 6) != quint64(origen.size()))
        throw ErrorBase(EIO, falla);
    // zlib's crc32 with a null buffer gives the starting value; the input is then fed to it in 64
    // KiB reads until an empty read.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const QByteArray pieza = origen.read(64 * Pieza);
        if (pieza.isEmpty())
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(pieza.constData()), uInt(pieza.size()));
    }
    if (Entero32(lead, 10) != quint32(crc))
        throw ErrorBase(EIO, falla);
}

// An access error while opening the packer's output is tried again at once, a few times.
void AbrirSalidaEmpaquetador(QFile& f) {
    // Up to ten attempts, with no pause between them, and only for EACCES; ENOENT or any other
    // error is rethrown at once.
    for (int intento = 0;; ++intento) {
        try {
            AbrirParaLeer(f, QStringLiteral("El empaquetador no generó el archivo "));
            return;
        } catch (const ErrorBase& e) {
            if (e.numero() != EACCES || intento == 9)
                throw;
        }
    }
}

// The packer's output without its lead becomes the body; the output is then deleted.
void QuitarEncabezado(const QString& empaquetado, const QString& cuerpo) {
    QFile origen(empaquetado);
    AbrirSalidaEmpaquetador(origen);
    // An old body is removed before the new one is created.
    Borrar(cuerpo);
    // Negative only when the output is shorter than its lead.
    const qint64 cantidad = origen.size() - LargoEncabezadoEmpaquetador;
    if (cantidad < 0)
        throw ErrorBase(EIO, QStringLiteral("El archivo ") + empaquetado +
                                 QStringLiteral(" que generó el empaquetador está incompleto."));
    ArchivoNuevo destino(cuerpo, QStringLiteral(".parcial"));
    AbrirParaGrabar(destino);
    // Reading the lead moves past it, so the copy starts at the body.
    if (origen.read(LargoEncabezadoEmpaquetador).size() != LargoEncabezadoEmpaquetador)
        throw ErrorBase(EIO, QStringLiteral("No se puede leer el archivo ") + empaquetado +
                                 QStringLiteral("."));
    CopiarEnPiezas(origen, destino, cantidad);
    Confirmar(destino);
    origen.close();
    // The output is removed only after the body has been confirmed.
    Borrar(empaquetado);
}

struct Rutas {
    QString registros, entrada, empaquetado, cuerpo;
};

} // namespace

QString cabecera(qint16 cantVolumenes, qint16 nroVolumen, qint32 cantRegistros) {
    // The volume number comes before the volume count: cabecera(3, 2, 7) gives "HEAD1002 03
    // 000007".
    return QStringLiteral("HEAD10") + QString::number(nroVolumen).rightJustified(2, u'0') +
           QLatin1Char(' ') + QString::number(cantVolumenes).rightJustified(2, u'0') +
           QLatin1Char(' ') + QString::number(cantRegistros).rightJustified(6, u'0');
}

QString RutaEmpaquetador() {
#ifdef Q_OS_WIN
    const QString nombre = QStringLiteral("pakrun.exe");
#else
    const QString nombre = QStringLiteral("pakrun");
#endif
    return QDir(modPrincipal::CarpetaPrograma()).filePath(nombre);
}

void FijarLimiteEmpaquetador(std::chrono::milliseconds limiteNuevo) {
    limite() = limiteNuevo;
}

bool EncriptoArchivo(qint32 cantidadRegistros, const Usuario& usuario) {
    QString dir;
    // A working folder that cannot be prepared can be retried like any other step; abandoning it
    // ends the packing with false and touches no file.
    if (!Paso(usuario, [&] { dir = Formato::DirectorioWindows(); }))
        return false;
    return EncriptoArchivo(dir, cantidadRegistros, usuario);
}

bool EncriptoArchivo(const QString& dir, qint32 cantidadRegistros, const Usuario& usuario) {
    // The names are appended to dir as they are, so dir must end with "/".
    const Rutas r{dir + ArchivoRegistros, dir + ArchivoEntrada, dir + ArchivoEmpaquetado,
                  dir + ArchivoCuerpo};

    const auto paso = [&usuario](const std::function<void()>& p) { return Paso(usuario, p); };
    // Each step runs only when every one before it succeeded: stale input and body go, the input
    // is written, the stale output goes, and the packer runs.
    bool listo =
        paso([&] { Borrar(r.entrada); }) && paso([&] { Borrar(r.cuerpo); }) &&
        paso([&] { EscribirEntrada(r.registros, r.entrada, cantidadRegistros); }) &&
        paso([&] { Borrar(r.empaquetado); }) && paso([&] {
            // Repeated inside the retried step so that a retry after a failed check never starts
            // from the previous run's output; a failure to remove it is ignored here.
            QFile::remove(r.empaquetado);
            EjecutarYEsperar(RutaEmpaquetador(), {QStringLiteral("/E"), r.entrada, r.empaquetado});
            VerificarSalida(r.entrada, r.empaquetado);
        });
    if (listo) {
        // The stripping is not retried: its failure goes to avisar and ends the packing.
        try {
            QuitarEncabezado(r.empaquetado, r.cuerpo);
        } catch (const ErrorBase& e) {
            if (usuario.avisar)
                usuario.avisar(e.descripcion());
            listo = false;
        }
    }
    // The removal steps come first in the expression so they run even after a failure, and a
    // removal the user abandons also makes the result false.
    listo = paso([&] { Borrar(r.registros); }) && paso([&] { Borrar(r.entrada); }) && listo;
    // An abandoned packing removes all four working files, body included, and ignores any removal
    // that fails.
    if (!listo)
        for (const QString& ruta : {r.registros, r.entrada, r.empaquetado, r.cuerpo})
            QFile::remove(ruta);
    return listo;
}

} // namespace Empaquetado
