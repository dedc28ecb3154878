/*
 * Edits pensioners in RECH_PENSIONISTAS through a master registry form with personal, document,
 * birth, address and benefit groups. Two side queries feed lookups: servants of category 'S' whose
 * servant row has situation 'B', as candidates for the pension's instituting servant, and health
 * plans headed by a no-plan entry. The Situação combo decides whether the end-of-benefit group is
 * enabled, and that is reapplied whenever the dataset opens, scrolls, cancels or inserts. salvar
 * clears the end fields for an active pensioner and stores the empty plan as null. Printing is
 * delegated, by name, to an action held in the window registry.
 */
#include "servants/pensionistas/TFormCadPensionistas.h"

#include <QComboBox>
#include <QGroupBox>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/cadastro/ItensPessoais.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/ComboValores.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

namespace rh::servants {

namespace {

// Stored situation values, which are also the combo's entries. aplicarSituacao and salvar compare
// against this exact text.
const QString kAtivo = QStringLiteral("Ativo");
const QString kInativo = QStringLiteral("Inativo");

// Builds combo items whose shown text and stored value are the same string. Example: {"F","M"}
// gives the items F→F and M→M.
QList<ui::ItemValor> textos(const QStringList& itens) {
    QList<ui::ItemValor> lista;
    for (const QString& t : itens) lista.append({t, t});
    return lista;
}

}  // namespace

TFormCadPensionistas::TFormCadPensionistas(nucleo::ContextoJanela& contexto,
                                           const nucleo::RegistroJanelas& registro, QWidget* parent)
    : TMasterCad(contexto, parent),
      m_registro(registro),
      m_qryInstituidor(contexto.dm.ADOConnecOracle()),
      m_qryPlanosSaude(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("CADASTRO DE PENSIONISTAS"));
    db::Dataset& q = Query();
    q.defineSql(QStringLiteral("select * from RECH_PENSIONISTAS order by ") +
                q.conexao().dialeto().ordemAlfabetica(QStringLiteral("NOME")));
    q.defineTabelaAtualizacao(QStringLiteral("RECH_PENSIONISTAS"));
    q.definirCampo(QStringLiteral("CODPENSIONISTA")).visivel = false;
    // Required fields (1), search columns (2) or both (3).
    const std::pair<const char*, int> marcas[] = {
        {"NUMMATRIC", 3},  {"NOME", 3}, {"ENDERECO", 1}, {"SEXO", 1},
        {"IDENTIDADE", 3}, {"CPF", 3},  {"SITUACAO", 1}, {"TIPOPENSAO", 1}};
    // The save names a missing field by its column (not by its caption).
    for (const auto& [campo, tag] : marcas) {
        // Example: CPF gets tag 3, so it is both required and searchable, and its label becomes
        // the text CPF.
        db::DefCampo& d = q.definirCampo(QString::fromLatin1(campo));
        d.tag = tag;
        d.rotulo = QString::fromLatin1(campo);
    }
    defineParametrosPesquisa(QString::fromLatin1(kTabela),
                             QStringLiteral("TABELA DE PENSIONISTAS"));

