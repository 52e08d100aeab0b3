/*
 * Saves the user's four separators, writes the program's "," and "." through the installed
 * Plataforma or the per-process one, and writes the saved values back on restore. The per-process
 * implementation keeps the four values in memory and, on each write, sets Qt's default locale from
 * the decimal and thousands pair. FijarConfigRegional must run before RestaurarConfigRegional,
 * which uses the saved values and locale id it leaves.
 */
#include "app/ConfigRegional.h"

#include <QLocale>
#include <array>

namespace ConfigRegional {

namespace {

class PlataformaLocal : public Plataforma {
public:
    PlataformaLocal() {
        const QLocale sistema = QLocale::system();
        valores_ = {sistema.decimalPoint(), sistema.decimalPoint(), sistema.groupSeparator(),
                    sistema.groupSeparator()};
    }
    int LocaleUsuario() override { return static_cast<int>(QLocale::system().language()); }
    QString Leer(int, Elemento e, int largo) override {
        // Indexed by the enum's value, which follows the order Decimal, DecimalMoneda, Miles,
        // MilesMoneda of valores_.
        return valores_[static_cast<int>(e)].left(largo);
    }
    bool Escribir(int, Elemento e, const QString& valor) override {
        valores_[static_cast<int>(e)] = valor;
        aplicar();
        return true;
    }

private:
    // Qt cannot take arbitrary separators: the program's pair maps to es_AR, anything
    // else to the system's own locale.
    void aplicar() {
        // Only the plain pair decides; the money separators play no part. After
        // FijarConfigRegional writes "," and then ".", es_AR is the default by the second write at
        // the latest.
        const bool delPrograma = valores_[0] == u"," && valores_[2] == u".";
        QLocale::setDefault(delPrograma ? QLocale(QLocale::Spanish, QLocale::Argentina)
                                        : QLocale::system());
    }
    std::array<QString, 4> valores_;
};

Plataforma* instalada = nullptr;
Plataforma& actual() { return instalada ? *instalada : PlataformaProceso(); }

int localeUsuario = 0;
std::array<QString, 4> guardados; // decimal, decimal moneda, miles, miles moneda

} // namespace

Plataforma& PlataformaProceso() {
    static PlataformaLocal p;
    return p;
}

void FijarPlataforma(Plataforma* plataforma) { instalada = plataforma; }

void FijarConfigRegional() {
    Plataforma& p = actual();
    localeUsuario = p.LocaleUsuario();
    const Elemento orden[] = {Elemento::Decimal, Elemento::DecimalMoneda, Elemento::Miles,
                              Elemento::MilesMoneda};
    for (int i = 0; i < 4; ++i) {
        const QString leido = p.Leer(localeUsuario, orden[i], 1);
        // A failed, empty read is saved as a space, which later stops the restore.
        guardados[i] = leido.isEmpty() ? QStringLiteral(" ") : leido.left(1);
    }
    p.Escribir(localeUsuario, Elemento::Decimal, QStringLiteral(","));
    p.Escribir(localeUsuario, Elemento::Miles, QStringLiteral("."));
    p.Escribir(localeUsuario, Elemento::DecimalMoneda, QStringLiteral(","));
    p.Escribir(localeUsuario, Elemento::MilesMoneda, QStringLiteral("."));
}

void RestaurarConfigRegional() {
    // Restores only when each saved value is "." or ","; any other value, such as the space of a
    // failed read, leaves the program's separators in place.
    for (const QString& v : guardados)
        if (v != u"." && v != u",")
            return;
    Plataforma& p = actual();
    p.Escribir(localeUsuario, Elemento::Decimal, guardados[0]);
    p.Escribir(localeUsuario, Elemento::Miles, guardados[2]);
    p.Escribir(localeUsuario, Elemento::DecimalMoneda, guardados[1]);
    p.Escribir(localeUsuario, Elemento::MilesMoneda, guardados[3]);
}

} // namespace ConfigRegional
