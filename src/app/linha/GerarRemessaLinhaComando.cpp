/*
 * Runs the batch-file job from the command line. It refuses the consult-only profile, checks the
 * batch code and the folder, then hands a GeradorArquivoRemessa the code, the folder and the
 * installation's state from the configuration. Progress is reported per record count, and at the
 * end each file written and the totals are printed. Generator failures come back as ErroTarefa.
 */
#include "app/linha/GerarRemessaLinhaComando.h"

#include <QDir>

#include "medical/arquivo/ArquivosTemporarios.h"
#include "medical/arquivo/GeradorArquivoRemessa.h"
#include "nucleo/configuracao/Configuracao.h"

namespace rh::app {

void gerarRemessa(ContextoTarefa& contexto, const PedidoGerarRemessa& pedido) {
    // The consult-only session is refused before any input is checked.
    if (contexto.sessao.somenteConsulta())
        throw ErroTarefa(QStringLiteral(
            "O perfil de consulta (C) não pode gerar o arquivo para envio da remessa."));
    bool numero = false;
    // The code is parsed again here even though interpretarLinhaDeComando checks it too. Zero,
    // negative or non-numeric text such as "abc" is refused, with the text quoted as typed.
    const qlonglong codigo = pedido.codRemessa.trimmed().toLongLong(&numero);
    if (!numero || codigo <= 0)
        throw ErroTarefa(QStringLiteral("Informe a remessa! (código numérico em --gerar-remessa, "
                                        "recebido \"") +
                         pedido.codRemessa + QStringLiteral("\")"));
    if (pedido.pasta.trimmed().isEmpty())
        throw ErroTarefa(QStringLiteral("Informe a pasta do arquivo para envio! (--pasta)"));

    medical::GeradorArquivoRemessa gerador(contexto.conexao);
    // The callback captures contexto by reference, which holds because gerador lives only inside
    // this function.
    gerador.aoProgredir([&contexto](qint64 registros) {
        contexto.saida.progresso(QStringLiteral("%L1 registros escritos").arg(registros));
    });
    medical::PedidoArquivoRemessa p;
    p.codRemessa = codigo;
    p.pasta = pedido.pasta;
    p.ufInstalacao = contexto.configuracao.textos.estadoNatal;
    try {
        const medical::ResultadoArquivoRemessa r = gerador.gerar(p);
        contexto.saida.progresso(QString());
        for (const QString& arquivo : r.arquivos)
            contexto.saida.linha(QDir::toNativeSeparators(arquivo));
        contexto.saida.linha(QStringLiteral("Arquivos: %1").arg(r.arquivos.size()));
        contexto.saida.linha(QStringLiteral("Servidores: %1").arg(r.servidores));
        contexto.saida.linha(QStringLiteral("Procedimentos: %1").arg(r.procedimentos));
        contexto.saida.linha(QStringLiteral("Sequência de envio: %1").arg(r.ultimaSequencia));
    } catch (const medical::ErroArquivoRemessa& e) {
        // Only ErroArquivoRemessa is turned into an ErroTarefa here; any other exception passes
        // through unchanged.
        throw ErroTarefa(QStringLiteral("Não foi possível salvar! Erro: ") + e.mensagem());
    }
}

}  // namespace rh::app