    m_qryInstituidor.defineSql(
        QStringLiteral(
            "SELECT VORK_USUARIOS.CODUSUARIO, VORK_USUARIOS.NOME,VORK_USUARIOS.NUMMATRIC FROM "
            "VORK_USUARIOS, VORK_SERVIDORES WHERE VORK_USUARIOS.CATEGORIA='S' AND "
            "VORK_USUARIOS.CODUSUARIO = VORK_SERVIDORES.CODSERVIDOR AND VORK_SERVIDORES.SITUACAO = "
            "'B' ORDER BY ") +
        m_qryInstituidor.conexao().dialeto().ordemAlfabetica(QStringLiteral("VORK_USUARIOS.NOME")));
    // -1 with an empty name stands for no plan and comes first on both
    // backends (which disagree on where nulls sort); saving stores it as null.
    m_qryPlanosSaude.defineSql(
        QStringLiteral("select CODPLANOSAUDE, NOMEPLANO from (select -1 as CODPLANOSAUDE, null as "
                       "NOMEPLANO, 0 as ORDEM from dual UNION ALL select CODPLANOSAUDE, NOMEPLANO, "
                       "1 as ORDEM from RECH_PLANOSSAUDE) TAB order by ORDEM, ") +
        contexto.dm.ADOConnecOracle().dialeto().ordemAlfabetica(QStringLiteral("NOMEPLANO")));
    // Both lists are read in one try block. If the plan query fails, the instituting-servant query
    // is not opened, the error is shown, and the form is still built.
    try {
        m_qryPlanosSaude.abrir();
        m_qryInstituidor.abrir();
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as listas do cadastro."),
                                      e);
    }

    montarTela();
    habilitarImpressao();
    // The print action is hidden when no pensioner-sheet command is registered, so imprimir is
    // reachable only when executarAcao has something to run.
    if (QAction* imprimir = acao(framework::AcaoCadastro::Imprimir)) {
        imprimir->setToolTip(QStringLiteral("IMPRIMIR FICHA"));
        if (!m_registro.conheceAcao(QString::fromLatin1(nucleo::acoes_pensionista::kImprimirFicha)))
            imprimir->setVisible(false);
    }

    // aplicarSituacao runs after each open, scroll, cancel and insert, and on every combo change,
    // so the end-of-benefit group follows the current row.
    connect(&q, &db::Dataset::aposAbrir, this, &TFormCadPensionistas::aplicarSituacao);
    connect(&q, &db::Dataset::aposRolar, this, &TFormCadPensionistas::aplicarSituacao);
    connect(&q, &db::Dataset::aposCancelar, this, &TFormCadPensionistas::aplicarSituacao);
    connect(&q, &db::Dataset::aposInserir, this, &TFormCadPensionistas::aplicarSituacao);
    connect(m_situacao, &QComboBox::currentIndexChanged, this,
            &TFormCadPensionistas::aplicarSituacao);
    aplicarSituacao();
}

TFormCadPensionistas::~TFormCadPensionistas() {
    // The master form closes its dataset after this part of the window is gone.
    Query().disconnect(this);
    // Both signal sources are cut, so no late signal calls aplicarSituacao on widgets that are
    // already destroyed.
    m_situacao->disconnect(this);
}

// Lays out the form with the builder. The three lambdas create a value combo, a date editor or a
// text field, each bound to a master column, and add it as a row.
void TFormCadPensionistas::montarTela() {
    db::Dataset& q = Query();
    framework::ConstrutorFormulario f(*areaDados(), &contexto().dialogos);
    auto lista = [&](const QString& rotulo, const char* coluna, const QList<ui::ItemValor>& itens) {
        auto* c = new ui::ComboValores(contexto().dialogos, f.pai());
        c->defineItens(itens);
        c->vincular(q, QString::fromLatin1(coluna));
        return f.linha(rotulo, c);
    };
    auto data = [&](const QString& rotulo, const char* coluna) {
        auto* e = new ui::EditorData(contexto().dialogos, f.pai());
        e->vincular(q, QString::fromLatin1(coluna));
        return f.linha(rotulo, e);
    };
    auto campo = [&](const QString& rotulo, const char* coluna) {
        return f.campo(rotulo, q, QString::fromLatin1(coluna));
    };

    f.campo(QStringLiteral("&Matrícula"), q, QStringLiteral("NUMMATRIC"),
            {ui::Caixa::Normal, true});
    campo(QStringLiteral("&Nome"), "NOME");
    campo(QStringLiteral("Telefone Residencial"), "FONERES");
    campo(QStringLiteral("Celular"), "CELULAR");
    lista(QStringLiteral("Se&xo"), "SEXO", textos({QStringLiteral("F"), QStringLiteral("M")}));
    lista(QStringLiteral("Estado &Civil"), "ESTADOCIVIL", framework::itensEstadoCivil());
    campo(QStringLiteral("Email"), "EMAIL");

    f.grupo(QStringLiteral("Documentos "));
    campo(QStringLiteral("&Identidade"), "IDENTIDADE");
    campo(QStringLiteral("Orgão Emissor"), "ORGAOEMISSOR");
    data(QStringLiteral("Data da Emissão"), "DTEMISSAO");
    f.campo(QStringLiteral("C&PF"), q, QStringLiteral("CPF"), {ui::Caixa::Normal, true});
    campo(QStringLiteral("Nr.Título Eleitoral"), "TITELEITOR");
    campo(QStringLiteral("Zona Eleitoral"), "ZONAELEITORAL");
    campo(QStringLiteral("Seção Eleitoral"), "SECAOELEITORAL");
    f.fechar();

    f.grupo(QStringLiteral("Dados de Nascimento "));
    campo(QStringLiteral("Cidade"), "CIDADENASC");
    data(QStringLiteral("Dt.Nascimento"), "DTNASC");
    campo(QStringLiteral("Estado"), "ESTADONASC");
    lista(QStringLiteral("Nacionalidade"), "NACIONALIDADE", framework::itensNacionalidade());
    f.fechar();

    f.grupo(QStringLiteral("Endereço"));
    campo(QStringLiteral("&Endereço"), "ENDERECO");
    campo(QStringLiteral("Complemento"), "COMPLEMENTO");
    campo(QStringLiteral("Bairro"), "BAIRRO");
    campo(QStringLiteral("Cidade"), "CIDADE");
    campo(QStringLiteral("Estado"), "ESTADO");
    campo(QStringLiteral("CEP"), "CEP");
    f.fechar();

    // Stores the chosen servant's CODUSUARIO and shows the servant's name.
    m_instituidor =
        f.lookup(QStringLiteral("Instituidor de Pensão:"), q, QStringLiteral("CODUSUARIO"),
                 m_qryInstituidor, QStringLiteral("CODUSUARIO"), QStringLiteral("NOME"));
    // Kept in a member because its text decides the end-of-benefit group's state, and its index
    // changes trigger aplicarSituacao.
    m_situacao = lista(QStringLiteral("&Situação"), "SITUACAO", textos({kAtivo, kInativo}));
    data(QStringLiteral("Data do Benefício:"), "DTINIBENEFICIO");
    lista(QStringLiteral("Grau de parentesco:"), "GRAUPARENTESCO",
          textos({QStringLiteral("Cônjuge"), QStringLiteral("Filho"), QStringLiteral("Irmão")}));
    lista(QStringLiteral("&Tipo de pensão"), "TIPOPENSAO",
          textos({QStringLiteral("Vitalícia"), QStringLiteral("Temporária")}));
    // Kept in a member so salvar can tell whether the empty no-plan entry is the current choice.
    m_planoSaude =
        f.lookup(QStringLiteral("Plano de Saúde"), q, QStringLiteral("CODPLANOSAUDE"),
                 m_qryPlanosSaude, QStringLiteral("CODPLANOSAUDE"), QStringLiteral("NOMEPLANO"));

    // aplicarSituacao enables or disables this group box as a whole.
    m_termino = f.grupo(QStringLiteral("Término do Benefício:"));
    data(QStringLiteral("Data"), "DTFINBENEFICIO");
    lista(QStringLiteral("Motivo"), "MOTIVO",
          textos({QStringLiteral("Falecimento"), QStringLiteral("Anulação do casamento"),
                  QStringLiteral("Cessação da invalidez"), QStringLiteral("Maioridade"),
                  QStringLiteral("Acumulação de pensão"), QStringLiteral("Renúncia")}));
    f.fechar();
    f.esticar();
}

