/*
 * Builds a standalone window that lists the servants assigned to each sector. All four layouts are
 * built up front, together with two radio groups and a sector lookup. One group picks the emission
 * (every sector or one), the other picks the layout. Printing and exporting both compose the
 * statement in prepararConsulta and open the rows with abrirLinhas. Printing then shows the frame
 * whose index is the checked layout. A session that is not an administrator's only sees its own
 * campus's sectors. Closing the window closes both the query and the shared sector dataset.
 */
#include "reports/cadastro/TFormRelLotacoes.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

namespace {

using Peca = PecaFaixa;
// Display format given to the date columns of Modelo1.
const QString kData = QStringLiteral("dd/mm/yyyy");

// Column titles carry accents and are read as UTF-8; field names are plain and are read as
// Latin-1.
ColunaMoldura col(const char* titulo, const char* campo, double largura,
                  const QString& formato = {}) {
    return ColunaMoldura::de(QString::fromUtf8(titulo), QString::fromLatin1(campo), largura,
                             formato);
}

// Every layout starts from the same base: landscape, fixed heading texts, no filter captions, font
// size 7.5, and one group keyed on NOMESETOR. The switch then adds to or overrides that base.
std::unique_ptr<MolduraRelatorio> montarModelo(TFormRelLotacoes::Modelo m) {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELATÓRIO DE LOTAÇÕES");
    o.cabecalho = CabecalhoMoldura::TextosFixos;
    o.legendasFiltro = false;
    o.orientacao = relatorio::Orientacao::Paisagem;
    o.tamanhoFonte = 7.5;
    // prepararConsulta orders the rows by NOMESETOR first, so each sector's rows arrive together
    // under this group.
    GrupoMoldura setor{
        QStringLiteral("GrupoSetor"),
        QStringLiteral("NOMESETOR"),
        {Peca::texto(QStringLiteral("SETOR:"), 13), Peca::campo(QStringLiteral("NOMESETOR"), 140)},
        {},
        false,
        false};
    switch (m) {
        // Modelo1 appends room and extension to the sector heading and prints nine columns, with
        // the lotação and admission dates in dd/mm/yyyy.
        case TFormRelLotacoes::Modelo1:
            setor.cabecalho << Peca::texto(QStringLiteral("SALA:"), 11)
                            << Peca::campo(QStringLiteral("SALA"), 30, false)
                            << Peca::texto(QStringLiteral("RAMAL:"), 13)
                            << Peca::campo(QStringLiteral("RAMAL"), 30, false);
            o.colunas = {ColunaMoldura::ordem(12, QStringLiteral("ORDEM")),
                         col("NOME DO SERVIDOR", "NOMESERVIDOR", 70),
                         col("MATRÍCULA", "MATRICULA", 18),
                         col("DT. LOTAÇÃO", "DATAINICIO", 18, kData),
                         col("Nº PORTARIA", "NRPORTARIA", 20),
                         col("CPF", "CPF", 22),
                         col("DT. ADMISSÃO", "DTADMISSAO", 20, kData),
                         col("RG", "IDENTIDADE", 22),
                         col("ORG.EXPEDIDOR", "ORGAOEMISSOR", 23)};
            break;
        // Modelo2 has its own name and shrinks the font to 6.5 so that ten address and document
        // columns fit; it has no order column.
        case TFormRelLotacoes::Modelo2:
            o.nome = QStringLiteral("RELATÓRIO DE LOTAÇÕES DETALHADO");
            o.tamanhoFonte = 6.5;
            o.colunas = {col("Nome do Servidor", "NOMESERVIDOR", 50),
                         col("Endereço", "ENDERECO", 45),
                         col("Bairro", "BAIRRO", 25),
                         col("Cidade", "CIDADE", 25),
                         col("UF", "ESTADO", 6),
                         col("CEP", "CEP", 14),
                         col("Telefone", "TELEFONE", 20),
                         col("RG", "IDENTIDADE", 20),
                         col("Orgão Exp.", "ORGAOEMISSOR", 16),
                         col("CPF", "CPF", 19)};
            break;
        // Modelo3 is the only portrait layout: order, name and registration number.
        case TFormRelLotacoes::Modelo3:
            o.orientacao = relatorio::Orientacao::Retrato;
            o.tamanhoFonte = 8;
            o.colunas = {ColunaMoldura::ordem(12, QStringLiteral("ORDEM")),
                         col("NOME DO SERVIDOR", "NOMESERVIDOR", 120),
                         col("MATRÍCULA", "MATRICULA", 25)};
            break;
        // Email turns off titulosNaPagina and sets titulosColunas on the sector group.
        case TFormRelLotacoes::Email:
            o.titulosNaPagina = false;
            setor.titulosColunas = true;
            o.colunas = {col("NOME DO SERVIDOR", "NOMESERVIDOR", 80),
                         col("MATRÍCULA", "MATRICULA", 20),
                         ColunaMoldura::ordem(14, QStringLiteral("ORDEM")),
                         col("EMAIL 1", "EMAIL", 80), col("EMAIL 2", "EMAIL_ALTERNATIVO", 80)};
            break;
    }
    // The group is assigned after the switch, so the heading pieces and flag set by the cases are
    // included.
    o.grupos = {setor};
    return std::make_unique<MolduraRelatorio>(o);
}

// Button ids are the list positions 0..n-1, so they equal the Emissao and Modelo enum values. The
// QButtonGroup is parented to the window, not the box, because it is not a widget. nomes must not
// be empty, since button 0 is checked.
QButtonGroup* grupoRadios(const QString& titulo, const QStringList& nomes, QVBoxLayout& onde,
                          QWidget* pai) {
    auto* caixa = new QGroupBox(titulo, pai);
    auto* linha = new QHBoxLayout(caixa);
    auto* grupo = new QButtonGroup(pai);
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new QRadioButton(nomes.at(i), caixa);
        grupo->addButton(b, i);
        linha->addWidget(b);
    }
    // Once one button of the exclusive group is checked, checkedId stays inside 0..n-1. imprimir
    // relies on this when it indexes m_relatorios.
    grupo->button(0)->setChecked(true);
    onde.addWidget(caixa);
    return grupo;
}

}  // namespace

