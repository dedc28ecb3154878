/*
 * Writes the send file or files of a batch of servants. The year combo fills the batch list, and
 * the grid of the batch's servant lines is linked to that list by CODREMESSA. The user picks only
 * the folder; the file name is always built by montarNome from the list's server date and the next
 * send sequence, and caminhoValido checks the typed path against that name, so montarNome must run
 * first. Generation hands a request to GeradorArquivoRemessa, keeps the window busy while it
 * streams, then reads the batch list again and selects the same batch.
 */
#include "medical/janelas/TFormEnvioArquivoRemessa.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "medical/arquivo/ArquivosTemporarios.h"
#include "medical/arquivo/ConsultaRemessa.h"
#include "medical/arquivo/GeradorArquivoRemessa.h"
#include "medical/janelas/ListasRemessa.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/GuardasEstado.h"

namespace rh::medical {

namespace {

// Dates from the server may come as a QDateTime, a QDate or text. Text is cut to its first ten
// characters and read as yyyy-MM-dd, so any time part after them is dropped. Anything else gives
// an invalid QDate.
QDate dataDoServidor(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The window busy writing files, for one scope: the wait cursor and the
// progress shown, given back however the scope is left.
class Ocupada {
public:
    // A range of 0 to 0 turns the bar into a busy indicator with no percentage. The override
    // cursor is pushed here and popped once in the destructor.
    Ocupada(QProgressBar& barra, QLabel& progresso) : m_barra(barra), m_progresso(progresso) {
        m_barra.setRange(0, 0);
        m_barra.setVisible(true);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Runs on a normal exit and when an exception leaves the scope, so the cursor and bar are
    // never left in the busy state. Clearing the label removes the last record count.
    ~Ocupada() {
        QApplication::restoreOverrideCursor();
        m_barra.setVisible(false);
        m_progresso.clear();
    }
    // Copies are forbidden, because each copy would pop the override cursor once more.
    Ocupada(const Ocupada&) = delete;
    Ocupada& operator=(const Ocupada&) = delete;

private:
    QProgressBar& m_barra;
    QLabel& m_progresso;
};

}  // namespace

TFormEnvioArquivoRemessa::TFormEnvioArquivoRemessa(nucleo::ContextoJanela& contexto,
                                                   QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_qryRemessas(contexto.dm.ADOConnecOracle()),
      m_qryLinhas(contexto.dm.ADOConnecOracle()) {
    setObjectName(QStringLiteral("FormEnvioArquivoRemessa"));
    setWindowTitle(QStringLiteral("Cria Arquivo para Envio da Remessa"));
    resize(900, 600);

    db::Conexao& conexao = contexto.dm.ADOConnecOracle();
    m_qryRemessas.defineSql(sqlListaRemessas(conexao.dialeto()));
    // The year parameter is declared as a null string until CbAnoClick sets a real year.
    m_qryRemessas.defineParametro(QStringLiteral("ANO"), QVariant(QMetaType(QMetaType::QString)));
    m_qryLinhas.defineSql(sqlLinhasRemessa());
    // The lines follow the current row of the batch list through CODREMESSA, so moving in the
    // batch combo changes the grid.
    m_qryLinhas.vincularMestre(m_qryRemessas,
                               {{QStringLiteral("CODREMESSA"), QStringLiteral("CODREMESSA")}});

    // The consult-only profile sees the batches but cannot write a file.
    const bool consulta = contexto.sessao.somenteConsulta();
    // Gerar is enabled only outside the consult-only profile and while no generation runs. Busca
    // is enabled only outside that profile.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    m_comandos->adicionar({
        {int(Comando::Gerar),
         QStringLiteral("&Gerar Arquivo"),
         {},
         {},
         {},
         QStyle::SP_CustomBase,
         ui::Efeito::Gravacao,
         [this] { BtnGerarClick(); },
         [this, consulta] { return !consulta && !m_gerando; }},
        {int(Comando::Busca),
         QStringLiteral("..."),
         QStringLiteral("BUSCA ARQUIVO"),
         {},
         {},
         QStyle::SP_CustomBase,
         ui::Efeito::Consulta,
         [this] { BtnBuscaClick(); },
         [consulta] { return !consulta; }},
        {int(Comando::Fechar),
         QStringLiteral("&Fechar"),
         {},
         {},
         {},
         QStyle::SP_CustomBase,
         ui::Efeito::Consulta,
         [this] { close(); },
         {}},
    });
    // Applies the enable rules once, before any widget that uses the actions exists.
    m_comandos->atualizar();

    auto* central = new QWidget;
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    auto* grpRemessa = new QGroupBox(QStringLiteral("1º) INFORME A REMESSA"));
    auto* formRemessa = new QFormLayout(grpRemessa);
    m_cbAno = new ComboAnoRemessa;
    m_cbAno->setObjectName(QStringLiteral("cbAno"));
    m_cbRemessa = new ComboDataset;
    m_cbRemessa->setObjectName(QStringLiteral("cbRemessa"));
    m_cbRemessa->vincular(m_qryRemessas, QStringLiteral("DESCRICAO_ANO"));
    formRemessa->addRow(QStringLiteral("&Ano da Remessa"), m_cbAno);
    formRemessa->addRow(QStringLiteral("&Descrição da Remessa:"), m_cbRemessa);
    layout->addWidget(grpRemessa);

    m_grpPasta =
        new QGroupBox(QStringLiteral("2º) INFORME A PASTA E O NOME DO ARQUIVO PARA ENVIO:"));
    auto* linhaPasta = new QHBoxLayout(m_grpPasta);
    auto* rotuloNome = new QLabel(QStringLiteral("&Nome:"));
    m_edtNome = new QLineEdit;
    m_edtNome->setObjectName(QStringLiteral("edtNome"));
    rotuloNome->setBuddy(m_edtNome);
    m_btnBusca = new QToolButton;
    // The tool button shows the Busca action, so it is enabled and disabled with that command.
    m_btnBusca->setDefaultAction(acao(Comando::Busca));
    m_btnBusca->setFocusPolicy(Qt::StrongFocus);
    linhaPasta->addWidget(rotuloNome);
    linhaPasta->addWidget(m_edtNome, 1);
    linhaPasta->addWidget(m_btnBusca);
    layout->addWidget(m_grpPasta);

    auto* grpLista = new QGroupBox(QStringLiteral("LISTA DE SERVIDORES DA REMESSA"));
    auto* layoutLista = new QVBoxLayout(grpLista);
    m_grade = new ui::GradeDataset;
    m_grade->setObjectName(QStringLiteral("grdLinhas"));
    m_grade->vincular(m_qryLinhas,
                      {{QStringLiteral("NUMMATRIC"), QStringLiteral("Matrícula")},
                       {QStringLiteral("NOME"), QStringLiteral("Nome"), 240},
                       {QStringLiteral("CIDADE_UNIDADE"), QStringLiteral("Cidade Unidade")},
                       {QStringLiteral("CPF"), QStringLiteral("CPF")},
                       {QStringLiteral("CODUSUARIO"), QStringLiteral("Código Servidor")},
                       {QStringLiteral("SEXO"), QStringLiteral("Sexo")},
                       {QStringLiteral("DTNASC"), QStringLiteral("Dt.Nasc.")},
                       {QStringLiteral("ESTADO_CIVIL"), QStringLiteral("Estado Civil")},
                       {QStringLiteral("PAIS"), QStringLiteral("País")},
                       {QStringLiteral("ESTADONASC"), QStringLiteral("UF Nasc.")},
                       {QStringLiteral("DTADMISSAO"), QStringLiteral("Dt.Admissão")},
                       {QStringLiteral("CODPROCEDIMENTO"), QStringLiteral("Procedimento")},
                       {QStringLiteral("DESCRCARGO"), QStringLiteral("Cargo")}});
    layoutLista->addWidget(m_grade);
    layout->addWidget(grpLista, 1);

    m_lblProgresso = new QLabel;
    m_barra = new QProgressBar;
    m_barra->setVisible(false);
    m_btnGerar = ui::botaoDaAcao(acao(Comando::Gerar));
    m_btnFechar = ui::botaoDaAcao(acao(Comando::Fechar));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_lblProgresso, 1);
    botoes->addWidget(m_barra);
    botoes->addWidget(m_btnGerar);
    botoes->addWidget(m_btnFechar);
    layout->addLayout(botoes);

