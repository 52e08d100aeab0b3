/*
 * Runs clsGenerarDisquete for one declaration and turns its outcome into what the user sees. A
 * generated file goes to the destination screen; the file it reports written is recorded, then
 * DDJJQEL.aux and the working folder are removed. Rejected and failed outcomes each get one
 * message box afterwards, so a failure of the auxiliary deletion is shown too. PunteroNormal wraps
 * every wait for the user, so an override cursor set by the caller shows as an arrow meanwhile.
 */
#include "app/GenerarPresentacion.h"

#include "platform/ErrorBase.h"
#include "platform/Reloj.h"
#include "records/ClaveDDJJ.h"
#include "submission/ArchivosGenerados.h"
#include "submission/frmGenerarDisquete.h"
#include "ui/Dialogos.h"
#include "ui/clsMensajes.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cerrno>
#include <optional>

using Resultado = clsGenerarDisquete::Resultado;
using Fin = clsGenerarDisquete::Fin;

namespace {

const QString Titulo = QStringLiteral("Velmora");

// The boxes and the destination screen ask for the user: the caller's hourglass gives way
// to the ordinary pointer while they show.
class PunteroNormal {
public:
    // Acts only when an override cursor is already set; pushing an arrow on top and popping it in
    // the destructor leaves the caller's cursor as it was.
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

std::optional<ArchivosGenerados::Escrito> MostrarDestino(QWidget* ventana, const Resultado& r) {
    const PunteroNormal puntero;
    frmGenerarDisquete destino(ventana);
    destino.setFileOrigen(r.archivoCuerpo);
    destino.setPathOrigen(r.carpeta.ruta());
    destino.setFileDestino(r.archivoDestino);
    destino.setCantReg(r.cantidadRegistros);
    destino.setBytesPorDisquete(r.bytesPorDisquete);
    Dialogos::EjecutarModal(destino);
    // An empty value makes the caller skip the record of the file.
    return destino.escrito();
}

// The file written goes into the record of what was filed; the file stays whatever happens
// to the record.
void Registrar(plataforma::Conexion& base, const ClaveDDJJ& clave, const Resultado& r,
               const ArchivosGenerados::Escrito& escrito) {
    try {
        ArchivosGenerados::Registrar(base, clave, escrito, r.nroVerificador, r.cantidadRegistros,
                                     Reloj::Ahora());
    } catch (const plataforma::ErrorBase& e) {
        const PunteroNormal puntero;
        clsMensajes().Atencion(
            QStringLiteral("El archivo %1 se generó, pero no se pudo anotar en el registro de "
                           "archivos generados: %2")
                .arg(escrito.archivo, e.descripcion()));
    }
}

// DDJJQEL.aux, left by the destination screen, goes; the result fails when it cannot.
void BorrarAuxiliar(Resultado& r) {
    const QString ruta = r.carpeta.ruta() + Empaquetado::ArchivoAuxiliar;
    // A missing file is no failure; only one that exists and resists removal turns the result into
    // Fin::Fallido with EACCES as its number.
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta)) {
        r.fin = Fin::Fallido;
        r.descripcion = r.ConRegistro(QStringLiteral("No se puede eliminar el archivo ") + ruta +
                                      QStringLiteral("."));
        r.numero = EACCES;
    }
}

} // namespace

Empaquetado::Usuario CajasDelEmpaquetado() {
    // The first handler answers whether to retry a failed step, true for Yes; the second only
    // reports a failure that ends the packing.
    return {[](const QString& descripcion) {
                const PunteroNormal puntero;
                return Dialogos::MostrarCaja(
                           {QMessageBox::Critical, Titulo,
                            descripcion +
                                QStringLiteral("\n\n¿Desea intentarlo nuevamente? Si responde "
                                               "No, la generación se abandona."),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes}) ==
                       QMessageBox::Yes;
            },
            [](const QString& descripcion) {
                const PunteroNormal puntero;
                Dialogos::MostrarCaja({QMessageBox::Critical, Titulo, descripcion,
                                       QMessageBox::Ok, QMessageBox::Ok});
            }};
}

Resultado GenerarPresentacion(QWidget* ventana, plataforma::Conexion& base,
                              const ClaveDDJJ& clave, quint8 llevaLibros, qint16 estadoLibros,
                              Generacion::Progreso progreso) {
    clsGenerarDisquete generar(base, llevaLibros, estadoLibros, CajasDelEmpaquetado());
    generar.setProgreso(std::move(progreso));
    Resultado r = generar.GenerarDisquete(clave.cuit, clave.periodo, clave.secuencia,
                                          quint8(clave.tipobalance));
    // The folder is removed even when no file was written or the auxiliary deletion failed.
    if (r.fin == Fin::Generado) {
        if (const auto escrito = MostrarDestino(ventana, r))
            Registrar(base, clave, r, *escrito);
        BorrarAuxiliar(r);
        r.carpeta.Quitar();
    }
    // A separate if, not an else of the generated branch, so a failure set by BorrarAuxiliar still
    // gets its error box.
    if (r.fin == Fin::Rechazado) {
        const PunteroNormal puntero;
        clsMensajes().Informacion(
            QStringLiteral("La generación no se efectuó por los siguientes motivos:") +
            QStringLiteral("\n\r\n") + r.motivos);
    } else if (r.fin == Fin::Fallido) {
        const PunteroNormal puntero;
        clsMensajes().Error(r.descripcion, r.numero);
    }
    return r;
}
