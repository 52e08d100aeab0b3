#include "submission/clsGenerarDisquete.h"

#include "platform/Version.h"
#include "records/ClaveDDJJ.h"
#include "records/clsContribuyente.h"
#include "records/Motivos.h"
#include "declaration/clsDDJJ.h"
#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "platform/ArchivoNuevo.h"
#include "platform/ErrorBase.h"
#include "platform/Texto.h"
#include "declaration/ReglaSecciones.h"
#include "report_books/clsDetalleLibros.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"
#include "report_books/clsNotas.h"
#include "submission/Empaquetado.h"
#include "submission/Formato.h"
#include "submission/Verificador.h"
#include "submission/Windows1252.h"
#include "submission/frmGenerarDisquete.h"
#include "ui/Dialogos.h"
#include "ui/clsMensajes.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlQuery>
#include <cerrno>

using plataforma::ErrorBase;

namespace {

// Capacity of one diskette volume, header included.
constexpr float BytesPorDisquete = 1400000.0f;

const QString FinMotivo = Motivos::kFin;
const QString MotivoContador = Secciones::De(Secciones::Id::Profesional).faltaGeneracion;

// Field kinds of the records.
QString Texto(const QString& valor, int ancho) {
    return Formato::FormatearCampo(valor, 0, qint16(ancho));
}
QString Numero(const QVariant& valor, int digitos) {
    return Formato::FormatearCampo(valor, qint16(digitos), 0);
}
QString Plano(qint64 valor) {
    return QString::number(valor);
}
QString Mayusculas(const QString& valor, int ancho) {
    return Formato::UnaUnidadPorCaracter(valor.toUpper())
        .leftJustified(ancho, QLatin1Char(' '), false);
}
// The format "0000": zeros on the left, a sign before them.
QString Ceros(qint64 valor, int digitos) {
    const QString d = QString::number(qAbs(valor)).rightJustified(digitos, QLatin1Char('0'));
    return valor < 0 ? QLatin1Char('-') + d : d;
}
QString CuitSinGuiones(const QString& cuit) {
    return Formato::FormatearCuit(cuit, false);
}

// The declaration header, positioned on the taxpayer's declaration of that period and
// balance type; its absence is a run-time error of the generation.
clsDDJJ Declaracion(plataforma::Conexion& base, const QString& cuit, qint32 periodo,
                    quint8 tipobalance) {
    clsDDJJ ddjj;
    ddjj.Inicializar(base, cuit);
    if (!ddjj.Buscar(periodo, tipobalance))
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra la declaración jurada del "
                                               "período %1, tipo de balance %2.")
                                    .arg(periodo)
                                    .arg(tipobalance));
    return ddjj;
}

// The boxes and the destination screen ask for the user: the caller's hourglass gives way
// to the ordinary pointer while they show.
class PunteroNormal {
public:
    PunteroNormal() : activo_(QGuiApplication::overrideCursor() != nullptr) {
        if (activo_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~PunteroNormal() {
        if (activo_)
            QGuiApplication::restoreOverrideCursor();
    }
    PunteroNormal(const PunteroNormal&) = delete;
    PunteroNormal& operator=(const PunteroNormal&) = delete;

private:
    bool activo_;
};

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

// The generation's folder goes with what is left in it, however the generation ends.
struct QuitarCarpeta {
    QString ruta;
    ~QuitarCarpeta() { QDir(ruta).removeRecursively(); }
};

void Borrar(const QString& ruta) {
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta))
        throw ErrorBase(EACCES, QStringLiteral("No se puede eliminar el archivo ") + ruta +
                                    QStringLiteral("."));
}

} // namespace

clsGenerarDisquete::clsGenerarDisquete(plataforma::Conexion& base, quint8 llevaLibros,
                                       qint16 estadoLibros, QWidget* ventana)
    : base_(base), llevaLibros_(llevaLibros), estadoLibros_(estadoLibros), ventana_(ventana) {}

QString clsGenerarDisquete::FormatearFecha(const QDate& fecha) {
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyyMMdd"))
                           : QStringLiteral("00000000");
}

QString clsGenerarDisquete::DevolverStringSinNuflo(const QString& texto) {
    return plataforma::SinControles(texto);
}

