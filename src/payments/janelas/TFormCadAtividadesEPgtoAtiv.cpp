/*
 * Window over two linked lists: activities, each tied to a percentage row of a main activity, and
 * the payments of the activity shown, one per servant. The constructor sets every dataset's SQL
 * and field definitions and builds each page's form. It then opens the lookup lists and lets the
 * base class open the two lists; the payment list follows the activity list's current CODATIVIDADE
 * through the master link. novo, editar and NovoServidor put the visible list in insert or edit
 * and lock the other page. salvar checks the row and computes the amount, GravaRegistro writes
 * through RegrasAtividades in the base class's transaction level and reloads the list, and
 * cancelar and terminarEdicao go back to browsing. m_ajustandoAtividade and m_copiandoHoras keep
 * the value-changed handlers from reacting to values the code itself writes.
 */
#include "payments/janelas/TFormCadAtividadesEPgtoAtiv.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "payments/janelas/ListasPagamentos.h"
#include "payments/regras/CalculoPagamento.h"
#include "payments/regras/RegrasAtividades.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/erros/Erro.h"
#include "platform/numero/Decimal.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/EditorDecimal.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/RotulosCampos.h"

namespace rh::payments {

using numero::Decimal;
using ui::EditorDecimal;

namespace {

const QString kFormatoValor = QStringLiteral("###,###.00");

// Stores the label and tag on the field's definition as given, an empty label included.
void rotular(db::Dataset& ds, const char* campo, const char* rotulo, int tag) {
    db::DefCampo& d = ds.definirCampo(QString::fromLatin1(campo));
    d.rotulo = QString::fromUtf8(rotulo);
    d.tag = tag;
}

// The editor still shows its field, but it cannot be typed into or reached with Tab.
void somenteExibir(QWidget* caixa) {
    caixa->setEnabled(false);
    caixa->setFocusPolicy(Qt::NoFocus);
}

// Null, invalid or blank text gives no value rather than zero, so callers can tell "not filled"
// from 0. Otherwise the trimmed text is parsed, so " 12.50 " reads as 12.50.
std::optional<Decimal> decimalDe(const db::Dataset& ds, const char* campo) {
    const QVariant v = ds.valor(QString::fromLatin1(campo));
    if (v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return Decimal::lerBanco(v.toString().trimmed());
}

// The activity list: its percentage row and main activity beside it; the
// exact decimals as the server's text.
const QString kSelecaoAtividades = QStringLiteral(
    "Select RECH_PERCENTUAIS_ATIVIDADES.DESCRPERCENTUAL_ATIVIDADE, "
    "RECH_ATIVIDADES_MASTER.DESCRATIVMASTER, RECH_ATIVIDADES_MASTER.CODATIVMASTER, "
    "CAST(RECH_PERCENTUAIS_ATIVIDADES.PERCENTUAL AS VARCHAR(30)) PERCENTUAL, "
    "CAST(RECH_PERCENTUAIS_ATIVIDADES.VALORMINIMO AS VARCHAR(30)) VALORMINIMO, "
    "RECH_ATIVIDADES.CODATIVIDADE, RECH_ATIVIDADES.CODPERCENTUAL_ATIVIDADE, "
    "RECH_ATIVIDADES.DESCRATIVIDADE, RECH_ATIVIDADES.NREDITAL, RECH_ATIVIDADES.DATA, "
    "RECH_ATIVIDADES.NRPROCESSO");
const QString kTabelasAtividades =
    QStringLiteral("RECH_ATIVIDADES, RECH_ATIVIDADES_MASTER, RECH_PERCENTUAIS_ATIVIDADES");
// The same join text serves the list's statement and the where prefix handed to the activity
// search.
const QString kJuncaoAtividades = QStringLiteral(
    "RECH_PERCENTUAIS_ATIVIDADES.CODATIVIDADEMASTER = RECH_ATIVIDADES_MASTER.CODATIVMASTER and "
    "RECH_PERCENTUAIS_ATIVIDADES.CODPERCENTUAL_ATIVIDADE = "
    "RECH_ATIVIDADES.CODPERCENTUAL_ATIVIDADE");

// The payments with their servant, activity, highest salary (when one is
// recorded) and percentage.
const QString kSelecaoPagamentos = QStringLiteral(
    "select RP.CODATIVIDADE, RP.CODSERVIDOR, CAST(RP.QTDEHORAS AS VARCHAR(30)) QTDEHORAS, "
    "CAST(RP.HORAMAXTRABALHADA AS VARCHAR(30)) HORAMAXTRABALHADA, CAST(RP.VALOR AS VARCHAR(30)) "
    "VALOR, RP.CODMAIORVENCIMENTO, EU.NOME, EU.NUMMATRIC, RA.DESCRATIVIDADE, "
    "CAST(RM.VENCIMENTO AS VARCHAR(30)) VENCIMENTO, RM.DATAINICIO, RM.DATAFIM, RM.SITUACAO, "
    "CAST(RPA.PERCENTUAL AS VARCHAR(30)) PERCENTUAL");
const QString kTabelasPagamentos = QStringLiteral(
    "RECH_PGTO_ATIVIDADES RP JOIN VORK_USUARIOS EU ON RP.CODSERVIDOR = EU.CODUSUARIO JOIN "
    "RECH_ATIVIDADES RA ON RP.CODATIVIDADE = RA.CODATIVIDADE LEFT JOIN RECH_MAIORVENCIMENTO RM ON "
    "RP.CODMAIORVENCIMENTO = RM.CODMAIORVENCIMENTO JOIN RECH_PERCENTUAIS_ATIVIDADES RPA ON "
    "RPA.CODPERCENTUAL_ATIVIDADE = RA.CODPERCENTUAL_ATIVIDADE");

}  // namespace

namespace {
// The fields each page's save requires, in the order it checks them.
QStringList obrigatoriosDaPagina(int pagina) {
    // The activity page's fields are checked in this order; any other page number gets the payment
    // fields. The constructor's "*" marking reads the same lists, so the captions and the save's
    // checks cannot disagree.
    if (pagina == TFormCadAtividadesEPgtoAtiv::kAtividades)
        return {QStringLiteral("DESCRATIVIDADE"), QStringLiteral("CODPERCENTUAL_ATIVIDADE"),
                QStringLiteral("NREDITAL"), QStringLiteral("DATA"), QStringLiteral("NRPROCESSO")};
    return {QStringLiteral("QTDEHORAS"), QStringLiteral("VALOR"), QStringLiteral("CODATIVIDADE"),
            QStringLiteral("CODSERVIDOR"), QStringLiteral("HORAMAXTRABALHADA")};
}
}  // namespace

// All six datasets are built on the same connection, which the transaction level and
// RegrasAtividades also use.
TFormCadAtividadesEPgtoAtiv::TFormCadAtividadesEPgtoAtiv(nucleo::ContextoJanela& contexto,
                                                         QWidget* parent)
    : CadastroEmPaginas(contexto, parent),
      m_qryCadAtividades(contexto.dm.ADOConnecOracle()),
      m_qryPgtoAtividades(contexto.dm.ADOConnecOracle()),
      m_qryAtividadesMaster(contexto.dm.ADOConnecOracle()),
      m_qryPercAtividades(contexto.dm.ADOConnecOracle()),
      m_qryMaiorVencimento(contexto.dm.ADOConnecOracle()),
      m_qryServidores(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Cadastro de Atividades e Pagamentos"));
    // Runs before the pages are built, so the statements and field definitions exist when the page
    // editors are bound to them.
    prepararDatasets();

    // A payment for another servant, with the hours of the one shown.
    m_novoServidor = adicionarComando({kComandoNovoServidor,
                                       QStringLiteral("No&vo Servidor"),
                                       {},
                                       {},
                                       {},
                                       QStyle::SP_CustomBase,
                                       ui::Efeito::Edicao,
                                       [this] { NovoServidor(); },
                                       [this] {
                                           // Enabled only on the payment page, outside query-only
                                           // mode, and while no list is inserted or edited.
                                           return !somenteConsulta() && !algumaListaEditando() &&
                                                  paginaVisivel() == kPagamentos;
                                       }});

    // The search is given the tables, a title, and the select list without its leading "Select "
    // (mid(7) drops those 7 characters). Its where prefix keeps the join and the 200-row cap, and
    // ends in "and " so the search can append its own conditions.
    montarAtividades(*adicionarPagina(
        QStringLiteral("ATIVIDADES"), m_qryCadAtividades,
        {kTabelasAtividades, QStringLiteral("TABELA DE ATIVIDADES"), kSelecaoAtividades.mid(7),
         kJuncaoAtividades + QStringLiteral(" and rownum <= 200 and ")}));
    // The payment search stays within the activity shown through :CODATIVIDADE, as the list itself
    // does.
    montarPagamentos(*adicionarPagina(
        QStringLiteral("PAGAMENTO DE ATIVIDADES"), m_qryPgtoAtividades,
        {kTabelasPagamentos, QStringLiteral("TABELA DE PGTO DE ATIVIDADES"),
         kSelecaoPagamentos.mid(7),
         QStringLiteral("rownum <= 200 and RP.CODATIVIDADE = :CODATIVIDADE and ")}));
    resize(680, 460);
    // The captions' "*" from the lists the save checks.
    ui::marcarObrigatorios(*this, [this](const QWidget& w) {
        // Only editors bound to a dataset field can be marked. A widget gets its "*" when its
        // dataset is one of the two lists and its field name, ignoring case, is among that page's
        // required fields.
        const auto* e = dynamic_cast<const ui::EditorVinculado*>(&w);
        if (!e) return false;
        for (int pagina : {kAtividades, kPagamentos})
            if (e->dataset() == &lista(pagina) &&
                obrigatoriosDaPagina(pagina).contains(e->nomeCampo(), Qt::CaseInsensitive))
                return true;
        return false;
    });

    // The salary that values every payment of this run: read once.
    m_qryMaiorVencimento.abrir();
    m_qryAtividadesMaster.abrir();
    filtrarPercentuais(false);
    m_qryServidores.abrir();
    prepararListas();
    // Both pages start with their groups disabled; only iniciarEdicao enables the visible page's
    // groups.
    for (int p : {kAtividades, kPagamentos}) habilitarGrupos(p, false);
}

void TFormCadAtividadesEPgtoAtiv::prepararDatasets() {
    const db::Conexao& c = m_qryCadAtividades.conexao();
    const db::Dialeto& d = c.dialeto();

    db::Dataset& a = m_qryCadAtividades;
    // The activity list keeps the first 200 rows of the join and sorts them by description, in the
    // dialect's alphabetical order.
    a.defineSql(primeirasLinhas(c,
                                kSelecaoAtividades + QStringLiteral(" from ") + kTabelasAtividades +
                                    QStringLiteral(" where ") + kJuncaoAtividades,
                                d.ordemAlfabetica(QStringLiteral("DESCRATIVIDADE"))));
    rotular(a, "DESCRATIVIDADE", "Descricao da Atividade", 3);
    rotular(a, "DESCRPERCENTUAL_ATIVIDADE", "Descricao Percentual", 2);
    rotular(a, "DESCRATIVMASTER", "Atividade Principal", 2);
    rotular(a, "CODPERCENTUAL_ATIVIDADE", "", 1);
    rotular(a, "NREDITAL", "No. Edital", 3);
    rotular(a, "DATA", "Data", 3);
    rotular(a, "NRPROCESSO", "No.Processo", 3);
    EditorDecimal::prepararCampo(a, QStringLiteral("PERCENTUAL"));
    // VALORMINIMO gets a thousands-separated two-place format; PERCENTUAL keeps the editor's
    // default.
    EditorDecimal::prepararCampo(a, QStringLiteral("VALORMINIMO"), QStringLiteral("#,##0.00"));
    // Lets a change of main activity or percentage row in an edit reset or fill the dependent
    // fields.
    connect(&a, &db::Dataset::valorAlterado, this,
            &TFormCadAtividadesEPgtoAtiv::aoMudarValorAtividade);

    db::Dataset& p = m_qryPgtoAtividades;
    // The payments of one activity, passed as :CODATIVIDADE, sorted by activity description and
    // then by name in the dialect's alphabetical order.
    p.defineSql(primeirasLinhas(
        c,
        kSelecaoPagamentos + QStringLiteral(" from ") + kTabelasPagamentos +
            QStringLiteral(" where RP.CODATIVIDADE = :CODATIVIDADE"),
        QStringLiteral("DESCRATIVIDADE, ") + d.ordemAlfabetica(QStringLiteral("NOME"))));
    for (const char* campo : {"NOME", "NUMMATRIC", "DESCRATIVIDADE", "PERCENTUAL"})
        rotular(p, campo, "", 2);
    rotular(p, "QTDEHORAS", "", 3);
    rotular(p, "VALOR", "", 3);
    rotular(p, "VENCIMENTO", "", 2);
    rotular(p, "CODATIVIDADE", "", 1);
    rotular(p, "CODSERVIDOR", "", 1);
    rotular(p, "HORAMAXTRABALHADA", "", 1);
    EditorDecimal::prepararCampo(p, QStringLiteral("QTDEHORAS"));
    EditorDecimal::prepararCampo(p, QStringLiteral("VALOR"), kFormatoValor);
    EditorDecimal::prepararCampo(p, QStringLiteral("HORAMAXTRABALHADA"), kFormatoValor);
    EditorDecimal::prepararCampo(p, QStringLiteral("VENCIMENTO"), kFormatoValor);
    EditorDecimal::prepararCampo(p, QStringLiteral("PERCENTUAL"));
    // The searches name the columns by their relation; the amounts, read as
    // their exact text, are compared as that text.
    const std::pair<const char*, const char*> origens[] = {
        {"NOME", "EU.NOME"},
        {"NUMMATRIC", "EU.NUMMATRIC"},
        {"DESCRATIVIDADE", "RA.DESCRATIVIDADE"},
        {"QTDEHORAS", "CAST(RP.QTDEHORAS AS VARCHAR(30))"},
        {"VALOR", "CAST(RP.VALOR AS VARCHAR(30))"},
        {"PERCENTUAL", "CAST(RPA.PERCENTUAL AS VARCHAR(30))"},
        {"VENCIMENTO", "CAST(RM.VENCIMENTO AS VARCHAR(30))"}};
    for (const auto& [campo, origem] : origens)
        p.definirCampo(QString::fromLatin1(campo)).origem = QString::fromLatin1(origem);
    // The payments of the activity shown, while the activity is not edited.
    p.vincularMestre(a, {{QStringLiteral("CODATIVIDADE"), QStringLiteral("CODATIVIDADE")}});

    m_qryAtividadesMaster.defineSql(
        QStringLiteral(
            "Select DESCRATIVMASTER, CODATIVMASTER from RECH_ATIVIDADES_MASTER order by ") +
        d.ordemAlfabetica(QStringLiteral("DESCRATIVMASTER")));
    m_qryPercAtividades.defineSql(
        QStringLiteral("Select RA.DESCRPERCENTUAL_ATIVIDADE, CAST(RA.PERCENTUAL AS VARCHAR(30)) "
                       "PERCENTUAL, CAST(RA.VALORMINIMO AS VARCHAR(30)) VALORMINIMO, "
                       "RA.CODATIVIDADEMASTER, RA.CODPERCENTUAL_ATIVIDADE from "
                       "RECH_PERCENTUAIS_ATIVIDADES RA where (:TODOS = 1 or "
                       "RA.CODATIVIDADEMASTER = :CODATIVMASTER) order by ") +
        d.ordemAlfabetica(QStringLiteral("RA.DESCRPERCENTUAL_ATIVIDADE")));
    EditorDecimal::prepararCampo(m_qryPercAtividades, QStringLiteral("PERCENTUAL"));
    EditorDecimal::prepararCampo(m_qryPercAtividades, QStringLiteral("VALORMINIMO"));
    // Only rows with SITUACAO 'A'. The code reads the list's current row after opening as the
    // salary that values the payments.
    m_qryMaiorVencimento.defineSql(QStringLiteral(
        "select RM.CODMAIORVENCIMENTO, CAST(RM.VENCIMENTO AS VARCHAR(30)) VENCIMENTO, "
        "RM.DATAINICIO, RM.DATAFIM from RECH_MAIORVENCIMENTO RM where RM.SITUACAO = 'A'"));
    EditorDecimal::prepararCampo(m_qryMaiorVencimento, QStringLiteral("VENCIMENTO"),
                                 QStringLiteral("#,##0.00"));
    m_qryServidores.defineSql(QStringLiteral("select CODUSUARIO, NOME from RECH_VW_SERVIDORES "
                                             "order by ") +
                              d.ordemAlfabetica(QStringLiteral("NOME")));
}

void TFormCadAtividadesEPgtoAtiv::montarAtividades(QWidget& pagina) {
    ui::Dialogos& dialogos = contexto().dialogos;
    db::Dataset& a = m_qryCadAtividades;
    framework::ConstrutorFormulario f(pagina, &dialogos);
    m_grupos[kAtividades][0] = f.grupo(QStringLiteral("PERCENTUAL"));
    // Picking here writes CODATIVMASTER into the activity row, which reaches aoMudarValorAtividade
    // and clears the chosen percentage row.
    m_atividadeMaster = f.lookup(
        QStringLiteral("Atividade Principal*:"), a, QStringLiteral("CODATIVMASTER"),
        m_qryAtividadesMaster, QStringLiteral("CODATIVMASTER"), QStringLiteral("DESCRATIVMASTER"));
    m_percentual = f.lookup(QStringLiteral("Descrição Percentual*:"), a,
                            QStringLiteral("CODPERCENTUAL_ATIVIDADE"), m_qryPercAtividades,
                            QStringLiteral("CODPERCENTUAL_ATIVIDADE"),
                            QStringLiteral("DESCRPERCENTUAL_ATIVIDADE"));
    // Shown only. Its value changes when aoMudarValorAtividade copies PERCENTUAL from the chosen
    // percentage row.
    m_percentualExibido = f.linha(QStringLiteral("Percentual:"), new EditorDecimal(dialogos, 6, 4));
    m_percentualExibido->vincular(a, QStringLiteral("PERCENTUAL"));
    somenteExibir(m_percentualExibido);
    f.fechar();
    m_grupos[kAtividades][1] = f.grupo(QStringLiteral("OUTROS DADOS DA ATIVIDADE"));
    m_descricao =
        f.campo(QStringLiteral("Descrição da Atividade*:"), a, QStringLiteral("DESCRATIVIDADE"));
    m_edital = f.campo(QStringLiteral("Número do Edital*:"), a, QStringLiteral("NREDITAL"));
    m_data = f.linha(QStringLiteral("Data*:"), new ui::EditorData(dialogos));
    m_data->vincular(a, QStringLiteral("DATA"));
    m_processo = f.campo(QStringLiteral("Número do Processo*:"), a, QStringLiteral("NRPROCESSO"));
    f.fechar();
    f.esticar();
}

// The first group shows the current activity's fields, all bound to the activity list and shown
// only. The second edits the payment row. The salary and its dates are bound to
// m_qryMaiorVencimento, so they show the salary list's current row rather than a value stored on
// the payment.
void TFormCadAtividadesEPgtoAtiv::montarPagamentos(QWidget& pagina) {
    ui::Dialogos& dialogos = contexto().dialogos;
    db::Dataset& a = m_qryCadAtividades;
    db::Dataset& p = m_qryPgtoAtividades;
    framework::ConstrutorFormulario f(pagina, &dialogos);
    m_grupos[kPagamentos][0] = f.grupo(QStringLiteral("ATIVIDADE"));
    somenteExibir(
        f.campo(QStringLiteral("Descrição da Atividade*:"), a, QStringLiteral("DESCRATIVIDADE")));
    somenteExibir(f.campo(QStringLiteral("Código:"), a, QStringLiteral("CODATIVIDADE")));
    auto* percentual = new EditorDecimal(dialogos, 6, 4);
    percentual->vincular(a, QStringLiteral("PERCENTUAL"));
    somenteExibir(percentual);
    auto* minimo = new EditorDecimal(dialogos, 9, 2);
    minimo->vincular(a, QStringLiteral("VALORMINIMO"));
    somenteExibir(minimo);
    f.linha(QStringLiteral("Percentual:"), percentual, QStringLiteral("Vlr.Mínimo:"), minimo);
    somenteExibir(f.campo(QStringLiteral("Descrição Percentual:"), a,
                          QStringLiteral("DESCRPERCENTUAL_ATIVIDADE")));
    f.fechar();
    m_grupos[kPagamentos][1] = f.grupo(QStringLiteral("OUTROS DADOS DO PAGAMENTO"));
    m_servidor = f.lookup(QStringLiteral("Servidor*:"), p, QStringLiteral("CODSERVIDOR"),
                          m_qryServidores, QStringLiteral("CODUSUARIO"), QStringLiteral("NOME"));
    m_horas = new EditorDecimal(dialogos, 9, 2);
    m_horas->vincular(p, QStringLiteral("QTDEHORAS"));
    m_valor = new EditorDecimal(dialogos, 10, 2);
    m_valor->vincular(p, QStringLiteral("VALOR"));
    // VALOR is never typed; dbeQtdHorasExit computes it from the hours.
    somenteExibir(m_valor);
    f.linha(QStringLiteral("Qtd.Horas*:"), m_horas, QStringLiteral("Valor:"), m_valor);
    m_vencimento = new EditorDecimal(dialogos, 9, 2);
    m_vencimento->vincular(m_qryMaiorVencimento, QStringLiteral("VENCIMENTO"));
    somenteExibir(m_vencimento);
    m_horaMax = new EditorDecimal(dialogos, 9, 2);
    m_horaMax->vincular(p, QStringLiteral("HORAMAXTRABALHADA"));
    somenteExibir(m_horaMax);
    f.linha(QStringLiteral("Vencimento:"), m_vencimento, QStringLiteral("Hora Máx.Trabalhada:"),
            m_horaMax);
    auto* inicio = new ui::EditorData(dialogos);
    inicio->vincular(m_qryMaiorVencimento, QStringLiteral("DATAINICIO"));
    somenteExibir(inicio);
    auto* fim = new ui::EditorData(dialogos);
    fim->vincular(m_qryMaiorVencimento, QStringLiteral("DATAFIM"));
    somenteExibir(fim);
    f.linha(QStringLiteral("Dt.Vencim.Inicial:"), inicio, QStringLiteral("Dt.Vencim.Final:"), fim);
    f.fechar();
    f.esticar();
    // The amount follows the hours as soon as they are stored (the field is
    // left, or Enter).
    connect(&p, &db::Dataset::valorAlterado, this, [this](int indice) {
        // Runs on every stored field of the payment list, but only a change of QTDEHORAS
        // recomputes. It does not run while NovoServidor copies the hours (m_copiandoHoras).
        // protegido shows any failure and sets the commands again.
        if (!m_copiandoHoras &&
            m_qryPgtoAtividades.campo(indice).nome() == QLatin1String("QTDEHORAS"))
            protegido([this] { dbeQtdHorasExit(); });
    });
}

// ---- lists ----------------------------------------------------------------------

db::Comando TFormCadAtividadesEPgtoAtiv::comandoDaLista(int pagina) const {
    db::Comando c = comandoBase(pagina);
    // The activity's code is the activity list's, not a remembered one.
    if (pagina == kPagamentos) c.parametros.remove(QStringLiteral("CODATIVIDADE"));
    return c;
}

// Only the activity page's search replaces the base statement. A payment search's result is not
// kept, so the next reload of the payments goes back to the base statement.
void TFormCadAtividadesEPgtoAtiv::aposLocalizar(int pagina, bool) {
    // What the activity search left is what the activity list reloads from.
    if (pagina == kAtividades) defineComandoBase(kAtividades, m_qryCadAtividades.comando());
}

void TFormCadAtividadesEPgtoAtiv::aposMudarPagina(int pagina) {
    // The command exists only for payments, so it is hidden on the activity page.
    m_novoServidor->setVisible(pagina == kPagamentos);
}

void TFormCadAtividadesEPgtoAtiv::filtrarPercentuais(bool filtrar) {
    db::Dataset& l = m_qryPercAtividades;
    l.fechar();
    l.defineParametro(QStringLiteral("TODOS"), filtrar ? 0 : 1);
    const QVariant master = m_qryCadAtividades.ativo() && m_qryCadAtividades.linhaAtual() >= 0
                                ? m_qryCadAtividades.valor(QStringLiteral("CODATIVMASTER"))
                                : QVariant();
    l.defineParametro(QStringLiteral("CODATIVMASTER"), master.isNull() ? QVariant(-1) : master);
    l.abrir();
}

void TFormCadAtividadesEPgtoAtiv::aoMudarValorAtividade(int indiceCampo) {
    db::Dataset& a = m_qryCadAtividades;
    // Reacts only while the activity is inserted or edited. The flag stops the writes below, which
    // raise valorAlterado again, from re-entering this method.
    if (!a.editando() || m_ajustandoAtividade) return;
    const QString nome = a.campo(indiceCampo).nome();
    m_ajustandoAtividade = true;
    try {
        if (nome == QLatin1String("CODATIVMASTER")) {
            // Another main activity: the chosen row no longer belongs to it.
            a.campo(QStringLiteral("CODPERCENTUAL_ATIVIDADE")).defineValor(-1);
            for (const char* campo : {"PERCENTUAL", "VALORMINIMO", "DESCRPERCENTUAL_ATIVIDADE"})
                a.campo(QString::fromLatin1(campo)).defineValor(QVariant());
            filtrarPercentuais(true);
        } else if (nome == QLatin1String("CODPERCENTUAL_ATIVIDADE")) {
            // The chosen row's figures, shown and used by the payments.
            const QVariant chave = a.valor(nome);
            // A found key moves the lookup list's current row, whose figures are then copied. A
            // null or missing key clears the three fields.
            const bool achou =
                !chave.isNull() &&
                m_qryPercAtividades.localizar(QStringLiteral("CODPERCENTUAL_ATIVIDADE"), chave);
            for (const char* campo : {"PERCENTUAL", "VALORMINIMO", "DESCRPERCENTUAL_ATIVIDADE"})
                a.campo(QString::fromLatin1(campo))
                    .defineValor(achou ? m_qryPercAtividades.valor(QString::fromLatin1(campo))
                                       : QVariant());
        }
    } catch (...) {
        // The flag is cleared before the error goes on; otherwise later changes would be ignored.
        m_ajustandoAtividade = false;
        throw;
    }
    m_ajustandoAtividade = false;
}

// ---- editing state ----------------------------------------------------------------

void TFormCadAtividadesEPgtoAtiv::habilitarGrupos(int pagina, bool habilitar) {
    for (QGroupBox* g : m_grupos[pagina])
        if (g) g->setEnabled(habilitar);
    // The activity shown on the payment page is never typed there.
    if (pagina == kPagamentos) m_grupos[kPagamentos][0]->setEnabled(true);
}

// Callers put the visible list in insert or edit first. This marks the edit as unsaved, so closing
// asks whether to save. It enables the visible page's groups, disables the other page's tab, shows
// the status text and leaves only Salvar and Cancelar.
void TFormCadAtividadesEPgtoAtiv::iniciarEdicao(const QString& status) {
    const int pagina = paginaVisivel();
    defineSalvou(false);
    habilitarGrupos(pagina, true);
    paginas()->setTabEnabled(pagina == kAtividades ? kPagamentos : kAtividades, false);
    painelStatus()->setText(status);
    ModoEdicao();
}

// Both tabs are enabled again. After an activity edit the percentage lookup is reopened with every
// row, undoing the filter the edit applied.
void TFormCadAtividadesEPgtoAtiv::terminarEdicao() {
    const int pagina = paginaVisivel();
    habilitarGrupos(pagina, false);
    paginas()->setTabEnabled(kAtividades, true);
    paginas()->setTabEnabled(kPagamentos, true);
    if (pagina == kAtividades) filtrarPercentuais(false);
    painelStatus()->clear();
    AjustaAcoes();
}

// ---- commands ----------------------------------------------------------------------

void TFormCadAtividadesEPgtoAtiv::novo() {
    if (somenteConsulta() || algumaListaEditando()) return;
    // Cleared so that a later save inserts a payment rather than altering an old one.
    m_pagamentoOriginal.reset();
    if (paginaVisivel() == kAtividades) {
        m_qryCadAtividades.inserir();
        // The new row is current, so its CODATIVMASTER, null until chosen, binds -1 and the lookup
        // holds only rows whose master is -1.
        filtrarPercentuais(true);
        iniciarEdicao(QStringLiteral("Cadastrando NOVA Atividade..."));
        m_atividadeMaster->setFocus();
        return;
    }
    // A payment needs an activity row to take its code from.
    if (!m_qryCadAtividades.ativo() || m_qryCadAtividades.vazio()) {
        contexto().dialogos.erro(QStringLiteral("Pesquise primeiro a atividade!"));
        return;
    }
    m_qryPgtoAtividades.inserir();
    // The new payment takes the activity's code and description; the servant and hours are typed.
    m_qryPgtoAtividades.campo(QStringLiteral("CODATIVIDADE"))
        .defineValor(m_qryCadAtividades.valor(QStringLiteral("CODATIVIDADE")));
    m_qryPgtoAtividades.campo(QStringLiteral("DESCRATIVIDADE"))
        .defineValor(m_qryCadAtividades.valor(QStringLiteral("DESCRATIVIDADE")));
    iniciarEdicao(QStringLiteral("Cadastrando NOVO Pgto Atividade..."));
    m_servidor->setFocus();
}

void TFormCadAtividadesEPgtoAtiv::NovoServidor() {
    if (somenteConsulta() || algumaListaEditando() || paginaVisivel() != kPagamentos) return;
    // A payment always belongs to an activity.
    if (!m_qryCadAtividades.ativo() || m_qryCadAtividades.vazio()) {
        contexto().dialogos.erro(QStringLiteral("Pesquise primeiro a atividade!"));
        return;
    }
    db::Dataset& p = m_qryPgtoAtividades;
    QVariant horas;
    // Read before inserir, which makes the new row current. With no payment shown, the hours stay
    // null.
    if (p.ativo() && !p.vazio()) horas = p.valor(QStringLiteral("QTDEHORAS"));
    m_pagamentoOriginal.reset();
    p.inserir();
    p.campo(QStringLiteral("CODATIVIDADE"))
        .defineValor(m_qryCadAtividades.valor(QStringLiteral("CODATIVIDADE")));
    p.campo(QStringLiteral("DESCRATIVIDADE"))
        .defineValor(m_qryCadAtividades.valor(QStringLiteral("DESCRATIVIDADE")));
    // The hours are copied; the amount is computed when they are left or at
    // saving.
    m_copiandoHoras = true;
    try {
        // The copy does not compute the amount here; dbeQtdHorasExit runs when the hours are left
        // or on saving.
        p.campo(QStringLiteral("QTDEHORAS")).defineValor(horas);
    } catch (...) {
        m_copiandoHoras = false;
        throw;
    }
    m_copiandoHoras = false;
    iniciarEdicao(QStringLiteral("Cadastrando NOVO Pgto Atividade..."));
    m_servidor->setFocus();
}

void TFormCadAtividadesEPgtoAtiv::editar() {
    if (somenteConsulta() || algumaListaEditando()) return;
    const int pagina = paginaVisivel();
    if (pagina == kPagamentos && (!m_qryCadAtividades.ativo() || m_qryCadAtividades.vazio())) {
        contexto().dialogos.erro(QStringLiteral("Pesquise primeiro a atividade!"));
        return;
    }
    db::Dataset& l = lista(pagina);
    m_pagamentoOriginal.reset();
    // An empty list is inserted into instead of edited. m_pagamentoOriginal stays empty then, so
    // the save adds a payment.
    if (l.vazio()) {
        l.inserir();
        if (pagina == kPagamentos)
            l.campo(QStringLiteral("CODATIVIDADE"))
                .defineValor(m_qryCadAtividades.valor(QStringLiteral("CODATIVIDADE")));
    } else {
        // The payment's own key, whichever servant the edit then chooses.
        if (pagina == kPagamentos)
            m_pagamentoOriginal =
                ChavePagamento{l.campo(QStringLiteral("CODATIVIDADE")).comoInteiro(),
                               l.campo(QStringLiteral("CODSERVIDOR")).comoInteiro()};
        l.editar();
    }
    if (pagina == kAtividades) {
        filtrarPercentuais(true);
        iniciarEdicao(QStringLiteral("EDITANDO Atividade..."));
        m_atividadeMaster->setFocus();
    } else {
        iniciarEdicao(QStringLiteral("EDITANDO Pgto Atividade..."));
        m_servidor->setFocus();
    }
}

void TFormCadAtividadesEPgtoAtiv::dbeQtdHorasExit() {
    db::Dataset& p = m_qryPgtoAtividades;
    // Each missing input returns quietly and leaves HORAMAXTRABALHADA and VALOR as they were; the
    // save's required-field check then names what is empty.
    if (!p.editando()) return;
    if (!m_qryCadAtividades.ativo() || m_qryCadAtividades.vazio() ||
        m_qryCadAtividades.campo(QStringLiteral("CODATIVIDADE")).nulo())
        return;
    const std::optional<qlonglong> salario = salarioDoPagamento();
    if (!salario) return;  // nothing values a new payment: the save names VALOR
    // The active salary read when the window opened, or the payment's own
    // row (its VENCIMENTO is in the list) when none is active.
    const bool ativo = m_qryMaiorVencimento.ativo() && !m_qryMaiorVencimento.vazio();
    const auto horas = decimalDe(p, "QTDEHORAS");
    const auto percentual = decimalDe(m_qryCadAtividades, "PERCENTUAL");
    // With no active salary, the payment row's VENCIMENTO from its LEFT JOIN is used, which is
    // null for a new payment.
    const auto vencimento = decimalDe(ativo ? m_qryMaiorVencimento : p, "VENCIMENTO");
    if (!horas || !percentual || !vencimento) return;
    // VALORMINIMO is optional and is passed even when empty.
    const EntradaPagamento entrada{*percentual, *vencimento, *horas,
                                   decimalDe(m_qryCadAtividades, "VALORMINIMO")};
    ResultadoPagamento r;
    // By the rule described next, P 10 and V 5000 give an hourly value of 10 / 100 × 5000 = 500.
    // With M 300 and H 2, the amount is 2 × 300 = 600.
    try {
        // Hourly value P / 100 × V and amount H × the lesser of it and M,
        // each rounded to four places with ties to even; then brought to the
        // two places of HORAMAXTRABALHADA and VALOR rounding half away from
        // zero, as the central database's NUMERIC(p,2) columns do. The rules
        // compute the same again from the database when the payment is saved.
        r = CalculoPagamento::calcular(entrada);
    } catch (const numero::ErroDecimal& e) {
        // Too large for its column: left empty, so the save is refused.
        p.campo(QStringLiteral("HORAMAXTRABALHADA")).defineValor(QVariant());
        p.campo(QStringLiteral("VALOR")).defineValor(QVariant());
        contexto().dialogos.aviso(e.mensagem());
        return;
    }
    // Stored as the database's text with two decimal places, matching the columns read back as
    // text.
    p.campo(QStringLiteral("HORAMAXTRABALHADA"))
        .defineValor(r.horaMaxTrabalhadaGravada.textoBanco(2));
    p.campo(QStringLiteral("VALOR")).defineValor(r.valorGravado.textoBanco(2));
    // The payment says which salary valued it.
    p.campo(QStringLiteral("CODMAIORVENCIMENTO")).defineValor(*salario);
}

Atividade TFormCadAtividadesEPgtoAtiv::atividadeDaTela() const {
    const db::Dataset& a = m_qryCadAtividades;
    Atividade r;
    // A new activity carries no code, since the database assigns it. A null percentage row gives
    // 0.
    if (a.estado() != db::EstadoDataset::Inserindo)
        r.codigo = a.campo(QStringLiteral("CODATIVIDADE")).comoInteiro();
    r.codPercentual = a.campo(QStringLiteral("CODPERCENTUAL_ATIVIDADE")).nulo()
                          ? 0
                          : a.campo(QStringLiteral("CODPERCENTUAL_ATIVIDADE")).comoInteiro();
    r.descricao = a.valor(QStringLiteral("DESCRATIVIDADE")).toString();
    r.nrEdital = a.valor(QStringLiteral("NREDITAL")).toString();
    r.data = a.valor(QStringLiteral("DATA")).toDate();
    r.nrProcesso = a.valor(QStringLiteral("NRPROCESSO")).toString();
    return r;
}

// The activity code comes from the activity list, not the payment row. A null servant gives 0, the
// hours may be absent, and the salary may be nullopt; RegrasAtividades receives them as they are.
Pagamento TFormCadAtividadesEPgtoAtiv::pagamentoDaTela() {
    const db::Dataset& p = m_qryPgtoAtividades;
    Pagamento r;
    r.codAtividade = m_qryCadAtividades.campo(QStringLiteral("CODATIVIDADE")).comoInteiro();
    r.codServidor = p.campo(QStringLiteral("CODSERVIDOR")).nulo()
                        ? 0
                        : p.campo(QStringLiteral("CODSERVIDOR")).comoInteiro();
    r.horas = decimalDe(p, "QTDEHORAS");
    r.codMaiorVencimento = salarioDoPagamento();
    return r;
}

// A new payment with no active salary gets nullopt. dbeQtdHorasExit then leaves VALOR empty and
// the save refuses it.
std::optional<qlonglong> TFormCadAtividadesEPgtoAtiv::salarioDoPagamento() {
    // The salary active when the window opened; without one, a payment
    // being edited keeps the row it was valued with.
    if (m_qryMaiorVencimento.ativo() && !m_qryMaiorVencimento.vazio())
        return m_qryMaiorVencimento.campo(QStringLiteral("CODMAIORVENCIMENTO")).comoInteiro();
    const db::Campo& proprio = m_qryPgtoAtividades.campo(QStringLiteral("CODMAIORVENCIMENTO"));
    if (m_pagamentoOriginal && !proprio.nulo()) return proprio.comoInteiro();
    return std::nullopt;
}

// Saves the given page's list and returns true when it was written. Editors are stored, required
// fields checked, and the write runs through RegrasAtividades in the edit's transaction level. The
// list is then reloaded from the database and put back on the saved row. Any refusal leaves the
// list in edit with defineSalvou(false).
bool TFormCadAtividadesEPgtoAtiv::GravaRegistro(int pagina) {
    defineSalvou(false);
    db::Dataset& l = lista(pagina);
    if (!l.editando()) return false;
    if (!gravarEditoresPendentes(l)) return false;
    if (!obrigatoriosPreenchidos(l, obrigatoriosDaPagina(pagina))) return false;

    RegrasAtividades regras(conexao());
    QVariant chaveGravada;
    try {
        // gravarNoNivel rolls the level back and passes on the error, which is caught below.
        gravarNoNivel([&] {
            if (pagina == kAtividades) {
                chaveGravada = regras.gravarAtividade(atividadeDaTela());
                return;
            }
            const Pagamento p = pagamentoDaTela();
            if (m_pagamentoOriginal)
                regras.alterarPagamento(*m_pagamentoOriginal, p);
            else
                regras.incluirPagamento(p);
            // The payment list holds one activity, so the servant's code is enough to find the row
            // again.
            chaveGravada = p.codServidor;
        });
    } catch (const erros::Erro& e) {
        contexto().dialogos.erro(QStringLiteral("Não foi possível salvar!\rErro:") + e.mensagem());
        return false;  // the list stays in edit
    }
    m_pagamentoOriginal.reset();
    {
        // The list is shown again from the database; the payments follow
        // once the activity list is browsing again.
        const QSignalBlocker bloqueio(&l);
        // The row is already written, so the in-memory edit is dropped without signals before
        // reloading.
        l.cancelar();
    }
    RecarregaLista(pagina);
    // The saved record is shown again.
    l.localizar(
        pagina == kAtividades ? QStringLiteral("CODATIVIDADE") : QStringLiteral("CODSERVIDOR"),
        chaveGravada);
    defineSalvou(true);
    return true;
}

void TFormCadAtividadesEPgtoAtiv::salvar() {
    const int pagina = paginaVisivel();
    if (!lista(pagina).editando()) return;
    if (pagina == kAtividades) {
        db::Dataset& a = m_qryCadAtividades;
        if (!gravarEditoresPendentes(a)) return;
        // Checked before GravaRegistro because -1, set when the main activity changed, is not
        // empty text.
        if (!a.campo(QStringLiteral("CODPERCENTUAL_ATIVIDADE")).nulo() &&
            a.campo(QStringLiteral("CODPERCENTUAL_ATIVIDADE")).comoInteiro() == -1) {
            contexto().dialogos.aviso(QStringLiteral(
                "O campo DESCRIÇÃO PERCENTUAL deve ser preenchido obrigatoriamente!"));
            m_percentual->setFocus();
            return;
        }
        if (GravaRegistro(kAtividades)) terminarEdicao();
        return;
    }
    if (!gravarEditoresPendentes(m_qryPgtoAtividades)) return;
    // Recomputes the amount from the hours just stored, even if they were never left.
    dbeQtdHorasExit();
    if (GravaRegistro(kPagamentos)) terminarEdicao();
}

void TFormCadAtividadesEPgtoAtiv::cancelar() {
    const int pagina = paginaVisivel();
    db::Dataset& l = lista(pagina);
    // Marks nothing as pending, so closing afterwards does not ask to save.
    defineSalvou(true);
    m_pagamentoOriginal.reset();
    if (l.editando()) l.cancelar();
    // Reloads even when nothing was edited, so the list shows the database's rows.
    RecarregaLista(pagina);
    terminarEdicao();
}

void TFormCadAtividadesEPgtoAtiv::excluir() {
    const int pagina = paginaVisivel();
    db::Dataset& l = lista(pagina);
    // Nothing is deleted in query-only mode, during an edit, or from an empty or closed list.
    if (somenteConsulta() || l.editando() || !l.ativo() || l.vazio()) return;
    if (!contexto().dialogos.confirmar(QStringLiteral("Deseja realmente EXCLUIR?"))) return;
    RegrasAtividades regras(conexao());
    try {
        // The payment's key is its activity and servant, read from the current row.
        gravarNoNivel([&] {
            if (pagina == kAtividades)
                regras.excluirAtividade(l.campo(QStringLiteral("CODATIVIDADE")).comoInteiro());
            else
                regras.excluirPagamento({l.campo(QStringLiteral("CODATIVIDADE")).comoInteiro(),
                                         l.campo(QStringLiteral("CODSERVIDOR")).comoInteiro()});
        });
        RecarregaLista(pagina);
    } catch (const erros::Erro& e) {
        contexto().dialogos.erro(QStringLiteral("Não foi possível excluir!\rErro:") + e.mensagem());
        // Reloaded also on failure, so the list reflects the database after the rollback.
        RecarregaLista(pagina);
    }
    if (l.vazio()) RecarregaLista(pagina);
    // Sets the browsing commands for the list's new state.
    AjustaAcoes();
}

}  // namespace rh::payments
