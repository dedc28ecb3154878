/*
 * Registers decrees and their ordinances on two pages of one window, with one dataset per page on
 * the same Oracle connection. The ordinances dataset is a detail of the decrees dataset, linked by
 * CODDECRETO, so moving on the first page changes the second. novo and editar open an edit and
 * lock the other tab through iniciarEdicao. salvar and cancelar close the edit through
 * terminarEdicao. excluir first asks impedimentoExclusao whether other tables refer to the record.
 * The list command and the search parameters of the ordinances page are overridden so that both
 * follow the current decree.
 */
#include "payments/janelas/TFormCadPortariasEDecretos.h"

#include <QLabel>
#include <QTabWidget>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "payments/janelas/ListasPagamentos.h"
#include "platform/db/Conexao.h"
#include "platform/erros/Erro.h"
#include "platform/ui/CaixaMarcacao.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

namespace rh::payments {

namespace {

// Sets the label and tag of one field definition. The tag value is passed through as given.
void rotular(db::Dataset& ds, const char* campo, const char* rotulo, int tag) {
    db::DefCampo& d = ds.definirCampo(QString::fromLatin1(campo));
    d.rotulo = QString::fromUtf8(rotulo);
    d.tag = tag;
}

// A box that shows a value the user does not type (codes, the decree of the
// ordinance page).
void somenteExibir(QWidget* caixa) {
    // Disabled and without focus: the box cannot be typed into, and tabbing skips it.
    caixa->setEnabled(false);
    caixa->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

// Both datasets are built on the connection from contexto.dm, the same one the constructor reads
// into c below.
TFormCadPortariasEDecretos::TFormCadPortariasEDecretos(nucleo::ContextoJanela& contexto,
                                                       QWidget* parent)
    : CadastroEmPaginas(contexto, parent),
      m_qryDecretos(contexto.dm.ADOConnecOracle()),
      m_qryPortarias(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Cadastro de Decretos e Portarias"));
    const db::Conexao& c = contexto.dm.ADOConnecOracle();
    m_qryDecretos.defineSql(primeirasLinhas(c, QStringLiteral("select * from RECH_DECRETOS"),
                                            QStringLiteral("DATADECRETO")));
    m_qryDecretos.defineTabelaAtualizacao(QStringLiteral("RECH_DECRETOS"));
    rotular(m_qryDecretos, "NRDECRETO", "Nr.Decreto", 3);
    rotular(m_qryDecretos, "DATADECRETO", "Dt.Decreto", 3);
    rotular(m_qryDecretos, "EMVIGOR", "Em vigor", 3);
    rotular(m_qryDecretos, "CODDECRETO", "Cod.Decreto", 2);

    // :CODDECRETO gets its value from the master link set below, not from a parameter of its own.
    m_qryPortarias.defineSql(
        primeirasLinhas(c,
                        QStringLiteral("select * from RECH_PORTARIAS RP where RP.CODDECRETO = "
                                       ":CODDECRETO"),
                        QStringLiteral("DATAPORTARIA, NRPORTARIA")));
    m_qryPortarias.defineTabelaAtualizacao(QStringLiteral("RECH_PORTARIAS"));
    rotular(m_qryPortarias, "NRPORTARIA", "Nr.Portaria", 3);
    rotular(m_qryPortarias, "DATAPORTARIA", "Dt.Portaria", 3);
    rotular(m_qryPortarias, "NR_DOU", "Nr.DOU", 2);
    rotular(m_qryPortarias, "DATA_DOU", "Dt.DOU", 0);
    // The ordinance's decree code is given an empty label.
    rotular(m_qryPortarias, "CODDECRETO", "", 1);
    // The ordinances of the decree shown on the first page.
    m_qryPortarias.vincularMestre(m_qryDecretos,
                                  {{QStringLiteral("CODDECRETO"), QStringLiteral("CODDECRETO")}});

    // Only the decrees page is given search parameters here. The ordinances page gets an empty
    // set, and parametrosPesquisa builds its parameters each time from the current decree.
    montarDecretos(
        *adicionarPagina(QStringLiteral("&Decretos"), m_qryDecretos,
                         {QStringLiteral("RECH_DECRETOS"), QStringLiteral("TABELA DE DECRETOS"),
                          QString(), QStringLiteral("rownum <= 200 and")}));
    montarPortarias(*adicionarPagina(QStringLiteral("&Portarias"), m_qryPortarias, {}));
    resize(600, 380);
    prepararListas();
}

void TFormCadPortariasEDecretos::montarDecretos(QWidget& pagina) {
    framework::ConstrutorFormulario f(pagina, &contexto().dialogos);
    somenteExibir(
        f.campo(QStringLiteral("Código Decreto:"), m_qryDecretos, QStringLiteral("CODDECRETO")));
    m_nrDecreto = f.campo(QStringLiteral("Número:"), m_qryDecretos, QStringLiteral("NRDECRETO"),
                          {ui::Caixa::Normal, true});
    // The date editor is created without a parent and handed to f.linha, which places it on the
    // page and returns it for binding.
    m_dataDecreto = f.linha(QStringLiteral("Data:"), new ui::EditorData(contexto().dialogos));
    m_dataDecreto->vincular(m_qryDecretos, QStringLiteral("DATADECRETO"));
    m_emVigor =
        f.linha(QString(), new ui::CaixaMarcacao(contexto().dialogos, QStringLiteral("Em vigor")));
    m_emVigor->vincular(m_qryDecretos, QStringLiteral("EMVIGOR"));
    f.esticar();
}

void TFormCadPortariasEDecretos::montarPortarias(QWidget& pagina) {
    framework::ConstrutorFormulario f(pagina, &contexto().dialogos);
    somenteExibir(
        f.campo(QStringLiteral("Código Portaria:"), m_qryPortarias, QStringLiteral("CODPORTARIA")));
    m_nrPortaria = f.campo(QStringLiteral("Número Portaria:"), m_qryPortarias,
                           QStringLiteral("NRPORTARIA"), {ui::Caixa::Normal, true});
    somenteExibir(
        f.campo(QStringLiteral("Código Decreto:"), m_qryPortarias, QStringLiteral("CODDECRETO")));
    m_nrDou = f.campo(QStringLiteral("Número DOU:"), m_qryPortarias, QStringLiteral("NR_DOU"),
                      {ui::Caixa::Normal, true});
    m_dataDou = f.linha(QStringLiteral("Data DOU:"), new ui::EditorData(contexto().dialogos));
    m_dataDou->vincular(m_qryPortarias, QStringLiteral("DATA_DOU"));
    m_dataPortaria =
        f.linha(QStringLiteral("Data Portaria:"), new ui::EditorData(contexto().dialogos));
    m_dataPortaria->vincular(m_qryPortarias, QStringLiteral("DATAPORTARIA"));
    // The "Decreto" group shows the first page's current decree, bound to m_qryDecretos. It
    // follows the master row and cannot be edited from here.
    f.grupo(QStringLiteral("Decreto"));
    somenteExibir(
        f.campo(QStringLiteral("Número Decreto:"), m_qryDecretos, QStringLiteral("NRDECRETO")));
    auto* data = f.linha(QStringLiteral("Data:"), new ui::EditorData(contexto().dialogos));
    data->vincular(m_qryDecretos, QStringLiteral("DATADECRETO"));
    // A disabled date box bound to the decree's DATADECRETO, which this page only shows.
    somenteExibir(data);
    f.fechar();
    f.esticar();
}

// Other pages keep the base command unchanged. On the ordinances page the CODDECRETO parameter is
// dropped, so the master link supplies the current decree's code.
db::Comando TFormCadPortariasEDecretos::comandoDaLista(int pagina) const {
    db::Comando c = comandoBase(pagina);
    // The decree's code is the master list's, not a remembered one.
    if (pagina == kPortarias) c.parametros.remove(QStringLiteral("CODDECRETO"));
    return c;
}

// The decrees page uses the base search. The ordinances search joins RECH_DECRETOS but returns
// only RECH_PORTARIAS columns. It ends in "AND " so the user's condition can follow.
framework::ParametrosPesquisa TFormCadPortariasEDecretos::parametrosPesquisa(int pagina) const {
    if (pagina == kDecretos) return CadastroEmPaginas::parametrosPesquisa(pagina);
    const db::Dataset& d = m_qryDecretos;
    QString titulo = QStringLiteral("TABELA DE PORTARIAS");
    // The decree number is added only when the decree list is open and on a row. For example,
    // NRDECRETO " 15 " gives "TABELA DE PORTARIAS (DECRETO No. 15)". Otherwise the plain title
    // stays.
    if (d.ativo() && d.linhaAtual() >= 0)
        titulo += QStringLiteral(" (DECRETO No. ") +
                  d.valor(QStringLiteral("NRDECRETO")).toString().trimmed() + QLatin1Char(')');
    // Within the current decree: the parameter follows the decree list.
    return {QStringLiteral("RECH_PORTARIAS, RECH_DECRETOS"), titulo,
            QStringLiteral("RECH_PORTARIAS.*"),
            QStringLiteral("RECH_PORTARIAS.CODDECRETO = RECH_DECRETOS.CODDECRETO AND rownum <= 200 "
                           "and RECH_PORTARIAS.CODDECRETO = :CODDECRETO AND ")};
}

// Marks the record as not saved and shows the status text. It disables the tab that is not
// visible, so the user cannot switch pages, and move the master decree, while a record is in edit.
void TFormCadPortariasEDecretos::iniciarEdicao(const QString& status) {
    defineSalvou(false);
    paginas()->setTabEnabled(paginaVisivel() == kDecretos ? kPortarias : kDecretos, false);
    painelStatus()->setText(status);
    ModoEdicao();
}

// Re-enables both tabs whichever one was locked, clears the status, and lets AjustaAcoes refresh
// the available actions.
void TFormCadPortariasEDecretos::terminarEdicao() {
    paginas()->setTabEnabled(kDecretos, true);
    paginas()->setTabEnabled(kPortarias, true);
    painelStatus()->clear();
    AjustaAcoes();
}

// Returns without a message when the window is query-only or a list is already in edit.
void TFormCadPortariasEDecretos::novo() {
    if (somenteConsulta() || algumaListaEditando()) return;
    if (paginaVisivel() == kDecretos) {
        m_qryDecretos.inserir();
        // A new decree starts with EMVIGOR "S".
        m_qryDecretos.campo(QStringLiteral("EMVIGOR")).defineValor(QStringLiteral("S"));
        iniciarEdicao(QStringLiteral("Cadastrando NOVO Decreto..."));
        m_nrDecreto->setFocus();
        return;
    }
    // An ordinance needs a current decree to belong to. With the decree list closed or empty, the
    // user is told to search for one first.
    if (!m_qryDecretos.ativo() || m_qryDecretos.vazio()) {
        contexto().dialogos.erro(QStringLiteral("Pesquise primeiro o decreto desta portaria!"));
        return;
    }
    // The code is taken from the decree row current on the first page and written into the new
    // ordinance.
    const QVariant decreto = m_qryDecretos.valor(QStringLiteral("CODDECRETO"));
    m_qryPortarias.inserir();
    m_qryPortarias.campo(QStringLiteral("CODDECRETO")).defineValor(decreto);
    iniciarEdicao(QStringLiteral("Cadastrando NOVA Portaria..."));
    m_nrPortaria->setFocus();
}

// Same guards as novo. The decree check applies only on the ordinances page.
void TFormCadPortariasEDecretos::editar() {
    if (somenteConsulta() || algumaListaEditando()) return;
    const bool decretos = paginaVisivel() == kDecretos;
    if (!decretos && (!m_qryDecretos.ativo() || m_qryDecretos.vazio())) {
        contexto().dialogos.erro(QStringLiteral("Pesquise primeiro o decreto desta portaria!"));
        return;
    }
    db::Dataset& l = lista(paginaVisivel());
    // Editing an empty list opens a new record with the same defaults novo sets, instead of
    // editing nothing.
    if (l.vazio()) {
        l.inserir();
        if (decretos)
            l.campo(QStringLiteral("EMVIGOR")).defineValor(QStringLiteral("S"));
        else
            l.campo(QStringLiteral("CODDECRETO"))
                .defineValor(m_qryDecretos.valor(QStringLiteral("CODDECRETO")));
    } else {
        l.editar();
    }
    iniciarEdicao(decretos ? QStringLiteral("EDITANDO Decreto...")
                           : QStringLiteral("EDITANDO Portaria..."));
    (decretos ? m_nrDecreto : m_nrPortaria)->setFocus();
}

// Checks the visible page's required fields.
bool TFormCadPortariasEDecretos::obrigatoriosPreenchidos() {
    if (paginaVisivel() == kDecretos)
        return CadastroEmPaginas::obrigatoriosPreenchidos(
            m_qryDecretos, {QStringLiteral("NRDECRETO"), QStringLiteral("DATADECRETO"),
                            QStringLiteral("EMVIGOR")});
    return CadastroEmPaginas::obrigatoriosPreenchidos(
        m_qryPortarias, {QStringLiteral("NRPORTARIA"), QStringLiteral("DATAPORTARIA"),
                         QStringLiteral("CODDECRETO")});
}

void TFormCadPortariasEDecretos::salvar() {
    const int pagina = paginaVisivel();
    db::Dataset& l = lista(pagina);
    if (!l.editando()) return;
    // When gravarEditoresPendentes or the required check returns false, the method returns with
    // the record still in edit.
    if (!gravarEditoresPendentes(l) || !obrigatoriosPreenchidos()) return;
    // gravarLista returns the value of this key column, which is used to find the saved record
    // after the reload.
    const QString chave =
        pagina == kDecretos ? QStringLiteral("CODDECRETO") : QStringLiteral("CODPORTARIA");
    QVariant gravado;
    try {
        // On success, gravado holds the key of the saved record. For a new record, that key is the
        // one the database gave.
        gravado = gravarLista(pagina, chave);
    } catch (const erros::Erro& e) {
        // The write was rolled back. A refused statement leaves the record
        // in edit with what the user typed, to be corrected or saved again;
        // a write refused only at commit has left the edit, and the list
        // shows again what the database holds.
        if (!l.editando()) cancelar();
        // The record counts as unsaved.
        defineSalvou(false);
        contexto().dialogos.erro(QStringLiteral("Não foi possível salvar!\rErro:") + e.mensagem());
        return;
    }
    // Reopened so that the key the database gave is shown, on the saved record.
    RecarregaLista(pagina);
    // Puts the reloaded list back on the record just saved.
    l.localizar(chave, gravado);
    // Marks the save as done and unlocks the tabs.
    defineSalvou(true);
    terminarEdicao();
}

// Drops the edit if there is one, then reloads, so the list shows what the database holds. Marking
// it saved means no change is pending.
void TFormCadPortariasEDecretos::cancelar() {
    const int pagina = paginaVisivel();
    db::Dataset& l = lista(pagina);
    if (l.editando()) l.cancelar();
    RecarregaLista(pagina);
    defineSalvou(true);
    terminarEdicao();
}

// Checks the current record of the visible page and returns the first reason found. A decree is
// checked against ordinances, then main activities. An ordinance is checked only against main
// activities. Each check counts referring rows and blocks on a count above zero.
QString TFormCadPortariasEDecretos::impedimentoExclusao() {
    db::Conexao& c = conexao();
    if (paginaVisivel() == kDecretos) {
        const db::Parametros p{
            {QStringLiteral("CODDECRETO"), m_qryDecretos.valor(QStringLiteral("CODDECRETO"))}};
        if (c.valor(QStringLiteral("select COUNT(*) from RECH_PORTARIAS where CODDECRETO = "
                                   ":CODDECRETO"),
                    p)
                .toLongLong() > 0)
            return QStringLiteral(
                "Este decreto existe na tabela de Portarias. Registro não excluído!");
        if (c.valor(QStringLiteral("select COUNT(*) from RECH_ATIVIDADES_MASTER where CODDECRETO "
                                   "= :CODDECRETO"),
                    p)
                .toLongLong() > 0)
            return QStringLiteral(
                "Este decreto existe na tabela de Atividades Principais. Registro não excluído!");
        return {};
    }
    const db::Parametros p{
        {QStringLiteral("CODPORTARIA"), m_qryPortarias.valor(QStringLiteral("CODPORTARIA"))}};
    if (c.valor(QStringLiteral("select COUNT(*) from RECH_ATIVIDADES_MASTER where CODPORTARIA = "
                               ":CODPORTARIA"),
                p)
            .toLongLong() > 0)
        return QStringLiteral(
            "Esta portaria existe na tabela de Atividades Principais. Registro não excluído!");
    return {};
}

// Returns without a message when the window is query-only, the list is in edit, closed or empty.
void TFormCadPortariasEDecretos::excluir() {
    const int pagina = paginaVisivel();
    db::Dataset& l = lista(pagina);
    if (somenteConsulta() || l.editando() || !l.ativo() || l.vazio()) return;
    if (const QString motivo = impedimentoExclusao(); !motivo.isEmpty()) {
        contexto().dialogos.erro(motivo);
        return;
    }
    // Nothing is deleted unless the user confirms.
    if (!contexto().dialogos.confirmar(QStringLiteral("Deseja realmente EXCLUIR?"))) return;
    try {
        excluirDaLista(pagina);
    } catch (const erros::Erro& e) {
        contexto().dialogos.erro(QStringLiteral("Não foi possível excluir!\rErro:") + e.mensagem());
        RecarregaLista(pagina);
    }
    // Runs after a failure too. A list left empty by the delete is reloaded.
    if (l.vazio()) RecarregaLista(pagina);
    AjustaAcoes();
}

}  // namespace rh::payments
