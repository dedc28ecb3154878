/*
 * Runs a report from the command line by driving the report's own window without a screen.
 * definicoes() holds one DefinicaoRelatorio per report name, each with the filter keys it accepts
 * and a function that builds the window, sets its controls from the filters, routes its output to
 * the PDF through prepararExibicao and then prints. gerarRelatorio checks the request, applies
 * --unidade to a copy of the session and builds a window context with headless dialogs. After the
 * run it counts any dialog message, or a PDF that was not written, as failure. The same table also
 * serves the parser's checks and the help text.
 */
#include "app/linha/RelatorioLinhaComando.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>

#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "nucleo/configuracao/Configuracao.h"
#include "platform/db/Conexao.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/DialogosSemTela.h"
#include "platform/ui/ExecutorJanelas.h"
#include "reports/base/FiltroRelatorio.h"
#include "reports/cadastro/TFormRelCad.h"
#include "reports/cadastro/TFormRelCadServidores.h"
#include "reports/cadastro/TFormRelCargaHoraria.h"
#include "reports/cadastro/TFormRelDepend.h"
#include "reports/cadastro/TFormRelEscolaridade.h"
#include "reports/cadastro/TFormRelFichaFinanceira.h"
#include "reports/cadastro/TFormRelIdadeServidor.h"
#include "reports/cadastro/TFormRelLotacoes.h"
#include "reports/cadastro/TFormRelProcessos.h"
#include "reports/cadastro/TFormRelRelFormacao.h"
#include "reports/etiquetas/GrupoMesNascimento.h"
#include "reports/etiquetas/GrupoTipoEtiqueta.h"