bool clsGenerarDisquete::GenerarDisquete(const QString& lcuit, qint32 lperiodo, qint16 lsecuencia,
                                         quint8 ltipobalance) {
    cuit_ = lcuit;
    periodo_ = lperiodo;
    secuencia_ = lsecuencia;
    tipobalance_ = ltipobalance;
    // Until the first record is being built, a failure (the working folder refused, say)
    // belongs to no record and its box names none.
    registro_.clear();
    QString directorio;
    try {
        // A folder of this generation alone: another generation, in this run or in another
        // installation's, never reads or replaces one of its files.
        directorio = Formato::CarpetaDeGeneracion(Formato::DirectorioWindows());
        const QuitarCarpeta quitar{directorio};

        // Private to the user: it holds the whole declaration.
        ArchivoNuevo archivo(directorio + Empaquetado::ArchivoRegistros,
                             QStringLiteral(".parcial"));
        if (!archivo.Abrir())
            throw ErrorBase(archivo.Error(), QStringLiteral("No se puede crear el archivo ") +
                                                 archivo.Final() + QStringLiteral("."));
        Construyendo(1);
        if (!EscribirRegistros(archivo)) {
            archivo.Descartar();
            const PunteroNormal puntero;
            clsMensajes().Informacion(
                QStringLiteral("La generación no se efectuó por los siguientes motivos:") +
                QStringLiteral("\n\r\n") + motivos_);
            return false;
        }
        if (!archivo.Confirmar())
            throw ErrorBase(archivo.Error(), QStringLiteral("No se puede grabar el archivo ") +
                                                 archivo.Final() + QStringLiteral("."));

        if (!Empaquetado::EncriptoArchivo(directorio, cantidadRegistros_))
            return false;
        MostrarDestino(directorio);
        return true;
    } catch (const ErrorBase& e) {
        archivo_ = nullptr;
        const PunteroNormal puntero;
        clsMensajes().Error(registro_.isEmpty() ? e.descripcion()
                                                : e.descripcion() + QStringLiteral("(") +
                                                      registro_ + QStringLiteral(")"),
                            e.numero());
        return false;
    }
}

bool clsGenerarDisquete::EscribirRegistros(ArchivoNuevo& archivo) {
    archivo_ = &archivo;
    const ClaveDDJJ c{cuit_, periodo_, secuencia_, tipobalance_};
    if (GenerarRegistro1(c)) {
        GenerarRegistro2(c);
        GenerarRegistro3(c);
    }
    if (GenerarRegistro4(c))
        GenerarRegistro5(c);
    GenerarRegistro6(c);
    bool completo = GenerarRegistro7(c) && GenerarRegistro8(c);
    archivo_ = nullptr;
    return completo;
}

void clsGenerarDisquete::MostrarDestino(const QString& directorio) {
    {
        const PunteroNormal puntero;
        frmGenerarDisquete destino(ventana_);
        destino.setFileOrigen(Empaquetado::ArchivoCuerpo);
        destino.setPathOrigen(directorio);
        destino.setFileDestino(nroVerificador_ + QStringLiteral("F0780.dat"));
        destino.setCantReg(cantidadRegistros_);
        destino.setBytesPorDisquete(BytesPorDisquete);
        Dialogos::EjecutarModal(destino);
    }
    Borrar(directorio + Empaquetado::ArchivoAuxiliar);
}

void clsGenerarDisquete::Construyendo(int numero) {
    registro_ = QStringLiteral("Registro %1").arg(numero);
}

void clsGenerarDisquete::AgregarMotivo(const QString& motivo, bool conFin) {
    motivos_ += motivo;
    if (conFin)
        motivos_ += FinMotivo;
}

bool clsGenerarDisquete::Escribir(const QString& registro, int largo, int numero) {
    const QByteArray linea = Windows1252::Codificar(DevolverStringSinNuflo(registro));
    if (linea.size() != largo) {
        motivos_ = QStringLiteral("La longitud del Registro %1 es incorrecta.").arg(numero) +
                   QStringLiteral("\r\n");
        return false;
    }
    if (!archivo_->Escribir(linea + '\n'))
        throw ErrorBase(archivo_->Error(), QStringLiteral("No se puede grabar el archivo ") +
                                               archivo_->Final() + QStringLiteral("."));
    ++cantidadRegistros_;
    return true;
}

