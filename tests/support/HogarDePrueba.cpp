// Every test binary runs in a home of its own, made fresh before the application exists and
// removed when the run ends: the settings, the private data folder and the working folders
// one run leaves (a test that failed half-way included) never reach the next run. Compiled
// into each test binary, not into the support library, so that no binary runs without it.
//
// A run cut short (a crash, a timeout) cannot remove its home; the next run of any test
// binary removes the homes whose run is gone.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kPrefijo = "velmora-prueba-";

// Removes a tree, never following a link; a folder a test left closed (0500, 0000) is
// opened to its owner first.
void Quitar(const fs::path& ruta) {
    std::error_code e;
    if (fs::is_directory(fs::symlink_status(ruta, e))) {
        fs::permissions(ruta, fs::perms::owner_all, fs::perm_options::add, e);
        std::vector<fs::path> hijos;
        for (fs::directory_iterator i(ruta, e), fin; !e && i != fin; i.increment(e))
            hijos.push_back(i->path());
        for (const fs::path& h : hijos)
            Quitar(h);
    }
    fs::remove(ruta, e);
}

fs::path CarpetaTemporal() {
    const char* t = std::getenv("TMPDIR");
    return fs::path(t && *t ? t : "/tmp");
}

// The homes of earlier runs whose process is gone: "velmora-prueba-<pid>-XXXXXX".
void QuitarHogaresHuerfanos(const fs::path& temporal) {
    std::error_code e;
    std::vector<fs::path> huerfanos;
    for (fs::directory_iterator i(temporal, e), fin; !e && i != fin; i.increment(e)) {
        const std::string nombre = i->path().filename().string();
        if (nombre.rfind(kPrefijo, 0) != 0)
            continue;
        const long pid = std::strtol(nombre.c_str() + kPrefijo.size(), nullptr, 10);
        struct stat st {};
        if (pid <= 0 || ::lstat(i->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            huerfanos.push_back(i->path());
    }
    for (const fs::path& h : huerfanos)
        Quitar(h);
}

class HogarDePrueba {
public:
    HogarDePrueba() {
        const fs::path temporal = CarpetaTemporal();
        QuitarHogaresHuerfanos(temporal);
        std::string plantilla =
            (temporal / (kPrefijo + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(plantilla.data())) {
            std::perror("no se pudo crear el hogar de la prueba");
            std::abort();
        }
        ruta_ = plantilla;
        const std::string ejecucion = ruta_ + "/run";
        ::mkdir(ejecucion.c_str(), S_IRWXU);
        ::setenv("HOME", ruta_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (ruta_ + "/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (ruta_ + "/.local/share").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (ruta_ + "/.cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", ejecucion.c_str(), 1);
    }
    // Only the run that made it: a child forked on the way to another program never does.
    ~HogarDePrueba() {
        if (::getpid() == creador_)
            Quitar(ruta_);
    }
    HogarDePrueba(const HogarDePrueba&) = delete;
    HogarDePrueba& operator=(const HogarDePrueba&) = delete;

private:
    std::string ruta_;
    pid_t creador_ = ::getpid();
};

const HogarDePrueba hogar;

} // namespace
