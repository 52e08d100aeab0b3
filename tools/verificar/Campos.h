#pragma once
// The checks of one record against its layout: its characters (no control characters, only
// characters of Windows-1252) and every field by its kind; record 01 also carries a verifier
// number that its own fields determine.
#include "Diseno.h"

#include <QByteArray>
#include <QString>

class Informe;

namespace Campos {

// The bytes as text, read as Windows-1252; control characters show as blanks.
QString ComoTexto(const QByteArray& bytes);

// The field at `desde` (from 1) of `ancho` characters.
QByteArray Tomar(const QByteArray& registro, int desde, int ancho);
bool SonDigitos(const QByteArray& valor);

// The first control character (codes 0 to 31 and DEL) and the first byte outside
// Windows-1252 of any record, whatever its length or type.
void VerificarCaracteres(qint64 numero, const QByteArray& registro, const QByteArray& tipo,
                         Informe& informe);

// Checks a record whose length is its layout's; `numero` counts records from 1.
void Verificar(qint64 numero, const QByteArray& registro, const Diseno::Registro& diseno,
               Informe& informe);

// The verifier number that record 01's taxpayer CUIT, period, sequence, accountant's CUIT and
// time give; empty when one of them is not digits.
QString VerificadorCalculado(const QByteArray& registro01, const Diseno::Registro& diseno01);

} // namespace Campos
