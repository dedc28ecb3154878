/*
 * Lists a servant's change history in a grid over the history table, filtered by period, table and
 * user, and exports what is listed. The constructor sets up the dataset's labels, hidden and
 * calculated columns, the filter boxes and three commands. reabrir and showEvent decide when rows
 * are read: at once if the page is visible, otherwise on the next show. Filtrar, Limpar and
 * reabrir all go through ler, which builds the statement with comandoHistorico from the filter
 * kept in m_filtro. Exportar is enabled only while the dataset is open and has rows.
 */
#include "servants/cadastro/AbaHistorico.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "nucleo/ContextoJanela.h"
#include "nucleo/ServicoExportacao.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"

namespace rh::servants {

namespace {

// The tables of a servant's file in the order the page offers them.
const QList<QPair<const char*, const char*>>& tabelasDaFicha() {
    // Each pair is a stored table name and its caption. The combo's items and
    // descricaoTabelaHistorico both follow this order and these names.
    static const QList<QPair<const char*, const char*>> tabelas = {
        {"VORK_USUARIOS", "Dados pessoais"},     {"VORK_SERVIDORES", "Dados funcionais"},
        {"VORK_DEPENDENTES", "Dependentes"},     {"RECH_PROCESSOSSERVIDORES", "Processos"},
        {"RECH_ESCOLARSERVIDORES", "Formações"}, {"RECH_LICENCASSERVIDORES", "Licenças"},
        {"RECH_LOTACOES", "Lotações"},           {"RECH_RESPONSAVEIS", "Chefias"},
        {"RECH_PENSIONISTAS", "Pensionistas"}};
    return tabelas;
}

// Turns a stored operation code into its caption. Any code that matches none of the three
// constants is shown unchanged.
QString descricaoOperacao(const QString& operacao) {
    if (operacao == QLatin1String(nucleo::kHistoricoInclusao)) return QStringLiteral("Inclusão");
    if (operacao == QLatin1String(nucleo::kHistoricoAlteracao)) return QStringLiteral("Alteração");
    if (operacao == QLatin1String(nucleo::kHistoricoExclusao)) return QStringLiteral("Exclusão");
    return operacao;
}

constexpr char kMascaraData[] = "99/99/9999;_";

// A date box: nothing typed (only the mask), a date, or an invalid date.
std::optional<QDate> lerData(const QString& texto) {
    // A box whose text holds only spaces, slashes or mask underscores counts as empty and gives no
    // date. Anything else is parsed, so a half-typed or impossible date gives an invalid QDate
    // that the caller rejects.
    static const QRegularExpression vazio(QStringLiteral("^[\\s/_]*$"));
    if (vazio.match(texto).hasMatch()) return std::nullopt;
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QLineEdit* caixaData(const char* nome) {
    auto* caixa = new QLineEdit;
    caixa->setObjectName(QLatin1String(nome));
    caixa->setInputMask(QLatin1String(kMascaraData));
    caixa->setMaximumWidth(100);
    return caixa;
}

}  // namespace

QString descricaoTabelaHistorico(const QString& tabela) {
    // The match ignores case, so a row whose table name differs only in case still gets its
    // caption.
    for (const auto& [nome, descricao] : tabelasDaFicha())
        if (tabela.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(descricao);
    return tabela;
}

db::Comando comandoHistorico(const FiltroHistorico& filtro) {
    db::Comando c;
    // The LEFT JOIN keeps history rows whose user has no matching matriculation; NOME is then
    // empty. The user's matriculation is cast to text so that it can be compared with H.USUARIO.
    c.sql = QStringLiteral(
        "SELECT H.CODHISTORICO, H.DTALTERACAO, H.USUARIO, U.NOME, H.MAQUINA, H.TABELA, "
        "H.OPERACAO, H.CHAVE, H.COLUNA, H.VALORANTERIOR, H.VALORNOVO\n"
        "FROM RECH_HISTORICOSERVIDORES H\n"
        "LEFT JOIN VORK_USUARIOS U ON U.CATEGORIA = 'S' AND "
        "CAST(U.NUMMATRIC AS VARCHAR(20)) = H.USUARIO\n"
        "WHERE H.CODSERVIDOR = :SERVIDOR");
    c.parametros.insert(QStringLiteral("SERVIDOR"), filtro.servidor);
    // The period covers whole days: from the first day's start to the end of
    // the last one.
    if (filtro.de) {
        c.sql += QStringLiteral("\nAND H.DTALTERACAO >= :DE");
        c.parametros.insert(QStringLiteral("DE"), QDateTime(*filtro.de, QTime(0, 0)));
    }
    if (filtro.ate) {
        c.sql += QStringLiteral("\nAND H.DTALTERACAO < :ATE");
        c.parametros.insert(QStringLiteral("ATE"), QDateTime(filtro.ate->addDays(1), QTime(0, 0)));
    }
    // An empty table or user adds no condition, which is how "<TODAS>" and a blank user box mean
    // all.
    if (!filtro.tabela.isEmpty()) {
        c.sql += QStringLiteral("\nAND H.TABELA = :TABELA");
        c.parametros.insert(QStringLiteral("TABELA"), filtro.tabela);
    }
    if (!filtro.usuario.isEmpty()) {
        c.sql += QStringLiteral("\nAND H.USUARIO = :USUARIO");
        c.parametros.insert(QStringLiteral("USUARIO"), filtro.usuario);
    }
    // The code is a tie-breaker, so changes with the same timestamp keep a stable order.
    c.sql += QStringLiteral("\nORDER BY H.DTALTERACAO DESC, H.CODHISTORICO DESC");
    return c;
}

AbaHistorico::AbaHistorico(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_historico(contexto.dm.ADOConnecOracle()) {
    setObjectName(QStringLiteral("AbaHistorico"));
    m_historico.setObjectName(QStringLiteral("QryHistorico"));
    const struct {
        const char* campo;
        const char* rotulo;
    } rotulos[] = {{"DTALTERACAO", "Data/Hora"},
                   {"USUARIO", "Usuário"},
                   {"NOME", "Nome do Usuário"},
                   {"MAQUINA", "Estação"},
                   {"CHAVE", "Registro"},
                   {"COLUNA", "Campo"},
                   {"VALORANTERIOR", "Valor Anterior"},
                   {"VALORNOVO", "Valor Novo"}};
    for (const auto& r : rotulos)
        m_historico.definirCampo(QLatin1String(r.campo)).rotulo = QString::fromUtf8(r.rotulo);
    m_historico.definirCampo(QStringLiteral("DTALTERACAO")).formatoExibicao =
        QStringLiteral("dd/mm/yyyy hh:nn:ss");
    // These columns are still read: TABELA and OPERACAO feed the calculated captions, and none of
    // the three is offered in the grid.
    for (const char* oculto : {"CODHISTORICO", "TABELA", "OPERACAO"})
        m_historico.definirCampo(QLatin1String(oculto)).visivel = false;
    m_historico.adicionarCampoCalculado(
        QStringLiteral("DESCRICAOTABELA"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            return QVariant(descricaoTabelaHistorico(l.valor(QStringLiteral("TABELA")).toString()));
        });
    m_historico.definirCampo(QStringLiteral("DESCRICAOTABELA")).rotulo = QStringLiteral("Tabela");
    m_historico.adicionarCampoCalculado(
        QStringLiteral("DESCRICAOOPERACAO"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            return QVariant(descricaoOperacao(l.valor(QStringLiteral("OPERACAO")).toString()));
        });
    m_historico.definirCampo(QStringLiteral("DESCRICAOOPERACAO")).rotulo =
        QStringLiteral("Operação");

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"));
    auto* form = new QFormLayout(filtros);
    m_de = caixaData("meDataInicial");
    m_ate = caixaData("meDataFinal");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(m_de);
    auto* rotuloAte = new QLabel(QStringLiteral("&até:"));
    rotuloAte->setBuddy(m_ate);
    periodo->addWidget(rotuloAte);
    periodo->addWidget(m_ate);
    periodo->addStretch(1);
    auto* rotuloDe = new QLabel(QStringLiteral("&Período de:"));
    rotuloDe->setBuddy(m_de);
    form->addRow(rotuloDe, periodo);
    m_tabela = new ui::ComboLista;
    m_tabela->setObjectName(QStringLiteral("cbTabela"));
    // The first item carries a null key, which becomes an empty table in the filter. The other
    // items carry the stored table name as their key.
    m_tabela->addItem(QStringLiteral("<TODAS>"), QVariant());
    for (const auto& [nome, descricao] : tabelasDaFicha())
        m_tabela->addItem(QString::fromUtf8(descricao), QString::fromLatin1(nome));
    m_tabela->setCurrentIndex(0);
    auto* rotuloTabela = new QLabel(QStringLiteral("&Tabela:"));
    rotuloTabela->setBuddy(m_tabela);
    form->addRow(rotuloTabela, m_tabela);
    m_usuario = new QLineEdit;
    m_usuario->setObjectName(QStringLiteral("edUsuario"));
    m_usuario->setMaxLength(20);
    m_usuario->setMaximumWidth(120);
    // The validator takes digits only, since the box is compared with the matriculation text in
    // H.USUARIO.
    m_usuario->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_usuario));
    auto* rotuloUsuario = new QLabel(QStringLiteral("&Usuário (matrícula):"));
    rotuloUsuario->setBuddy(m_usuario);
    form->addRow(rotuloUsuario, m_usuario);

    // The page's commands, run through its protected action.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // Exportar's enabled state depends on the dataset. The dataset's open and close signals
    // connected at the end of the constructor re-run atualizar, so the button follows the list.
    m_comandos->adicionar({
        {.id = 0, .texto = QStringLiteral("&Filtrar"), .executar = [this] { BtnFiltrarClick(); }},
        {.id = 1, .texto = QStringLiteral("&Limpar"), .executar = [this] { BtnLimparClick(); }},
        {.id = 2,
         .texto = QStringLiteral("&Exportar"),
         .executar = [this] { BtnExportarClick(); },
         .habilitado = [this] { return m_historico.ativo() && !m_historico.vazio(); }},
    });
    m_comandos->atualizar();
    m_filtrar = ui::botaoDaAcao(m_comandos->acao(0));
    m_filtrar->setObjectName(QStringLiteral("BtnFiltrar"));
    m_limpar = ui::botaoDaAcao(m_comandos->acao(1));
    m_limpar->setObjectName(QStringLiteral("BtnLimpar"));
    m_exportar = ui::botaoDaAcao(m_comandos->acao(2));
    m_exportar->setObjectName(QStringLiteral("BtnExportarHistorico"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_filtrar);
    botoes->addWidget(m_limpar);
    botoes->addStretch(1);
    botoes->addWidget(m_exportar);

    m_grade = new ui::GradeDataset;
    m_grade->setObjectName(QStringLiteral("grdHistorico"));
    // What changed comes first; who and where after it.
    m_grade->vincular(m_historico, {{QStringLiteral("DTALTERACAO")},
                                    {QStringLiteral("DESCRICAOTABELA")},
                                    {QStringLiteral("DESCRICAOOPERACAO")},
                                    {QStringLiteral("COLUNA")},
                                    {QStringLiteral("VALORANTERIOR")},
                                    {QStringLiteral("VALORNOVO")},
                                    {QStringLiteral("USUARIO")},
                                    {QStringLiteral("NOME")},
                                    {QStringLiteral("MAQUINA")},
                                    {QStringLiteral("CHAVE")}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtros);
    layout->addLayout(botoes);
    layout->addWidget(m_grade, 1);
    setTabOrder(m_de, m_ate);
    setTabOrder(m_ate, m_tabela);
    setTabOrder(m_tabela, m_usuario);
    setTabOrder(m_usuario, m_filtrar);
    setTabOrder(m_filtrar, m_limpar);
    setTabOrder(m_limpar, m_exportar);
    setTabOrder(m_exportar, m_grade);

    // Enter in a filter box filters.
    for (QLineEdit* caixa : {m_de, m_ate, m_usuario})
        connect(caixa, &QLineEdit::returnPressed, m_comandos->acao(0), &QAction::trigger);
    connect(&m_historico, &db::Dataset::aposAbrir, m_comandos, &ui::TabelaComandos::atualizar);
    connect(&m_historico, &db::Dataset::aposFechar, m_comandos, &ui::TabelaComandos::atualizar);
}

AbaHistorico::~AbaHistorico() = default;

void AbaHistorico::reabrir(qlonglong codigoServidor) {
    m_codigo = codigoServidor;
    m_filtro.servidor = codigoServidor;
    // The old servant's rows are dropped even when the read is deferred, so a hidden page never
    // keeps another servant's history.
    m_historico.fechar();
    // The rows are read when the page is shown: loading a servant costs
    // nothing for a page nobody looks at.
    m_pendente = !isVisible();
    // With no servant (0), nothing is read and the list stays closed.
    if (!m_pendente && m_codigo != 0) ler(m_filtro);
}

void AbaHistorico::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The flag is cleared before reading, so a failed read is not retried on every show; it is
    // retried on the next reabrir or Filtrar.
    if (m_pendente) {
        m_pendente = false;
        if (m_codigo != 0) ler(m_filtro);
    }
}

std::optional<FiltroHistorico> AbaHistorico::filtroDigitado() {
    FiltroHistorico f;
    f.servidor = m_codigo;
    const struct {
        QLineEdit* caixa;
        std::optional<QDate>* destino;
        const char* mensagem;
    } datas[] = {{m_de, &f.de, "A data inicial do período não é válida."},
                 {m_ate, &f.ate, "A data final do período não é válida."}};
    // The dates are checked in order. The first invalid one is reported and focused, and no filter
    // is returned, so the current list is kept.
    for (const auto& d : datas) {
        *d.destino = lerData(d.caixa->text());
        if (*d.destino && !(*d.destino)->isValid()) {
            m_contexto.dialogos.aviso(QString::fromUtf8(d.mensagem));
            d.caixa->setFocus();
            return std::nullopt;
        }
    }
    // The order is compared only when both ends are given; an open end never fails this check.
    if (f.de && f.ate && *f.de > *f.ate) {
        m_contexto.dialogos.aviso(
            QStringLiteral("A data inicial do período é posterior à data final."));
        m_de->setFocus();
        return std::nullopt;
    }
    f.tabela = m_tabela->chave().toString();
    f.usuario = m_usuario->text().trimmed();
    return f;
}

void AbaHistorico::ler(const FiltroHistorico& filtro) {
    // The dataset is closed before its statement is replaced. A database error is shown to the
    // user instead of leaving the method.
    m_historico.fechar();
    m_historico.defineComando(comandoHistorico(filtro));
    try {
        m_historico.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler o histórico."), e);
    }
}

void AbaHistorico::BtnFiltrarClick() {
    const auto filtro = filtroDigitado();
    if (!filtro) return;
    // The filter is kept even with no servant loaded, and the next reabrir applies it to the new
    // servant.
    m_filtro = *filtro;
    if (m_codigo == 0) return;
    ler(m_filtro);
}

void AbaHistorico::BtnLimparClick() {
    m_de->clear();
    m_ate->clear();
    m_tabela->setCurrentIndex(0);
    m_usuario->clear();
    // The filter is reset to its defaults but keeps the current servant, and the rows are read
    // again without filters.
    m_filtro = FiltroHistorico{};
    m_filtro.servidor = m_codigo;
    if (m_codigo != 0) ler(m_filtro);
}

void AbaHistorico::BtnExportarClick() {
    // The conditions are checked again because the method is public and may be called while the
    // button is disabled. Without an export service, nothing happens.
    if (m_historico.ativo() && !m_historico.vazio() && m_contexto.exportacao)
        m_contexto.exportacao->exportar(m_historico);
}

}  // namespace rh::servants
