/*
 * Offers two schooling reports. Resumido counts servants per schooling and campus. Detalhado lists
 * the servants, with a layout grouped by campus when every campus is printed. All three layouts
 * are built once in the constructor. Each executar resets the statement, GroupBy and OrderBy for
 * the chosen type and picks one layout. A guard then puts the ordering combo back to "Nome" and
 * clears OrderBy and GroupBy, whether the base run returns or throws.
 */
#include "reports/cadastro/TFormRelEscolaridade.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"

namespace rh::reports {

// The alias QTD is the column that the summary layout's footers and grand total add up.
const QString TFormRelEscolaridade::kSqlResumido =
    QStringLiteral("Select ESCOLARIDADE,UNIDADE,count(*) QTD from VORK_VW_SERVIDORES where 0=0");
const QString TFormRelEscolaridade::kSqlDetalhado = QStringLiteral(
    "Select CODUSUARIO, NOME, CARGAHORARIA, NUMMATRIC, ESCOLARIDADE, IDENTSETOR, "
    "UNIDADE from VORK_VW_SERVIDORES where 0=0");

namespace {

using Peca = PecaFaixa;
const QString kTitulo = QStringLiteral("RELATÓRIO DE FUNCIONÁRIOS POR ESCOLARIDADE");

std::unique_ptr<MolduraRelatorio> resumido() {
    OpcoesMoldura o;
    o.nome = kTitulo;
    o.tamanhoFonte = 8;
    o.colunas = {ColunaMoldura::de(QStringLiteral("Unidade"), QStringLiteral("UNIDADE"), 100),
                 ColunaMoldura::de(QStringLiteral("Quantidade"), QStringLiteral("QTD"), 25, {},
                                   relatorio::Alinhamento::Direita)};
    // One group per schooling. Its footer shows the group's sum of QTD and repeats the schooling
    // name.
    o.grupos = {{QStringLiteral("GrupoEscolaridade"),
                 QStringLiteral("ESCOLARIDADE"),
                 {Peca::campo(QStringLiteral("ESCOLARIDADE"), 120)},
                 {Peca::texto(QStringLiteral("Total do grupo: "), 25),
                  Peca::soma(QStringLiteral("QTD"), 15),
                  Peca::campo(QStringLiteral("ESCOLARIDADE"), 100, false)},
                 false,
                 false}};
    o.sumario = {Peca::texto(QStringLiteral("TOTAL GERAL"), 40),
                 Peca::soma(QStringLiteral("QTD"), 25)};
    return std::make_unique<MolduraRelatorio>(o);
}

// The detailed list; grouped by campus, the column titles go with each
// campus's head and the count restarts in each campus.
std::unique_ptr<MolduraRelatorio> detalhado(bool porUnidade) {
    OpcoesMoldura o;
    o.nome = kTitulo;
    o.orientacao = relatorio::Orientacao::Paisagem;
    o.tamanhoFonte = 7.5;
    o.colunas = {
        ColunaMoldura::ordem(10),
        ColunaMoldura::de(QStringLiteral("Escolaridade"), QStringLiteral("ESCOLARIDADE"), 50),
        ColunaMoldura::de(QStringLiteral("Unidade"), QStringLiteral("UNIDADE"), 30),
        ColunaMoldura::de(QStringLiteral("Nome do Servidor"), QStringLiteral("NOME"), 80),
        ColunaMoldura::de(QStringLiteral("Matrícula"), QStringLiteral("NUMMATRIC"), 20),
        ColunaMoldura::de(QStringLiteral("Reg.Trabalho"), QStringLiteral("CARGAHORARIA"), 30),
        ColunaMoldura::de(QStringLiteral("Lotação"), QStringLiteral("IDENTSETOR"), 45)};
    // The counter group named here must match the group name declared just below, "GrupoUnidade".
    if (porUnidade) {
        o.titulosNaPagina = false;
        o.grupoContagem = QStringLiteral("GrupoUnidade");
        o.grupos = {{QStringLiteral("GrupoUnidade"),
                     QStringLiteral("UNIDADE"),
                     {Peca::texto(QStringLiteral("Unidade:"), 15),
                      Peca::campo(QStringLiteral("UNIDADE"), 120)},
                     {Peca::texto(QStringLiteral("Unidade:"), 15),
                      Peca::campo(QStringLiteral("UNIDADE"), 80),
                      Peca::texto(QStringLiteral("TOTAL POR UNIDADE:"), 35), Peca::contagem(20)},
                     false,
                     true}};
    }
    // The summary counts every listed record, across all campuses.
    o.sumario = {Peca::texto(QStringLiteral("TOTAL DE REGISTROS: "), 40), Peca::contagem(25)};
    return std::make_unique<MolduraRelatorio>(o);
}

}  // namespace

// All three layouts live as long as the window. executar only chooses among them and never
// rebuilds them.
TFormRelEscolaridade::TFormRelEscolaridade(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent),
      m_resumido(resumido()),
      m_detalhado(detalhado(false)),
      m_porUnidade(detalhado(true)) {
    setWindowTitle(QStringLiteral("RELAÇÃO DE ESCOLARIDADES"));
    resize(537, 470);
    Query.defineSql(kSqlResumido);

    auto* grupo = new QGroupBox(this);
    auto* linha = new QHBoxLayout(grupo);
    m_tipos = new QButtonGroup(this);
    const QStringList nomes = {QStringLiteral("Resumido"), QStringLiteral("Detalhado")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new QRadioButton(nomes.at(i), grupo);
        m_tipos->addButton(b, i);
        linha->addWidget(b);
    }
    // Resumido is checked from the start, so a type is selected before the first run.
    m_tipos->button(Resumido)->setChecked(true);
    areaExtra().addWidget(grupo);
}

TFormRelEscolaridade::~TFormRelEscolaridade() = default;

void TFormRelEscolaridade::escolherTipo(Tipo tipo) {
    m_tipos->button(int(tipo))->setChecked(true);
}

void TFormRelEscolaridade::executar(Destino destino) {
    // The ordering text is read before this run changes it, because the all-campus ordering below
    // depends on it.
    QComboBox& ordem = comboOrdem();
    const QString ordemAnterior = ordem.currentText();
    const db::Dialeto& dialeto = Query.conexao().dialeto();
    const bool detalhe = m_tipos->checkedId() == Detalhado;
    // This one value decides both the detailed layout and whether the rows are ordered by campus
    // first.
    const bool todas = todasAsUnidades();
    // Each print starts from its own type's statement and ordering.
    if (!detalhe) {
        Query.defineSql(kSqlResumido);
        sqlORIG = FiltroRelatorio::comMarcadores(kSqlResumido);
        // Grouping by both columns gives one count per schooling and campus pair, ordered
        // alphabetically by both.
        GroupBy = QStringLiteral(" GROUP BY ESCOLARIDADE,UNIDADE\n/* ORDER BY NUMMATRIC */");
        OrderBy = dialeto.ordemAlfabetica(QStringLiteral("ESCOLARIDADE")) + QStringLiteral(",") +
                  dialeto.ordemAlfabetica(QStringLiteral("UNIDADE"));
        // The combo's text is emptied for this run; the guard below restores "Nome" afterwards.
        ordem.setEditText(QString());
    } else {
        const QString sql = kSqlDetalhado + QStringLiteral("\n/* ORDER BY NUMMATRIC */");
        Query.defineSql(sql);
        sqlORIG = FiltroRelatorio::comMarcadores(sql);
        // Clears any grouping and ordering left by an earlier Resumido run, so the detailed rows
        // are not aggregated.
        GroupBy.clear();
        OrderBy.clear();
        if (todas) {
            // Rows come by CODUNIDADE first so each campus group is a single run. Within a campus
            // they follow the name, alphabetically, when the previous choice was "Nome", and the
            // registration number otherwise. For example, "Nome" yields "CODUNIDADE, " followed by
            // the dialect's alphabetical ordering of NOME.
            OrderBy = QStringLiteral("CODUNIDADE, ") +
                      (ordemAnterior == kOrdemNome ? dialeto.ordemAlfabetica(QStringLiteral("NOME"))
                                                   : QStringLiteral("NUMMATRIC"));
            ordem.setEditText(QString());
        }
    }
    // Resumido always uses the counting layout. Detalhado uses the campus-grouped layout only when
    // every campus is printed, and the plain list otherwise.
    MolduraRelatorio& m = !detalhe ? *m_resumido : todas ? *m_porUnidade : *m_detalhado;
    if (destino == Destino::Imprimir) prepararMoldura(m, kTitulo);

    // Whatever happens in the run, the next one starts from "Nome".
    struct Restaurar {
        TFormRelEscolaridade& janela;
        ~Restaurar() {
            // The destructor runs when executar leaves, even by an exception, so no run's ordering
            // or grouping carries into the next.
            janela.comboOrdem().setEditText(kOrdemNome);
            janela.OrderBy.clear();
            janela.GroupBy.clear();
        }
    } restaurar{*this};
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
