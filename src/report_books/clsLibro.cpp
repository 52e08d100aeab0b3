/*
 * Keeps a declaration's corporate-books settings (table LIBROS, one row per declaration key) and
 * maintains its book entries in DETALLELIBROS. Grabar first checks the options with
 * OpcionesNoAdmitidas, then updates or inserts the row and re-reads its rowid. The admissible book
 * types come from SociedadLibros for the legal form that FormaJuridica resolves from the taxpayer
 * record or from OTRAJURIDICA. VerificarLibros and LibrosFaltantes compare those types against the
 * entries present, treating types 13 and 14 as subsidiary books. The deletion helpers remove
 * entries by type or by legal form, and Eliminar removes the row and all its entries.
 */
#include "report_books/clsLibro.h"

#include "records/clsContribuyente.h"

namespace {

// Built once, when the file's statics are set up. It is appended straight after each WHERE, and
// Parametros() binds its placeholders.
const QString kCondicion = ClaveDDJJ::Condicion();

} // namespace

clsLibro::clsLibro() : RegistroSeccion(QStringLiteral("LIBROS")) {}

void clsLibro::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    RegistroSeccion::Inicializar(base, clave);
}

// The rowid is selected as "fila" so Cargar can keep it. With no row, fila_ stays reset and the
// fields keep their previous values.
bool clsLibro::AbrirTabla() {
    fila_.reset();
    QSqlQuery q = base().Ejecutar(
        QStringLiteral("select rowid AS fila, %1 from LIBROS where").arg(columnas().join(u", ")) +
            kCondicion,
        Parametros());
    if (!q.next())
        return false;
    Cargar(q);
    return true;
}

void clsLibro::Cargar(const QSqlQuery& q) {
    fila_ = q.value(QStringLiteral("fila")).toLongLong();
    // Byte-sized flags are narrowed to quint8, so values above 255 wrap.
    formajuridica_ = quint8(q.value(QStringLiteral("FORMAJURIDICA")).toUInt());
    subdiarios_ = quint8(q.value(QStringLiteral("SUBDIARIOS")).toUInt());
    autoridad_ = q.value(QStringLiteral("AUTORIDAD")).toString();
    nroautorizacion_ = q.value(QStringLiteral("NROAUTORIZACION")).toString();
    fechaautorizacion_ = LeerFecha(q.value(QStringLiteral("FECHAAUTORIZACION")));
    llevalibro_ = quint8(q.value(QStringLiteral("LLEVALIBRO")).toUInt());
    ingresotodos_ = quint8(q.value(QStringLiteral("INGRESOTODOS")).toUInt());
    otrajuridica_ = qint16(q.value(QStringLiteral("OTRAJURIDICA")).toInt());
    ley_ = q.value(QStringLiteral("LEY")).toDouble();
    inscripta_ = quint8(q.value(QStringLiteral("INSCRIPTA")).toUInt());
    registro_ = q.value(QStringLiteral("REGISTRO")).toString();
    libro_ = q.value(QStringLiteral("LIBRO")).toInt();
    folio_ = q.value(QStringLiteral("FOLIO")).toInt();
    nroinscripcion_ = q.value(QStringLiteral("NROINSCRIPCION")).toString();
    fechafincontrato_ = LeerFecha(q.value(QStringLiteral("FECHAFINCONTRATO")));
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
    // An authorisation number means the mechanical-listing option is in use.
    const bool listados = !nroautorizacion_.isEmpty();
    if (subdiarios_ == 0 && !listados)
        return {};
    // The books indicator as the screen derives it: the trader mark for a natural person,
    // the legal-form code otherwise; the record must say the same.
    const qint16 forma = FormaJuridica(otrajuridica_);
    // For example, subdiarios_=1, llevalibro_=1, formajuridica_=1 and inscripta_=0 give
    // llevaLibros false, and the first message below.
    const bool llevaLibros =
        llevalibro_ == 1 &&
        (formajuridica_ == 1 ? inscripta_ == 1 : clsContribuyente::CalcularLlevaLibros(forma) == 1);
    const QString sinLibros = QStringLiteral(": el contribuyente no lleva libros societarios.");
    const QString subdiarios = QStringLiteral("No se puede grabar la opción Subdiarios");
    // The checks run in a fixed order and the first failure is returned. A missing-books reason
    // therefore hides a legal-form reason.
    if (subdiarios_ != 0 && !llevaLibros)
        return subdiarios + sinLibros;
    // forma uses the unsaved otrajuridica_ from the screen, not the stored one.
    if (subdiarios_ != 0 && !AdmiteSubdiarios(base(), forma))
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
    const QVariantHash valores{
        {QStringLiteral("FORMAJURIDICA"), formajuridica_},
        {QStringLiteral("SUBDIARIOS"), subdiarios_},
        {QStringLiteral("AUTORIDAD"), autoridad_},
        {QStringLiteral("NROAUTORIZACION"), nroautorizacion_},
        {QStringLiteral("FECHAAUTORIZACION"), EscribirFecha(fechaautorizacion_)},
        {QStringLiteral("LLEVALIBRO"), llevalibro_},
        {QStringLiteral("INGRESOTODOS"), ingresotodos_},
        {QStringLiteral("OTRAJURIDICA"), otrajuridica_},
        {QStringLiteral("LEY"), ley_},
        {QStringLiteral("INSCRIPTA"), inscripta_},
        {QStringLiteral("REGISTRO"), registro_},
        {QStringLiteral("LIBRO"), libro_},
        {QStringLiteral("FOLIO"), folio_},
        {QStringLiteral("NROINSCRIPCION"), nroinscripcion_},
        {QStringLiteral("FECHAFINCONTRATO"), EscribirFecha(fechafincontrato_)}};
    // The row is looked up by key instead of trusting fila_, so a row added elsewhere is updated
    // rather than duplicated.
    if (const QVariant fila = FilaDeclaracion(); fila.isValid()) {
        fila_ = fila.toLongLong();
        Actualizar(valores);
    } else {
        Insertar(valores);
    }
    // Re-read in both paths, so fila_ points at the stored row even after an insert.
    fila_ = FilaDeclaracion().toLongLong();
}

