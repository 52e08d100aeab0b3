#pragma once
// "Today" and "now" for the whole program; tests can fix them.
#include <QDateTime>

namespace Reloj {
QDateTime Ahora();
QDate Hoy();
// Fixes the clock at a moment (tests); an invalid value returns to the real clock.
void Fijar(const QDateTime& momento);
} // namespace Reloj
