#include "submission/clsGenerarDisquete.h"

#include "platform/ArchivoNuevo.h"
#include "platform/ErrorBase.h"
#include "platform/Texto.h"
#include "records/ClaveDDJJ.h"
#include "submission/DisenoRegistros.h"
#include "submission/Empaquetado.h"
#include "submission/Formato.h"
#include "submission/frmGenerarDisquete.h"
#include "ui/Dialogos.h"
#include "ui/clsMensajes.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cerrno>

using plataforma::ErrorBase;

namespace {

// Capacity of one diskette volume, header included.
constexpr float BytesPorDisquete = 1400000.0f;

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
    return DisenoRegistros::Formatear({DisenoRegistros::Clase::Fecha, 8, "fecha"}, fecha);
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
        const Generacion::Resultado r = Generacion::Registros(
            base_, ClaveDDJJ{cuit_, periodo_, secuencia_, tipobalance_}, llevaLibros_,
            estadoLibros_, progreso_);
        nroVerificador_ = r.nroVerificador;
        motivos_ = r.motivos;
        Escribir(archivo, r.registros);
        if (!motivos_.isEmpty()) {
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
        const PunteroNormal puntero;
        clsMensajes().Error(registro_.isEmpty() ? e.descripcion()
                                                : e.descripcion() + QStringLiteral("(") +
                                                      registro_ + QStringLiteral(")"),
                            e.numero());
        return false;
    }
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

void clsGenerarDisquete::Escribir(ArchivoNuevo& archivo, const QList<QByteArray>& registros) {
    for (const QByteArray& linea : registros) {
        // A failure names the record the line belongs to; the steps after the records, the last.
        registro_ = QStringLiteral("Registro %1").arg(linea.left(2).toInt());
        if (!archivo.Escribir(linea + '\n'))
            throw ErrorBase(archivo.Error(), QStringLiteral("No se puede grabar el archivo ") +
                                                 archivo.Final() + QStringLiteral("."));
        ++cantidadRegistros_;
    }
}