// --- the records -----------------------------------------------------------------------------

// The declaration: taxpayer, accountant, time of creation, verifier number, version.
bool clsGenerarDisquete::GenerarRegistro1(const ClaveDDJJ& c) {
    Construyendo(1);
    clsProfesional profesional;
    if (!profesional.Inicializar(base_, c)) {
        motivos_ = MotivoContador + FinMotivo;
        return false;
    }
    if (!motivos_.isEmpty())
        return false;
    clsContribuyente contribuyente;
    contribuyente.Inicializar(c.cuit);
    const clsDDJJ ddjj = Declaracion(base_, c.cuit, c.periodo, quint8(c.tipobalance));

    const QString cuitContador = CuitSinGuiones(profesional.CuitContador());
    const QString hora = Verificador::HoraVerificador(ddjj.Hora());
    nroVerificador_ = Verificador::NroVerificadorDeclaracion(c.cuit, c.periodo, c.secuencia,
                                                             cuitContador, ddjj.Hora());
    QString estudio = CuitSinGuiones(profesional.CuitEstudio());
    if (estudio.isEmpty())
        estudio = QStringLiteral("00000000000");

    const QString registro =
        QStringLiteral("01") + CuitSinGuiones(c.cuit) +
        Texto(contribuyente.descripcion(), 40) + QStringLiteral("00") + cuitContador +
        Numero(profesional.Consejo(), 2) + FormatearFecha(ddjj.Hora().date()) +
        QStringLiteral("010") + QStringLiteral("981") + Plano(c.secuencia) + hora + Plano(c.periodo) +
        nroVerificador_ + QStringLiteral("0780") + QStringLiteral("00102") + estudio +
        Version::ValorVersion() + Mayusculas(contribuyente.ObtenerCP(), 8);
    return Escribir(registro, 134, 1);
}

// The auditor's report, with the statements date of the declaration.
bool clsGenerarDisquete::GenerarRegistro2(const ClaveDDJJ& c) {
    Construyendo(2);
    clsInforme informe;
    if (!informe.Inicializar(base_, c))
        AgregarMotivo(Secciones::De(Secciones::Id::Informe).faltaGeneracion);
    else
        for (const QString& fecha : informe.FechasFaltantes())
            AgregarMotivo(fecha);
    if (!motivos_.isEmpty())
        return false;
    const clsDDJJ ddjj = Declaracion(base_, c.cuit, c.periodo, quint8(c.tipobalance));
    const QString registro = QStringLiteral("02") + Plano(informe.tipobalance()) +
                             Plano(informe.TipoInforme()) + FormatearFecha(informe.fechainforme()) +
                             FormatearFecha(informe.fechalegal()) +
                             FormatearFecha(informe.fechavenci()) + Plano(informe.marcafecha()) +
                             FormatearFecha(ddjj.FechaEstados()) + Plano(informe.opinion());
    return Escribir(registro, 38, 2);
}

// The accountant and the registration with the council.
bool clsGenerarDisquete::GenerarRegistro3(const ClaveDDJJ& c) {
    Construyendo(3);
    clsProfesional profesional;
    if (!profesional.Inicializar(base_, c))
        AgregarMotivo(MotivoContador);
    if (!motivos_.isEmpty())
        return false;
    const QString registro = QStringLiteral("03") + Texto(profesional.profesional(), 40) +
                             Numero(profesional.Tomo(), 3) + Numero(profesional.Folio(), 3) +
                             Numero(profesional.numero(), 6);
    return Escribir(registro, 54, 3);
}

