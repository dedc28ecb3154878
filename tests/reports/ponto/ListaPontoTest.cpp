// The attendance list: its lines against literal expected text, and the
// window writing the file on a real database (bytes read back as they are
// on disk: Windows-1252, CR LF, fixed widths, the list's order).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/RegistroEsquemas.h"
#include "platform/ui/ComboLista.h"
#include "reports/ponto/ListaPonto.h"
#include "reports/ponto/TFormListaPonto.h"
#include "support/DiscoCheio.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {
namespace {

using reports::linhaServidorPonto;
using reports::linhaTitulosPonto;
using Tipo = DialogosRoteirizados::Tipo;

// Each caption is padded to its column's width. For example, NOME fills 40 characters, and the
// whole line must equal kLarguraLinhaPonto.
const QString kTitulos = QStringLiteral(
    "CODFUNC"
    "DIG   "
    "NOME                                    "
    "NOMEREDUZIDO        "
    "DATA NASC."
    "RG              "
    "DT.EMISSAO"
    "ORGAO_EMISSOR  "
    "CTPS NR"
    "SERIE"
    "ORGAO"
    "PISPASEP    "
    "DEPARTAMENTO        "
    "SETOR                                   "
    "SECAO               "
    "CRACHA "
    "DTADMISSAO"
    "ENDERECO                                          "
    "CIDADE                        "
    "UF"
    "CEP      "
    "TELEFONE            ");

// JOSÉ: every column filled; a sector name and an address longer than
// their columns.
const QString kJose = QStringLiteral(
    "0004521"
    "      "
    "JOSÉ DA CONCEIÇÃO                       "
    "                    "
    "09/02/1975"
    "1234567         "
    "30/06/1995"
    "SSP            "
    "98765  "
    "00123"
    "     "
    "12345678901 "
    "                    "
    "COORDENAÇÃO DE GESTÃO DE PESSOAS E DESEN"
    "                    "
    "0004521"
    "01/03/2010"
    "RUA DOS MUNDURUCUS, 1500 - APTO 1302-BATISTA CAMPO"
    "BELÉM                         "
    "PA"
    "66025-660"
    "(91) 3201-1700      ");

// ANA: temporary, an eight-digit matriculation (written whole: the line
// is one character longer), nothing else filled.
const QString kAna = QStringLiteral(
    "12345678"
    "      "
    "ANA                                     "
    "                    "
    "          "
    "                "
    "          "
    "               "
    "       "
    "     "
    "     "
    "            "
    "                    "
    "                                        "
    "                    "
    "12345678"
    "          "
    "-                                                 "
    "                              "
    "  "
    "         "
    "                    ");

// BIA: campus 2.
QString linhaBia() {
    // Bia's line is derived from Ana's. Replacing the first 8 characters (Ana's eight-digit
    // matriculation) with the seven-digit "0000777" brings the line back to the standard width.
    // The name is swapped using trailing blanks so that only the name column matches. After the
    // first replacement, the only "12345678" left is in the CRACHA column, which becomes
    // "0000777".
    QString l = kAna;
    l.replace(0, 8, QStringLiteral("0000777"));
    l.replace(QStringLiteral("ANA   "), QStringLiteral("BIA   "));
    l.replace(QStringLiteral("12345678"), QStringLiteral("0000777"));
    return l;
}

TEST(LinhasListaPonto, TitulosEServidoresEmColunasFixas) {
    EXPECT_EQ(linhaTitulosPonto(), kTitulos);
    // The title line defines the width that every servant line must share.
    EXPECT_EQ(kTitulos.size(), reports::kLarguraLinhaPonto);

    // There are 22 values, one per title column and in the same order. The matriculation 4521
    // appears in both the CODFUNC and CRACHA columns as "0004521". The sector is cut to its first
    // 40 characters, and the address loses its final letter at 50.
    const QVariantList jose = {
        4521,
        QString(),
        QStringLiteral("JOSÉ DA CONCEIÇÃO"),
        QString(),
        QDate(1975, 2, 9),
        QStringLiteral("1234567"),
        QDate(1995, 6, 30),
        QStringLiteral("SSP"),
        98765,
        QStringLiteral("00123"),
        QString(),
        QStringLiteral("12345678901"),
        QString(),
        QStringLiteral("COORDENAÇÃO DE GESTÃO DE PESSOAS E DESENVOLVIMENTO INSTITUCIONAL"),
        QString(),
        4521,
        QDate(2010, 3, 1),
        QStringLiteral("RUA DOS MUNDURUCUS, 1500 - APTO 1302-BATISTA CAMPOS"),
        QStringLiteral("BELÉM"),
        QStringLiteral("PA"),
        QStringLiteral("66025-660"),
        QStringLiteral("(91) 3201-1700")};
    EXPECT_EQ(linhaServidorPonto(jose), kJose);

    struct Caso {
        const char* descricao;
        int coluna;
        QVariant valor;
        int inicio;     // where the column's text starts in the line
        QString texto;  // what the column then holds
    };
    // Starting offsets follow from the column widths. NOME starts at 7+6=13. DT.EMISSAO starts at
    // 13+40+20+10+16=99. CTPS NR starts at 99+10+15=124. ENDERECO starts at 250, after the widths
    // from CTPS through DTADMISSAO. Each of CR and LF in the address becomes one space.
    const Caso casos[] = {
        {"45-letter name: its first 40", 2, QString(45, QLatin1Char('X')), 13,
         QString(40, QLatin1Char('X'))},
        {"missing emission date: ten blanks", 6, QVariant(QMetaType(QMetaType::QDate)), 99,
         QString(10, QLatin1Char(' '))},
        {"short matriculation: zero-filled", 0, 7, 0, QStringLiteral("0000007")},
        {"line break in the address: a blank", 17, QStringLiteral("RUA A\r\nCASA 2"), 250,
         QStringLiteral("RUA A  CASA 2")},
        {"missing workbook number: blanks", 8, QVariant(), 124, QString(7, QLatin1Char(' '))},
    };
    for (const Caso& c : casos) {
        QVariantList valores = jose;
        valores[c.coluna] = c.valor;
        const QString linha = linhaServidorPonto(valores);
        EXPECT_EQ(linha.size(), reports::kLarguraLinhaPonto) << c.descricao;
        EXPECT_EQ(linha.mid(c.inicio, c.texto.size()), c.texto) << c.descricao;
        // Every later column stays in place.
        EXPECT_EQ(linha.mid(c.inicio + 40 + 10), kJose.mid(c.inicio + 40 + 10)) << c.descricao;
    }
}

class ListaPonto : public TesteComContexto {
protected:
    // The registry is built once, on first use as a function-local static, and is shared by every
    // test in the fixture.
    static const nucleo::RegistroEsquemas& esquemas() {
        static const nucleo::RegistroEsquemas r = [] {
            nucleo::RegistroEsquemas e;
            e.adicionar(nucleo::moduloCentral());
            return e;
        }();
        return r;
    }
    void prepararEsquema(db::Conexao& c) override {
        esquemas().aplicarMigracoes(c);
        app::preencherReferencias(c);
        // Each servant gets a user row and a servant row under the same code. The situation code
        // and the unit decide whether and where the servant is listed.
        const auto servidor = [&](int codigo, int matricula, const char* nome, const char* situacao,
                                  int unidade) {
            c.executar(QStringLiteral(
                           "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, "
                           "SEXO, CODPAIS, NACIONALIDADE) VALUES (:C, 'S', :M, :N, 'M', 56, 1)"),
                       {{"C", codigo}, {"M", matricula}, {"N", QString::fromUtf8(nome)}});
            c.executar(QStringLiteral("INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CATEGSERVIDOR, "
                                      "SITUACAO, CODUNIDADE) VALUES (:C, 'T', :S, :U)"),
                       {{"C", codigo}, {"S", QString::fromLatin1(situacao)}, {"U", unidade}});
        };
        // Registered in this order; listed in it.
        servidor(901, 4521, "JOSÉ DA CONCEIÇÃO", "A", 1);
        servidor(902, 12345678, "ANA", "T", 1);
        // CAIO, in situation F, and BIA, on unit 2, are both left out of the campus 1 list.
        servidor(903, 5000, "CAIO DESLIGADO", "F", 1);
        servidor(904, 777, "BIA", "A", 2);
        // Only JOSÉ gets personal data. His address, complement and district are joined into the
        // single ENDERECO column, which is then cut to 50. ANA, who has none of these, gets just
        // "-" there.
        c.executar(
            QStringLiteral(
                "UPDATE VORK_USUARIOS SET DTNASC = :N, IDENTIDADE = '1234567', DTEMISSAO = :E, "
                "ORGAOEMISSOR = 'SSP', CARTTRAB = 98765, SERIETRAB = '00123', "
                "ENDERECO = 'RUA DOS MUNDURUCUS, 1500', COMPLEMENTO = 'APTO 1302', "
                "BAIRRO = 'BATISTA CAMPOS', CIDADE = 'BELÉM', ESTADO = 'PA', CEP = '66025-660', "
                "FONERES = '(91) 3201-1700' WHERE CODUSUARIO = 901"),
            {{"N", QDate(1975, 2, 9)}, {"E", QDate(1995, 6, 30)}});
        c.executar(QStringLiteral("UPDATE VORK_SERVIDORES SET PISPASEP = '12345678901', "
                                  "DTADMISSAO = :A WHERE CODSERVIDOR = 901"),
                   {{"A", QDate(2010, 3, 1)}});
        // The sector's description is longer than its 40-character column, and the lotação ties
        // JOSÉ to it.
        c.executar(QStringLiteral(
            "INSERT INTO VORK_SETORES (CODSETOR, DESCRICAO, CODUNIDADE, SITUACAO) VALUES (9001, "
            "'COORDENAÇÃO DE GESTÃO DE PESSOAS E DESENVOLVIMENTO INSTITUCIONAL', 1, 'ATIVO')"));
        c.executar(QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, "
                                  "SITUACAO) VALUES (901, 9001, :D, 'A')"),
                   {{"D", QDate(2010, 3, 1)}});
    }
    void SetUp() override {
        TesteComContexto::SetUp();
        // If the base setup was skipped or failed, no window is built. The profile and unit are
        // set before the window reads them from contexto().
        if (IsSkipped() || HasFatalFailure()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
        janela = std::make_unique<reports::TFormListaPonto>(contexto());
        janela->show();
    }
    void TearDown() override {
        // The window is destroyed before the base TearDown runs, since it was built from
        // contexto().
        janela.reset();
        TesteComContexto::TearDown();
    }

    void carregar(int unidade) {
        // The campus code must be accepted by the lookup. -1 stands for all units and 3 for a
        // campus with no servants. Button1 then loads the list.
        ASSERT_TRUE(janela->lookupCampus().defineChave(unidade));
        QTest::mouseClick(&janela->Button1(), Qt::LeftButton);
    }
    void exportar(const QString& caminho) {
        janela->EditNomeArquivoSaida().setText(caminho);
        QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
    }
    static QByteArray bytes(const QString& caminho) {
        QFile f(caminho);
        // A file that cannot be opened yields an empty array. That never equals an expected file,
        // because the expected file always holds at least the title line and CR LF.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file as the attendance system must receive it: Latin letters in
    // single bytes (Windows-1252 agrees with Latin-1 on these), CR LF after
    // every line.
    static QByteArray arquivoEsperado(const QStringList& linhas) {
        QByteArray r;
        // The last line also ends in CR LF.
        for (const QString& l : linhas) r += l.toLatin1() + "\r\n";
        return r;
    }

    QTemporaryDir pasta;
    std::unique_ptr<reports::TFormListaPonto> janela;
};

TEST_F(ListaPonto, CampusGeraTitulosEServidoresAtivosETemporariosEmOrdem) {
    carregar(1);
    // Only JOSÉ and ANA are counted on campus 1.
    EXPECT_EQ(janela->lista().contagem(), 2);
    const QString caminho = pasta.filePath(QStringLiteral("ponto.txt"));
    exportar(caminho);
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("ARQUIVO CRIADO COM SUCESSO")});
    EXPECT_EQ(bytes(caminho), arquivoEsperado({kTitulos, kJose, kAna}));
    EXPECT_EQ(janela->contador().text(), QStringLiteral("2"));

