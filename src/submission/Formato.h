#pragma once
// Shared routines of the submission file: fixed-width fields, CUIT forms, and the working
// folder where every working file of the submission lives. They hold no state.
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace Formato {

// The numeric value of a value, read with the program's rules ("," decimal, "." thousands,
// blanks around, an optional sign and exponent). Numbers are numbers; texts must read as a
// whole. False (valor untouched) for anything else: null, empty, dates, letters.
bool LeerNumero(const QVariant& valor, double* numero = nullptr);

// digitos > 0: a whole number of at least `digitos` digits, zero-padded on the left, never
// cut; what is not numeric or is negative counts as 0; the value is first multiplied by
// 10^lugares and rounded. digitos <= 0: a text of exactly `lugares` characters, left-aligned,
// padded with blanks and cut; a character beyond the 16-bit range counts as one and is
// written "?", the way it reaches the file.
QString FormatearCampo(const QVariant& valor, qint16 digitos, qint16 lugares);

// A valid CUIT as "xx-xxxxxxxx-x" (guiones) or as its eleven digits; a null value gives the
// empty text; anything else comes back unchanged.
QString FormatearCuit(const QVariant& valor, bool guiones);

// One QChar per character: a pair of surrogates (a character beyond the 16-bit range) or a
// lone surrogate becomes "?", the way it reaches the file, so that widths count characters.
QString UnaUnidadPorCaracter(const QString& texto);

// Shape (11 digits, or "xx-xxxxxxxx-x" after a numeric text loses its leading zeros and
// blanks) and then the CUIT test, every kind of person admitted.
bool ValidarCuit(const QString& texto);

// The working folder with its final "/": the setting Trabajo/Directorio, or the
// installation's own private folder (plataforma::CarpetaDeInstalacion + "/trabajo": each
// installation of the program has its own), created 0700 whatever the umask, never a link
// nor another user's (plataforma::AsegurarCarpetaPrivada). A chosen folder that
// other users can write gives its private subfolder "velmora-<uid>" (0700) instead; one
// whose subfolder of that name is not this user's own folder is refused. Throws
// plataforma::ErrorBase when the folder cannot be made.
QString DirectorioWindows();

// A new private folder (0700, a name no one had) inside the working folder `trabajo` (with
// its final "/"), for the working files of one generation, so that two generations never
// share a file. Returned with its final "/". It holds the mark ".velmora-generacion", which
// names the installation that made it. Such folders a day old or more, left by a generation
// cut short, are removed first: only folders of this user, 0700, marked by this installation;
// anything else stays. Throws plataforma::ErrorBase.
QString CarpetaDeGeneracion(const QString& trabajo);

} // namespace Formato
