/*
 * Lists every declaration with its due date and state, for a due-date view. Listar reads the
 * host's taxpayers and the generated-file situations once each, then every declaration with its
 * descriptions, report due date and cached state in one query. Rows whose cached state no longer
 * matches are worked out again by the section rules inside one transaction and written back;
 * generated files then override the state, and the rows are sorted by due date. Pasa filters the
 * result by state and by days left.
 */
#include "printing/Vencimientos.h"

#include "declaration/ReglaSecciones.h"
#include "platform/Conexion.h"
#include "platform/ErrorBase.h"
#include "records/clsContribuyente.h"
#include "submission/ArchivosGenerados.h"

#include <QHash>
#include <QSqlQuery>
#include <map>
#include <memory>

namespace Vencimientos {

namespace {

QDate Fecha(const QVariant& v) {
    // Keeps the first ten characters, so a stored date with a time still parses as an ISO date;
    // null or unparsable text gives an invalid QDate.
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

struct Anfitrion {
    QString nombre;
    // Example: legal form 3 and person type 2 give 32.
    qint64 forma = 0; // the legal form and the person type: what the rules read of it
};

// The host's taxpayers of the listed CUITs, in one reading; none when it cannot be read.
QHash<QString, Anfitrion> LeerAnfitrion() {
    // An ErrorBase while opening or reading ends the read with what was gathered so far, possibly
    // nothing; rows without a description are skipped, so those CUITs count as unknown.
    QHash<QString, Anfitrion> r;
    try {
        plataforma::ConexionPtr koru = plataforma::Conexion::Abrir(
            clsContribuyente::RutaHost(QStringLiteral("koru.mdb")),
            plataforma::Conexion::Modo::SoloLectura);
        QSqlQuery q = koru->Ejecutar(
            QStringLiteral("SELECT cuit, descrip, formajuridica, tipopersona FROM contribs"));
        while (q.next())
            if (!q.value(1).isNull())
                r.insert(q.value(0).toString(),
                         {q.value(1).toString(),
                          q.value(2).toLongLong() * 10 + q.value(3).toLongLong()});
    } catch (const plataforma::ErrorBase&) {
    }
    return r;
}

// The sections' state by their rules; without the taxpayer, a section that holds data counts
// as incomplete.
Estado PorReglas(plataforma::Conexion& base, const ClaveDDJJ& clave,
                 const clsContribuyente* contribuyente) {
    // A rule that throws makes its section incomplete; without the taxpayer, a section is
    // incomplete when its first table has a row for the key, and empty otherwise.
    bool alguna = false, todas = true;
    for (const Secciones::Seccion& s : Secciones::Todas()) {
        Secciones::Estado e = Secciones::Estado::Vacia;
        if (contribuyente) {
            try {
                e = ReglaSecciones::EstadoDe(base, clave, *contribuyente, s.clave);
            } catch (const plataforma::ErrorBase&) {
                e = Secciones::Estado::Incompleta;
            }
        } else if (!base.Valor(QStringLiteral("SELECT 1 FROM %1 WHERE").arg(s.tablas.first()) +
                                   ClaveDDJJ::Condicion() + QStringLiteral(" LIMIT 1"),
                               clave.Parametros())
                        .isNull()) {
            e = Secciones::Estado::Incompleta;
        }
        alguna = alguna || e != Secciones::Estado::Vacia;
        todas = todas && e == Secciones::Estado::Completa;
    }
    // Completa only when every section is complete; otherwise Incompleta if any section is not
    // empty, and Vacia when all are empty.
    return todas ? Estado::Completa : alguna ? Estado::Incompleta : Estado::Vacia;
}

} // namespace

QString Texto(Estado e) {
    switch (e) {
    case Estado::Vacia:
        return QStringLiteral("vacía");
    case Estado::Incompleta:
        return QStringLiteral("incompleta");
    case Estado::Completa:
        return QStringLiteral("completa");
    case Estado::Generada:
        return QStringLiteral("generada");
    case Estado::Modificada:
        return QStringLiteral("modificada después de generar");
    }
    // Reached only for a value outside the five named ones.
    return {};
}

QString Fila::Contribuyente() const {
    return nombre.isEmpty()
               ? QStringLiteral("CUIT %1 (no figura en la base de contribuyentes)").arg(cuit)
               : nombre;
}

bool Pasa(const Fila& f, std::optional<Estado> estado, int dias) {
    if (estado && f.estado != *estado)
        return false;
    // A positive dias keeps only rows due within that many days, today included; rows overdue or
    // without a due date drop out. Example: with dias 30, a row due in 12 days passes and one 3
    // days overdue does not. Zero or less turns this filter off.
    if (dias > 0 && (!f.vencimiento.isValid() || f.dias < 0 || f.dias > dias))
        return false;
    return true;
}

QList<Fila> Listar(plataforma::Conexion& base, const QDate& hoy) {
    const QHash<QString, Anfitrion> anfitrion = LeerAnfitrion();
    const QHash<QString, ArchivosGenerados::Situacion> situaciones =
        ArchivosGenerados::Situaciones(base);
    // The LEFT JOINs keep every declaration: a missing description, report or cache row gives
    // NULL, and COALESCE makes a missing change count 0.
    QSqlQuery q = base.Ejecutar(QStringLiteral(
        "SELECT d.CUIT, d.PERIODO, d.SECUENCIA, d.TIPOBALANCE, s.DESCRIPCION, t.DESCRIPCION, "
        "d.ESTADOSCONTABLES, i.FECHAVENCI, COALESCE(c.CAMBIOS, 0), c.ESTADO, c.ESTADOCAMBIOS, "
        "c.ESTADOFORMA, c.ESTADOLEIDO FROM DDJJ d "
        "LEFT JOIN SECUENCIA s ON s.CODIGO = d.SECUENCIA "
        "LEFT JOIN TIPOBALANCE t ON t.TIPOBALANCE = d.TIPOBALANCE "
        "LEFT JOIN INFORME i ON i.CUIT = d.CUIT AND i.PERIODO = d.PERIODO AND "
        "i.SECUENCIA = d.SECUENCIA AND i.TIPOBALANCE = d.TIPOBALANCE "
        "LEFT JOIN CAMBIOSDDJJ c ON c.CUIT = d.CUIT AND c.PERIODO = d.PERIODO AND "
        "c.SECUENCIA = d.SECUENCIA AND c.TIPOBALANCE = d.TIPOBALANCE"));
    // Rows needing work are kept by index into filas, which keeps growing while the query is read.
    struct Pendiente {
        int fila;
        qint64 cambios;
        qint64 forma;
    };
    QList<Fila> filas;
    QList<Pendiente> pendientes;
    QHash<qint64, QDate> oficiales; // by check digit and closing (digit * 1000000 + yyyymm)
    while (q.next()) {
        Fila f;
        f.cuit = q.value(0).toString();
        f.periodo = q.value(1).toInt();
        f.secuencia = qint16(q.value(2).toInt());
        f.tipobalance = qint16(q.value(3).toInt());
        f.secuenciaTexto = q.value(4).toString();
        f.balanceTexto = q.value(5).toString();
        const auto host = anfitrion.constFind(f.cuit);
        const qint64 forma = host != anfitrion.cend() ? host->forma : -1;
        if (host != anfitrion.cend())
            f.nombre = host->nombre;
        f.vencimiento = Fecha(q.value(7));
        if (!f.vencimiento.isValid()) {
            const QDate cierre = Fecha(q.value(6));
            if (cierre.isValid()) {
                // The CUIT's last character, or 0 when it is empty or not a digit, with the
                // closing's year and month, forms the key. Example: digit 7 and a closing in month
                // 12 of year Y give 7000000 + Y * 100 + 12.
                const int digito = f.cuit.isEmpty() ? 0 : qMax(0, f.cuit.back().digitValue());
                const qint64 llave = digito * 1000000LL + cierre.year() * 100 + cierre.month();
                auto it = oficiales.find(llave);
                // Each key is queried once; a closing with no official date caches an invalid
                // date, so it is not asked again either.
                if (it == oficiales.end())
                    it = oficiales.insert(
                        llave, Fecha(base.Valor(QStringLiteral("SELECT VENCIMIENTO FROM "
                                                               "VENCIMIENTOS WHERE DIGITOVERIF=? "
                                                               "AND CIERREESTADOS=?"),
                                                {digito, cierre.year() * 100 + cierre.month()})));
                f.vencimiento = *it;
                // True only when the due date came from the official table rather than from the
                // report.
                f.oficial = f.vencimiento.isValid();
            }
        }
        // Negative when overdue; 0 with no due date, which Pasa tells apart by the date's
        // validity.
        f.dias = f.vencimiento.isValid() ? hoy.daysTo(f.vencimiento) : 0;
        const qint64 cambios = q.value(8).toLongLong();
        // The cached state counts only when marked as read (1) and stamped with the current change
        // count and the taxpayer's current form, which is -1 when the host does not know the CUIT;
        // the stored value is clamped to 0..2 before the cast.
        if (q.value(12).toInt() == 1 && q.value(10).toLongLong() == cambios &&
            q.value(11).toLongLong() == forma)
            f.estado = static_cast<Estado>(qBound(0, q.value(9).toInt(), 2));
        else
            pendientes << Pendiente{int(filas.size()), cambios, forma};
        filas << f;
    }
    // What changed since it was last worked out, by the rules, and kept for the next time.
    if (!pendientes.isEmpty()) {
        std::map<QString, std::unique_ptr<clsContribuyente>> contribuyentes;
        // Every recomputed state is written inside one transaction.
        base.Transaccion([&] {
            for (const Pendiente& p : pendientes) {
                Fila& f = filas[p.fila];
                const ClaveDDJJ clave{f.cuit, f.periodo, f.secuencia, f.tipobalance};
                auto it = contribuyentes.find(f.cuit);
                // Each CUIT's taxpayer is loaded once and reused for its other declarations; a
                // CUIT the host does not know, or one whose load throws, gets null, so PorReglas
                // falls back to whether sections hold data.
                if (it == contribuyentes.end()) {
                    std::unique_ptr<clsContribuyente> c;
                    if (!f.nombre.isEmpty()) {
                        try {
                            c = std::make_unique<clsContribuyente>();
                            c->Inicializar(f.cuit);
                        } catch (const plataforma::ErrorBase&) {
                            c.reset();
                        }
                    }
                    it = contribuyentes.emplace(f.cuit, std::move(c)).first;
                }
                f.estado = PorReglas(base, clave, it->second.get());
                // A new row also stores CAMBIOS; an existing row keeps its count and gets the new
                // state stamped with the change count and form it was worked out for.
                base.Ejecutar(
                    QStringLiteral("INSERT INTO CAMBIOSDDJJ (CUIT, PERIODO, SECUENCIA, "
                                   "TIPOBALANCE, CAMBIOS, ESTADO, ESTADOCAMBIOS, ESTADOFORMA, "
                                   "ESTADOLEIDO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1) ON CONFLICT "
                                   "(CUIT, PERIODO, SECUENCIA, TIPOBALANCE) DO UPDATE SET "
                                   "ESTADO = excluded.ESTADO, ESTADOCAMBIOS = excluded.ESTADOCAMBIOS, "
                                   "ESTADOFORMA = excluded.ESTADOFORMA, ESTADOLEIDO = 1"),
                    clave.Parametros() + QVariantList{p.cambios, int(f.estado), p.cambios,
                                                      p.forma});
            }
        });
    }
    // A generated file overrides the worked-out state: Modificada when its situation says so,
    // Generada otherwise.
    for (Fila& f : filas) {
        const auto s = situaciones.constFind(
            ArchivosGenerados::Llave(f.cuit, f.periodo, f.secuencia, f.tipobalance));
        if (s != situaciones.cend())
            f.estado = s->estado == ArchivosGenerados::Estado::Modificada ? Estado::Modificada
                                                                          : Estado::Generada;
    }
    // Rows with a due date come first, earliest first; ties and rows without a date follow the
    // declaration key, and stable_sort keeps query order for equal keys.
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
        if (a.vencimiento.isValid() != b.vencimiento.isValid())
            return a.vencimiento.isValid();
        if (a.vencimiento != b.vencimiento)
            return a.vencimiento < b.vencimiento;
        return std::tie(a.cuit, a.periodo, a.secuencia, a.tipobalance) <
               std::tie(b.cuit, b.periodo, b.secuencia, b.tipobalance);
    });
    return filas;
}

} // namespace Vencimientos