QVariant clsLibro::FilaDeclaracion() const {
    // Gives an invalid value when the declaration has no LIBROS row, which Grabar reads as
    // "insert".
    return base().Valor(QStringLiteral("select rowid from LIBROS where") + kCondicion,
                        Parametros());
}

void clsLibro::Eliminar() {
    // A savepoint: all or nothing by itself, and part of the caller's transaction when the
    // deletion belongs to a save.
    base().Ejecutar(QStringLiteral("SAVEPOINT EliminarLibros"));
    try {
        base().Ejecutar(QStringLiteral("DELETE FROM LIBROS WHERE") + kCondicion, Parametros());
        // The entries go with the row, so a later declaration row does not inherit old books.
        base().Ejecutar(QStringLiteral("DELETE FROM detallelibros where") + kCondicion, Parametros());
    } catch (...) {
        // ROLLBACK TO leaves the savepoint open, and RELEASE removes it before the exception goes
        // on.
        base().Ejecutar(QStringLiteral("ROLLBACK TO EliminarLibros"));
        base().Ejecutar(QStringLiteral("RELEASE EliminarLibros"));
        throw;
    }
    base().Ejecutar(QStringLiteral("RELEASE EliminarLibros"));
    // The object mirrors a row that no longer exists: nothing of it may reach a later save.
    fila_.reset();
    LimpiarCampos();
}

void clsLibro::GrabarIngresoTodos(qint16 valor) {
    // The value comes first in the list because its placeholder precedes the key condition's.
    base().Ejecutar(QStringLiteral("UPDATE LIBROS SET INGRESOTODOS=? WHERE") + kCondicion,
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
    contribuyente.Inicializar(cuit());
    if (contribuyente.tipopersona() == 0)
        return kFormaPersonaFisica;
    if (contribuyente.formajuridica() != 0)
        return contribuyente.formajuridica();
    if (otrajuridica >= 0)
        return otrajuridica;
    return qint16(base().Valor(QStringLiteral("select OTRAJURIDICA from LIBROS where") + kCondicion,
                             Parametros())
                      .toInt());
}

void clsLibro::EliminarLibros() {
    // Removes entries whose type is not listed for the current legal form. The key parameters come
    // before the form to match the placeholder order.
    base().Ejecutar(QStringLiteral("DELETE FROM detallelibros where") + kCondicion +
                      QStringLiteral(" and tipolibro not in (Select LibroSocietario from "
                                     "SociedadLibros where formajuridica=?)"),
                  Parametros() + QVariantList{ObtenerFormaJuridica()});
}

void clsLibro::BorrarLibros(quint8 opcion) {
    // A nonzero opcion deletes types 13 and 14. Zero deletes 4, 5, 14 and 15.
    const QString tipos = opcion != 0
                              ? QStringLiteral("(TIPOLIBRO=13 OR TIPOLIBRO=14)")
                              : QStringLiteral("(TIPOLIBRO=4 OR TIPOLIBRO=5 OR TIPOLIBRO=14 OR "
                                               "TIPOLIBRO=15)");
    base().Ejecutar(QStringLiteral("DELETE FROM DETALLELIBROS WHERE") + kCondicion +
                      QStringLiteral(" and ") + tipos,
                  Parametros());
}

void clsLibro::ActualizarListadosAutorizados(const QString& nro, const QDate& fecha) {
    // Copies one authorisation number and date into every entry of types 4, 5, 13 and 14.
    base().Ejecutar(QStringLiteral("UPDATE DETALLELIBROS SET Nrorubrica=?, fecharubrica=? WHERE") +
                      kCondicion +
                      QStringLiteral(" and (TIPOLIBRO=4 OR TIPOLIBRO=5 OR TIPOLIBRO=13 OR "
                                     "TIPOLIBRO=14)"),
                  QVariantList{nro, EscribirFecha(fecha)} + Parametros());
}

bool clsLibro::VerExistenciaLibros() const {
    return base().Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE") + kCondicion,
                        Parametros())
               .toInt() > 0;
}

