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

// The books of the declaration's book list, at most eight, from slot 30 on.
void CargarListadoLibros(Reporte& reporte);

} // namespace ImpresionFormulario
