#pragma once
// Databases filled to scale, every section of every declaration filled. `Llenar`: one
// taxpayer, the first declaration (2023, Original, Anual) the largest, with many books and
// a long notes text. `Practica::Llenar`: a practice's many taxpayers.
#include "state/modPrincipal.h"
#include "platform/Conexion.h"

#include <QList>
#include <QString>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <stdexcept>

namespace Escala {

inline const QString kCuit = QStringLiteral("30704155294"); // Sociedad Anónima, group 4

// Declaration i: periods back from 2023, eight sequences each; 0 is 2023 Original Anual.
// Many rows for measuring; the screens would keep one declaration per period and type.
inline void Clave(int i, int& periodo, int& secuencia) {
    periodo = 2023 - i / 8;
    secuencia = i % 8;
}

// Declaration i as the screens admit it: one per period, 2023 back, each the Original.
inline void ClavePorPeriodo(int i, int& periodo, int& secuencia) {
    periodo = 2023 - i;
    secuencia = 0;
}

inline void Llenar(int declaraciones, int librosMayor, int notasMayor,
                   void (*clave)(int, int&, int&) = Clave) {
    plataforma::Conexion& bd = *modPrincipal::BaseDatos;
    bd.Transaccion([&] {
        for (int i = 0; i < declaraciones; ++i) {
            int p = 0, s = 0;
            clave(i, p, s);
            const QVariantList k{kCuit, p, s, 1};
            auto con = [&](QVariantList extra) { return k + extra; };
            bd.Ejecutar(QStringLiteral("INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                       "NUMEROBALANCE, ESTADOSCONTABLES, EMAIL, HORA) VALUES "
                                       "(?, ?, ?, ?, ?, ?, ?, ?)"),
                        con({i % 100 + 1, QStringLiteral("%1-12-31").arg(p),
                             QStringLiteral("estudio@gomez.com.ar"),
                             QStringLiteral("%1-03-01 10:20:30").arg(p + 1)}));
            bd.Ejecutar(QStringLiteral("INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, "
                                       "TIPOBALANCE, PROFESIONAL, CUITCONTADOR, CONSEJO, NUMERO) "
                                       "VALUES (?, ?, ?, ?, ?, ?, 5, 123456)"),
                        con({QStringLiteral("Gómez, Ana"), QStringLiteral("20-27458913-3")}));
            bd.Ejecutar(
                QStringLiteral("INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, "
                               "TIPOBALANCE, TIPOINFORME, OPINION, ALCANCE, VALUACION, "
                               "FECHAINFORME, FECHALEGAL, FECHAVENCI, MARCAFECHA) VALUES "
                               "(?, ?, ?, ?, 1, 3, 1, 0, ?, ?, ?, 0)"),
                con({QStringLiteral("%1-03-10").arg(p + 1), QStringLiteral("%1-03-20").arg(p + 1),
                     QStringLiteral("%1-05-16").arg(p + 1)}));
            bd.Ejecutar(QStringLiteral("INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                       "FORMAJURIDICA, SUBDIARIOS, LLEVALIBRO, INGRESOTODOS, "
                                       "NROINSCRIPCION, FECHAFINCONTRATO) VALUES "
                                       "(?, ?, ?, ?, 4, 1, 1, 1, 'IGJ-77', '2090-01-31')"),
                        k);
            QList<int> tipos{1, 2, 3, 5, 6, 8, 15};
            const int libros = i == 0 ? librosMayor : 8;
            for (int n = 0; n < libros; ++n) {
                const int tipo = n < tipos.size() ? tipos[n] : 13;
                bd.Ejecutar(
                    QStringLiteral("INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, "
                                   "TIPOBALANCE, TIPOLIBRO, NROINVENTARIO, NOMBRELIBRO, "
                                   "NRORUBRICA, FECHARUBRICA, ULTIMOFOLIO) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?, '2020-02-01', ?)"),
                    con({tipo, tipo == 8 ? 3 : 0,
                         tipo == 13 ? QStringLiteral("Subdiario %1").arg(n) : QString(),
                         QStringLiteral("B%1").arg(n + 1, 6, 10, QLatin1Char('0')), 120 + n}));
            }
            const QString nota = QStringLiteral("Nota %1: criterios de valuación y exposición. ")
                                     .arg(i)
                                     .repeated(i == 0 ? 1 : 4);
            QString texto = nota;
            if (i == 0)
                while (texto.size() < notasMayor)
                    texto += QStringLiteral("Los estados contables se presentan en moneda "
                                            "homogénea; ver nota %1.\r\n")
                                 .arg(texto.size());
            texto.truncate(i == 0 ? notasMayor : texto.size());
            for (int o = 0; o * 200 < texto.size(); ++o)
                bd.Ejecutar(
                    QStringLiteral("INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, "
                                   "TIPOBALANCE, ORDEN, DETALLE) VALUES (?, ?, ?, ?, ?, ?)"),
                    con({o + 1, texto.mid(o * 200, 200)}));
            bd.Ejecutar(QStringLiteral("INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                       "FORMULARIO, NVERIFICADOR, MONEDA) VALUES "
                                       "(?, ?, ?, ?, 713, 4321, 2)"),
                        k);
        }
    });
}


// --- a practice's database: many taxpayers, a few declarations each ------------------------

