#pragma once
// What a section of a declaration is: its key and texts, the tables that hold it, the rule
// that tells whether it is complete, the screen that edits it and what a copy from another
// declaration does specially with it. Only the shape lives here: the list of the sections,
// whose rules and screens ask the classes above the records, is declaration/ReglaSecciones.
#include "records/ClaveDDJJ.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class QDialog;
class QWidget;
class clsContribuyente;
namespace plataforma {
class Conexion;
}

namespace Secciones {

// Empty, entered but still lacking what printing the form and generating the submission
// file ask for, or complete.
enum class Estado { Vacia, Incompleta, Completa };

// The section's state in the declaration of `clave`; its row exists or not.
using Regla = std::function<Estado(plataforma::Conexion& base, const ClaveDDJJ& clave,
                                   const clsContribuyente& contribuyente)>;
// Builds the section's screen for the declaration of `clave`, modal to padre.
using Pantalla = std::function<std::unique_ptr<QDialog>(QWidget* padre, plataforma::Conexion& base,
                                                        const ClaveDDJJ& clave)>;

// What the copy of the section from another declaration does besides copying its rows.
struct Copia {
    // Columns of its tables that belong to the source declaration: left empty.
    QStringList sinCopiar;
    // Why the source's section cannot be copied to a taxpayer of that legal-form group;
    // "" when it can. Not set: always can.
    std::function<QString(plataforma::Conexion& base, const ClaveDDJJ& origen, quint8 grupo)>
        impedimento;
    // What the copy leaves out or recomputes, told to the user; "" when it copies whole.
    std::function<QString(plataforma::Conexion& base, const ClaveDDJJ& destino)> aviso;
    // Runs after its rows were copied, inside the copy's transaction.
    std::function<void(plataforma::Conexion& base, const ClaveDDJJ& destino)> completar;
    // What the copied rows hold that usually changes from one year to the next, named for the
    // user to review once copied ("el texto del Informe y las Notas"); "" or not set: nothing.
    std::function<QString(plataforma::Conexion& base, const ClaveDDJJ& destino)> revisar;
};

struct Seccion {
    // What names the section: the key of the tree's node, of the menu entry, of the copy's
    // choice; "profesional", "informe", ...
    QString clave;
    // "Datos del Profesional", "Datos del Informe", "Libros Societarios", "Otros Datos".
    QString titulo;
    // The title with its access key, as the copy screen's tick shows it: "Datos del &Informe".
    QString atajo;
    // The name of its controls: "chk" + nombre on the copy screen.
    QString nombre;
    // The tables that hold the section; the first one holds its row, the rest hang from it.
    QStringList tablas;
    // The reason the printing of the form gives when the section has no row.
    QString faltaImpresion;
    // The reason the generation of the submission file gives when the section has no row.
    QString faltaGeneracion;
    Regla regla;
    Pantalla pantalla;
    Copia copia;
};

} // namespace Secciones
