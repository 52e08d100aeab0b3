#include "declaration/clsCopiarDatos.h"

#include "platform/Conexion.h"
#include "records/clsContribuyente.h"
#include "report_books/clsInforme.h"

#include <QDate>

#include <QSqlQuery>

#include <cerrno>

using plataforma::Conexion;

namespace {

// The tables that make up each section; the first one holds the section's row.
const QStringList& Tablas(clsCopiarDatos::Seccion s) {
    return ::Secciones::De(s).tablas;
}

// What belongs to the source declaration itself and never goes to another one: the report's
// date and its legalisation (another report's), its due date (it depends on the statements'
// closing and the CUIT: recomputed for the destination), and the income-tax return's form
// number and verifier number (another return's).
const QStringList kFechasInforme{QStringLiteral("FECHAINFORME"), QStringLiteral("FECHALEGAL"),
                                 QStringLiteral("FECHAVENCI"), QStringLiteral("MARCAFECHA")};
const QStringList kDeclaracionOtros{QStringLiteral("FORMULARIO"), QStringLiteral("NVERIFICADOR")};

QStringList SinCopiar(clsCopiarDatos::Seccion s) {
    switch (s) {
    case clsCopiarDatos::Seccion::Informe:
        return kFechasInforme;
    case clsCopiarDatos::Seccion::Otros:
        return kDeclaracionOtros;
    default:
        return {};
    }
}

const QStringList kClave{QStringLiteral("CUIT"), QStringLiteral("PERIODO"),
                         QStringLiteral("SECUENCIA"), QStringLiteral("TIPOBALANCE")};

} // namespace

const QList<clsCopiarDatos::Seccion>& clsCopiarDatos::Secciones() {
    static const QList<Seccion> todas = [] {
        QList<Seccion> ids;
        for (const ::Secciones::Seccion& s : ::Secciones::Todas())
            ids << s.id;
        return ids;
    }();
    return todas;
}

QString clsCopiarDatos::Nombre(Seccion s) {
    return ::Secciones::De(s).titulo;
}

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

bool clsCopiarDatos::Existe(const QString& tabla, const ClaveDDJJ& clave) const {
    return !bd_.Valor(QStringLiteral("SELECT 1 FROM %1 WHERE").arg(tabla) + ClaveDDJJ::Condicion() +
                          QStringLiteral(" LIMIT 1"),
                      clave.Parametros())
                .isNull();
}

clsCopiarDatos::Estado clsCopiarDatos::EstadoSeccion(const ClaveDDJJ& k, Seccion s) const {
    if (!Existe(Tablas(s).first(), k))
        return Estado::Vacia;
    try {
        clsContribuyente contribuyente;
        contribuyente.Inicializar(k.cuit);
        return ReglaSecciones::EstadoDe(bd_, k, contribuyente, s);
    } catch (const plataforma::ErrorBase&) {
        return Estado::Incompleta;
    }
}

QDate clsCopiarDatos::Vencimiento(const ClaveDDJJ& destino) const {
    const QDate cierre = QDate::fromString(
        bd_.Valor(QStringLiteral("SELECT ESTADOSCONTABLES FROM DDJJ WHERE") +
                      ClaveDDJJ::Condicion(),
                  destino.Parametros())
            .toString()
            .left(10),
        Qt::ISODate);
    if (!cierre.isValid())
        return {};
    clsInforme informe;
    informe.Inicializar(bd_, destino);
    return QDate::fromString(informe.ObtenerVencimiento(cierre.year() * 100 + cierre.month()),
                             QStringLiteral("dd/MM/yyyy"));
}

QString clsCopiarDatos::Impedimento(const ClaveDDJJ& origen, Seccion s) const {
    if (!Existe(Tablas(s).first(), origen))
        return QStringLiteral("No tiene datos en la DDJJ de origen.");
    if (s == Seccion::Libros) {
        const QVariant grupo = bd_.Valor(QStringLiteral("SELECT FORMAJURIDICA FROM LIBROS WHERE") +
                                             ClaveDDJJ::Condicion(),
                                         origen.Parametros());
        if (!grupo.isNull() && grupo.toInt() != grupo_)
            return QStringLiteral("No se pueden copiar: en la DDJJ de origen se ingresaron con "
                                  "otra forma jurídica.");
    }
    return {};
}

QString clsCopiarDatos::Observacion(const ClaveDDJJ& origen, const ClaveDDJJ& destino,
                                    Seccion s) const {
    if (!Impedimento(origen, s).isEmpty())
        return {};
    QStringList notas;
    if (s == Seccion::Informe) {
        const QDate vence = Vencimiento(destino);
        notas << QStringLiteral("La fecha del informe y la de legalización no se copian: son "
                                "de la DDJJ de origen; deberá ingresarlas.")
              << (vence.isValid()
                      ? QStringLiteral("El vencimiento es el oficial para el cierre de esta "
                                       "DDJJ: %1.")
                            .arg(vence.toString(QStringLiteral("dd/MM/yyyy")))
                      : QStringLiteral("El vencimiento no se copia: no hay fecha oficial para "
                                       "el cierre de esta DDJJ; deberá ingresarlo."));
    }
    if (s == Seccion::Otros)
        notas << QStringLiteral("El Nro. del Formulario del Impto. a las Gcias. y su Nro. "
                                "Verificador no se copian: son de la DDJJ de origen; deberá "
                                "ingresarlos.");
    if (EstadoSeccion(origen, s) == Estado::Incompleta)
        notas << QStringLiteral("Está incompleta en la DDJJ de origen: se copia como está.");
    return notas.join(QLatin1Char(' '));
}

void clsCopiarDatos::CopiarTabla(const QString& tabla, const ClaveDDJJ& origen,
                                 const ClaveDDJJ& destino, const QStringList& sinCopiar) {
    QStringList columnas, valores;
    QSqlQuery info = bd_.Ejecutar(QStringLiteral("PRAGMA table_info(%1)").arg(tabla));
    while (info.next()) {
        const QString c = info.value(1).toString();
        if (kClave.contains(c, Qt::CaseInsensitive))
            continue;
        columnas << c;
        valores << (sinCopiar.contains(c, Qt::CaseInsensitive) ? QStringLiteral("NULL") : c);
    }
    bd_.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE").arg(tabla) + ClaveDDJJ::Condicion(),
                 destino.Parametros());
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
    if (origen.Parametros() == destino.Parametros())
        throw plataforma::ErrorBase(EINVAL, QStringLiteral("La DDJJ de origen es la misma DDJJ."));
    for (Seccion s : secciones) {
        const QString motivo = Impedimento(origen, s);
        if (!motivo.isEmpty())
            throw plataforma::ErrorBase(EINVAL, Nombre(s) + QStringLiteral(": ") + motivo);
    }
    Seccion enCurso = secciones.isEmpty() ? Seccion::Profesional : secciones.first();
    try {
        bd_.Transaccion([&] {
            for (Seccion s : secciones) {
                enCurso = s;
                for (const QString& tabla : Tablas(s))
                    CopiarTabla(tabla, origen, destino, SinCopiar(s));
                if (s == Seccion::Informe) {
                    const QDate vence = Vencimiento(destino);
                    if (vence.isValid())
                        bd_.Ejecutar(QStringLiteral("UPDATE INFORME SET FECHAVENCI=?, "
                                                    "MARCAFECHA=0 WHERE") +
                                         ClaveDDJJ::Condicion(),
                                     QVariantList{vence.toString(Qt::ISODate)} +
                                         destino.Parametros());
                }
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
