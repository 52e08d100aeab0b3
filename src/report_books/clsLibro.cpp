#include "report_books/clsLibro.h"

#include "app/modPrincipal.h"
#include "declaration/clsContribuyente.h"
#include "report_books/clsDetalleLibros.h"

#include <QSqlRecord>

namespace {

plataforma::Conexion& bd() {
    if (!modPrincipal::BaseDatos)
        throw plataforma::ErrorBase(0, QStringLiteral("La base de datos no está abierta."));
    return *modPrincipal::BaseDatos;
}

// Dates are ISO text; the zero date is Null.
QDate LeerFecha(const QVariant& v) {
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}
QVariant EscribirFecha(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate))
                       : QVariant(QMetaType(QMetaType::QString));
}

const QString kCondicion = ClaveDDJJ::Condicion();

} // namespace

void clsLibro::Inicializar(const QString& cuit, qint32 periodo, qint16 secuencia,
                           qint16 tipobalance) {
    clave_ = ClaveDDJJ{cuit, periodo, secuencia, tipobalance};
    fila_ = -1;
}

bool clsLibro::AbrirTabla() {
    fila_ = -1;
    QSqlQuery q = bd().Ejecutar(
        QStringLiteral("select rowid AS fila_, * from LIBROS where") + kCondicion, Parametros());
    if (!q.next())
        return false;
    Cargar(q);
    return true;
}

void clsLibro::Cargar(const QSqlQuery& q) {
    const QSqlRecord r = q.record();
    auto v = [&](const char* columna) { return r.value(QString::fromLatin1(columna)); };
    fila_ = v("fila_").toLongLong();
    formajuridica_ = quint8(v("FORMAJURIDICA").toUInt());
    subdiarios_ = quint8(v("SUBDIARIOS").toUInt());
    autoridad_ = v("AUTORIDAD").toString();
    nroautorizacion_ = v("NROAUTORIZACION").toString();
    fechaautorizacion_ = LeerFecha(v("FECHAAUTORIZACION"));
    llevalibro_ = quint8(v("LLEVALIBRO").toUInt());
    ingresotodos_ = quint8(v("INGRESOTODOS").toUInt());
    otrajuridica_ = qint16(v("OTRAJURIDICA").toInt());
    ley_ = v("LEY").toDouble();
    inscripta_ = quint8(v("INSCRIPTA").toUInt());
    registro_ = v("REGISTRO").toString();
    libro_ = v("LIBRO").toInt();
    folio_ = v("FOLIO").toInt();
    nroinscripcion_ = v("NROINSCRIPCION").toString();
    fechafincontrato_ = LeerFecha(v("FECHAFINCONTRATO"));
}

void clsLibro::LimpiarCampos() {
    formajuridica_ = subdiarios_ = llevalibro_ = ingresotodos_ = inscripta_ = 0;
    autoridad_.clear();
    nroautorizacion_.clear();
    registro_.clear();
    nroinscripcion_.clear();
    fechaautorizacion_ = fechafincontrato_ = QDate();
    otrajuridica_ = 0;
    ley_ = 0;
    libro_ = folio_ = 0;
}

QString clsLibro::OpcionesNoAdmitidas() const {
    const bool listados = !nroautorizacion_.isEmpty();
    if (subdiarios_ == 0 && !listados)
        return {};
    // The books indicator as the screen derives it: the trader mark for a natural person,
    // the legal-form code otherwise; the record must say the same.
    const qint16 forma = FormaJuridica(otrajuridica_);
    const bool llevaLibros =
        llevalibro_ == 1 &&
        (formajuridica_ == 1 ? inscripta_ == 1 : modPrincipal::CalcularLlevaLibros(forma) == 1);
    const QString sinLibros = QStringLiteral(": el contribuyente no lleva libros societarios.");
    const QString subdiarios = QStringLiteral("No se puede grabar la opción Subdiarios");
    if (subdiarios_ != 0 && !llevaLibros)
        return subdiarios + sinLibros;
    if (subdiarios_ != 0 && !clsDetalleLibros::AdmiteSubdiarios(forma))
        return subdiarios + QStringLiteral(": la forma jurídica no admite subdiarios.");
    if (listados && !llevaLibros)
        return QStringLiteral("No se puede grabar la opción Medios mecánicos y otros para libro "
                              "Diario") +
               sinLibros;
    return {};
}

