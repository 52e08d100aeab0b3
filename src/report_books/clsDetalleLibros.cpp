/*
 * Manages a declaration's book entries in DETALLELIBROS, one row per book, on top of
 * RegistroSeccion's connection, keys and current rowid. Buscar loads the first matching entry into
 * the member fields and makes it current. Grabar rewrites that entry after Modificar and otherwise
 * adds a new one. Searches and counts use clave(), the keys as the setters leave them. Listado
 * takes each line of the joined CargarData list and maps it back to a full entry by type, or by
 * type and case-folded name, using the first row of each in rowid order, the same one Buscar would
 * pick.
 */
#include "report_books/clsDetalleLibros.h"

#include "report_books/clsLibro.h"

#include "platform/ErrorBase.h"

#include <QHash>
#include <QPair>
#include <cerrno>

namespace {

const QString kCondicion = ClaveDDJJ::Condicion();

// "TIPOLIBRO=?" and, when a name is given, " AND NOMBRELIBRO=?" (names compare without
// regard to case: the column is NOCASE).
QString Criterio(const QString& nombre) {
    // An empty name leaves the name test out, so any book of the type matches; the leading AND
    // follows the key condition.
    return nombre.isEmpty() ? QStringLiteral(" AND TIPOLIBRO=?")
                            : QStringLiteral(" AND TIPOLIBRO=? AND NOMBRELIBRO=?");
}
QVariantList ValoresCriterio(qint16 tipolibro, const QString& nombre) {
    // The values line up with Criterio: only the type, or the type and the name.
    return nombre.isEmpty() ? QVariantList{tipolibro} : QVariantList{tipolibro, nombre};
}

// A name as the NOCASE collation compares it: only the ASCII letters fold.
QString SinCaso(const QString& nombre) {
    QString r = nombre;
    // Non-ASCII letters are left alone, so "Ñ" and "ñ" stay distinct, as they do under SQLite's
    // NOCASE.
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return r;
}

template <typename Clave, typename Valor>
const Valor* Hallado(const QHash<Clave, Valor>& h, const Clave& clave) {
    const auto i = h.constFind(clave);
    // The pointer points into the hash and stays valid only while the hash is unchanged.
    return i == h.constEnd() ? nullptr : &i.value();
}

} // namespace

clsDetalleLibros::clsDetalleLibros() : RegistroSeccion(QStringLiteral("DETALLELIBROS")) {}

void clsDetalleLibros::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    // This opens no row, so an edit or delete first needs Buscar to make one current.
    RegistroSeccion::Inicializar(base, clave);
}

bool clsDetalleLibros::Buscar(qint16 tipolibro, const QString& nombre) {
    // A search always ends a pending Modificar, found or not; when nothing matches, fila_ and the
    // fields keep their earlier values.
    modificar_ = false;
    // rowid is aliased as fila so it can be read by name alongside the column list.
    QSqlQuery q = base().Ejecutar(
        QStringLiteral("SELECT rowid AS fila, %1 FROM DETALLELIBROS WHERE")
                .arg(columnas().join(QStringLiteral(", "))) +
            kCondicion + Criterio(nombre) + QStringLiteral(" ORDER BY rowid LIMIT 1"),
        clave().Parametros() + ValoresCriterio(tipolibro, nombre));
    if (!q.next())
        return false;
    fila_ = q.value(QStringLiteral("fila")).toLongLong();
    const Libro l = Leer(q);
    tipolibro_ = l.tipolibro;
    nroinventario_ = l.nroinventario;
    nombrelibro_ = l.nombrelibro;
    nrorubrica_ = l.nrorubrica;
    fecharubrica_ = l.fecharubrica;
    ultimofolio_ = l.ultimofolio;
    return true;
}

bool clsDetalleLibros::BuscarDuplicados(qint16 tipolibro, const QString& nombre) const {
    // While modifying, only another entry counts: a renamed book may not take the name of
    // one that already exists, and the book itself is no duplicate.
    const bool excluir = modificar_ && fila_;
    QVariantList valores = clave().Parametros() + ValoresCriterio(tipolibro, nombre);
    if (excluir)
        valores << *fila_;
    return base().Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE") + kCondicion +
                            Criterio(nombre) +
                            (excluir ? QStringLiteral(" AND rowid<>?") : QString()),
                        valores)
               .toInt() > 0;
}

void clsDetalleLibros::Grabar() {
    const QVariantHash valores{{QStringLiteral("TIPOLIBRO"), tipolibro_},
                               {QStringLiteral("NROINVENTARIO"), nroinventario_},
                               {QStringLiteral("NOMBRELIBRO"), nombrelibro_},
                               {QStringLiteral("NRORUBRICA"), nrorubrica_},
                               {QStringLiteral("FECHARUBRICA"), EscribirFecha(fecharubrica_)},
                               {QStringLiteral("ULTIMOFOLIO"), ultimofolio_}};
    // Modificar with no current row falls through to an insert, instead of the 3021 that
    // GrabarFila would raise.
    const bool editar = modificar_ && fila_;
    modificar_ = false;
    if (editar)
        Actualizar(valores);
    else
        fila_ = Insertar(valores);
}

void clsDetalleLibros::Eliminar() {
    // With no current row this does nothing.
    if (fila_)
        EliminarFila();
}

bool clsDetalleLibros::TieneLibros() const {
    return base().Valor(QStringLiteral("SELECT count(*) FROM DETALLELIBROS WHERE") + kCondicion,
                        clave().Parametros())
               .toInt() > 0;
}

