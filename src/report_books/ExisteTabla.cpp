#include "report_books/ExisteTabla.h"

bool ExisteTabla(plataforma::Conexion& base, const QString& nombre) {
    // SQLite reads its catalog afresh on every query and compares names without regard
    // to case; only the blanks around the name are ours to trim.
    return base.ExisteTabla(nombre.trimmed());
}
