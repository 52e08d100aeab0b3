#pragma once
// Databases filled to scale, every section of every declaration filled by
// ConstructorDeclaracion::Estudio. `Llenar`: one taxpayer, the first declaration (2023,
// Original, Anual) the largest, with many books and a long notes text. `Practica::Llenar`:
// a practice's many taxpayers.
#include "ConstructorDeclaracion.h"
#include "platform/Conexion.h"
#include "state/modPrincipal.h"

#include <QString>
#include <QStringList>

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

// The notes text of declaration n: a short note, or one grown to `largo` characters.
inline QString TextoNotas(int n, int repeticiones, int largo = 0) {
    QString texto = QStringLiteral("Nota %1: criterios de valuación y exposición. ")
                        .arg(n)
                        .repeated(repeticiones);
    if (largo > 0) {
        while (texto.size() < largo)
            texto += QStringLiteral("Los estados contables se presentan en moneda "
                                    "homogénea; ver nota %1.\r\n")
                         .arg(texto.size());
        texto.truncate(largo);
    }
    return texto;
}

inline void Llenar(int declaraciones, int librosMayor, int notasMayor,
                   void (*clave)(int, int&, int&) = Clave) {
    plataforma::Conexion& bd = *modPrincipal::BaseDatos;
    bd.Transaccion([&] {
        for (int i = 0; i < declaraciones; ++i) {
            int p = 0, s = 0;
            clave(i, p, s);
            ConstructorDeclaracion(bd, {kCuit, p, qint16(s), 1})
                .Estudio(qint16(i % 100 + 1), i == 0 ? librosMayor : 8,
                         i == 0 ? TextoNotas(i, 1, notasMayor) : TextoNotas(i, 4));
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
// `notasLargas` characters, the rest a short one. The fill is not measured, but runs on
// every start of the benchmark.
inline void Llenar(int contribuyentes, int declaraciones, int notasLargas) {
    plataforma::Conexion& bd = *modPrincipal::BaseDatos;
    bd.Transaccion([&] {
        int n = 0;
        for (const QString& cuit : Cuits(contribuyentes))
            for (int i = 0; i < declaraciones; ++i, ++n) {
                int p = 0, s = 0;
                Clave(i, p, s);
                ConstructorDeclaracion(bd, {cuit, p, qint16(s), 1})
                    .Estudio(qint16(n % 100 + 1), 10,
                             TextoNotas(n, 4, n % 3 == 0 ? notasLargas : 0));
            }
    });
}

} // namespace Practica

} // namespace Escala