    // activated fires only on a choice by the user, so the constructor calls CbAnoClick itself to
    // load the first year.
    connect(m_cbAno, &QComboBox::activated, this, &TFormEnvioArquivoRemessa::CbAnoClick);
    if (consulta) m_grpPasta->setEnabled(false);
    CbAnoClick();
}

TFormEnvioArquivoRemessa::~TFormEnvioArquivoRemessa() = default;

// The detail lines are closed before the batch list they depend on.
void TFormEnvioArquivoRemessa::closeEvent(QCloseEvent* evento) {
    m_qryLinhas.fechar();
    m_qryRemessas.fechar();
    TMaster::closeEvent(evento);
}

// Reopens the list for the chosen year and moves to its first row, so the combo and grid show a
// batch. On a database error a dialog is shown and the list is left closed, which makes montarNome
// refuse.
void TFormEnvioArquivoRemessa::CbAnoClick() {
    try {
        m_qryRemessas.fechar();
        m_qryRemessas.defineParametro(QStringLiteral("ANO"), m_cbAno->ano());
        m_qryRemessas.abrir();
        if (!m_qryRemessas.vazio()) m_qryRemessas.primeiro();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as remessas."), e);
    }
}

// Reads the server date from the list's SYSDATE column, not the local clock.
QDate TFormEnvioArquivoRemessa::mesDaLista() const {
    return dataDoServidor(m_qryRemessas.valor(QStringLiteral("SYSDATE")));
}

// Stores the name in m_nomeAtual for caminhoValido and BtnBuscaClick to check against. The
// sequence is the stored SEQ_ENVIO plus one, e.g. a stored 2 builds the name with 3.
bool TFormEnvioArquivoRemessa::montarNome() {
    if (!m_qryRemessas.ativo() || m_qryRemessas.vazio()) {
        m_contexto.dialogos.aviso(QStringLiteral("Informe a remessa!"));
        return false;
    }
    m_nomeAtual = nomeArquivoRemessa(
        mesDaLista(), m_qryRemessas.campo(QStringLiteral("SEQ_ENVIO")).comoInteiro() + 1);
    return true;
}

// On success `pasta` holds the path without the name, keeping the trailing separator: a path of
// "D:\exp\" plus the name gives "D:\exp\". A bare name gives an empty folder and is refused. The
// name comparison is exact and case-sensitive.
bool TFormEnvioArquivoRemessa::caminhoValido(QString& pasta) {
    const QString caminho = m_edtNome->text().trimmed();
    if (caminho.isEmpty()) {
        m_contexto.dialogos.aviso(
            QStringLiteral("Informe a pasta e o nome do arquivo para envio!"));
        return false;
    }
    // The name is the system's: the path must end in exactly that name.
    if (QFileInfo(caminho).fileName() != m_nomeAtual) {
        m_contexto.dialogos.aviso(
            QStringLiteral("Você não pode mudar o nome do arquivo para remessa!"));
        return false;
    }
    pasta = caminho.left(caminho.size() - m_nomeAtual.size());
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        m_contexto.dialogos.informacao(QStringLiteral("A pasta informada não existe"));
        return false;
    }
    return true;
}

