#pragma once
// The record of what was filed: every submission file written complete at its destination
// (a folder, or a set of removable volumes) is kept in ARCHIVOSGENERADOS with its
// declaration, moment, destination, name, verifier number, records, bytes and SHA-256.
// Refused, failed and abandoned generations leave nothing. The declaration's change count
// (CAMBIOSDDJJ, kept by the database's triggers on every added, changed or deleted row of
// its header and sections) is stored with each file: a later count means the declaration
// was modified after it was generated.
//
// Shows nothing; takes the connection and the keys.
#include "records/ClaveDDJJ.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class QIODevice;
namespace plataforma {
class Conexion;
}

namespace ArchivosGenerados {

enum class Medio : quint8 { Carpeta = 0, Volumenes = 1 };

// What the destination screen wrote.
struct Escrito {
    Medio medio = Medio::Carpeta;
    // The folder, or the mount point the volumes were written at, "/" separators.
    QString destino;
    int volumenes = 1;
    QString archivo;
    // Bytes of the file (of every volume together), headers included.
    qint64 tamano = 0;
    // SHA-256 in lowercase hexadecimal: of the file, or of the volumes one after the other.
    QString sha256;
    // Each volume's SHA-256, in order (one for a folder).
    QStringList huellas;
};

// One recorded file.
struct Archivo : Escrito {
    QDateTime momento;
    QString verificador;
    qint32 registros = 0;
    // The declaration's change count when it was written.
    qint64 cambios = 0;
};

// Records a file written for the declaration, at `momento`, with the declaration's present
// change count.
void Registrar(plataforma::Conexion& base, const ClaveDDJJ& clave, const Escrito& escrito,
               const QString& verificador, qint32 registros, const QDateTime& momento);

// The declaration's files, newest first.
QList<Archivo> De(plataforma::Conexion& base, const ClaveDDJJ& clave);

// How many times the declaration's header and sections changed (0: never recorded).
qint64 Cambios(plataforma::Conexion& base, const ClaveDDJJ& clave);

enum class Estado { NoGenerada, Generada, Modificada };

struct Situacion {
    Estado estado = Estado::NoGenerada;
    // The newest file's moment and verifier, when there is one.
    QDateTime momento;
    QString verificador;
};

// The declaration's situation: never generated, generated and unchanged since, or changed
// after its last file.
Situacion SituacionDe(plataforma::Conexion& base, const ClaveDDJJ& clave);
// Every declaration's of the database that has a file, in one reading; keyed by Llave().
QHash<QString, Situacion> Situaciones(plataforma::Conexion& base);
QString Llave(const QString& cuit, qint32 periodo, qint16 secuencia, qint16 tipobalance);

// "generada el 13/12/2026 a las 21:40", "modificada después de generar", "no generada".
QString Texto(const Situacion& s);
// "dd/mm/aaaa hh:mm".
QString TextoMomento(const QDateTime& momento);

// Whether the file is still at its destination as it was written: "coincide", "distinto",
// "no está". Reads the file (a volume: the one at the mount point now), changes nothing.
enum class Comprobacion { Coincide, Distinto, NoEsta };
Comprobacion Comprobar(const Archivo& archivo);
QString Texto(Comprobacion c);

// SHA-256, lowercase hexadecimal, of a regular file of at most `limite` bytes; empty when
// it is not one, cannot be read or is longer.
QString Sha256(const QString& ruta, qint64 limite);

} // namespace ArchivosGenerados
