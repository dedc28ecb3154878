/*
 * Pendular-label window: below the filter it shows a choice of two label forms and five value
 * boxes that the choice fills in. A run executes the base filter, reads the five boxes into a
 * LayoutPendular, gives that layout to the pendular report and prints it. Choosing a form, by a
 * click or through escolherFornecedor, overwrites all five boxes; the user may edit them
 * afterwards.
 */
#include "reports/etiquetas/TFrmRelEtqPendular.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

namespace {

// The values each label form fills in: left shift, lines 1 to 3, top margin.
struct ValoresFornecedor {
    // The fields hold decimal text that is put into the boxes as it is; lerLayout converts it
    // later.
    const char* esquerda;
    const char* linha1;
    const char* linha2;
    const char* linha3;
    const char* margem;
};
// Rows are indexed by Fornecedor, so their order must stay Telos then Outro.
const ValoresFornecedor kValores[] = {
    {"2", "24", "83", "100", "0"},  // Telos
    {"0", "24", "59", "83", "18"},  // Outro
};

QLineEdit* caixaValor(QWidget* pai) {
    auto* caixa = new QLineEdit(pai);
    // Typed keys: the minus sign and the digits (Backspace and Enter act as usual).
    caixa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]*")), caixa));
    return caixa;
}

}  // namespace

TFrmRelEtqPendular::TFrmRelEtqPendular(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterEtiquetas(contexto,
                       {QStringLiteral("Imprime Etiqueta Pendular"), QSize(540, 544),
                        QStringLiteral("select NOME\nfrom VORK_VW_SERVIDORES where 0 = 0")},
                       parent) {
    auto* painel = new QGroupBox(QStringLiteral("Formulário de Etiqueta:"), this);
    auto* linha = new QHBoxLayout(painel);

    auto* grupoTipo = new QGroupBox(QStringLiteral("Selecione o tipo:"), painel);
    auto* layoutTipo = new QVBoxLayout(grupoTipo);
    m_fornecedor = new QButtonGroup(this);
    for (const QString& nome : {QStringLiteral("Telos"), QStringLiteral("Outro")}) {
        auto* b = new QRadioButton(nome, grupoTipo);
        // The id is the button count before adding, so it comes out as 0 for Telos and 1 for
        // Outro, matching Fornecedor.
        m_fornecedor->addButton(b, m_fornecedor->buttons().size());
        layoutTipo->addWidget(b);
    }
    linha->addWidget(grupoTipo);

    auto* alturas = new QGroupBox(QStringLiteral("Configurar altura:"), painel);
    auto* formAlturas = new QFormLayout(alturas);
    m_linha1 = caixaValor(alturas);
    m_linha2 = caixaValor(alturas);
    m_linha3 = caixaValor(alturas);
    formAlturas->addRow(QStringLiteral("1ª Linha:"), m_linha1);
    formAlturas->addRow(QStringLiteral("2ª Linha:"), m_linha2);
    formAlturas->addRow(QStringLiteral("3ª Linha:"), m_linha3);
    linha->addWidget(alturas);

    auto* outras = new QGroupBox(QStringLiteral("Outras configurações:"), painel);
    auto* formOutras = new QFormLayout(outras);
    m_esquerda = caixaValor(outras);
    m_margem = caixaValor(outras);
    formOutras->addRow(QStringLiteral("Posição esquerda dos nomes:"), m_esquerda);
    formOutras->addRow(QStringLiteral("Tamanho margem superior:"), m_margem);
    linha->addWidget(outras);
    areaExtra().addWidget(painel);

    // idClicked fires only on user clicks, not on setChecked.
    connect(m_fornecedor, &QButtonGroup::idClicked, this, &TFrmRelEtqPendular::fornecedorEscolhido);
    // This checks Telos and fills the boxes with its values when the window opens.
    escolherFornecedor(Telos);
}

TFrmRelEtqPendular::~TFrmRelEtqPendular() = default;

void TFrmRelEtqPendular::escolherFornecedor(Fornecedor fornecedor) {
    m_fornecedor->button(int(fornecedor))->setChecked(true);
    // This is called directly because setChecked does not emit idClicked.
    fornecedorEscolhido(int(fornecedor));
}

void TFrmRelEtqPendular::fornecedorEscolhido(int fornecedor) {
    // Ids outside the table, such as -1, leave the boxes unchanged.
    if (fornecedor < 0 || fornecedor > Outro) return;
    const ValoresFornecedor& v = kValores[fornecedor];
    m_esquerda->setText(QString::fromLatin1(v.esquerda));
    m_linha1->setText(QString::fromLatin1(v.linha1));
    m_linha2->setText(QString::fromLatin1(v.linha2));
    m_linha3->setText(QString::fromLatin1(v.linha3));
    m_margem->setText(QString::fromLatin1(v.margem));
}

bool TFrmRelEtqPendular::lerLayout(LayoutPendular& layout) {
    // The fields are checked in this order, and the first bad one decides the message and the
    // focus.
    const struct {
        QLineEdit* caixa;
        int* valor;
        const char* mensagem;
    } campos[] = {
        {m_esquerda, &layout.deslocamentoEsquerda, "Posição esquerda dos nomes inválida!"},
        {m_linha1, &layout.linha1, "Valor altura 1ª linha inválida!"},
        {m_linha2, &layout.linha2, "Valor altura 2ª linha inválida!"},
        {m_linha3, &layout.linha3, "Valor altura 3ª linha inválida!"},
        {m_margem, &layout.margemSuperior, "Tamanho margem superior inválida!"},
    };
    for (const auto& c : campos) {
        bool numero = false;
        *c.valor = c.caixa->text().trimmed().toInt(&numero);
        if (!numero) {
            m_contexto.dialogos.aviso(QString::fromUtf8(c.mensagem));
            c.caixa->setFocus();
            return false;
        }
    }
    return true;
}

void TFrmRelEtqPendular::executar(Destino destino) {
    // The filter runs first: it exports, or just reads the rows (no report
    // of its own), and says when nothing matches; the labels print anyway.
    TMasterRelatorio::executar(destino);
    // Nothing prints when linhasLidas() is false.
    if (!linhasLidas()) return;
    LayoutPendular layout;
    if (!lerLayout(layout)) return;
    // The layout must be set before printing, because the report's start event reads it and
    // defineLayout also sets the top margin.
    m_etiquetas.defineLayout(layout);
    imprimirRelatorio(m_etiquetas.relatorio());
}

}  // namespace rh::reports
