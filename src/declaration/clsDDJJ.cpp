/*
 * Keeps a taxpayer's declarations in the DDJJ table, one row per period and balance type, on top
 * of RegistroSeccion, which holds the connection, the CUIT and the columns. Buscar loads a row and
 * remembers its rowid. Grabar then updates that row when modificar_ is set, or inserts a new one.
 * Eliminar deletes the row together with every section table's rows and the review table's rows
 * for its key, in one transaction. ValidarDatosObjeto checks entered values before a save: on an
 * edit against the report's date, on a new row against duplicates and the per-type limits.
 */
#include "declaration/clsDDJJ.h"

#include "platform/ErrorBase.h"
#include "declaration/ReglaSecciones.h"
#include "records/Revision.h"
#include "report_books/clsInforme.h"

using plataforma::ErrorBase;

namespace {

// An absent moment is stored as a null of string type; any other is stored as text in the format
// Buscar parses back.
QVariant TextoMomento(const QDateTime& m) {
    return m.isNull() ? QVariant(QMetaType::fromType<QString>())
                      : m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Reads the first column as an integer code and the second as its description, in the order the
// query returns them.
QList<clsDDJJ::Codigo> Codigos(plataforma::Conexion& base, const QString& sql) {
    QList<clsDDJJ::Codigo> lista;
    QSqlQuery q = base.Ejecutar(sql);
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

// One error shared by every operation that needs a loaded row and has none.
ErrorBase SinRegistroActual() {
    return ErrorBase(3021, QStringLiteral("No hay ninguna Declaración Jurada seleccionada."));
}

} // namespace

clsDDJJ::clsDDJJ() : RegistroSeccion(QStringLiteral("DDJJ")) {}

void clsDDJJ::Inicializar(plataforma::Conexion& base, const QString& lcuit) {
    RegistroSeccion::Inicializar(base, ClaveDDJJ{lcuit});
}

clsDDJJ::Consulta clsDDJJ::CargarData() const {
    return {QStringLiteral("SELECT DDJJ.PERIODO, TIPOBALANCE.DESCRIPCION, DDJJ.SECUENCIA, "
                           "DDJJ.TIPOBALANCE "
                           "FROM DDJJ INNER JOIN TIPOBALANCE ON DDJJ.TIPOBALANCE = "
                           "TIPOBALANCE.TIPOBALANCE "
                           "where CUIT=? ORDER BY DDJJ.PERIODO DESC,TIPOBALANCE.DESCRIPCION"),
            {cuit()}};
}

QList<clsDDJJ::Codigo> clsDDJJ::CargarTipoBalance(plataforma::Conexion& base) {
    return Codigos(base, QStringLiteral("SELECT TIPOBALANCE, DESCRIPCION FROM TIPOBALANCE"));
}

QList<clsDDJJ::Codigo> clsDDJJ::CargarSecuencia(plataforma::Conexion& base) {
    return Codigos(base, QStringLiteral("SELECT CODIGO, DESCRIPCION from SECUENCIA"));
}

// modificar_ is cleared before the search, so the next Grabar inserts unless it is set again. When
// no row matches, fila_ and the fields keep their previous values. When the key repeats, only the
// lowest rowid is read.
bool clsDDJJ::Buscar(qint32 lperiodo, quint8 ltipobalance) {
    modificar_ = false;
    QSqlQuery q = base().Ejecutar(
        QStringLiteral("SELECT rowid AS fila, PERIODO, SECUENCIA, TIPOBALANCE, %1 FROM DDJJ "
                       "WHERE CUIT=? AND PERIODO=? AND TIPOBALANCE=? ORDER BY rowid LIMIT 1")
            .arg(columnas().join(u", ")),
        {cuit(), lperiodo, ltipobalance});
    if (!q.next())
        return false;
    fila_ = q.value(QStringLiteral("fila")).toLongLong();
    setPeriodo(q.value(QStringLiteral("PERIODO")).toInt());
    setSecuencia(static_cast<qint16>(q.value(QStringLiteral("SECUENCIA")).toInt()));
    setTipobalance(static_cast<quint8>(q.value(QStringLiteral("TIPOBALANCE")).toUInt()));
    numeroBalance_ = static_cast<qint16>(q.value(QStringLiteral("NUMEROBALANCE")).toInt());
    fechaEstados_ = LeerFecha(q.value(QStringLiteral("ESTADOSCONTABLES")));
    email_ = q.value(QStringLiteral("EMAIL")).toString();
    fechaDesde_ = LeerFecha(q.value(QStringLiteral("FECHADESDE")));
    const QVariant hora = q.value(QStringLiteral("HORA"));
    // A null HORA leaves an invalid moment, which TextoMomento writes back as null.
    hora_ = hora.isNull() ? QDateTime()
                          : QDateTime::fromString(hora.toString(),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return true;
}

void clsDDJJ::Grabar() {
    // FECHADESDE only when it is not the zero date; HORA only on a new row.
    QVariantHash valores{{QStringLiteral("NUMEROBALANCE"), numeroBalance_},
                         {QStringLiteral("ESTADOSCONTABLES"), EscribirFecha(fechaEstados_)},
                         {QStringLiteral("EMAIL"), email_}};
    if (!fechaDesde_.isNull())
        valores.insert(QStringLiteral("FECHADESDE"), EscribirFecha(fechaDesde_));
    // modificar_ is cleared before the update, so it does not survive a failure. A missing row
    // raises the no-declaration error, and so does an update that touches anything other than
    // exactly one row.
    if (modificar_) {
        modificar_ = false;
        if (!fila_ || Actualizar(valores) != 1)
            throw SinRegistroActual();
        return;
    }
    // Only a new row gets HORA. Its rowid becomes the current row, so a later edit updates it.
    valores.insert(QStringLiteral("HORA"), TextoMomento(hora_));
    fila_ = Insertar(valores);
}

void clsDDJJ::Eliminar() {
    if (!fila_)
        throw SinRegistroActual();
    // The key is taken before the delete, because each section table is emptied by it rather than
    // by rowid.
    const ClaveDDJJ k = clave();
    base().Transaccion([&] {
        base().Ejecutar(QStringLiteral("DELETE FROM DDJJ WHERE rowid=?"), {*fila_});
        for (const QString& tabla : Secciones::Tablas() + QStringList{Revision::kTabla})
            base().Ejecutar(QStringLiteral("DELETE FROM %1 WHERE").arg(tabla) +
                                ClaveDDJJ::Condicion(),
                            k.Parametros());
    });
    // After the delete there is no current row, so Grabar in edit mode or another Eliminar raises
    // the no-declaration error.
    fila_.reset();
    modificar_ = false;
}

bool clsDDJJ::ExisteBalance(qint32 lperiodo, quint8 ltipobalance) const {
    return !base()
                .Valor(QStringLiteral("SELECT 1 FROM DDJJ WHERE CUIT=? AND PERIODO=? AND "
                                       "TIPOBALANCE=? LIMIT 1"),
                        {cuit(), lperiodo, ltipobalance})
                .isNull();
}

// Balance type 3 allows two declarations per CUIT; every other type allows one. Example: two rows
// of type 3 give 2 >= 2, so the type is full; one row of type 2 gives 1 >= 1, also full.
bool clsDDJJ::TipoBalanceCompleto(quint8 ltipobalance) const {
    const int cantidad = base()
                             .Valor(QStringLiteral("SELECT count(*) FROM DDJJ WHERE CUIT=? AND "
                                                    "TIPOBALANCE=?"),
                                     {cuit(), ltipobalance})
                             .toInt();
    return cantidad >= (ltipobalance == 3 ? 2 : 1);
}

// Returns the message to show, or an empty string when the values pass. On an edit, only the
// report's date is checked: the financial statements' date may equal it but not follow it.
QString clsDDJJ::ValidarDatosObjeto(qint32 lperiodo, quint8 ltipobalance,
                                    const QDate& lestadocontable) const {
    if (modificar_) {
        clsInforme informe;
        // Without a report for this declaration there is nothing to compare.
        if (!informe.Inicializar(base(), clave()))
            return {};
        // A report without its date has nothing to compare with.
        if (informe.fechainforme().isNull() || lestadocontable <= informe.fechainforme())
            return {};
        return QStringLiteral("La fecha de los Estados Contables no puede ser mayor\r\n"
                              "a la fecha del Dictamen o Certificación ingresada.");
    }
    if (ExisteBalance(lperiodo, ltipobalance))
        return QStringLiteral("El Balance que intenta ingresar ya existe.");
    // Only types 2 and 3 have a message here; a full count of any other type passes.
    if (TipoBalanceCompleto(ltipobalance)) {
        if (ltipobalance == 2)
            return QStringLiteral("Ya existe un Balance Inicial ingresado.");
        if (ltipobalance == 3)
            return QStringLiteral("Ya existen 2 Balances Irregulares ingresados.");
    }
    return {};
}

// True when the declaration has no books row, the row records no legal form, or the recorded form
// equals grupo. False only when a different form is recorded.
bool clsDDJJ::ObtenerVerificacion(quint8 grupo) const {
    QSqlQuery q = base().Ejecutar(QStringLiteral("Select formajuridica from libros where") +
                                          ClaveDDJJ::Condicion(),
                                      clave().Parametros());
    if (!q.next())
        return true;
    return q.value(0).isNull() || q.value(0).toInt() == grupo;
}
