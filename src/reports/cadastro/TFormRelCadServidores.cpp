/*
 * Lists servants from the VORK_VW_SERVIDORES view in one of six layouts chosen by radio buttons,
 * with an optional page break per campus. The constructor builds five frames. "Relação Resumida"
 * and "Relação c/assinatura" share the short-list frame and differ only in a signature title and
 * line, shown or hidden per run. executar() picks the frame by the checked button's id, sets its
 * campus group and, with the break on, an ORDER BY that starts with the campus. It then fills the
 * title and hands over to the base run. Exporting skips all of this. A breaking run blanks the
 * ordering combo, and a guard restores it when executar() leaves.
 */
#include "reports/cadastro/TFormRelCadServidores.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/relatorio/Banda.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

using relatorio::Alinhamento;
using relatorio::Orientacao;

// The always-true "where 0 = 0" gives any conditions appended later a where clause to follow.
const QString TFormRelCadServidores::kSqlBase = QStringLiteral(
    "select NUMMATRIC, NOME, AGENCIA, BAIRRO, BANCO, CARGAHORARIA, CATEGORIASERVIDOR, CATEG, CEP, "
    "CELULAR, CIDADE, "
    "CIDADENASC, CONTA, CONJUGE, CPF, DESCRCARGO, DTNASC, DTEMISSAO, DTADMISSAO, "
    "DTADM_SERVPUBL_FED, DATACASAMENTO, "
    "ENDERECO, EMAIL, EMAIL_ALTERNATIVO, ESCOLARIDADE, ESTADONASC, ESTADO, ESTADOCIVIL, FONERES, "
    "IDADE , IDENTIDADE, "
    "ORGAOEMISSOR, NACIONALIDADE, NOMEPAIS, NOMESETOR, MAE, PAI, PISPASEP, CERTMILITAR, "
    "TITELEITOR, "
    "DTEMISTITELEITORAL, ZONAELEITORAL, SECAOELEITORAL, DEDICEXCLUSIVA, SEXO, SITUACAO, "
    "SITUACAOSERVIDOR, "
    "TIPOSANGUINEO, UNIDADE, CLASSE, PADRAO, NIVEL from VORK_VW_SERVIDORES where 0 = 0");

