#pragma once
// The generation of the submission file of one declaration as the user sees it: the records
// 01 to 08 (Generacion::Registros) go into the records file of a working folder of its own
// (one byte per character in Windows-1252, every line ended by LF only), packed, and the
// destination screen opens; a refusal shows its reasons and a failure its error box. A new
// object is made for every generation.
//
// The routine that blanks control characters is spelt DevolverStringSinNuflo: an "N" stands
// for the system's "Ñ" so the identifier stays plain ASCII.
#include "submission/Generacion.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

class ArchivoNuevo;
struct ClaveDDJJ;
class QWidget;
namespace plataforma {
class Conexion;
}

class clsGenerarDisquete {
public:
    // `base`: the application database the declaration is read from; `llevaLibros` and
    // `estadoLibros`: the books state of the declaration (0 no books / 1 books / 2 the special
    // group, and whether every required book is listed) as the books screen left it.
    // `ventana`: the window over which the destination screen opens.
    clsGenerarDisquete(plataforma::Conexion& base, quint8 llevaLibros, qint16 estadoLibros,
                       QWidget* ventana = nullptr);

    // The declaration of those keys. True when the file was generated and the destination
    // screen has closed; false when the generation was refused (an information box lists the
    // reasons), failed (an error box names the record being built) or the packing was
    // abandoned.
    bool GenerarDisquete(const QString& lcuit, qint32 lperiodo, qint16 lsecuencia,
                         quint8 ltipobalance);

    // Told how the books' records advance, for a long list.
    void setProgreso(Generacion::Progreso progreso) { progreso_ = std::move(progreso); }

    // "YYYYMMDD"; the zero date gives "00000000".
    static QString FormatearFecha(const QDate& fecha);
    // Every control character (below code 32, DEL, the C1 codes 128 to 159) and every
    // invisible format mark (direction overrides and isolates, zero-width marks, line and
    // paragraph separators) becomes a blank; the length never changes.
    static QString DevolverStringSinNuflo(const QString& texto);

    const QString& cuit() const { return cuit_; }
    void setCuit(const QString& v) { cuit_ = v; }
    qint32 periodo() const { return periodo_; }
    void setPeriodo(qint32 v) { periodo_ = v; }
    qint16 secuencia() const { return secuencia_; }
    void setSecuencia(qint16 v) { secuencia_ = v; }
    quint8 tipobalance() const { return tipobalance_; }
    void setTipobalance(quint8 v) { tipobalance_ = v; }

    // Record lines written so far.
    qint32 cantidadRegistros() const { return cantidadRegistros_; }
    // Six digits, known once record 01 is built.
    const QString& nroVerificador() const { return nroVerificador_; }
    // Why the file cannot be generated; empty while nothing is missing.
    const QString& motivos() const { return motivos_; }

private:
    // The records built into the open records file; throws naming the record a line belongs to.
    void Escribir(ArchivoNuevo& archivo, const QList<QByteArray>& registros);

    // After the packing: the destination screen (modal), then DDJJQEL.aux goes.
    void MostrarDestino(const QString& directorio);

    plataforma::Conexion& base_;
    quint8 llevaLibros_;
    qint16 estadoLibros_;
    QWidget* ventana_;
    QString cuit_;
    qint32 periodo_ = 0;
    qint16 secuencia_ = 0;
    quint8 tipobalance_ = 0;

    qint32 cantidadRegistros_ = 0;
    Generacion::Progreso progreso_;
    QString nroVerificador_;
    QString motivos_;
    QString registro_; // "Registro 1" to "Registro 8" once the records are built
};
