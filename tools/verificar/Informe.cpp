/*
 * Gathers problems, each prefixed by its place, and notes, then prints one report: the file line
 * with its counts, the declaration, the notes, the problems and a closing tally. The static
 * helpers build the place strings, so each problem reads "place: text".
 */
#include "Informe.h"

#include "Reglas.h"

#include <QTextStream>

void Informe::Agregar(const QString& lugar, const QString& texto) {
    problemas_ << lugar + QStringLiteral(": ") + texto;
}

void Informe::FijarResumen(int volumenes, qint64 registros) {
    volumenes_ = volumenes;
    registros_ = registros;
}

void Informe::Imprimir(QTextStream& salida, const QString& archivo) const {
    salida << "Archivo: " << archivo;
    // A volume count of zero leaves the file line bare, and a record count below zero (the initial
    // -1) means no count was obtained, so it is left out.
    if (volumenes_ > 0) {
        salida << " (" << volumenes_ << (volumenes_ == 1 ? " volumen" : " volúmenes");
        if (registros_ >= 0)
            salida << ", " << registros_ << (registros_ == 1 ? " registro" : " registros");
        salida << ')';
    }
    salida << '\n';
    // The declaration's lines are printed only when it has a CUIT; an empty CUIT hides all four.
    if (!declaracion_.cuit.isEmpty()) {
        salida << "CUIT: " << Reglas::CuitConGuiones(declaracion_.cuit) << '\n';
        salida << "Período: " << declaracion_.periodo << '\n';
        salida << "Secuencia: " << declaracion_.secuencia << '\n';
        salida << "Número verificador: " << declaracion_.verificador << '\n';
    }
    for (const QString& n : notas_)
        salida << n << '\n';
    for (const QString& p : problemas_)
        salida << p << '\n';
    if (problemas_.isEmpty())
        salida << "Resultado: sin problemas.\n";
    else
        salida << "Resultado: " << problemas_.size()
               << (problemas_.size() == 1 ? " problema.\n" : " problemas.\n");
}

QString Informe::Volumen(int orden, const QString& nombre, int posicion) {
    QString l = QStringLiteral("Volumen %1 (%2)").arg(orden).arg(nombre);
    if (posicion > 0)
        l += QStringLiteral(", posición %1").arg(posicion);
    return l;
}

QString Informe::Encabezado(int posicion) {
    return QStringLiteral("Línea de encabezado, posición %1").arg(posicion);
}

// Each part can be left out: an empty type or field, or a position of zero, is dropped. So
// Registro(3, "02", 15, "importe") gives "Registro 3 (tipo 02), posición 15 (importe)", and
// Registro(3, {}) gives only "Registro 3".
QString Informe::Registro(qint64 numero, const QByteArray& tipo, int posicion,
                          const QString& campo) {
    QString l = QStringLiteral("Registro %1").arg(numero);
    if (!tipo.isEmpty())
        l += QStringLiteral(" (tipo %1)").arg(QString::fromLatin1(tipo));
    if (posicion > 0)
        l += QStringLiteral(", posición %1").arg(posicion);
    if (!campo.isEmpty())
        l += QStringLiteral(" (%1)").arg(campo);
    return l;
}
