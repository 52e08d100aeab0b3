#include "report_books/clsDetalleLibros.h"

#include "app/modPrincipal.h"
#include "report_books/clsLibro.h"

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

// "TIPOLIBRO=?" and, when a name is given, " AND NOMBRELIBRO=?" (names compare without
// regard to case: the column is NOCASE).
QString Criterio(const QString& nombre) {
    return nombre.isEmpty() ? QStringLiteral(" AND TIPOLIBRO=?")
                            : QStringLiteral(" AND TIPOLIBRO=? AND NOMBRELIBRO=?");
}
QVariantList ValoresCriterio(qint16 tipolibro, const QString& nombre) {
    return nombre.isEmpty() ? QVariantList{tipolibro} : QVariantList{tipolibro, nombre};
}

} // namespace

void clsDetalleLibros::Inicializar(const QString& cuit, qint32 periodo, qint16 secuencia,
                                   qint16 tipobalance) {
    clave_ = ClaveDDJJ{cuit, periodo, secuencia, tipobalance};
    fila_ = -1;
    modificar_ = false;
}

bool clsDetalleLibros::Buscar(qint16 tipolibro, const QString& nombre) {
    modificar_ = false;
    QSqlQuery q = bd().Ejecutar(
        QStringLiteral("SELECT rowid, FECHARUBRICA, TIPOLIBRO, NROINVENTARIO, NOMBRELIBRO, "
                       "NRORUBRICA, ULTIMOFOLIO FROM DETALLELIBROS WHERE") +
            kCondicion + Criterio(nombre) + QStringLiteral(" ORDER BY rowid LIMIT 1"),
        clave_.Parametros() + ValoresCriterio(tipolibro, nombre));
    if (!q.next())
        return false;
    fila_ = q.value(0).toLongLong();
    fecharubrica_ = LeerFecha(q.value(1));
    tipolibro_ = qint16(q.value(2).toInt());
    nroinventario_ = q.value(3).toInt();
    nombrelibro_ = q.value(4).toString();
    nrorubrica_ = q.value(5).toString();
    ultimofolio_ = q.value(6).toInt();
    return true;
}

bool clsDetalleLibros::BuscarDuplicados(qint16 tipolibro, const QString& nombre) const {
    // While modifying, only another entry counts: a renamed book may not take the name of
    // one that already exists, and the book itself is no duplicate.
    const bool excluir = modificar_ && fila_ >= 0;
    QVariantList valores = clave_.Parametros() + ValoresCriterio(tipolibro, nombre);
    if (excluir)
        valores << fila_;
    return bd().Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE") + kCondicion +
                          Criterio(nombre) +
                          (excluir ? QStringLiteral(" AND rowid<>?") : QString()),
                      valores)
               .toInt() > 0;
}

void clsDetalleLibros::Grabar() {
    const QVariantList valores{
        tipolibro_,  nroinventario_, nombrelibro_, nrorubrica_, EscribirFecha(fecharubrica_),
        ultimofolio_};
    if (modificar_ && fila_ >= 0) {
        modificar_ = false;
        bd().Ejecutar(QStringLiteral("UPDATE DETALLELIBROS SET TIPOLIBRO=?, NROINVENTARIO=?, "
                                     "NOMBRELIBRO=?, NRORUBRICA=?, FECHARUBRICA=?, ULTIMOFOLIO=? "
                                     "WHERE rowid=?"),
                      valores + QVariantList{fila_});
        return;
    }
    modificar_ = false;
    QSqlQuery q = bd().Ejecutar(
        QStringLiteral("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                       "TIPOLIBRO, NROINVENTARIO, NOMBRELIBRO, NRORUBRICA, FECHARUBRICA, "
                       "ULTIMOFOLIO) VALUES (?,?,?,?,?,?,?,?,?,?)"),
        clave_.Parametros() + valores);
    fila_ = q.lastInsertId().toLongLong();
}

