#pragma once

namespace rh::framework {

// Registers the captions of the columns that grids show across the program
// (servants, assignments, batches), so that a grid whose window names no
// title shows "Matrícula", not NUMMATRIC.
void registrarLegendasColunas();

}  // namespace rh::framework
