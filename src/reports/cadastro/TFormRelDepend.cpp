#include "reports/cadastro/TFormRelDepend.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "nucleo/esquema/CodigosCentrais.h"
#include "platform/ui/Dialogos.h"
#include "reports/etiquetas/GrupoMesNascimento.h"
#include "reports/etiquetas/GrupoTipoEtiqueta.h"

namespace rh::reports {

// The view is named as the servants' view, so the filter's conditions and
// its view of servants with the pension institutors apply to it unchanged.
const QString TFormRelDepend::kSqlRelacao =
    QStringLiteral("SELECT * FROM VORK_VW_DEPENDENTES VORK_VW_SERVIDORES WHERE 0=0");
// One label per servant with dependents: grouped rather than DISTINCT, so
// the rows can follow the alphabetical order (the server refuses that order
// with DISTINCT), and by registration number, so two namesakes at one
// address still get a label each.
const QString TFormRelDepend::kSqlEtiquetas = QStringLiteral(
    "SELECT NUMMATRIC,NOME,ENDERECO,BAIRRO,CIDADE,ESTADO,CEP FROM VORK_VW_DEPENDENTES "
    "VORK_VW_SERVIDORES WHERE 0=0");
const QString TFormRelDepend::kTodos = QStringLiteral("<< TODOS >>");

namespace {

const QString kTitulo = QStringLiteral("RELATÓRIO DE DEPENDENTES");
const QString kSemTipo = QStringLiteral("SELECIONAR O TIPO DO RELATÓRIO");
const QString kAgrupamentoEtiquetas =
    QStringLiteral(" GROUP BY NUMMATRIC,NOME,ENDERECO,BAIRRO,CIDADE,ESTADO,CEP");
// The dependents of a servant stay together under their servant even when
// two servants have the same name; within the servant, by birth date.
const QString kOrdemRelacao = QStringLiteral(", NUMMATRIC, DATANASCIMENTO");

std::unique_ptr<MolduraRelatorio> relacaoDependentes() {
    using P = PecaFaixa;
    OpcoesMoldura o;
    o.nome = kTitulo;
    o.tamanhoFonte = 8;
    o.colunas = {ColunaMoldura::de(QStringLiteral("NOME DO DEPENDENTE"),
                                   QStringLiteral("NOMEDEPENDENTE"), 85),
                 ColunaMoldura::de(QStringLiteral("DT.NASC."), QStringLiteral("DATANASCIMENTO"), 20,
                                   QStringLiteral("dd/mm/yyyy")),
                 ColunaMoldura::de(QStringLiteral("DEP.IR"), QStringLiteral("DEPIMPOSTORENDA"), 15),
                 ColunaMoldura::de(QStringLiteral("GRAU"), QStringLiteral("GRAU"), 30)};
    o.grupos = {
        {QStringLiteral("GrupoServidor"),
         QStringLiteral("NUMMATRIC"),
         {P::texto(QStringLiteral("Servidor:"), 16), P::campo(QStringLiteral("NOME"), 85),
          P::texto(QStringLiteral("Matrícula:"), 18), P::campo(QStringLiteral("NUMMATRIC"), 22),
          P::texto(QStringLiteral("Idade:"), 12), P::campo(QStringLiteral("IDADE"), 12)},
         {},
         false,
         false}};
    return std::make_unique<MolduraRelatorio>(o);
}

}  // namespace

TFormRelDepend::TFormRelDepend(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_relacao(relacaoDependentes()) {
    setWindowTitle(QStringLiteral("Relatório de Dependentes"));
    resize(536, 584);
    Query.defineSql(kSqlRelacao);

    auto* linha = new QHBoxLayout;
    auto* grupoTipos = new QGroupBox(QStringLiteral("Tipo do Relatório"), this);
    auto* layoutTipos = new QVBoxLayout(grupoTipos);
    m_tipos = new QButtonGroup(this);
    const QStringList tipos = {QStringLiteral("Relação de Dependentes"),
                               QStringLiteral("Etiquetas de endereço do titular")};
    for (int i = 0; i < tipos.size(); ++i) {
        auto* b = new QRadioButton(tipos.at(i), grupoTipos);
        m_tipos->addButton(b, i);
        layoutTipos->addWidget(b);
    }
    linha->addWidget(grupoTipos);
    m_etiquetas = new GrupoTipoEtiqueta(QStringLiteral("Etiquetas de endereço do titular"), this);
    m_etiquetas->setEnabled(false);
    linha->addWidget(m_etiquetas);
    areaExtra().addLayout(linha);

    auto* linha2 = new QHBoxLayout;
    auto* grupoParentesco = new QGroupBox(this);
    auto* formParentesco = new QFormLayout(grupoParentesco);
    m_parentesco = new QComboBox(grupoParentesco);
    m_parentesco->addItem(kTodos);
    for (const auto& grau : nucleo::grausParentesco())
        m_parentesco->addItem(grau.descricao, grau.codigo);
    formParentesco->addRow(QStringLiteral("Parentesco:"), m_parentesco);
    linha2->addWidget(grupoParentesco);
    m_meses = new GrupoMesNascimento(this);
    linha2->addWidget(m_meses);
    areaExtra().addLayout(linha2);

    connect(m_tipos, &QButtonGroup::idToggled, this, [this] { tipoMudou(); });
}

TFormRelDepend::~TFormRelDepend() = default;

void TFormRelDepend::escolherTipo(Tipo tipo) {
    m_tipos->button(int(tipo))->setChecked(true);
}

void TFormRelDepend::tipoMudou() {
    m_etiquetas->setEnabled(m_tipos->checkedId() == Etiquetas);
}

void TFormRelDepend::executar(Destino destino) {
    const int tipo = m_tipos->checkedId();
    if (tipo < 0) {
        m_contexto.dialogos.aviso(kSemTipo);
        m_tipos->button(Relacao)->setFocus();
        return;
    }
    const bool relacao = tipo == Relacao;

    // Statement, ordering and condition are rebuilt from the choices at
    // every run, so a run never inherits the previous one's.
    const QString sql = relacao ? kSqlRelacao : kSqlEtiquetas;
    Query.defineSql(sql);
    sqlORIG = FiltroRelatorio::comMarcadores(sql);
    OrderBy = relacao ? kOrdemRelacao : QString();
    GroupBy = relacao ? QString() : kAgrupamentoEtiquetas;
    Where.clear();
    ParametrosWhere.clear();
    // The relationship comes from the fixed list, bound as a parameter.
    if (relacao && m_parentesco->currentIndex() > 0) {
        Where = QStringLiteral(" AND GRAUPARENTESCO = :GRAUPARENTESCO");
        ParametrosWhere.insert(QStringLiteral("GRAUPARENTESCO"), m_parentesco->currentData());
    }
    if (!m_meses->acrescentarCondicao(Where, ParametrosWhere, m_contexto.dialogos)) return;

    // The labels follow the names alone; the ordering shown comes back after the run.
    QComboBox& ordem = comboOrdem();
    const QString ordemAnterior = ordem.currentText();
    if (!relacao) ordem.setEditText(kOrdemNome);
    struct Restaurar {
        QComboBox& ordem;
        QString texto;
        ~Restaurar() { ordem.setEditText(texto); }
    } restaurar{ordem, ordemAnterior};

    if (destino == Destino::Imprimir) {
        if (relacao) {
            prepararMoldura(*m_relacao, kTitulo);
        } else {
            ppReport = &m_etiquetas->relatorioEscolhido();
            ppLabelCategoriaX = ppLabelSituacaoX = ppLabelSexoX = nullptr;
        }
    }
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