void TFormEnvioArquivoRemessa::BtnBuscaClick() {
    if (!montarNome()) return;
    const QString atual = m_edtNome->text().trimmed();
    // The dialog starts in the configured export folder when the edit is empty, otherwise in the
    // folder of the path it holds.
    const QString pastaInicial = atual.isEmpty() ? m_contexto.configuracao.textos.pastaExportacao
                                                 : QFileInfo(atual).absolutePath();
    const QString escolhido = m_contexto.dialogos.salvarArquivo(
        QStringLiteral("BUSCA ARQUIVO"), QDir(pastaInicial).filePath(m_nomeAtual),
        QStringLiteral("TXT (*.TXT *.txt)"), QStringLiteral("TXT"));
    // Giving up keeps what the edit held.
    if (escolhido.isEmpty()) return;
    // The chosen path is kept even if the user renamed the file. Only a warning is shown here;
    // caminhoValido refuses such a path at generation.
    m_edtNome->setText(QDir::toNativeSeparators(escolhido));
    if (QFileInfo(escolhido).fileName() != m_nomeAtual)
        m_contexto.dialogos.aviso(
            QStringLiteral("Você não pode mudar o nome do arquivo para remessa!"));
}

void TFormEnvioArquivoRemessa::BtnGerarClick() {
    // The slot can be reached without the button, so the enable rule of the action is checked
    // again.
    if (!acao(Comando::Gerar)->isEnabled()) return;
    if (!montarNome()) return;
    QString pasta;
    if (!caminhoValido(pasta)) return;
    try {
        // Asking whether the lines are empty can reach the database, hence the try.
        if (m_qryLinhas.vazio()) {
            m_contexto.dialogos.aviso(
                QStringLiteral("Esta remessa não possui servidores cadastrados!"));
            return;
        }
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler a remessa."), e);
        return;
    }
    gerar(pasta);
}