void clsDetalleLibros::Eliminar() {
    if (fila_ < 0)
        return;
    bd().Ejecutar(QStringLiteral("DELETE FROM DETALLELIBROS WHERE rowid=?"), {fila_});
    fila_ = -1;
    modificar_ = false;
}

bool clsDetalleLibros::TieneLibros() const {
    return bd().Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE") + kCondicion,
                      clave_.Parametros())
               .toInt() > 0;
}

QString clsDetalleLibros::SentenciaData() const {
    return QStringLiteral("SELECT A.TIPOLIBRO, B.DESCRIPCION, A.ULTIMOFOLIO, A.NOMBRELIBRO "
                          "FROM DETALLELIBROS AS A INNER JOIN LibrosSocietarios AS B ON "
                          "A.TIPOLIBRO = B.CODIGO WHERE A.CUIT=? AND A.PERIODO=? AND "
                          "A.SECUENCIA=? AND A.TIPOBALANCE=? ORDER BY Descripcion");
}

QSqlQuery clsDetalleLibros::CargarData() const {
    return bd().Ejecutar(SentenciaData(), ParametrosData());
}

QSqlQuery clsDetalleLibros::ListadoLibros() const {
    return bd().Ejecutar(
        QStringLiteral("SELECT TIPOLIBRO, DESCRIPCION, ULTIMOFOLIO, NRORUBRICA, FECHARUBRICA, "
                       "ULTIMOFOLIO, NOMBRELIBRO FROM DETALLELIBROS INNER JOIN LibrosSocietarios "
                       "ON DETALLELIBROS.TIPOLIBRO = LibrosSocietarios.CODIGO WHERE "
                       "DETALLELIBROS.CUIT=? AND DETALLELIBROS.PERIODO=? AND "
                       "DETALLELIBROS.SECUENCIA=? AND DETALLELIBROS.TIPOBALANCE=?"),
        clave_.Parametros());
}

QSqlQuery clsDetalleLibros::TiposLibro(qint16 formajuridica, bool conSubdiarios) {
    QString sql = QStringLiteral(
        "SELECT DISTINCT SociedadLibros.LIBROSOCIETARIO AS CODIGO, LibrosSocietarios.DESCRIPCION "
        "FROM SociedadLibros INNER JOIN LibrosSocietarios ON SociedadLibros.LIBROSOCIETARIO = "
        "LibrosSocietarios.CODIGO WHERE SociedadLibros.FORMAJURIDICA=?");
    if (!conSubdiarios)
        sql += QStringLiteral(" AND sociedadlibros.librosocietario <> 13 And "
                              "sociedadlibros.librosocietario <> 14");
    sql += QStringLiteral(" ORDER BY Descripcion");
    return bd().Ejecutar(sql, {formajuridica});
}

QSqlQuery clsDetalleLibros::CargarTipoLibro() const {
    clsLibro libro;
    libro.Inicializar(clave_.cuit, clave_.periodo, clave_.secuencia, clave_.tipobalance);
    const bool conSubdiarios = libro.AbrirTabla() && libro.subdiarios() == 1;
    return TiposLibro(libro.ObtenerFormaJuridica(), conSubdiarios);
}

bool clsDetalleLibros::AdmiteSubdiarios(qint16 formajuridica) {
    return bd().Valor(QStringLiteral("SELECT count(*) FROM SociedadLibros WHERE "
                                     "FORMAJURIDICA=? AND (LIBROSOCIETARIO=5 OR "
                                     "LIBROSOCIETARIO=8)"),
                      {formajuridica})
               .toInt() > 0;
}

bool clsDetalleLibros::ChequearSubDiario() const {
    return AdmiteSubdiarios(formajuridica_);
}

bool clsDetalleLibros::LlevarListados() const {
    clsLibro libro;
    libro.Inicializar(clave_.cuit, clave_.periodo, clave_.secuencia, clave_.tipobalance);
    return libro.AbrirTabla() && !libro.nroautorizacion().isEmpty();
}