void clsLibro::Grabar() {
    if (const QString motivo = OpcionesNoAdmitidas(); !motivo.isEmpty())
        throw OpcionNoAdmitida(motivo);
    const QVariantList valores{formajuridica_,
                               subdiarios_,
                               autoridad_,
                               nroautorizacion_,
                               EscribirFecha(fechaautorizacion_),
                               llevalibro_,
                               ingresotodos_,
                               otrajuridica_,
                               ley_,
                               inscripta_,
                               registro_,
                               libro_,
                               folio_,
                               nroinscripcion_,
                               EscribirFecha(fechafincontrato_)};
    const QVariant fila =
        bd().Valor(QStringLiteral("select rowid from LIBROS where") + kCondicion, Parametros());
    if (fila.isValid()) {
        bd().Ejecutar(QStringLiteral("UPDATE LIBROS SET FORMAJURIDICA=?, SUBDIARIOS=?, "
                                     "AUTORIDAD=?, NROAUTORIZACION=?, FECHAAUTORIZACION=?, "
                                     "LLEVALIBRO=?, INGRESOTODOS=?, OTRAJURIDICA=?, LEY=?, "
                                     "INSCRIPTA=?, REGISTRO=?, LIBRO=?, FOLIO=?, "
                                     "NROINSCRIPCION=?, FECHAFINCONTRATO=? WHERE rowid=?"),
                      valores + QVariantList{fila});
    } else {
        bd().Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                     "FORMAJURIDICA, SUBDIARIOS, AUTORIDAD, NROAUTORIZACION, "
                                     "FECHAAUTORIZACION, LLEVALIBRO, INGRESOTODOS, OTRAJURIDICA, "
                                     "LEY, INSCRIPTA, REGISTRO, LIBRO, FOLIO, NROINSCRIPCION, "
                                     "FECHAFINCONTRATO) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      Parametros() + valores);
    }
    fila_ = bd().Valor(QStringLiteral("select rowid from LIBROS where") + kCondicion, Parametros())
                .toLongLong();
}

void clsLibro::Eliminar() {
    // A savepoint: all or nothing by itself, and part of the caller's transaction when the
    // deletion belongs to a save.
    bd().Ejecutar(QStringLiteral("SAVEPOINT EliminarLibros"));
    try {
        bd().Ejecutar(QStringLiteral("DELETE FROM LIBROS WHERE") + kCondicion, Parametros());
        bd().Ejecutar(QStringLiteral("DELETE FROM detallelibros where") + kCondicion, Parametros());
    } catch (...) {
        bd().Ejecutar(QStringLiteral("ROLLBACK TO EliminarLibros"));
        bd().Ejecutar(QStringLiteral("RELEASE EliminarLibros"));
        throw;
    }
    bd().Ejecutar(QStringLiteral("RELEASE EliminarLibros"));
    // The object mirrors a row that no longer exists: nothing of it may reach a later save.
    fila_ = -1;
    LimpiarCampos();
}

void clsLibro::GrabarIngresoTodos(qint16 valor) {
    bd().Ejecutar(QStringLiteral("UPDATE LIBROS SET INGRESOTODOS=? WHERE") + kCondicion,
                  QVariantList{valor} + Parametros());
    // Kept in the object too, so a later save does not write back an outdated result.
    ingresotodos_ = quint8(valor);
}

qint16 clsLibro::ObtenerFormaJuridica() const {
    return FormaJuridica(-1);
}

// otrajuridica < 0: the one stored in the declaration's row.
qint16 clsLibro::FormaJuridica(qint16 otrajuridica) const {
    clsContribuyente contribuyente;
    contribuyente.Inicializar(clave_.cuit);
    if (contribuyente.tipopersona() == 0)
        return kFormaPersonaFisica;
    if (contribuyente.formajuridica() != 0)
        return contribuyente.formajuridica();
    if (otrajuridica >= 0)
        return otrajuridica;
    return qint16(bd().Valor(QStringLiteral("select OTRAJURIDICA from LIBROS where") + kCondicion,
                             Parametros())
                      .toInt());
}

void clsLibro::EliminarLibros() {
    bd().Ejecutar(QStringLiteral("DELETE FROM detallelibros where") + kCondicion +
                      QStringLiteral(" and tipolibro not in (Select LibroSocietario from "
                                     "SociedadLibros where formajuridica=?)"),
                  Parametros() + QVariantList{ObtenerFormaJuridica()});
}

