#include "report_books/ExisteTabla.h"

#include "app/modPrincipal.h"

bool ExisteTabla(const QString& nombre) {
    // SQLite reads its catalog afresh on every query and compares names without regard
    // to case; only the blanks around the name are ours to trim.
    return modPrincipal::BaseDatos->ExisteTabla(nombre.trimmed());
}
