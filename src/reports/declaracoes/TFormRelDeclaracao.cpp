/*
 * Prints a free-text declaration for each servant from one rich-text template whose placeholders
 * stand for columns of the servant view. The base filter window runs kSql and prints this window's
 * report directly. For each row, the detail band copies the template into a hidden editor,
 * replaces the placeholders with the row's values and prints that copy. The template is rewritten
 * from the installation texts and the database date at every show, and can be edited for the run
 * in the modal editor. The page header takes the logo and the headquarters unit, which is loaded
 * before each print.
 */
#include "reports/declaracoes/TFormRelDeclaracao.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/db/ErroBanco.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemTextoRico.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"
#include "reports/declaracoes/DataDoBanco.h"
#include "reports/editor/TFormEditarTexto.h"
#include "reports/editor/TransferenciaTexto.h"

namespace rh::reports {

using namespace relatorio;

const QString TFormRelDeclaracao::kSql = QStringLiteral(
    "select NUMMATRIC,NOME, UNIDADE, dtadmissao, descrcargo, identidade, cpf, nomesetor from "
    "VORK_VW_SERVIDORES where 0 = 0");

namespace {
// The origin name handed to the text editor.
const QString kOrigem = QStringLiteral("RelDeclarao");
}

// Pairs each placeholder with the column whose value replaces it. Replacements are applied in this
// list's order.
const QList<QPair<QString, QString>>& TFormRelDeclaracao::marcadores() {
    static const QList<QPair<QString, QString>> m = {
        {QStringLiteral("<nome do servidor>"), QStringLiteral("NOME")},
        {QStringLiteral("<nº da matricula>"), QStringLiteral("NUMMATRIC")},
        {QStringLiteral("<cargo>"), QStringLiteral("DESCRCARGO")},
        {QStringLiteral("<dtadmissao>"), QStringLiteral("DTADMISSAO")},
        {QStringLiteral("<identidade>"), QStringLiteral("IDENTIDADE")},
        {QStringLiteral("<cpf>"), QStringLiteral("CPF")},
        {QStringLiteral("<unidade>"), QStringLiteral("UNIDADE")},
        {QStringLiteral("<lotação do servidor>"), QStringLiteral("NOMESETOR")}};
    return m;
}

TFormRelDeclaracao::TFormRelDeclaracao(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_relatorio(std::make_unique<Relatorio>()) {
    setWindowTitle(QStringLiteral("Declaração"));
    resize(536, 574);
    Query.defineSql(kSql);

    auto* grupo = new QGroupBox(QStringLiteral("Conteúdo da Declaração"), this);
    auto* layout = new QVBoxLayout(grupo);
    // Command id 256, the one command this window adds.
    m_editarTexto =
        ui::botaoDaAcao(adicionarComando({.id = 1 << 8,  // past the base window's commands
                                          .texto = QStringLiteral("Editar Texto..."),
                                          .executar = [this] { EditarTextoClick(); }}),
                        grupo);
    m_editarTexto->setAutoDefault(false);
    layout->addWidget(m_editarTexto, 0, Qt::AlignLeft);
    m_reDeclaracao = new QTextEdit(grupo);
    m_reDeclaracao->setObjectName(QStringLiteral("reDeclaracao"));
    m_reDeclaracao->setLineWrapMode(QTextEdit::NoWrap);
    m_reDeclaracao->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_reDeclaracao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_reDeclaracao->setTabChangesFocus(true);
    layout->addWidget(m_reDeclaracao, 1);
    // Holds the filled copy of each servant's declaration.
    m_reCopiaDeclaracao = new QTextEdit(grupo);
    m_reCopiaDeclaracao->setObjectName(QStringLiteral("reCopiaDeclaracao"));
    // Never shown; it only holds the filled document of the servant being printed.
    m_reCopiaDeclaracao->setVisible(false);
    areaExtra().addWidget(grupo, 1);

    montarRelatorio();
    // Unlike the activity declaration, this report is handed to the base window, which prints it
    // after its own run.
    ppReport = m_relatorio.get();
}

TFormRelDeclaracao::~TFormRelDeclaracao() = default;

void TFormRelDeclaracao::montarRelatorio() {
    Relatorio& r = *m_relatorio;
    r.setNome(QStringLiteral("Declaração"));
    r.pagina().setTamanho(TamanhoPapel::A4);
    r.pagina().setMargens({6.35, 6.35, 6.35, 6.35});
    const double w = r.pagina().larguraUtilMm();

    Banda& cab = r.cabecalhoPagina();
    cab.setAjuste(AjusteAltura::Fixa);
    // The header band is as tall as the shared header layout needs, plus 6 mm.
    cab.setAltura(m_cabecalho.montar(cab, w) + 6);
    m_cabecalho.aplicarLogotipo(m_contexto.dm.logotipo());

    // Each servant's declaration starts a page and its numbering.
    Grupo& g = r.adicionarGrupo(QStringLiteral("GrupoMatricula"), QStringLiteral("NUMMATRIC"));
    g.setNovaPagina(true);
    // Restarting the numbering makes each declaration's pages count from 1, even though the page
    // number is hidden.
    g.setReiniciaNumeracaoPaginas(true);

    Banda& det = r.detalhe();
    det.setAjuste(AjusteAltura::Estica);
    det.setAltura(10);
    m_declaracao = &det.adicionar<ItemTextoRico>(QRectF(10, 0, w - 20, 10));
    m_declaracao->setNome(QStringLiteral("ppRichText"));
    // Each servant's group starts a new page and the detail band prints once per row, so each row
    // yields one filled declaration.
    det.setAntesImprimir([this](EventoBanda& e) {
        preencherDeclaracao(*m_reCopiaDeclaracao->document(), e.linha);
        m_declaracao->setDocumento(*m_reCopiaDeclaracao->document());
    });

    Banda& rod = r.rodapePagina();
    rod.setAltura(8);
    rod.setAjuste(AjusteAltura::Fixa);
    rod.adicionar<ItemLinha>(QRectF(0, 1, w, 0), OrientacaoLinha::Horizontal, 0.3);
    // Page number and date stay in the design, hidden.
    for (auto [rotulo, x, valor] : {std::tuple{"Pág.:", w - 25, ValorSistema::NumeroPagina},
                                    std::tuple{"Data:", 0.0, ValorSistema::DataHoraImpressao}}) {
        auto& legenda = rod.adicionar<ItemTexto>(QRectF(x, 2, 9, 4), QString::fromUtf8(rotulo));
        legenda.setVisivel(false);
        auto& item = rod.adicionar<ItemSistema>(QRectF(x + 9, 2, 16, 4), valor);
        item.setVisivel(false);
    }
}

void TFormRelDeclaracao::showEvent(QShowEvent* evento) {
    TMasterRelatorio::showEvent(evento);
    // The default template at every show; an edited one lasts for this run.
    escreverModeloDeclaracao(*m_reDeclaracao->document(), m_contexto.configuracao.textos,
                             dataDoBanco());
}

QDate TFormRelDeclaracao::dataDoBanco() {
    return lerDataDoBanco(m_contexto);
}

void TFormRelDeclaracao::preencherDeclaracao(QTextDocument& copia,
                                             const relatorio::Linha& linha) const {
    // Starts from the unfilled template every time, so values from the previous servant never
    // remain.
    copiarTexto(*m_reDeclaracao->document(), copia);
    Substituicoes s;
    for (const auto& [marcador, coluna] : marcadores()) {
        const QVariant v = linha.valor(coluna);
        QString texto;
        // Date columns print as two-digit day and month with a four-digit year. Null values give
        // empty text, so their placeholder disappears.
        if (v.typeId() == QMetaType::QDate)
            texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (!v.isNull())
            texto = v.toString();
        s.push_back({marcador, texto});
    }
    preencherMarcadores(copia, s);
}

void TFormRelDeclaracao::imprimirRelatorio(relatorio::Relatorio& relatorio) {
    nucleo::TDM& dm = m_contexto.dm;
    // The headquarters unit is opened with the session's unit code only when it is not already
    // open. It is applied to the page header before every print.
    if (!dm.QryUnidadeSEDE.ativo()) dm.abrirUnidadeSede(m_contexto.sessao.CodUnidade);
    m_cabecalho.aplicarUnidadeSede(dm.QryUnidadeSEDE);
    // Gives the hidden copy the template box's size before the detail band fills it.
    m_reCopiaDeclaracao->resize(m_reDeclaracao->size());
    TMasterRelatorio::imprimirRelatorio(relatorio);
}

void TFormRelDeclaracao::EditarTextoClick() {
    TFormEditarTexto editor(m_contexto, this);
    editor.receberTexto(*m_reDeclaracao->document());
    editor.defineOrigem(kOrigem);
    // Edited text goes back into the template only, and lasts until the next show rewrites it.
    editor.defineDestino(
        [this](const QTextDocument& texto) { copiarTexto(texto, *m_reDeclaracao->document()); });
    m_contexto.executor.exibirModal(editor);
}

}  // namespace rh::reports
