#pragma once
// While the program runs, numbers are written and read with "," as decimal separator and
// "." as thousands separator. The user's separators are saved at start-up and written
// back by the closing sequence.
#include <QString>

namespace ConfigRegional {

enum class Elemento { Decimal, DecimalMoneda, Miles, MilesMoneda };

// What the program needs of the system's locale settings; tests install a fake.
class Plataforma {
public:
    virtual ~Plataforma() = default;
    virtual int LocaleUsuario() = 0;
    // Up to `largo` characters of the item; empty when the read fails.
    virtual QString Leer(int locale, Elemento elemento, int largo) = 0;
    virtual bool Escribir(int locale, Elemento elemento, const QString& valor) = 0;
};

// The per-process implementation: the settings belong to this process only, and writing
// the program's values makes Qt's default locale format numbers with "," and ".".
Plataforma& PlataformaProceso();
// Installs another implementation (nullptr restores the per-process one).
void FijarPlataforma(Plataforma* plataforma);

void FijarConfigRegional();
void RestaurarConfigRegional();

} // namespace ConfigRegional