void TFormEnvioArquivoRemessa::gerar(const QString& pasta) {
    // Read before the lines are closed and CbAnoClick moves the list, so the request and the
    // reselection below use the batch that was chosen.
    const QVariant codRemessa = m_qryRemessas.valor(QStringLiteral("CODREMESSA"));
    PedidoArquivoRemessa pedido;
    pedido.codRemessa = codRemessa.toLongLong();
    pedido.pasta = pasta;
    pedido.mesReferencia = mesDaLista();
    pedido.ufInstalacao = m_contexto.configuracao.textos.estadoNatal;
    pedido.limiteCaracteres = m_limite;

    // The grid's rows are read again afterwards: the run streams its own.
    m_qryLinhas.fechar();
    GeradorArquivoRemessa gerador(m_contexto.dm.ADOConnecOracle());
    // Events are processed without user input so the count repaints while no click can reach the
    // window during the run.
    gerador.aoProgredir([this](qint64 registros) {
        m_lblProgresso->setText(QStringLiteral("%L1 registros gravados").arg(registros));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    std::optional<ResultadoArquivoRemessa> resultado;
    QString falha;
    {
        // m_gerando is held true for this block, so the atualizar call disables Gerar. The block
        // closes before any dialog, so the busy state is gone and m_gerando reset when the user
        // sees the outcome.
        const ui::Temporario<bool> gerando(m_gerando, true);
        const Ocupada ocupada(*m_barra, *m_lblProgresso);
        m_comandos->atualizar();
        try {
            // Only file and database errors are caught; their text goes to `falha` and `resultado`
            // stays empty.
            resultado = gerador.gerar(pedido);
        } catch (const ErroArquivoRemessa& e) {
            falha = e.mensagem();
        } catch (const db::ErroBanco& e) {
            falha = e.mensagem();
        }
    }
    // Applies the enable rules again now that m_gerando is false, so Gerar is enabled once more.
    m_comandos->atualizar();

    // The batch list is read again, so its SEQ_ENVIO is the stored one.
    CbAnoClick();
    // CbAnoClick goes to the first row, so the generated batch is sought again by its code.
    m_cbRemessa->selecionar(QStringLiteral("CODREMESSA"), codRemessa);
    if (!resultado) {
        // The failure text is appended after a carriage return.
        m_contexto.dialogos.erro(QStringLiteral("Não foi possível salvar!\rErro:") + falha);
        return;
    }
    // The path names the last file written, as each new file replaced the
    // name in it.
    m_nomeAtual = QFileInfo(resultado->arquivos.constLast()).fileName();
    // The edit shows the full path of the last file written, with native separators.
    m_edtNome->setText(QDir::toNativeSeparators(resultado->arquivos.constLast()));
    m_contexto.dialogos.informacao(QStringLiteral("gerado ok. Foi(Foram) gerado(s) ") +
                                   QString::number(resultado->arquivos.size()) +
                                   QStringLiteral(" arquivo(s)"));
}

}  // namespace rh::medical
