#pragma once

#include <QHash>
#include <memory>

#include "platform/numero/Decimal.h"
#include "reports/base/TMasterRelatorio.h"
#include "reports/declaracoes/TextoDeclaracao.h"

class QTextEdit;

namespace rh::relatorio {
class ItemTexto;
class ItemTextoRico;
class Linha;
}  // namespace rh::relatorio

namespace rh::reports {

class GrupoAtividade;

// "Declaração de Execução de Atividades": for each chosen servant, a page with
// the header text (the servant's data in its placeholders), the table of the
// servant's paid activities with the total of hours, and the footer text
// (place, date, signature line). Header and footer are rich texts the user
// may change for the run in the editor.
class TFormRelDeclaraAtiv : public TMasterRelatorio {
    Q_OBJECT
public:
    static const QString kSql;

    explicit TFormRelDeclaraAtiv(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelDeclaraAtiv() override;

    void executar(Destino destino) override;

    GrupoAtividade& grupoAtividade() const { return *m_atividade; }
    QTextEdit& reDeclaraCab() const { return *m_cabecalho; }
    QTextEdit& reDeclaraRod() const { return *m_rodape; }
    QTabWidget& paginasConteudo() const { return *m_paginasConteudo; }
    QPushButton& botaoEditarCabecalho() const { return *m_editarCabecalho; }
    QPushButton& botaoEditarRodape() const { return *m_editarRodape; }
    // "Cabecalho" or "Rodape": which text the editor returns into.
    const QString& modoEdicao() const { return m_modoEdicao; }
    relatorio::Relatorio& ppReportDeclara() const { return *m_relatorio; }

    // The placeholders of the header and the column each takes ("decreto
    // nº < >" becomes "decreto n° " and the decree's number).
    static Substituicoes substituicoes(const relatorio::Linha& linha);

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void montarRelatorio();
    void editarTexto(const QString& modo);
    void imprimirDeclaracao();
    void somarHoras();

    GrupoAtividade* m_atividade = nullptr;
    QTabWidget* m_paginasConteudo = nullptr;
    QTextEdit* m_cabecalho = nullptr;
    QTextEdit* m_rodape = nullptr;
    QTextEdit* m_copiaCabecalho = nullptr;
    QPushButton* m_editarCabecalho = nullptr;
    QPushButton* m_editarRodape = nullptr;
    QString m_modoEdicao;
    std::unique_ptr<relatorio::Relatorio> m_relatorio;
    relatorio::ItemTextoRico* m_pprtCabeca = nullptr;
    relatorio::ItemTextoRico* m_pprtRodape = nullptr;
    relatorio::ItemTexto* m_total = nullptr;
    QHash<QString, numero::Decimal> m_horasPorServidor;
};

}  // namespace rh::reports
