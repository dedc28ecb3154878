#pragma once

#include <memory>

#include "reports/base/TMasterRelatorio.h"
#include "reports/declaracoes/CabecalhoOrganizacao.h"
#include "reports/declaracoes/TextoDeclaracao.h"

class QTextEdit;

namespace rh::relatorio {
class ItemTextoRico;
class Linha;
}  // namespace rh::relatorio

namespace rh::reports {

// "Declaração": one declaration per chosen servant, each on its own page,
// from a rich-text template whose placeholders ("<nome do servidor>", ...)
// take the servant's data. The template is the installation's default at
// every show; "Editar Texto..." changes it for the run in the editor.
class TFormRelDeclaracao : public TMasterRelatorio {
    Q_OBJECT
public:
    static const QString kSql;

    explicit TFormRelDeclaracao(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelDeclaracao() override;

    QTextEdit& reDeclaracao() const { return *m_reDeclaracao; }
    QPushButton& botaoEditarTexto() const { return *m_editarTexto; }
    relatorio::Relatorio& relatorioDeclaracao() const { return *m_relatorio; }

    // The placeholders of the template and the column each one takes.
    static const QList<QPair<QString, QString>>& marcadores();
    // The template filled with one servant's row.
    void preencherDeclaracao(QTextDocument& copia, const relatorio::Linha& linha) const;

    void EditarTextoClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void imprimirRelatorio(relatorio::Relatorio& relatorio) override;

private:
    void montarRelatorio();
    QDate dataDoBanco();

    QTextEdit* m_reDeclaracao = nullptr;
    QTextEdit* m_reCopiaDeclaracao = nullptr;
    QPushButton* m_editarTexto = nullptr;
    std::unique_ptr<relatorio::Relatorio> m_relatorio;
    relatorio::ItemTextoRico* m_declaracao = nullptr;
    CabecalhoOrganizacao m_cabecalho;
};

}  // namespace rh::reports
