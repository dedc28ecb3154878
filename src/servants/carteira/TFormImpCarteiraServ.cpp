/*
 * Lists servants with their matriculation and current card copy, and lets the user record a new
 * copy or print cards for the selected ones. A combo of names and a multi-select grid both follow
 * one dataset, which opens when the window is first shown or activated. Both buttons mirror
 * actions of a command table, so their enabling and protection come from it. Printing reads a
 * second statement, on the main connection or on a separate one opened on first use. It then shows
 * the document, warns about selected servants the print did not find, and puts the current row and
 * selection back.
 */
#include "servants/carteira/TFormImpCarteiraServ.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Dimensionamento.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/ModeloDataset.h"
#include "servants/carteira/CodigoCarteira.h"
#include "servants/regras/NovasViasCarteira.h"

namespace rh::servants {

namespace {

// Every servant for a profile "A"; the session's campus's otherwise.
db::Comando comandoServidores(const db::Dialeto& dialeto, const nucleo::Sessao& sessao) {
    // The name ordering comes from the connection's dialect, so the alphabetical sort follows the
    // database in use.
    const QString ordem =
        QStringLiteral(" ORDER BY ") + dialeto.ordemAlfabetica(QStringLiteral("NOME"));
    const QString sql = QStringLiteral(
        "SELECT * FROM VORK_USUARIOS T1, VORK_SERVIDORES T2 WHERE T1.CATEGORIA = 'S' AND "
        "T1.CODUSUARIO = T2.CODSERVIDOR");
    // An administrator session gets every servant with no parameters; any other session is limited
    // to its campus through the bound CODUNIDADE.
    if (sessao.administrador()) return {sql + ordem, {}};
    return {sql + QStringLiteral(" AND T2.CODUNIDADE = :CODUNIDADE") + ordem,
            {{QStringLiteral("CODUNIDADE"), sessao.CodUnidade}}};
}

// Both the list and the print dataset get these fields. Each row works out CODBARRA and DESCRVIA
// from its own NUMMATRIC and VIAATUAL, so the grid and the report show the same texts.
void adicionarCalculados(db::Dataset& ds) {
    ds.adicionarCampoCalculado(
        QStringLiteral("CODBARRA"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            return QVariant(codigoBarraCarteira(l.valor(QStringLiteral("NUMMATRIC")),
                                                l.valor(QStringLiteral("VIAATUAL"))));
        });
    ds.adicionarCampoCalculado(
        QStringLiteral("DESCRVIA"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            return QVariant(descricaoViaCarteira(l.valor(QStringLiteral("VIAATUAL"))));
        });
}

}  // namespace

TFormImpCarteiraServ::TFormImpCarteiraServ(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_qrServidores(contexto.dm.ADOConnecOracle()),
      m_exibicao(contexto.dialogos, contexto.executor,
                 contexto.configuracao.textos.pastaExportacao),
      m_protecao(*this, contexto.dialogos) {
    setObjectName(QStringLiteral("FormImpCarteiraServ"));
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    resize(571, 482);

    m_qrServidores.setObjectName(QStringLiteral("qrServidores"));
    // Only the statement is set here; the dataset opens later in abrirLista.
    m_qrServidores.defineComando(
        comandoServidores(m_qrServidores.conexao().dialeto(), contexto.sessao));
    adicionarCalculados(m_qrServidores);

    auto* rotulo = new QLabel(QStringLiteral("Nome:"));
    m_cbNome = new QComboBox;
    m_cbNome->setObjectName(QStringLiteral("cbNome"));
    m_cbNome->setEditable(false);
    ui::definirLinhasVisiveis(*m_cbNome, 8);
    // The model shows only NOME, and its rows are the dataset's rows. That makes a combo index a
    // dataset row number, which the two connections below depend on.
    m_cbNome->setModel(
        new ui::ModeloDataset(m_qrServidores, {ui::ColunaGrade{QStringLiteral("NOME")}}, m_cbNome));
    m_cbNome->setModelColumn(0);
    // Nothing is shown as chosen until the list is open and scrolled.
    m_cbNome->setCurrentIndex(-1);
    rotulo->setBuddy(m_cbNome);
    // A negative index or a closed list leaves the current row unchanged.
    connect(m_cbNome, &QComboBox::activated, this, [this](int linha) {
        if (m_qrServidores.ativo() && linha >= 0) m_qrServidores.irPara(linha);
    });
    // The signals are blocked so that moving the combo to the new current row does not report a
    // change of its own.
    connect(&m_qrServidores, &db::Dataset::aposRolar, this, [this] {
        const QSignalBlocker bloqueio(m_cbNome);
        m_cbNome->setCurrentIndex(m_qrServidores.ativo() ? m_qrServidores.linhaAtual() : -1);
    });

    m_dbgServidores = new ui::GradeDataset;
    m_dbgServidores->setObjectName(QStringLiteral("dbgServidores"));
    m_dbgServidores->vincular(
        m_qrServidores, {ui::ColunaGrade{QStringLiteral("NUMMATRIC"), QStringLiteral("NUMMATRIC")},
                         ui::ColunaGrade{QStringLiteral("NOME"), QStringLiteral("NOME"), 280},
                         ui::ColunaGrade{QStringLiteral("VIAATUAL"), QStringLiteral("VIAATUAL")}});
    // Multiple selection feeds both commands, which act on every selected row.
    m_dbgServidores->defineSelecao(ui::GradeDataset::Selecao::Multipla);

    // Recording a copy writes: a read-only session only prints.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // Each button triggers its action and copies the action's enabled state whenever the action
    // changes. That way the command table's rules decide whether a button can be clicked.
    const auto botao = [](QAction* a, const char* nome) {
        auto* b = new QPushButton(a->text());
        b->setObjectName(QString::fromLatin1(nome));
        b->setEnabled(a->isEnabled());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        return b;
    };
    // A read-only session has this command disabled, and marking it as a write lets the protection
    // treat it as one.
    m_btnAlteraVia =
        botao(m_comandos->adicionar(
                  {.id = kAlteraVia,
                   .texto = QStringLiteral("Altera Via Seleção"),
                   .efeito = ui::Efeito::Gravacao,
                   .executar = [this] { alterarVia(); },
                   .habilitado = [this] { return !m_contexto.sessao.somenteConsulta(); }}),
              "btnAlteraVia");
    m_btnImprimir = botao(m_comandos->adicionar({.id = kImprimir,
                                                 .texto = QStringLiteral("Imprimir Seleção"),
                                                 .executar = [this] { imprimirSelecao(); }}),
                          "btnImprimir");
    // Computes the initial enabled state before the buttons are laid out.
    m_comandos->atualizar();

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo);
    topo->addWidget(m_cbNome, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnAlteraVia);
    botoes->addWidget(m_btnImprimir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_dbgServidores, 1);
    layout->addLayout(botoes);
}

TFormImpCarteiraServ::~TFormImpCarteiraServ() = default;

// The separate connection is kept only after it opens. If abrir throws, the unique_ptr is
// discarded and the exception reaches the caller, so the next print tries again.
db::Conexao& TFormImpCarteiraServ::conexaoImpressao() {
    if (m_contexto.configuracao.carteiraUsaBancoPrincipal) return m_contexto.dm.ADOConnecOracle();
    if (!m_dbprax) {
        auto conexao = std::make_unique<db::Conexao>(m_contexto.configuracao.carteira,
                                                     m_contexto.dm.catalogo());
        conexao->abrir();
        m_dbprax = std::move(conexao);
    }
    return *m_dbprax;
}

// Already open means nothing to do. A failed open shows the error and leaves the list closed, so
// the next activation or show tries again.
void TFormImpCarteiraServ::abrirLista() {
    if (m_qrServidores.ativo()) return;
    try {
        m_qrServidores.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível abrir a lista de servidores."), e);
    }
}

// Each activation tries to open the list; the guard in abrirLista makes the repeats harmless.
bool TFormImpCarteiraServ::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate) abrirLista();
    return QWidget::event(evento);
}