QString clsDetalleLibros::SentenciaData() const {
    // Sorted by the type's description from LibrosSocietarios; an entry whose type has no row
    // there is left out by the inner join.
    return QStringLiteral("SELECT A.TIPOLIBRO, B.DESCRIPCION, A.ULTIMOFOLIO, A.NOMBRELIBRO "
                          "FROM DETALLELIBROS AS A INNER JOIN LibrosSocietarios AS B ON "
                          "A.TIPOLIBRO = B.CODIGO WHERE A.CUIT=? AND A.PERIODO=? AND "
                          "A.SECUENCIA=? AND A.TIPOBALANCE=? ORDER BY Descripcion");
}

QSqlQuery clsDetalleLibros::CargarData() const {
    return base().Ejecutar(SentenciaData(), ParametrosData());
}

clsDetalleLibros::Libro clsDetalleLibros::Leer(const QSqlQuery& q) {
    Libro l;
    l.tipolibro = qint16(q.value(QStringLiteral("TIPOLIBRO")).toInt());
    l.nroinventario = q.value(QStringLiteral("NROINVENTARIO")).toInt();
    l.nombrelibro = q.value(QStringLiteral("NOMBRELIBRO")).toString();
    l.nrorubrica = q.value(QStringLiteral("NRORUBRICA")).toString();
    l.fecharubrica = LeerFecha(q.value(QStringLiteral("FECHARUBRICA")));
    l.ultimofolio = q.value(QStringLiteral("ULTIMOFOLIO")).toInt();
    return l;
}

QList<clsDetalleLibros::Libro> clsDetalleLibros::Listado() const {
    // The entries by row, the first of each type and of each type and name kept, as Buscar
    // finds them (names compare as the NOCASE column does: ASCII letters without case).
    QHash<qint16, Libro> porTipo;
    QHash<QPair<qint16, QString>, Libro> porNombre;
    QSqlQuery filas = base().Ejecutar(QStringLiteral("SELECT %1 FROM DETALLELIBROS WHERE")
                                              .arg(columnas().join(QStringLiteral(", "))) +
                                          kCondicion + QStringLiteral(" ORDER BY rowid"),
                                      clave().Parametros());
    while (filas.next()) {
        const Libro l = Leer(filas);
        // Rows are read by rowid, so the first entry of each type is the one kept.
        if (!porTipo.contains(l.tipolibro))
            porTipo.insert(l.tipolibro, l);
        // "ACTAS" and "Actas" of type 2 share the key (2, "actas"), so the earlier row wins.
        const QPair<qint16, QString> llave(l.tipolibro, SinCaso(l.nombrelibro));
        if (!porNombre.contains(llave))
            porNombre.insert(llave, l);
    }
    QList<Libro> libros;
    QSqlQuery lista = CargarData();
    while (lista.next()) {
        const qint16 tipo = qint16(lista.value(QStringLiteral("TIPOLIBRO")).toInt());
        const QString nombre = lista.value(QStringLiteral("NOMBRELIBRO")).toString();
        // A line with an empty name maps to the type's first entry, as Buscar does when no name is
        // given.
        const Libro* l =
            nombre.isEmpty() ? Hallado(porTipo, tipo)
                             : Hallado(porNombre, QPair<qint16, QString>(tipo, SinCaso(nombre)));
        // The result keeps CargarData's order; a listed line with no matching row throws ENOENT
        // naming the type.
        if (!l)
            throw plataforma::ErrorBase(
                ENOENT, QStringLiteral("No se encuentra el libro de tipo %1.").arg(tipo));
        libros << *l;
    }
    return libros;
}

QSqlQuery clsDetalleLibros::ListadoLibros() const {
    return base().Ejecutar(
        QStringLiteral("SELECT TIPOLIBRO, DESCRIPCION, ULTIMOFOLIO, NRORUBRICA, FECHARUBRICA, "
                       "ULTIMOFOLIO, NOMBRELIBRO FROM DETALLELIBROS INNER JOIN LibrosSocietarios "
                       "ON DETALLELIBROS.TIPOLIBRO = LibrosSocietarios.CODIGO WHERE "
                       "DETALLELIBROS.CUIT=? AND DETALLELIBROS.PERIODO=? AND "
                       "DETALLELIBROS.SECUENCIA=? AND DETALLELIBROS.TIPOBALANCE=?"),
        clave().Parametros());
}

QSqlQuery clsDetalleLibros::CargarTipoLibro() const {
    clsLibro libro;
    libro.Inicializar(base(), clave());
    // Subdiaries count only when the books record can be opened and its subdiarios value is 1.
    const bool conSubdiarios = libro.AbrirTabla() && libro.subdiarios() == 1;
    return clsLibro::TiposLibro(base(), libro.ObtenerFormaJuridica(), conSubdiarios);
}

bool clsDetalleLibros::ChequearSubDiario() const {
    // The check uses this object's formajuridica_ field, not the taxpayer read from the host.
    return clsLibro::AdmiteSubdiarios(base(), formajuridica_);
}

bool clsDetalleLibros::LlevarListados() const {
    clsLibro libro;
    libro.Inicializar(base(), clave());
    // False when the books record cannot be opened; otherwise true only when it holds an
    // authorisation number.
    return libro.AbrirTabla() && !libro.nroautorizacion().isEmpty();
}
