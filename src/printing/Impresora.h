#pragma once
// Where a report's pages go: the default printer, a PDF file, and the save-file dialog that
// names that file. The printer and the dialog are seams that tests replace.
#include <QByteArray>
#include <QString>
#include <functional>

class QTextDocument;

namespace Impresora {

// Result codes of a print job.
constexpr int kImpresionCorrecta = 0;
constexpr int kSinImpresora = 1;   // no default printer is installed
constexpr int kImpresoraFallo = 2; // the printer did not take the job

// Prints the document on the default printer, without a dialog; returns a result code.
int Imprimir(const QTextDocument& documento);
using Impresor = std::function<int(const QTextDocument& documento)>;
void FijarImpresor(Impresor impresor); // an empty function restores the printer

// The document as a PDF file's bytes, paged as printed.
QByteArray Pdf(const QTextDocument& documento, const QString& titulo);

// Full path of the file to write, chosen by the user; empty when cancelled. The name gets
// ".pdf" when the user gave it no extension.
QString ElegirArchivoPdf(const QString& titulo, const QString& sugerido);
using ElectorGuardar = std::function<QString(const QString& titulo, const QString& sugerido)>;
void FijarElectorGuardar(ElectorGuardar elector); // an empty function restores the dialog

} // namespace Impresora
