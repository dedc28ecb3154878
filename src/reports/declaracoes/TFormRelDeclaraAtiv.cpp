/*
 * Builds the activity-execution declaration. The base filter window runs Query over kSql with
 * GrupoAtividade's condition, and a separate banded report then prints one page per servant.
 * Before printing, somarHoras totals the hours per registration number for the table's footer
 * band. Each servant's header is filled in a hidden copy of the header template, leaving the
 * visible template untouched, while the footer prints as typed. Both templates are rewritten at
 * every show and can be changed for the run through the modal text editor.
 */
#include "reports/declaracoes/TFormRelDeclaraAtiv.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/db/ErroBanco.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/ItemTextoRico.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"
#include "reports/declaracoes/DataDoBanco.h"
#include "reports/declaracoes/GrupoAtividade.h"
#include "reports/editor/TFormEditarTexto.h"
#include "reports/editor/TransferenciaTexto.h"

namespace rh::reports {

using namespace relatorio;

// The payments of the chosen servants with their activity, its main
// activity and that one's decree, when it has one.
const QString TFormRelDeclaraAtiv::kSql = QStringLiteral(
    "SELECT VORK_VW_SERVIDORES.nome, VORK_VW_SERVIDORES.nummatric, VORK_VW_SERVIDORES.nummatric "
    "nummatric2, VORK_VW_SERVIDORES.descrcargo, VORK_VW_SERVIDORES.nomesetor, RA.DESCRATIVIDADE, "
    "RPA.QTDEHORAS, VORK_VW_SERVIDORES.unidade, RD.NRDECRETO from RECH_PGTO_ATIVIDADES RPA "
    "JOIN RECH_ATIVIDADES RA ON RA.CODATIVIDADE = RPA.CODATIVIDADE "
    "JOIN RECH_PERCENTUAIS_ATIVIDADES RPER ON RA.CODPERCENTUAL_ATIVIDADE = "
    "RPER.CODPERCENTUAL_ATIVIDADE "
    "JOIN RECH_ATIVIDADES_MASTER RM ON RPER.CODATIVIDADEMASTER = RM.CODATIVMASTER "
    "LEFT JOIN RECH_DECRETOS RD ON RM.CODDECRETO = RD.CODDECRETO, VORK_VW_SERVIDORES "
    "where VORK_VW_SERVIDORES.codusuario = RPA.CODSERVIDOR");

namespace {

const QString kCabecalho = QStringLiteral("Cabecalho");
const QString kRodape = QStringLiteral("Rodape");
const QString kNomeServidor = QStringLiteral("<nome do servidor>");
// Thousands separator and two decimals; used for each row's hours and for each servant's total, so
// the two agree.
const QString kFormatoHoras = QStringLiteral("#,##0.00");

EstiloTexto tahoma(bool negrito, Alinhamento alinhamento = Alinhamento::Esquerda) {
    EstiloTexto e;
    e.familia = QStringLiteral("Tahoma");
    e.tamanho = 8;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    return e;
}

// Hours exactly as stored (whole ten-thousandths), whatever number type the
// driver hands over.
numero::Decimal horas(const QVariant& valor) {
    // A null hours column gives the default Decimal, and so does text the parser rejects. A bad
    // value then prints as that default instead of stopping the report.
    if (valor.isNull()) return {};
    // Doubles are written with the Decimal's own number of places before parsing, so the value is
    // read at the precision the Decimal keeps.
    const QString texto = valor.typeId() == QMetaType::Double
                              ? QString::number(valor.toDouble(), 'f', numero::Decimal::kCasas)
                              : valor.toString();
    return numero::Decimal::lerBanco(texto).value_or(numero::Decimal());
}

// The two template boxes and the hidden copy are all made here, so they share the same no-wrap,
// scroll-bar and tab settings.
QTextEdit* textoRico(QWidget* pai, const char* nome) {
    auto* t = new QTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setLineWrapMode(QTextEdit::NoWrap);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setTabChangesFocus(true);
    return t;
}

}  // namespace

TFormRelDeclaraAtiv::TFormRelDeclaraAtiv(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_relatorio(std::make_unique<Relatorio>()) {
    setWindowTitle(QStringLiteral("Declaração de Execução de Atividades"));
    resize(552, 644);
    Query.defineSql(kSql);
    // The report's groups break whenever NUMMATRIC or NUMMATRIC2 changes, so rows must arrive
    // ordered by registration number, with activities in alphabetical order within each servant.
    OrderBy = QStringLiteral(", NUMMATRIC, DESCRATIVIDADE");

    // The activity list is read through the data module's Oracle connection.
    m_atividade = new GrupoAtividade(contexto.dm.ADOConnecOracle(), this);
    areaExtra().addWidget(m_atividade);

    auto* grupo = new QGroupBox(QStringLiteral("Conteúdo da Declaração"), this);
    auto* layout = new QVBoxLayout(grupo);
    m_paginasConteudo = new QTabWidget(grupo);
    // Each call adds one tab with its edit button and its rich-text box, and returns both through
    // the reference arguments. The button's command id is 256 for the header and 257 for the
    // footer, and it opens the editor on the part name passed in.
    const auto pagina = [this](const QString& titulo, QTextEdit*& texto, QPushButton*& botao,
                               const char* nome, const QString& parte, int id) {
        auto* p = new QWidget(m_paginasConteudo);
        auto* l = new QVBoxLayout(p);
        // Past the base window's commands; the part's text is what it edits.
        botao =
            ui::botaoDaAcao(adicionarComando({.id = (1 << 8) + id,
                                              .texto = QStringLiteral("Editar Texto..."),
                                              .executar = [this, parte] { editarTexto(parte); }}),
                            p);
        botao->setAutoDefault(false);
        l->addWidget(botao, 0, Qt::AlignLeft);
        texto = textoRico(p, nome);
        texto->setAccessibleName(titulo);  // the page's title is its caption
        l->addWidget(texto, 1);
        m_paginasConteudo->addTab(p, titulo);
    };
    pagina(QStringLiteral("Cabeçalho"), m_cabecalho, m_editarCabecalho, "reDeclaraCab", kCabecalho,
           0);
    pagina(QStringLiteral("Rodapé"), m_rodape, m_editarRodape, "reDeclaraRod", kRodape, 1);
    layout->addWidget(m_paginasConteudo);
    // Holds the header filled with one servant's data.
    m_copiaCabecalho = textoRico(grupo, "reCopiaDeclaraCab");
    // The copy stays hidden and only serves as scratch space for the header filled with one
    // servant's data.
    m_copiaCabecalho->setVisible(false);
    areaExtra().addWidget(grupo, 1);

    montarRelatorio();
    // The filter master prints nothing of its own: the declaration is
    // printed after its run.
    ppReport = nullptr;
}

TFormRelDeclaraAtiv::~TFormRelDeclaraAtiv() = default;

// Lays the report out once. The band callbacks capture this and read the editors and the hours
// table at print time, so the output follows whatever those hold when imprimirRelatorio runs.
void TFormRelDeclaraAtiv::montarRelatorio() {
    Relatorio& r = *m_relatorio;
    r.setNome(QStringLiteral("Declaração de Execução de Atividades"));
    r.pagina().setTamanho(TamanhoPapel::A4);
    r.pagina().setMargens({6.35, 6.35, 6.35, 6.35});
    const double w = r.pagina().larguraUtilMm();
    const double wAtividade = 108, wUnidade = 37, wHoras = 38;
    // The three columns total 183 mm and are centred. With a usable width of 197.3 mm, x0 is 7.15,
    // the institution column starts at 115.15, hours at 152.15, and the table ends at 190.15.
    const double x0 = (w - wAtividade - wUnidade - wHoras) / 2;
    const double xUnidade = x0 + wAtividade, xHoras = xUnidade + wUnidade;
    const double xFim = xHoras + wHoras;

    // Each servant on a new page: the filled header above, the footer below.
    Grupo& servidor =
        r.adicionarGrupo(QStringLiteral("GrupoMatricula"), QStringLiteral("NUMMATRIC"));
    servidor.setNovaPagina(true);
    Banda& cab = servidor.cabecalho();
    // A stretching band lets the rich text grow past the 12 mm design height when the template is
    // long.
    cab.setAjuste(AjusteAltura::Estica);
    cab.setAltura(12);
    m_pprtCabeca = &cab.adicionar<ItemTextoRico>(QRectF(0, 0, w, 10));
    m_pprtCabeca->setNome(QStringLiteral("pprtCabeca"));
    cab.setAntesImprimir([this](EventoBanda& e) {
        // The template is copied again for every servant, so the placeholders the previous servant
        // replaced are restored before this servant's values are filled in.
        copiarTexto(*m_cabecalho->document(), *m_copiaCabecalho->document());
        preencherMarcadores(*m_copiaCabecalho->document(), substituicoes(e.linha));
        m_pprtCabeca->setDocumento(*m_copiaCabecalho->document());
    });
    Banda& rod = servidor.rodape();
    rod.setAjuste(AjusteAltura::Estica);
    rod.setAltura(12);
    m_pprtRodape = &rod.adicionar<ItemTextoRico>(QRectF(0, 4, w, 8));
    m_pprtRodape->setNome(QStringLiteral("pprtRodape"));
    // The footer has no placeholders and prints the template as it stands.
    rod.setAntesImprimir(
        [this](EventoBanda&) { m_pprtRodape->setDocumento(*m_rodape->document()); });

    // The activity table with its total.
    Grupo& tabela =
        r.adicionarGrupo(QStringLiteral("GrupoMatricula2"), QStringLiteral("NUMMATRIC2"));
    // A second group on the same registration value nests inside the first. The table's title and
    // total bands therefore sit between the servant's header and footer, and keep-together asks
    // for the table not to be split.
    tabela.setManterJunto(true);
    Banda& titulos = tabela.cabecalho();
    titulos.setAjuste(AjusteAltura::Fixa);
    titulos.setAltura(6);
    titulos.adicionar<ItemRetangulo>(QRectF(x0, 0.5, xFim - x0, 5));
    const struct {
        const char* texto;
        double x, largura;
        Alinhamento alinhamento;
    } colunas[] = {{"ATIVIDADES", x0, wAtividade, Alinhamento::Esquerda},
                   {"INSTITUIÇÃO", xUnidade, wUnidade, Alinhamento::Esquerda},
                   {"HORAS TRABALHADAS", xHoras, wHoras, Alinhamento::Direita}};
    for (const auto& c : colunas) {
        titulos
            .adicionar<ItemTexto>(QRectF(c.x + 1, 1.2, c.largura - 2, 4),
                                  QString::fromUtf8(c.texto))
            .setEstilo(tahoma(true, c.alinhamento));
        // The first column's left edge comes from the rectangle, so only the inner column
        // boundaries get a separator line.
        if (c.x > x0)
            titulos.adicionar<ItemLinha>(QRectF(c.x, 0.5, 0, 5), OrientacaoLinha::Vertical);
    }
    Banda& total = tabela.rodape();
    total.setAjuste(AjusteAltura::Fixa);
    total.setAltura(6);
    total
        .adicionar<ItemTexto>(QRectF(x0, 1, xHoras - x0, 4),
                              QStringLiteral("TOTAL DE HORAS TRABALHADAS NO ANO EM CURSO"))
        .setEstilo(tahoma(true));
    m_total = &total.adicionar<ItemTexto>(QRectF(xHoras + 1, 1, wHoras - 2, 4));
    m_total->setEstilo(tahoma(true, Alinhamento::Direita));
    // The total is looked up by the row's NUMMATRIC2 text. A number missing from the table gets
    // the default Decimal, formatted the same way.
    total.setAntesImprimir([this](EventoBanda& e) {
        m_total->setTexto(
            m_horasPorServidor.value(e.linha.valor(QStringLiteral("NUMMATRIC2")).toString())
                .formatar(kFormatoHoras));
    });
    // A third group, on NOME and also kept together, is the innermost one.
    r.adicionarGrupo(QStringLiteral("GrupoNome"), QStringLiteral("NOME")).setManterJunto(true);

    // One row per payment, framed.
    Banda& det = r.detalhe();
    det.setAjuste(AjusteAltura::Estica);
    det.setAltura(4.5);
    EstiloTexto celula = tahoma(false);
    // Wrapping and stretching let long activity or institution names make the row taller. The
    // ruling lines set to follow the band grow with it.
    celula.quebraLinha = QuebraLinha::Sim;
    celula.estica = true;
    det.adicionar<ItemCampo>(QRectF(x0 + 1, 0.5, wAtividade - 2, 3.8),
                             QStringLiteral("DESCRATIVIDADE"))
        .setEstilo(celula);
    det.adicionar<ItemCampo>(QRectF(xUnidade + 1, 0.5, wUnidade - 2, 3.8),
                             QStringLiteral("UNIDADE"))
        .setEstilo(celula);
    auto& horasItem = det.adicionar<ItemCampo>(QRectF(xHoras + 1, 0.5, wHoras - 2, 3.8),
                                               QStringLiteral("QTDEHORAS"));
    horasItem.setEstilo(tahoma(false, Alinhamento::Direita));
    // The field's raw text is replaced by the decimal read from the same column, so each row is
    // formatted like the total.
    horasItem.setAntesImprimir([](EventoItem& e) {
        e.texto = horas(e.linha.valor(QStringLiteral("QTDEHORAS"))).formatar(kFormatoHoras);
    });
    for (double x : {x0, xUnidade, xHoras, xFim})
        det.adicionar<ItemLinha>(QRectF(x, 0, 0, 4.5), OrientacaoLinha::Vertical)
            .setAcompanhaBanda(true);
    // The base line closes each row. Together with the title rectangle and the vertical lines, it
    // rules the table completely.
    auto& base = det.adicionar<ItemLinha>(QRectF(x0, 4.5, xFim - x0, 0));
    base.setAcompanhaBanda(true);
}

// Null columns become empty text, so the placeholder is removed rather than left on the page. For
// example, a servant with no decree, where the LEFT JOIN gives null, turns "decreto nº < >" into
// "decreto n° " followed by nothing.
Substituicoes TFormRelDeclaraAtiv::substituicoes(const relatorio::Linha& linha) {
    const auto texto = [&](const char* campo) {
        const QVariant v = linha.valor(QString::fromLatin1(campo));
        return v.isNull() ? QString() : v.toString();
    };
    return {{kNomeServidor, texto("NOME")},
            {QStringLiteral("<nº da matricula>"), texto("NUMMATRIC")},
            {QStringLiteral("<cargo>"), texto("DESCRCARGO")},
            {QStringLiteral("<lotação do servidor>"), texto("NOMESETOR")},
            {QStringLiteral("decreto nº < >"), QStringLiteral("decreto n° ") + texto("NRDECRETO")}};
}

void TFormRelDeclaraAtiv::showEvent(QShowEvent* evento) {
    TMasterRelatorio::showEvent(evento);
    // A failed read of the activity list is reported but does not stop the window; the templates
    // below are still written.
    try {
        m_atividade->recarregarAtividades();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as atividades."), e);
    }
    const nucleo::TextosInstalacao& textos = m_contexto.configuracao.textos;
    // The templates are rewritten at every show, so text changed in the editor lasts only until
    // the window is shown again. The footer gets the database's date.
    escreverCabecalhoAtividades(*m_cabecalho->document(), textos);
    escreverRodapeAtividades(*m_rodape->document(), textos, lerDataDoBanco(m_contexto));
}

void TFormRelDeclaraAtiv::editarTexto(const QString& modo) {
    // The mode is kept in a member because the destination callback reads it to choose which box
    // receives the edited text.
    m_modoEdicao = modo;
    QTextEdit& origem = modo == kCabecalho ? *m_cabecalho : *m_rodape;
    TFormEditarTexto editor(m_contexto, this);
    editor.receberTexto(*origem.document());
    editor.defineOrigem(QStringLiteral("RelDeclaraAtiv"));
    editor.defineDestino([this](const QTextDocument& texto) {
        QTextEdit& destino = m_modoEdicao == kCabecalho ? *m_cabecalho : *m_rodape;
        copiarTexto(texto, *destino.document());
    });
    // The editor is modal, so it and its callback, which captures this, finish before the method
    // returns.
    m_contexto.executor.exibirModal(editor);
}

void TFormRelDeclaraAtiv::executar(Destino destino) {
    // Pensioners have no activities, post or sector to declare: their list
    // has none of the columns the declaration prints.
    if (pensionistas()) {
        m_contexto.dialogos.informacao(QStringLiteral(
            "A declaração de execução de atividades é emitida só para servidores. Escolha outra "
            "categoria."));
        comboCategoria().setFocus();
        return;
    }
    // Without this placeholder nothing names the servant on the page. The check looks at plain
    // text, so the placeholder must be typed exactly.
    if (!m_cabecalho->toPlainText().contains(kNomeServidor)) {
        m_contexto.dialogos.informacao(
            QStringLiteral("Coloque no texto do cabeçalho <nome do servidor>."));
        m_paginasConteudo->setCurrentIndex(0);
        m_cabecalho->setFocus();
        return;
    }
    const GrupoAtividade::Condicao condicao = m_atividade->condicao();
    if (!condicao.mensagem.isEmpty()) {
        m_contexto.dialogos.informacao(condicao.mensagem);
        if (condicao.foco) condicao.foco->setFocus();
        return;
    }
    // Where and its parameters are set only for this base run and are cleared right after it, so
    // no later run inherits this activity condition.
    Where = condicao.texto;
    ParametrosWhere = condicao.parametros;
    // The filter master opens Query only when its own checks pass.
    Query.fechar();
    TMasterRelatorio::executar(destino);
    Where.clear();
    ParametrosWhere.clear();
    // Stopped by a check: nothing ran. With no rows the filter master has
    // said so, and the preview shows a declaration report without declarations.
    if (!Query.ativo()) return;
    // Only a query left open by the base run reaches the declaration print.
    imprimirDeclaracao();
}

// Totals the hours per registration number in one pass over the open result. For example, rows of
// 2.5 and 4 hours under the same number give 6.5.
void TFormRelDeclaraAtiv::somarHoras() {
    m_horasPorServidor.clear();
    for (Query.primeiro(); !Query.noFim(); Query.proximo()) {
        const QString matricula =
            Query.procurarCampo(QStringLiteral("NUMMATRIC2"))->valor().toString();
        m_horasPorServidor[matricula] =
            m_horasPorServidor.value(matricula) +
            horas(Query.procurarCampo(QStringLiteral("QTDEHORAS"))->valor());
    }
    // Rewinds Query so the report starts from the first row.
    Query.primeiro();
}

void TFormRelDeclaraAtiv::imprimirDeclaracao() {
    try {
        // somarHoras moves through Query and can raise a database error. In that case the message
        // is shown and nothing is printed.
        somarHoras();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os dados do relatório."), e);
        return;
    }
    // Gives the hidden copy the template box's size before the header band fills it.
    m_copiaCabecalho->resize(m_cabecalho->size());
    imprimirRelatorio(*m_relatorio);
}

void TFormRelDeclaraAtiv::done(int resultado) {
    // Closes the activity list's dataset before the window finishes closing.
    m_atividade->fecharAtividades();
    TMasterRelatorio::done(resultado);
}

}  // namespace rh::reports
