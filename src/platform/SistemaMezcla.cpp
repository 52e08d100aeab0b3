/*
 * Registers, once, an extra SQLite VFS that passes every operation to the default VFS, with two
 * exceptions: writes and truncation fail as read-only, and reads of the main database XOR every
 * tenth byte below offset 400 with a mask taken from the URI. UriEnSitio registers the VFS and
 * builds a URI naming it, with mode=ro and immutable=1. Each open file is an Archivo header
 * followed, in the same allocation, by the default VFS's own file object.
 */
#include "platform/SistemaMezcla.h"

#include <QUrl>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plataforma {

namespace {

const char* const kNombre = "velmora-en-sitio";

// The file as SQLite sees it: the system's own file after it, the mask to undo.
struct Archivo {
    sqlite3_file base;
    sqlite3_file* real;
    // Zero for every file but the main database, so journals and temporary files are read
    // unchanged.
    unsigned char mascara;
};

sqlite3_vfs* Sistema() {
    // The default VFS, looked up once before this one is registered; registering with makeDflt 0
    // keeps it the default, so this stays the system's VFS.
    static sqlite3_vfs* s = sqlite3_vfs_find(nullptr);
    return s;
}

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<Archivo*>(f)->real;
}

int Cerrar(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}

int Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde) {
    auto* a = reinterpret_cast<Archivo*>(f);
    const int rc = a->real->pMethods->xRead(a->real, destino, cantidad, desde);
    if ((rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ) && a->mascara) {
        auto* bytes = static_cast<unsigned char*>(destino);
        // Starts at the first multiple of ten at or after desde and stops at offset 400 or the end
        // of the read. With desde 25 and cantidad 20, offsets 30 and 40 are masked, which are
        // buffer indices 5 and 15.
        for (sqlite3_int64 p = ((desde + 9) / 10) * 10; p < 400 && p < desde + cantidad; p += 10)
            bytes[p - desde] ^= a->mascara;
    }
    return rc;
}

int Escribir(sqlite3_file*, const void*, int, sqlite3_int64) {
    return SQLITE_READONLY;
}
int Truncar(sqlite3_file*, sqlite3_int64) {
    return SQLITE_READONLY;
}
int Sincronizar(sqlite3_file*, int) {
    return SQLITE_OK;
}
int Tamano(sqlite3_file* f, sqlite3_int64* t) {
    return Real(f)->pMethods->xFileSize(Real(f), t);
}
int Bloquear(sqlite3_file* f, int n) {
    return Real(f)->pMethods->xLock(Real(f), n);
}
int Desbloquear(sqlite3_file* f, int n) {
    return Real(f)->pMethods->xUnlock(Real(f), n);
}
int Reservado(sqlite3_file* f, int* r) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int Control(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}
int Sector(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int Caracteristicas(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory (an immutable file needs none), no mapping.
const sqlite3_io_methods kMetodos = {1,           Cerrar,  Leer,     Escribir,    Truncar,
                                     Sincronizar, Tamano,  Bloquear, Desbloquear, Reservado,
                                     Control,     Sector,  Caracteristicas,
                                     nullptr,     nullptr, nullptr,  nullptr,     nullptr,
                                     nullptr};

int Abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int banderas, int* salida) {
    auto* a = reinterpret_cast<Archivo*>(f);
    // pMethods stays null until the real open succeeds, so SQLite does not call Cerrar after a
    // failed open.
    a->base.pMethods = nullptr;
    // The default VFS's file object lives right after the Archivo header, in the space that
    // szOsFile reserves in Registrar.
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    a->mascara = 0;
    if (banderas & SQLITE_OPEN_MAIN_DB) {
        // The main database may only be opened read-only; a read-write or create request fails.
        if (banderas & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
            return SQLITE_CANTOPEN;
        const sqlite3_int64 m = sqlite3_uri_int64(nombre, "mascara", 0);
        // Only the low byte of the URI's mascara parameter is kept; a missing parameter leaves 0,
        // so the file is read as it is.
        a->mascara = static_cast<unsigned char>(m & 0xFF);
    }
    std::memset(a->real, 0, size_t(Sistema()->szOsFile));
    const int rc = Sistema()->xOpen(Sistema(), nombre, a->real, banderas, salida);
    if (rc != SQLITE_OK) {
        // the system's file has nothing to close
        return rc;
    }
    a->base.pMethods = &kMetodos;
    return SQLITE_OK;
}

int Borrar(sqlite3_vfs*, const char* n, int s) {
    return Sistema()->xDelete(Sistema(), n, s);
}
int Acceso(sqlite3_vfs*, const char* n, int b, int* r) {
    return Sistema()->xAccess(Sistema(), n, b, r);
}
int RutaCompleta(sqlite3_vfs*, const char* n, int t, char* s) {
    return Sistema()->xFullPathname(Sistema(), n, t, s);
}
void* AbrirBiblioteca(sqlite3_vfs*, const char*) {
    return nullptr;
}
void ErrorBiblioteca(sqlite3_vfs*, int n, char* s) {
    if (n > 0)
        s[0] = 0;
}
void (*Simbolo(sqlite3_vfs*, void*, const char*))(void) {
    return nullptr;
}
void CerrarBiblioteca(sqlite3_vfs*, void*) {}
int Azar(sqlite3_vfs*, int n, char* s) {
    return Sistema()->xRandomness(Sistema(), n, s);
}
int Dormir(sqlite3_vfs*, int n) {
    return Sistema()->xSleep(Sistema(), n);
}
int Hora(sqlite3_vfs*, double* t) {
    return Sistema()->xCurrentTime(Sistema(), t);
}
int UltimoError(sqlite3_vfs*, int n, char* s) {
    return Sistema()->xGetLastError ? Sistema()->xGetLastError(Sistema(), n, s) : 0;
}

void Registrar() {
    static std::once_flag una;
    std::call_once(una, [] {
        static sqlite3_vfs v {};
        v.iVersion = 1;
        // Reserves room for the Archivo header plus the default VFS's file, which Abrir places
        // behind it.
        v.szOsFile = int(sizeof(Archivo)) + Sistema()->szOsFile;
        v.mxPathname = Sistema()->mxPathname;
        v.zName = kNombre;
        v.xOpen = Abrir;
        v.xDelete = Borrar;
        v.xAccess = Acceso;
        v.xFullPathname = RutaCompleta;
        v.xDlOpen = AbrirBiblioteca;
        v.xDlError = ErrorBiblioteca;
        v.xDlSym = Simbolo;
        v.xDlClose = CerrarBiblioteca;
        v.xRandomness = Azar;
        v.xSleep = Dormir;
        v.xCurrentTime = Hora;
        v.xGetLastError = UltimoError;
        // The 0 keeps it from becoming the default, so only URIs that name it with vfs= use it.
        sqlite3_vfs_register(&v, 0);
    });
}

} // namespace

QString UriEnSitio(const QString& ruta, unsigned char mascara) {
    Registrar();
    // Percent-encodes the path except for its slashes, so spaces, ? or # in it cannot break the
    // URI.
    const QByteArray camino = QUrl::toPercentEncoding(ruta, "/");
    return QStringLiteral("file:") + QString::fromLatin1(camino) +
           QStringLiteral("?mode=ro&immutable=1&vfs=%1&mascara=%2")
               .arg(QString::fromLatin1(kNombre))
               .arg(int(mascara));
}

} // namespace plataforma
