#pragma once

// The message service of the benchmarks that open windows: it answers no to
// every question and choice, like any service without a screen, and prints
// what a window would show.

#include <cstdio>

#include "platform/ui/DialogosSemTela.h"

namespace rh::bench {

class DialogosDoBench : public ui::DialogosSemTela {
protected:
    void mostrar(TipoMensagem, const QString& texto, const QString&) override {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
    }
};

}  // namespace rh::bench
