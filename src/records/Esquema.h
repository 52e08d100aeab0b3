#pragma once
// The tables of the application database (Qel.mdb), each described once: its columns with
// type, width and rules, its keys and its indexes. The creation of a new file, the upgrade
// of an older one, the section records' column lists, the screens' maximum lengths and the
// reports' statements all read this description.
//
// Table and column names compare without regard to case, as the engine's do.
#include <QList>
#include <QString>
#include <QStringList>

namespace Esquema {

// The engine's original type names: BYTE, INTEGER, LONG, TEXT(n), DATETIME, LONGTEXT.
enum class Tipo { Byte, Integer, Long, Texto, Fecha, Memo };

struct Columna {
    QString nombre;
    Tipo tipo = Tipo::Texto;
    // Characters of a TEXT(n) column; 0 for the other types.
    int ancho = 0;
    // NOT NULL.
    bool requerido = false;
    // Numbers: DEFAULT 0 (text and LONGTEXT always default to '', dates to Null).
    bool conDefecto = true;
    // Text: the empty text is a valid value.
    bool vacioPermitido = true;
};

struct Indice {
    QString nombre;
    QStringList columnas;
};

struct Tabla {
    QString nombre;
    // Every column in the order of creation; the declaration's keys come first.
    QList<Columna> columnas;
    // The columns of the primary key named PrimaryKey; empty when the table has none.
    QStringList clavePrimaria;
    QList<Indice> indices;
    // Whether the table begins with the four key columns of a declaration.
    bool deDeclaracion = true;

    // The column of that name, or nullptr.
    const Columna* Buscar(const QString& columna) const;
};

// CUIT, PERIODO, SECUENCIA, TIPOBALANCE: the columns that say whose declaration a row is.
const QStringList& ColumnasClave();

// Every table, in the order of creation.
const QList<Tabla>& Tablas();
// The table of that name. Throws plataforma::ErrorBase when there is none: a name that
// is not here is a mistake of the program.
const Tabla& De(const QString& tabla);
// The width of a TEXT(n) column; 0 for other types. Throws like De for an unknown column.
int Ancho(const QString& tabla, const QString& columna);
// The data columns of the table, the keys aside, in the order of creation.
QStringList Columnas(const QString& tabla);

// "TEXT(13)", "LONG", ...: the type as the file records it.
QString NombreTipo(const Columna& c);
// What follows the column's name in CREATE TABLE and ALTER TABLE ADD COLUMN: type, NOT NULL,
// default, collation and the CHECK of its width or range.
QString Definicion(const Columna& c);
// CREATE TABLE of the table, with its primary key.
QString SentenciaCrear(const Tabla& t);
// CREATE INDEX of each of the table's indexes.
QStringList SentenciasIndices(const Tabla& t);

// The tables whose rows make a declaration: its header and its sections' tables (not the
// working tables nor the record of generated files).
const QStringList& TablasConCambios();
// The triggers that count, in CAMBIOSDDJJ, every row added, changed (some value differs) or
// deleted in those tables, and that clear a deleted declaration's count and record of
// files. Created after every other change of the schema (a trigger that names a column
// keeps it from being dropped) and dropped before.
QStringList NombresDisparadores();
QStringList SentenciasDisparadores();

} // namespace Esquema
