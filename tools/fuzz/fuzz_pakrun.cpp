// Fuzz target: pakrun's unpacking of a body (the zlib stream after the 19-byte lead). Any
// input must end in the text or in a refusal, within the limit its header line allows.
#include "../pakrun/Paquete.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* datos, std::size_t largo) {
    std::size_t total = 0;
    unsigned char primeros[paquete::LargoLineaCabecera];
    std::size_t conocidos = 0;
    try {
        paquete::Desempaquetar(datos, largo, [&](const unsigned char* p, std::size_t n) {
            for (std::size_t i = 0; i < n && conocidos < sizeof primeros; ++i)
                primeros[conocidos++] = p[i];
            total += n;
        });
    } catch (const paquete::Fallo&) {
        return 0;
    }
    // What was handed on never passes the limit of its own first bytes.
    if (total > paquete::Limite(primeros, conocidos))
        std::abort();
    return 0;
}
