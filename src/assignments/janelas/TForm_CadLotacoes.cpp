#include "assignments/janelas/TForm_CadLotacoes.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assignments/janelas/ComandosLotacao.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/pesquisa/Pesquisas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

namespace rh::assignments {

using namespace mensagens;

namespace {
const QString kCodLotacao = QStringLiteral("CODLOTACAO");
const QString kCodServidor = QStringLiteral("CODSERVIDOR");
const QString kCodSetor = QStringLiteral("CODSETOR");
}  // namespace

TForm_CadLotacoes::TForm_CadLotacoes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_regras(contexto.dm.ADOConnecOracle()),
      m_qlotacoes(contexto.dm.ADOConnecOracle()),
      m_qryPesqLotacoes(contexto.dm.ADOConnecOracle()),
      m_protecao(*this, contexto.dialogos) {
    m_protecao.defineFalha(kErroNoBanco);
    m_protecao.defineRestauracao([this] {
        esvaziar();
        AjBtnLotacoes();
    });
    setObjectName(QStringLiteral("Form_CadLotacoes"));
    setWindowTitle(QStringLiteral("Lotação de Servidores no Setor de Trabalho"));
    m_qlotacoes.setObjectName(QStringLiteral("Qlotacoes"));
    m_qlotacoes.defineSql(
        QStringLiteral("select * from RECH_LOTACOES where CODLOTACAO=:CODLOTACAO"));
    m_qlotacoes.defineTabelaAtualizacao(QStringLiteral("RECH_LOTACOES"));
    m_qlotacoes.defineParametro(kCodLotacao, 0.0);
    m_qryPesqLotacoes.setObjectName(QStringLiteral("QryPesqLotacoes"));
    m_qryPesqLotacoes.defineSql(
        QStringLiteral("select * from RECH_VW_LOTACOES where CODLOTACAO=:CODLOTACAO"));
    m_qryPesqLotacoes.defineParametro(kCodLotacao, 0.0);
    montar();
    AjBtnLotacoes();
}

TForm_CadLotacoes::~TForm_CadLotacoes() = default;

void TForm_CadLotacoes::montar() {
    auto* central = new QWidget;
    setCentralWidget(central);
    framework::ConstrutorFormulario f(*central, &m_contexto.dialogos);

    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    using E = ui::Efeito;
    const auto estado = [this] {
        return estadoBotoes(m_contexto.sessao.somenteConsulta(), m_qlotacoes.editando());
    };
    f.botoes(criarComandos<TForm_CadLotacoes>(
        *this, *m_comandos, estado,
        {
            {"&Inserir", "Inserir nova lotação", QKeySequence(Qt::Key_F2),
             &TForm_CadLotacoes::inserir, E::Edicao, &EstadoBotoes::alteracoes},
            {"&Alterar", "Alterar a lotação mostrada", QKeySequence(Qt::Key_F3),
             &TForm_CadLotacoes::alterar, E::Edicao, &EstadoBotoes::alteracoes},
            {"Re&lotação", "Relotar o servidor em outro setor", QKeySequence(Qt::Key_F4),
             &TForm_CadLotacoes::relotar, E::Edicao, &EstadoBotoes::alteracoes},
            {"&Excluir", "Excluir a lotação mostrada", QKeySequence(), &TForm_CadLotacoes::excluir,
             E::Gravacao, &EstadoBotoes::alteracoes},
            {"&Pesquisar", "Pesquisar lotações", QKeySequence(Qt::Key_F5),
             &TForm_CadLotacoes::pesquisar, E::Consulta, &EstadoBotoes::pesquisar},
            {"&Salvar", "Salvar", QKeySequence(QStringLiteral("Ctrl+S")),
             &TForm_CadLotacoes::salvar, E::Gravacao, &EstadoBotoes::salvarCancelar},
            {"&Cancelar", "Cancelar", QKeySequence(), &TForm_CadLotacoes::cancelar, E::Descarte,
             &EstadoBotoes::salvarCancelar},
            {"Sai&r", "Sair", QKeySequence(), nullptr, E::Consulta, &EstadoBotoes::sair},
        }));

    f.grupo(QString());
    m_editNomeServidor = new QLineEdit;
    m_editNomeServidor->setObjectName(QStringLiteral("EditNomeServidor"));
    m_editNomeServidor->setReadOnly(true);
    // Servant and sector are chosen for a new assignment; a relocation
    // chooses only the sector, a correction neither.
    const auto escolhe = [this](const QString& operacoesQueEscolhem) {
        return [this, operacoesQueEscolhem] {
            return estadoBotoes(m_contexto.sessao.somenteConsulta(), m_qlotacoes.editando())
                       .pesquisasDeCampo &&
                   !m_operacao.isEmpty() && operacoesQueEscolhem.contains(m_operacao);
        };
    };
    const auto botaoDe = [](QAction* a, const char* nome) {
        auto* b = new QPushButton(a->text());
        b->setObjectName(QString::fromLatin1(nome));
        b->setEnabled(a->isEnabled());
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
        QObject::connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        return b;
    };
    m_btnPesqServidor = botaoDe(m_comandos->adicionar({.id = kPesqServidor,
                                                       .texto = QStringLiteral("Pesq.Ser&vidor"),
                                                       .executar = [this] { pesquisarServidor(); },
                                                       .habilitado = escolhe(operacoes::kInserir)}),
                                "BtnPesqServidor");
    f.linha(QStringLiteral("Servidor"), m_editNomeServidor, QString(), m_btnPesqServidor);
    m_editNomeSetor = new QLineEdit;
    m_editNomeSetor->setObjectName(QStringLiteral("EditNomeSetor"));
    m_editNomeSetor->setReadOnly(true);
    m_btnPesqSetor = botaoDe(
        m_comandos->adicionar(
            {.id = kPesqSetor,
             .texto = QStringLiteral("Pesq.Se&tor"),
             .executar = [this] { pesquisarSetor(); },
             .habilitado = escolhe(operacoes::kInserir + QLatin1Char('|') + operacoes::kRelotar)}),
        "BtnPesqSetor");
    f.linha(QStringLiteral("Setor"), m_editNomeSetor, QString(), m_btnPesqSetor);

    auto data = [&](const char* nome, const QString& campo) {
        auto* e = new ui::EditorData(m_contexto.dialogos, f.pai());
        e->setObjectName(QString::fromLatin1(nome));
        e->vincular(m_qlotacoes, campo);
        return e;
    };
    m_dataLotacao = f.linha(QStringLiteral("&Data Lotação"),
                            data("DBDateEditLotacao", QStringLiteral("DATAINICIO")));
    m_portaria = f.campo(QStringLiteral("&Nº Portaria"), m_qlotacoes, QStringLiteral("NRPORTARIA"));
    m_portaria->setObjectName(QStringLiteral("EditPortaria"));
    m_dataPortaria = f.linha(QStringLiteral("Data P&ortaria"),
                             data("DBDateEditPortaria", QStringLiteral("DTPORTARIA")));
    m_dataSaida = f.linha(QStringLiteral("Data Saída"),
                          data("DBDateEditDataSaida", QStringLiteral("DATAFINAL")));
    m_labelDataSaida = f.ultimoRotulo();
    m_labelDataSaida->setObjectName(QStringLiteral("LabelDataSaida"));
    f.fechar();
    f.esticar();
    framework::ConstrutorFormulario::ordemTabulacao({m_btnPesqServidor, m_btnPesqSetor,
                                                     m_dataLotacao, m_portaria, m_dataPortaria,
                                                     m_dataSaida});
    mostrarSaida(false);
    resize(620, 300);
}

QAction* TForm_CadLotacoes::acao(Comando comando) const {
    return m_comandos->acao(comando);
}

void TForm_CadLotacoes::showEvent(QShowEvent* evento) {
    TMaster::showEvent(evento);
    AjBtnLotacoes();
}

qlonglong TForm_CadLotacoes::lotacaoAtual(db::Conexao& conexao, qlonglong codServidor) {
    return conexao
        .valor(QStringLiteral("SELECT MAX(CODLOTACAO) FROM RECH_LOTACOES WHERE SITUACAO = 'A' "
                              "AND CODSERVIDOR = :CODSERVIDOR"),
               {{kCodServidor, codServidor}})
        .toLongLong();
}

void TForm_CadLotacoes::abrirNaLotacao(qlonglong codLotacao) {
    esvaziar();
    m_qryPesqLotacoes.defineParametro(kCodLotacao, double(codLotacao));
    m_qlotacoes.defineParametro(kCodLotacao, double(codLotacao));
    m_qryPesqLotacoes.abrir();
    m_qlotacoes.abrir();
    MostraLotacao();
    AjBtnLotacoes();
}

void TForm_CadLotacoes::MostraLotacao() {
    const bool achou = m_qryPesqLotacoes.ativo() && !m_qryPesqLotacoes.vazio();
    m_editNomeServidor->setText(
        achou ? m_qryPesqLotacoes.valor(QStringLiteral("NOMESERVIDOR")).toString() : QString());
    m_editNomeSetor->setText(achou ? m_qryPesqLotacoes.valor(QStringLiteral("NOMESETOR")).toString()
                                   : QString());
    const bool encerrada = m_qlotacoes.ativo() && !m_qlotacoes.vazio() &&
                           !m_qlotacoes.valor(QStringLiteral("DATAFINAL")).isNull();
    mostrarSaida(encerrada);
    m_qryPesqLotacoes.fechar();
}

void TForm_CadLotacoes::AjBtnLotacoes() {
    m_comandos->atualizar();
}

void TForm_CadLotacoes::mostrarSaida(bool visivel) {
    m_dataSaida->setVisible(visivel);
    m_labelDataSaida->setVisible(visivel);
}

void TForm_CadLotacoes::esvaziar() {
    if (m_qlotacoes.editando()) m_qlotacoes.cancelar();
    m_qlotacoes.fechar();
    m_qryPesqLotacoes.fechar();
    m_operacao.clear();
    m_lotacaoAFechar = 0;
    m_editNomeServidor->clear();
    m_editNomeSetor->clear();
    mostrarSaida(false);
}

void TForm_CadLotacoes::focar(CampoLotacao campo) {
    focarCampo(campo, {m_btnPesqServidor, m_btnPesqSetor, m_dataLotacao, m_dataSaida});
}

// ---------------------------------------------------------------- commands

// A database failure reaches the window's protected action, which shows
// "Erro no banco de Dados" with the driver's text and drops the edit (the
// rules rolled back what they began); a refusal of the rules keeps it.
void TForm_CadLotacoes::BtnInserirClick() {
    m_protecao.executar([this] { inserir(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnAlterarClick() {
    m_protecao.executar([this] { alterar(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnRelotarClick() {
    m_protecao.executar([this] { relotar(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnExcluirClick() {
    m_protecao.executar([this] { excluir(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnPesquisarClick() {
    m_protecao.executar([this] { pesquisar(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnSalvarClick() {
    m_protecao.executar([this] { salvar(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnCancelarClick() {
    m_protecao.executar([this] { cancelar(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnPesqServidorClick() {
    m_protecao.executar([this] { pesquisarServidor(); });
    AjBtnLotacoes();
}
void TForm_CadLotacoes::BtnPesqSetorClick() {
    m_protecao.executar([this] { pesquisarSetor(); });
    AjBtnLotacoes();
}

void TForm_CadLotacoes::inserir() {
    esvaziar();
    m_operacao = operacoes::kInserir;
    m_qlotacoes.defineParametro(kCodLotacao, 0.0);
    m_qlotacoes.abrir();
    m_qlotacoes.inserir();
    AjBtnLotacoes();
    m_btnPesqServidor->setFocus();
}

void TForm_CadLotacoes::pesquisarServidor() {
    db::Dataset& modelo = m_contexto.dm.QryConsServidores;
    if (!modelo.ativo()) modelo.abrir();
    const framework::EscolhaPesquisa escolha = framework::PesquisaTabela(
        m_contexto, modelo, QStringLiteral("VORK_VW_SERVIDORES"),
        QStringLiteral("CONSULTA SERVIDORES"), QStringLiteral("CODUSUARIO"), QStringLiteral("NOME"),
        QStringLiteral("NOME"));
    if (!escolha.escolhido || escolha.chave == 0 || !m_qlotacoes.editando()) return;
    if (m_regras.servidorLotado(escolha.chave)) {
        m_contexto.dialogos.informacao(kJaLotado);
        esvaziar();
        AjBtnLotacoes();
        return;
    }
    m_editNomeServidor->setText(escolha.texto);
    m_qlotacoes.campo(kCodServidor).defineValor(escolha.chave);
}

void TForm_CadLotacoes::pesquisarSetor() {
    db::Dataset& modelo = m_contexto.dm.QSetores;
    if (!modelo.ativo()) modelo.abrir();
    const framework::EscolhaPesquisa escolha = framework::PesquisaTabela(
        m_contexto, modelo, QStringLiteral("VORK_VW_SETORES"), QStringLiteral("CONSULTA SETORES"),
        kCodSetor, QStringLiteral("DESCRICAO2"), QStringLiteral("DESCRICAO2"));
    if (!escolha.escolhido || escolha.chave == 0 || !m_qlotacoes.editando()) return;
    m_editNomeSetor->setText(escolha.texto);
    m_qlotacoes.campo(kCodSetor).defineValor(escolha.chave);
}

void TForm_CadLotacoes::alterar() {
    m_operacao = operacoes::kAlterar;
    if (!m_qlotacoes.ativo() || m_qlotacoes.vazio()) {
        m_contexto.dialogos.informacao(kTabelaVazia);
        return;
    }
    m_qlotacoes.editar();
    // Servant and sector of an existing assignment never change (the rules
    // of the search buttons).
    AjBtnLotacoes();
    m_dataLotacao->setFocus();
}

void TForm_CadLotacoes::relotar() {
    if (!m_qlotacoes.ativo() || m_qlotacoes.vazio()) {
        m_contexto.dialogos.informacao(kTabelaVazia);
        return;
    }
    // The search lists closed assignments too: only the active one can be
    // closed by a relocation, or the history would be rewritten.
    if (m_qlotacoes.valor(QStringLiteral("SITUACAO")).toString() != QLatin1String("A") ||
        !m_qlotacoes.valor(QStringLiteral("DATAFINAL")).isNull()) {
        m_contexto.dialogos.informacao(kLotacaoEncerrada);
        return;
    }
    m_operacao = operacoes::kRelotar;
    m_lotacaoAFechar = m_qlotacoes.valor(kCodLotacao).toLongLong();
    const QVariant servidor = m_qlotacoes.valor(kCodServidor);
    m_qlotacoes.inserir();
    m_qlotacoes.campo(kCodServidor).defineValor(servidor);
    m_qlotacoes.campo(QStringLiteral("SITUACAO")).defineValor(QStringLiteral("A"));
    mostrarSaida(false);
    m_editNomeSetor->clear();
    AjBtnLotacoes();
    m_btnPesqSetor->setFocus();
}

bool TForm_CadLotacoes::gravarDigitados() {
    for (ui::EditorVinculado* e : std::initializer_list<ui::EditorVinculado*>{
             m_dataLotacao, m_portaria, m_dataPortaria, m_dataSaida})
        if (!e->gravarPendente()) return false;
    return true;
}

void TForm_CadLotacoes::salvar() {
    if (!m_qlotacoes.editando()) {
        m_contexto.dialogos.informacao(kNaoEstaEmEdicao);
        esvaziar();
        AjBtnLotacoes();
        return;
    }
    if (!gravarDigitados()) return;
    try {
        gravar();
    } catch (const ErroLotacao& recusa) {
        // The row stays in insert or edit mode for the user to mend.
        m_contexto.dialogos.informacao(recusa.mensagem());
        focar(recusa.campo());
        return;
    }
    esvaziar();
    AjBtnLotacoes();
}

void TForm_CadLotacoes::gravar() {
    const auto valor = [this](const char* campo) {
        return m_qlotacoes.valor(QString::fromLatin1(campo));
    };
    if (m_operacao == operacoes::kAlterar) {
        m_regras.corrigir(valor("CODLOTACAO").toLongLong(),
                          {dataDoCampo(valor("DATAINICIO")), valor("NRPORTARIA").toString(),
                           dataDoCampo(valor("DTPORTARIA")), dataDoCampo(valor("DATAFINAL")),
                           valor("SITUACAO").toString()});
        return;
    }
    const NovaLotacao nova{valor("CODSERVIDOR").toLongLong(), valor("CODSETOR").toLongLong(),
                           dataDoCampo(valor("DATAINICIO")), valor("NRPORTARIA").toString(),
                           dataDoCampo(valor("DTPORTARIA"))};
    if (m_operacao == operacoes::kRelotar)
        m_regras.relotar(m_lotacaoAFechar, nova);
    else
        m_regras.inserir(nova);
}

void TForm_CadLotacoes::excluir() {
    if (!m_qlotacoes.ativo() || m_qlotacoes.vazio()) {
        m_contexto.dialogos.informacao(kTabelaVazia);
        return;
    }
    if (!m_contexto.dialogos.confirmar(kConfirmaExclusao)) return;
    try {
        m_regras.excluir(m_qlotacoes.valor(kCodLotacao).toLongLong());
    } catch (const ErroLotacao& recusa) {
        m_contexto.dialogos.informacao(recusa.mensagem());
    }
    esvaziar();
    AjBtnLotacoes();
}

void TForm_CadLotacoes::pesquisar() {
    esvaziar();
    AjBtnLotacoes();
    db::Dataset& modelo = m_contexto.dm.QruConsLotacoes;
    if (!modelo.ativo()) modelo.abrir();
    const framework::EscolhaPesquisa escolha = framework::PesquisaTabela(
        m_contexto, modelo, QStringLiteral("RECH_VW_LOTACOES"), QStringLiteral("CONSULTA LOTACOES"),
        kCodLotacao, QStringLiteral("NOMESERVIDOR"), QStringLiteral("NOMESERVIDOR"));
    if (!escolha.escolhido) return;
    m_qryPesqLotacoes.defineParametro(kCodLotacao, double(escolha.chave));
    m_qlotacoes.defineParametro(kCodLotacao, double(escolha.chave));
    m_qryPesqLotacoes.abrir();
    m_qlotacoes.abrir();
    if (m_qlotacoes.vazio())
        m_contexto.dialogos.informacao(kNaoLotado);
    else
        MostraLotacao();
    m_qryPesqLotacoes.fechar();
}

void TForm_CadLotacoes::cancelar() {
    esvaziar();
    AjBtnLotacoes();
}

}  // namespace rh::assignments
