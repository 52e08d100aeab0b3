#pragma once
// The printed form of the sworn declaration ("F780.rpt") for the declaration of the working
// state: every section is checked, the form's formulas are filled with its data, and the
// form is shown in the print screen, or the reasons why it cannot be printed are told.
#include <QDateTime>
#include <QString>

class QWidget;
class Reporte;

namespace ImpresionFormulario {

// The Print button of the declaration screen. hora is the declaration's creation time
// (clsDDJJ::Hora) and fechaEstados the text of the screen's statements date field.
void Imprimir(QWidget* padre, const QDateTime& hora, const QString& fechaEstados);

// Prepares the form in the report: file, selection and formulas. Returns the reasons why
// it cannot be printed, each followed by LF and CR; empty when it can.
QString PrepararFormulario(Reporte& reporte, const QDateTime& hora, const QString& fechaEstados);

// Books on the form's own page; the rest go on the continuation sheet.
constexpr int kLibrosEnFormulario = 8;
// Rows of each page of the continuation sheet ("Hoja anexa").
constexpr int kLibrosPorHojaAnexa = 25;
// Slot of the form's note that the list continues.
constexpr int kSlotContinua = 84;

// The declaration's book list: the first eight from slot 30 on; with more, the form's note
// in slot 84 and the rest, page by page, in the report's table HOJAANEXA (columns HOJA,
// HOJAS, then NROk, LIBROk, RUBRICAk, FECHAk and FOLIOk for each row k of the page).
void CargarListadoLibros(Reporte& reporte);

} // namespace ImpresionFormulario
