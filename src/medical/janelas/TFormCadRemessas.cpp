/*
 * Implements the batch registration window: the main query on RECH_REMESSAS opens empty and is
 * filled by a search. Two side datasets feed lookups: the states (plus a national 'BR' entry) and
 * a one-row query with the unit's short name, the fixed kCodConveniada code and the server's
 * current time. On insert, aposInserir fills the conveniada code, the exam type and the year from
 * that server time. salvar refuses a year shorter than four characters, and aoFechar closes both
 * side datasets.
 */
#include "medical/janelas/TFormCadRemessas.h"

#include <QDateTime>
#include <QGroupBox>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "medical/esquema/EsquemaExames.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/GrupoOpcoes.h"

namespace rh::medical {

namespace {

// Defines a field's label and tag in one call.
void rotular(db::Dataset& ds, const char* campo, const QString& rotulo, int tag) {
    db::DefCampo& d = ds.definirCampo(QString::fromLatin1(campo));
    d.rotulo = rotulo;
    d.tag = tag;
}

// Takes the server's time either as a QDateTime or as text. Text in the form "YYYY-MM-DD
// hh:mm:ss.fff" is cut to 19 characters and its blank replaced by 'T' before ISO parsing. Text
// that does not parse gives an invalid date with year 0, which salvar then refuses as shorter than
// four characters.
int anoDoServidor(const QVariant& agora) {
    if (agora.typeId() == QMetaType::QDateTime) return agora.toDateTime().date().year();
    return QDateTime::fromString(
               agora.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate)
        .date()
        .year();
}

}  // namespace

TFormCadRemessas::TFormCadRemessas(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent),
      m_qryEstados(contexto.dm.ADOConnecOracle()),
      m_qryConveniada(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Cadastro de Remessas"));
    db::Dataset& q = Query();
    q.defineSql(QStringLiteral("Select * from RECH_REMESSAS Where 0 = 1"));
    q.defineTabelaAtualizacao(QStringLiteral("RECH_REMESSAS"));
    q.definirCampo(QStringLiteral("CODREMESSA")).visivel = false;
    q.definirCampo(QStringLiteral("ULT_DATAENVIO")).visivel = false;
    rotular(q, "DESCRICAO", QStringLiteral("DESCRIÇÃO"), 3);
    rotular(q, "SEQ_ENVIO", QStringLiteral("SEQ.ENVIO"), 2);
    rotular(q, "VERSAO", QStringLiteral("VERSÃO"), 3);
    rotular(q, "CODREFERENCIA", QStringLiteral("COD.REFERENCIA"), 3);
    rotular(q, "NOMECONTATO", QStringLiteral("NOME CONTATO"), 3);
    rotular(q, "TELEFONECONTATO", QStringLiteral("TELEFONE CONTATO"), 3);
    rotular(q, "CODCONVENIADA", QStringLiteral("COD.CONVENIADA"), 3);
    rotular(q, "UF", QString(), 3);
    rotular(q, "TIPOEXAME", QStringLiteral("TIPO EXAME"), 3);
    rotular(q, "ANOREMESSA", QStringLiteral("ANO REMESSA"), 3);
    defineParametrosPesquisa(QStringLiteral("RECH_REMESSAS"), QStringLiteral("CONSULTA REMESSAS"));

    // The dialect wraps the union so it is ordered by DESCRICAO. 'BR' comes from dual alongside
    // the states, and the '--' state row is left out.
    m_qryEstados.defineSql(contexto.dm.ADOConnecOracle().dialeto().listaEmOrdemAlfabetica(
        QStringLiteral(
            "Select 'BR' SIGLAESTADO, ' <NACIONAL>' DESCRICAO from dual UNION ALL select "
            "SIGLAESTADO, SIGLAESTADO||' <ESTADUAL>' DESCRICAO from GER_ESTADOS where "
            "SIGLAESTADO <> '--'"),
        {QStringLiteral("DESCRICAO")}));
    // The conveniada code is written into the SQL as a literal column, and the dialect's
    // current-time expression becomes SYSDATE. The only parameter is the session's unit.
    m_qryConveniada.defineSql(QStringLiteral("select NOMERESUMIDO, ") +
                              QString::number(kCodConveniada) + QStringLiteral(" CODCONVENIADA, ") +
                              contexto.dm.ADOConnecOracle().dialeto().agora() +
                              QStringLiteral(" SYSDATE from VORK_UNIDADES where CODUNIDADE = "
                                             ":CODUNIDADE"));
    m_qryConveniada.defineParametro(QStringLiteral("CODUNIDADE"), contexto.sessao.CodUnidade);
    // Both opens share one try: if the states fail, the conveniada query is never opened, and
    // aposInserir falls back to its own server query.
    try {
        m_qryEstados.abrir();
        m_qryConveniada.abrir();
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as listas da remessa."),
                                      e);
    }

    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_descricao = f.campo(QStringLiteral("Descrição Remessa:"), q, QStringLiteral("DESCRICAO"));
    f.campo(QStringLiteral("Versão do layout:"), q, QStringLiteral("VERSAO"));
    auto* dataRef = new ui::EditorData(contexto.dialogos, f.pai());
    dataRef->vincular(q, QStringLiteral("DATAREFERENCIA"));
    dataRef->setToolTip(QStringLiteral("Esta é a data de referência do arquivo texto"));
    f.linha(QStringLiteral("Data da Referência:"), dataRef);
    f.campo(QStringLiteral("Cód.Referência:"), q, QStringLiteral("CODREFERENCIA"));
    f.grupo(QStringLiteral("CONTATO:"));
    f.campo(QStringLiteral("Nome:"), q, QStringLiteral("NOMECONTATO"));
    f.campo(QStringLiteral("Telefone:"), q, QStringLiteral("TELEFONECONTATO"));
    f.fechar();
    f.grupo(QStringLiteral("CONVENIADA:"));
    m_conveniada =
        f.lookup(QStringLiteral("Nome:"), q, QStringLiteral("CODCONVENIADA"), m_qryConveniada,
                 QStringLiteral("CODCONVENIADA"), QStringLiteral("NOMERESUMIDO"));
    // The conveniada is set only by aposInserir, so its lookup cannot be edited or focused.
    m_conveniada->setEnabled(false);
    m_conveniada->setFocusPolicy(Qt::NoFocus);
    m_uf = f.lookup(QStringLiteral("UF:"), q, QStringLiteral("UF"), m_qryEstados,
                    QStringLiteral("SIGLAESTADO"), QStringLiteral("DESCRICAO"));
    f.fechar();
    m_tipoExame = new ui::GrupoOpcoes(contexto.dialogos, QStringLiteral("Tipo de Exame:"), f.pai());
    // The three codes are exactly those CK_REMESSAS_TIPOEXAME accepts.
    m_tipoExame->defineItens({{QStringLiteral("Admissional"), QStringLiteral("1")},
                              {QStringLiteral("Periódico"), QStringLiteral("2")},
                              {QStringLiteral("Demissional"), QStringLiteral("3")}},
                             3);
    m_tipoExame->vincular(q, QStringLiteral("TIPOEXAME"));
    f.largo(m_tipoExame);
    m_ano = f.campo(QStringLiteral("Ano da Remessa:"), q, QStringLiteral("ANOREMESSA"),
                    {ui::Caixa::Normal, true});
    f.esticar();
    resize(560, 460);

