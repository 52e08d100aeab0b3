#include "submission/Generacion.h"

#include "declaration/clsDDJJ.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "platform/ErrorBase.h"
#include "platform/Texto.h"
#include "platform/Version.h"
#include "records/ClaveDDJJ.h"
#include "declaration/ReglaSecciones.h"
#include "records/Motivos.h"
#include "records/clsContribuyente.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "report_books/clsNotas.h"
#include "submission/DisenoRegistros.h"
#include "submission/Formato.h"
#include "submission/Verificador.h"
#include "submission/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <optional>

using plataforma::ErrorBase;

namespace Generacion {

namespace {

const QString FinMotivo = Motivos::kFin;

// The sections whose records below give their own reasons; every other listed section is
// missing when its rule finds it empty.
const QStringList kTratadas{Secciones::Clave::Profesional, Secciones::Clave::Informe,
                            Secciones::Clave::Libros, Secciones::Clave::Otros};

// Books between two calls of the progress.
constexpr qint64 PasoProgreso = 500;

// The declaration header, positioned on the taxpayer's declaration of that period and
// balance type; its absence is a run-time error of the generation.
clsDDJJ Declaracion(plataforma::Conexion& base, const ClaveDDJJ& c) {
    clsDDJJ ddjj;
    ddjj.Inicializar(base, c.cuit);
    if (!ddjj.Buscar(c.periodo, quint8(c.tipobalance)))
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra la declaración jurada del "
                                               "período %1, tipo de balance %2.")
                                    .arg(c.periodo)
                                    .arg(c.tipobalance));
    return ddjj;
}

// The notes' working copy goes whatever happens to the record.
class CopiaNotas {
public:
    explicit CopiaNotas(clsInforme& informe) : informe_(informe) { informe_.CargarNotas(); }
    ~CopiaNotas() {
        try {
            informe_.LimpiarNotas();
        } catch (const ErrorBase&) {
            // A copy that cannot be dropped now goes with the connection at the end of the run.
        }
    }
    CopiaNotas(const CopiaNotas&) = delete;
    CopiaNotas& operator=(const CopiaNotas&) = delete;

private:
    clsInforme& informe_;
};

// The records one after the other, each builder reading the declaration of the keys.
class Generador {
public:
    Generador(plataforma::Conexion& base, const ClaveDDJJ& c, quint8 llevaLibros,
              qint16 estadoLibros, const Progreso& progreso)
        : base_(base), c_(c), llevaLibros_(llevaLibros), estadoLibros_(estadoLibros),
          progreso_(progreso) {}

    Resultado Generar() {
        try {
            if (Registro1()) {
                Registro2();
                Registro3();
            }
            if (Registro4())
                Registro5();
            Registro6();
            if (Registro7())
                Registro8();
            OtrasSecciones();
        } catch (const ErrorBase& e) {
            throw ErrorBase(e.numero(),
                            e.descripcion() + QStringLiteral("(Registro %1)").arg(construyendo_));
        }
        return std::move(r_);
    }

private:
    void AgregarMotivo(const QString& motivo, bool conFin = true) {
        r_.motivos += motivo;
        if (conFin)
            r_.motivos += FinMotivo;
    }

    // Record `numero` from its values; one of another length replaces the reasons.
    bool Agregar(int numero, const QVariantList& valores) {
        const QByteArray linea = Windows1252::Codificar(
            plataforma::SinControles(DisenoRegistros::Componer(numero, valores)));
        if (linea.size() != DisenoRegistros::De(numero).largo) {
            r_.motivos = QStringLiteral("La longitud del Registro %1 es incorrecta.").arg(numero) +
                         QStringLiteral("\r\n");
            return false;
        }
        r_.registros << linea;
        return true;
    }

    // The declaration: taxpayer, accountant, time of creation, verifier number, version.
    bool Registro1() {
        construyendo_ = 1;
        if (!profesional_.Inicializar(base_, c_)) {
            r_.motivos = Secciones::De(Secciones::Clave::Profesional).faltaGeneracion + FinMotivo;
            return false;
        }
        clsContribuyente& contribuyente = Contribuyente();
        const clsDDJJ& ddjj = Ddjj();
        const QString cuitContador = Formato::FormatearCuit(profesional_.CuitContador(), false);
        r_.nroVerificador = Verificador::NroVerificadorDeclaracion(
            c_.cuit, c_.periodo, c_.secuencia, cuitContador, ddjj.Hora());
        return Agregar(1, {c_.cuit, contribuyente.descripcion(), cuitContador,
                           profesional_.Consejo(), ddjj.Hora().date(), c_.secuencia, ddjj.Hora(),
                           c_.periodo, r_.nroVerificador, profesional_.CuitEstudio(),
                           Version::ValorVersion(), contribuyente.ObtenerCP()});
    }

    // The auditor's report, with the statements date of the declaration.
    bool Registro2() {
        construyendo_ = 2;
        clsInforme& informe = Informe();
        if (!hayInforme_)
            AgregarMotivo(Secciones::De(Secciones::Clave::Informe).faltaGeneracion);
        else
            for (const QString& fecha : informe.FechasFaltantes())
                AgregarMotivo(fecha);
        if (!r_.motivos.isEmpty())
            return false;
        return Agregar(2, {informe.tipobalance(), informe.TipoInforme(), informe.fechainforme(),
                           informe.fechalegal(), informe.fechavenci(), informe.marcafecha(),
                           Ddjj().FechaEstados(), informe.opinion()});
    }

    // The accountant (read by record 01, which comes only with one) and the registration
    // with the council.
    bool Registro3() {
        construyendo_ = 3;
        if (!r_.motivos.isEmpty())
            return false;
        return Agregar(3, {profesional_.profesional(), profesional_.Tomo(), profesional_.Folio(),
                           profesional_.numero()});
    }

