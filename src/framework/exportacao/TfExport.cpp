/*
 * A modal export dialog. The user picks a format, moves fields of the dataset from the available
 * list to the chosen list, and names the file or document. exportar fills the lists through
 * prepararPara and runs the dialog. BtnOKClick builds a DestinoExportacao, creates the writer and
 * runs exportarComProgresso, which calls exportarDataset while an EmExportacao guard disables the
 * choice controls. During the run, Cancelar, Escape or closing the window only set
 * m_cancelamentoPedido, which the progress callback returns to stop the export. m_dataset points
 * to the dataset only while exportar runs.
 */
#include "framework/exportacao/TfExport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "framework/exportacao/ExportacaoDataset.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/exportacao/ErroExportacao.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::framework {

namespace {

// The entry of a list carries the field's position in the dataset.
constexpr int kPapelCampo = Qt::UserRole;

// How often a running export updates the bar and lets the user act.
constexpr qint64 kIntervaloProgressoMs = 50;

// The name a dataset without an object name gets in the name edit.
const char* const kNomePadrao = "exportacao";

// The default value of m_abertura, used after a successful .odt export; it returns false when the
// desktop service cannot open the file.
bool abrirComProgramaPadrao(const QString& caminho) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

}  // namespace

// The constructor builds the widgets, shapes them for the default CSV choice, and disables the
// move buttons and OK, since both lists start empty.
TfExport::TfExport(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_abertura(&abrirComProgramaPadrao) {
    montarTela();
    aplicarDestino();
    aplicarBotoes();
}

TfExport::~TfExport() = default;

void TfExport::montarTela() {
    setObjectName(QStringLiteral("fExport"));
    setWindowTitle(QStringLiteral("Exportação de dados"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(566, 425);

    auto* principal = new QVBoxLayout(this);

    RgTipoArquivo = new QGroupBox(QStringLiteral("Tipo de Arquivo destino:  "), this);
    auto* linhaTipos = new QHBoxLayout(RgTipoArquivo);
    RbExcel = new QRadioButton(QStringLiteral("Microsoft &Excel"), RgTipoArquivo);
    RbCsv = new QRadioButton(QStringLiteral("&Texto CSV"), RgTipoArquivo);
    RbWord = new QRadioButton(QStringLiteral("Microsoft &Word"), RgTipoArquivo);
    // The button ids are the Destino values, which lets destino() cast checkedId back to a
    // Destino.
    m_grupoDestino = new QButtonGroup(this);
    m_grupoDestino->addButton(RbExcel, int(Destino::Excel));
    m_grupoDestino->addButton(RbCsv, int(Destino::Csv));
    m_grupoDestino->addButton(RbWord, int(Destino::Word));
    for (QRadioButton* b : {RbExcel, RbCsv, RbWord}) linhaTipos->addWidget(b, 1);
    RbCsv->setChecked(true);
    principal->addWidget(RgTipoArquivo);

    auto* linhaListas = new QHBoxLayout;
    auto* colunaCampos = new QVBoxLayout;
    LblCampos = new QLabel(QStringLiteral("Campos da tabela:"), this);
    LstCampos = new QListWidget(this);
    LblCampos->setBuddy(LstCampos);
    colunaCampos->addWidget(LblCampos);
    colunaCampos->addWidget(LstCampos);
    auto* colunaBotoes = new QVBoxLayout;
    // The move buttons are not auto-default, so Enter still triggers OK (the default button) while
    // focus is on one of them.
    BtnIncluir = new QPushButton(QStringLiteral(">"), this);
    BtnIncluirTodos = new QPushButton(QStringLiteral(">>"), this);
    BtnExcluir = new QPushButton(QStringLiteral("<"), this);
    BtnExcluirTodos = new QPushButton(QStringLiteral("<<"), this);
    colunaBotoes->addStretch();
    for (QPushButton* b : {BtnIncluir, BtnIncluirTodos, BtnExcluir, BtnExcluirTodos}) {
        b->setFixedWidth(32);
        b->setAutoDefault(false);
        colunaBotoes->addWidget(b);
    }
    colunaBotoes->addStretch();
    auto* colunaExportar = new QVBoxLayout;
    LblExportar = new QLabel(QStringLiteral("Campos a exportar:"), this);
    LstExportar = new QListWidget(this);
    LblExportar->setBuddy(LstExportar);
    colunaExportar->addWidget(LblExportar);
    colunaExportar->addWidget(LstExportar);
    // Extended selection lets several fields move in one click.
    for (QListWidget* l : {LstCampos, LstExportar})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    linhaListas->addLayout(colunaCampos, 1);
    linhaListas->addLayout(colunaBotoes);
    linhaListas->addLayout(colunaExportar, 1);
    principal->addLayout(linhaListas, 1);

    auto* grade = new QGridLayout;
    LblNome = new QLabel(QStringLiteral("Nome do Arquivo:"), this);
    EdtNome = new QLineEdit(this);
    LblNome->setBuddy(EdtNome);
    BtnBuscaArquivo = new QPushButton(QStringLiteral("..."), this);
    BtnBuscaArquivo->setToolTip(QStringLiteral("BUSCA ARQUIVO"));
    BtnBuscaArquivo->setFixedWidth(32);
    BtnBuscaArquivo->setAutoDefault(false);
    LblExtensao = new QLabel(QStringLiteral("não colocar a extensão do arquivo"), this);
    ChkNovaPasta = new QCheckBox(QStringLiteral("Nova pasta"), this);
    ChkNovaPasta->setChecked(true);
    LblSeparador = new QLabel(QStringLiteral("Separador de colunas:"), this);
    EdtSeparador = new QLineEdit(QStringLiteral(";"), this);
    EdtSeparador->setFixedWidth(40);
    LblSeparador->setBuddy(EdtSeparador);
    grade->addWidget(LblNome, 0, 0);
    grade->addWidget(EdtNome, 0, 1, 1, 3);
    grade->addWidget(BtnBuscaArquivo, 0, 4);
    grade->addWidget(LblExtensao, 1, 1, 1, 3);
    grade->addWidget(ChkNovaPasta, 2, 1);
    grade->addWidget(LblSeparador, 2, 2, Qt::AlignRight);
    grade->addWidget(EdtSeparador, 2, 3);
    grade->setColumnStretch(1, 1);
    principal->addLayout(grade);

    PnlNota = new QLabel(this);
    PnlNota->setWordWrap(true);
    PnlNota->setAutoFillBackground(true);
    PnlNota->setMargin(4);
    QPalette nota = PnlNota->palette();
    nota.setColor(QPalette::Window, QColor(255, 255, 160));
    nota.setColor(QPalette::WindowText, Qt::black);
    PnlNota->setPalette(nota);
    principal->addWidget(PnlNota);

    BarraProgresso = new QProgressBar(this);
    BarraProgresso->setTextVisible(false);
    // An empty bar until aoContar sets the real range; a range of 0..1 avoids the busy indicator a
    // 0..0 range shows.
    BarraProgresso->setRange(0, 1);
    BarraProgresso->setValue(0);
    principal->addWidget(BarraProgresso);

    auto* linhaBotoes = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BtnOK->setDefault(true);
    BtnOK->setEnabled(false);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setAutoDefault(false);
    linhaBotoes->addStretch();
    linhaBotoes->addWidget(BtnOK);
    linhaBotoes->addWidget(BtnCancelar);
    principal->addLayout(linhaBotoes);

    // idClicked fires only on user clicks; defineDestino calls aplicarDestino itself.
    connect(m_grupoDestino, &QButtonGroup::idClicked, this, [this](int) { RgTipoArquivoClick(); });
    connect(BtnIncluir, &QPushButton::clicked, this, &TfExport::BtnIncluirClick);
    connect(BtnIncluirTodos, &QPushButton::clicked, this, &TfExport::BtnIncluirTodosClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TfExport::BtnExcluirClick);
    connect(BtnExcluirTodos, &QPushButton::clicked, this, &TfExport::BtnExcluirTodosClick);
    connect(BtnBuscaArquivo, &QPushButton::clicked, this, &TfExport::BtnBuscaArquivoClick);
    connect(BtnOK, &QPushButton::clicked, this, &TfExport::BtnOKClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfExport::BtnCancelarClick);
}

TfExport::Destino TfExport::destino() const {
    // checkedId is -1 when no button is checked, which is treated as CSV.
    const int id = m_grupoDestino->checkedId();
    return id < 0 ? Destino::Csv : Destino(id);
}

void TfExport::defineDestino(Destino d) {
    // d must be one of the three registered ids; button() would otherwise return null.
    m_grupoDestino->button(int(d))->setChecked(true);
    aplicarDestino();
}

void TfExport::RgTipoArquivoClick() {
    aplicarDestino();
}

// The CSV choice shows the file browse button and the separator but hides the checkbox, because
// CSV always replaces the file. Word relabels the name edit as the title and the checkbox as a new
// document.
void TfExport::aplicarDestino() {
    const Destino d = destino();
    LblNome->setText(d == Destino::Word ? QStringLiteral("Titulo:")
                                        : QStringLiteral("Nome do Arquivo:"));
    ChkNovaPasta->setHidden(d == Destino::Csv);
    ChkNovaPasta->setText(d == Destino::Word ? QStringLiteral("Novo Documento")
                                             : QStringLiteral("Nova pasta"));
    BtnBuscaArquivo->setVisible(d == Destino::Csv);
    LblSeparador->setVisible(d == Destino::Csv);
    EdtSeparador->setVisible(d == Destino::Csv);
    switch (d) {
        case Destino::Excel:
            PnlNota->setText(
                QStringLiteral("Microsoft Excel (planilha .xlsx: pode ser aberta com LibreOffice "
                               "Calc, Excel, etc.)"));
            break;
        case Destino::Csv:
            PnlNota->setText(QStringLiteral(
                "Texto CSV (Pode ser aberto com LibreOffice Calc, editor de texto, etc.)"));
            break;
        case Destino::Word:
            PnlNota->setText(
                QStringLiteral("Microsoft Word (documento .odt: pode ser aberto com LibreOffice "
                               "Writer, Word, etc.)"));
            break;
    }
}

// OK is enabled exactly when at least one field is chosen, so BtnOKClick's empty check only guards
// direct calls.
void TfExport::aplicarBotoes() {
    const bool haDisponiveis = LstCampos->count() > 0;
    const bool haEscolhidos = LstExportar->count() > 0;
    BtnIncluir->setEnabled(haDisponiveis);
    BtnIncluirTodos->setEnabled(haDisponiveis);
    BtnExcluir->setEnabled(haEscolhidos);
    BtnExcluirTodos->setEnabled(haEscolhidos);
    BtnOK->setEnabled(haEscolhidos);
}

// Falls back to the home folder when none is configured, and strips trailing slashes except a lone
// "/". For example, "/srv/exp//" gives "/srv/exp", and "/" stays "/".
QString TfExport::pastaExportacao() const {
    QString pasta = m_contexto.configuracao.textos.pastaExportacao;
    if (pasta.isEmpty()) pasta = QDir::homePath();
    while (pasta.size() > 1 && pasta.endsWith(u'/')) pasta.chop(1);
    return pasta;
}

// An absolute name is kept as typed; a relative one joins the export folder, so "func" with
// "/srv/exp" gives "/srv/exp/func". The root case avoids a doubled slash.
QString TfExport::caminhoDoNome(const QString& nome) const {
    if (QDir::isAbsolutePath(nome)) return nome;
    const QString pasta = pastaExportacao();
    if (pasta == QLatin1String("/")) return pasta + nome;
    return pasta + u'/' + nome;
}

void TfExport::prepararPara(db::Dataset& dataset) {
    m_dataset = &dataset;
    // Resets the result so that a run closed without exporting reports Rejected even after an
    // earlier accepted run.
    setResult(QDialog::Rejected);
    aplicarDestino();
    LstCampos->clear();
    LstExportar->clear();
    BarraProgresso->setRange(0, 1);
    BarraProgresso->setValue(0);

    // A name from an earlier export already holds its folder and is kept.
    const QString nome = EdtNome->text().trimmed();
    // The dataset's object name, or kNomePadrao when it has none.
    const QString base =
        dataset.objectName().isEmpty() ? QString::fromLatin1(kNomePadrao) : dataset.objectName();
    EdtNome->setText(caminhoDoNome(nome.isEmpty() ? base : nome));

    // One entry per field in dataset order, each carrying its field index under kPapelCampo so the
    // choice survives reordering.
    for (int i = 0; i < dataset.quantidadeCampos(); ++i) {
        auto* item = new QListWidgetItem(dataset.campo(i).rotulo());
        item->setData(kPapelCampo, i);
        LstCampos->addItem(item);
    }
    aplicarBotoes();
}

void TfExport::exportar(db::Dataset& dataset) {
    // A closed dataset is reported and the dialog is never shown.
    if (!dataset.ativo()) {
        m_contexto.dialogos.erro(
            QStringLiteral("Não há dados para exportar: o conjunto de dados está fechado."));
        return;
    }
    prepararPara(dataset);
    m_contexto.executor.exibirModal(static_cast<QDialog&>(*this));
    // Cleared after the modal run so OK cannot reach a dataset the caller may have released.
    m_dataset = nullptr;
}

void TfExport::selecionarApos(QListWidget& lista, int indice) {
    lista.setFocus();
    if (lista.count() == 0) return;
    // Clamped to the list, e.g. index 5 in a list of 3 entries selects row 2.
    indice = std::clamp(indice, 0, lista.count() - 1);
    lista.setCurrentRow(indice, QItemSelectionModel::ClearAndSelect);
}

// primeiro is the first selected row; afterwards the entry that now occupies that row is selected.
// For example, with rows 1 and 3 of 5 selected, the three left behind get row 1 selected. With no
// selection, primeiro stays -1 and row 0 is used.
void TfExport::moverSelecionados(QListWidget& origem, QListWidget& destino) {
    int primeiro = -1;
    for (int i = 0; i < origem.count(); ++i) {
        if (origem.item(i)->isSelected()) {
            primeiro = i;
            break;
        }
    }
    // From the last selected to the first: several entries arrive in reverse order.
    for (int i = origem.count() - 1; i >= 0; --i) {
        if (origem.item(i)->isSelected()) {
            QListWidgetItem* item = origem.takeItem(i);
            item->setSelected(false);
            destino.addItem(item);
        }
    }
    selecionarApos(origem, std::max(primeiro, 0));
    aplicarBotoes();
}

// With doUltimo the entries are taken from the end, so the destination receives them in reverse
// order. BtnExcluirTodosClick uses this, while the include-all path keeps the order.
void TfExport::moverTodos(QListWidget& origem, QListWidget& destino, bool doUltimo) {
    while (origem.count() > 0) {
        QListWidgetItem* item = origem.takeItem(doUltimo ? origem.count() - 1 : 0);
        item->setSelected(false);
        destino.addItem(item);
    }
    // The source list is empty by now, so this only moves focus to it.
    selecionarApos(origem, 0);
    aplicarBotoes();
}

void TfExport::BtnIncluirClick() {
    moverSelecionados(*LstCampos, *LstExportar);
}
void TfExport::BtnIncluirTodosClick() {
    moverTodos(*LstCampos, *LstExportar, false);
}
void TfExport::BtnExcluirClick() {
    moverSelecionados(*LstExportar, *LstCampos);
}
void TfExport::BtnExcluirTodosClick() {
    moverTodos(*LstExportar, *LstCampos, true);
}

void TfExport::BtnBuscaArquivoClick() {
    const QString escolhido = m_contexto.dialogos.salvarArquivo(
        QStringLiteral("Exportar para arquivo CSV"), pastaExportacao(),
        QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    // A cancelled file dialog returns an empty name and the edit keeps its text.
    if (!escolhido.isEmpty()) EdtNome->setText(escolhido);
}

// The order of the chosen list is the order of the exported columns.
QList<int> TfExport::camposEscolhidos() const {
    QList<int> campos;
    for (int i = 0; i < LstExportar->count(); ++i)
        campos.append(LstExportar->item(i)->data(kPapelCampo).toInt());
    return campos;
}

exportacao::FormatoExportacao TfExport::formato() const {
    switch (destino()) {
        case Destino::Excel:
            return exportacao::FormatoExportacao::Xlsx;
        case Destino::Word:
            return exportacao::FormatoExportacao::Odt;
        case Destino::Csv:
            break;
    }
    return exportacao::FormatoExportacao::Csv;
}

ResultadoExportacao TfExport::exportarComProgresso(exportacao::EscritorExportacao& escritor,
                                                   const QList<int>& campos) {
    // While the rows are written the window stays responsive: the bar moves
    // and "&Cancelar" (or Escape, or closing the window) stops the export.
    QElapsedTimer desdeAtualizacao;
    int feitos = 0;
    AcompanhamentoExportacao acompanhamento;
    // A total of zero still gives the range 0..1, keeping the bar determinate.
    acompanhamento.aoContar = [this](int total) {
        BarraProgresso->setRange(0, std::max(total, 1));
        BarraProgresso->setValue(0);
    };
    acompanhamento.aoAvancar = [&](int n) {
        feitos = n;
        // The first call always updates because the timer is not yet started. After that the bar
        // moves and events are processed at most every kIntervaloProgressoMs, which is how clicks
        // on Cancelar reach m_cancelamentoPedido mid-export.
        if (!desdeAtualizacao.isValid() || desdeAtualizacao.elapsed() >= kIntervaloProgressoMs) {
            // Clamped in case more rows arrive than were counted.
            BarraProgresso->setValue(std::min(feitos, BarraProgresso->maximum()));
            QCoreApplication::processEvents();
            desdeAtualizacao.start();
        }
        // Returning false makes exportarDataset stop and return Cancelada.
        return !m_cancelamentoPedido;
    };
    // The guard disables the choice controls for the call and restores them even when
    // exportarDataset throws.
    EmExportacao emExportacao(*this);
    const ResultadoExportacao resultado =
        exportarDataset(*m_dataset, campos, escritor, acompanhamento);
    // Shows the last count, which throttled updates may have skipped.
    BarraProgresso->setValue(std::min(feitos, BarraProgresso->maximum()));
    return resultado;
}

void TfExport::BtnCancelarClick() {
    if (m_exportando) {
        m_cancelamentoPedido = true;
    } else {
        reject();
    }
}

void TfExport::reject() {
    // Escape and the window's close button stop a running export instead of
    // closing the window under it.
    if (m_exportando) {
        m_cancelamentoPedido = true;
        return;
    }
    QDialog::reject();
}

// The cancel flag is reset so a cancellation of an earlier run does not stop this one.
TfExport::EmExportacao::EmExportacao(TfExport& janela) : m_janela(janela) {
    m_janela.m_exportando = true;
    m_janela.m_cancelamentoPedido = false;
    for (QWidget* w : m_janela.controlesDeEscolha()) w->setEnabled(false);
}

TfExport::EmExportacao::~EmExportacao() {
    m_janela.m_exportando = false;
    for (QWidget* w : m_janela.controlesDeEscolha()) w->setEnabled(true);
    // Re-enabling turned every move button and OK back on; aplicarBotoes disables those whose list
    // is empty again.
    m_janela.aplicarBotoes();
}

QList<QWidget*> TfExport::controlesDeEscolha() const {
    return {RgTipoArquivo,   LstCampos, LstExportar,     BtnIncluir,   BtnIncluirTodos, BtnExcluir,
            BtnExcluirTodos, EdtNome,   BtnBuscaArquivo, ChkNovaPasta, EdtSeparador,    BtnOK};
}

void TfExport::BtnOKClick() {
    // Ignored without an attached dataset or while an export runs, since processEvents during a
    // run could otherwise deliver a second OK.
    if (!m_dataset || m_exportando) return;
    const QList<int> campos = camposEscolhidos();
    if (campos.isEmpty()) return;
    const QString nome = EdtNome->text().trimmed();
    if (nome.isEmpty()) {
        m_contexto.dialogos.aviso(destino() == Destino::Word
                                      ? QStringLiteral("Informe o título do documento.")
                                      : QStringLiteral("Informe o nome do arquivo."));
        EdtNome->setFocus();
        return;
    }

    DestinoExportacao alvo;
    alvo.formato = formato();
    // The name typed without an extension becomes a full path carrying the format's extension.
    alvo.caminho = exportacao::comExtensao(caminhoDoNome(nome), alvo.formato);
    // Checked: a new file each time; unchecked: the file of the same name is
    // replaced. The CSV text always replaces it.
    if (alvo.formato != exportacao::FormatoExportacao::Csv && ChkNovaPasta->isChecked()) {
        alvo.caminho = exportacao::nomeArquivoLivre(alvo.caminho);
    }
    // The file name, not the typed text, becomes the title; only the ODT writer uses it.
    alvo.titulo = QFileInfo(alvo.caminho).fileName();
    alvo.separador = EdtSeparador->text();

    // Stays empty when an error was shown. An empty optional compares unequal to Concluida and
    // unequal to Cancelada, so the error path only resets the bar and returns, with no second
    // message.
    std::optional<ResultadoExportacao> resultado;
    try {
        auto escritor = criarEscritor(alvo);
        resultado = exportarComProgresso(*escritor, campos);
    } catch (const exportacao::ErroExportacao& e) {
        m_contexto.dialogos.erro(e.mensagem());
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erro(e.mensagem());
    }
    if (resultado != ResultadoExportacao::Concluida) {
        BarraProgresso->setValue(0);
        if (resultado == ResultadoExportacao::Cancelada) {
            m_contexto.dialogos.informacao(
                QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado."));
        }
        return;
    }

    // The dialog is accepted before the success message, so its result is Accepted whatever
    // follows.
    m_arquivoGerado = alvo.caminho;
    accept();
    m_contexto.dialogos.informacao(QStringLiteral("O ARQUIVO: ") + alvo.caminho +
                                   QStringLiteral(" FOI CRIADO COM SUCESSO."));
    // Only .odt documents are opened automatically, and only when an opener is set; a failure to
    // open is a warning, not an error.
    if (alvo.formato == exportacao::FormatoExportacao::Odt && m_abertura &&
        !m_abertura(alvo.caminho)) {
        m_contexto.dialogos.aviso(QStringLiteral("Não foi possível abrir o documento ") +
                                  alvo.caminho +
                                  QStringLiteral(" com o programa padrão do computador."));
    }
}

}  // namespace rh::framework
