#include "printing/ImpresionFormulario.h"

#include "platform/Version.h"
#include "state/modPrincipal.h"
#include "records/ClaveDDJJ.h"
#include "records/clsContribuyente.h"
#include "declaration/ReglaSecciones.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "printing/Reporte.h"
#include "printing/frmImpresion.h"
#include "records/Secciones.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "submission/Verificador.h"
#include "ui/Formularios.h"
#include "ui/clsMensajes.h"

#include <QSqlQuery>

namespace ImpresionFormulario {

namespace {

const QString kFinMotivo = QStringLiteral("\n\r");
const int kPrimerSlotLibros = 30;
const QString kTablaHojaAnexa = QStringLiteral("HOJAANEXA");
const qint16 kTipoOtrosLibros = 9;

// The reason given for a section that has no row.
QString Falta(Secciones::Id seccion) {
    return Secciones::De(seccion).faltaImpresion + kFinMotivo;
}

QString Formula(const QString& nombre, const QString& valor) {
    return nombre + QStringLiteral("='") + valor + QLatin1Char('\'');
}

QString Fecha(const QDate& fecha) {
    return fecha.isNull() ? QString() : fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate LeerFecha(const QVariant& valor) {
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

// Major, then minor and revision with two digits each: 1.0.2 is "1.00.02".
QString VersionFormulario() {
    return QString::number(Version::Mayor) + QStringLiteral(".%1.%2")
                                                 .arg(Version::Menor, 2, 10, QLatin1Char('0'))
                                                 .arg(Version::Revision, 2, 10, QLatin1Char('0'));
}

QString NombreLibro(qint16 tipo, const QString& descripcion, const QString& nombre) {
    if (tipo == kTipoOtrosLibros)
        return nombre;
    if (tipo == 13 || tipo == 14)
        return descripcion + QLatin1Char(' ') + nombre;
    return descripcion;
}

// The continuation sheet's columns, with no page: the form alone.
Reporte::Tabla HojaAnexaVacia() {
    Reporte::Tabla anexa;
    anexa.columnas << QStringLiteral("HOJA") << QStringLiteral("HOJAS");
    for (int k = 1; k <= kLibrosPorHojaAnexa; ++k)
        for (const char* columna : {"NRO", "LIBRO", "RUBRICA", "FECHA", "FOLIO"})
            anexa.columnas << QLatin1String(columna) + QString::number(k);
    return anexa;
}

// Host text as the submission file carries it: control characters and invisible marks print
// as blanks; a line break in it still breaks the cell's line.
QString TextoAnfitrion(const QString& texto) {
    QStringList lineas = texto.split(QLatin1Char('\n'));
    for (QString& linea : lineas)
        linea = Formularios::UnaLinea(linea);
    return lineas.join(QLatin1Char('\n'));
}

void CargarContribuyente(Reporte& r) {
    clsContribuyente contribuyente;
    contribuyente.Inicializar(modPrincipal::CuitActual);
    r.FijarFormula(0, Formula(QStringLiteral("cuit"), modPrincipal::CuitActual));
    r.FijarFormula(
        1, Formula(QStringLiteral("periodo"), QString::number(modPrincipal::PeriodoActual)));
    r.FijarFormula(2, Formula(QStringLiteral("actividad"), TextoAnfitrion(contribuyente.codactiv())));
    r.FijarFormula(3, Formula(QStringLiteral("denominacion"),
                               TextoAnfitrion(contribuyente.descripcion())));
    r.FijarFormula(4, Formula(QStringLiteral("version"), VersionFormulario()));
    r.FijarFormula(10, Formula(QStringLiteral("nombre1"), TextoAnfitrion(contribuyente.descripcion())));
    r.FijarFormula(11, Formula(QStringLiteral("domicilio"),
                               TextoAnfitrion(contribuyente.DomicilioFiscal())));
}

QString CargarOtros(Reporte& r, const ClaveDDJJ& c) {
    clsOtros otros;
    if (!otros.Inicializar(*modPrincipal::BaseDatos, c))
        return Falta(Secciones::Id::Otros);
    const QString faltan = otros.VerificarDatos();
    if (!faltan.isEmpty())
        return faltan;
    r.FijarFormula(15, Formula(QStringLiteral("form1"), QString::number(otros.Formulario())));
    r.FijarFormula(16, Formula(QStringLiteral("moneda1"), otros.Tipomoneda()));
    return {};
}

QString CargarInforme(Reporte& r, const ClaveDDJJ& c) {
    clsInforme informe;
    if (!informe.Inicializar(*modPrincipal::BaseDatos, c))
        return Falta(Secciones::Id::Informe);
    if (const QStringList faltan = informe.FechasFaltantes(); !faltan.isEmpty())
        return faltan.join(kFinMotivo) + kFinMotivo;
    r.FijarFormula(21, Formula(QStringLiteral("auditcert"), informe.ObtenerTipoInforme()));
    r.FijarFormula(22, Formula(QStringLiteral("fechaaudit"), Fecha(informe.fechainforme())));
    r.FijarFormula(23, Formula(QStringLiteral("fechaconsejo"), Fecha(informe.fechalegal())));
    // The sentence names the legalisation only when the report has its date.
    r.FijarFormula(26, Formula(QStringLiteral("legalizacion"),
                               informe.fechalegal().isValid()
                                   ? QStringLiteral(", legalizado por el Consejo Profesional el ") +
                                         Fecha(informe.fechalegal())
                                   : QString()));
    if (informe.TipoInforme() == 0)
        r.FijarFormula(24, QStringLiteral("sino1='. Se emite Certificación Literal.'"));
    else
        r.FijarFormula(24,
                       QStringLiteral("sino1=' y ") +
                           (informe.opinion() == 2 ? QStringLiteral("NO") : QStringLiteral("SI")) +
                           QStringLiteral(" tengo observaciones que formular.'"));
    // The generation sends the notes of a qualified audit report: a form signed without them
    // would not match the file.
    if (ReglaSecciones::FaltanNotas(*modPrincipal::BaseDatos, c))
        return QStringLiteral("- Falta ingresar las Notas al Informe.") + kFinMotivo;
    return {};
}

// The inventory book's rubric. Without such a book the three stay empty rather than
// printing a zero date.
void CargarInventario(Reporte& r, const ClaveDDJJ& c) {
    clsDetalleLibros inventario;
    inventario.Inicializar(*modPrincipal::BaseDatos, c);
    const bool hay = inventario.Buscar(clsDetalleLibros::kTipoInventario, QString());
    r.FijarFormula(27, Formula(QStringLiteral("fecharubrica"),
                               hay ? Fecha(inventario.fecharubrica()) : QString()));
    r.FijarFormula(
        28, Formula(QStringLiteral("numerorubrica"), hay ? inventario.nrorubrica() : QString()));
    r.FijarFormula(29, Formula(QStringLiteral("nroinventario"),
                               hay ? QString::number(inventario.nroinventario()) : QString()));
}

QString CargarLibros(Reporte& r, const ClaveDDJJ& c) {
    clsLibro libros;
    libros.Inicializar(*modPrincipal::BaseDatos, c);
    if (!libros.AbrirTabla())
        return Falta(Secciones::Id::Libros);
    if (modPrincipal::LlevaLibros == 0) {
        if (libros.llevalibro() == 1)
            return QStringLiteral("Antes de realizar la impresión debe entrar a la pantalla "
                                  "'Libros Societarios'") +
                   kFinMotivo + QStringLiteral("para actualizar los datos.");
        return {};
    }
    if (modPrincipal::EstadoLibros == 1) {
        CargarInventario(r, c);
        CargarListadoLibros(r);
        return {};
    }
    return QStringLiteral("- Faltan ingresar LIBROS SOCIETARIOS.") + kFinMotivo;
}

QString CargarProfesional(Reporte& r, const ClaveDDJJ& c, const QDateTime& hora) {
    clsProfesional profesional;
    if (!profesional.Inicializar(*modPrincipal::BaseDatos, c))
        return Falta(Secciones::Id::Profesional);
    r.FijarFormula(79, Formula(QStringLiteral("lugaryfecha"),
                               profesional.ObtenerLugar() + QLatin1Char(' ') + Fecha(hora.date())));
    r.FijarFormula(80, Formula(QStringLiteral("apeynomprof"), profesional.profesional()));
    r.FijarFormula(81, Formula(QStringLiteral("cuitcontador"), profesional.CuitContador()));
    r.FijarFormula(82, Formula(QStringLiteral("cuitestudio"), profesional.CuitEstudio()));
    // The same function and inputs as record 01 of the submission file.
    r.FijarFormula(83, Formula(QStringLiteral("nverif "),
                               Verificador::NroVerificadorDeclaracion(
                                   c.cuit, c.periodo, c.secuencia, profesional.CuitContador(), hora)));
    return {};
}

} // namespace

void CargarListadoLibros(Reporte& r) {
    const ClaveDDJJ c = modPrincipal::ClaveActual();
    clsDetalleLibros lista;
    lista.Inicializar(*modPrincipal::BaseDatos, c);
    QSqlQuery q = lista.ListadoLibros();
    // Every book of the list, as printed: name, rubric number, rubric date, last folio.
    QList<QStringList> libros;
    while (q.next()) {
        QString rubrica = q.value(3).toString();
        if (rubrica == QStringLiteral("0"))
            rubrica.clear();
        libros << QStringList{NombreLibro(qint16(q.value(0).toInt()), q.value(1).toString(),
                                          q.value(6).toString()),
                              rubrica, Fecha(LeerFecha(q.value(4))), q.value(2).toString()};
    }
    for (int i = 1; i <= kLibrosEnFormulario && i <= libros.size(); ++i) {
        const int slot = kPrimerSlotLibros + (i - 1) * 4;
        const QString n = QString::number(i);
        const QStringList& libro = libros.at(i - 1);
        r.FijarFormula(slot, Formula(QStringLiteral("d") + n, libro.at(0)));
        r.FijarFormula(slot + 1, Formula(QStringLiteral("n") + n, libro.at(1)));
        r.FijarFormula(slot + 2, Formula(QStringLiteral("f") + n, libro.at(2)));
        r.FijarFormula(slot + 3, Formula(QStringLiteral("u") + n, libro.at(3)));
    }
    if (libros.size() <= kLibrosEnFormulario)
        return;

    // The rest on the continuation sheet, a fixed number of rows a page; the last page's
    // unused rows stay blank.
    const int resto = int(libros.size()) - kLibrosEnFormulario;
    const int hojas = (resto + kLibrosPorHojaAnexa - 1) / kLibrosPorHojaAnexa;
    r.FijarFormula(kSlotContinua,
                   Formula(QStringLiteral("continua"),
                           QStringLiteral("La lista continúa en la Hoja anexa: libros %1 a %2, "
                                          "en %3 %4.")
                               .arg(kLibrosEnFormulario + 1)
                               .arg(libros.size())
                               .arg(hojas)
                               .arg(hojas == 1 ? QStringLiteral("hoja")
                                               : QStringLiteral("hojas"))));
    Reporte::Tabla anexa = HojaAnexaVacia();
    for (int hoja = 0; hoja < hojas; ++hoja) {
        QStringList fila{QString::number(hoja + 1), QString::number(hojas)};
        for (int k = 0; k < kLibrosPorHojaAnexa; ++k) {
            const int i = kLibrosEnFormulario + hoja * kLibrosPorHojaAnexa + k;
            if (i < libros.size())
                fila << QString::number(i + 1) << libros.at(i);
            else
                fila << QString() << QString() << QString() << QString() << QString();
        }
        anexa.filas << fila;
    }
    r.FijarTabla(kTablaHojaAnexa, anexa);
}

QString PrepararFormulario(Reporte& r, const QDateTime& hora, const QString& fechaEstados) {
    const ClaveDDJJ c = modPrincipal::ClaveActual();
    r.FijarArchivo(modPrincipal::RutaPrograma(QStringLiteral("F780.rpt")));
    r.VaciarFormulas();
    r.FijarSeleccion(c);

    CargarContribuyente(r);
    QString motivos = CargarOtros(r, c);
    r.FijarFormula(19, Formula(QStringLiteral("fechamoneda"), fechaEstados));
    motivos += CargarInforme(r, c);
    motivos += CargarLibros(r, c);
    r.FijarFormula(25, Formula(QStringLiteral("fechabalance"), fechaEstados));
    motivos += CargarProfesional(r, c, hora);
    return motivos;
}

void Imprimir(QWidget* padre, const QDateTime& hora, const QString& fechaEstados) {
    clsMensajes mensajes;
    if (!modPrincipal::FormaJuridicaVerificada) {
        mensajes.Atencion(QStringLiteral("La Forma Jurídica del Contribuyente ha cambiado.\r\n"
                                         "Deberá ingresar a la pantalla Libros Societarios."));
        return;
    }
    Reporte reporte;
    const QString motivos = PrepararFormulario(reporte, hora, fechaEstados);
    if (!motivos.isEmpty()) {
        mensajes.Informacion(
            QStringLiteral("La impresión no se efectuó por los siguientes motivos:\n\r\n") +
            motivos);
        return;
    }
    frmImpresion::Mostrar(reporte, QStringLiteral("Impresión Declaración Jurada"), padre);
}

} // namespace ImpresionFormulario
