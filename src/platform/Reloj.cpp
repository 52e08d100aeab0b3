/*
 * A function-local static holds the fixed moment; while it is invalid, Ahora and Hoy read the
 * system clock.
 */
#include "platform/Reloj.h"

namespace Reloj {
namespace {
QDateTime& fijado() {
    static QDateTime f;
    return f;
}
} // namespace

QDateTime Ahora() { return fijado().isValid() ? fijado() : QDateTime::currentDateTime(); }
QDate Hoy() { return Ahora().date(); }
void Fijar(const QDateTime& momento) { fijado() = momento; }
} // namespace Reloj