namespace {

// Format of the admission-date columns in the classes and complete layouts.
const QString kDataBr = QStringLiteral("dd/mm/yyyy");

// Builds a data column. The trailing false is the flag that ord() sets to true, together with no
// field name and right alignment.
ColunaMoldura col(const char* titulo, const char* campo, double largura,
                  Alinhamento alinhamento = Alinhamento::Esquerda, const QString& formato = {}) {
    return {QString::fromUtf8(titulo),
            QString::fromLatin1(campo),
            largura,
            alinhamento,
            formato,
            false};
}
ColunaMoldura ord(double largura) {
    return {QStringLiteral("ORD"), {}, largura, Alinhamento::Direita, {}, true};
}

std::unique_ptr<MolduraRelatorio> classes() {
    // Eighteen columns filling the 190 mm of a portrait page: small type,
    // narrow gaps. Codes, phones and dates keep one line; names and
    // addresses wrap within their row; places and situations are wide enough
    // for their longest words ("SACRAMENTA", "PARAGOMINAS", "REDISTRIBUÍDO").
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELAÇÃO DE SERVIDORES");
    o.tamanhoFonte = 5;
    o.espaco = 0.6;
    o.grupoUnidade = true;
    // The widths add to 179.8 and seventeen gaps of 0.6 add 10.2, together exactly the 190 of the
    // page. A wider column needs another one narrowed by the same amount.
    o.colunas = {ord(5),
                 col("NOME DO SERVIDOR", "NOME", 19.5),
                 col("SIAPE", "NUMMATRIC", 7.5),
                 col("ENDEREÇO", "ENDERECO", 16.5),
                 col("BAIRRO", "BAIRRO", 12.4),
                 col("CIDADE", "CIDADE", 14.4),
                 col("UF", "ESTADO", 3.5),
                 col("CEP", "CEP", 8.7),
                 col("TELEFONE", "FONERES", 12.3),
                 col("CAR", "CATEG", 6.1),
                 col("C.H.", "CARGAHORARIA", 8.9),
                 col("DT.ADMIS", "DTADMISSAO", 9, Alinhamento::Esquerda, kDataBr),
                 col("CPF", "CPF", 10.9),
                 col("UNIDADE", "UNIDADE", 10.8),
                 col("SITUAÇÃO", "SITUACAOSERVIDOR", 14.1),
                 col("CLASSE", "CLASSE", 7.3),
                 col("NÍVEL", "NIVEL", 5.4),
                 col("PADRÃO", "PADRAO", 7.5)};
    return std::make_unique<MolduraRelatorio>(o);
}

// The classes layout without class, level and step, on a landscape page with larger type; its
// widths add to 263.
std::unique_ptr<MolduraRelatorio> completo() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELAÇÃO DE SERVIDORES");
    o.orientacao = Orientacao::Paisagem;
    o.tamanhoFonte = 6.5;
    o.grupoUnidade = true;
    o.colunas = {ord(7),
                 col("NOME DO SERVIDOR", "NOME", 42),
                 col("SIAPE", "NUMMATRIC", 12),
                 col("ENDEREÇO", "ENDERECO", 38),
                 col("BAIRRO", "BAIRRO", 21),
                 col("CIDADE", "CIDADE", 20),
                 col("UF", "ESTADO", 5),
                 col("CEP", "CEP", 13),
                 col("TELEFONE", "FONERES", 17),
                 col("CAR", "CATEG", 8),
                 col("C.H.", "CARGAHORARIA", 13),
                 col("DT.ADMIS", "DTADMISSAO", 14, Alinhamento::Esquerda, kDataBr),
                 col("CPF", "CPF", 15),
                 col("UNIDADE", "UNIDADE", 16),
                 col("SITUAÇÃO", "SITUACAOSERVIDOR", 22)};
    return std::make_unique<MolduraRelatorio>(o);
}

// Shared by the short list and the list with signature. The fourth column has an empty field and
// carries no data: it is the signature column, whose title and line executar() shows only for
// ComAssinatura.
std::unique_ptr<MolduraRelatorio> resumido() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELAÇÃO DE SERVIDORES");
    o.tamanhoFonte = 8;
    o.grupoUnidade = true;
    o.colunas = {ord(10), col("NOME DO SERVIDOR", "NOME", 95), col("MATRÍCULA", "NUMMATRIC", 20),
                 col("ASSINATURA", "", 60)};
    return std::make_unique<MolduraRelatorio>(o);
}

std::unique_ptr<MolduraRelatorio> email() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELAÇÃO DE EMAIL");
    o.orientacao = Orientacao::Paisagem;
    o.tamanhoFonte = 8;
    o.grupoUnidade = true;
    o.colunas = {ord(10), col("NOME DO SERVIDOR", "NOME", 90), col("MATRÍCULA", "NUMMATRIC", 22),
                 col("EMAIL CORPORATIVO", "EMAIL", 75),
                 col("EMAIL ALTERNATIVO", "EMAIL_ALTERNATIVO", 75)};
    return std::make_unique<MolduraRelatorio>(o);
}

// The third and fourth columns come from NUMMATRIC and CARGAHORARIA; with the break on, executar()
// also sorts by CARGAHORARIA within each campus.
std::unique_ptr<MolduraRelatorio> carga() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELATÓRIO DE CARGA HORÁRIA");
    o.tamanhoFonte = 8;
    o.grupoUnidade = true;
    o.colunas = {ord(10), col("NOME DO SERVIDOR", "NOME", 110), col("MATRÍCULA", "NUMMATRIC", 25),
                 col("CARGA HORÁRIA", "CARGAHORARIA", 40)};
    return std::make_unique<MolduraRelatorio>(o);
}

// The unit group as the "Quebra por unidade" option sets it: one page per
// unit with its head, the count starting again at 1.
void grupoPorUnidade(relatorio::Grupo& g) {
    g.setCampoQuebra(QStringLiteral("UNIDADE"));
    g.setNovaPagina(true);
    g.cabecalho().setVisivel(true);
    g.setReiniciaContadores(true);
}

