#pragma once
// What is due across the practice: every declaration of every taxpayer in the application
// database, with its due date (the report's, or the official one for its statements'
// closing and CUIT when the report has none), the days left and its state. The taxpayer's
// name comes from the host's database, read only; a taxpayer it does not hold is listed by
// CUIT with a note, never left out.
//
// The sections' state of a declaration is worked out by the sections' rules and kept beside
// its change count (CAMBIOSDDJJ): it is worked out again only for a declaration changed
// since, or whose taxpayer's legal form changed.
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace plataforma {
class Conexion;
}

namespace Vencimientos {

enum class Estado { Vacia, Incompleta, Completa, Generada, Modificada };

// "vacía", "incompleta", "completa", "generada", "modificada después de generar".
QString Texto(Estado e);

struct Fila {
    QString cuit;
    // The host's name; empty when the host does not hold the taxpayer.
    QString nombre;
    qint32 periodo = 0;
    qint16 secuencia = 0;
    QString secuenciaTexto;
    qint16 tipobalance = 0;
    QString balanceTexto;
    // Null when neither the report nor the official table gives one.
    QDate vencimiento;
    // The official due date (the report has none).
    bool oficial = false;
    // Days from today to the due date (negative: overdue); 0 without a due date.
    qint64 dias = 0;
    Estado estado = Estado::Vacia;

    // The name, or the CUIT with the note that the host does not hold it.
    QString Contribuyente() const;
};

// Every declaration, by due date (those without one last), then CUIT, period, sequence,
// balance type. `hoy` counts the days.
QList<Fila> Listar(plataforma::Conexion& base, const QDate& hoy);

// Whether a row passes the listing's filters: the state (none: any) and the due date within
// the next `dias` days, today included (0: any date).
bool Pasa(const Fila& f, std::optional<Estado> estado, int dias);

} // namespace Vencimientos