TFormRelLotacoes::TFormRelLotacoes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : JanelaRelatorioAvulso(contexto, parent) {
    setWindowTitle(QStringLiteral("RELATÓRIO DE LOTAÇÕES"));
    // The loop relies on Modelo1..Email being 0..3, which matches the four slots of m_relatorios.
    for (int m = Modelo1; m <= Email; ++m) m_relatorios.at(m) = montarModelo(Modelo(m));
    const QStringList fixos = {QStringLiteral("MINISTÉRIO DA EDUCAÇÃO"),
                               QStringLiteral("SECRETARIA DE EDUCAÇÃO MÉDIA E TECNOLÓGICA"),
                               contexto.configuracao.textos.nomeOrganizacao,
                               contexto.configuracao.textos.tituloDepartamento};
    // All four frames get the same texts and logo here, so switching layouts needs no further
    // setup.
    for (auto& r : m_relatorios) {
        r->defineTextosFixos(fixos);
        r->aplicarLogotipo(contexto.dm.logotipo());
    }

    m_emissao =
        grupoRadios(QStringLiteral("TIPO DE EMISSÃO"),
                    {QStringLiteral("Geral"), QStringLiteral("Por Setor")}, areaControles(), this);
    auto* linhaSetor = new QHBoxLayout;
    m_rotuloSetor = new QLabel(QStringLiteral("Setor"), this);
    m_setor = new ui::ComboLista(this);
    m_rotuloSetor->setBuddy(m_setor);
    linhaSetor->addWidget(m_rotuloSetor);
    linhaSetor->addWidget(m_setor, 1);
    areaControles().addLayout(linhaSetor);
    m_modelos = grupoRadios(QStringLiteral("TIPO DE RELATÓRIO"),
                            {QStringLiteral("Modelo 1"), QStringLiteral("Modelo 2"),
                             QStringLiteral("Modelo 3"), QStringLiteral("Email")},
                            areaControles(), this);
    m_imprimir = adicionarBotao(QStringLiteral("Imprimir "), [this] { imprimir(); });
    m_exportar = adicionarBotao(QStringLiteral("EXPORTAR"), [this] { exportarLinhas(); });
    m_fechar = adicionarBotao(QStringLiteral("Fechar "), [this] { fechar(); });

    // The sector lookup shows only for "Por Setor".
    const auto mostrarSetor = [this] {
        const bool porSetor = m_emissao->checkedId() == PorSetor;
        m_rotuloSetor->setVisible(porSetor);
        m_setor->setVisible(porSetor);
    };
    // Called once by hand so that the initial state (Geral, lookup hidden) matches the radios
    // before any signal fires.
    mostrarSetor();
    connect(m_emissao, &QButtonGroup::idToggled, this, mostrarSetor);

    // QSetores lives on the shared data module; it is opened only when not already active. On a
    // database error the user is told and the combo stays empty, but the window still opens.
    try {
        if (!contexto.dm.QSetores.ativo()) contexto.dm.abrirSetores(contexto.sessao);
        m_setor->defineLista(contexto.dm.QSetores, QStringLiteral("CODSETOR"),
                             QStringLiteral("DESCRICAO"));
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler a lista de setores."),
                                      e);
    }
}

