#pragma once
// Opens the application database at start-up, undoing the scramble of its first bytes
// and repairing it when needed.
#include "platform/Conexion.h"

#include <QString>

class clsInicio {
public:
    // `base` is a file of the program's folder without ".mdb". True when open; false after
    // three failed attempts (the file stays toggled and repaired).
    bool AbrirBase(const QString& base, plataforma::ConexionPtr& db);
    // Whether the last AbrirBase had to repair the file (the damaged one kept as ".danada").
    bool Reparada() const { return reparada_; }
    // Toggles the scramble of `base` + ".mdb" (a full path without extension). Ends
    // silently at the first step that fails.
    void EncriptaDesencripta(const QString& base);

private:
    bool reparada_ = false;
};

namespace Mezcla {
// The scramble mask: one constant byte.
constexpr unsigned char Mascara = 0x5A;
// XORs every tenth byte of the first 400 (positions 1, 11, ..., 391 counted from 1).
// Closes every connection first. Throws plataforma::ErrorBase when the file cannot be
// opened or written.
void Alternar(const QString& archivo);
// Whether the file starts as a scrambled database: its first 16 bytes, unscrambled, are
// SQLite's header. A missing, short or plain file is not.
bool Mezclada(const QString& archivo);
} // namespace Mezcla
