// Entry point of the campus scope test: the program's own application object, so
// that an error escaping a window meets the same boundary as in the program.
// (This main replaces the test support's one, which the linker then leaves
// out of the archive.)
#include <gmock/gmock.h>

#include "app/AplicacaoCadastro.h"
#include "support/ProgramasFilhos.h"

int main(int argc, char** argv) {
    rh::teste::semVerificacaoDeVazamentosNosProgramasFilhos();
    rh::app::AplicacaoCadastro app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
