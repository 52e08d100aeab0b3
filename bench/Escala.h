#pragma once
// A database filled to scale for one taxpayer: declarations with every section filled, the
// first (2023, Original, Anual) the largest, with many books and a long notes text.
#include "app/modPrincipal.h"
#include "platform/Conexion.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace Escala {

inline const QString kCuit = QStringLiteral("30704155294"); // Sociedad Anónima, group 4

// Declaration i: periods back from 2023, eight sequences each; 0 is 2023 Original Anual.
inline void Clave(int i, int& periodo, int& secuencia) {
    periodo = 2023 - i / 8;
    secuencia = i % 8;
}

inline void Llenar(int declaraciones, int librosMayor, int notasMayor) {
    plataforma::Conexion& bd = *modPrincipal::BaseDatos;
    bd.Transaccion([&] {
        for (int i = 0; i < declaraciones; ++i) {
            int p = 0, s = 0;
            Clave(i, p, s);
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

} // namespace Escala