void TFormImpCarteiraServ::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    abrirLista();
}

// Values come back in the order of `linhas`, so lists read from the same rows line up by position.
QList<QVariant> TFormImpCarteiraServ::valoresSelecionados(const QString& campo,
                                                          const QList<int>& linhas) const {
    const int indice = m_qrServidores.campo(campo).indice();
    QList<QVariant> valores;
    valores.reserve(linhas.size());
    for (int linha : linhas) valores << m_qrServidores.valorNaLinha(linha, indice);
    return valores;
}

// Rows beyond the model's current count are skipped. Each kept row is selected from its first
// column to its last, replacing any previous selection.
void TFormImpCarteiraServ::restaurarSelecao(const QList<int>& linhas) {
    auto* modelo = m_dbgServidores->modelo();
    QItemSelectionModel* selecao = m_dbgServidores->selectionModel();
    if (!modelo || !selecao) return;
    QItemSelection itens;
    const int ultimaColuna = modelo->columnCount() - 1;
    for (int linha : linhas) {
        if (linha < modelo->rowCount())
            itens.select(modelo->index(linha, 0), modelo->index(linha, ultimaColuna));
    }
    selecao->select(itens, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Goes through the command table like the button, so a disabled command does nothing here either.
void TFormImpCarteiraServ::AlteraViaSelecaoClick() {
    m_comandos->executar(kAlteraVia);
}

void TFormImpCarteiraServ::ImprimirSelecaoClick() {
    m_comandos->executar(kImprimir);
}

// A closed list or an empty selection records nothing.
void TFormImpCarteiraServ::alterarVia() {
    const QList<int> linhas =
        m_qrServidores.ativo() ? m_dbgServidores->linhasSelecionadas() : QList<int>{};
    if (linhas.isEmpty()) return;  // nothing selected, nothing to do
    const QList<QVariant> matriculas = valoresSelecionados(QStringLiteral("NUMMATRIC"), linhas);
    const QList<QVariant> nomes = valoresSelecionados(QStringLiteral("NOME"), linhas);
    QList<qlonglong> numeros;
    // An empty matriculation converts to 0.
    for (const QVariant& m : matriculas) numeros << m.toLongLong();
    // The failure's index points into `numeros`. Because `nomes` and `matriculas` were read from
    // the same rows, the same index names the servant that failed.
    try {
        NovasViasCarteira(m_contexto.dm.ADOConnecOracle()).registrar(numeros);
    } catch (const FalhaNovaVia& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível registrar a nova via da carteira de %1 (%2). Nenhuma "
                           "via foi alterada.")
                .arg(nomes.at(e.indice()).toString(),
                     descricaoMatricula(matriculas.at(e.indice()))),
            e);
        return;
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível registrar as novas vias das carteiras selecionadas. "
                           "Nenhuma via foi alterada."),
            e);
        return;
    }
    try {
        // The list is read again so the grid shows the new VIAATUAL; a failure here is reported
        // separately.
        m_qrServidores.reabrir();
        // The copies are recorded: nothing stays selected, so that a second
        // click cannot record them again by mistake.
        if (auto* selecao = m_dbgServidores->selectionModel()) selecao->clearSelection();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("As novas vias foram registradas, mas não foi possível ler a lista de "
                           "servidores novamente."),
            e);
    }
}

