// Entry point of every test executable: a QApplication (offscreen under
// ctest) so that widget tests can create windows, then GoogleTest.
#include <gmock/gmock.h>
#include <QApplication>

#include "support/ProgramasFilhos.h"

int main(int argc, char** argv) {
    rh::teste::semVerificacaoDeVazamentosNosProgramasFilhos();
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
