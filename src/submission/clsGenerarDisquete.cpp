#include "submission/clsGenerarDisquete.h"

#include "platform/ArchivoNuevo.h"
#include "platform/ErrorBase.h"
#include "platform/Texto.h"
#include "records/ClaveDDJJ.h"
#include "submission/DisenoRegistros.h"
#include "submission/Formato.h"

#include <QDir>

using plataforma::ErrorBase;

clsGenerarDisquete::Carpeta& clsGenerarDisquete::Carpeta::operator=(Carpeta&& otra) noexcept {
    if (this != &otra) {
        Quitar();
        ruta_ = std::exchange(otra.ruta_, QString());
    }
    return *this;
}

void clsGenerarDisquete::Carpeta::Quitar() {
    if (!ruta_.isEmpty())
        QDir(ruta_).removeRecursively();
    ruta_.clear();
}

QString clsGenerarDisquete::Resultado::ConRegistro(const QString& texto) const {
    return registro.isEmpty() ? texto : texto + QStringLiteral("(") + registro + QStringLiteral(")");
}

clsGenerarDisquete::clsGenerarDisquete(plataforma::Conexion& base, quint8 llevaLibros,
                                       qint16 estadoLibros, Empaquetado::Usuario usuario)
    : base_(base), llevaLibros_(llevaLibros), estadoLibros_(estadoLibros),
      usuario_(std::move(usuario)) {}

QString clsGenerarDisquete::FormatearFecha(const QDate& fecha) {
    return DisenoRegistros::Formatear({DisenoRegistros::Clase::Fecha, 8, "fecha"}, fecha);
}

QString clsGenerarDisquete::DevolverStringSinNuflo(const QString& texto) {
    return plataforma::SinControles(texto);
}

clsGenerarDisquete::Resultado clsGenerarDisquete::GenerarDisquete(const QString& lcuit,
                                                                  qint32 lperiodo,
                                                                  qint16 lsecuencia,
                                                                  quint8 ltipobalance) {
    // Until the first record is being built, a failure (the working folder refused, say)
    // belongs to no record and its description names none.
    Resultado r;
    try {
        // A folder of this generation alone: another generation, in this run or in another
        // installation's, never reads or replaces one of its files. Unless the file is
        // generated, it goes before the caller hears how the generation ended.
        Carpeta carpeta(Formato::CarpetaDeGeneracion(Formato::DirectorioWindows()));

        // Private to the user: it holds the whole declaration.
        ArchivoNuevo archivo(carpeta.ruta() + Empaquetado::ArchivoRegistros,
                             QStringLiteral(".parcial"));
        if (!archivo.Abrir())
            throw ErrorBase(archivo.Error(), QStringLiteral("No se puede crear el archivo ") +
                                                 archivo.Final() + QStringLiteral("."));
        const Generacion::Resultado g = Generacion::Registros(
            base_, ClaveDDJJ{lcuit, lperiodo, lsecuencia, ltipobalance}, llevaLibros_,
            estadoLibros_, progreso_);
        r.nroVerificador = g.nroVerificador;
        r.motivos = g.motivos;
        Escribir(archivo, g.registros, r);
        if (!r.motivos.isEmpty()) {
            archivo.Descartar();
            r.fin = Fin::Rechazado;
            return r;
        }
        if (!archivo.Confirmar())
            throw ErrorBase(archivo.Error(), QStringLiteral("No se puede grabar el archivo ") +
                                                 archivo.Final() + QStringLiteral("."));

        if (!Empaquetado::EncriptoArchivo(carpeta.ruta(), r.cantidadRegistros, usuario_)) {
            r.fin = Fin::Abandonado;
            return r;
        }
        r.fin = Fin::Generado;
        r.archivoCuerpo = Empaquetado::ArchivoCuerpo;
        r.archivoDestino = r.nroVerificador + QStringLiteral("F0780.dat");
        r.bytesPorDisquete = BytesPorDisquete;
        r.carpeta = std::move(carpeta);
        return r;
    } catch (const ErrorBase& e) {
        r.fin = Fin::Fallido;
        r.descripcion = r.ConRegistro(e.descripcion());
        r.numero = e.numero();
        return r;
    }
}

void clsGenerarDisquete::Escribir(ArchivoNuevo& archivo, const QList<QByteArray>& registros,
                                  Resultado& r) {
    for (const QByteArray& linea : registros) {
        // A failure names the record the line belongs to; the steps after the records, the last.
        r.registro = QStringLiteral("Registro %1").arg(linea.left(2).toInt());
        if (!archivo.Escribir(linea + '\n'))
            throw ErrorBase(archivo.Error(), QStringLiteral("No se puede grabar el archivo ") +
                                                 archivo.Final() + QStringLiteral("."));
        ++r.cantidadRegistros;
    }
}
