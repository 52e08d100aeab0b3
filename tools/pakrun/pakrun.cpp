// pakrun: the packer of the submission file.
//
//   pakrun /E entrada salida   packs: a 19-byte lead, then the zlib stream of the input
//   pakrun /D cuerpo salida    unpacks a body whose lead has already been removed
//
// The input must be a regular file no larger than a submission can be. The output is written
// to a file created afresh beside its final name (never through an existing name or a link)
// and renamed into place, so a failed run never leaves a half file under that name. Exit code
// 0 on success; on failure a message on standard error and the code of paquete::Salida.
#include "Paquete.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>

using namespace paquete;

namespace {

std::string PorQueNoAbre(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "no existe";
    case EACCES:
    case EPERM:
        return "no tiene permiso para leerlo";
    case ELOOP:
        return "es un enlace que no lleva a ningún archivo";
    default:
        return "error del sistema " + std::to_string(error);
    }
}

// The whole of a regular file of at most `maximo` bytes.
Bytes Leer(const std::string& ruta, std::size_t maximo) {
    // Without blocking: a pipe or a device given by mistake must not hang the open.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw Fallo{ErrorLectura,
                    "no se puede abrir el archivo " + ruta + ": " + PorQueNoAbre(errno)};
    struct Cerrar {
        int fd;
        ~Cerrar() { ::close(fd); }
    } cerrar{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw Fallo{ErrorLectura, "no se puede leer el archivo " + ruta};
    if (S_ISDIR(st.st_mode))
        throw Fallo{ErrorLectura, ruta + " es una carpeta, no un archivo"};
    if (!S_ISREG(st.st_mode))
        throw Fallo{ErrorLectura, ruta + " no es un archivo común (es un dispositivo, una "
                                         "tubería o un conector)"};
    if (std::size_t(st.st_size) > maximo)
        throw Fallo{ErrorLimite, "el archivo " + ruta + " mide " + std::to_string(st.st_size) +
                                     " bytes, más que los " + std::to_string(maximo) +
                                     " que puede medir"};
    Bytes datos(std::size_t(st.st_size) + 1);
    std::size_t leidos = 0;
    for (;;) {
        const ssize_t n = ::read(fd, datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Fallo{ErrorLectura, "no se puede leer el archivo " + ruta};
        if (n == 0)
            break;
        leidos += std::size_t(n);
        if (leidos == datos.size()) {
            // The file grew while read: read on, up to the limit.
            if (datos.size() > maximo)
                throw Fallo{ErrorLimite, "el archivo " + ruta + " mide más de " +
                                             std::to_string(maximo) + " bytes"};
            datos.resize(std::min(maximo + 1, datos.size() * 2));
        }
    }
    datos.resize(leidos);
    return datos;
}

// The output under construction: a file of this process beside the final name.
class Provisorio {
public:
    explicit Provisorio(const std::string& final) : final_(final) {
        nombre_ = final + ".pakrun-parcial";
        fd_ = Crear(nombre_);
        if (fd_ < 0 && errno == EEXIST && DeEsteUsuario(nombre_)) {
            // A leftover of an earlier run: a regular file of ours, never a link.
            ::unlink(nombre_.c_str());
            fd_ = Crear(nombre_);
        }
        if (fd_ < 0 && errno == EEXIST) {
            // Something else holds that name: leave it alone and take a fresh one.
            std::string plantilla = final + ".pakrun-parcial.XXXXXX";
            fd_ = ::mkostemp(plantilla.data(), O_CLOEXEC);
            nombre_ = plantilla;
        }
        if (fd_ < 0)
            throw Fallo{ErrorEscritura, "no se puede crear el archivo " + nombre_};
    }
    ~Provisorio() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!terminado_)
            ::unlink(nombre_.c_str());
    }

    void Escribir(const unsigned char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t e = ::write(fd_, p, n);
            if (e < 0 && errno == EINTR)
                continue;
            if (e <= 0)
                throw Fallo{ErrorEscritura, "no se puede grabar el archivo " + nombre_};
            p += e;
            n -= std::size_t(e);
        }
    }

    // Gives the file the mode of the one it replaces (0600 when there is none) and puts it
    // under its final name.
    void Terminar() {
        struct stat anterior {};
        if (::lstat(final_.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode))
            ::fchmod(fd_, anterior.st_mode & 07777);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throw Fallo{ErrorEscritura, "no se puede grabar el archivo " + nombre_};
        if (::rename(nombre_.c_str(), final_.c_str()) != 0)
            throw Fallo{ErrorEscritura, "no se puede reemplazar el archivo " + final_};
        terminado_ = true;
    }

private:
    static int Crear(const std::string& nombre) {
        return ::open(nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    static bool DeEsteUsuario(const std::string& nombre) {
        struct stat st {};
        return ::lstat(nombre.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
               st.st_uid == ::geteuid();
    }

    std::string final_, nombre_;
    int fd_ = -1;
    bool terminado_ = false;
};

int Uso() {
    std::cerr << "uso: pakrun /E entrada salida   (empaquetar)\n"
                 "     pakrun /D cuerpo salida    (desempaquetar un cuerpo sin su encabezado)\n";
    return ErrorUso;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return Uso();
    const std::string opcion = argv[1];
    const bool empaca = opcion == "/E" || opcion == "/e";
    const bool desempaca = opcion == "/D" || opcion == "/d";
    if (!empaca && !desempaca)
        return Uso();
    try {
        const Bytes entrada = Leer(argv[2], empaca ? Techo : LimiteCuerpo());
        if (empaca) {
            const Bytes salida = Empaquetar(entrada);
            Provisorio p(argv[3]);
            p.Escribir(salida.data(), salida.size());
            p.Terminar();
        } else {
            Provisorio p(argv[3]);
            Desempaquetar(entrada.data(), entrada.size(),
                          [&p](const unsigned char* d, std::size_t n) { p.Escribir(d, n); });
            p.Terminar();
        }
    } catch (const Fallo& f) {
        std::cerr << "pakrun: " << f.mensaje << '\n';
        return f.codigo;
    } catch (const std::bad_alloc&) {
        std::cerr << "pakrun: memoria insuficiente\n";
        return ErrorLimite;
    } catch (...) {
        std::cerr << "pakrun: error inesperado\n";
        return ErrorDatos;
    }
    return Ok;
}
