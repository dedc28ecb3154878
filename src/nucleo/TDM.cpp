/*
 * Builds the program's data module around one main connection. The constructor opens that
 * connection, installs the reconnection notice, sets the SQL of the shared datasets bound to it,
 * and draws the logo. The academic connection is created and opened on demand. Each call to
 * novaConexaoPrivada gives a new connection owned by the caller. The abrir* methods open a shared
 * list only when it is not open yet. They choose its SQL by the session: an administrator sees
 * every campus, and any other profile is filtered by CodUnidade. Every connection made here
 * reports lost connections through the module's wrapper.
 */
#include "nucleo/TDM.h"

#include <QFont>
#include <QPainter>
#include <QPointer>
#include <QThread>

namespace rh::nucleo {

namespace {
// The connection is opened as soon as it exists. Its reconnection notice is attached only later,
// by the constructor's call to defineAvisoReconexao.
std::unique_ptr<db::Conexao> abrirPrincipal(const Configuracao& c,
                                            std::shared_ptr<const db::Catalogo> cat) {
    auto conexao = std::make_unique<db::Conexao>(c.banco, std::move(cat));
    conexao->abrir();
    return conexao;
}
}  // namespace

namespace {
// Passes the wait on to the program's own (a dialog, a line on standard
// error) and tells the data module when a connection is back.
class AvisoDoModulo final : public db::AvisoReconexao {
public:
    // The module is held through a QPointer, which becomes null if the TDM is destroyed while a
    // connection still shares this notice. `visivel` may be null.
    AvisoDoModulo(TDM& dm, std::shared_ptr<db::AvisoReconexao> visivel)
        : m_dm(&dm), m_visivel(std::move(visivel)) {}
    bool aguardar(const QString& banco, int tentativa, int tentativas, int esperaMs) override {
        // Without a visible notice, it waits the given time itself and answers true.
        if (m_visivel) return m_visivel->aguardar(banco, tentativa, tentativas, esperaMs);
        QThread::msleep(static_cast<unsigned long>(esperaMs));
        return true;
    }
    void concluir(const QString& banco, bool restabelecida) override {
        if (m_visivel) m_visivel->concluir(banco, restabelecida);
        // Emitted only when the connection came back and the module still exists.
        if (restabelecida && m_dm) Q_EMIT m_dm->conexaoRestabelecida(banco);
    }

private:
    QPointer<TDM> m_dm;
    std::shared_ptr<db::AvisoReconexao> m_visivel;
};
}  // namespace

// Indexes from 1. Any value outside 1 to 12, such as 0 or 13, gives an empty string.
QString nomeDoMes(int mes) {
    static const char* const nomes[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

TDM::TDM(const Configuracao& configuracao, std::shared_ptr<const db::Catalogo> catalogo,
         QObject* parent)
    : QObject(parent),
      m_configuracao(configuracao),
      m_catalogo(std::move(catalogo)),
      m_principal(abrirPrincipal(m_configuracao, m_catalogo)),
      QryUnidadeSEDE(*m_principal),
      QryUnidades(*m_principal),
      QrySituacaoServidores(*m_principal),
      qryServidoresOrd(*m_principal),
      QryServidoresDesc(*m_principal),
      QSetores(*m_principal),
      Data(*m_principal),
      Query_UsuarioServidor(*m_principal),
      Query_Servidores(*m_principal),
      QryServidores(*m_principal),
      qryDependentes(*m_principal),
      QryEscolaridadeServidor(*m_principal),
      QruConsLotacoes(*m_principal),
      QryConsServidores(*m_principal) {
    // A null visible notice still installs the wrapper, so the main connection reports a
    // reconnection from the start.
    defineAvisoReconexao(nullptr);
    montarDatasets();
    m_logotipo = desenharLogotipo(m_configuracao.textos.nomeOrganizacaoResumido);
}

TDM::~TDM() = default;

namespace {
// The campus list of an administrator: "TODAS AS UNIDADES" first.
QString sqlTodasAsUnidades() {
    // Ordering by CODUNIDADE puts the -1 row ahead of any campus with a code of 0 or more.
    return QStringLiteral(
        "select S.* from (select -1 CODUNIDADE, 'TODAS AS UNIDADES' NOME, 'TODAS AS UNIDADES' "
        "SIGLA from DUAL "
        "UNION ALL select CODUNIDADE, NOME, SIGLA from VORK_UNIDADES) S order by CODUNIDADE");
}

// The servant name lists: the pseudo-row first, then the servants by name
// (ascending or descending); the ordering column keeps that on every backend.
QString sqlNomesServidores(const db::Dialeto& dialeto, const QString& condicao,
                           Qt::SortOrder ordem) {
    // The condition is appended right after RECH_VW_SERVIDORES, before ") S". Sorting on ORDEM
    // first keeps the pseudo-row (0) above the servants (1), even when DESC reverses the names.
    return QStringLiteral(
               "SELECT NUMMATRIC, NOME FROM (select -1 NUMMATRIC, 'TODOS OS SERVIDORES' NOME, 0 "
               "ORDEM from DUAL "
               "UNION ALL select NUMMATRIC, NOME, 1 ORDEM from RECH_VW_SERVIDORES") +
           condicao + QStringLiteral(") S ORDER BY ORDEM, ") +
           dialeto.ordemAlfabetica(QStringLiteral("NOME")) +
           (ordem == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
}

// The condition follows the WHERE clause, so it has to begin with AND.
QString sqlSetores(const db::Dialeto& dialeto, const QString& condicao) {
    return QStringLiteral("SELECT * FROM VORK_VW_SETORES WHERE SITUACAO='ATIVO'") + condicao +
           QStringLiteral(" ORDER BY ") + dialeto.ordemAlfabetica(QStringLiteral("DESCRICAO2"));
}
}  // namespace

void TDM::montarDatasets() {
    // Oracle treats a null part of || as empty; the other backends make the
    // whole text null, so every part is wrapped. The fax is printed once, in
    // the line below the address (FAX_URL).
    QryUnidadeSEDE.defineSql(QStringLiteral(
        "select EU.NOMEMINISTERIO, EU.NOMESECRETARIA, EU.NOME, "
        "COALESCE(EU.ENDERECO,'') || ' - ' || COALESCE(EU.BAIRRO,'') || ' - CEP ' || "
        "COALESCE(EU.CEP,'') || "
        "' - ' || COALESCE(EU.CIDADE,'') || ' - ' || COALESCE(EU.ESTADO,'') || '. Fone: ' || "
        "COALESCE(EU.TELEFONE,'') ENDERECO, SIGLA, "
        "'Fax: ' || COALESCE(EU.FAX,'') || ' ' || COALESCE(EU.URL,'') FAX_URL "
        "from VORK_UNIDADES EU where EU.CODUNIDADE = :CODUNIDADE"));
    // The -1 placeholder lets the dataset be prepared before a campus is known. abrirUnidadeSede
    // replaces it.
    QryUnidadeSEDE.defineParametro(QStringLiteral("CODUNIDADE"), -1);

    const db::Dialeto& dialeto = m_principal->dialeto();
    QryUnidades.defineSql(sqlTodasAsUnidades());
    QrySituacaoServidores.defineSql(
        QStringLiteral(
            "select S.* from (select '0' CODSITUACAO, '<< TODAS AS SITUAÇÕES >>' DESCRICAO from "
            "DUAL "
            "UNION ALL select CODSITUACAO, DESCRICAO from RECH_SITUACAOSERVIDORES) S order by ") +
        dialeto.ordemAlfabetica(QStringLiteral("DESCRICAO")));
    // The empty conditions give the unfiltered defaults. The abrir* methods replace them with a
    // command built for the session.
    qryServidoresOrd.defineSql(sqlNomesServidores(dialeto, {}, Qt::AscendingOrder));
    QryServidoresDesc.defineSql(sqlNomesServidores(dialeto, {}, Qt::DescendingOrder));
    QSetores.defineSql(sqlSetores(dialeto, {}));

    // The server's current time comes through the dialect's expression, under the column SYSDATE
    // that the calculated fields below read.
    Data.defineSql(QStringLiteral("select ") + dialeto.agora() +
                   QStringLiteral(" SYSDATE from DUAL"));
    Data.definirCampo(QStringLiteral("SYSDATE")).tipo = db::TipoDado::DataHora;
    // Turns a function of the date-time into a calculated field. A null SYSDATE stays null instead
    // of becoming 0.
    const auto parte = [](int (*f)(const QDateTime&)) {
        return [f](const db::LinhaDataset& l) -> QVariant {
            const QVariant v = l.valor(QStringLiteral("SYSDATE"));
            return v.isNull() ? QVariant() : QVariant(f(v.toDateTime()));
        };
    };
    // As the server's date formats give them: the month's name padded to
    // nine characters (the longest, "Fevereiro") and the hour on the 12-hour
    // clock, 12 for noon and midnight.
    Data.adicionarCampoCalculado(
        QStringLiteral("MES"), db::TipoDado::Texto, [](const db::LinhaDataset& l) -> QVariant {
            const QVariant v = l.valor(QStringLiteral("SYSDATE"));
            if (v.isNull()) return {};
            // Padded, never cut. "Maio" becomes "Maio" and 5 spaces, and "Fevereiro" stays 9
            // characters.
            return nomeDoMes(v.toDateTime().date().month()).leftJustified(9, QLatin1Char(' '));
        });
    Data.adicionarCampoCalculado(QStringLiteral("DD"), db::TipoDado::Inteiro,
                                 parte([](const QDateTime& d) { return d.date().day(); }));
    Data.adicionarCampoCalculado(QStringLiteral("MM"), db::TipoDado::Inteiro,
                                 parte([](const QDateTime& d) { return d.date().month(); }));
    Data.adicionarCampoCalculado(QStringLiteral("YYYY"), db::TipoDado::Inteiro,
                                 parte([](const QDateTime& d) { return d.date().year(); }));
    // 0h gives (0+11)%12+1 = 12, 12h gives 12, 13h gives 1, and 23h gives 11.
    Data.adicionarCampoCalculado(
        QStringLiteral("HH"), db::TipoDado::Inteiro,
        parte([](const QDateTime& d) { return (d.time().hour() + 11) % 12 + 1; }));
    Data.adicionarCampoCalculado(QStringLiteral("MI"), db::TipoDado::Inteiro,
                                 parte([](const QDateTime& d) { return d.time().minute(); }));
    Data.adicionarCampoCalculado(QStringLiteral("SS"), db::TipoDado::Inteiro,
                                 parte([](const QDateTime& d) { return d.time().second(); }));

    Query_UsuarioServidor.defineSql(
        QStringLiteral("SELECT * FROM VORK_USUARIOS WHERE CODUSUARIO = :CODUSUARIO"));
    Query_UsuarioServidor.defineTabelaAtualizacao(QStringLiteral("VORK_USUARIOS"));
    Query_Servidores.defineSql(
        QStringLiteral("SELECT * FROM VORK_SERVIDORES WHERE CODSERVIDOR=:CODUSUARIO"));
    Query_Servidores.defineTabelaAtualizacao(QStringLiteral("VORK_SERVIDORES"));

    // 0=1 returns the view's columns with no rows.
    QryServidores.defineSql(QStringLiteral("SELECT * FROM VORK_VW_SERVIDORES WHERE 0=1"));
    qryDependentes.defineSql(QStringLiteral(
        "SELECT * FROM VORK_DEPENDENTES WHERE CODSERVIDOR = :CODUSUARIO ORDER BY DATANASCIMENTO"));
    qryDependentes.defineTabelaAtualizacao(QStringLiteral("VORK_DEPENDENTES"));
    // Each pair is (parameter, master field). The dependents follow QryServidores' CODUSUARIO.
    qryDependentes.vincularMestre(QryServidores,
                                  {{QStringLiteral("CODUSUARIO"), QStringLiteral("CODUSUARIO")}});
    // The code is taken from Query_Servidores, not from the master. That dataset must be on the
    // servant's row whenever a dependent is saved.
    qryDependentes.aoAntesDeGravar([this](db::Dataset& d) {
        d.campo(QStringLiteral("CODSERVIDOR"))
            .defineValor(Query_Servidores.valor(QStringLiteral("CODSERVIDOR")));
    });
    QryEscolaridadeServidor.defineSql(QStringLiteral(
        "SELECT * FROM RECH_VW_ESCOLARSERVIDORES WHERE CODSERVIDOR = :CODSERVIDOR AND "
        "CODESCOLARIDADE = :CODESCOLARIDADE"));
    // The schooling view belongs to the schooling records; the chain follows
    // the registration sheet only where that view is installed.
    if (m_catalogo && m_catalogo->visao(QStringLiteral("RECH_VW_ESCOLARSERVIDORES")))
        QryEscolaridadeServidor.vincularMestre(
            QryServidores,
            {{QStringLiteral("CODSERVIDOR"), QStringLiteral("CODUSUARIO")},
             {QStringLiteral("CODESCOLARIDADE"), QStringLiteral("CODESCOLARIDADE")}});
    // A template of the assignment search: its fields, never its rows.
    QruConsLotacoes.defineSql(QStringLiteral("SELECT * FROM RECH_VW_LOTACOES WHERE 0=1"));
    QryConsServidores.defineSql(
        QStringLiteral("SELECT NUMMATRIC,NOME, CODUSUARIO FROM VORK_VW_SERVIDORES WHERE 0=1"));
}

// Every call makes a new wrapper and gives it to the main connection, and to the academic
// connection once it exists. Connections returned earlier by novaConexaoPrivada keep the wrapper
// they received.
void TDM::defineAvisoReconexao(std::shared_ptr<db::AvisoReconexao> aviso) {
    m_aviso = std::make_shared<AvisoDoModulo>(*this, std::move(aviso));
    m_principal->defineAvisoReconexao(m_aviso);
    if (m_academico) m_academico->defineAvisoReconexao(m_aviso);
}

// Created only once, with the wrapper attached before its first open, so even the first attempts
// report through it. abrirComTentativas runs on every call.
db::Conexao& TDM::ADOConnectionQAcademico() {
    if (!m_academico) {
        m_academico = std::make_unique<db::Conexao>(m_configuracao.academico, m_catalogo);
        m_academico->defineAvisoReconexao(m_aviso);
    }
    // Opened on first use; once open, a lost connection restores itself.
    m_academico->abrirComTentativas();
    return *m_academico;
}

// A new connection on every call, owned by the caller. It is opened with retries before it is
// returned.
std::unique_ptr<db::Conexao> TDM::novaConexaoPrivada() const {
    auto conexao = std::make_unique<db::Conexao>(m_configuracao.banco, m_catalogo);
    conexao->defineAvisoReconexao(m_aviso);
    conexao->abrirComTentativas();
    return conexao;
}

// An administrator gets every campus behind the -1 row. Any other profile gets only its own campus
// row.
db::Comando TDM::comandoUnidades(const Sessao& sessao) {
    if (sessao.administrador()) return {sqlTodasAsUnidades(), {}};
    return {QStringLiteral(
                "select CODUNIDADE, NOME, SIGLA from VORK_UNIDADES WHERE CODUNIDADE=:CODUNIDADE"),
            {{QStringLiteral("CODUNIDADE"), sessao.CodUnidade}}};
}

db::Comando TDM::comandoNomesServidores(const Sessao& sessao, Qt::SortOrder ordem) const {
    if (sessao.administrador()) return {sqlNomesServidores(m_principal->dialeto(), {}, ordem), {}};
    return {sqlNomesServidores(m_principal->dialeto(),
                               QStringLiteral(" where CODUSUARIO in (select CODSERVIDOR from "
                                              "VORK_SERVIDORES where CODUNIDADE = :CODUNIDADE)"),
                               ordem),
            {{QStringLiteral("CODUNIDADE"), sessao.CodUnidade}}};
}

db::Comando TDM::comandoTodasAsUnidades() {
    return {sqlTodasAsUnidades(), {}};
}

db::Comando TDM::comandoTodosOsServidores(Qt::SortOrder ordem) const {
    return {sqlNomesServidores(m_principal->dialeto(), {}, ordem), {}};
}

// An open list is kept as it is, so a change of CodUnidade reaches it only after it is closed.
void TDM::abrirUnidades(const Sessao& sessao) {
    if (QryUnidades.ativo()) return;
    QryUnidades.defineComando(comandoUnidades(sessao));
    QryUnidades.abrir();
}

void TDM::abrirNomesServidores(const Sessao& sessao) {
    // Each of the two lists is checked and opened on its own.
    for (auto [lista, ordem] : {std::pair{&qryServidoresOrd, Qt::AscendingOrder},
                                std::pair{&QryServidoresDesc, Qt::DescendingOrder}}) {
        if (lista->ativo()) continue;
        lista->defineComando(comandoNomesServidores(sessao, ordem));
        lista->abrir();
    }
}

void TDM::abrirSetores(const Sessao& sessao) {
    if (QSetores.ativo()) return;
    if (sessao.administrador()) {
        QSetores.defineComando({sqlSetores(m_principal->dialeto(), {}), {}});
    } else {
        QSetores.defineComando(
            {sqlSetores(m_principal->dialeto(), QStringLiteral(" AND CODUNIDADE = :CODUNIDADE")),
             {{QStringLiteral("CODUNIDADE"), sessao.CodUnidade}}});
    }
    QSetores.abrir();
}

// The dataset is closed first, so the new code takes effect even when it was already open.
void TDM::abrirUnidadeSede(int codUnidade) {
    QryUnidadeSEDE.fechar();
    QryUnidadeSEDE.defineParametro(QStringLiteral("CODUNIDADE"), codUnidade);
    QryUnidadeSEDE.abrir();
}

// At 300 dpi, 37 mm gives 437 px and 23 mm gives 272 px. The rectangle leaves a 12 px margin on
// each side (12 + 413 + 12 = 437). An empty short name draws "RH".
QImage TDM::desenharLogotipo(const QString& sigla) {
    // 37 x 23 mm at 300 dpi: a shield in the organisation's colours with its
    // short name.
    QImage img(437, 272, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 86, 63), 10));
    p.setBrush(QColor(0, 122, 90));
    p.drawRoundedRect(QRectF(12, 12, 413, 248), 36, 36);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(96);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, sigla.isEmpty() ? QStringLiteral("RH") : sigla);
    return img;
}

}  // namespace rh::nucleo
