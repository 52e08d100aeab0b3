#pragma once
// The generation of the submission file of one declaration: the records 01 to 08
// (Generacion::Registros) go into the records file of a working folder of its own (one byte
// per character in Windows-1252, every line ended by LF only) and are packed. It shows
// nothing: it says how it ended, and a generated file's packed body waits in that folder,
// which goes with its result. The packing's failures reach the user through the functions
// the caller hands over. A new object is made for every generation.
//
// The routine that blanks control characters is spelt DevolverStringSinNuflo: an "N" stands
// for the system's "Ñ" so the identifier stays plain ASCII.
#include "submission/Empaquetado.h"
#include "submission/Generacion.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <utility>

class ArchivoNuevo;
struct ClaveDDJJ;
namespace plataforma {
class Conexion;
}

class clsGenerarDisquete {
public:
    // A generation's own working folder (with its final "/"), removed with everything in it
    // when its owner goes or on Quitar(). Move-only.
    class Carpeta {
    public:
        Carpeta() = default;
        explicit Carpeta(QString ruta) : ruta_(std::move(ruta)) {}
        ~Carpeta() { Quitar(); }
        Carpeta(Carpeta&& otra) noexcept : ruta_(std::exchange(otra.ruta_, QString())) {}
        Carpeta& operator=(Carpeta&& otra) noexcept;
        Carpeta(const Carpeta&) = delete;
        Carpeta& operator=(const Carpeta&) = delete;

        // Empty when there is none (any more).
        const QString& ruta() const { return ruta_; }
        void Quitar();

    private:
        QString ruta_;
    };

    // How a generation ended.
    enum class Fin {
        Generado,   // the packed body is ready in `carpeta`
        Rechazado,  // something is missing: `motivos`
        Fallido,    // `descripcion` and `numero` of the error
        Abandonado, // the packing was given up by the user
    };

    struct Resultado {
        Fin fin = Fin::Fallido;
        // Why the file cannot be generated, one line each ("- ...\n\r").
        QString motivos;
        // The error's text, "(Registro N)" appended once a record was being built, and number.
        QString descripcion;
        int numero = 0;
        // Six digits, known once record 01 is built.
        QString nroVerificador;
        // Record lines written.
        qint32 cantidadRegistros = 0;
        // "Registro 1" to "Registro 8": the record of the last line written, empty before
        // the first; a failure after the records names it.
        QString registro;
        // Generado: the folder holding the body, the body's name there, the name the file
        // takes at its destination and the capacity of one diskette volume.
        Carpeta carpeta;
        QString archivoCuerpo;
        QString archivoDestino;
        float bytesPorDisquete = 0;

        // A description as the generation's error box gives it: with "(registro)" once a
        // record was being built.
        QString ConRegistro(const QString& texto) const;
    };

    // `base`: the application database the declaration is read from; `llevaLibros` and
    // `estadoLibros`: the books state of the declaration (0 no books / 1 books / 2 the special
    // group, and whether every required book is listed), as the declaration has them stored.
    // `usuario`: how the packing's failures reach the user.
    clsGenerarDisquete(plataforma::Conexion& base, quint8 llevaLibros, qint16 estadoLibros,
                       Empaquetado::Usuario usuario = {});

    // The declaration of those keys. Every working file but the packed body of a generated
    // file is gone when it returns, and so is the folder unless the file was generated.
    Resultado GenerarDisquete(const QString& lcuit, qint32 lperiodo, qint16 lsecuencia,
                              quint8 ltipobalance);

    // Told how the books' records advance, for a long list.
    void setProgreso(Generacion::Progreso progreso) { progreso_ = std::move(progreso); }

    // "YYYYMMDD"; the zero date gives "00000000".
    static QString FormatearFecha(const QDate& fecha);
    // Every control character (below code 32, DEL, the C1 codes 128 to 159) and every
    // invisible format mark (direction overrides and isolates, zero-width marks, line and
    // paragraph separators) becomes a blank; the length never changes.
    static QString DevolverStringSinNuflo(const QString& texto);

    // Capacity of one diskette volume, header included.
    static constexpr float BytesPorDisquete = 1400000.0f;

private:
    // The records built into the open records file; throws naming the record a line belongs to.
    void Escribir(ArchivoNuevo& archivo, const QList<QByteArray>& registros, Resultado& r);

    plataforma::Conexion& base_;
    quint8 llevaLibros_;
    qint16 estadoLibros_;
    Empaquetado::Usuario usuario_;
    Generacion::Progreso progreso_;
};
