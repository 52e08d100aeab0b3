/*
 * Copies the chosen sections of one of a taxpayer's declarations into another. Each section's
 * tables and copy options come from its entry in Secciones: the fields left out, a check that
 * refuses the copy, a notice, a completion step and a review text. A caller lists the other
 * declarations with OtrasDDJJ and shows each section's state, Impedimento and Observacion before
 * calling Copiar. Copiar checks every chosen section, then replaces the destination's rows table
 * by table in one transaction and marks each section for review. A section counts as holding data
 * only when its first table has a row for the key.
 */
#include "declaration/clsCopiarDatos.h"

#include "platform/Conexion.h"
#include "records/Esquema.h"
#include "records/Revision.h"
#include "records/clsContribuyente.h"

#include <QSqlQuery>

#include <cerrno>

using ::Secciones::De;
using plataforma::Conexion;

// The list is built from Secciones::Todas() on the first call and kept, so sections added to
// Todas() after that call never appear here.
const QList<clsCopiarDatos::Seccion>& clsCopiarDatos::Secciones() {
    static const QList<Seccion> todas = [] {
        QList<Seccion> ids;
        for (const ::Secciones::Seccion& s : ::Secciones::Todas())
            ids << s.clave;
        return ids;
    }();
    return todas;
}

QString clsCopiarDatos::Nombre(const Seccion& s) {
    return De(s).titulo;
}

// The switch covers the three states; the empty string after it is reached only for a value
// outside them.
QString clsCopiarDatos::TextoEstado(Estado e) {
    switch (e) {
    case Estado::Vacia:
        return QStringLiteral("vacía");
    case Estado::Completa:
        return QStringLiteral("completa");
    case Estado::Incompleta:
        return QStringLiteral("incompleta");
    }
    return {};
}

clsCopiarDatos::clsCopiarDatos(Conexion& bd, quint8 grupo) : bd_(bd), grupo_(grupo) {}

// Keeps every declaration of the destination's CUIT except the destination itself, compared by its
// full parameter list. Rows come newest period first, then highest sequence, then by balance type.
QList<ClaveDDJJ> clsCopiarDatos::OtrasDDJJ(const ClaveDDJJ& destino) const {
    QList<ClaveDDJJ> lista;
    QSqlQuery q = bd_.Ejecutar(QStringLiteral("SELECT PERIODO, SECUENCIA, TIPOBALANCE FROM DDJJ "
                                              "WHERE CUIT=? ORDER BY PERIODO DESC, SECUENCIA DESC, "
                                              "TIPOBALANCE"),
                               {destino.cuit});
    while (q.next()) {
        ClaveDDJJ k{destino.cuit, q.value(0).toInt(), static_cast<qint16>(q.value(1).toInt()),
                    static_cast<qint16>(q.value(2).toInt())};
        if (k.Parametros() != destino.Parametros())
            lista << k;
    }
    return lista;
}

// One row with the declaration's key is enough; a null result is read as no row.
bool clsCopiarDatos::Existe(const QString& tabla, const ClaveDDJJ& clave) const {
    return !bd_.Valor(QStringLiteral("SELECT 1 FROM %1 WHERE").arg(tabla) + ClaveDDJJ::Condicion() +
                          QStringLiteral(" LIMIT 1"),
                      clave.Parametros())
                .isNull();
}

// A section with no row in its first table is empty without asking the rule. Otherwise the
// taxpayer is loaded from the CUIT and the rule decides. A failure there counts as incomplete, so
// a section holding rows is never reported as empty.
clsCopiarDatos::Estado clsCopiarDatos::EstadoSeccion(const ClaveDDJJ& k, const Seccion& s) const {
    if (!Existe(De(s).tablas.first(), k))
        return Estado::Vacia;
    try {
        clsContribuyente contribuyente;
        contribuyente.Inicializar(k.cuit);
        return ReglaSecciones::EstadoDe(bd_, k, contribuyente, s);
    } catch (const plataforma::ErrorBase&) {
        return Estado::Incompleta;
    }
}

// Missing source data is checked first. Then the section's own check runs, when it has one, with
// the group given at construction.
QString clsCopiarDatos::Impedimento(const ClaveDDJJ& origen, const Seccion& s) const {
    if (!Existe(De(s).tablas.first(), origen))
        return QStringLiteral("No tiene datos en la DDJJ de origen.");
    const auto& impedimento = De(s).copia.impedimento;
    return impedimento ? impedimento(bd_, origen, grupo_) : QString();
}

