#pragma once
// The generation of the submission file of one declaration: makes sure every section is
// complete, writes the fixed-width records 01 to 08 into the records file of the working
// folder (one byte per character in Windows-1252, every line ended by LF only), packs it and
// opens the destination screen. A new object is made for every generation.
//
// The routine that blanks control characters is spelt DevolverStringSinNuflo: an "N" stands
// for the system's "Ñ" so the identifier stays plain ASCII.
#include <QDate>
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
    // Steps 2 to 5 into an open records file; true when records 07 and 08 were written.
    bool EscribirRegistros(ArchivoNuevo& archivo);

    // Each builder reads the declaration of the keys it is given, never the working state.
    bool GenerarRegistro1(const ClaveDDJJ& c);
    bool GenerarRegistro2(const ClaveDDJJ& c);
    bool GenerarRegistro3(const ClaveDDJJ& c);
    bool GenerarRegistro4(const ClaveDDJJ& c);
    bool GenerarRegistro5(const ClaveDDJJ& c);
    bool GenerarRegistro6(const ClaveDDJJ& c);
    bool GenerarRegistro7(const ClaveDDJJ& c);
    bool GenerarRegistro8(const ClaveDDJJ& c);

    // Names the record being built, for the error box.
    void Construyendo(int numero);
    // Appends a reason followed by LF and CR (or alone, when conFin is false).
    void AgregarMotivo(const QString& motivo, bool conFin = true);
    // Blanks its control characters and writes it with its LF when it has exactly `largo`
    // characters; otherwise the length message of the record replaces the reasons.
    bool Escribir(const QString& registro, int largo, int numero);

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
    ArchivoNuevo* archivo_ = nullptr;
    QString nroVerificador_;
    QString motivos_;
    QString registro_; // "Registro 1" to "Registro 8"
};
