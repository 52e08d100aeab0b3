#pragma once
// Copies sections of one of the taxpayer's declarations into another: the accountant, the
// report with its text, the corporate books with their list, the other data. Works on the
// connection and the two declarations' keys it is given; shows nothing.
#include "declaration/ReglaSecciones.h"
#include "records/ClaveDDJJ.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace plataforma {
class Conexion;
}

class clsCopiarDatos {
public:
    // A section by its key (Secciones::Seccion::clave).
    using Seccion = QString;
    using Estado = ReglaSecciones::Estado;

    // The sections, in the tree's order.
    static const QList<Seccion>& Secciones();
    // "Datos del Profesional", "Datos del Informe", "Libros Societarios", "Otros Datos".
    static QString Nombre(const Seccion& s);
    // "vacía", "completa", "incompleta".
    static QString TextoEstado(Estado e);

    // grupo: the taxpayer's legal-form group today. Whether it keeps books comes from the
    // sections' rule (ReglaSecciones), not from the caller.
    clsCopiarDatos(plataforma::Conexion& bd, quint8 grupo);

    // The taxpayer's other declarations, newest period first.
    QList<ClaveDDJJ> OtrasDDJJ(const ClaveDDJJ& destino) const;

    // The section's state by the sections' rule (ReglaSecciones::EstadoDe); a taxpayer the
    // host files cannot give counts as incomplete where it holds data.
    Estado EstadoSeccion(const ClaveDDJJ& clave, const Seccion& s) const;
    // Why the section of `origen` cannot be copied, or "" when it can.
    QString Impedimento(const ClaveDDJJ& origen, const Seccion& s) const;
    // What the copy of the section leaves out, recomputes or leaves as it is (the report's
    // dates, the income-tax return's numbers, an incomplete source); "" when it copies whole.
    QString Observacion(const ClaveDDJJ& origen, const ClaveDDJJ& destino, const Seccion& s) const;

    // What the copied section of `destino` holds that usually changes from year to year, for
    // the user to review; "" when nothing.
    QString QueRevisar(const ClaveDDJJ& destino, const Seccion& s) const;

    // Replaces the chosen sections of `destino` by those of `origen`, all in one
    // transaction: on any failure `destino` is left as it was and the error passes. The
    // report's dates and the return's numbers stay empty; the due date is the official one
    // for the destination's closing and CUIT, when there is one.
    // A section with an Impedimento is refused before anything changes. Every copied section
    // is marked as still to review (records/Revision).
    void Copiar(const ClaveDDJJ& origen, const ClaveDDJJ& destino, const QList<Seccion>& secciones);

private:
    void CopiarTabla(const QString& tabla, const ClaveDDJJ& origen, const ClaveDDJJ& destino,
                     const QStringList& sinCopiar);
    bool Existe(const QString& tabla, const ClaveDDJJ& clave) const;

    plataforma::Conexion& bd_;
    quint8 grupo_;
};
