/*
 * Registers main activities in RECH_ATIVIDADES_MASTER on top of TMasterCad. The constructor points
 * the inherited dataset at that table, sets up its search, and builds a memo, two lookups and a
 * check box bound to its fields. The decree and ordinance lists are separate datasets: they are
 * opened once here and closed in aoFechar. novo seeds defaults after the base starts an insert,
 * and a before-write hook maps a -1 choice in either list to null, so the defaults and the hook
 * together decide what reaches those two columns.
 */
#include "payments/janelas/TFormCadAtividadesMaster.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "payments/janelas/ListasPagamentos.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/CaixaMarcacao.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorMemo.h"

namespace rh::payments {

TFormCadAtividadesMaster::TFormCadAtividadesMaster(nucleo::ContextoJanela& contexto,
                                                   QWidget* parent)
    : TMasterCad(contexto, parent),
      m_qryDecretos(contexto.dm.ADOConnecOracle()),
      m_qryPortarias(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Cadastro de Atividades Principais"));
    db::Dataset& q = Query();
    q.defineSql(primeirasLinhas(q.conexao(),
                                QStringLiteral("select CODATIVMASTER, DESCRATIVMASTER, CODDECRETO, "
                                               "CODPORTARIA, EM_VIGOR from RECH_ATIVIDADES_MASTER"),
                                QStringLiteral("CODATIVMASTER")));
    q.defineTabelaAtualizacao(QStringLiteral("RECH_ATIVIDADES_MASTER"));
    db::DefCampo& descricao = q.definirCampo(QStringLiteral("DESCRATIVMASTER"));
    descricao.rotulo = QStringLiteral("Descrição da Atividade");
    descricao.tag = 3;
    defineParametrosPesquisa(
        QStringLiteral("RECH_ATIVIDADES_MASTER"), QStringLiteral("TABELA DE ATIVIDADES PRINCIPAIS"),
        QStringLiteral("CODATIVMASTER,DESCRATIVMASTER, CODDECRETO, CODPORTARIA, EM_VIGOR"),
        QStringLiteral("rownum <= 200 and "));

    prepararListaDecretos(m_qryDecretos);
    prepararListaPortarias(m_qryPortarias);
    // If the first open fails, the second is not attempted. The error is shown through the dialogs
    // and the constructor goes on building the window.
    try {
        m_qryDecretos.abrir();
        m_qryPortarias.abrir();
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os decretos e as portarias."), e);
    }

    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_descricao = new ui::EditorMemo(contexto.dialogos, f.pai());
    m_descricao->vincular(q, QStringLiteral("DESCRATIVMASTER"));
    m_descricao->setFixedHeight(70);
    f.linha(QStringLiteral("Descrição da Atividade*:"), m_descricao);
    m_decreto = f.lookup(QStringLiteral("Decreto:"), q, QStringLiteral("CODDECRETO"), m_qryDecretos,
                         QStringLiteral("CODDECRETO"), QStringLiteral("DECRETO"));
    m_portaria =
        f.lookup(QStringLiteral("Portaria:"), q, QStringLiteral("CODPORTARIA"), m_qryPortarias,
                 QStringLiteral("CODPORTARIA"), QStringLiteral("PORTARIA"));
    m_emVigor = new ui::CaixaMarcacao(contexto.dialogos, QStringLiteral("Em vigor"), f.pai());
    m_emVigor->vincular(q, QStringLiteral("EM_VIGOR"));
    f.linha(QString(), m_emVigor);
    f.esticar();
    resize(620, 330);

    // "<NÃO HÁ>" is stored as null; done as the record is written, after
    // the checks, so that a refused save still shows the choice.
    q.aoAntesDeGravar([](db::Dataset& ds) {
        // Both list columns follow the same rule. A -1 becomes null, while a 0 from an untouched
        // list and an existing null are kept; for example, -1 in CODDECRETO and 0 in CODPORTARIA
        // are written as null and 0.
        for (const char* nome : {"CODDECRETO", "CODPORTARIA"}) {
            db::Campo& c = ds.campo(QString::fromLatin1(nome));
            // Nullness is tested first, so comoInteiro is only read when the field holds a value.
            if (!c.nulo() && c.comoInteiro() == -1) c.defineValor(QVariant());
        }
    });
}

void TFormCadAtividadesMaster::novo() {
    TMasterCad::novo();
    // When the base did not enter editing, no defaults are written and the focus is left alone.
    if (!Query().editando()) return;
    // Lists left untouched store 0, "<NÃO HÁ>" stores null (salvar).
    Query().campo(QStringLiteral("EM_VIGOR")).defineValor(QStringLiteral("N"));
    Query().campo(QStringLiteral("CODDECRETO")).defineValor(0);
    Query().campo(QStringLiteral("CODPORTARIA")).defineValor(0);
    m_descricao->setFocus();
}

void TFormCadAtividadesMaster::editar() {
    TMasterCad::editar();
    // Focus moves to the description only when the base actually put the dataset into editing.
    if (Query().editando()) m_descricao->setFocus();
}

void TFormCadAtividadesMaster::aoFechar() {
    // The lookup datasets are closed before the base close runs, balancing the opens done in the
    // constructor.
    m_qryDecretos.fechar();
    m_qryPortarias.fechar();
    TMasterCad::aoFechar();
}

}  // namespace rh::payments