TFormRelLotacoes::~TFormRelLotacoes() = default;

// The statements of the two emissions, sectors and names in alphabetical order.
bool TFormRelLotacoes::prepararConsulta() {
    const db::Dialeto& dialeto = Query.conexao().dialeto();
    // The dialect supplies each database's alphabetical-ordering expression, so the order is
    // sector name, then servant name.
    const QString ordem = QStringLiteral(" ORDER BY ") +
                          dialeto.ordemAlfabetica(QStringLiteral("NOMESETOR")) + QLatin1Char(',') +
                          dialeto.ordemAlfabetica(QStringLiteral("NOMESERVIDOR"));
    // The query is closed before its statement and parameters are replaced.
    Query.fechar();
    // A profile other than "A" lists the assignments of its campus's sectors.
    const bool daUnidade = !m_contexto.sessao.administrador();
    // The leading space of this condition makes " AND" + unidade and " WHERE" + unidade read as
    // single-spaced SQL.
    const QString unidade = QStringLiteral(
        " CODSETOR IN (SELECT CODSETOR FROM VORK_SETORES WHERE CODUNIDADE = "
        ":CODUNIDADE)");
    // Example: a non-administrator choosing one sector gets "select * from RECH_VW_LOTACOES WHERE
    // CODSETOR=:CODSETOR AND CODSETOR IN (…)" followed by the ORDER BY. An administrator choosing
    // Geral gets the bare select followed by the ORDER BY.
    if (m_emissao->checkedId() == PorSetor) {
        const QVariant setor = m_setor->chave();
        // A null key means no sector is picked. Focus moves to the lookup so the user can choose
        // one, and nothing is opened.
        if (setor.isNull()) {
            m_contexto.dialogos.informacao(QStringLiteral("Escolha o setor."));
            m_setor->setFocus();
            return false;
        }
        Query.defineSql(QStringLiteral("select * from RECH_VW_LOTACOES WHERE CODSETOR=:CODSETOR") +
                        (daUnidade ? QStringLiteral(" AND") + unidade : QString()) + ordem);
        Query.defineParametro(QStringLiteral("CODSETOR"), setor);
    } else {
        Query.defineSql(QStringLiteral("select * from RECH_VW_LOTACOES") +
                        (daUnidade ? QStringLiteral(" WHERE") + unidade : QString()) + ordem);
    }
    // CODUNIDADE is bound after either statement is set, because both branches use the same
    // condition.
    if (daUnidade)
        Query.defineParametro(QStringLiteral("CODUNIDADE"), m_contexto.sessao.CodUnidade);
    return true;
}

void TFormRelLotacoes::imprimir() {
    // Stops when the statement is refused or the rows do not open; no frame is shown then.
    if (!prepararConsulta() || !abrirLinhas()) return;
    const int m = m_modelos->checkedId();
    MolduraRelatorio& moldura = *m_relatorios.at(m);
    // The same two titles montarModelo gave the frames: the detailed one for Modelo2, the plain
    // one for the rest.
    moldura.defineTitulo(m == Modelo2 ? QStringLiteral("RELATÓRIO DE LOTAÇÕES DETALHADO")
                                      : QStringLiteral("RELATÓRIO DE LOTAÇÕES"));
    mostrar(moldura, moldura.relatorio().nome());
}

void TFormRelLotacoes::exportarLinhas() {
    if (prepararConsulta() && abrirLinhas()) exportar();
}

// The shared sector dataset is closed as well; the constructor reopens it whenever it finds it
// inactive.
void TFormRelLotacoes::fechar() {
    Query.fechar();
    m_contexto.dm.QSetores.fechar();
    close();
}

}  // namespace rh::reports
