#pragma once
// Entering a field by keyboard (Tab, Shift+Tab, its label's Alt letter, or the focus put there
// by the program, as after a validation message) selects its whole content, so that what is
// typed replaces it: a full masked or date field would otherwise refuse every key. A click
// places the cursor as usual, and coming back to the window restores the field as it was.
class QLineEdit;

namespace EntradaTeclado {

void SeleccionarAlEntrar(QLineEdit* campo);

} // namespace EntradaTeclado
