/*
 * A window that loads the attendance list for a chosen campus and exports it to a text file. The
 * constructor builds the layout, binds the three buttons to command-table entries 0 to 2 and fills
 * the campus combo from the data module. Button1Click reopens the shared dataset m_lista with the
 * campus query and binds it to the grid once. BtnArqSaidaClick only fills the file-name field.
 * BtnExportarClick needs both a file name and an open m_lista, then hands m_lista to
 * GeradorListaPonto while a counter shows progress.
 */
#include "reports/ponto/TFormListaPonto.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"
#include "reports/ponto/ListaPonto.h"

namespace rh::reports {

namespace {
// Minimum time between forced repaints of the counter: 50 ms, so at most about twenty repaints a
// second.
constexpr qint64 kIntervaloContadorMs = 50;
}

TFormListaPonto::TFormListaPonto(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_lista(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("GERA LISTA PARA PONTO"));
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // The ids 0, 1 and 2 are what acao() looks up below to make the load, export and file buttons,
    // so each button depends on its entry keeping that id.
    m_comandos->adicionar({
        {.id = 0, .texto = QStringLiteral("Button1"), .executar = [this] { Button1Click(); }},
        {.id = 1, .texto = QStringLiteral("EXPORTAR"), .executar = [this] { BtnExportarClick(); }},
        {.id = 2, .texto = QStringLiteral("Arq.Saida"), .executar = [this] { BtnArqSaidaClick(); }},
    });
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* rotuloCampus = new QLabel(QStringLiteral("Campus:"), this);
    m_campus = new ui::ComboLista(this);
    rotuloCampus->setBuddy(m_campus);
    m_carregar = ui::botaoDaAcao(m_comandos->acao(0), this);
    m_exportar = ui::botaoDaAcao(m_comandos->acao(1), this);
    m_contador = new QLabel(QStringLiteral("0"), this);
    auto* rotuloArquivo = new QLabel(QStringLiteral("Arquivo:"), this);
    m_nomeArquivo = new QLineEdit(this);
    rotuloArquivo->setBuddy(m_nomeArquivo);
    m_arqSaida = ui::botaoDaAcao(m_comandos->acao(2), this);
    topo->addWidget(rotuloCampus);
    topo->addWidget(m_campus, 1);
    topo->addWidget(m_carregar);
    topo->addWidget(m_exportar);
    topo->addWidget(m_contador);
    topo->addWidget(rotuloArquivo);
    topo->addWidget(m_nomeArquivo, 2);
    topo->addWidget(m_arqSaida);
    raiz->addLayout(topo);
    m_grade = new ui::GradeDataset(this);
    raiz->addWidget(m_grade, 1);
    resize(900, 500);

    // The data module's campus list as the session sees it ("TODAS AS
    // UNIDADES" first for an administrator, else only the user's campus).
    db::Dataset& unidades = contexto.dm.QryUnidades;
    // The campus query is opened before defineLista binds the combo to it.
    contexto.dm.abrirUnidades(contexto.sessao);
    m_campus->defineLista(unidades, QStringLiteral("CODUNIDADE"), QStringLiteral("SIGLA"));
}

TFormListaPonto::~TFormListaPonto() = default;

void TFormListaPonto::Button1Click() {
    const QVariant unidade = m_campus->chave();
    if (unidade.isNull()) {
        m_contexto.dialogos.informacao(QStringLiteral("Escolha o Campus."));
        m_campus->setFocus();
        return;
    }
    // Closing first lets a new command take effect on the same dataset object that the grid and
    // the export both use.
    m_lista.fechar();
    // The combo key is passed as an int; -1, the all-campuses entry, drops the campus filter.
    m_lista.defineComando(comandoListaPonto(unidade.toInt()));
    try {
        m_lista.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler a lista."), e);
        // On a database error it returns without binding the grid.
        return;
    }
    // m_lista is the same object on every load, so the grid is bound only the first time.
    if (!m_grade->dataset()) m_grade->vincular(m_lista);
}

void TFormListaPonto::BtnArqSaidaClick() {
    const QString arquivo = m_contexto.dialogos.salvarArquivo(
        QStringLiteral("Arquivo de saída"), m_contexto.configuracao.textos.pastaExportacao,
        QStringLiteral("Arquivos texto (*.txt)"), QStringLiteral("txt"));
    // A cancelled dialog returns an empty path, and the field keeps what was typed.
    if (!arquivo.isEmpty()) m_nomeArquivo->setText(arquivo);
}

void TFormListaPonto::BtnExportarClick() {
    const QString caminho = m_nomeArquivo->text().trimmed();
    if (caminho.isEmpty()) {
        m_contexto.dialogos.aviso(QStringLiteral("INFORME O NOME DO ARQUIVO DE SAÍDA"));
        m_nomeArquivo->setFocus();
        return;
    }
    // The export reads the already open list, so it needs a successful load first.
    if (!m_lista.ativo()) {
        m_contexto.dialogos.aviso(
            QStringLiteral("A LISTA AINDA NÃO FOI CARREGADA: escolha o Campus e carregue a lista "
                           "antes de exportar."));
        m_carregar->setFocus();
        return;
    }
    m_contador->setText(QStringLiteral("0"));
    GeradorListaPonto gerador;
    // The count is redrawn as the lines are written, a few times a second.
    QElapsedTimer desenho;
    desenho.start();
    // The label's text changes on every line, while repaint() forces it on screen at most once per
    // 50 ms interval. The last count is shown once the export returns.
    gerador.aoProgredir([this, &desenho](int servidores) {
        m_contador->setText(QString::number(servidores));
        if (desenho.elapsed() < kIntervaloContadorMs) return;
        m_contador->repaint();
        desenho.restart();
    });
    // A write failure and a database error while reading the list each end with a message and no
    // file. The success message appears only when gerar returns normally.
    try {
        gerador.gerar(m_lista, caminho);
    } catch (const ErroListaPonto& e) {
        m_contexto.dialogos.falha(QStringLiteral("O arquivo não foi criado."), e);
        return;
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("O arquivo não foi criado."), e);
        return;
    }
    m_contexto.dialogos.informacao(QStringLiteral("ARQUIVO CRIADO COM SUCESSO"));
}

}  // namespace rh::reports
