#pragma once

// The message service of the benchmarks that open windows: it prints what a
// window would show, and answers no to every question and choice; nothing
// in a benchmark asks the user anything.

#include <cstdio>

#include "platform/ui/Dialogos.h"

namespace rh::bench {

class DialogosDoBench : public ui::Dialogos {
protected:
    void mostrar(TipoMensagem, const QString& texto, const QString&) override {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
    }
    bool perguntarSimNao(const QString&, const QString&) override { return false; }
    Resposta perguntarSimNaoCancelar(const QString&, const QString&) override {
        return Resposta::Cancelar;
    }
    QString escolherArquivoParaSalvar(const QString&, const QString&, const QString&,
                                      const QString&) override {
        return {};
    }
    QString escolherArquivoParaAbrir(const QString&, const QString&, const QString&) override {
        return {};
    }
};

}  // namespace rh::bench
