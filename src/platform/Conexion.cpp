/*
 * Wraps each SQLite file in a Conexion that owns one uniquely named QSQLITE connection and is
 * listed in a process-wide registry, so that CerrarTodas can close them all. Opening goes through
 * abrirInterno: it adds and opens the named connection, registers it, probes sqlite_master, then
 * ATTACHes the files named in the MSysVinculos catalog under the aliases vinculo0, vinculo1 and so
 * on, kept in adjuntos_. Statements run through Ejecutar, whose failures become ErrorBase via
 * ErrorDe and DescripcionDe. Repair and compaction write a fresh file beside the real target
 * (VACUUM INTO, or table by table), check it with quick_check, and swap it in with a single rename
 * that keeps the old mode.
 */
#include "platform/Conexion.h"

#include "platform/ArchivoNuevo.h"
#include "platform/SistemaMezcla.h"

#include <QAtomicInt>
#include <QMutex>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <vector>

namespace plataforma {

namespace {

// Every open connection of the process, so the workspace can be closed at once.
std::vector<Conexion*>& registro() {
    static std::vector<Conexion*> r;
    return r;
}
// A copy is checked on a thread of its own: the list is changed under this lock.
QMutex& cerrojo() {
    static QMutex m;
    return m;
}

// Gives each Conexion its own Qt connection name ("velmora-0", "velmora-1", ...); the atomic
// counter keeps names distinct even when connections are built on different threads.
QString nuevoNombre() {
    static QAtomicInt n;
    return QStringLiteral("velmora-%1").arg(n.fetchAndAddRelaxed(1));
}

// Used only as a bound value when testing whether the catalog exists; the other statements name
// the table literally.
const QString kCatalogo = QStringLiteral("MSysVinculos");

} // namespace

// Extended codes fold onto their primary code: 2067 & 0xFF is 19, so a UNIQUE violation gets the
// constraint sentence. Codes outside the switch fall through to matching the engine's text.
QString Conexion::DescripcionDe(int numero, const QString& textoMotor) {
    // SQLite's primary result code is the low byte of an extended one.
    switch (numero & 0xFF) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("La base de datos está bloqueada por otro programa. Intente "
                              "nuevamente en unos momentos.");
    case 8: // SQLITE_READONLY
        return QStringLiteral("La base de datos es de solo lectura: no se pueden grabar los "
                              "cambios.");
    case 10: // SQLITE_IOERR
        return QStringLiteral("No se pudo leer o escribir la base de datos en el disco.");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("La base de datos está dañada o no es una base de datos.");
    case 13: // SQLITE_FULL
        return QStringLiteral("El disco está lleno: no se pueden grabar los cambios.");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("No se pudo abrir el archivo de la base de datos.");
    case 19: // SQLITE_CONSTRAINT
        return QStringLiteral("Los datos no cumplen las reglas de la base de datos (un valor "
                              "repetido, faltante o fuera de rango): no se grabaron.");
    default:
        break;
    }
    // The optional "schema." prefix is dropped, so "no such table: main.Clientes" yields
    // "Clientes"; the column pattern keeps dots, so "t.Precio" is kept whole.
    static const QRegularExpression faltaTabla(QStringLiteral("^no such table: (?:\\w+\\.)?(\\w+)"));
    static const QRegularExpression faltaColumna(QStringLiteral("^no such column: ([\\w.]+)"));
    QRegularExpressionMatch m = faltaTabla.match(textoMotor);
    if (m.hasMatch())
        return QStringLiteral("Falta la tabla %1 en la base de datos.").arg(m.captured(1));
    m = faltaColumna.match(textoMotor);
    if (m.hasMatch())
        return QStringLiteral("Falta la columna %1 en la base de datos.").arg(m.captured(1));
    return QStringLiteral("La base de datos informó un error inesperado.");
}