bool clsLibro::Listado(qint16 tipolibro) const {
    return base().Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE") + kCondicion +
                            QStringLiteral(" AND TIPOLIBRO=?"),
                        Parametros() + QVariantList{tipolibro})
               .toInt() > 0;
}

qint16 clsLibro::VerificarLibros() const {
    // The stored flag, not the object's field, decides whether subsidiary types are expected.
    const int guardado =
        base().Valor(QStringLiteral("select SUBDIARIOS from LIBROS where") + kCondicion, Parametros())
            .toInt();
    const bool subdiarios = guardado != 0;
    QSqlQuery tipos = TiposLibro(base(), ObtenerFormaJuridica(), guardado == 1);
    bool falta = false;
    bool subdiario = false;
    // Walks the admissible types in description order. A missing type other than 13 or 14 stops
    // the walk with 0. subdiario ends as whether the last listed type met was 13 or 14.
    while (tipos.next()) {
        const qint16 tipo = qint16(tipos.value(0).toInt());
        const bool esSubdiario = tipo == 13 || tipo == 14;
        if (Listado(tipo)) {
            subdiario = esSubdiario;
        } else if (!esSubdiario) {
            falta = true;
            break;
        }
    }
    // For example, with a stored flag of 0, types 13 and 14 are excluded, so subdiario stays
    // false. The result is 1 exactly when every other admissible type is listed.
    return (!falta && subdiario == subdiarios) ? 1 : 0;
}

bool clsLibro::EsObligatorio(qint16 tipolibro) {
    return tipolibro != 13 && tipolibro != 14;
}

QStringList clsLibro::LibrosFaltantes() const {
    const bool subdiarios =
        base().Valor(QStringLiteral("select SUBDIARIOS from LIBROS where") + kCondicion, Parametros())
            .toInt() == 1;
    QSqlQuery tipos = TiposLibro(base(), ObtenerFormaJuridica(), subdiarios);
    QStringList faltan, subdiariosAdmitidos;
    bool haySubdiario = false;
    while (tipos.next()) {
        const qint16 tipo = qint16(tipos.value(0).toInt());
        const bool listado = Listado(tipo);
        if (EsObligatorio(tipo)) {
            if (!listado)
                faltan << tipos.value(1).toString();
        } else {
            subdiariosAdmitidos << tipos.value(1).toString();
            haySubdiario = haySubdiario || listado;
        }
    }
    // Subsidiary books count as one requirement, met by any of them. Two admitted subsidiaries
    // named X and Y that are both missing give one item, "X o Y".
    if (subdiarios && !haySubdiario && !subdiariosAdmitidos.isEmpty())
        faltan << subdiariosAdmitidos.join(QStringLiteral(" o "));
    return faltan;
}

QString clsLibro::ConFaltantes(const QString& texto) const {
    const QStringList faltan = LibrosFaltantes();
    if (faltan.isEmpty())
        return texto;
    // For example, texto "T" with missing "A" and "B" gives "T Faltan: A; B.".
    return texto + QStringLiteral(" Faltan: ") + faltan.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

QSqlQuery clsLibro::CargarOtrasFormas(plataforma::Conexion& base) {
    return base.Ejecutar(QStringLiteral("SELECT * FROM OTRASFORMASJURIDICAS"));
}

QSqlQuery clsLibro::TiposLibro(plataforma::Conexion& base, qint16 formajuridica,
                               bool conSubdiarios) {
    // Each admissible type once, as CODIGO and DESCRIPCION, for the given form.
    QString sql = QStringLiteral(
        "SELECT DISTINCT SociedadLibros.LIBROSOCIETARIO AS CODIGO, LibrosSocietarios.DESCRIPCION "
        "FROM SociedadLibros INNER JOIN LibrosSocietarios ON SociedadLibros.LIBROSOCIETARIO = "
        "LibrosSocietarios.CODIGO WHERE SociedadLibros.FORMAJURIDICA=?");
    if (!conSubdiarios)
        sql += QStringLiteral(" AND sociedadlibros.librosocietario <> 13 And "
                              "sociedadlibros.librosocietario <> 14");
    sql += QStringLiteral(" ORDER BY Descripcion");
    return base.Ejecutar(sql, {formajuridica});
}

bool clsLibro::AdmiteSubdiarios(plataforma::Conexion& base, qint16 formajuridica) {
    // True when the form lists book type 5 or 8. ChequearSubDiario in clsDetalleLibros documents
    // the same rule.
    return base.Valor(QStringLiteral("SELECT count(*) FROM SociedadLibros WHERE "
                                     "FORMAJURIDICA=? AND (LIBROSOCIETARIO=5 OR "
                                     "LIBROSOCIETARIO=8)"),
                      {formajuridica})
               .toInt() > 0;
}
