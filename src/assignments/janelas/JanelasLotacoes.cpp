/*
 * Registers the three assignment windows by class name, and binds the servant window's Lotação and
 * Chefias actions to functions that open a window modally on the servant's current record.
 */
#include "assignments/janelas/JanelasLotacoes.h"

#include <memory>

#include "assignments/janelas/TForm_CadLotacoes.h"
#include "assignments/janelas/TForm_ChefiasSetor.h"
#include "assignments/janelas/TFrmAlteraLotacaoCompleta.h"
#include "nucleo/ContextoJanela.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::assignments {

using nucleo::AlvoAcao;
using nucleo::ContextoJanela;

namespace {

// The servant's current assignment, modally; the servant window re-reads
// its lists when this returns.
void abrirLotacaoDoServidor(ContextoJanela& contexto, const AlvoAcao& alvo) {
    // The window exists only for this call: unique_ptr destroys it when the function returns,
    // after the modal display.
    auto janela = std::make_unique<TForm_CadLotacoes>(contexto);
    // lotacaoAtual converts a null MAX to 0 when the servant has no active assignment, so the
    // window then opens on code 0.
    janela->abrirNaLotacao(
        TForm_CadLotacoes::lotacaoAtual(contexto.dm.ADOConnecOracle(), alvo.codigo));
    contexto.executor.exibirModal(*janela);
}

// The servant's active head record (or an empty window), modally.
void abrirChefiaDoServidor(ContextoJanela& contexto, const AlvoAcao& alvo) {
    auto janela = std::make_unique<TForm_ChefiasSetor>(contexto);
    // The head record is looked up on the same connection, with the servant's code taken from the
    // action's target.
    janela->abrirNoRegistro(
        TForm_ChefiasSetor::chefiaAtual(contexto.dm.ADOConnecOracle(), alvo.codigo));
    contexto.executor.exibirModal(*janela);
}

}  // namespace

// The action keys are the servant action constants, converted from Latin-1.
void registrarJanelasLotacoes(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TForm_CadLotacoes>("TForm_CadLotacoes");
    registro.registrarClasse<TForm_ChefiasSetor>("TForm_ChefiasSetor");
    registro.registrarClasse<TFrmAlteraLotacaoCompleta>("TFrmAlteraLotacaoCompleta");
    registro.registrarAcao(QString::fromLatin1(nucleo::acoes_servidor::kLotacao),
                           &abrirLotacaoDoServidor);
    registro.registrarAcao(QString::fromLatin1(nucleo::acoes_servidor::kChefias),
                           &abrirChefiaDoServidor);
}

}  // namespace rh::assignments
