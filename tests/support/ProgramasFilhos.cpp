#include "support/ProgramasFilhos.h"

#include <QByteArray>
#include <QtGlobal>

namespace rh::teste {

void semVerificacaoDeVazamentosNosProgramasFilhos() {
#if defined(__SANITIZE_ADDRESS__)
    // This process read its options when it started; the children read the
    // environment they inherit, where the last value of an option wins.
    QByteArray opcoes = qgetenv("ASAN_OPTIONS");
    if (!opcoes.isEmpty()) opcoes.append(':');
    qputenv("ASAN_OPTIONS", opcoes.append("detect_leaks=0"));
#endif
}

}  // namespace rh::teste
