// pakrun: the packer of the submission file.
//
//   pakrun /E entrada salida   packs: a 19-byte lead, then the zlib stream of the input
//   pakrun /D cuerpo salida    unpacks a body whose lead has already been removed
//
// Lead: "PKRN01", uncompressed length (u32 LE), CRC-32 of the input (u32 LE), compressed
// length (u32 LE), LF. The output is written beside its final name and renamed into place,
// so a failed run never leaves a half file under that name. Exit code 0 on success; on
// failure a message on standard error and a non-zero code.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace {

enum Salida { Ok = 0, ErrorUso = 1, ErrorLectura = 2, ErrorEscritura = 3, ErrorDatos = 4 };

struct Fallo {
    Salida codigo;
    std::string mensaje;
};

using Bytes = std::vector<unsigned char>;
constexpr std::size_t LargoEncabezado = 19;

Bytes leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        throw Fallo{ErrorLectura, "no se puede abrir el archivo " + ruta};
    Bytes datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad())
        throw Fallo{ErrorLectura, "no se puede leer el archivo " + ruta};
    return datos;
}

void escribir(const std::string& ruta, const Bytes& datos) {
    const std::string provisorio = ruta + ".pakrun-parcial";
    {
        std::ofstream f(provisorio, std::ios::binary | std::ios::trunc);
        if (!f)
            throw Fallo{ErrorEscritura, "no se puede crear el archivo " + provisorio};
        f.write(reinterpret_cast<const char*>(datos.data()),
                static_cast<std::streamsize>(datos.size()));
        f.close();
        if (!f) {
            std::error_code ec;
            std::filesystem::remove(provisorio, ec);
            throw Fallo{ErrorEscritura, "no se puede grabar el archivo " + provisorio};
        }
    }
    std::error_code ec;
    std::filesystem::rename(provisorio, ruta, ec);
    if (ec) {
        std::filesystem::remove(provisorio, ec);
        throw Fallo{ErrorEscritura, "no se puede reemplazar el archivo " + ruta};
    }
}

void agregarU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t comoU32(std::size_t n, const char* que) {
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw Fallo{ErrorDatos, std::string("el ") + que + " excede 4 GB"};
    return static_cast<std::uint32_t>(n);
}

Bytes empaquetar(const Bytes& entrada) {
    const std::uint32_t largo = comoU32(entrada.size(), "archivo de entrada");
    uLongf capacidad = compressBound(largo);
    Bytes zlib(capacidad);
    if (compress2(zlib.data(), &capacidad, entrada.data(), largo, Z_BEST_COMPRESSION) != Z_OK)
        throw Fallo{ErrorDatos, "no se pudo comprimir la entrada"};
    zlib.resize(capacidad);

    Bytes salida{'P', 'K', 'R', 'N', '0', '1'};
    agregarU32(salida, largo);
    agregarU32(salida, static_cast<std::uint32_t>(crc32(0L, entrada.data(), largo)));
    agregarU32(salida, comoU32(zlib.size(), "archivo comprimido"));
    salida.push_back('\n');
    static_assert(sizeof "PKRN01" - 1 + 3 * 4 + 1 == LargoEncabezado);
    salida.insert(salida.end(), zlib.begin(), zlib.end());
    return salida;
}

Bytes desempaquetar(const Bytes& cuerpo) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw Fallo{ErrorDatos, "no se pudo iniciar la descompresión"};
    Bytes salida;
    unsigned char bloque[16384];
    z.next_in = const_cast<unsigned char*>(cuerpo.data());
    z.avail_in = comoU32(cuerpo.size(), "cuerpo");
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = bloque;
        z.avail_out = sizeof bloque;
        r = inflate(&z, Z_NO_FLUSH);
        salida.insert(salida.end(), bloque, bloque + (sizeof bloque - z.avail_out));
    }
    const bool sobran = z.avail_in != 0;
    inflateEnd(&z);
    if (r != Z_STREAM_END)
        throw Fallo{ErrorDatos, "el cuerpo no es un archivo empaquetado válido o está incompleto"};
    if (sobran)
        throw Fallo{ErrorDatos, "el cuerpo tiene datos después del final del paquete"};
    return salida;
}

int uso() {
    std::cerr << "uso: pakrun /E entrada salida   (empaquetar)\n"
                 "     pakrun /D cuerpo salida    (desempaquetar un cuerpo sin su encabezado)\n";
    return ErrorUso;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return uso();
    const std::string opcion = argv[1];
    const bool empaca = opcion == "/E" || opcion == "/e";
    const bool desempaca = opcion == "/D" || opcion == "/d";
    if (!empaca && !desempaca)
        return uso();
    try {
        const Bytes entrada = leer(argv[2]);
        escribir(argv[3], empaca ? empaquetar(entrada) : desempaquetar(entrada));
    } catch (const Fallo& f) {
        std::cerr << "pakrun: " << f.mensaje << '\n';
        return f.codigo;
    } catch (const std::bad_alloc&) {
        std::cerr << "pakrun: memoria insuficiente\n";
        return ErrorDatos;
    }
    return Ok;
}