// The corporate-books data.
bool clsGenerarDisquete::GenerarRegistro4(const ClaveDDJJ& c) {
    Construyendo(4);
    clsLibro libro;
    libro.Inicializar(base_, c);
    if (!libro.AbrirTabla())
        AgregarMotivo(Secciones::De(Secciones::Id::Libros).faltaGeneracion);
    else if (llevaLibros_ != 0 && estadoLibros_ == 0)
        AgregarMotivo(
            libro.ConFaltantes(QStringLiteral("- Faltan ingresar los Libros Obligatorios.")));
    else if (llevaLibros_ == 0 && libro.llevalibro() == 1)
        AgregarMotivo(Motivos::kActualizarLibros, false);
    if (!motivos_.isEmpty())
        return false;
    const QString registro =
        QStringLiteral("04") + Plano(libro.subdiarios()) + Texto(libro.autoridad(), 40) +
        Numero(libro.nroautorizacion(), 10) + FormatearFecha(libro.fechaautorizacion()) +
        Plano(libro.inscripta()) + Texto(libro.registro(), 40) + Numero(libro.libro(), 6) +
        Numero(libro.Folio(), 6) + Numero(libro.otrajuridica(), 3) + Numero(libro.ley(), 10) +
        Texto(libro.nroinscripcion(), 15) + FormatearFecha(libro.fechafincontrato());
    return Escribir(registro, 150, 4);
}

// One record per listed book, in the list's order (by the book type's description).
bool clsGenerarDisquete::GenerarRegistro5(const ClaveDDJJ& c) {
    Construyendo(5);
    clsDetalleLibros detalle;
    detalle.Inicializar(base_, c);
    QSqlQuery lista = detalle.CargarData();
    while (lista.next()) {
        const qint16 tipo = qint16(lista.value(QStringLiteral("TIPOLIBRO")).toInt());
        const QString nombre = lista.value(QStringLiteral("NOMBRELIBRO")).toString();
        if (!detalle.Buscar(tipo, nombre))
            throw ErrorBase(ENOENT,
                            QStringLiteral("No se encuentra el libro de tipo %1.").arg(tipo));
        const QString registro =
            QStringLiteral("05") + Numero(detalle.tipolibro(), 2) +
            Texto(detalle.nrorubrica(), 10) + FormatearFecha(detalle.fecharubrica()) +
            Numero(detalle.nroinventario(), 4) + Texto(detalle.nombrelibro(), 20) +
            Numero(detalle.ultimofolio(), 6);
        if (!Escribir(registro, 52, 5))
            return false;
    }
    return true;
}

// The notes text in pieces of 200 characters, for an audit report with qualifications.
bool clsGenerarDisquete::GenerarRegistro6(const ClaveDDJJ& c) {
    Construyendo(6);
    clsInforme informe;
    informe.Inicializar(base_, c);
    if (informe.TipoInforme() != 1 || informe.opinion() == 2)
        return true;
    const CopiaNotas copia(informe);
    clsNotas notas;
    notas.Inicializar(base_, c);
    if (!notas.ObtenerDatos()) {
        AgregarMotivo(Motivos::kFaltanNotas);
        return false;
    }
    const QString texto =
        Formato::UnaUnidadPorCaracter(clsNotas::SacarTodosLosEspacios(notas.detalle()));
    constexpr int Pieza = 200;
    for (qsizetype desde = 0, n = 1; desde < texto.size(); desde += Pieza, ++n) {
        const QString registro =
            QStringLiteral("06") + Numero(n, 3) + Texto(texto.mid(desde, Pieza), Pieza);
        if (!Escribir(registro, 205, 6))
            return false;
    }
    return true;
}

// Other data, with the taxpayer's e-mail of the declaration.
bool clsGenerarDisquete::GenerarRegistro7(const ClaveDDJJ& c) {
    Construyendo(7);
    clsOtros otros;
    if (!otros.Inicializar(base_, c))
        AgregarMotivo(Secciones::De(Secciones::Id::Otros).faltaGeneracion);
    else
        motivos_ += otros.VerificarDatos();
    if (!motivos_.isEmpty())
        return false;
    const clsDDJJ ddjj = Declaracion(base_, c.cuit, c.periodo, quint8(c.tipobalance));
    const QString registro = QStringLiteral("07") + Ceros(otros.Formulario(), 4) +
                             Ceros(otros.NVerificador(), 6) + Plano(otros.moneda()) +
                             Texto(ddjj.Email(), 50);
    return Escribir(registro, 63, 7);
}

// The fiscal address as the host keeps it.
bool clsGenerarDisquete::GenerarRegistro8(const ClaveDDJJ& c) {
    Construyendo(8);
    clsContribuyente contribuyente;
    contribuyente.Inicializar(c.cuit);
    return Escribir(QStringLiteral("08") + contribuyente.DomicilioSAD(), 149, 8);
}