    // aposInserir runs on every insert of the main query.
    connect(&q, &db::Dataset::aposInserir, this, &TFormCadRemessas::aposInserir);
}

// A new batch defaults to type '2', the periodic exam.
void TFormCadRemessas::aposInserir() {
    db::Dataset& q = Query();
    q.campo(QStringLiteral("CODCONVENIADA")).defineValor(kCodConveniada);
    q.campo(QStringLiteral("TIPOEXAME")).defineValor(QStringLiteral("2"));
    QVariant agora = m_qryConveniada.ativo() && !m_qryConveniada.vazio()
                         ? m_qryConveniada.valor(QStringLiteral("SYSDATE"))
                         : QVariant();
    // Without a campus the list is empty; the year still comes from the server.
    if (agora.isNull())
        agora = contexto().dm.ADOConnecOracle().valor(
            QStringLiteral("SELECT ") + contexto().dm.ADOConnecOracle().dialeto().agora() +
            QStringLiteral(" FROM DUAL"));
    // ANOREMESSA is a 4-character text column, so the year is stored as text.
    q.campo(QStringLiteral("ANOREMESSA")).defineValor(QString::number(anoDoServidor(agora)));
    m_descricao->setFocus();
}

void TFormCadRemessas::salvar() {
    // The edit shows what will be stored, typed text included.
    if (Query().editando() && m_ano->text().size() < 4) {
        contexto().dialogos.aviso(QStringLiteral("Ano da Remessa deve ter tamanho 4!"));
        return;
    }
    TMasterCad::salvar();
}

// Closes both side datasets before the base close.
void TFormCadRemessas::aoFechar() {
    m_qryEstados.fechar();
    m_qryConveniada.fechar();
    TMasterCad::aoFechar();
}

}  // namespace rh::medical
