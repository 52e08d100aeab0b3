#pragma once
// Packing of the submission file: a header line in front of the records, the packer
// `pakrun` (beside the program) turns it into the packed file, its 19-byte lead is dropped,
// and the packed body is left as ddjjqel1.tmp in the working folder for the destination.
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <functional>

namespace Empaquetado {

// Working files, all in the working folder (Formato::DirectorioWindows). The records file
// has one name for writing, reading and deleting.
inline const QString ArchivoRegistros = QStringLiteral("ddjjQel.tmp");
inline const QString ArchivoEntrada = QStringLiteral("z2.txt");
inline const QString ArchivoEmpaquetado = QStringLiteral("ddjjqel.txt");
inline const QString ArchivoCuerpo = QStringLiteral("ddjjqel1.tmp");
inline const QString ArchivoAuxiliar = QStringLiteral("DDJJQEL.aux");

// Bytes at the start of the packer's output that are not part of the body.
constexpr qint64 LargoEncabezadoEmpaquetador = 19;

// "HEAD10", the volume number "00", a blank, the count of volumes "00", a blank, the record
// count "000000": 18 characters (the volume number comes first in the text).
QString cabecera(qint16 cantVolumenes, qint16 nroVolumen, qint32 cantRegistros);

// How long the packer may run before it is stopped and its step fails like any other.
constexpr std::chrono::milliseconds LimiteEmpaquetador{60000};
// Changes that time for the rest of the run (tests use a short one).
void FijarLimiteEmpaquetador(std::chrono::milliseconds limite);

// The packer program in the program's folder.
QString RutaEmpaquetador();

// How a failure reaches the user: `reintentar` is handed a failed step's description and
// tells whether to try the step again (none: never); `avisar` is handed the description of a
// failure that ends the packing (none: not told).
struct Usuario {
    std::function<bool(const QString& descripcion)> reintentar;
    std::function<void(const QString& descripcion)> avisar;
};

// Packs ddjjQel.tmp into ddjjqel1.tmp, waiting for the packer while the windows go on
// handling their events. A failing step goes to `usuario.reintentar` and is tried again while
// it says so; a packer that runs past its time limit is stopped, and one whose output's
// lead does not match its input (magic, lengths, CRC-32) has failed: both are such steps.
// A stripping that fails goes to `usuario.avisar` and ends the packing. True when the body is
// ready; false when the packing was abandoned, in which case no ddjjqel1.tmp is left behind.
// The records file, z2.txt and ddjjqel.txt are removed either way.
bool EncriptoArchivo(qint32 cantidadRegistros, const Usuario& usuario);
// The same in the folder `dir` (with its final "/"), where the records file is.
bool EncriptoArchivo(const QString& dir, qint32 cantidadRegistros, const Usuario& usuario);

} // namespace Empaquetado