namespace rh::app {

namespace {

using reports::TMasterRelatorio;

// The filters of the report filter window.
const QStringList kFiltrosMestre = {QStringLiteral("categoria"),    QStringLiteral("situacao"),
                                    QStringLiteral("sexo"),         QStringLiteral("admissao-de"),
                                    QStringLiteral("admissao-ate"), QStringLiteral("ordem"),
                                    QStringLiteral("matriculas")};

struct Execucao {
    nucleo::ContextoJanela& contexto;
    // Filter values keyed by their lowercased key.
    QMap<QString, QString> filtros;
    QString pdf;
    // Set only when --unidade was given; -1 means every unit.
    std::optional<int> unidade;
    // Execucao holds references, so the context and the output must outlive it; gerarRelatorio
    // owns both for the whole run.
    SaidaLinhaComando& saida;
};

// The run's PDF file, written page by page as the report is laid out, and
// how far it has got on the terminal (rows, pages; a report that prints the
// page count reads its rows twice, the first time to count pages).
void prepararExibicao(relatorio::ExibicaoRelatorio& exibicao, const Execucao& e) {
    exibicao.defineArquivoPdf(e.pdf);
    // The first row at once, then a few times a second.
    auto relogio = std::make_shared<QElapsedTimer>();
    SaidaLinhaComando& saida = e.saida;
    // The timer is shared so the copied callback keeps it alive. On the first call it is not yet
    // valid, so the first report goes through. After that, any call within 200 ms of the last
    // printed one is dropped.
    exibicao.defineProgresso([&saida, relogio](const relatorio::AndamentoRelatorio& a) {
        if (relogio->isValid() && relogio->elapsed() < 200) return true;
        relogio->start();
        // A non-negative total gives "x de y"; a negative total means the row count is not known.
        QString texto =
            a.totalLinhas >= 0
                ? QStringLiteral("linhas: %L1 de %L2, páginas: %L3")
                      .arg(a.linhas)
                      .arg(a.totalLinhas)
                      .arg(a.paginas)
                : QStringLiteral("linhas: %L1, páginas: %L2").arg(a.linhas).arg(a.paginas);
        // Every pass before the last only counts pages, and its text is marked as such.
        if (a.passagem < a.passagens) texto = QStringLiteral("contando as páginas: ") + texto;
        saida.progresso(texto);
        return true;
    });
}

struct DefinicaoRelatorio {
    QString nome;
    QString descricao;
    QStringList filtros;
    // Builds the window for one run, sets it from the Execucao and prints.
    std::function<void(Execucao&)> executar;
};

[[noreturn]] void recusar(const QString& texto) {
    // Errors here are raised while the job runs, so they are thrown as ErroTarefa, not
    // ErroLinhaDeComando.
    throw ErroTarefa(texto);
}

void escolherNoCombo(QComboBox& combo, const QString& valor, const QString& filtro) {
    for (int i = 0; i < combo.count(); ++i) {
        // Item captions are compared without regard to case. When nothing matches, the refusal
        // lists every caption.
        if (combo.itemText(i).compare(valor, Qt::CaseInsensitive) == 0) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    QStringList itens;
    for (int i = 0; i < combo.count(); ++i) itens << combo.itemText(i);
    recusar(QStringLiteral("Valor \"%1\" não aceito em %2. Valores: %3.")
                .arg(valor, filtro, itens.join(QStringLiteral(", "))));
}

// The filter window's controls set as the filters say.
void aplicarFiltros(TMasterRelatorio& janela, const Execucao& e) {
    janela.preparar();
    // --unidade is set in the window's unit lookup, and a code the lookup does not accept stops
    // the run.
    if (e.unidade && !janela.lookupUnidade().defineChave(*e.unidade))
        recusar(QStringLiteral("A unidade %1 não existe.").arg(*e.unidade));
    const auto& f = e.filtros;
    if (f.contains(QStringLiteral("categoria"))) {
        QString categoria = f.value(QStringLiteral("categoria"));
        // The one-letter codes stand for their categories.
        const QStringList codigos = {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("C"),
                                     QStringLiteral("S"), QStringLiteral("I")};
        // A one-letter code picks by position, skipping item 0: "T" is index 1, so it selects item
        // 2. Any other text, such as "PENSIONISTA" or a full name, is matched against the captions
        // as given.
        const qsizetype i = codigos.indexOf(categoria.toUpper());
        if (i >= 0) categoria = janela.comboCategoria().itemText(int(i) + 1);
        escolherNoCombo(janela.comboCategoria(), categoria, QStringLiteral("categoria"));
    }
    if (f.contains(QStringLiteral("situacao"))) {
        const QString situacao = f.value(QStringLiteral("situacao"));
        // In a pensioner window the situation is a combo of captions. Otherwise it is an
        // uppercased key for the situation lookup.
        if (janela.pensionistas())
            escolherNoCombo(janela.comboSituacaoPensionista(), situacao,
                            QStringLiteral("situacao"));
        else if (!janela.lookupSituacao().defineChave(situacao.toUpper()))
            recusar(QStringLiteral("Situação \"%1\" não existe.").arg(situacao));
    }
    if (f.contains(QStringLiteral("sexo"))) {
        QString sexo = f.value(QStringLiteral("sexo"));
        // "M" and "F" are expanded to their captions; the full captions are accepted too.
        if (sexo.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
            sexo = QStringLiteral("Masculino");
        else if (sexo.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            sexo = QStringLiteral("Feminino");
        escolherNoCombo(janela.comboSexo(), sexo, QStringLiteral("sexo"));
    }
    // The dates go into the fields as text; their form was already checked by the parser.
    if (f.contains(QStringLiteral("admissao-de")))
        janela.admissaoInicial().setText(f.value(QStringLiteral("admissao-de")));
    if (f.contains(QStringLiteral("admissao-ate")))
        janela.admissaoFinal().setText(f.value(QStringLiteral("admissao-ate")));
    if (f.contains(QStringLiteral("ordem"))) {
        const QString ordem = f.value(QStringLiteral("ordem"));
        // "matricula" is mapped to the caption kOrdemMatricula; any other value must match a
        // caption.
        escolherNoCombo(janela.comboOrdem(),
                        ordem.compare(QLatin1String("matricula"), Qt::CaseInsensitive) == 0
                            ? reports::kOrdemMatricula
                            : ordem,
                        QStringLiteral("ordem"));
    }
    if (f.contains(QStringLiteral("matriculas"))) {
        // Switches to the individual-list page and empties it. Each enrolment number then goes
        // through the individual lookup and is appended. A number the lookup does not find stops
        // the run.
        janela.paginasNome().setCurrentIndex(1);
        janela.excluirTodosNomes();
        for (const QString& m :
             f.value(QStringLiteral("matriculas")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!janela.nomeIndividual().defineChave(m.trimmed().toLongLong()))
                recusar(QStringLiteral("Matrícula %1 não encontrada.").arg(m.trimmed()));
            janela.acrescentarNome();
        }
    }
    // The PDF and progress are set only after every filter has been applied.
    prepararExibicao(janela.exibicao(), e);
}

template <class Janela>
DefinicaoRelatorio mestre(const QString& nome, const QString& descricao,
                          std::function<void(Janela&, Execucao&)> ajustar = {},
                          const QStringList& extras = {}) {
    // Each run builds a fresh window from the context, applies the master filters, then the
    // report's own adjustment, then prints. The accepted keys are the master list plus the extras.
    return {nome, descricao, kFiltrosMestre + extras, [ajustar](Execucao& e) {
                Janela janela(e.contexto);
                aplicarFiltros(janela, e);
                if (ajustar) ajustar(janela, e);
                janela.executar(TMasterRelatorio::Destino::Imprimir);
            }};
}

DefinicaoRelatorio geral(const QString& nome, const QString& descricao,
                         reports::TFormRelCadServidores::Tipo tipo) {
    return mestre<reports::TFormRelCadServidores>(
        nome, descricao,
        [tipo](reports::TFormRelCadServidores& j, Execucao& e) {
            j.escolherTipo(tipo);
            const QString quebra = e.filtros.value(QStringLiteral("quebra-unidade"));
            // Only "sim" checks the box; "nao", "não" or a missing filter leaves it unchecked.
            j.quebraPorUnidade().setChecked(
                quebra.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0);
        },
        {QStringLiteral("quebra-unidade")});
}

// A month filter (mes-inicial, mes-final): 1 to 12, or 0 for none.
void escolherMes(QSpinBox& caixa, const Execucao& e, const QString& filtro) {
    // A missing filter leaves the box as it is. The accepted range is the spin box's own limits.
    if (!e.filtros.contains(filtro)) return;
    bool numero = false;
    const int mes = e.filtros.value(filtro).toInt(&numero);
    if (!numero || mes < caixa.minimum() || mes > caixa.maximum())
        recusar(QStringLiteral("Valor \"%1\" não aceito em %2: um mês de 1 a 12 (0 para nenhum).")
                    .arg(e.filtros.value(filtro), filtro));
    caixa.setValue(mes);
}

DefinicaoRelatorio dependentes(const QString& nome, const QString& descricao,
                               reports::TFormRelDepend::Tipo tipo) {
    using reports::TFormRelDepend;
    QStringList extras = {QStringLiteral("mes-inicial"), QStringLiteral("mes-final")};
    // Both types take the month filters; the list adds parentesco and the label sheets add
    // etiqueta.
    extras << (tipo == TFormRelDepend::Relacao ? QStringLiteral("parentesco")
                                               : QStringLiteral("etiqueta"));
    return mestre<TFormRelDepend>(
        nome, descricao,
        [tipo](TFormRelDepend& j, Execucao& e) {
            j.escolherTipo(tipo);
            if (e.filtros.contains(QStringLiteral("parentesco"))) {
                // The code ("FIL") or the caption ("filho(a)").
                const QString grau = e.filtros.value(QStringLiteral("parentesco"));
                QComboBox& combo = j.comboParentesco();
                // Tried first as item data with the code uppercased, so "fil" finds "FIL".
                // Otherwise the text is matched against the captions.
                const int i = combo.findData(grau.toUpper());
                if (i >= 0)
                    combo.setCurrentIndex(i);
                else
                    escolherNoCombo(combo, grau, QStringLiteral("parentesco"));
            }
            if (e.filtros.contains(QStringLiteral("etiqueta"))) {
                const QStringList folhas = {QStringLiteral("7x2"), QStringLiteral("8x2"),
                                            QStringLiteral("10x2")};
                const QString folha = e.filtros.value(QStringLiteral("etiqueta")).toLower();
                const qsizetype i = folhas.indexOf(folha);
                if (i < 0)
                    recusar(QStringLiteral("Valor \"%1\" não aceito em etiqueta. Valores: %2.")
                                .arg(folha, folhas.join(QStringLiteral(", "))));
                // The position in this list is cast to GrupoTipoEtiqueta::Tipo, so the list must
                // follow that enum's order.
                j.tipoEtiqueta().escolher(reports::GrupoTipoEtiqueta::Tipo(i));
            }
            escolherMes(j.mesesNascimento().mesInicial(), e, QStringLiteral("mes-inicial"));
            escolherMes(j.mesesNascimento().mesFinal(), e, QStringLiteral("mes-final"));
        },
        extras);
}

DefinicaoRelatorio lotacoes(const QString& nome, const QString& descricao,
                            reports::TFormRelLotacoes::Modelo modelo) {
    return {
        nome, descricao, {QStringLiteral("setor")}, [modelo](Execucao& e) {
            reports::TFormRelLotacoes janela(e.contexto);
            janela.tipoRelatorio().button(modelo)->setChecked(true);
            if (e.filtros.contains(QStringLiteral("setor"))) {
                // A setor filter switches the emission to PorSetor before the sector is looked up.
                janela.tipoEmissao().button(reports::TFormRelLotacoes::PorSetor)->setChecked(true);
                const QString setor = e.filtros.value(QStringLiteral("setor"));
                if (!janela.setor().defineChave(setor.toLongLong()))
                    recusar(QStringLiteral("Setor %1 não existe ou não está ativo.").arg(setor));
            }
            prepararExibicao(janela.exibicao(), e);
            janela.botaoImprimir().click();
        }};
}

DefinicaoRelatorio cadastros(const QString& nome, const QString& cadastro) {
    return {
        nome, QStringLiteral("Relatório de Cadastros: ") + cadastro, {}, [cadastro](Execucao& e) {
            reports::TFormRelCad janela(e.contexto);
            janela.comboCadastro().setCurrentText(cadastro);
            prepararExibicao(janela.exibicao(), e);
            janela.botaoImprimir().click();
        }};
}

const QList<DefinicaoRelatorio>& definicoes() {
    using reports::TFormRelCadServidores;
    using reports::TFormRelEscolaridade;
    using reports::TFormRelLotacoes;
    // Built once, on the first call. Its order is the order of the help and of the name lists in
    // error messages.
    static const QList<DefinicaoRelatorio> lista = {
        mestre<reports::TFormRelFichaFinanceira>(QStringLiteral("ficha-financeira"),
                                                 QStringLiteral("1) Ficha Financeira")),
        lotacoes(QStringLiteral("lotacoes-modelo1"), QStringLiteral("7) Lotações, Modelo 1"),
                 TFormRelLotacoes::Modelo1),
        lotacoes(QStringLiteral("lotacoes-modelo2"), QStringLiteral("7) Lotações, Modelo 2"),
                 TFormRelLotacoes::Modelo2),
        lotacoes(QStringLiteral("lotacoes-modelo3"), QStringLiteral("7) Lotações, Modelo 3"),
                 TFormRelLotacoes::Modelo3),
        lotacoes(QStringLiteral("lotacoes-email"), QStringLiteral("7) Lotações, Email"),
                 TFormRelLotacoes::Email),
        mestre<reports::TFormRelIdadeServidor>(
            QStringLiteral("idade"), QStringLiteral("9) Relação dos Servidores por Idade")),
        geral(QStringLiteral("geral-classes"),
              QStringLiteral("10) Relação com classe/nível/padrão"),
              TFormRelCadServidores::ClasseNivelPadrao),
        geral(QStringLiteral("geral-completa"), QStringLiteral("10) Relação Completa"),
              TFormRelCadServidores::Completa),
        geral(QStringLiteral("geral-resumida"), QStringLiteral("10) Relação Resumida"),
              TFormRelCadServidores::Resumida),
        geral(QStringLiteral("geral-assinatura"), QStringLiteral("10) Relação c/assinatura"),
              TFormRelCadServidores::ComAssinatura),
        geral(QStringLiteral("geral-email"), QStringLiteral("10) Relação de Email"),
              TFormRelCadServidores::Email),
        geral(QStringLiteral("geral-carga-horaria"),
              QStringLiteral("10) Relação com Carga Horário"), TFormRelCadServidores::CargaHoraria),
        cadastros(QStringLiteral("cadastros-cargos"), QStringLiteral("Cargos")),
        cadastros(QStringLiteral("cadastros-escolaridades"), QStringLiteral("Escolaridades")),
        cadastros(QStringLiteral("cadastros-especializacoes"), QStringLiteral("Especializações")),
        cadastros(QStringLiteral("cadastros-formacoes"), QStringLiteral("Formações")),
        mestre<TFormRelEscolaridade>(QStringLiteral("escolaridade-resumido"),
                                     QStringLiteral("12) Relatório de Escolaridades, Resumido"),
                                     [](TFormRelEscolaridade& j, Execucao&) {
                                         j.escolherTipo(TFormRelEscolaridade::Resumido);
                                     }),
        mestre<TFormRelEscolaridade>(QStringLiteral("escolaridade-detalhado"),
                                     QStringLiteral("12) Relatório de Escolaridades, Detalhado"),
                                     [](TFormRelEscolaridade& j, Execucao&) {
                                         j.escolherTipo(TFormRelEscolaridade::Detalhado);
                                     }),
        mestre<reports::TFormRelCargaHoraria>(QStringLiteral("carga-horaria"),
                                              QStringLiteral("13) Relatório de Carga Horária")),
        mestre<reports::TFormRelRelFormacao>(QStringLiteral("formacao"),
                                             QStringLiteral("14) Relatório de Formação")),
        dependentes(QStringLiteral("dependentes"),
                    QStringLiteral("15) Relatório de Dependentes, Relação"),
                    reports::TFormRelDepend::Relacao),
        dependentes(QStringLiteral("dependentes-etiquetas"),
                    QStringLiteral("15) Relatório de Dependentes, Etiquetas do titular"),
                    reports::TFormRelDepend::Etiquetas),
        {QStringLiteral("processos"),
         QStringLiteral("18) Relatório de Processos"),
         {QStringLiteral("localizacao")},
         [](Execucao& e) {
             reports::TFormRelProcessos janela(e.contexto);
             if (e.filtros.contains(QStringLiteral("localizacao"))) {
                 const QString caixa = e.filtros.value(QStringLiteral("localizacao"));
                 // Without localizacao the window keeps its own choice; a box the lookup does not
                 // accept stops the run.
                 if (!janela.localizacao().defineChave(caixa))
                     recusar(QStringLiteral("Localização \"%1\" sem processos.").arg(caixa));
             }
             prepararExibicao(janela.exibicao(), e);
             janela.botaoImprimir().click();
         }},
    };
    return lista;
}

const DefinicaoRelatorio* procurar(const QString& nome) {
    // The name must match exactly, including case.
    for (const DefinicaoRelatorio& d : definicoes())
        if (d.nome == nome) return &d;
    return nullptr;
}

}  // namespace

QStringList nomesRelatorios() {
    QStringList r;
    for (const DefinicaoRelatorio& d : definicoes()) r << d.nome;
    return r;
}

std::optional<QStringList> filtrosDoRelatorio(const QString& nome) {
    // nullopt marks an unknown report, while an empty list is a known report that accepts no
    // filters.
    if (const DefinicaoRelatorio* d = procurar(nome)) return d->filtros;
    return std::nullopt;
}

QString ajudaRelatorios() {
    QString texto = QStringLiteral("Relatórios de --relatorio:\n");
    for (const DefinicaoRelatorio& d : definicoes())
        texto += QStringLiteral("  %1  %2\n").arg(d.nome, -26).arg(d.descricao);
    texto += QStringLiteral(
        "Filtros (--filtro chave=valor, repetível), conforme o relatório:\n"
        "  categoria=P|T|C|S|I|PENSIONISTA (ou o nome da categoria)\n"
        "  situacao=CÓDIGO (da tabela de situações; para pensionistas Ativo ou Inativo)\n"
        "  sexo=M|F   ordem=nome|matricula   admissao-de=dd/mm/aaaa   admissao-ate=dd/mm/aaaa\n"
        "  matriculas=M1,M2,...  (lista individual de servidores)\n"
        "  quebra-unidade=sim    (relatórios geral-*)\n"
        "  setor=CODSETOR        (relatórios lotacoes-*)\n"
        "  localizacao=CAIXA     (processos; sem ela, a primeira)\n"
        "  parentesco=FIL|ENT|MÃE|PAI|SOB|SGA|SGO|CON|NET|UNI  (dependentes)\n"
        "  mes-inicial=1..12 mes-final=1..12  (dependentes*: mês de nascimento do dependente)\n"
        "  etiqueta=7x2|8x2|10x2 (dependentes-etiquetas; sem ela, 8x2)\n"
        "--unidade CODUNIDADE escolhe a unidade (somente o perfil A; sem ela, todas).\n");
    return texto;
}

void gerarRelatorio(ContextoTarefa& contexto, const PedidoRelatorio& pedido) {
    // The name, the PDF and the filter keys are checked again here, with the same rules as the
    // parser.
    const DefinicaoRelatorio* definicao = procurar(pedido.nome.trimmed());
    if (!definicao)
        recusar(QStringLiteral("Relatório \"%1\" desconhecido. Relatórios: %2.")
                    .arg(pedido.nome, nomesRelatorios().join(QStringLiteral(", "))));
    if (pedido.pdf.trimmed().isEmpty()) recusar(QStringLiteral("Informe o arquivo PDF! (--pdf)"));

    QMap<QString, QString> filtros;
    for (const QString& filtro : pedido.filtros) {
        const qsizetype igual = filtro.indexOf(QLatin1Char('='));
        const QString chave = filtro.left(igual).trimmed().toLower();
        if (igual <= 0 || !definicao->filtros.contains(chave))
            recusar(QStringLiteral("Filtro \"%1\" não aceito por %2. Filtros: %3.")
                        .arg(filtro, definicao->nome,
                             definicao->filtros.isEmpty()
                                 ? QStringLiteral("nenhum")
                                 : definicao->filtros.join(QStringLiteral(", "))));
        // Should a key repeat, the map keeps the last value; the parser refuses repeated keys
        // before this point.
        filtros.insert(chave, filtro.mid(igual + 1).trimmed());
    }

    // The run works on a copy of the session, so --unidade changes only this report's unit. -1
    // keeps the session's unit.
    nucleo::Sessao sessao = contexto.sessao;
    std::optional<int> unidade;
    if (!pedido.unidade.isEmpty()) {
        if (!sessao.administrador())
            recusar(QStringLiteral("Somente o perfil A escolhe a unidade (--unidade)."));
        bool numero = false;
        unidade = pedido.unidade.trimmed().toInt(&numero);
        if (!numero) recusar(QStringLiteral("--unidade espera o código da unidade."));
        if (*unidade != -1) sessao.CodUnidade = *unidade;
    }

    nucleo::TDM dm(contexto.configuracao, pedido.catalogo);
    dm.defineAvisoReconexao(contexto.conexao.avisoReconexao());
    // After the run, the messages these dialogs collect are read and turned into the run's
    // failure.
    ui::DialogosSemTela dialogos;
    ui::ExecutorJanelas executor;
    QString campoNomeRelatorio;
    nucleo::ContextoJanela janelas{
        dm, sessao, dialogos, executor, contexto.configuracao, campoNomeRelatorio};
    // The PDF path is made absolute and cleaned, so the file written, the file checked and the
    // line printed are the same.
    Execucao execucao{janelas, filtros, QDir::cleanPath(QFileInfo(pedido.pdf).absoluteFilePath()),
                      unidade, contexto.saida};
    // A file modified before this moment counts as not written, for example a PDF left over from
    // an earlier run. The one second of slack allows for timestamps of coarse resolution.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    definicao->executar(execucao);
    contexto.saida.progresso(QString());
    // Without a screen what a window would have said becomes the run's failure.
    if (!dialogos.mensagens().isEmpty()) recusar(dialogos.mensagens().join(QLatin1Char('\n')));
    const QFileInfo gravado(execucao.pdf);
    // This check fails the run even when no dialog reported anything.
    if (!gravado.exists() || gravado.lastModified() < antes)
        recusar(QStringLiteral("O relatório não foi gravado em ") + execucao.pdf);
    contexto.saida.linha(QDir::toNativeSeparators(execucao.pdf));
}

}  // namespace rh::app
