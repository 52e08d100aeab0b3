#pragma once
// A connection to one SQLite database file through QSQLITE.
//
// - Opening never creates a file and always runs a probe, because QSQLITE opens
//   anything lazily: a scrambled or damaged file fails here, not at the first query.
// - Values go in as bound parameters only (positional '?').
// - On every open, the link catalog MSysVinculos is read and each reference file it
//   names is ATTACHed, so unqualified names find the linked tables.
// - Tables whose names begin with "MSys" are system tables: never listed as our own.
#include "platform/ErrorBase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace plataforma {

class Conexion;
using ConexionPtr = std::shared_ptr<Conexion>;

class Conexion {
public:
    enum class Modo { LecturaEscritura, SoloLectura };

    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Opens an existing file. Throws ErrorBase when the file is missing or is not a
    // readable database (probe on sqlite_master).
    static ConexionPtr Abrir(const QString& ruta, Modo modo = Modo::LecturaEscritura);
    // Creates a new, empty database file (fails when the file exists).
    static ConexionPtr Crear(const QString& ruta);
    // Closes every connection that is open in the process (the workspace's close).
    static void CerrarTodas();

    bool abierta() const;
    void Cerrar();
    const QString& ruta() const { return ruta_; }
    QSqlDatabase db() const;

    // Prepares, binds and runs; throws ErrorBase on failure. The query is positioned
    // before the first row.
    QSqlQuery Ejecutar(const QString& sql, const QVariantList& parametros = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant Valor(const QString& sql, const QVariantList& parametros = {});
    // Runs fn inside one transaction: all or nothing. Exceptions pass after rollback.
    void Transaccion(const std::function<void()>& fn);

    // Tables of the file itself, without system tables.
    QStringList TablasPropias();
    // Names of the linked tables recorded in MSysVinculos.
    QStringList Vinculos();
    // True when a table of that name (any case) is visible: own, temporary or linked.
    bool ExisteTabla(const QString& nombre);
    // Declared type of a column in upper case ("LONG", "DOUBLE"...), empty if absent.
    QString TipoColumna(const QString& tabla, const QString& columna);

    // Link catalog. The connect string holds ";DATABASE=<file>;".
    static QString ArchivoDeConexion(const QString& conexion);
    QString ConexionDeVinculo(const QString& nombre); // empty when no such link
    // Creates or repoints a link and (re)attaches its file. Throws when the file is
    // missing: ATTACH never gets to create an empty one.
    void GuardarVinculo(const QString& nombre, const QString& conexion);
    void EliminarVinculo(const QString& nombre);
    // Attaches every file named in the catalog that exists (silently skips the rest).
    void AdjuntarVinculos();

    static ErrorBase ErrorDe(const QSqlError& e, const QString& contexto = {});

private:
    explicit Conexion(QString ruta);
    void abrirInterno(Modo modo, bool crear);
    void adjuntar(const QString& archivo);

    QString ruta_;
    QString nombre_;
    QStringList adjuntos_; // canonical file paths attached, index = alias number
};

// Repair: the damaged file is first copied to `ruta + ".danada"` (what a person could
// still recover is never lost), then PRAGMA quick_check; when damaged, what can be read
// goes into a fresh file (VACUUM INTO) that is put in place. Throws when the header is
// unreadable or the copy fails.
void RepararBase(const QString& ruta);

// Compaction: VACUUM INTO the auxiliary file, check it, replace the source with one
// rename. On failure the auxiliary file is removed, the source is untouched, and
// ErrorBase is thrown.
void CompactarBase(const QString& origen, const QString& auxiliar);

} // namespace plataforma