namespace Practica {

// Valid legal-person CUITs: 30 + eight digits + the check digit; the first is kCuit.
inline QStringList Cuits(int cuantos) {
    QStringList r{kCuit};
    for (qint64 cuerpo = 50000000; r.size() < cuantos; ++cuerpo) {
        const QString base = QStringLiteral("30") + QString::number(cuerpo);
        static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
        int suma = 0;
        for (int i = 0; i < 10; ++i)
            suma += base.at(i).digitValue() * pesos[i];
        int digito = 11 - suma % 11;
        if (digito == 11)
            digito = 0;
        if (digito == 10)
            continue;
        r << base + QString::number(digito);
    }
    return r;
}

// Declaration i of a taxpayer: one original and one amendment a year, back from 2023.
inline void Clave(int i, int& periodo, int& secuencia) {
    periodo = 2023 - i / 2;
    secuencia = i % 2;
}

// `contribuyentes` taxpayers with `declaraciones` declarations each, every section filled,
// ten books a declaration; every third declaration carries a report and notes text of
// `notasLargas` characters, the rest a short one. Statements are prepared once: the fill
// is not measured, but runs on every start of the benchmark.
inline void Llenar(int contribuyentes, int declaraciones, int notasLargas) {
    plataforma::Conexion& bd = *modPrincipal::BaseDatos;
    QSqlDatabase db = bd.db();
    auto preparar = [&](const QString& sql) {
        QSqlQuery q(db);
        if (!q.prepare(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
        return q;
    };
    auto ejecutar = [](QSqlQuery& q, const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    };
    bd.Transaccion([&] {
        QSqlQuery ddjj = preparar(QStringLiteral(
            "INSERT INTO DDJJ (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, NUMEROBALANCE, "
            "ESTADOSCONTABLES, EMAIL, HORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery profesional = preparar(QStringLiteral(
            "INSERT INTO PROFESIONAL (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, PROFESIONAL, "
            "CUITCONTADOR, CONSEJO, NUMERO) VALUES (?, ?, ?, ?, ?, ?, 5, 123456)"));
        QSqlQuery informe = preparar(QStringLiteral(
            "INSERT INTO INFORME (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, TIPOINFORME, OPINION, "
            "ALCANCE, VALUACION, FECHAINFORME, FECHALEGAL, FECHAVENCI, MARCAFECHA) VALUES "
            "(?, ?, ?, ?, 1, 3, 1, 0, ?, ?, ?, 0)"));
        QSqlQuery libros = preparar(QStringLiteral(
            "INSERT INTO LIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMAJURIDICA, "
            "SUBDIARIOS, LLEVALIBRO, INGRESOTODOS, NROINSCRIPCION, FECHAFINCONTRATO) VALUES "
            "(?, ?, ?, ?, 4, 1, 1, 1, 'IGJ-77', '2090-01-31')"));
        QSqlQuery detalle = preparar(QStringLiteral(
            "INSERT INTO DETALLELIBROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, TIPOLIBRO, "
            "NROINVENTARIO, NOMBRELIBRO, NRORUBRICA, FECHARUBRICA, ULTIMOFOLIO) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, '2020-02-01', ?)"));
        QSqlQuery notas = preparar(QStringLiteral(
            "INSERT INTO NOTAS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, ORDEN, DETALLE) VALUES "
            "(?, ?, ?, ?, ?, ?)"));
        QSqlQuery otros = preparar(QStringLiteral(
            "INSERT INTO OTROS (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, FORMULARIO, "
            "NVERIFICADOR, MONEDA) VALUES (?, ?, ?, ?, 713, 4321, 2)"));
        const QList<int> tipos{1, 2, 3, 5, 6, 8, 15, 13, 13, 13};
        int n = 0;
        for (const QString& cuit : Cuits(contribuyentes))
            for (int i = 0; i < declaraciones; ++i, ++n) {
                int p = 0, s = 0;
                Clave(i, p, s);
                const QVariantList k{cuit, p, s, 1};
                ejecutar(ddjj, k + QVariantList{n % 100 + 1, QStringLiteral("%1-12-31").arg(p),
                                                QStringLiteral("estudio@gomez.com.ar"),
                                                QStringLiteral("%1-03-01 10:20:30").arg(p + 1)});
                ejecutar(profesional, k + QVariantList{QStringLiteral("Gómez, Ana"),
                                                       QStringLiteral("20-27458913-3")});
                ejecutar(informe, k + QVariantList{QStringLiteral("%1-03-10").arg(p + 1),
                                                   QStringLiteral("%1-03-20").arg(p + 1),
                                                   QStringLiteral("%1-05-16").arg(p + 1)});
                ejecutar(libros, k);
                for (int b = 0; b < tipos.size(); ++b)
                    ejecutar(detalle,
                             k + QVariantList{tipos[b], tipos[b] == 8 ? 3 : 0,
                                              tipos[b] == 13 ? QStringLiteral("Subdiario %1").arg(b)
                                                             : QString(),
                                              QStringLiteral("B%1").arg(b + 1, 6, 10, QLatin1Char('0')),
                                              120 + b});
                QString texto = QStringLiteral("Nota %1: criterios de valuación y exposición. ")
                                    .arg(n)
                                    .repeated(4);
                if (n % 3 == 0) {
                    while (texto.size() < notasLargas)
                        texto += QStringLiteral("Los estados contables se presentan en moneda "
                                                "homogénea; ver nota %1.\r\n")
                                     .arg(texto.size());
                    texto.truncate(notasLargas);
                }
                for (int o = 0; o * 200 < texto.size(); ++o)
                    ejecutar(notas, k + QVariantList{o + 1, texto.mid(o * 200, 200)});
                ejecutar(otros, k);
            }
    });
}

} // namespace Practica

} // namespace Escala
