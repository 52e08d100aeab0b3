#pragma once
#include <QString>

namespace plataforma {

// Text from outside (the host's files, what was typed) as one line: every control character,
// line or paragraph separator and invisible format mark (direction overrides, zero-width
// marks) becomes a blank, so that it can neither split, reorder nor hide part of the line.
QString SinControles(const QString& texto);

} // namespace plataforma
