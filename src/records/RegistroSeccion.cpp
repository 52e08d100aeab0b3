/*
 * Builds the shared section-record SQL from the table name and the column list that Esquema gave
 * at construction, and sends it through the connection that Inicializar keeps, so Inicializar must
 * run before any other call or base() throws. A row is known only by its rowid in fila_.
 * PrimeraFila searches under the keys of conjunto_, while Insertar writes the keys of clave_.
 * Nombres both orders the given values by the column list and rejects unknown names, and Ordenados
 * binds the values in that same order, so placeholders and parameters line up.
 */
#include "records/RegistroSeccion.h"

#include "platform/ErrorBase.h"
#include "records/Esquema.h"

// tabla_ is declared before columnas_, so it already holds the moved name when the empty-descrita
// fallback reads it; e.g. RegistroSeccion("DETALLELIBROS") asks Esquema for "DETALLELIBROS".
RegistroSeccion::RegistroSeccion(QString tabla, const QString& descrita)
    : tabla_(std::move(tabla)), columnas_(Esquema::Columnas(descrita.isEmpty() ? tabla_ : descrita)) {}

void RegistroSeccion::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    base_ = &base;
    clave_ = clave;
    conjunto_ = clave;
    // Clearing the row and the flag keeps a row of the previous declaration from being edited or
    // deleted under the new keys.
    fila_.reset();
    modificar_ = false;
}

bool RegistroSeccion::InicializarPrimeraFila(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    Inicializar(base, clave);
    fila_ = PrimeraFila();
    return fila_.has_value();
}

void RegistroSeccion::GrabarFila(const QVariantHash& valores) {
    if (modificar_) {
        // The flag is cleared before Actualizar, so if that throws 3021 the next save adds a row
        // instead of trying the edit again.
        modificar_ = false;
        Actualizar(valores);
    } else {
        fila_ = Insertar(valores);
    }
    // The set's first row becomes current again (the row just added when the set was empty).
    if (const auto primera = PrimeraFila())
        fila_ = primera;
}

plataforma::Conexion& RegistroSeccion::base() const {
    if (!base_)
        throw plataforma::ErrorBase(0, QStringLiteral("La base de datos no está abierta."));
    return *base_;
}

std::optional<qint64> RegistroSeccion::PrimeraFila() const {
    // The key condition is bound with the four values of conjunto_, not clave_. A Null result
    // means no row matched and becomes nullopt.
    const QVariant v = base().Valor(QStringLiteral("SELECT rowid FROM %1 WHERE").arg(tabla_) +
                                        ClaveDDJJ::Condicion() +
                                        QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                    conjunto_.Parametros());
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

qint64 RegistroSeccion::FilaActual() const {
    if (!fila_)
        throw plataforma::ErrorBase(kSinFilaActual, QStringLiteral("No hay un registro actual."));
    return *fila_;
}

QSqlQuery RegistroSeccion::LeerFila(qint64 fila) const {
    // Only the rowid filters here, so the keys are not checked; columns come in Esquema's order.
    return base().Ejecutar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                               .arg(columnas_.join(QStringLiteral(", ")), tabla_),
                           {fila});
}

QStringList RegistroSeccion::Nombres(const QVariantHash& valores) const {
    QStringList nombres;
    for (const QString& c : columnas_)
        if (valores.contains(c))
            nombres << c;
    // Only a count mismatch can mean a name outside the list, so the common case skips the search;
    // e.g. keys {A, X} with columns A, B give nombres [A], and X throws.
    if (nombres.size() != valores.size())
        for (auto it = valores.keyBegin(); it != valores.keyEnd(); ++it)
            if (!columnas_.contains(*it))
                throw plataforma::ErrorBase(
                    0, QStringLiteral("La columna %1 no es de la tabla %2.").arg(*it, tabla_));
    return nombres;
}

QVariantList RegistroSeccion::Ordenados(const QVariantHash& valores, const QStringList& nombres) {
    QVariantList r;
    r.reserve(nombres.size());
    for (const QString& n : nombres)
        r << valores.value(n);
    return r;
}

qint64 RegistroSeccion::Insertar(const QVariantHash& valores) {
    const QStringList nombres = Nombres(valores);
    // The key columns go first to match clave_.Parametros(), then the data values in nombres
    // order; with the four key values and two data columns the statement has six placeholders.
    const QStringList todas = Esquema::ColumnasClave() + nombres;
    const QSqlQuery q =
        base().Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabla_, todas.join(QStringLiteral(", ")),
                                 QStringList(todas.size(), QStringLiteral("?"))
                                     .join(QStringLiteral(", "))),
                        clave_.Parametros() + Ordenados(valores, nombres));
    // The id of the inserted row, used as the rowid that fila_ holds.
    return q.lastInsertId().toLongLong();
}

int RegistroSeccion::Actualizar(const QVariantHash& valores) {
    const QStringList nombres = Nombres(valores);
    // Joining with "=?, " before the template's own "=?" gives e.g. "SET A=?, B=? WHERE rowid=?",
    // with the rowid bound last.
    return base().Ejecutar(QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=?")
                        .arg(tabla_, nombres.join(QStringLiteral("=?, "))),
                    Ordenados(valores, nombres) + QVariantList{FilaActual()})
        .numRowsAffected();
}

void RegistroSeccion::EliminarFila() {
    base().Ejecutar(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(tabla_), {FilaActual()});
    fila_.reset();
    modificar_ = false;
}

QDate RegistroSeccion::LeerFecha(const QVariant& v) {
    // left(10) keeps only the date part of text such as "YYYY-MM-DD hh:mm:ss"; text that does not
    // parse also gives an invalid QDate.
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariant RegistroSeccion::EscribirFecha(const QDate& d) {
    // An invalid date is written as a null string variant, so the column stores Null, which
    // LeerFecha turns back into a null QDate.
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}