ErrorBase Conexion::ErrorDe(const QSqlError& e, const QString& contexto) {
    bool ok = false;
    // A native code that is not a number becomes 1, which no case of the switch takes, so only the
    // text matching can give a specific sentence.
    int numero = e.nativeErrorCode().toInt(&ok);
    if (!ok)
        numero = 1;
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // The statement and the engine's own words are for the developer, never for the user.
    std::fprintf(stderr, "velmora: error %d de SQLite: %s%s%s\n", numero,
                 texto.toLocal8Bit().constData(), contexto.isEmpty() ? "" : " en: ",
                 contexto.toLocal8Bit().constData());
    return ErrorBase(numero, DescripcionDe(numero, texto));
}

// Only names the connection; nothing is opened until abrirInterno, and the constructor is private,
// so only the static factories make one.
Conexion::Conexion(QString ruta) : ruta_(std::move(ruta)), nombre_(nuevoNombre()) {}

// Dropping the last ConexionPtr closes the connection and takes it out of the registry.
Conexion::~Conexion() { Cerrar(); }

ConexionPtr Conexion::Abrir(const QString& ruta, Modo modo, Adjuntos vinculos) {
    // Checked first because the open is lazy and would otherwise let SQLite create a new file
    // under that name.
    if (!QFileInfo(ruta).isFile())
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra el archivo %1").arg(ruta));
    ConexionPtr c(new Conexion(ruta));
    c->abrirInterno(modo, false, vinculos);
    return c;
}

ConexionPtr Conexion::AbrirEnSitio(const QString& ruta, unsigned char mascara) {
    if (!QFileInfo(ruta).isFile())
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra el archivo %1").arg(ruta));
    ConexionPtr c(new Conexion(ruta));
    c->abrirInterno(Modo::SoloLectura, false, Adjuntos::SinAdjuntar, UriEnSitio(ruta, mascara));
    return c;
}

ConexionPtr Conexion::Crear(const QString& ruta) {
    // The empty file is made here, exclusively and private; SQLite takes an empty file
    // as a new database.
    const int fd = ::open(QFile::encodeName(ruta).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int e = errno;
        if (e == EEXIST)
            throw ErrorBase(EEXIST, QStringLiteral("El archivo %1 ya existe").arg(ruta));
        throw ErrorBase(e, QStringLiteral("No se pudo crear el archivo %1").arg(ruta));
    }
    ::close(fd);
    ConexionPtr c(new Conexion(ruta));
    try {
        c->abrirInterno(Modo::LecturaEscritura, true, Adjuntos::SinAdjuntar);
    } catch (...) {
        // A failed open leaves no empty file behind under the name.
        QFile::remove(ruta);
        throw;
    }
    return c;
}

void Conexion::abrirInterno(Modo modo, bool crear, Adjuntos vinculos, const QString& uri) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
    db.setDatabaseName(uri.isEmpty() ? ruta_ : uri);
    // A locked database is retried for up to 5000 ms before the statement fails with SQLITE_BUSY.
    QString opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (modo == Modo::SoloLectura)
        opciones += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (!uri.isEmpty())
        opciones += QStringLiteral(";QSQLITE_OPEN_URI");
    db.setConnectOptions(opciones);
    // On failure the local handle is dropped before removeDatabase, so Qt sees no copy of the
    // connection still in use.
    if (!db.open()) {
        const ErrorBase e = ErrorDe(db.lastError(), ruta_);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre_);
        throw ErrorBase(e.numero(), e.descripcion() + QStringLiteral("\nArchivo: ") + ruta_);
    }
    {
        // Registered before the probe so that the Cerrar in the probe's failure path finds this
        // entry and removes it.
        QMutexLocker l(&cerrojo());
        registro().push_back(this);
    }
    try {
        // The probe: a scrambled or damaged file fails here.
        Ejecutar(QStringLiteral("SELECT count(*) FROM sqlite_master")).next();
    } catch (const ErrorBase& e) {
        db = QSqlDatabase(); // the last handle goes with the connection
        Cerrar();
        throw ErrorBase(e.numero(), e.descripcion() + QStringLiteral("\nArchivo: ") + ruta_);
    }
    try {
        // A newly created file has no catalog, so nothing is attached when creating.
        if (!crear && vinculos == Adjuntos::Adjuntar)
            AdjuntarVinculos();
    } catch (const ErrorBase&) {
        // An unreadable catalog leaves the file without its links; the file itself is whole.
    }
}