// Reads the combo's shown text, not the field value. Any text other than Inativo, including an
// empty one, disables the group.
void TFormCadPensionistas::aplicarSituacao() {
    m_termino->setEnabled(m_situacao->currentText() == kInativo);
}

void TFormCadPensionistas::salvar() {
    db::Dataset& q = Query();
    // Runs only while the dataset is being edited. For Ativo, MOTIVO and DTFINBENEFICIO are
    // cleared. Example: switching Inativo back to Ativo and saving erases the earlier end date and
    // reason.
    if (q.editando()) {
        if (q.valor(QStringLiteral("SITUACAO")).toString() == kAtivo) {
            q.campo(QStringLiteral("MOTIVO")).defineValor(QVariant());
            q.campo(QStringLiteral("DTFINBENEFICIO")).defineValor(QVariant());
        }
        // The empty first entry (-1) or no choice at all: no plan.
        if (m_planoSaude->currentText().isEmpty())
            q.campo(QStringLiteral("CODPLANOSAUDE")).defineValor(QVariant());
    }
    // The clearing happens before the base save, so the cleared values are the ones written.
    TMasterCad::salvar();
}

void TFormCadPensionistas::localizar() {
    // The group state is refreshed before the base search runs.
    aplicarSituacao();
    TMasterCad::localizar();
}

void TFormCadPensionistas::imprimir() {
    // With an empty list there is nothing to print. Otherwise the registered action receives this
    // window and the current CODPENSIONISTA.
    if (Query().vazio()) return;
    m_registro.executarAcao(QString::fromLatin1(nucleo::acoes_pensionista::kImprimirFicha),
                            contexto(),
                            {this, Query().valor(QStringLiteral("CODPENSIONISTA")).toLongLong()});
}

// Closes the two side queries before the base class runs its own closing steps.
void TFormCadPensionistas::aoFechar() {
    m_qryPlanosSaude.fechar();
    m_qryInstituidor.fechar();
    TMasterCad::aoFechar();
}

}  // namespace rh::servants
