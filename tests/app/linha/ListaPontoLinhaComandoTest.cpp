// "--lista-ponto" end to end: the file against literal lines, the campus
// rule of the profile, the messages and exit status of every failure, and
// the program itself run as a scheduled job runs it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FixtureLinhaComando.h"
#include "app/linha/ListaPontoLinhaComando.h"

using namespace rh;

namespace {

// Header row: each title padded with spaces to the width of its column, the row ending in CR LF
// like every line of the file.
const QByteArray kLinhaTitulos =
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
    "TELEFONE            "
    "\r\n";

// ZÉLIA, in Windows-1252: É is byte C9, Á byte C1.
const QByteArray kLinhaZelia =
    "1000901"
    "      "
    "Z\xC9LIA D'\xC1VILA                           "
    "                    "
    "09/02/1975"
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
    "1000901"
    "01/03/2010"
    "-                                                 "
    "                              "
    "  "
    "         "
    "                    "
    "\r\n";

// The line of a servant with only matriculation, name and admission.
QByteArray linha(const char* matricula, const char* nome, const char* nascimento,
                 const char* admissao) {
    // Starts from Zélia's line, so every column not replaced keeps her values, and the other
    // servants of the test world must share them.
    QByteArray l = kLinhaZelia;
    // The offsets follow from the column widths above: matriculation at 0 for 7 bytes, name at 13
    // after six bytes of DIG, birth date at 73 after the 20-byte short name, and the badge at 233,
    // since 83 + 16 + 10 + 15 + 7 + 5 + 5 + 12 + 20 + 40 + 20 = 233, with admission right after it
    // at 240.
    l.replace(0, 7, matricula);
    // leftJustified pads but does not cut, so a name longer than 40 bytes would shift every later
    // column.
    l.replace(13, 40, QByteArray(nome).leftJustified(40, ' '));
    l.replace(73, 10, QByteArray(nascimento).leftJustified(10, ' '));
    // The badge column also gets the matriculation, as in Zélia's line.
    l.replace(233, 7, matricula);
    l.replace(240, 10, QByteArray(admissao).leftJustified(10, ' '));
    return l;
}

class ListaPontoLinhaComandoTest : public teste::FixtureLinhaComando {
protected:
    int executar(const QString& unidade, const QString& arquivo) {
        return FixtureLinhaComando::executar([&](app::ContextoTarefa& c) {
            app::gerarListaPonto(c, {unidade, arquivo});
        });
    }
    // A missing or unreadable file gives an empty array, which never equals the expected content.
    static QByteArray bytes(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Active servants of campus 1 in the order they were registered; DAVI
    // (situation "F") is left out.
    static QByteArray arquivoCampus1() {
        // ANA MARIA has no birth or admission date, so those columns stay blank; CARLA's birth
        // date on 29 February checks a leap day.
        return kLinhaTitulos + kLinhaZelia + linha("1000902", "ANA MARIA", "", "") +
               linha("1000903", "BRUNO", "01/07/1990", "01/03/2010") +
               linha("1000904", "CARLA", "29/02/1984", "01/03/2010");
    }
};

TEST_F(ListaPontoLinhaComandoTest, GravaOArquivoEImprimeAContagem) {
    const QString arquivo = pasta.filePath(QStringLiteral("ponto.txt"));
    ASSERT_EQ(executar(QStringLiteral("1"), arquivo), 0) << erros.toStdString();
    // The output is the file's native path and the count, four for the four data lines.
    EXPECT_EQ(saida, QDir::toNativeSeparators(arquivo) + QStringLiteral("\nServidores: 4\n"));
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_EQ(bytes(arquivo), arquivoCampus1());

    // An administrator lists every campus with -1 (here all are on campus 1).
    autorizar(QStringLiteral("A"));
    // Same path as before: the second run must overwrite the file, not append to it, since the
    // bytes are compared again in full.
    ASSERT_EQ(executar(QStringLiteral("-1"), arquivo), 0) << erros.toStdString();
    EXPECT_EQ(bytes(arquivo), arquivoCampus1());
}

TEST_F(ListaPontoLinhaComandoTest, FalhasDaoMensagemESaidaUmSemArquivo) {
    const QString arquivo = pasta.filePath(QStringLiteral("ponto.txt"));
    const struct {
        const char* descricao;
        const char* perfil;
        QString unidade;
        QString arquivo;
        QString mensagem;
    } casos[] = {
        {"campus not a number", "A", "um", arquivo,
         "Informe o Campus! (código numérico em --lista-ponto, -1 para todas as unidades; "
         "recebido \"um\")"},
        {"no output file", "A", "1", "", "INFORME O NOME DO ARQUIVO DE SAÍDA (--saida)"},
        {"another campus for a user held to his own", "U", "2", arquivo,
         "O usuário só pode gerar a lista do seu campus (1)."},
        {"every campus for a user held to his own", "U", "-1", arquivo,
         "O usuário só pode gerar a lista do seu campus (1)."},
        {"campus that does not exist", "A", "99", arquivo, "Campus 99 não cadastrado."},
        {"folder that does not exist", "A", "1", pasta.filePath(QStringLiteral("nao/ponto.txt")),
         "Não foi possível criar o arquivo " +
             QDir::toNativeSeparators(pasta.filePath(QStringLiteral("nao/ponto.txt")))},
    };
    // The profile is set before each case, as the campus rule depends on it.
    for (const auto& c : casos) {
        autorizar(QString::fromLatin1(c.perfil));
        EXPECT_EQ(executar(c.unidade, c.arquivo), 1) << c.descricao;
        // Only the start is compared because some messages go on after it.
        EXPECT_TRUE(erros.startsWith(c.mensagem)) << c.descricao << ": " << erros.toStdString();
        EXPECT_TRUE(saida.isEmpty()) << c.descricao;
    }
    // No case created the file or the missing subfolder.
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST_F(ListaPontoLinhaComandoTest, OProgramaSaiComZeroOuComAMensagem) {
    const QString arquivo = pasta.filePath(QStringLiteral("ponto.txt"));
    EXPECT_EQ(rodarPrograma({QStringLiteral("--lista-ponto"), QStringLiteral("1"),
                             QStringLiteral("--saida"), arquivo}),
              0)
        << erros.toStdString();
    EXPECT_EQ(saida, QDir::toNativeSeparators(arquivo) + QStringLiteral("\nServidores: 4\n"));
    EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();  // no terminal: no progress
    EXPECT_EQ(bytes(arquivo), arquivoCampus1());

    // A wrong password for the second run; the file from the first run stays, and only the
    // messages are checked.
    qputenv(app::kVariavelSenha, "errada");
    EXPECT_EQ(rodarPrograma({QStringLiteral("--lista-ponto"), QStringLiteral("1"),
                             QStringLiteral("--saida"), arquivo}),
              1);
    // The exact message, as a single line.
    EXPECT_EQ(erros, QStringLiteral("Matrícula / Senha Inválida!\n"));
    EXPECT_TRUE(saida.isEmpty());
}

}  // namespace