void Conexion::CerrarTodas() {
    // Works on a copy because each Cerrar locks the same mutex and erases itself from the list;
    // iterating the live vector would deadlock or skip entries.
    std::vector<Conexion*> copia;
    {
        QMutexLocker l(&cerrojo());
        copia = registro();
    }
    for (Conexion* c : copia)
        c->Cerrar();
}

// True from a successful addDatabase in abrirInterno until Cerrar removes the name.
bool Conexion::abierta() const { return QSqlDatabase::contains(nombre_); }

// Calling it again does nothing: the registry entry is already gone and contains() is false.
void Conexion::Cerrar() {
    {
        QMutexLocker l(&cerrojo());
        auto& r = registro();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    if (!QSqlDatabase::contains(nombre_))
        return;
    {
        // This handle lives in its own scope so it is destroyed before removeDatabase, which
        // expects no copies left.
        QSqlDatabase db = QSqlDatabase::database(nombre_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre_);
    // Attachments die with the connection, so the alias list must start again at vinculo0.
    adjuntos_.clear();
}

QSqlDatabase Conexion::db() const {
    if (!QSqlDatabase::contains(nombre_))
        throw ErrorBase(3420, QStringLiteral("La conexión con la base de datos está cerrada"));
    // false: an existing name is returned without being reopened.
    return QSqlDatabase::database(nombre_, false);
}

QSqlQuery Conexion::Ejecutar(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q(db());
    // Set before prepare so QSQLITE steps through rows without caching them; callers may only move
    // forward with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErrorDe(q.lastError(), sql);
    // Bound by position: the i-th value fills the i-th '?'.
    for (int i = 0; i < parametros.size(); ++i)
        q.bindValue(i, parametros.at(i));
    if (!q.exec())
        throw ErrorDe(q.lastError(), sql);
    return q;
}

QVariant Conexion::Valor(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = Ejecutar(sql, parametros);
    if (q.next())
        return q.value(0);
    // Callers rely on this null QVariant: toInt() on it gives 0, which reads as "no rows" in the
    // count checks.
    return {};
}

void Conexion::Transaccion(const std::function<void()>& fn) {
    QSqlDatabase d = db();
    if (!d.transaction())
        throw ErrorDe(d.lastError(), QStringLiteral("BEGIN"));
    try {
        fn();
    } catch (...) {
        d.rollback();
        throw;
    }
    if (!d.commit()) {
        // The commit's error is captured before the rollback, which may replace lastError.
        const ErrorBase e = ErrorDe(d.lastError(), QStringLiteral("COMMIT"));
        d.rollback();
        throw e;
    }
}

QStringList Conexion::TablasPropias() {
    QStringList r;
    // ESCAPE makes the underscore literal, so only names that begin with "sqlite_" are skipped;
    // SQLite's LIKE also ignores ASCII case, so "msys..." names are dropped too.
    QSqlQuery q = Ejecutar(QStringLiteral(
        "SELECT name FROM main.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' "
        "ESCAPE '!' AND name NOT LIKE 'MSys%' ORDER BY name"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList Conexion::Vinculos() {
    QStringList r;
    // The catalog's existence is tested first, because selecting from a missing table would throw.
    if (Valor(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type='table' AND "
                             "name=? COLLATE NOCASE"),
              {kCatalogo})
            .toInt() == 0)
        return r;
    QSqlQuery q = Ejecutar(QStringLiteral("SELECT Nombre FROM main.MSysVinculos ORDER BY rowid"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

bool Conexion::ExisteTabla(const QString& nombre) {
    QStringList esquemas{QStringLiteral("main"), QStringLiteral("temp")};
    QSqlQuery lista = Ejecutar(QStringLiteral("PRAGMA database_list"));
    while (lista.next()) {
        const QString e = lista.value(1).toString();
        if (!esquemas.contains(e))
            esquemas << e;
    }
    for (const QString& e : esquemas) {
        // Schema names come from SQLite itself, never from outside input.
        const QString sql = QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master WHERE "
                                           "type IN ('table','view') AND name=? COLLATE NOCASE")
                                .arg(e);
        if (Valor(sql, {nombre}).toInt() > 0)
            return true;
    }
    return false;
}

QString Conexion::TipoColumna(const QString& tabla, const QString& columna) {
    QSqlQuery q = Ejecutar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name=? "
                                          "COLLATE NOCASE"),
                           {tabla, columna});
    if (q.next())
        return q.value(0).toString().toUpper();
    return {};
}

QStringList Conexion::NombresColumnas(const QString& tabla) {
    QStringList nombres;
    QSqlQuery q = Ejecutar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabla});
    while (q.next())
        nombres << q.value(0).toString();
    return nombres;
}

QString Conexion::ArchivoDeConexion(const QString& conexion) {
    // Only a key preceded by ';' counts, in any case: ";database=/datos/ref.db;X=1" gives
    // "/datos/ref.db", and with no later ';' the rest of the string is taken.
    const QString clave = QStringLiteral(";DATABASE=");
    const int i = conexion.indexOf(clave, 0, Qt::CaseInsensitive);
    if (i < 0)
        return {};
    const int desde = i + clave.size();
    const int fin = conexion.indexOf(QLatin1Char(';'), desde);
    return conexion.mid(desde, fin < 0 ? -1 : fin - desde);
}

QString Conexion::ConexionDeVinculo(const QString& nombre) {
    // Going through Vinculos first means a missing catalog returns empty instead of failing the
    // query.
    if (!Vinculos().contains(nombre, Qt::CaseInsensitive))
        return {};
    return Valor(QStringLiteral("SELECT Conexion FROM main.MSysVinculos WHERE Nombre=? COLLATE "
                                "NOCASE"),
                 {nombre})
        .toString();
}

void Conexion::adjuntar(const QString& archivo) {
    // The absolute path is the key for duplicates, so the same file named twice is attached once.
    const QString canonico = QFileInfo(archivo).absoluteFilePath();
    if (adjuntos_.contains(canonico))
        return;
    if (!QFileInfo(canonico).isFile())
        throw ErrorBase(3024, QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(canonico));
    // The alias number is the list's size before the append, which keeps the rule that a file's
    // index in adjuntos_ equals its alias number; GuardarVinculo's DETACH loop and indexOf depend
    // on it.
    const QString alias = QStringLiteral("vinculo%1").arg(adjuntos_.size());
    // ATTACH takes the file name as a bound value; the alias is ours.
    Ejecutar(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias), {canonico});
    adjuntos_ << canonico;
}

void Conexion::AdjuntarVinculos() {
    if (Vinculos().isEmpty())
        return;
    // Several links may share one connect string; DISTINCT reads each only once, and adjuntar
    // skips files already attached.
    QSqlQuery q = Ejecutar(QStringLiteral("SELECT DISTINCT Conexion FROM main.MSysVinculos"));
    QStringList archivos;
    while (q.next())
        archivos << ArchivoDeConexion(q.value(0).toString());
    for (const QString& a : archivos) {
        if (a.isEmpty() || !QFileInfo(a).isFile())
            continue;
        try {
            adjuntar(a);
        } catch (const ErrorBase&) {
            // A damaged reference file: its tables stay missing, which the reference
            // check reports; the application database still opens.
        }
    }
}

void Conexion::GuardarVinculo(const QString& nombre, const QString& conexion) {
    const QString archivo = ArchivoDeConexion(conexion);
    const QString canonico = QFileInfo(archivo).absoluteFilePath();
    // Checked before the catalog table is created, so a missing file leaves the database
    // untouched.
    if (archivo.isEmpty() || !QFileInfo(canonico).isFile())
        throw ErrorBase(3024, QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(canonico));
    Ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS main.MSysVinculos (Nombre TEXT(64) NOT "
                            "NULL COLLATE NOCASE PRIMARY KEY, Conexion LONGTEXT NOT NULL, "
                            "TablaOrigen TEXT(64) NOT NULL COLLATE NOCASE)"));
    if (!adjuntos_.contains(canonico)) {
        // Repointing: the file the link named before may no longer be needed, but
        // attaching the new one is enough for unqualified names to find it only if
        // no stale copy shadows it, so every attachment is rebuilt.
        for (int i = adjuntos_.size() - 1; i >= 0; --i)
            Ejecutar(QStringLiteral("DETACH DATABASE vinculo%1").arg(i));
        adjuntos_.clear();
        adjuntar(canonico);
    }
    const QString alias = QStringLiteral("vinculo%1").arg(adjuntos_.indexOf(canonico));
    // The table must exist in the linked file before the catalog row is written; when it does not,
    // the catalog keeps its old row, though the attachments may already have been rebuilt.
    if (Valor(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND "
                             "name=? COLLATE NOCASE")
                  .arg(alias),
              {nombre})
            .toInt() == 0)
        throw ErrorBase(3011, QStringLiteral("No se encuentra la tabla '%1' en %2.")
                                  .arg(nombre, canonico));
    // An existing link of that name, in any case, is repointed in place, and TablaOrigen always
    // takes the link's own name.
    Ejecutar(QStringLiteral("INSERT INTO main.MSysVinculos (Nombre, Conexion, TablaOrigen) "
                            "VALUES (?, ?, ?) ON CONFLICT(Nombre) DO UPDATE SET "
                            "Conexion=excluded.Conexion, TablaOrigen=excluded.TablaOrigen"),
             {nombre, conexion, nombre});
    // Attach the other files still named by the catalog (after a full rebuild above).
    AdjuntarVinculos();
}

