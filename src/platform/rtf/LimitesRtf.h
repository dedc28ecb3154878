#pragma once

#include <cstddef>

namespace rh::rtf {

// Bounds on the tables a document declares, so that no input can make them
// grow without limit (a template has a handful of each).
inline constexpr std::size_t kEntradasMaximasTabela = 10'000;
inline constexpr int kNiveisLista = 9;

}  // namespace rh::rtf