// Without the option the group is inert: a break on the name that neither
// starts a page, nor prints a head, nor restarts the count.
void grupoInerte(relatorio::Grupo& g) {
    g.setCampoQuebra(QStringLiteral("NOME"));
    g.setNovaPagina(false);
    g.cabecalho().setVisivel(false);
    g.setReiniciaContadores(false);
}

}  // namespace

// All five frames are built once here, so changing the type between runs only switches which one
// executar() prepares.
TFormRelCadServidores::TFormRelCadServidores(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent),
      m_classes(classes()),
      m_completo(completo()),
      m_resumido(resumido()),
      m_email(email()),
      m_carga(carga()) {
    setWindowTitle(QStringLiteral("RELAÇÃO DE SERVIDORES"));
    resize(552, 575);
    Query.defineSql(kSqlBase);

    m_grupoTipos = new QGroupBox(QStringLiteral("Tipo do Relatório "), this);
    auto* grade = new QGridLayout(m_grupoTipos);
    m_tipos = new QButtonGroup(this);
    const QStringList nomes = {QStringLiteral("Relação com classe/nível/padrão"),
                               QStringLiteral("Relação Completa"),
                               QStringLiteral("Relação Resumida"),
                               QStringLiteral("Relação c/assinatura"),
                               QStringLiteral("Relação de Email"),
                               QStringLiteral("Relação com Carga Horário")};
    // Button ids are the list positions 0..5, the Tipo values that escolherTipo(), moldura() and
    // executar() use. The grid has two per row (row i / 2, column i % 2), so button 4, "Relação de
    // Email", sits at row 2, column 0.
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new QRadioButton(nomes.at(i), m_grupoTipos);
        m_tipos->addButton(b, i);
        grade->addWidget(b, i / 2, i % 2);
    }
    // Lets the group take focus so the "not selected" message in executar() can send the user to
    // it.
    m_grupoTipos->setFocusPolicy(Qt::StrongFocus);
    m_quebra = new QCheckBox(QStringLiteral("Quebra por unidade"), this);
    areaExtra().addWidget(m_grupoTipos);
    areaExtra().addWidget(m_quebra);

    // The signature column of the short list: a line on every row.
    m_tituloAssinatura = &m_resumido->tituloColuna(3);
    // The line starts at the fourth column's left edge, 5.2 down the detail band. It is 60 long,
    // the width given to the ASSINATURA column.
    const double x = m_resumido->esquerdaColuna(3);
    auto& linha =
        m_resumido->relatorio().detalhe().adicionar<relatorio::ItemLinha>(QRectF(x, 5.2, 60, 0));
    linha.setAcompanhaBanda(true);
    m_linhaAssinatura = &linha;

    // The e-mail and workload lists always start a page for each campus.
    grupoPorUnidade(*m_email->grupoUnidade());
    grupoPorUnidade(*m_carga->grupoUnidade());
}

TFormRelCadServidores::~TFormRelCadServidores() = default;

// Checks the button whose id is the type. A QButtonGroup is exclusive by default, so this unchecks
// the others.
void TFormRelCadServidores::escolherTipo(Tipo tipo) {
    m_tipos->button(int(tipo))->setChecked(true);
}

// Resumida and ComAssinatura share a frame. The default sends every id not listed, CargaHoraria
// included, to the workload frame.
MolduraRelatorio& TFormRelCadServidores::moldura(int tipo) const {
    switch (tipo) {
        case ClasseNivelPadrao:
            return *m_classes;
        case Completa:
            return *m_completo;
        case Resumida:
        case ComAssinatura:
            return *m_resumido;
        case Email:
            return *m_email;
        default:
            return *m_carga;
    }
}

