#pragma once
// The declaration tables that a report may read, each as a fixed statement of the program
// built from the table's description (records/Esquema):
// the table's columns for the selected declaration, dates written day/month/year, and the
// descriptions of its codes beside them. Reports never name anything outside this list.
#include <QString>
#include <QStringList>

namespace TablasReporte {

// The statement of a table (name without regard to case), with the four '?' of the
// declaration's key; empty when the name is not in the list. The list is the declaration's
// header, the notes' working table and every table of every listed section.
QString Sentencia(const QString& tabla);
// The names of the list, in capitals.
QStringList Nombres();
// Whether the name (any case) is a table that the caller fills (Reporte::FijarTabla), such
// as HOJAANEXA, the pages of the form's continuation sheet, or SECCIONES, the listed
// sections a listing has no block of its own for. Until given it has no rows.
bool DelLlamador(const QString& tabla);

// The caller's table of the sections a listing template does not name: columns TITULO (the
// section's title) and DATOS (one line "COLUMNA: valor" per column of its first table, the
// keys aside), one row per such section that has its row in the declaration.
inline const QString kSecciones = QStringLiteral("SECCIONES");

} // namespace TablasReporte
