/*
 * Runs the screen where the user picks one of three listings of the current declaration.
 * cmdAceptar_Click first clears the report's formulas, then takes one of three routes. The data
 * listing first sets the books record's legal-form formulas. The book listing runs only when books
 * exist. The notes listing runs only when there is text, and keeps a working copy of it alive
 * while the listing is shown. Each route that prints ends in EjecutarConsulta, which points the
 * shared reporte_ at the program's base, the current declaration and a template, and adds the
 * SECCIONES table and the taxpayer's name. It then opens the print screen modally. The screen
 * stays open afterwards for another listing.
 */
#include "printing/frmConsulta.h"

#include "state/modPrincipal.h"
#include "records/ClaveDDJJ.h"
#include "records/clsContribuyente.h"
#include "declaration/ReglaSecciones.h"
#include "printing/TablasReporte.h"
#include "printing/frmImpresion.h"
#include "records/Esquema.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsLibro.h"
#include "report_books/clsNotas.h"
#include "ui/Ayuda.h"
#include "ui/BotonImagen.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"
#include "ui/Imagenes.h"

#include <QFile>
#include <QGroupBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

Reporte::Tabla SeccionesSinBloque(plataforma::Conexion& base, const ClaveDDJJ& clave,
                                  const QString& plantilla) {
    Reporte::Tabla t;
    t.columnas << QStringLiteral("TITULO") << QStringLiteral("DATOS");
    for (const Secciones::Seccion& s : Secciones::Todas()) {
        // A section counts as named if any of its tables appears in the template as "{T." or
        // "REPETIR T", where T is the table name, compared case-insensitively.
        const bool nombrada = std::any_of(s.tablas.cbegin(), s.tablas.cend(), [&](const QString& n) {
            return plantilla.contains(QLatin1Char('{') + n + QLatin1Char('.'), Qt::CaseInsensitive) ||
                   plantilla.contains(QStringLiteral("REPETIR ") + n, Qt::CaseInsensitive);
        });
        // Sections the template already reads are skipped, and so are sections with no table.
        if (nombrada || s.tablas.isEmpty())
            continue;
        // Only the first table, filtered by the declaration's key. A section with no row there is
        // left out of the table.
        QSqlQuery q = base.Ejecutar(TablasReporte::Sentencia(s.tablas.first()), clave.Parametros());
        if (!q.next())
            continue;
        const QSqlRecord r = q.record();
        QStringList lineas;
        // Key columns are dropped by a case-insensitive name match. The rest become one "NAME:
        // value" line each, with the name in capitals.
        for (int i = 0; i < r.count(); ++i)
            if (!Esquema::ColumnasClave().contains(r.fieldName(i), Qt::CaseInsensitive))
                lineas << r.fieldName(i).toUpper() + QStringLiteral(": ") + q.value(i).toString();
        // One row per section: its title and all its lines joined by newlines.
        t.filas << QStringList{s.titulo, lineas.join(QLatin1Char('\n'))};
    }
    return t;
}

