// The assignment and head consultations on a demo database (both backends):
// the statements against independent counts, the campus restriction of
// every profile but "A", and the printed lists read back with pdftotext.
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "assignments/FixtureConsultas.h"
#include "assignments/consultas/TFormResponsaveis.h"
#include "assignments/consultas/TFrmConsultaChefias.h"
#include "assignments/consultas/TFrmConsultaLotacoes.h"
#include "platform/ui/ComboLista.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using namespace assignments;
using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::normal;

// Every value of a field in the open dataset.
QVariantList coluna(db::Dataset& d, const QString& campo) {
    // The field index is looked up once and then read row by row; an empty dataset yields an empty
    // list.
    QVariantList valores;
    const int i = d.campo(campo).indice();
    for (int linha = 0; linha < d.contagem(); ++linha) valores << d.valorNaLinha(linha, i);
    return valores;
}

// Only profile "A" gets a choice: -1 gives no campus (all), a chosen code or a lone current row
// gives that campus, nothing at all gives none. Other profiles always get the session campus, e.g.
// "C" choosing 7 gets 4.
TEST(UnidadeDoFiltro, SoOAdministradorEscolheOCampus) {
    const struct {
        const char* perfil;
        int sessao;
        QVariant escolhida, atual;
        std::optional<int> unidade;
    } casos[] = {
        {"A", 1, -1, -1, std::nullopt},  // "TODAS AS UNIDADES"
        {"A", 1, 3, -1, 3},
        // The list holds only one campus and shows no choice: its current row.
        {"A", 1, QVariant(), 5, 5},
        {"A", 1, QVariant(), QVariant(), std::nullopt},
        {"U", 2, -1, -1, 2},
        {"C", 4, 7, 7, 4},
        {"G", 6, QVariant(), QVariant(), 6},
    };
    for (const auto& c : casos) {
        nucleo::Sessao sessao;
        sessao.Perfil = QString::fromLatin1(c.perfil);
        sessao.CodUnidade = c.sessao;
        EXPECT_EQ(unidadeDoFiltro(sessao, c.escolhida, c.atual), c.unidade)
            << c.perfil << " " << c.escolhida.toString().toStdString();
    }
}

class ConsultaChefias : public FixtureConsultas {};

// One search case: who logs in, what the lists show, and the WHERE fragment that counts the
// expected rows independently.
struct CasoChefias {
    const char* nome;
    const char* perfil;
    int unidadeSessao;
    int unidadeLista;      // chosen in the list (-1: TODAS AS UNIDADES)
    int historico;         // index of the history list
    const char* contagem;  // the expected count, over RECH_RESPONSAVEIS R and VORK_SETORES S
};