// Prints the cards of the selected rows. An empty selection or a closed list does nothing.
void TFormImpCarteiraServ::imprimirSelecao() {
    const QList<int> linhas =
        m_qrServidores.ativo() ? m_dbgServidores->linhasSelecionadas() : QList<int>{};
    if (linhas.isEmpty()) return;  // nothing selected, nothing to do
    QList<qlonglong> codigos;
    for (const QVariant& v : valoresSelecionados(QStringLiteral("CODUSUARIO"), linhas))
        codigos << v.toLongLong();
    const db::Comando condicao = condicaoListaCarteira(codigos);

    // The report is prepared before any data is read for it.
    m_repServidores.prepararImpressao();
    std::shared_ptr<relatorio::Documento> documento;
    QVariant ultimoImpresso;
    QSet<qlonglong> impressos;
    try {
        // The dataset is local to this block and is gone after it. Its connection may be the
        // separate one, so that opening is covered by the same error handling.
        db::Dataset qryPrnServidores(conexaoImpressao());
        qryPrnServidores.setObjectName(QStringLiteral("qryPrnServidores"));
        qryPrnServidores.defineComando(comandoImpressaoCarteira(condicao));
        adicionarCalculados(qryPrnServidores);
        qryPrnServidores.abrir();
        // Only codes the statement returned go into `impressos`. A selected servant missing from
        // the print view is never added, and the warning below picks that up.
        const int codigo = qryPrnServidores.campo(QStringLiteral("CODUSUARIO")).indice();
        for (int i = 0; i < qryPrnServidores.contagem(); ++i)
            impressos.insert(qryPrnServidores.valorNaLinha(i, codigo).toLongLong());
        // With no rows no document is built, and `documento` stays empty.
        if (!impressos.isEmpty()) {
            relatorio::FonteDataset fonte(qryPrnServidores);
            documento = relatorio::gerarDocumento(m_repServidores.relatorio(), fonte);
            // The rows are in matriculation order, so the last one holds the highest
            // matriculation; its code is kept so the list can return to it.
            qryPrnServidores.ultimo();
            ultimoImpresso = qryPrnServidores.valor(QStringLiteral("CODUSUARIO"));
        }
        qryPrnServidores.fechar();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os dados das carteiras."), e);
        return;
    } catch (const relatorio::ErroRelatorio& e) {
        m_contexto.dialogos.erro(QStringLiteral("Não foi possível montar as carteiras.\n") +
                                 e.mensagem());
        return;
    }

    // The check compares counts, one code per selected row. Any shortfall means some selected
    // servant was not read for printing.
    if (impressos.size() < codigos.size()) {
        const QList<QVariant> nomes = valoresSelecionados(QStringLiteral("NOME"), linhas);
        const QList<QVariant> matriculas = valoresSelecionados(QStringLiteral("NUMMATRIC"), linhas);
        const QList<QVariant> categorias =
            valoresSelecionados(QStringLiteral("CATEGSERVIDOR"), linhas);
        QList<ServidorSemCarteira> semCarteira;
        // The index `i` is used across codes, names, matriculations and categories, which were all
        // read from the same rows in the same order.
        for (int i = 0; i < codigos.size(); ++i) {
            if (!impressos.contains(codigos.at(i)))
                semCarteira.append(
                    {nomes.at(i).toString(), matriculas.at(i), categorias.at(i).toString()});
        }
        // The warning is shown before the document.
        m_contexto.dialogos.aviso(
            avisoServidoresSemCarteira(semCarteira, static_cast<int>(codigos.size())));
    }
    // With nothing printed, the warning is the only result and no document is shown.
    if (impressos.isEmpty()) return;
    m_exibicao.mostrar(documento, QStringLiteral("Carteira Funcional"), this);

    // The printed servant with the highest matriculation becomes current; the
    // grid follows the list, so the selection is put back afterwards.
    try {
        m_qrServidores.localizar(QStringLiteral("CODUSUARIO"), ultimoImpresso);
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível voltar ao servidor impresso."), e);
    }
    // The selection is restored even when the search failed.
    restaurarSelecao(linhas);
}

}  // namespace rh::servants