namespace {

const int kTemaAyuda = 17;
// A listing's template is read whole to find the tables it names; none is near this size.
const qint64 kMaximoPlantilla = 4 * 1024 * 1024;
// The screen's caption, and its first listing's.
const QString kConsultaDatos = QStringLiteral("Consulta de Datos Ingresados");

QString Formula(const QString& nombre, const QString& valor) {
    // The "Name='value'" text set into each formula slot.
    return nombre + QStringLiteral("='") + valor + QLatin1Char('\'');
}

// Values of the books record are followed by one blank; titles are not.
QString Dato(const QString& valor) {
    return valor + QLatin1Char(' ');
}

QString NumeroOVacio(qint32 n) {
    // Zero prints as a blank, not as "0".
    return n == 0 ? QString() : QString::number(n);
}

// "000000/00": eight digits at least, the last two behind the date separator.
QString FormatoLey(double ley) {
    // Worked example: 1234.6 rounds to 1235 and pads to "00001235", giving "000012/35". A longer
    // number keeps all its digits, and the slash still goes before the last two.
    const QString digitos =
        QStringLiteral("%1").arg(static_cast<qint64>(std::llround(ley)), 8, 10, QLatin1Char('0'));
    return digitos.chopped(2) + QLatin1Char('/') + digitos.right(2);
}

QString OtraFormaJuridica(qint16 codigo) {
    return modPrincipal::BaseDatos
        ->Valor(QStringLiteral("SELECT DESCRIPCION FROM OtrasFormasJuridicas WHERE CODIGO=?"),
                {codigo})
        .toString();
}

// The nine values of slots 10 to 18 for the books record's legal-form group.
std::array<QString, 9> ValoresLibros(const clsLibro& l) {
    // Cases 1 to 4 fill slot 0 with the group's name, then alternate title and value. A shorter
    // brace list leaves the remaining slots as empty strings. Any other code gives nine empty
    // slots.
    switch (l.formajuridica()) {
    case 1:
        return {QStringLiteral("Personas Físicas"),
                QStringLiteral("Matriculada como comerciante"),
                l.inscripta() == 1 ? QStringLiteral("SI ") : QStringLiteral("NO "),
                QStringLiteral("Registro Público de Comercio"),
                Dato(l.registro()),
                QStringLiteral("Libro Nro."),
                Dato(NumeroOVacio(l.libro())),
                QStringLiteral("Folio Nro."),
                Dato(NumeroOVacio(l.Folio()))};
    case 2:
        return {QStringLiteral("Otras Formas Jurídicas"), QStringLiteral("Forma Jurídica"),
                Dato(OtraFormaJuridica(l.otrajuridica()))};
    case 3:
        return {QStringLiteral("Empresas Oficiales"), QStringLiteral("Ley Nro."),
                Dato(FormatoLey(l.ley()))};
    case 4:
        return {QStringLiteral("Personas Jurídicas"),
                QStringLiteral("Nro. Insc. en la Autoridad de Control de las Personas Jurídicas"),
                Dato(l.nroinscripcion()),
                QStringLiteral("Fecha de Finalización del Contrato Social"),
                Dato(l.fechafincontrato().isNull()
                         ? QString()
                         : l.fechafincontrato().toString(QStringLiteral("dd/MM/yyyy")))};
    default:
        return {};
    }
}

// While the notes listing is on screen TEMP holds the text and NOTASTEMP the working copy;
// both go whatever way the listing ends.
class DetalleNotas {
public:
    explicit DetalleNotas(clsNotas& notas) : notas_(notas) { notas_.IniciarDetalleNotas(); }
    // Runs both on a normal return and when the listing throws. Errors from the cleanup are
    // swallowed, because a destructor that throws during unwinding would end the program.
    ~DetalleNotas() {
        try {
            notas_.TerminarDetalleNotas();
            clsNotas::BorrarCopia(*modPrincipal::BaseDatos);
        } catch (const plataforma::ErrorBase&) {
            // Already unwinding from the error that matters; TEMP is emptied again next time.
        }
    }
    // Not copyable, so only one object ends a given detail.
    DetalleNotas(const DetalleNotas&) = delete;
    DetalleNotas& operator=(const DetalleNotas&) = delete;

private:
    clsNotas& notas_;
};

} // namespace

frmConsulta::frmConsulta(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(kConsultaDatos);
    CrearControles();
    Formularios::VestirFormulario(this);
    Ayuda::FijarTema(this, kTemaAyuda);
    setWindowIcon(Imagenes::IconoPrograma());
    // Sized to its contents before centring, so the centring uses the final size.
    adjustSize();
    Formularios::CentrarFormulario(this);
}

int frmConsulta::Abrir(QWidget* padre) {
    frmConsulta pantalla(padre);
    return Dialogos::EjecutarModal(pantalla);
}

void frmConsulta::CrearControles() {
    auto* fraOpciones = new QGroupBox(QStringLiteral("Opciones de Consulta"), this);
    fraOpciones->setObjectName(QStringLiteral("fraOpciones"));
    auto* opciones = new QVBoxLayout(fraOpciones);
    const QStringList captions{kConsultaDatos,
                               QStringLiteral("Consulta de Detalle de Libros Societarios"),
                               QStringLiteral("Consulta de Informe y Notas")};
    // The three buttons share one group box, so they are mutually exclusive. The first starts
    // checked, so one is always chosen.
    for (int i = 0; i < 3; ++i) {
        optConsultas[i] = new QRadioButton(captions[i], fraOpciones);
        optConsultas[i]->setObjectName(QStringLiteral("optConsultas%1").arg(i));
        opciones->addWidget(optConsultas[i]);
    }
    optConsultas[0]->setChecked(true);

    cmdAceptar = CrearBoton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                            &frmConsulta::cmdAceptar_Click);
    // Aceptar is the default button, so Enter runs the chosen listing.
    cmdAceptar->setDefault(true);
    auto* salir = new BotonImagen(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), this);
    salir->DeBarra();
    cmdSalir = salir;
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(fraOpciones);
    raiz->addLayout(FilaBotones({cmdAceptar, cmdSalir}));
}

