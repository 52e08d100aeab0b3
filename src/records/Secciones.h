#pragma once
// The sections of a declaration, listed once. The declaration screen's tree and the main
// menu show them, the deletion of a declaration takes their rows with it, the copy between
// declarations copies them, and the printing and the generation of the submission file
// name the ones that are missing. Plain data: no screen, no working state.
#include <QList>
#include <QString>
#include <QStringList>

namespace Secciones {

enum class Id { Profesional, Informe, Libros, Otros };

struct Seccion {
    Id id;
    // The key of the tree's node and of the menu entry: "profesional", "informe", ...
    QString clave;
    // "Datos del Profesional", "Datos del Informe", "Libros Societarios", "Otros Datos".
    QString titulo;
    // The tables that hold the section; the first one holds its row, the rest hang from it.
    QStringList tablas;
    // The reason the printing of the form gives when the section has no row.
    QString faltaImpresion;
    // The reason the generation of the submission file gives when the section has no row.
    QString faltaGeneracion;
};

// The four sections, in the tree's order.
const QList<Seccion>& Todas();
const Seccion& De(Id id);
// The section with that key, or nullptr.
const Seccion* Buscar(const QString& clave);
// Every table of every section, in the sections' order.
QStringList Tablas();

} // namespace Secciones
