#include "declaration/ReglaSecciones.h"

#include "declaration/clsOtros.h"
#include "declaration/clsProfesional.h"
#include "platform/Conexion.h"
#include "records/clsContribuyente.h"
#include "report_books/clsInforme.h"
#include "report_books/clsLibro.h"

namespace ReglaSecciones {

namespace {

bool HayNotas(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    return !base.Valor(QStringLiteral("SELECT 1 FROM NOTAS WHERE") + ClaveDDJJ::Condicion() +
                           QStringLiteral(" LIMIT 1"),
                       clave.Parametros())
                .isNull();
}

} // namespace

bool FaltanNotas(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    clsInforme informe;
    return informe.Inicializar(base, clave) && informe.TipoInforme() == 1 &&
           informe.opinion() != 2 && !HayNotas(base, clave);
}

quint8 LlevaLibros(plataforma::Conexion& base, const ClaveDDJJ& clave,
                   const clsContribuyente& contribuyente) {
    clsLibro libro;
    libro.Inicializar(base, clave);
    const bool hay = libro.AbrirTabla();
    if (contribuyente.tipopersona() == 0)
        return hay && libro.inscripta() == 1 ? 1 : 0;
    const qint16 forma = contribuyente.formajuridica() != 0 ? contribuyente.formajuridica()
                         : hay                              ? libro.otrajuridica()
                                                            : qint16(0);
    return clsContribuyente::CalcularLlevaLibros(forma);
}

Estado EstadoDe(plataforma::Conexion& base, const ClaveDDJJ& clave,
                const clsContribuyente& contribuyente, Secciones::Id seccion) {
    switch (seccion) {
    case Secciones::Id::Profesional: {
        clsProfesional profesional;
        return profesional.Inicializar(base, clave) ? Estado::Completa : Estado::Vacia;
    }
    case Secciones::Id::Informe: {
        clsInforme informe;
        if (!informe.Inicializar(base, clave))
            return Estado::Vacia;
        if (!informe.FechasFaltantes().isEmpty())
            return Estado::Incompleta;
        if (FaltanNotas(base, clave))
            return Estado::Incompleta;
        return Estado::Completa;
    }
    case Secciones::Id::Libros: {
        clsLibro libro;
        libro.Inicializar(base, clave);
        if (!libro.AbrirTabla())
            return Estado::Vacia;
        const bool completa = LlevaLibros(base, clave, contribuyente) != 0
                                  ? libro.VerificarLibros() != 0
                                  : libro.llevalibro() != 1;
        return completa ? Estado::Completa : Estado::Incompleta;
    }
    case Secciones::Id::Otros: {
        clsOtros otros;
        if (!otros.Inicializar(base, clave))
            return Estado::Vacia;
        return otros.VerificarDatos().isEmpty() ? Estado::Completa : Estado::Incompleta;
    }
    }
    return Estado::Vacia;
}

const char* Imagen(Estado estado) {
    switch (estado) {
    case Estado::Vacia:
        return "vacio";
    case Estado::Incompleta:
        return "incompleto";
    case Estado::Completa:
        return "lleno";
    }
    return "vacio";
}

} // namespace ReglaSecciones