void Conexion::EliminarVinculo(const QString& nombre) {
    // The file stays attached; only the catalog row is removed.
    if (Vinculos().isEmpty())
        return;
    Ejecutar(QStringLiteral("DELETE FROM main.MSysVinculos WHERE Nombre=? COLLATE NOCASE"),
             {nombre});
}

// --- repair and compaction ---------------------------------------------------------------

namespace {

QByteArray nativo(const QString& ruta) { return QFile::encodeName(ruta); }

// rename replaces atomically only within one file system, which is why every auxiliary file is
// made in the target's own folder.
void reemplazar(const QString& nuevo, const QString& destino) {
    // One rename: on POSIX it replaces the destination atomically.
    if (std::rename(nativo(nuevo).constData(), nativo(destino).constData()) != 0) {
        const int e = errno;
        throw ErrorBase(e, QStringLiteral("No se pudo reemplazar %1").arg(destino));
    }
}

QString verificar(Conexion& c) {
    QSqlQuery q = c.Ejecutar(QStringLiteral("PRAGMA quick_check"));
    // quick_check's first row is "ok" for a sound file and otherwise a description of a problem;
    // no row gives an empty string.
    return q.next() ? q.value(0).toString() : QString();
}

// Permission bits of a file; private when they cannot be read.
mode_t modoDe(const QString& ruta) {
    struct stat st {};
    if (::stat(nativo(ruta).constData(), &st) != 0)
        return 0600;
    // 07777 keeps the setuid, setgid and sticky bits as well as the permissions.
    return st.st_mode & 07777;
}

void fijarModo(const QString& ruta, mode_t modo) {
    if (::chmod(nativo(ruta).constData(), modo) != 0) {
        const int e = errno;
        throw ErrorBase(e, QStringLiteral("No se pudieron fijar los permisos de %1").arg(ruta));
    }
}

// Puts the copy `nuevo` in place of `destino` with the mode `modo`, once the copy passes the
// check; else fails with `siDanada`, its "%1" the check's answer.
void ponerEnLugar(const QString& nuevo, const QString& destino, mode_t modo,
                  const QString& siDanada) {
    {
        // Opening runs the probe too, and the scope closes the copy before its mode is set and it
        // is renamed over the target.
        ConexionPtr c =
            Conexion::Abrir(nuevo, Conexion::Modo::LecturaEscritura, Conexion::Adjuntos::SinAdjuntar);
        const QString r = verificar(*c);
        if (r != QStringLiteral("ok"))
            throw ErrorBase(11, siDanada.arg(r));
    }
    // The mode goes on before the rename, so the replaced file never shows the copy's private
    // 0600.
    fijarModo(nuevo, modo);
    reemplazar(nuevo, destino);
}

// Creates an empty private file named `deseado`, never opening an existing name: a
// leftover regular file of ours is removed first; anything else there (a link, a folder,
// another user's file) is left alone and the creation fails.
QString crearExclusivo(const QString& deseado) {
    const int e = ArchivoNuevo::CrearVacio(deseado);
    // 0 means the empty file was created; EEXIST means something is in the name and is left there.
    if (e == EEXIST)
        throw ErrorBase(EEXIST, QStringLiteral("No se pudo crear el archivo %1: el nombre está "
                                               "ocupado.")
                                    .arg(deseado));
    if (e != 0)
        throw ErrorBase(e, QStringLiteral("No se pudo crear el archivo %1").arg(deseado));
    return deseado;
}

// A compact copy of the database `origen` into the empty file `destino` (VACUUM INTO).
void copiarEntera(const QString& origen, const QString& destino) {
    ConexionPtr c =
        Conexion::Abrir(origen, Conexion::Modo::LecturaEscritura, Conexion::Adjuntos::SinAdjuntar);
    // VACUUM INTO needs a destination that is missing or empty, which crearExclusivo provides.
    c->Ejecutar(QStringLiteral("VACUUM INTO ?"), {destino});
}

QString identificador(const QString& nombre) {
    // Embedded quotes are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QLatin1Char('"');
}

// Copies into the empty file `destino` whatever can be read of `origen`, table by table;
// within a table that fails part way, row by row from each end up to the damage.
void copiarTablaPorTabla(const QString& origen, const QString& destino) {
    ConexionPtr d = Conexion::Abrir(destino, Conexion::Modo::LecturaEscritura,
                                    Conexion::Adjuntos::SinAdjuntar);
    d->Ejecutar(QStringLiteral("ATTACH DATABASE ? AS danada"), {origen});
    struct Objeto {
        QString tipo, nombre, sql;
    };
    QList<Objeto> objetos;
    {
        // NULL sql leaves out automatic indexes; the ordering puts tables first in their schema
        // order, so indexes, triggers and views are created only after the data is in.
        QSqlQuery q = d->Ejecutar(QStringLiteral(
            "SELECT type, name, sql FROM danada.sqlite_master WHERE sql IS NOT NULL AND name NOT "
            "LIKE 'sqlite!_%' ESCAPE '!' ORDER BY type='table' DESC, rowid"));
        while (q.next())
            objetos.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    for (const Objeto& o : objetos) {
        if (o.tipo != QStringLiteral("table"))
            continue;
        d->Ejecutar(o.sql);
        const QString t = identificador(o.nombre);
        try {
            // The fast path copies the whole table in one statement; on failure any rows it left
            // are deleted before the row-by-row passes.
            d->Ejecutar(QStringLiteral("INSERT INTO main.%1 SELECT * FROM danada.%1").arg(t));
            continue;
        } catch (const ErrorBase&) {
            d->Ejecutar(QStringLiteral("DELETE FROM main.%1").arg(t));
        }
        // Each pass lists rowids first and then copies each row with its own statement; a failure
        // ends that pass, and the rows already inserted remain. The descending pass reaches rows
        // beyond the damage from the other end.
        for (const char* orden : {"ASC", "DESC"}) {
            try {
                QSqlQuery q = d->Ejecutar(
                    QStringLiteral("SELECT rowid FROM danada.%1 ORDER BY rowid %2")
                        .arg(t, QString::fromLatin1(orden)));
                QList<qint64> filas;
                while (q.next())
                    filas << q.value(0).toLongLong();
                for (qint64 f : filas)
                    d->Ejecutar(QStringLiteral("INSERT OR IGNORE INTO main.%1 SELECT * FROM "
                                               "danada.%1 WHERE rowid=?")
                                    .arg(t),
                                {f});
            } catch (const ErrorBase&) {
                // the damage: what was read before it is kept
            }
        }
    }
    for (const Objeto& o : objetos) {
        if (o.tipo == QStringLiteral("table"))
            continue;
        try {
            d->Ejecutar(o.sql);
        } catch (const ErrorBase&) {
            // an index the rescued rows no longer satisfy is left out
        }
    }
    d->Ejecutar(QStringLiteral("DETACH DATABASE danada"));
}

} // namespace

QString ArchivoReal(const QString& ruta) {
    const QFileInfo i(ruta);
    if (!i.isSymLink())
        return ruta;
    const QString destino = i.canonicalFilePath();
    // canonicalFilePath resolves the whole chain of links; for a link whose target is missing it
    // is empty, and the path itself is returned.
    return destino.isEmpty() ? ruta : destino;
}

void RepararBase(const QString& ruta) {
    const QString real = ArchivoReal(ruta);
    // The copy is named after the given path, so it sits beside the link, not beside the target.
    const QString copia = ruta + QStringLiteral(".danada");
    // QFile::copy does not overwrite, so an earlier copy is removed first.
    QFile::remove(copia);
    if (!QFile::copy(real, copia))
        throw ErrorBase(EIO, QStringLiteral("No se pudo guardar una copia de %1").arg(ruta));
    // Read before any rewrite, so the result gets the damaged file's own mode.
    const mode_t modo = modoDe(real);
    {
        // Alone: a link that cannot be attached must not stop the repair.
        ConexionPtr c = Conexion::Abrir(real, Conexion::Modo::LecturaEscritura,
                                        Conexion::Adjuntos::SinAdjuntar);
        if (verificar(*c) == QStringLiteral("ok")) {
            // The connection is released before returning, and a sound file is left exactly as it
            // was.
            c.reset();
            QFile::remove(copia);
            return;
        }
    }
    const QString auxiliar = crearExclusivo(real + QStringLiteral(".reparada"));
    try {
        bool entera = true;
        try {
            copiarEntera(real, auxiliar);
        } catch (const ErrorBase&) {
            entera = false;
        }
        if (!entera) {
            // A failed VACUUM INTO may have left content in the auxiliary file; making it empty
            // again gives the table-by-table copy a fresh start.
            crearExclusivo(auxiliar); // the failed copy's leftover is ours: replaced
            copiarTablaPorTabla(real, auxiliar);
        }
        ponerEnLugar(auxiliar, real, modo, QStringLiteral("La base reparada sigue dañada: %1"));
    } catch (...) {
        // The auxiliary file is removed on any failure, while the ".danada" copy stays.
        QFile::remove(auxiliar);
        throw;
    }
}

void CompactarBase(const QString& origen, const QString& auxiliar) {
    const QString real = ArchivoReal(origen);
    QString deseado = auxiliar;
    if (real != origen)
        deseado = QFileInfo(real).absolutePath() + QLatin1Char('/') + QFileInfo(auxiliar).fileName();
    const mode_t modo = modoDe(real);
    const QString aux = crearExclusivo(deseado);
    try {
        copiarEntera(real, aux);
        ponerEnLugar(aux, real, modo, QStringLiteral("La copia compactada está dañada: %1"));
    } catch (...) {
        // The source is touched only by the final rename, so removing the auxiliary file leaves
        // things as they were.
        QFile::remove(aux);
        throw;
    }
}

} // namespace plataforma
