/*
 * Turns a report design and an open dataset into a document and hands it to the display. The two
 * kinds of generation failure become user messages. The caller gets false when generation fails or
 * when the display itself returns false.
 */
#include "assignments/consultas/ImpressaoConsulta.h"

#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/ui/Dialogos.h"

namespace rh::assignments {

bool imprimirConsulta(nucleo::ContextoJanela& contexto, relatorio::ExibicaoRelatorio& exibicao,
                      relatorio::Relatorio& relatorio, db::Dataset& dados, const QString& titulo,
                      QWidget* pai) {
    std::shared_ptr<relatorio::Documento> documento;
    // The data source is built inside the try as well, so database errors raised while the
    // document is generated end in the first handler.
    try {
        relatorio::FonteDataset fonte(dados);
        documento = relatorio::gerarDocumento(relatorio, fonte);
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os dados do relatório."),
                                      e);
        return false;
    } catch (const relatorio::ErroRelatorio& e) {
        contexto.dialogos.erro(QStringLiteral("Não foi possível montar o relatório.\n") +
                               e.mensagem());
        return false;
    }
    // Reached only with a generated document; the display's own result is returned unchanged.
    return exibicao.mostrar(documento, titulo, pai);
}

}  // namespace rh::assignments