// Each case logs in, opens the window, sets campus and history, searches and compares the row
// count with a direct count.
TEST_F(ConsultaChefias, FiltrosEUnidadeDoPerfil) {
    const CasoChefias casos[] = {
        {"todas_atuais", "A", 1, -1, 0, "R.SITUACAO = 'ATIVO'"},
        {"todas_historico", "A", 1, -1, 1, "R.SITUACAO IN ('ATIVO','DESLIGADO')"},
        {"um_campus", "A", 1, 2, 0, "R.SITUACAO = 'ATIVO' AND S.CODUNIDADE = 2"},
        // Other profiles are held to their campus whatever the list shows.
        {"usuario_campus", "U", 3, -1, 1,
         "R.SITUACAO IN ('ATIVO','DESLIGADO') AND S.CODUNIDADE = 3"},
        {"consulta_campus", "C", 4, 2, 0, "R.SITUACAO = 'ATIVO' AND S.CODUNIDADE = 4"},
    };
    for (const CasoChefias& c : casos) {
        SCOPED_TRACE(c.nome);
        entrarComo(QString::fromLatin1(c.perfil), c.unidadeSessao);
        TFrmConsultaChefias janela(contexto());
        janela.show();
        // Only "A" may choose; the other profiles see a read-only list, so "consulta_campus" picks
        // 2 in the table yet is counted on campus 4.
        if (QString::fromLatin1(c.perfil) == QLatin1String("A"))
            ASSERT_TRUE(janela.cbUnidade()->defineChave(c.unidadeLista));
        else
            EXPECT_TRUE(janela.cbUnidade()->somenteLeitura());
        // Index 0 lists current heads (ATIVO), index 1 adds ended ones (DESLIGADO), as the count
        // fragments show.
        janela.cbHistorico()->setCurrentIndex(c.historico);
        janela.BtnPesquisarClick();
        db::Dataset& d = janela.qryChefias();
        const qlonglong esperado =
            contar(QStringLiteral("SELECT COUNT(*) FROM RECH_RESPONSAVEIS R JOIN VORK_SETORES S "
                                  "ON S.CODSETOR = R.CODSETOR WHERE ") +
                   QString::fromLatin1(c.contagem));
        // A zero count would make the equality below pass for any broken query.
        ASSERT_GT(esperado, 0);
        EXPECT_EQ(d.contagem(), esperado);
        EXPECT_TRUE(janela.btnImprimir()->isVisibleTo(&janela));
        const QVariantList situacoes = coluna(d, QStringLiteral("SITUACAO"));
        const QVariantList ativas = coluna(d, QStringLiteral("SITUACAO_CHEFIA"));
        // SITUACAO_CHEFIA must read "SIM" exactly when SITUACAO is "ATIVO", otherwise "NÃO".
        for (int i = 0; i < situacoes.size(); ++i)
            EXPECT_EQ(ativas.at(i).toString(), situacoes.at(i).toString() == "ATIVO"
                                                   ? QStringLiteral("SIM")
                                                   : QStringLiteral("NÃO"));
        // Any filter change closes the result and hides "Imprimir".
        janela.cbHistorico()->setCurrentIndex(1 - c.historico);
        // 1 - historico flips 0 to 1 and back, so every case really changes the filter.
        EXPECT_FALSE(d.ativo());
        EXPECT_FALSE(janela.btnImprimir()->isVisibleTo(&janela));
        janela.close();
    }
    // Checked once after all cases: no case may raise any dialog.
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

// The individual filter is hidden until cbTipo index 1; searching with nothing chosen uses code 0,
// finds nothing and keeps "Imprimir" hidden.
TEST_F(ConsultaChefias, IndividualFiltraPeloEscolhidoEZeroSemEscolha) {
    TFrmConsultaChefias janela(contexto());
    janela.show();
    EXPECT_FALSE(janela.grpIndividual()->isVisibleTo(&janela));
    EXPECT_EQ(janela.grpIndividual()->title(), QStringLiteral("Servidor : "));
    janela.cbTipo()->setCurrentIndex(1);
    EXPECT_TRUE(janela.grpIndividual()->isVisibleTo(&janela));
    janela.BtnPesquisarClick();  // nothing searched: code 0
    EXPECT_EQ(janela.qryChefias().contagem(), 0);
    EXPECT_FALSE(janela.btnImprimir()->isVisibleTo(&janela));

    // The lowest sector with an ended head, so the history option has a row to include.
    const qlonglong setor =
        contar("SELECT MIN(CODSETOR) FROM RECH_RESPONSAVEIS WHERE SITUACAO = 'DESLIGADO'");
    // Order index 1 switches the individual choice to sectors, as the group title shows.
    janela.cbOrdem()->setCurrentIndex(1);
    EXPECT_EQ(janela.grpIndividual()->title(), QStringLiteral("SETOR"));
    janela.defineEscolha(setor, QStringLiteral("SETOR ESCOLHIDO"));
    janela.cbHistorico()->setCurrentIndex(1);
    janela.BtnPesquisarClick();
    // With history on, every head of the sector counts, active or ended.
    EXPECT_EQ(janela.qryChefias().contagem(),
              contar("SELECT COUNT(*) FROM RECH_RESPONSAVEIS WHERE CODSETOR = :S", {{"S", setor}}));
    for (const QVariant& v : coluna(janela.qryChefias(), "CODSETOR"))
        EXPECT_EQ(v.toLongLong(), setor);

    // Back to servants: the sector's code is not kept as a servant's.
    janela.cbOrdem()->setCurrentIndex(0);
    // Switching back clears the name and resets the chosen code to 0.
    EXPECT_EQ(janela.grpIndividual()->title(), QStringLiteral("SERVIDOR"));
    EXPECT_TRUE(janela.edtNome()->text().isEmpty());
    EXPECT_EQ(janela.filtro().codigoEscolhido, 0);
}

// Searches with the default filters, prints to a file and reads the PDF text back.
TEST_F(ConsultaChefias, ImprimeARelacaoDeChefias) {
    TFrmConsultaChefias janela(contexto());
    janela.show();
    janela.BtnPesquisarClick();
    ASSERT_GT(janela.qryChefias().contagem(), 0);
    // The name in the dataset's current row, expected somewhere in the printed list.
    const QString nome = janela.qryChefias().valor("NOMESERVIDOR").toString();
    const QString pdf = arquivo("chefias.pdf");
    janela.exibicao().defineArquivoPdf(pdf);
    janela.BtnImprimirClick();
    const QString texto = normal(relatorio::teste::textoPdf(pdf));
    for (const char* esperado : {"RELAÇÃO DE CHEFIAS", "Nome do Servidor", "Matrícula", "Função",
                                 "CD/FG", "Chefia ativa", "INSTITUTO FEDERAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(texto.contains(nome)) << nome.toStdString();
    // At least one date in dd/mm/yyyy form must appear in the print.
    EXPECT_TRUE(texto.contains(QRegularExpression("\\d\\d/\\d\\d/\\d{4}")));
    // Setting RH_GUARDAR_IMAGENS keeps a copy of the PDF; the copy's result is not checked.
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS"); !pasta.isEmpty())
        QFile::copy(pdf, pasta + QStringLiteral("/relacao-chefias.pdf"));
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

class Responsaveis : public FixtureConsultas {};

// Prints once per order and checks the row count, campus grouping and the hierarchy-only columns.
TEST_F(Responsaveis, OrdensEAgrupamentoPorCampus) {
    const struct {
        OrdemResponsaveis ordem;
        const char* campo;
        bool nivel;
    } casos[] = {{OrdemResponsaveis::NomeDoCargo, "DENOMINACAO", false},
                 {OrdemResponsaveis::NomeDoServidor, "NOMESERVIDOR", false},
                 {OrdemResponsaveis::Hierarquia, "NIVEL", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        TFormResponsaveis janela(contexto());
        janela.show();
        // The order is chosen before printing, since BtnImprimirClick prints with the checked
        // option.
        janela.opcaoOrdem(c.ordem)->setChecked(true);
        const QString pdf = arquivo(QStringLiteral("responsaveis-%1.pdf").arg(c.campo));
        janela.exibicao().defineArquivoPdf(pdf);
        janela.BtnImprimirClick();
        db::Dataset& d = janela.qryResponsaveis();
        // Every order prints all active rows of the view.
        EXPECT_EQ(d.contagem(), contar("SELECT COUNT(*) FROM RECH_VW_RESPONSAVEIS WHERE "
                                       "SITUACAO = 'ATIVO'"));
        // Grouped by campus, then in the chosen order.
        const QVariantList unidades = coluna(d, "UNIDADEESCOLAR");
        const QVariantList valores = coluna(d, c.campo);
        // Campuses must never go down; within a campus only the hierarchy order is checked, on
        // NIVEL compared as text.
        for (int i = 1; i < unidades.size(); ++i) {
            EXPECT_LE(unidades.at(i - 1).toString(), unidades.at(i).toString());
            if (c.nivel && unidades.at(i - 1) == unidades.at(i)) {
                EXPECT_LE(valores.at(i - 1).toString(), valores.at(i).toString());
            }
        }
        const QString texto = normal(relatorio::teste::textoPdf(pdf));
        for (const char* esperado :
             {"RELAÇÃO DE SERVIDORES DETENTORES DE FUNÇÃO", "Denominação do Cargo / Função",
              "Titular do Cargo / Função", "Portaria Nº", ", de", "BEL", "REI"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
        // The "Nível" heading and a "1.3.1.1." level appear only in the hierarchy print.
        EXPECT_EQ(texto.contains(QStringLiteral("Nível")), c.nivel);
        EXPECT_EQ(texto.contains(QStringLiteral("1.3.1.1.")), c.nivel);
    }
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

// The dataset is closed at construction and opened by show; "1=1" leaves "A" unrestricted.
TEST_F(Responsaveis, AbreOsRegistrosAoSerMostrada) {
    // Shown: every head record, active or not, by campus and servant; for a
    // profile other than A only its own campus.
    const struct {
        const char* perfil;
        int unidade;
        const char* onde;
    } casos[] = {{"A", 1, "1=1"}, {"U", 2, "CODUNIDADE = 2"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.perfil);
        entrarComo(caso.perfil, caso.unidade);
        TFormResponsaveis janela(contexto());
        EXPECT_FALSE(janela.qryResponsaveis().ativo());
        janela.show();
        db::Dataset& d = janela.qryResponsaveis();
        ASSERT_TRUE(d.ativo());
        EXPECT_GT(d.contagem(), 0);
        EXPECT_EQ(d.contagem(),
                  contar(QStringLiteral("SELECT COUNT(*) FROM RECH_VW_RESPONSAVEIS WHERE ") +
                         QString::fromLatin1(caso.onde)));
        const QVariantList unidades = coluna(d, "UNIDADEESCOLAR");
        for (int i = 1; i < unidades.size(); ++i)
            EXPECT_LE(unidades.at(i - 1).toString(), unidades.at(i).toString());
    }
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

// A "U" user of campus 2 prints only campus 2 rows; on campus 77 the print finds nothing and warns
// once.
TEST_F(Responsaveis, OutrosPerfisSoOProprioCampusENadaAvisa) {
    entrarComo("U", 2);
    {
        TFormResponsaveis janela(contexto());
        janela.show();
        janela.exibicao().defineArquivoPdf(arquivo("campus.pdf"));
        janela.BtnImprimirClick();
        for (const QVariant& v : coluna(janela.qryResponsaveis(), "CODUNIDADE"))
            EXPECT_EQ(v.toInt(), 2);
        EXPECT_GT(janela.qryResponsaveis().contagem(), 0);
    }
    entrarComo("U", 77);  // a campus without heads
    TFormResponsaveis janela(contexto());
    janela.show();
    janela.BtnImprimirClick();
    // Exactly one dialog, so the campus 2 print raised none.
    ASSERT_EQ(dialogos.registros().size(), 1);
    EXPECT_EQ(dialogos.registros().first().tipo, Tipo::Aviso);
    EXPECT_EQ(dialogos.registros().first().texto, QStringLiteral("Nenhum Registro Retornado!"));
    EXPECT_EQ(dialogos.registros().first().titulo, QStringLiteral("Atenção"));
}

class ConsultaLotacoes : public FixtureConsultas {};

// Choosing a campus narrows the sector list, and choosing a sector runs the assignment query.
TEST_F(ConsultaLotacoes, SetoresDoCampusELotacoesEncerradas) {
    // A sector with an ended assignment of a servant in situation A or T.
    const qlonglong setor = contar(
        "SELECT MIN(L.CODSETOR) FROM RECH_LOTACOES L JOIN VORK_SERVIDORES S ON "
        "S.CODSERVIDOR = L.CODSERVIDOR WHERE L.DATAFINAL IS NOT NULL AND S.SITUACAO IN "
        "('A','T')");
    ASSERT_GT(setor, 0);
    // The campus of the chosen sector, so the sector is in the narrowed list.
    const int unidade =
        int(contar("SELECT CODUNIDADE FROM VORK_SETORES WHERE CODSETOR = :S", {{"S", setor}}));

    TFrmConsultaLotacoes janela(contexto());
    // Before any campus is chosen, the list holds every active sector.
    EXPECT_EQ(janela.cbSetor()->count(),
              contar("SELECT COUNT(*) FROM VORK_SETORES WHERE SITUACAO = 'ATIVO'"));
    ASSERT_TRUE(janela.cbUnidade()->defineChave(unidade));
    // Reloads the sectors for the campus just chosen.
    janela.CbUnidadeClick();
    EXPECT_EQ(janela.cbSetor()->count(),
              contar("SELECT COUNT(*) FROM VORK_SETORES WHERE SITUACAO = 'ATIVO' AND "
                     "CODUNIDADE = :U",
                     {{"U", unidade}}));
    ASSERT_TRUE(janela.cbSetor()->defineChave(setor));
    // Choosing a sector opens the assignments of its servants in situation A or T.
    janela.CbSetorClick();
    db::Dataset& d = janela.qryLotacoes();
    EXPECT_EQ(d.contagem(),
              contar("SELECT COUNT(*) FROM RECH_LOTACOES L JOIN VORK_SERVIDORES S ON "
                     "S.CODSERVIDOR = L.CODSERVIDOR WHERE L.CODSETOR = :C AND S.SITUACAO IN "
                     "('A','T')",
                     {{"C", setor}}));
    bool encerrada = false;
    // At least one returned assignment must have an end date, so ended assignments are not
    // filtered out.
    for (const QVariant& v : coluna(d, "DATAFINAL")) encerrada = encerrada || !v.isNull();
    EXPECT_TRUE(encerrada);
    EXPECT_TRUE(janela.btnExportar()->isEnabled());
    // A new campus closes the result.
    janela.CbUnidadeClick();
    EXPECT_FALSE(d.ativo());
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

// A non-"A" profile finds the campus list read-only on its session campus and only that campus's
// active sectors.
TEST_F(ConsultaLotacoes, OutrosPerfisVeemSoOsSetoresDoCampus) {
    entrarComo("G", 5);
    TFrmConsultaLotacoes janela(contexto());
    EXPECT_TRUE(janela.cbUnidade()->somenteLeitura());
    EXPECT_EQ(janela.cbUnidade()->chave().toInt(), 5);
    EXPECT_EQ(janela.cbSetor()->count(),
              contar("SELECT COUNT(*) FROM VORK_SETORES WHERE SITUACAO = 'ATIVO' AND "
                     "CODUNIDADE = 5"));
}

}  // namespace
}  // namespace rh::teste
