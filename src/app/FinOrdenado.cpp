#include "app/FinOrdenado.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace FinOrdenado {

namespace {

int tubo[2] = {-1, -1};
std::function<void()>& accion() {
    static std::function<void()> a;
    return a;
}
std::function<bool()>& confirmar() {
    static std::function<bool()> c;
    return c;
}

extern "C" void AlRecibirSenal(int) {
    // Only async-signal-safe calls here: one byte into the pipe, errno left as it was.
    const int guardado = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(tubo[1], &byte, 1);
    errno = guardado;
}

void Ejecutar() {
    if (accion())
        accion()();
}

} // namespace

void Instalar(std::function<void()> terminar, std::function<bool()> confirmarSalida) {
    accion() = std::move(terminar);
    confirmar() = std::move(confirmarSalida);
    if (tubo[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tubo) != 0) {
        tubo[0] = tubo[1] = -1;
        return;
    }
    for (int fd : tubo) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    auto* aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, qApp);
    QObject::connect(aviso, &QSocketNotifier::activated, qApp, [] {
        char bytes[64];
        while (::read(tubo[0], bytes, sizeof bytes) > 0) {
        }
        Ejecutar();
    });
    struct sigaction sa = {};
    sa.sa_handler = AlRecibirSenal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int senal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(senal, &sa, nullptr);
#ifndef QT_NO_SESSIONMANAGER
    // The desktop session is about to end: with something typed and unsaved, the user may
    // stay (the logout is cancelled). The session's end itself comes as an end signal.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& m) {
        if (!confirmar() || !m.allowsInteraction())
            return;
        const bool salir = confirmar()();
        m.release();
        if (!salir)
            m.cancel();
    });
#endif
}

} // namespace FinOrdenado