void frmConsulta::cmdAceptar_Click() {
    // Cleared first, so the data listing's slots 10 to 18 do not carry into the book or notes
    // listing.
    reporte_.VaciarFormulas();
    // Stays 0 if no button were checked, which runs the data listing.
    int posicion = 0;
    for (int i = 0; i < 3; ++i)
        if (optConsultas[i]->isChecked())
            posicion = i;
    switch (posicion) {
    case 1:
        ConsultarLibros();
        break;
    case 2:
        ConsultarNotas();
        break;
    default:
        // The formulas must be set before EjecutarConsulta, which opens the print screen at once.
        CargarFormulasLibros();
        EjecutarConsulta(QStringLiteral("Consulta1.rpt"));
        break;
    }
}

void frmConsulta::CargarFormulasLibros() {
    const ClaveDDJJ c = modPrincipal::ClaveActual();
    clsLibro libros;
    libros.Inicializar(*modPrincipal::BaseDatos, c);
    // If the books table does not open, slots 10 to 18 stay cleared and the listing still runs.
    if (!libros.AbrirTabla())
        return;
    static const char* const kNombres[] = {"LibrosFormaJuridica", "LibrosTitulo1", "LibrosDato1",
                                           "LibrosTitulo2",       "LibrosDato2",   "LibrosTitulo3",
                                           "LibrosDato3",         "LibrosTitulo4", "LibrosDato4"};
    const std::array<QString, 9> valores = ValoresLibros(libros);
    // Slot 10 + i gets name i with value i. For example, form 1 puts
    // "LibrosFormaJuridica='Personas Físicas'" in slot 10.
    for (int i = 0; i < 9; ++i)
        reporte_.FijarFormula(10 + i, Formula(QLatin1String(kNombres[i]), valores[i]));
}

void frmConsulta::ConsultarLibros() {
    const ClaveDDJJ c = modPrincipal::ClaveActual();
    clsDetalleLibros lista;
    lista.Inicializar(*modPrincipal::BaseDatos, c);
    // Without books the user is told so and no print screen opens.
    if (lista.TieneLibros())
        EjecutarConsulta(QStringLiteral("Consulta2.rpt"));
    else
        mensajes_.Informacion(QStringLiteral("No existen Libros Societarios para imprimir."));
}

void frmConsulta::ConsultarNotas() {
    const ClaveDDJJ c = modPrincipal::ClaveActual();
    clsNotas notas;
    notas.Inicializar(*modPrincipal::BaseDatos, c);
    if (!notas.ObtenerDatos()) {
        // Opening the text made a working copy: it goes here too, so no stale copy is left
        // for the report screen to store.
        clsNotas::BorrarCopia(*modPrincipal::BaseDatos);
        mensajes_.Informacion(
            QStringLiteral("No existen Informes y Notas para esta Declaración Jurada."));
        return;
    }
    // Lives until this method returns, which is after the modal print screen closes, so the text
    // and its copy exist while the listing is shown.
    const DetalleNotas detalle(notas);
    EjecutarConsulta(QStringLiteral("Consulta3.rpt"));
}

void frmConsulta::EjecutarConsulta(const QString& nombre) {
    clsContribuyente contribuyente;
    // The taxpayer is read by the current CUIT for the listing's heading.
    contribuyente.Inicializar(modPrincipal::CuitActual);
    reporte_.FijarBase(modPrincipal::BaseDatos);
    reporte_.FijarSeleccion(modPrincipal::ClaveActual());
    reporte_.FijarArchivo(modPrincipal::RutaPrograma(nombre));
    // The listed sections the template has no block for, as their columns read.
    QFile plantilla(reporte_.Archivo());
    // If the template cannot be opened, no SECCIONES table is set. At most kMaximoPlantilla bytes
    // are read, decoded as UTF-8.
    if (plantilla.open(QIODevice::ReadOnly))
        reporte_.FijarTabla(TablasReporte::kSecciones,
                            SeccionesSinBloque(*modPrincipal::BaseDatos, modPrincipal::ClaveActual(),
                                               QString::fromUtf8(plantilla.read(kMaximoPlantilla))));
    // The host's name heads the listing on one line, as the file carries it.
    reporte_.FijarFormula(0, Formula(QStringLiteral("Denominacion"),
                                     Formularios::UnaLinea(contribuyente.descripcion())));
    // Modal, so this returns only when the print screen closes.
    frmImpresion::Mostrar(reporte_, QStringLiteral("Impresión Consulta de Datos ingresados"), this);
}