    // Written again: the file is replaced, the counter starts again.
    exportar(caminho);
    EXPECT_EQ(bytes(caminho), arquivoEsperado({kTitulos, kJose, kAna}));
    EXPECT_EQ(janela->contador().text(), QStringLiteral("2"));
}

TEST_F(ListaPonto, TodasAsUnidadesListaTodosOsCampi) {
    // With all units, BIA comes last, in registration order, and the counter shows 3.
    carregar(-1);
    const QString caminho = pasta.filePath(QStringLiteral("todas.txt"));
    exportar(caminho);
    EXPECT_EQ(bytes(caminho), arquivoEsperado({kTitulos, kJose, kAna, linhaBia()}));
    EXPECT_EQ(janela->contador().text(), QStringLiteral("3"));
}

TEST_F(ListaPonto, CampusSemServidoresGeraSoOsTitulos) {
    // A campus with no servants still writes the title line, and the counter shows 0.
    carregar(3);
    const QString caminho = pasta.filePath(QStringLiteral("vazio.txt"));
    exportar(caminho);
    EXPECT_EQ(bytes(caminho), arquivoEsperado({kTitulos}));
    EXPECT_EQ(janela->contador().text(), QStringLiteral("0"));
}

TEST_F(ListaPonto, ExportarSemNomeOuSemListaOuSemPastaAvisaENaoDeixaArquivo) {
    const QString caminho = pasta.filePath(QStringLiteral("ponto.txt"));
    // Exporting before the list is loaded only warns and creates no file.
    exportar(caminho);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso).value(0),
              QStringLiteral("A LISTA AINDA NÃO FOI CARREGADA: escolha o Campus e carregue a "
                             "lista antes de exportar."));
    EXPECT_FALSE(QFile::exists(caminho));

    carregar(1);
    dialogos.limpar();
    // A name made only of blanks counts as missing. Focus returns to the name box, which can only
    // be checked while the window is active.
    exportar(QStringLiteral("   "));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("INFORME O NOME DO ARQUIVO DE SAÍDA")});
    EXPECT_TRUE(janela->EditNomeArquivoSaida().hasFocus() || !janela->isActiveWindow());

    // A folder that does not exist: the error, and nothing written anywhere.
    dialogos.limpar();
    exportar(pasta.filePath(QStringLiteral("nao-existe/ponto.txt")));
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1) << dialogos.textos().join('\n').toStdString();
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).at(0).contains(QStringLiteral("ponto.txt")));
    EXPECT_TRUE(dialogos.textos(Tipo::Informacao).isEmpty());
    // The temporary folder stays empty, so no partial file or folder was created.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A full disk: the system's reason in Portuguese (Qt's own text was