// A section that cannot be copied gets no note, so its refusal is shown alone. removeAll drops an
// empty notice so the join adds no stray space.
QString clsCopiarDatos::Observacion(const ClaveDDJJ& origen, const ClaveDDJJ& destino,
                                    const Seccion& s) const {
    if (!Impedimento(origen, s).isEmpty())
        return {};
    QStringList notas;
    if (const auto& aviso = De(s).copia.aviso)
        notas << aviso(bd_, destino);
    notas.removeAll(QString());
    if (EstadoSeccion(origen, s) == Estado::Incompleta)
        notas << QStringLiteral("Está incompleta en la DDJJ de origen: se copia como está.");
    return notas.join(QLatin1Char(' '));
}

QString clsCopiarDatos::QueRevisar(const ClaveDDJJ& destino, const Seccion& s) const {
    const auto& revisar = De(s).copia.revisar;
    return revisar ? revisar(bd_, destino) : QString();
}

// Rebuilds the destination's rows of one table from the source's with INSERT ... SELECT. Key
// columns take the destination's values through the leading placeholders, columns in sinCopiar
// become NULL, and every other column copies itself. The destination's parameters are bound first,
// then the source's for the WHERE condition. Example: table T with key columns plus A and B, and
// sinCopiar {B}, gives INSERT INTO T (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, A, B) SELECT ?, ?, ?,
// ?, A, NULL FROM T WHERE ...
void clsCopiarDatos::CopiarTabla(const QString& tabla, const ClaveDDJJ& origen,
                                 const ClaveDDJJ& destino, const QStringList& sinCopiar) {
    QStringList columnas, valores;
    // The columns the file's table has, which an older file may lack or order otherwise.
    for (const QString& c : bd_.NombresColumnas(tabla)) {
        // Key columns are skipped because the statement writes them itself from the destination's
        // key.
        if (Esquema::ColumnasClave().contains(c, Qt::CaseInsensitive))
            continue;
        columnas << c;
        valores << (sinCopiar.contains(c, Qt::CaseInsensitive) ? QStringLiteral("NULL") : c);
    }
    // The destination's rows go first, so a table with no source rows ends up empty in the
    // destination.
    bd_.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE").arg(tabla) + ClaveDDJJ::Condicion(),
                 destino.Parametros());
    // Each list starts with its own comma, or is empty when the table has only key columns, so the
    // statement stays valid either way.
    const QString lista =
        columnas.isEmpty() ? QString() : QStringLiteral(", ") + columnas.join(QStringLiteral(", "));
    const QString elegidas =
        valores.isEmpty() ? QString() : QStringLiteral(", ") + valores.join(QStringLiteral(", "));
    bd_.Ejecutar(QStringLiteral("INSERT INTO %1 (CUIT, PERIODO, SECUENCIA, TIPOBALANCE%2) "
                                "SELECT ?, ?, ?, ?%3 FROM %1 WHERE")
                         .arg(tabla, lista, elegidas) +
                     ClaveDDJJ::Condicion(),
                 destino.Parametros() + origen.Parametros());
}

void clsCopiarDatos::Copiar(const ClaveDDJJ& origen, const ClaveDDJJ& destino,
                            const QList<Seccion>& secciones) {
    // A source equal to the destination is refused before anything else, since the delete would
    // erase the rows about to be read.
    if (origen.Parametros() == destino.Parametros())
        throw plataforma::ErrorBase(EINVAL, QStringLiteral("La DDJJ de origen es la misma DDJJ."));
    // Every section is checked before the transaction opens, so one refusal leaves the destination
    // untouched.
    for (const Seccion& s : secciones) {
        const QString motivo = Impedimento(origen, s);
        if (!motivo.isEmpty())
            throw plataforma::ErrorBase(EINVAL, Nombre(s) + QStringLiteral(": ") + motivo);
    }
    // enCurso names the section reported in the error message. It starts with a value so the
    // message has a name even when the failure comes before the loop sets it.
    Seccion enCurso = secciones.isEmpty() ? Secciones().first() : secciones.first();
    try {
        bd_.Transaccion([&] {
            for (const Seccion& s : secciones) {
                enCurso = s;
                const ::Secciones::Copia& copia = De(s).copia;
                for (const QString& tabla : De(s).tablas)
                    CopiarTabla(tabla, origen, destino, copia.sinCopiar);
                // The completion step runs once all the section's tables are in the destination.
                if (copia.completar)
                    copia.completar(bd_, destino);
                // The mark is written inside the transaction, so a rolled-back copy leaves no
                // review mark.
                Revision::Marcar(bd_, destino, s);
            }
        });
    } catch (const plataforma::ErrorBase& e) {
        // The statement's text means nothing to the user: the section and the number do.
        throw plataforma::ErrorBase(
            e.numero(), QStringLiteral("Falló la copia de la sección %1 (error %2 de la base de "
                                       "datos).")
                            .arg(Nombre(enCurso))
                            .arg(e.numero()));
    }
}
