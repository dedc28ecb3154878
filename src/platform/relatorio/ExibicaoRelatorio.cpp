#include "platform/relatorio/ExibicaoRelatorio.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/relatorio/JanelaVisualizacao.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Saida.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::relatorio {

VinculoFonte::VinculoFonte(Relatorio& relatorio, FonteDados& fonte) : m_relatorio(relatorio) {
    m_relatorio.setFonteDados(&fonte);
}

VinculoFonte::~VinculoFonte() {
    m_relatorio.setFonteDados(nullptr);
}

std::shared_ptr<Documento> gerarDocumento(Relatorio& relatorio, FonteDados& fonte) {
    const VinculoFonte vinculo(relatorio, fonte);
    return relatorio.gerar();
}

ExibicaoRelatorio::ExibicaoRelatorio(ui::Dialogos& dialogos, ui::ExecutorJanelas& executor,
                                     QString pastaPdf)
    : m_dialogos(dialogos), m_executor(executor), m_pastaPdf(std::move(pastaPdf)) {}

bool ExibicaoRelatorio::mostrar(const std::shared_ptr<const Documento>& documento,
                                const QString& titulo, QWidget* pai) const {
    if (!m_arquivoPdf.isEmpty()) {
        const ResultadoSaida resultado = renderizarPdf(*documento, m_arquivoPdf);
        if (!resultado.ok)
            m_dialogos.erro(
                QStringLiteral("Não foi possível gravar o PDF de \"%1\".\n").arg(titulo) +
                resultado.erro);
        return resultado.ok;
    }
    JanelaVisualizacao previa(documento, pai);
    previa.setWindowTitle(titulo);
    ui::Dialogos& dialogos = m_dialogos;
    const QString pasta = m_pastaPdf;
    previa.setEscolherArquivoPdf([&dialogos, pasta] {
        return dialogos.salvarArquivo(QStringLiteral("Salvar como PDF"), pasta,
                                      QStringLiteral("Arquivos PDF (*.pdf)"),
                                      QStringLiteral("pdf"));
    });
    previa.setAvisarErro([&dialogos](const QString& texto) { dialogos.erro(texto); });
    m_executor.exibirModal(previa);
    return true;
}

bool ExibicaoRelatorio::imprimirDireto(const std::shared_ptr<const Documento>& documento,
                                       const QString& titulo, QWidget* pai) const {
    if (!m_arquivoPdf.isEmpty()) return mostrar(documento, titulo, pai);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(documento->configuracao.layoutPagina());
    impressora.setDocName(titulo);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(titulo);
    if (m_executor.exibirModal(dialogo) != QDialog::Accepted) return false;
    const ResultadoSaida resultado = imprimir(*documento, impressora);
    if (!resultado.ok)
        m_dialogos.erro(QStringLiteral("Não foi possível imprimir \"%1\".\n").arg(titulo) +
                        resultado.erro);
    return resultado.ok;
}

}  // namespace rh::relatorio