// "Unknown error"), and no file.
TEST_F(ListaPonto, DiscoCheioDizOMotivoENaoDeixaArquivo) {
    teste::DiscoCheio disco;
    // When a full disk cannot be mounted on this machine, the test is skipped rather than failed.
    if (!disco.valida()) GTEST_SKIP() << "esta máquina não permite montar um disco cheio";
    carregar(-1);
    exportar(disco.caminho(QStringLiteral("ponto.txt")));
    // Only the text after the error's last colon is compared, which is the system's reason for the
    // failure.
    EXPECT_EQ(dialogos.textos(Tipo::Erro).value(0).section(QLatin1Char(':'), -1).trimmed(),
              QStringLiteral("Não há espaço disponível no disco"))
        << dialogos.textos().join('\n').toStdString();
    EXPECT_TRUE(dialogos.textos(Tipo::Informacao).isEmpty());
    EXPECT_TRUE(disco.arquivos().isEmpty()) << disco.arquivos().join(' ').toStdString();
}

TEST_F(ListaPonto, ArqSaidaPoeONomeEscolhidoNaCaixa) {
    const QString caminho = pasta.filePath(QStringLiteral("escolhido.txt"));
    // planejarArquivo sets the file dialog's answer ahead of time, and an empty answer acts as a
    // cancel.
    dialogos.planejarArquivo(caminho);
    QTest::mouseClick(&janela->botaoArqSaida(), Qt::LeftButton);
    EXPECT_EQ(janela->EditNomeArquivoSaida().text(), caminho);
    dialogos.planejarArquivo(QString());  // cancelled: the name stays
    QTest::mouseClick(&janela->botaoArqSaida(), Qt::LeftButton);
    EXPECT_EQ(janela->EditNomeArquivoSaida().text(), caminho);
}

}  // namespace
}  // namespace rh::teste
