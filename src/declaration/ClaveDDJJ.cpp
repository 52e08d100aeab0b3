/*
 * Builds the current declaration's key from modPrincipal's shared working state.
 */
#include "declaration/ClaveDDJJ.h"

#include "app/modPrincipal.h"

ClaveDDJJ ClaveDDJJ::Actual() {
    return {modPrincipal::CuitActual, modPrincipal::PeriodoActual, modPrincipal::SecuenciaActual,
            modPrincipal::TipoBalanceActual};
}
