/*
 * Builds a standalone dialog that chooses pensioners for the re-registration form, builds a
 * parameterized select over RECH_PENSIONISTAS from those choices, and either prints the form with
 * its covering letter or hands the rows to the export service. Its buttons and the keys F8, F9,
 * F10 and Ctrl+Shift+Alt+F12 all run through one TabelaComandos guarded by m_protecao.
 * montarComando checks the period and the names list and returns nullopt after warning. executar
 * opens m_query with that command, shows its text in a hidden read-only box, and stops on a
 * database error or when no row comes back.
 */
#include "reports/fichas/TFormRelRecadastramentoPension.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "nucleo/ContextoJanela.h"
#include "nucleo/ServicoExportacao.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "reports/base/FiltroRelatorio.h"
#include "reports/base/ListaNomesEscolhidos.h"
#include "reports/fichas/CamposRecadastramento.h"
#include "reports/fichas/CartaRecadastramento.h"
#include "reports/fichas/FormularioRecadastramento.h"

namespace rh::reports {

namespace {

// No where clause here: montarComando appends one starting at Where 0 = 0, and the blank form
// appends where 0 = 1.
const QString kSql = QStringLiteral(
    "select NOME, NUMMATRIC, DTNASC, CASE WHEN SEXO = 'F' THEN 'FEMININO' ELSE 'MASCULINO' END "
    "SEXO, VORK_FuncEstadoCivil(ESTADOCIVIL) ESTADOCIVIL_DESC, CPF, TITELEITOR, IDENTIDADE, "
    "ORGAOEMISSOR, DTEMISSAO, ENDERECO, BAIRRO, FONERES, CIDADE, ESTADO, CEP ,ZONAELEITORAL , "
    "SECAOELEITORAL, CELULAR from RECH_PENSIONISTAS");
const QString kTodos = QStringLiteral("<TODOS OS PENSIONISTAS>");

}  // namespace

TFormRelRecadastramentoPension::TFormRelRecadastramentoPension(nucleo::ContextoJanela& contexto,
                                                               QWidget* parent)
    : QDialog(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_query(contexto.dm.ADOConnecOracle()),
      m_pensionistasOrd(contexto.dm.ADOConnecOracle()),
      m_pensionistasDesc(contexto.dm.ADOConnecOracle()),
      m_formulario(std::make_unique<FormularioRecadastramento>(
          contexto, FormularioRecadastramento::Publico::Pensionistas)),
      m_exibicao(std::make_unique<relatorio::ExibicaoRelatorio>(
          contexto.dialogos, contexto.executor, contexto.configuracao.textos.pastaExportacao)) {
    setWindowTitle(QStringLiteral("Recadastramento de Pensionistas"));
    const db::Dialeto& dialeto = contexto.dm.ADOConnecOracle().dialeto();
    // m_pensionistasDesc, built with the flag true, feeds only the Até list; m_pensionistasOrd
    // feeds both De and the individual picker.
    m_pensionistasOrd.defineSql(FiltroRelatorio::sqlListaPensionistas(dialeto, kTodos, false));
    m_pensionistasDesc.defineSql(FiltroRelatorio::sqlListaPensionistas(dialeto, kTodos, true));
    auto* layout = new QVBoxLayout(this);

    auto* escolhas = new QGroupBox(this);
    auto* form = new QFormLayout(escolhas);
    m_sexo = new QComboBox(escolhas);
    // Index 0, Ambos, adds no condition; the others filter by their first letter, M or F.
    m_sexo->addItems(
        {QStringLiteral("Ambos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    form->addRow(QStringLiteral("Sexo"), m_sexo);
    m_ordem = new QComboBox(escolhas);
    // Index 0 orders by the dialect's alphabetical expression for NOME, index 1 by NUMMATRIC.
    m_ordem->addItems({QStringLiteral("Nome"), QStringLiteral("Matrícula")});
    form->addRow(QStringLiteral("Ordem"), m_ordem);
    layout->addWidget(escolhas);

    m_paginas = new QTabWidget(this);
    auto* faixa = new QWidget(m_paginas);
    auto* lf = new QFormLayout(faixa);
    m_nomeDe = new ui::ComboLista(faixa);
    m_nomeAte = new ui::ComboLista(faixa);
    lf->addRow(QStringLiteral("De"), m_nomeDe);
    lf->addRow(QStringLiteral("Até"), m_nomeAte);
    m_paginas->addTab(faixa, QStringLiteral("&Faixa"));
    auto* individual = new QWidget(m_paginas);
    auto* li = new QVBoxLayout(individual);
    m_nomeIndividual = new ui::ComboLista(individual);
    m_nomeIndividual->setAccessibleName(QStringLiteral("Pensionista"));
    li->addWidget(m_nomeIndividual);
    auto* botoesLista = new QHBoxLayout;
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    {
        // Every command is registered with its enum value as id and effect Consulta; habilitado
        // stays empty for commands without a condition.
        const auto comando = [this](Comando id, const QString& texto, QList<QKeySequence> atalhos,
                                    std::function<void()> executar,
                                    std::function<bool()> habilitado = {}) {
            ui::Comando c;
            c.id = int(id);
            c.texto = texto;
            c.atalhos = std::move(atalhos);
            c.efeito = ui::Efeito::Consulta;
            c.executar = std::move(executar);
            c.habilitado = std::move(habilitado);
            m_comandos->adicionar(std::move(c));
        };
        // Page index 1 is the Individual tab, the second one added, so the list commands are
        // enabled only there.
        const auto naLista = [this] { return m_paginas->currentIndex() == 1; };
        comando(
            Comando::AcrescentarNome, QStringLiteral("Acrescentar Nome <F8>"),
            {QKeySequence(Qt::Key_F8)}, [this] { acrescentarNome(); }, naLista);
        comando(
            Comando::ExcluirNome, QStringLiteral("Excluir o nome selecionado abaixo <F9>"),
            {QKeySequence(Qt::Key_F9)}, [this] { excluirNomeSelecionado(); }, naLista);
        comando(
            Comando::ExcluirTodosNomes, QStringLiteral("Excluir todos os nomes abaixo <F10>"),
            {QKeySequence(Qt::Key_F10)}, [this] { excluirTodosNomes(); }, naLista);
        comando(Comando::Imprimir, QStringLiteral("Im&primir"), {},
                [this] { executar(Destino::Imprimir); });
        comando(Comando::Exportar, QStringLiteral("&Exportar"), {},
                [this] { executar(Destino::Exportar); });
        comando(Comando::EmBranco, QStringLiteral("em &Branco"), {},
                [this] { imprimirEmBranco(); });
        comando(Comando::Fechar, QStringLiteral("&Fechar"), {}, [this] { reject(); });
        // The SQL box toggles: hidden becomes visible and visible becomes hidden.
        comando(Comando::CaixaComando, QStringLiteral("Comando SQL"),
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_F12)},
                [this] { m_caixaComando->setVisible(m_caixaComando->isHidden()); });
    }
    // acao looks up the actions created in m_comandos, so these buttons can only be made after the
    // commands above are added.
    auto* acrescentar = ui::botaoDaAcao(acao(Comando::AcrescentarNome), individual);
    auto* excluir = ui::botaoDaAcao(acao(Comando::ExcluirNome), individual);
    auto* excluirTodos = ui::botaoDaAcao(acao(Comando::ExcluirTodosNomes), individual);
    for (QPushButton* b : {acrescentar, excluir, excluirTodos}) {
        // With autoDefault off these buttons do not become the dialog's default, so Enter does not
        // press them.
        b->setAutoDefault(false);
        botoesLista->addWidget(b);
    }
    li->addLayout(botoesLista);
    m_lista = new QTableWidget(1, 2, individual);
    m_lista->setHorizontalHeaderLabels({QStringLiteral("Matrícula"), QStringLiteral("Nome")});
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    li->addWidget(m_lista);
    m_paginas->addTab(individual, QStringLiteral("&Individual"));
    layout->addWidget(m_paginas);

    auto* periodos = new QHBoxLayout;
    m_periodo = new CamposRecadastramento(this, true);
    periodos->addWidget(m_periodo->grupoAniversario());
    periodos->addWidget(m_periodo->grupoPeriodo());
    layout->addLayout(periodos);

    m_caixaComando = new QPlainTextEdit(this);
    m_caixaComando->setReadOnly(true);
    m_caixaComando->hide();
    layout->addWidget(m_caixaComando);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* imprimir = ui::botaoDaAcao(acao(Comando::Imprimir), this);
    auto* exportar = ui::botaoDaAcao(acao(Comando::Exportar), this);
    auto* branco = ui::botaoDaAcao(acao(Comando::EmBranco), this);
    auto* fechar = ui::botaoDaAcao(acao(Comando::Fechar), this);
    for (QPushButton* b : {imprimir, exportar, branco, fechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    // The keys of the names' list follow the page shown.
    connect(m_paginas, &QTabWidget::currentChanged, m_comandos, &ui::TabelaComandos::atualizar);
    // Runs once so the enabled state matches the first page before any tab change.
    m_comandos->atualizar();

    try {
        // A database error while filling the lists is reported and the dialog still opens.
        m_nomeDe->defineLista(m_pensionistasOrd, QStringLiteral("NUMMATRIC"),
                              QStringLiteral("NOME"));
        m_nomeAte->defineLista(m_pensionistasDesc, QStringLiteral("NUMMATRIC"),
                               QStringLiteral("NOME"));
        m_nomeIndividual->defineLista(m_pensionistasOrd, QStringLiteral("NUMMATRIC"),
                                      QStringLiteral("NOME"));
        // Key -1 in both range combos means no range: montarComando filters by name only when both
        // keys differ from -1.
        m_nomeDe->defineChave(-1);
        m_nomeAte->defineChave(-1);
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os pensionistas."), e);
    }
    resize(560, 560);
}

TFormRelRecadastramentoPension::~TFormRelRecadastramentoPension() = default;

// Adds the individual picker's current key and text as a row of the names table.
void TFormRelRecadastramentoPension::acrescentarNome() {
    lista_nomes::acrescentar(*m_lista, m_nomeIndividual->chave(), m_nomeIndividual->texto());
}

void TFormRelRecadastramentoPension::excluirNomeSelecionado() {
    lista_nomes::excluirSelecionado(*m_lista);
}

void TFormRelRecadastramentoPension::excluirTodosNomes() {
    lista_nomes::limpar(*m_lista);
}

void TFormRelRecadastramentoPension::keyPressEvent(QKeyEvent* evento) {
    // The commands' keys reach here when no shortcut took them (the window
    // not active): the same commands run.
    const Qt::KeyboardModifiers todos = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // All three modifiers must be held; the mask ignores any other modifier held with them.
    if (evento->key() == Qt::Key_F12 && (evento->modifiers() & todos) == todos) {
        m_comandos->executar(Comando::CaixaComando);
        return;
    }
    // F8 to F10 act only on the Individual page; on the other page, and for every other key,
    // QDialog handles the event.
    if (m_paginas->currentIndex() == 1) {
        switch (evento->key()) {
            case Qt::Key_F8:
                m_comandos->executar(Comando::AcrescentarNome);
                return;
            case Qt::Key_F9:
                m_comandos->executar(Comando::ExcluirNome);
                return;
            case Qt::Key_F10:
                m_comandos->executar(Comando::ExcluirTodosNomes);
                return;
            default:
                break;
        }
    }
    QDialog::keyPressEvent(evento);
}

std::optional<db::Comando> TFormRelRecadastramentoPension::montarComando() {
    // The period's own check reports its problem before anything else is built.
    if (!m_periodo->valido(m_contexto.dialogos)) return std::nullopt;
    const PeriodoRecadastramento periodo = m_periodo->periodo();
    QStringList nomes;
    // On the Individual page an empty names table warns, moves focus to the picker and builds
    // nothing.
    if (m_paginas->currentIndex() == 1) {
        nomes = lista_nomes::nomes(*m_lista);
        if (nomes.isEmpty()) {
            m_contexto.dialogos.aviso(QStringLiteral("Infome os nomes dos servidores."));
            m_nomeIndividual->setFocus();
            return std::nullopt;
        }
    }
    // Every choice reaches the database as a bound value.
    db::Comando c;
    const db::Dialeto& dialeto = m_query.conexao().dialeto();
    // Where 0 = 0 lets every later condition begin with and.
    c.sql = kSql + QStringLiteral("\nWhere 0 = 0");
    if (m_sexo->currentIndex() > 0) {
        c.sql += QStringLiteral("\nand SEXO = :SEXO");
        // Sex binds as the first letter of the chosen text, e.g. Feminino binds F.
        c.parametros.insert(QStringLiteral("SEXO"), m_sexo->currentText().left(1));
    }
    // The parentheses keep the optional or DTNASC is null inside the month test: mesInicial 3 and
    // mesFinal 5 with the box checked select birth months 3 to 5 plus rows with no DTNASC, still
    // joined by and to the sex filter.
    c.sql += QStringLiteral("\nand (") + dialeto.mes(QStringLiteral("DTNASC")) +
             QStringLiteral(" between :MES_INICIAL and :MES_FINAL");
    if (m_periodo->nascimentoNulo()->isChecked()) c.sql += QStringLiteral("\nor DTNASC is null");
    c.sql += QStringLiteral("\n)");
    c.parametros.insert(QStringLiteral("MES_INICIAL"), periodo.mesInicial);
    c.parametros.insert(QStringLiteral("MES_FINAL"), periodo.mesFinal);
    if (m_paginas->currentIndex() == 0) {
        // Both range ends must be chosen; with either key at -1 the range is dropped and every
        // name passes.
        if (m_nomeDe->chave().toInt() != -1 && m_nomeAte->chave().toInt() != -1) {
            c.sql +=
                QStringLiteral("\nand UPPER(NOME) between UPPER(:NOME_DE) and UPPER(:NOME_ATE)");
            // UPPER on both sides makes the range comparison ignore case.
            c.parametros.insert(QStringLiteral("NOME_DE"), m_nomeDe->texto());
            c.parametros.insert(QStringLiteral("NOME_ATE"), m_nomeAte->texto());
        }
    } else {
        QStringList marcas;
        // Each name gets its own marker: three names give :NOME0,:NOME1,:NOME2, each bound to its
        // name in upper case and matched against UPPER(NOME).
        for (int i = 0; i < nomes.size(); ++i) {
            const QString nome = QStringLiteral("NOME%1").arg(i);
            marcas << QLatin1Char(':') + nome;
            c.parametros.insert(nome, nomes.at(i).toUpper());
        }
        c.sql += QStringLiteral("\nand UPPER(NOME) IN (") + marcas.join(QLatin1Char(',')) +
                 QLatin1Char(')');
    }
    c.sql += m_ordem->currentIndex() == 0
                 ? QStringLiteral("\norder by ") + dialeto.ordemAlfabetica(QStringLiteral("NOME"))
                 : QStringLiteral("\norder by NUMMATRIC");
    return c;
}

void TFormRelRecadastramentoPension::escreverCarta() {
    m_formulario->definirCarta(
        cartaRecadastramento(m_contexto.configuracao.textos, m_periodo->periodo(), true));
}

void TFormRelRecadastramentoPension::imprimir(db::Dataset& linhas) {
    // gerarDocumento reads the rows through fonte, a local wrapper of linhas, and the resulting
    // document is handed to m_exibicao together with the report's name.
    relatorio::FonteDataset fonte(linhas);
    m_exibicao->mostrar(relatorio::gerarDocumento(m_formulario->relatorio(), fonte),
                        m_formulario->relatorio().nome(), this);
}

void TFormRelRecadastramentoPension::executar(Destino destino) {
    const std::optional<db::Comando> comando = montarComando();
    if (!comando) return;
    // The statement's text goes into the SQL box before the query runs, so it shows even when
    // opening fails.
    m_caixaComando->setPlainText(comando->texto());
    try {
        // Closing first lets the command of the reused dataset be replaced.
        m_query.fechar();
        m_query.defineComando(*comando);
        m_query.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os dados do relatório."), e);
        return;
    }
    // No rows stops both printing and exporting with an information message.
    if (m_query.vazio()) {
        m_contexto.dialogos.informacao(QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES"));
        return;
    }
    if (destino == Destino::Exportar) {
        // Exporting needs the session's export service; without one only a warning is shown.
        if (m_contexto.exportacao)
            m_contexto.exportacao->exportar(m_query);
        else
            m_contexto.dialogos.aviso(
                QStringLiteral("A exportação não está disponível nesta sessão."));
        return;
    }
    // The letter is written from the current period just before printing, so it matches the
    // selected rows.
    escreverCarta();
    imprimir(m_query);
}

// The letter is still written, and the condition 0 = 1 opens the select with its columns and no
// rows, so the form prints its layout without data.
void TFormRelRecadastramentoPension::imprimirEmBranco() {
    escreverCarta();
    m_query.fechar();
    m_query.defineComando({kSql + QStringLiteral(" where 0 = 1"), {}});
    m_query.abrir();
    imprimir(m_query);
}

}  // namespace rh::reports
