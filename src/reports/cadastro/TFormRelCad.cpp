/*
 * Prints the descriptions of one auxiliary registry, chosen in a combo, in alphabetical order. The
 * constructor fills the combo from kCadastros in table order, so a combo index is also a table
 * index. imprimir() builds a select over the chosen table, opens the rows through the base window,
 * and makes sure the head-office campus query is open. It then sets the frame's campus and title
 * and shows it. One frame is built in the constructor and reused by every run; only its campus
 * heading and title change.
 */
#include "reports/cadastro/TFormRelCad.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

#include "nucleo/TDM.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

namespace {

// One entry per combo item: the text shown, the table the statement reads, and the word that
// follows "RELATÓRIO DE " in the title.
struct Cadastro {
    const char* nome;     // in the combo
    const char* tabela;   // read
    const char* legenda;  // in the title
};
constexpr Cadastro kCadastros[] = {
    {"Cargos", "rech_cargos", "CARGOS"},
    {"Escolaridades", "rech_escolaridades", "ESCOLARIDADES"},
    {"Especializações", "rech_especializacoes", "ESPECIALIZACOES"},
    {"Formações", "rech_formacoes", "FORMACOES"},
};

// No filter labels. The head carries the head-office campus, date and page. There are two columns:
// a running order number and the DESCRICAO field.
std::unique_ptr<MolduraRelatorio> relatorioCadastros() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("Relatório dos Cadastros");
    o.cabecalho = CabecalhoMoldura::UnidadeSedeComDataEPagina;
    o.legendasFiltro = false;
    o.tamanhoFonte = 9;
    o.colunas = {ColunaMoldura::ordem(14, QStringLiteral("Ordem")),
                 ColunaMoldura::de(QStringLiteral("Descricão"), QStringLiteral("DESCRICAO"), 150)};
    return std::make_unique<MolduraRelatorio>(o);
}

}  // namespace

TFormRelCad::TFormRelCad(nucleo::ContextoJanela& contexto, QWidget* parent)
    : JanelaRelatorioAvulso(contexto, parent), m_moldura(relatorioCadastros()) {
    setWindowTitle(QStringLiteral("Relatório dos Cadastros"));
    m_cadastro = new QComboBox(this);
    for (const Cadastro& c : kCadastros) m_cadastro->addItem(QString::fromUtf8(c.nome));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Cadastro:"), m_cadastro);
    areaControles().addLayout(form);
    m_imprimir = adicionarBotao(QStringLiteral("Im&primir"), [this] { imprimir(); });
    adicionarBotao(QStringLiteral("&Fechar"), [this] { close(); });
    m_moldura->aplicarLogotipo(contexto.dm.logotipo());
    m_moldura->defineDepartamento(contexto.configuracao.textos.tituloDepartamento);
}

TFormRelCad::~TFormRelCad() = default;

void TFormRelCad::imprimir() {
    // The index is -1 only when the combo has no current item. Otherwise it is 0..3, which matches
    // kCadastros because both were filled by the same loop.
    const int i = m_cadastro->currentIndex();
    if (i < 0) {
        m_contexto.dialogos.informacao(QStringLiteral("Escolha o cadastro."));
        m_cadastro->setFocus();
        return;
    }
    const Cadastro& c = kCadastros[i];
    // The table comes from the program's own list, never from typed text.
    Query.fechar();
    // Query is closed first so the new statement replaces the last run's rows.
    Query.defineSql(QStringLiteral("select * from ") + QString::fromLatin1(c.tabela) +
                    QStringLiteral(" order by ") +
                    Query.conexao().dialeto().ordemAlfabetica(QStringLiteral("descricao")));
    if (!abrirLinhas()) return;
    nucleo::TDM& dm = m_contexto.dm;
    // The head-office campus query is opened once, for the session's campus, and reused while it
    // stays active.
    if (!dm.QryUnidadeSEDE.ativo()) dm.abrirUnidadeSede(m_contexto.sessao.CodUnidade);
    m_moldura->aplicarUnidadeSede(dm.QryUnidadeSEDE);
    m_moldura->defineTitulo(QStringLiteral("RELATÓRIO DE ") + QString::fromLatin1(c.legenda));
    mostrar(*m_moldura, windowTitle());
}

}  // namespace rh::reports
