#pragma once
// What the checker tells: the declaration read from record 01 and one line per problem,
// each naming where it is (a volume, the header line, a record and its position).
#include <QString>
#include <QStringList>

class QTextStream;

class Informe {
public:
    // The declaration as record 01 gives it; empty while no sound record 01 was read.
    struct Declaracion {
        QString cuit, periodo, secuencia, verificador;
    };

    void Agregar(const QString& lugar, const QString& texto);
    // A line that is not a problem (printed before the problems), once.
    void Anotar(const QString& texto) {
        if (!notas_.contains(texto))
            notas_ << texto;
    }
    bool HayProblemas() const { return !problemas_.isEmpty(); }
    const QStringList& Problemas() const { return problemas_; }

    void FijarDeclaracion(const Declaracion& d) { declaracion_ = d; }
    const Declaracion& declaracion() const { return declaracion_; }
    void FijarResumen(int volumenes, qint64 registros);

    // The short report: the file, the declaration, the problems and the result.
    void Imprimir(QTextStream& salida, const QString& archivo) const;

    // --- where a problem is --------------------------------------------------------------------
    static QString Volumen(int orden, const QString& nombre, int posicion = 0);
    static QString Encabezado(int posicion);
    static QString Registro(qint64 numero, const QByteArray& tipo, int posicion = 0,
                            const QString& campo = {});

private:
    QStringList problemas_;
    QStringList notas_;
    Declaracion declaracion_;
    int volumenes_ = 0;
    qint64 registros_ = -1;
};
