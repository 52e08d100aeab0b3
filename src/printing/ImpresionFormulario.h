#pragma once
// The printed form of the sworn declaration ("F780.rpt"): every section is checked by the
// sections' rule, the form's formulas are filled with the declaration's data, and the
// reasons why it cannot be printed are returned. Shows nothing and reads no working state:
// the declaration screen tells the reasons or opens the print screen.
#include "platform/Conexion.h"
#include "records/ClaveDDJJ.h"

#include <QDateTime>
#include <QString>

class clsContribuyente;
class Reporte;

namespace ImpresionFormulario {

// The form's report file, in the program's folder.
inline const QString kArchivo = QStringLiteral("F780.rpt");

// What the form is made from: the declaration, read from its database, and what the
// declaration screen passes.
struct Datos {
    plataforma::ConexionPtr base;    // the application database
    ClaveDDJJ clave;                 // the declaration
    clsContribuyente& contribuyente; // its taxpayer, already read
    QDateTime hora;                  // the declaration's creation time (clsDDJJ::Hora)
    QString fechaEstados;            // the text of the screen's statements date field
    QString archivo;                 // full path of the form's report file
};

// Prepares the form in the report: file, database, selection and formulas. Returns the
// reasons why it cannot be printed, each followed by LF and CR; empty when it can. The
// formulas of the sections that are ready are filled either way.
QString PrepararFormulario(Reporte& reporte, const Datos& datos);

// Books on the form's own page; the rest go on the continuation sheet.
constexpr int kLibrosEnFormulario = 8;
// Rows of each page of the continuation sheet ("Hoja anexa").
constexpr int kLibrosPorHojaAnexa = 25;
// Slot of the form's note that the list continues.
constexpr int kSlotContinua = 84;

// The declaration's book list: the first eight from slot 30 on; with more, the form's note
// in slot 84 and the rest, page by page, in the report's table HOJAANEXA (columns HOJA,
// HOJAS, then NROk, LIBROk, RUBRICAk, FECHAk and FOLIOk for each row k of the page).
void CargarListadoLibros(Reporte& reporte, plataforma::Conexion& base, const ClaveDDJJ& clave);

} // namespace ImpresionFormulario
