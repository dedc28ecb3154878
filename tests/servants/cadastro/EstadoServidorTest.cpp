// The servant window's toolbar and editable areas as a table of profile,
// state and the handlers that exist.
#include <gtest/gtest.h>

#include "servants/cadastro/EstadoServidor.h"

using namespace rh::servants;
using S = SituacaoCadastro;

namespace {

// Names a state for the failure messages; "?" covers any value outside the four.
const char* nome(S s) {
    switch (s) {
        case S::Vazio:
            return "Vazio";
        case S::Carregado:
            return "Carregado";
        case S::Inserindo:
            return "Inserindo";
        case S::Editando:
            return "Editando";
    }
    return "?";
}

TEST(EstadoServidor, AlternaBotoesPorPerfilEstadoEComandosDisponiveis) {
    // In each row, the expected text lists the enabled buttons in the order descrever writes them.
    const struct {
        const char* perfil;
        bool imprimirExportar;  // the sheet and the academic export exist
        S situacao;
        const char* esperado;
    } casos[] = {
        {"A", true, S::Vazio, "Novo Editar Pesquisar Imprimir Exportar Fechar"},
        {"A", true, S::Carregado, "Novo Editar Excluir Pesquisar Imprimir Exportar Fechar"},
        {"A", true, S::Inserindo, "Excluir Salvar Cancelar Fechar"},
        {"U", true, S::Editando, "Excluir Salvar Cancelar Fechar"},
        {"U", false, S::Vazio, "Novo Editar Pesquisar Fechar"},
        {"U", false, S::Carregado, "Novo Editar Excluir Pesquisar Fechar"},
        // Consultation: search and close, printing what exists; nothing changes.
        {"C", true, S::Vazio, "Pesquisar Imprimir Fechar"},
        {"C", true, S::Carregado, "Pesquisar Imprimir Fechar"},
        {"C", false, S::Carregado, "Pesquisar Fechar"},
        {"C", true, S::Editando, "Fechar"},
    };
    for (const auto& c : casos) {
        // A fresh object per case keeps availability and state from carrying over between cases.
        EstadoServidor e(QString::fromLatin1(c.perfil));
        // Availability is set before AlternaBotoes, so the toggle takes it into account.
        e.defineDisponivel(BotaoServidor::Imprimir, c.imprimirExportar);
        e.defineDisponivel(BotaoServidor::Exportar, c.imprimirExportar);
        e.AlternaBotoes(c.situacao);
        EXPECT_EQ(EstadoServidor::descrever(e.habilitados()), QString::fromLatin1(c.esperado))
            << c.perfil << " " << nome(c.situacao) << " " << c.imprimirExportar;
    }
}

// inicioPesquisa disables Imprimir, keeps Pesquisar and emits mudou once. The next AlternaBotoes
// brings Imprimir back.
TEST(EstadoServidor, PesquisaDesligaImprimirAteOProximoAlternaBotoes) {
    EstadoServidor e(QStringLiteral("U"));
    e.defineDisponivel(BotaoServidor::Imprimir, true);
    e.AlternaBotoes(S::Carregado);
    int avisos = 0;
    // The signal is connected after the first toggle, so only the search's notice is counted.
    QObject::connect(&e, &EstadoServidor::mudou, [&] { ++avisos; });
    e.inicioPesquisa();
    EXPECT_FALSE(e.habilitado(BotaoServidor::Imprimir));
    EXPECT_TRUE(e.habilitado(BotaoServidor::Pesquisar));
    EXPECT_EQ(avisos, 1);
    e.AlternaBotoes(S::Carregado);
    EXPECT_TRUE(e.habilitado(BotaoServidor::Imprimir));
}

TEST(EstadoServidor, AreasEditaveisEPainelSuperior) {
    // HabilitaEdicao enables editing in every state shown. The top panel is enabled only for
    // Editando and, when editing is disabled, for Carregado, which means a servant that exists.
    // Vazio and Inserindo leave the panel disabled.
    const struct {
        bool habilita;
        S situacao;
        bool edicao;
        bool painelSuperior;
    } casos[] = {
        {true, S::Inserindo, true, false},  // Novo: the servant does not exist yet
        {true, S::Editando, true, true},
        {true, S::Vazio, true, false},  // Editar of an empty window
        {false, S::Carregado, false, true},
        {false, S::Vazio, false, false},
    };
    for (const auto& c : casos) {
        EstadoServidor e(QStringLiteral("A"));
        if (c.habilita)
            e.HabilitaEdicao(c.situacao);
        else
            e.DesabilitaEdicao(c.situacao);
        EXPECT_EQ(e.edicaoHabilitada(), c.edicao) << nome(c.situacao);
        EXPECT_EQ(e.painelSuperiorHabilitado(), c.painelSuperior) << nome(c.situacao);
    }
}

}  // namespace
