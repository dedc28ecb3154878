/*
 * Builds a standalone window that prints the servants' processes kept at one archive location. The
 * constructor loads the distinct locations into a combo through the window's own dataset on the
 * main connection, then preselects the first one. imprimir binds the chosen location, opens the
 * rows and shows a four-column frame with no page heading.
 */
#include "reports/cadastro/TFormRelProcessos.h"

#include <QFormLayout>
#include <QPushButton>

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

namespace {

std::unique_ptr<MolduraRelatorio> relatorioProcessos() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELATÓRIO DE PROCESSOS");
    o.cabecalho = CabecalhoMoldura::Nenhum;
    o.legendasFiltro = false;
    o.tamanhoFonte = 8;
    o.colunas = {ColunaMoldura::de(QStringLiteral("SERVIDOR"), QStringLiteral("NOME"), 70),
                 ColunaMoldura::de(QStringLiteral("PROCESSO"), QStringLiteral("NUMPROCESSO"), 35),
                 ColunaMoldura::de(QStringLiteral("ASSUNTO"), QStringLiteral("ASSUNTO"), 65),
                 ColunaMoldura::de(QStringLiteral("CAIXA"), QStringLiteral("LOCALIZACAO"), 16)};
    return std::make_unique<MolduraRelatorio>(o);
}

}  // namespace

// Members are initialised in declaration order, so the locations dataset exists before the frame
// and before the body uses it.
TFormRelProcessos::TFormRelProcessos(nucleo::ContextoJanela& contexto, QWidget* parent)
    : JanelaRelatorioAvulso(contexto, parent),
      m_localizacoes(contexto.dm.ADOConnecOracle()),
      m_moldura(relatorioProcessos()) {
    setWindowTitle(QStringLiteral("Relatório de Processos"));
    m_localizacao = new ui::ComboLista(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Localização:"), m_localizacao);
    areaControles().addLayout(form);
    m_imprimir = adicionarBotao(QStringLiteral("Im&primir"), [this] { imprimir(); });
    adicionarBotao(QStringLiteral("&Fechar"), [this] { close(); });

    // The dialect wraps the distinct select so the locations come back in alphabetical order.
    m_localizacoes.defineSql(m_localizacoes.conexao().dialeto().listaEmOrdemAlfabetica(
        QStringLiteral("SELECT distinct LOCALIZACAO FROM RECH_PROCESSOSSERVIDORES"),
        {QStringLiteral("LOCALIZACAO")}));
    try {
        m_localizacoes.abrir();
        m_localizacao->defineLista(m_localizacoes, QStringLiteral("LOCALIZACAO"),
                                   QStringLiteral("LOCALIZACAO"));
        // Preselecting row 0 means a location is already chosen on opening; an empty table leaves
        // the combo without a key.
        if (!m_localizacoes.vazio()) m_localizacao->defineChave(m_localizacao->chaveNaLinha(0));
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler as localizações dos processos."), e);
    }
}

TFormRelProcessos::~TFormRelProcessos() = default;

void TFormRelProcessos::imprimir() {
    // The processes with or without a registered type, by name and number.
    const db::Dialeto& dialeto = Query.conexao().dialeto();
    // The query is closed before its statement is replaced on each print.
    Query.fechar();
    // The LEFT JOIN keeps processes with no registered type; their ASSUNTO is null. The plain JOIN
    // drops processes whose servant has no row in VORK_USUARIOS. The type description is
    // uppercased through the dialect.
    Query.defineSql(
        QStringLiteral("SELECT EU.NOME, ") + dialeto.maiusculas(QStringLiteral("ET.DESCRICAO")) +
        QStringLiteral(" AS ASSUNTO, NUMPROCESSO, RP.LOCALIZACAO "
                       "FROM RECH_PROCESSOSSERVIDORES RP "
                       "JOIN VORK_USUARIOS EU ON EU.CODUSUARIO = RP.CODSERVIDOR "
                       "LEFT JOIN VORK_TIPOPROCESSOS ET "
                       "ON RP.CODTIPOPROCESSO = ET.CODTIPOPROCESSO "
                       "WHERE RP.LOCALIZACAO = :LOCALIZACAO ORDER BY ") +
        dialeto.ordemAlfabetica(QStringLiteral("EU.NOME")) + QStringLiteral(", NUMPROCESSO"));
    // The combo's key and display are both LOCALIZACAO, so the shown text is the value compared.
    Query.defineParametro(QStringLiteral("LOCALIZACAO"), m_localizacao->texto());
    // Nothing is shown when the rows fail to open.
    if (!abrirLinhas()) return;
    m_moldura->defineTitulo(QStringLiteral("RELATÓRIO DE PROCESSOS"));
    mostrar(*m_moldura, windowTitle());
}

}  // namespace rh::reports