    // The corporate-books data.
    bool Registro4() {
        construyendo_ = 4;
        clsLibro libro;
        libro.Inicializar(base_, c_);
        if (!libro.AbrirTabla())
            AgregarMotivo(Secciones::De(Secciones::Clave::Libros).faltaGeneracion);
        else if (llevaLibros_ != 0 && estadoLibros_ == 0)
            AgregarMotivo(
                libro.ConFaltantes(QStringLiteral("- Faltan ingresar los Libros Obligatorios.")));
        else if (llevaLibros_ == 0 && libro.llevalibro() == 1)
            AgregarMotivo(Motivos::kActualizarLibros, false);
        if (!r_.motivos.isEmpty())
            return false;
        return Agregar(4, {libro.subdiarios(), libro.autoridad(), libro.nroautorizacion(),
                           libro.fechaautorizacion(), libro.inscripta(), libro.registro(),
                           libro.libro(), libro.Folio(), libro.otrajuridica(), libro.ley(),
                           libro.nroinscripcion(), libro.fechafincontrato()});
    }

    // One record per listed book, in the list's order (by the book type's description).
    bool Registro5() {
        construyendo_ = 5;
        clsDetalleLibros detalle;
        detalle.Inicializar(base_, c_);
        const QList<clsDetalleLibros::Libro> libros = detalle.Listado();
        const qint64 total = libros.size();
        r_.registros.reserve(r_.registros.size() + total + 8);
        qint64 hechos = 0;
        for (const clsDetalleLibros::Libro& l : libros) {
            if (!Agregar(5, {l.tipolibro, l.nrorubrica, l.fecharubrica, l.nroinventario,
                             l.nombrelibro, l.ultimofolio})) {
                // The list ends here: a progress already shown closes before the reasons.
                if (progreso_ && hechos >= PasoProgreso)
                    progreso_(total, total);
                return false;
            }
            if (progreso_ && (++hechos % PasoProgreso == 0 || hechos == total))
                progreso_(hechos, total);
        }
        return true;
    }

    // The notes text in pieces of 200 characters, for an audit report with qualifications.
    bool Registro6() {
        construyendo_ = 6;
        clsInforme& informe = Informe();
        if (informe.TipoInforme() != 1 || informe.opinion() == 2)
            return true;
        const CopiaNotas copia(informe);
        clsNotas notas;
        notas.Inicializar(base_, c_);
        if (!notas.ObtenerDatos()) {
            AgregarMotivo(Motivos::kFaltanNotas);
            return false;
        }
        const QString texto =
            Formato::UnaUnidadPorCaracter(clsNotas::SacarTodosLosEspacios(notas.detalle()));
        const int pieza = DisenoRegistros::De(6).campos.back().ancho;
        for (qsizetype desde = 0, n = 1; desde < texto.size(); desde += pieza, ++n)
            if (!Agregar(6, {n, texto.mid(desde, pieza)}))
                return false;
        return true;
    }

    // Other data, with the taxpayer's e-mail of the declaration.
    bool Registro7() {
        construyendo_ = 7;
        clsOtros otros;
        if (!otros.Inicializar(base_, c_))
            AgregarMotivo(Secciones::De(Secciones::Clave::Otros).faltaGeneracion);
        else
            r_.motivos += otros.VerificarDatos();
        if (!r_.motivos.isEmpty())
            return false;
        return Agregar(7,
                       {otros.Formulario(), otros.NVerificador(), otros.moneda(), Ddjj().Email()});
    }

    // The fiscal address as the host keeps it.
    bool Registro8() {
        construyendo_ = 8;
        return Agregar(8, Contribuyente().DomicilioFiscalCampos());
    }

    // Every listed section no record above treats: an empty one is missing, as when
    // printing.
    void OtrasSecciones() {
        const QList<Secciones::Seccion>& todas = Secciones::Todas();
        if (std::all_of(todas.cbegin(), todas.cend(), [](const Secciones::Seccion& s) {
                return kTratadas.contains(s.clave);
            }))
            return;
        for (const Secciones::Seccion* s :
             Secciones::Vacias(base_, c_, Contribuyente(), kTratadas))
            AgregarMotivo(s->faltaGeneracion);
    }

    // Each of these is read once, the first time a record asks for it: a failure to read
    // it names that record.
    const clsDDJJ& Ddjj() {
        if (!ddjj_)
            ddjj_ = Declaracion(base_, c_);
        return *ddjj_;
    }
    clsContribuyente& Contribuyente() {
        if (!contribuyente_) {
            contribuyente_.emplace();
            contribuyente_->Inicializar(c_.cuit);
        }
        return *contribuyente_;
    }
    clsInforme& Informe() {
        if (!informe_) {
            informe_.emplace();
            hayInforme_ = informe_->Inicializar(base_, c_);
        }
        return *informe_;
    }

    plataforma::Conexion& base_;
    const ClaveDDJJ& c_;
    clsProfesional profesional_;
    std::optional<clsDDJJ> ddjj_;
    std::optional<clsContribuyente> contribuyente_;
    std::optional<clsInforme> informe_;
    bool hayInforme_ = false;
    quint8 llevaLibros_;
    qint16 estadoLibros_;
    const Progreso& progreso_;
    int construyendo_ = 1;
    Resultado r_;
};

} // namespace

Resultado Registros(plataforma::Conexion& base, const ClaveDDJJ& clave, quint8 llevaLibros,
                    qint16 estadoLibros, const Progreso& progreso) {
    return Generador(base, clave, llevaLibros, estadoLibros, progreso).Generar();
}

} // namespace Generacion