void clsLibro::BorrarLibros(quint8 opcion) {
    const QString tipos = opcion != 0
                              ? QStringLiteral("(TIPOLIBRO=13 OR TIPOLIBRO=14)")
                              : QStringLiteral("(TIPOLIBRO=4 OR TIPOLIBRO=5 OR TIPOLIBRO=14 OR "
                                               "TIPOLIBRO=15)");
    bd().Ejecutar(QStringLiteral("DELETE FROM DETALLELIBROS WHERE") + kCondicion +
                      QStringLiteral(" and ") + tipos,
                  Parametros());
}

void clsLibro::ActualizarListadosAutorizados(const QString& nro, const QDate& fecha) {
    bd().Ejecutar(QStringLiteral("UPDATE DETALLELIBROS SET Nrorubrica=?, fecharubrica=? WHERE") +
                      kCondicion +
                      QStringLiteral(" and (TIPOLIBRO=4 OR TIPOLIBRO=5 OR TIPOLIBRO=13 OR "
                                     "TIPOLIBRO=14)"),
                  QVariantList{nro, EscribirFecha(fecha)} + Parametros());
}

bool clsLibro::VerExistenciaLibros() const {
    clsDetalleLibros detalle;
    detalle.Inicializar(clave_.cuit, clave_.periodo, clave_.secuencia, clave_.tipobalance);
    return detalle.TieneLibros();
}

qint16 clsLibro::VerificarLibros() const {
    const int guardado =
        bd().Valor(QStringLiteral("select SUBDIARIOS from LIBROS where") + kCondicion, Parametros())
            .toInt();
    const bool subdiarios = guardado != 0;
    clsDetalleLibros detalle;
    detalle.Inicializar(clave_.cuit, clave_.periodo, clave_.secuencia, clave_.tipobalance);
    QSqlQuery tipos = clsDetalleLibros::TiposLibro(ObtenerFormaJuridica(), guardado == 1);
    bool falta = false;
    bool subdiario = false;
    while (tipos.next()) {
        const qint16 tipo = qint16(tipos.value(0).toInt());
        const bool esSubdiario = tipo == 13 || tipo == 14;
        if (detalle.BuscarDuplicados(tipo, QString())) {
            subdiario = esSubdiario;
        } else if (!esSubdiario) {
            falta = true;
            break;
        }
    }
    return (!falta && subdiario == subdiarios) ? 1 : 0;
}

bool clsLibro::EsObligatorio(qint16 tipolibro) {
    return tipolibro != 13 && tipolibro != 14;
}

QStringList clsLibro::LibrosFaltantes() const {
    const bool subdiarios =
        bd().Valor(QStringLiteral("select SUBDIARIOS from LIBROS where") + kCondicion, Parametros())
            .toInt() == 1;
    clsDetalleLibros detalle;
    detalle.Inicializar(clave_.cuit, clave_.periodo, clave_.secuencia, clave_.tipobalance);
    QSqlQuery tipos = clsDetalleLibros::TiposLibro(ObtenerFormaJuridica(), subdiarios);
    QStringList faltan, subdiariosAdmitidos;
    bool haySubdiario = false;
    while (tipos.next()) {
        const qint16 tipo = qint16(tipos.value(0).toInt());
        const bool listado = detalle.BuscarDuplicados(tipo, QString());
        if (EsObligatorio(tipo)) {
            if (!listado)
                faltan << tipos.value(1).toString();
        } else {
            subdiariosAdmitidos << tipos.value(1).toString();
            haySubdiario = haySubdiario || listado;
        }
    }
    if (subdiarios && !haySubdiario && !subdiariosAdmitidos.isEmpty())
        faltan << subdiariosAdmitidos.join(QStringLiteral(" o "));
    return faltan;
}

QString clsLibro::ConFaltantes(const QString& texto) const {
    const QStringList faltan = LibrosFaltantes();
    if (faltan.isEmpty())
        return texto;
    return texto + QStringLiteral(" Faltan: ") + faltan.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

QSqlQuery clsLibro::CargarOtrasFormas() {
    return bd().Ejecutar(QStringLiteral("SELECT * FROM OTRASFORMASJURIDICAS"));
}
