#pragma once

namespace rh::teste {

// Called first thing in every test program's main. In a build with the
// address sanitizer, the programs a test starts (the program itself run as a
// scheduled job runs it) leave out the leak check at exit: LeakSanitizer's
// tracer now and then crashes as such a short program exits ("Tracer caught
// signal 11", a fault of the tool, not of the program), and a test program
// starts dozens of them. The test program itself keeps the check, and runs
// the same code the child programs run. Nothing happens in other builds.
void semVerificacaoDeVazamentosNosProgramasFilhos();

}  // namespace rh::teste
