#include "app/clsInicio.h"

#include "state/modPrincipal.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace Mezcla {

void Alternar(const QString& archivo) {
    plataforma::Conexion::CerrarTodas();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        throw plataforma::ErrorBase(ENOENT, QStringLiteral("No se pudo abrir %1").arg(archivo));
    for (qint64 p = 0; p < 400; p += 10) {
        if (!f.seek(p))
            break;
        char c;
        if (f.read(&c, 1) != 1)
            break;
        c = static_cast<char>(static_cast<unsigned char>(c) ^ Mascara);
        if (!f.seek(p) || f.write(&c, 1) != 1)
            throw plataforma::ErrorBase(EIO, QStringLiteral("No se pudo escribir %1").arg(archivo));
    }
    if (!f.flush())
        throw plataforma::ErrorBase(EIO, QStringLiteral("No se pudo escribir %1").arg(archivo));
    f.close();
}

bool Mezclada(const QString& archivo) {
    static const QByteArray cabecera("SQLite format 3\0", 16);
    // Only a regular file is read: a pipe or a device could hold the start-up forever.
    QFile f(archivo);
    if (!QFileInfo(archivo).isFile() || !f.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return false;
    QByteArray inicio = f.read(cabecera.size());
    if (inicio.size() != cabecera.size() || inicio == cabecera)
        return false;
    for (qsizetype p = 0; p < inicio.size(); p += 10)
        inicio[p] = char(static_cast<unsigned char>(inicio[p]) ^ Mascara);
    return inicio == cabecera;
}

} // namespace Mezcla

void clsInicio::EncriptaDesencripta(const QString& base) {
    try {
        Mezcla::Alternar(base + QStringLiteral(".mdb"));
    } catch (const plataforma::ErrorBase&) {
        // ends silently, as when the file is missing
    }
}

bool clsInicio::AbrirBase(const QString& base, plataforma::ConexionPtr& db) {
    // The name is found whatever its case ("QEL.MDB" copied from another system).
    const QString ruta = modPrincipal::RutaPrograma(base + QStringLiteral(".mdb"));
    reparada_ = false;
    // After an orderly close the file is scrambled: its header tells, and it is unscrambled
    // before the engine sees it, so that a normal start reports no error. Then, if it still
    // fails to open, toggling it back would only scramble it again: the repair comes next.
    int fallas = 0;
    if (Mezcla::Mezclada(ruta)) {
        try {
            Mezcla::Alternar(ruta);
            fallas = 1;
        } catch (const plataforma::ErrorBase&) {
            // left as it is: the attempts below try it as before
        }
    }
    for (;; ++fallas) {
        try {
            db = plataforma::Conexion::Abrir(ruta);
            return true;
        } catch (const plataforma::ErrorBase& e) {
            // A file the engine cannot even reach (a path too long for it, no permission) is
            // no scrambled or damaged database: nothing is toggled, repaired or set aside.
            if ((e.numero() & 0xFF) == 14)
                return false;
            if (fallas == 0) {
                try {
                    Mezcla::Alternar(ruta);
                } catch (const plataforma::ErrorBase&) {
                    // as EncriptaDesencripta: a file that cannot be toggled is left alone
                }
            } else if (fallas == 1) {
                try {
                    plataforma::RepararBase(ruta);
                    // A file found sound after all is left as it was, with no copy beside it.
                    reparada_ = QFileInfo::exists(ruta + QStringLiteral(".danada"));
                } catch (const plataforma::ErrorBase&) {
                    // an unreadable header cannot be repaired; the third attempt fails
                }
            } else {
                return false;
            }
        }
    }
}
