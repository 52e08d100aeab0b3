#include "printing/ImpresionFormulario.h"

#include "platform/Version.h"
#include "records/ClaveDDJJ.h"
#include "records/clsContribuyente.h"
#include "records/Motivos.h"
#include "declaration/ReglaSecciones.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "printing/Reporte.h"
#include "records/Secciones.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "submission/Verificador.h"
#include "ui/Formularios.h"

#include <QSqlQuery>

namespace ImpresionFormulario {

namespace {

const int kPrimerSlotLibros = 30;
const QString kTablaHojaAnexa = QStringLiteral("HOJAANEXA");
const qint16 kTipoOtrosLibros = 9;

// The sections whose loaders below give their own reasons; every other listed section is
// missing when its rule finds it empty.
const QStringList kTratadas{Secciones::Clave::Otros, Secciones::Clave::Informe,
                            Secciones::Clave::Libros, Secciones::Clave::Profesional};

// The reason given for a section that has no row.
QString Falta(const QString& seccion) {
    return Secciones::De(seccion).faltaImpresion + Motivos::kFin;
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

ReglaSecciones::Estado EstadoDe(const Datos& d, const QString& seccion) {
    return ReglaSecciones::EstadoDe(*d.base, d.clave, d.contribuyente, seccion);
}

void CargarContribuyente(Reporte& r, const Datos& d) {
    clsContribuyente& contribuyente = d.contribuyente;
    r.FijarFormula(0, Formula(QStringLiteral("cuit"), d.clave.cuit));
    r.FijarFormula(1, Formula(QStringLiteral("periodo"), QString::number(d.clave.periodo)));
    r.FijarFormula(2, Formula(QStringLiteral("actividad"), TextoAnfitrion(contribuyente.codactiv())));
    r.FijarFormula(3, Formula(QStringLiteral("denominacion"),
                               TextoAnfitrion(contribuyente.descripcion())));
    r.FijarFormula(4, Formula(QStringLiteral("version"), VersionFormulario()));
    r.FijarFormula(10, Formula(QStringLiteral("nombre1"), TextoAnfitrion(contribuyente.descripcion())));
    r.FijarFormula(11, Formula(QStringLiteral("domicilio"),
                               TextoAnfitrion(contribuyente.DomicilioFiscal())));
}

// Incomplete other data lists what it lacks.
QString CargarOtros(Reporte& r, const Datos& d) {
    const ReglaSecciones::Estado estado = EstadoDe(d, Secciones::Clave::Otros);
    if (estado == ReglaSecciones::Estado::Vacia)
        return Falta(Secciones::Clave::Otros);
    clsOtros otros;
    otros.Inicializar(*d.base, d.clave);
    if (estado == ReglaSecciones::Estado::Incompleta)
        return otros.VerificarDatos();
    r.FijarFormula(15, Formula(QStringLiteral("form1"), QString::number(otros.Formulario())));
    r.FijarFormula(16, Formula(QStringLiteral("moneda1"), otros.Tipomoneda()));
    return {};
}

// A report lacking its dates lists them; one lacking only its notes still fills its
// formulas.
QString CargarInforme(Reporte& r, const Datos& d) {
    const ReglaSecciones::Estado estado = EstadoDe(d, Secciones::Clave::Informe);
    if (estado == ReglaSecciones::Estado::Vacia)
        return Falta(Secciones::Clave::Informe);
    clsInforme informe;
    informe.Inicializar(*d.base, d.clave);
    if (const QStringList faltan = informe.FechasFaltantes(); !faltan.isEmpty())
        return faltan.join(Motivos::kFin) + Motivos::kFin;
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
    // would not match the file. With its dates there, they are what the report can lack.
    if (estado == ReglaSecciones::Estado::Incompleta)
        return Motivos::kFaltanNotas + Motivos::kFin;
    return {};
}

// The inventory book's rubric. Without such a book the three stay empty rather than
// printing a zero date.
void CargarInventario(Reporte& r, const Datos& d) {
    clsDetalleLibros inventario;
    inventario.Inicializar(*d.base, d.clave);
    const bool hay = inventario.Buscar(clsDetalleLibros::kTipoInventario, QString());
    r.FijarFormula(27, Formula(QStringLiteral("fecharubrica"),
                               hay ? Fecha(inventario.fecharubrica()) : QString()));
    r.FijarFormula(
        28, Formula(QStringLiteral("numerorubrica"), hay ? inventario.nrorubrica() : QString()));
    r.FijarFormula(29, Formula(QStringLiteral("nroinventario"),
                               hay ? QString::number(inventario.nroinventario()) : QString()));
}

// Keeping no books, the record must not say it keeps them; keeping books, every required
// book is listed, and the list is printed.
QString CargarLibros(Reporte& r, const Datos& d) {
    const ReglaSecciones::Estado estado = EstadoDe(d, Secciones::Clave::Libros);
    if (estado == ReglaSecciones::Estado::Vacia)
        return Falta(Secciones::Clave::Libros);
    const bool completa = estado == ReglaSecciones::Estado::Completa;
    if (ReglaSecciones::LlevaLibros(*d.base, d.clave, d.contribuyente) == 0)
        return completa ? QString() : Motivos::kActualizarLibros;
    if (!completa)
        return QStringLiteral("- Faltan ingresar LIBROS SOCIETARIOS.") + Motivos::kFin;
    CargarInventario(r, d);
    CargarListadoLibros(r, *d.base, d.clave);
    return {};
}

QString CargarProfesional(Reporte& r, const Datos& d) {
    if (EstadoDe(d, Secciones::Clave::Profesional) == ReglaSecciones::Estado::Vacia)
        return Falta(Secciones::Clave::Profesional);
    clsProfesional profesional;
    profesional.Inicializar(*d.base, d.clave);
    const ClaveDDJJ& c = d.clave;
    const QString lugarYFecha =
        profesional.ObtenerLugar() + QLatin1Char(' ') + Fecha(d.hora.date());
    r.FijarFormula(79, Formula(QStringLiteral("lugaryfecha"), lugarYFecha));
    r.FijarFormula(80, Formula(QStringLiteral("apeynomprof"), profesional.profesional()));
    r.FijarFormula(81, Formula(QStringLiteral("cuitcontador"), profesional.CuitContador()));
    r.FijarFormula(82, Formula(QStringLiteral("cuitestudio"), profesional.CuitEstudio()));
    // The same function and inputs as record 01 of the submission file.
    r.FijarFormula(83, Formula(QStringLiteral("nverif "),
                               Verificador::NroVerificadorDeclaracion(
                                   c.cuit, c.periodo, c.secuencia, profesional.CuitContador(),
                                   d.hora)));
    return {};
}

} // namespace

void CargarListadoLibros(Reporte& r, plataforma::Conexion& base, const ClaveDDJJ& clave) {
    clsDetalleLibros lista;
    lista.Inicializar(base, clave);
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

QString PrepararFormulario(Reporte& r, const Datos& d) {
    r.FijarArchivo(d.archivo);
    r.FijarBase(d.base);
    r.VaciarFormulas();
    r.FijarSeleccion(d.clave);

    CargarContribuyente(r, d);
    QString motivos = CargarOtros(r, d);
    r.FijarFormula(19, Formula(QStringLiteral("fechamoneda"), d.fechaEstados));
    motivos += CargarInforme(r, d);
    motivos += CargarLibros(r, d);
    r.FijarFormula(25, Formula(QStringLiteral("fechabalance"), d.fechaEstados));
    motivos += CargarProfesional(r, d);
    for (const Secciones::Seccion* s :
         Secciones::Vacias(*d.base, d.clave, d.contribuyente, kTratadas))
        motivos += s->faltaImpresion + Motivos::kFin;
    return motivos;
}

} // namespace ImpresionFormulario
