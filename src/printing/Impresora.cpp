/*
 * Routes printing and the PDF file choice through replaceable function objects held in
 * function-local statics. Imprimir and ElegirArchivoPdf call the installed function when one is
 * set, and otherwise use the default printer or the save dialog. Pdf renders a document into
 * memory with the report's page layout.
 */
#include "printing/Impresora.h"

#include "printing/Reporte.h"
#include "ui/Dialogos.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace Impresora {

namespace {

Impresor& impresor() {
    static Impresor i;
    return i;
}

ElectorGuardar& elector() {
    static ElectorGuardar e;
    return e;
}

int ImprimirEnPredeterminada(const QTextDocument& documento) {
    const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
    if (predeterminada.isNull())
        return kSinImpresora;
    QPrinter impresora(predeterminada, QPrinter::HighResolution);
    impresora.setPageLayout(Reporte::Pagina());
    if (!impresora.isValid())
        return kImpresoraFallo;
    documento.print(&impresora);
    // A job that leaves the printer in its Error state counts as kImpresoraFallo.
    return impresora.printerState() == QPrinter::Error ? kImpresoraFallo : kImpresionCorrecta;
}

} // namespace

int Imprimir(const QTextDocument& documento) {
    if (impresor())
        return impresor()(documento);
    return ImprimirEnPredeterminada(documento);
}

void FijarImpresor(Impresor i) {
    impresor() = std::move(i);
}

QByteArray Pdf(const QTextDocument& documento, const QString& titulo) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        pdf.setPageLayout(Reporte::Pagina());
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Velmora"));
        documento.print(&pdf);
    }
    return bytes.data();
}

QString ElegirArchivoPdf(const QString& titulo, const QString& sugerido) {
    QString ruta =
        elector()
            ? elector()(titulo, sugerido)
            : Dialogos::ElegirArchivoGuardar(titulo, sugerido,
                                             QStringLiteral("Documentos PDF (*.pdf)"));
    // Only a name without an extension gets ".pdf": "informe.txt" stays as typed, and an empty
    // path from a cancel stays empty.
    if (!ruta.isEmpty() && QFileInfo(ruta).suffix().isEmpty())
        ruta += QStringLiteral(".pdf");
    return ruta;
}

void FijarElectorGuardar(ElectorGuardar e) {
    elector() = std::move(e);
}

} // namespace Impresora