void TFormRelCadServidores::executar(Destino destino) {
    // Exporting hands the filtered rows over without a layout, so no type has to be chosen.
    if (destino == Destino::Exportar) {
        TMasterRelatorio::executar(destino);
        return;
    }
    // checkedId() is -1 while no button is checked, which is how the window starts, since the
    // constructor checks none.
    const int tipo = m_tipos->checkedId();
    if (tipo < 0) {
        m_contexto.dialogos.informacao(QStringLiteral("TIPO DO RELATÓRIO NÃO SELECIONADO"));
        m_grupoTipos->setFocus();
        return;
    }
    MolduraRelatorio& m = moldura(tipo);
    const bool quebra = m_quebra->isChecked();
    QComboBox& ordem = comboOrdem();
    // Read before the breaking branch blanks the combo, both for the name-or-number choice below
    // and for the restore at the end.
    const QString ordemAnterior = ordem.currentText();

    if (quebra) {
        // Campuses and names in alphabetical order; the registration number
        // as a number.
        const db::Dialeto& dialeto = Query.conexao().dialeto();
        // With the combo on kOrdemNome, names sort alphabetically through the dialect; otherwise
        // they sort by registration number. The argument is a prefix that qualifies the column.
        const auto porNome = [&](const QString& coluna) {
            return ordemAnterior == kOrdemNome ? dialeto.ordemAlfabetica(coluna + "NOME")
                                               : coluna + "NUMMATRIC";
        };
        const QString unidade = dialeto.ordemAlfabetica(QStringLiteral("UNIDADE"));
        // Example: a workload run with the break and name order gives " <campus order>,
        // CARGAHORARIA, <name order>". Other types sort by campus and then by the view-qualified
        // name or number.
        if (tipo == CargaHoraria)
            OrderBy = " " + unidade + ", CARGAHORARIA, " + porNome(QString());
        else
            OrderBy = " " + unidade + ", " + porNome(QStringLiteral("VORK_VW_SERVIDORES."));
        grupoPorUnidade(*m.grupoUnidade());
        // A blank "Ordenar por:" leaves the ordering to OrderBy alone, as ocultarOrdem() does for
        // a whole report.
        ordem.setEditText(QString());
    } else {
        // For types 0 and 1 the frame's own group goes inert. For the others the short list's
        // group does, because the e-mail and workload groups are set to break just below anyway.
        grupoInerte(tipo <= Completa ? *m.grupoUnidade() : *m_resumido->grupoUnidade());
    }
    // The e-mail and workload lists keep their unit pages in any case.
    grupoPorUnidade(*m_email->grupoUnidade());
    grupoPorUnidade(*m_carga->grupoUnidade());

    // Only the short-list frame is touched. With the signature, the detail band grows to 6.0 so
    // the line at 5.2 fits; without it, the band goes back to the frame's default height.
    if (tipo == Resumida || tipo == ComAssinatura) {
        const bool assinatura = tipo == ComAssinatura;
        m_tituloAssinatura->setVisivel(assinatura);
        m_linhaAssinatura->setVisivel(assinatura);
        m_resumido->relatorio().detalhe().setAltura(assinatura ? 6.0
                                                               : MolduraRelatorio::kAlturaDetalhe);
    }
    const QString sigla = siglaUnidadeEscolhida();
    // The campus abbreviation follows after a space. Example: with every campus chosen, the title
    // reads "RELAÇÃO DOS SERVIDORES - TODAS AS UNIDADES".
    const QString titulo = tipo == Email          ? QStringLiteral("RELAÇÃO DE EMAIL  -")
                           : tipo == CargaHoraria ? QStringLiteral("RELATÓRIO DE CARGA HORÁRIA")
                                                  : QStringLiteral("RELAÇÃO DOS SERVIDORES -");
    prepararMoldura(m, titulo + QLatin1Char(' ') + sigla);

    // Whatever happens in the run, the ordering goes back for the next one.
    struct Restaurar {
        TFormRelCadServidores& janela;
        QComboBox& ordem;
        QString texto;
        bool quebra;
        // Only a breaking run changed the combo and OrderBy, so only then are they put back. The
        // destructor runs when executar() leaves, whether the base run returns normally or throws.
        ~Restaurar() {
            if (!quebra) return;
            ordem.setEditText(texto);
            janela.OrderBy.clear();
        }
    } restaurar{*this, ordem, ordemAnterior, quebra};
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
