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
    // Whether the files named in the link catalog are attached on opening.
    enum class Adjuntos { Adjuntar, SinAdjuntar };

    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Opens an existing file. Throws ErrorBase when the file is missing or is not a
    // readable database (probe on sqlite_master). A linked file that cannot be attached
    // does not fail the opening: its tables are simply not found.
    static ConexionPtr Abrir(const QString& ruta, Modo modo = Modo::LecturaEscritura,
                             Adjuntos vinculos = Adjuntos::Adjuntar);
    // Creates a new, empty database file, readable and writable by its owner only
    // (fails when the name exists, a link included).
    static ConexionPtr Crear(const QString& ruta);
    // Opens a file to read it where it lies and write nothing, neither into it nor beside it
    // (no journal, no lock file): for a copy that must stay as it is. `mascara` undoes, as
    // the file is read, a scramble of every tenth of its first 400 bytes (0: a plain file).
    // No links are attached. Throws ErrorBase as Abrir does.
    static ConexionPtr AbrirEnSitio(const QString& ruta, unsigned char mascara = 0);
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
    // The names of the table's columns, in their order; empty when there is no such table.
    QStringList NombresColumnas(const QString& tabla);

    // Link catalog. The connect string holds ";DATABASE=<file>;".
    static QString ArchivoDeConexion(const QString& conexion);
    QString ConexionDeVinculo(const QString& nombre); // empty when no such link
    // Creates or repoints a link and (re)attaches its file. Throws when the file is
    // missing: ATTACH never gets to create an empty one.
    void GuardarVinculo(const QString& nombre, const QString& conexion);
    void EliminarVinculo(const QString& nombre);
    // Attaches every file named in the catalog that exists and is a database (silently
    // skips the rest).
    void AdjuntarVinculos();

    // The error of a failed statement: the number is SQLite's, the description a Spanish
    // sentence for the user; the engine's text and `contexto` (the statement or the file)
    // go to standard error only.
    static ErrorBase ErrorDe(const QSqlError& e, const QString& contexto = {});
    static QString DescripcionDe(int numero, const QString& textoMotor);

private:
    explicit Conexion(QString ruta);
    void abrirInterno(Modo modo, bool crear, Adjuntos vinculos, const QString& uri = {});
    void adjuntar(const QString& archivo);

    QString ruta_;
    QString nombre_;
    QStringList adjuntos_; // canonical file paths attached, index = alias number
};

// Repair: the damaged file is first copied to `ruta + ".danada"` (what a person could
// still recover is never lost), then opened alone (no links) and checked (PRAGMA
// quick_check). When damaged, what SQLite can read goes into a fresh file: VACUUM INTO,
// or table by table (row by row where a table fails part way) when the whole cannot be
// copied. The result is checked and put in place with the damaged file's mode. A link is
// followed to its target, which is replaced; the link stays. Throws when not even the
// schema can be read or the copy fails.
void RepararBase(const QString& ruta);

// Compaction: VACUUM INTO an auxiliary file, check it, replace the source with one
// rename, keeping the source's mode. When `origen` is a link, the compaction happens
// beside its target (the auxiliary file takes `auxiliar`'s name in the target's folder)
// and the target is replaced; the link stays. On failure the auxiliary file is removed,
// the source is untouched, and ErrorBase is thrown.
void CompactarBase(const QString& origen, const QString& auxiliar);

// The file a path leads to: the final target when it is a link, else the path itself.
QString ArchivoReal(const QString& ruta);

} // namespace plataforma
