// The batch file job on a real database: the records of a known batch byte
// by byte, the split at the size limit, the sequence numbers, and runs that
// fail leaving nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "medical/FixtureExames.h"
#include "medical/arquivo/ArquivosTemporarios.h"
#include "medical/arquivo/GeradorArquivoRemessa.h"
#include "platform/db/ErroBanco.h"
#include "support/DiscoCheio.h"

using namespace rh;
using namespace rh::medical;

namespace {

const QDate kMes(2026, 3, 15);

// The characters of n records, the unit of the size limit.
qint64 registros(int n) {
    return qint64{n} * kTamanhoRegistro;
}

std::string brancos(int n) {
    return std::string(size_t(n), ' ');
}

// The records of the fixture's batch 1, in order, without line ends.
std::vector<std::string> registrosEsperados(const std::string& nomeArquivo) {
    const std::string cidade = "SANTA MARIA DO PARA" + brancos(31);
    return {
        "0 " + nomeArquivo + brancos(70 - int(nomeArquivo.size())) +
            " 002 20260302 REF 2026 1 Marcia D Avila" + brancos(36) + " 3132150400 00152 MG 2" +
            brancos(36),
        // ANA MARIA: CPF with dots, widow (3), Portugal (267), no Brazilian
        // state, no dates.
        "1 58421 QOZ        PA " + cidade + " 1000902    ANA MARIA" + brancos(51) +
            " 00987654321 000000000000902 F 18991230 3 267    PRO 18991230",
        "3 000000000000902 40301630" + brancos(179),
        "3 000000000000902 40302040" + brancos(179),
        "3 000000000000902 40304361" + brancos(179),
        // ZÉLIA: CPF with a hyphen, married (2), Brazil (1), MG.
        "1 58421 QOZ        PA " + cidade + " 1000901    ZELIA D AVILA" + brancos(47) +
            " 00000000000 000000000000901 F 19750209 2 001 MG PRO 20100301",
        "3 000000000000901 40808041" + brancos(179),
        "9 000002 000004" + brancos(190),
    };
}

std::string juntar(const std::vector<std::string>& registros, size_t de, size_t ate,
                   bool ultimoSemFim) {
    std::string r;
    for (size_t i = de; i < ate; ++i) {
        r += registros[i];
        if (!(ultimoSemFim && i + 1 == ate)) r += "\r\n";
    }
    return r;
}

class GeradorArquivoRemessaTest : public teste::FixtureExames {
protected:
    PedidoArquivoRemessa pedido(qint64 limite = kLimiteCaracteresArquivo) {
        return {kRemessa, pasta.path(), kMes, QStringLiteral("PA"), limite};
    }
    QStringList arquivosNaPasta() const {
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir pasta;
};

TEST_F(GeradorArquivoRemessaTest, RemessaDeDoisServidoresRegistroARegistro) {
    GeradorArquivoRemessa gerador(conexao());
    const ResultadoArquivoRemessa r = gerador.gerar(pedido());
    ASSERT_EQ(r.arquivos.size(), 1);
    EXPECT_EQ(QFileInfo(r.arquivos[0]).fileName(), "GEAPEP_QOZ_20260301.TXT");
    EXPECT_EQ(r.servidores, 2);
    EXPECT_EQ(r.procedimentos, 4);
    const auto esperados = registrosEsperados("GEAPEP_QOZ_20260301.TXT");
    const QByteArray arquivo = lerArquivo(r.arquivos[0]);
    EXPECT_EQ(arquivo.toStdString(), juntar(esperados, 0, esperados.size(), true));
    EXPECT_EQ(arquivo.size(), 8 * 205 + 7 * 2);
    EXPECT_EQ(seqEnvio(), 1);
    EXPECT_EQ(arquivosNaPasta(), QStringList{"GEAPEP_QOZ_20260301.TXT"});

    // The next run takes the next number and leaves the first file alone.
    const ResultadoArquivoRemessa segunda = gerador.gerar(pedido());
    EXPECT_EQ(QFileInfo(segunda.arquivos[0]).fileName(), "GEAPEP_QOZ_20260302.TXT");
    EXPECT_EQ(seqEnvio(), 2);
    EXPECT_EQ(lerArquivo(r.arquivos[0]), arquivo);
}

// Two workstations generate the same batch at once: the second run waits on
// the batch row (PostgreSQL's row lock, SQLite's database lock) until the
// first one commits, then takes the numbers after the first one's; every
// file keeps its own content.
TEST_F(GeradorArquivoRemessaTest, DuasConexoesAoMesmoTempoUsamSequenciasSeguidas) {
    std::atomic<bool> segundaTerminou{false};
    bool segundaTerminouAntes = true;
    ResultadoArquivoRemessa segunda;
    QString falhaDaSegunda;
    std::thread outra;
    auto rodarSegunda = [&] {
        try {
            auto c = banco().conectar();
            segunda = GeradorArquivoRemessa(*c).gerar(pedido(registros(3)));
        } catch (const erros::Erro& e) {
            falhaDaSegunda = e.mensagem();
        } catch (const std::exception& e) {
            falhaDaSegunda = QString::fromUtf8(e.what());
        }
        segundaTerminou = true;
    };
    // Called with the first run's files written, its transaction (and the
    // lock on the batch row) still open.
    auto enquantoAPrimeiraSeguraALinha = [&](qint64) {
        if (outra.joinable()) return;
        outra = std::thread(rodarSegunda);
        if (ehPostgres()) {
            // Until the server shows the second session waiting for a lock.
            auto observador = banco().conectar();
            QElapsedTimer relogio;
            relogio.start();
            while (observador
                           ->valor(QStringLiteral(
                               "SELECT COUNT(*) FROM pg_stat_activity WHERE "
                               "wait_event_type = 'Lock' AND datname = current_database()"))
                           .toInt() == 0 &&
                   relogio.elapsed() < 10000 && !segundaTerminou)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        segundaTerminouAntes = segundaTerminou;
    };
    GeradorArquivoRemessa gerador(conexao());
    gerador.aoProgredir(enquantoAPrimeiraSeguraALinha);
    ResultadoArquivoRemessa primeira;
    QString falhaDaPrimeira;
    try {
        primeira = gerador.gerar(pedido(registros(3)));
    } catch (const erros::Erro& e) {
        falhaDaPrimeira = e.mensagem();
    }
    ASSERT_TRUE(outra.joinable());
    outra.join();
    ASSERT_TRUE(falhaDaPrimeira.isEmpty()) << falhaDaPrimeira.toStdString();
    ASSERT_TRUE(falhaDaSegunda.isEmpty()) << falhaDaSegunda.toStdString();
    EXPECT_FALSE(segundaTerminouAntes) << "the second run did not wait for the first";

    EXPECT_EQ(primeira.primeiraSequencia, 1);
    EXPECT_EQ(primeira.ultimaSequencia, 3);
    EXPECT_EQ(segunda.primeiraSequencia, 4);
    EXPECT_EQ(segunda.ultimaSequencia, 6);
    EXPECT_EQ(seqEnvio(), 6);
    EXPECT_EQ(arquivosNaPasta(),
              (QStringList{"GEAPEP_QOZ_20260301.TXT", "GEAPEP_QOZ_20260302.TXT",
                           "GEAPEP_QOZ_20260303.TXT", "GEAPEP_QOZ_20260304.TXT",
                           "GEAPEP_QOZ_20260305.TXT", "GEAPEP_QOZ_20260306.TXT"}));
    const struct {
        const ResultadoArquivoRemessa& execucao;
        std::string cabecalho;
    } execucoes[] = {{primeira, "GEAPEP_QOZ_20260301.TXT"}, {segunda, "GEAPEP_QOZ_20260304.TXT"}};
    for (const auto& e : execucoes) {
        SCOPED_TRACE(e.cabecalho);
        ASSERT_EQ(e.execucao.arquivos.size(), 3);
        const auto esperados = registrosEsperados(e.cabecalho);
        EXPECT_EQ(lerArquivo(e.execucao.arquivos[0]).toStdString(), juntar(esperados, 0, 3, false));
        EXPECT_EQ(lerArquivo(e.execucao.arquivos[1]).toStdString(), juntar(esperados, 3, 6, false));
        EXPECT_EQ(lerArquivo(e.execucao.arquivos[2]).toStdString(), juntar(esperados, 6, 8, true));
    }
}

// Another client holds the batch row and does not let go (on SQLite: a
// second program writing the file): the run gives up after the configured
// wait with the "in use" message, leaving no file and the sequence as it
// was, instead of waiting for ever.
TEST_F(GeradorArquivoRemessaTest, LinhaPresaPorOutroClienteDaEmUsoNoTempoConfigurado) {
    auto outro = banco().conectar();
    outro->iniciar();
    outro->executar(QStringLiteral("UPDATE RECH_REMESSAS SET SEQ_ENVIO = SEQ_ENVIO"));
    db::ConfiguracaoConexao config = banco().configuracao();
    config.esperaBloqueioMs = 300;
    db::Conexao impaciente(config, catalogo());
    impaciente.abrir();
    try {
        GeradorArquivoRemessa(impaciente).gerar(pedido());
        ADD_FAILURE() << "gerou com a remessa presa";
    } catch (const db::ErroRegistroEmUso& e) {
        EXPECT_EQ(e.mensagem(), db::ErroRegistroEmUso::mensagemPadrao());
    }
    EXPECT_FALSE(impaciente.emTransacao());
    outro->desfazer();
    EXPECT_EQ(seqEnvio(), 0);
    EXPECT_TRUE(arquivosNaPasta().isEmpty());
    // Released, the run goes through.
    EXPECT_EQ(GeradorArquivoRemessa(impaciente).gerar(pedido()).ultimaSequencia, 1);
}

TEST_F(GeradorArquivoRemessaTest, DivideNoLimiteSoOPrimeiroComCabecalhoSoOUltimoComTrailer) {
    // Three records a file: header, 1, 3 | 3, 3, 1 | 3 and the trailer.
    GeradorArquivoRemessa gerador(conexao());
    const ResultadoArquivoRemessa r = gerador.gerar(pedido(registros(3)));
    ASSERT_EQ(r.arquivos.size(), 3);
    EXPECT_EQ(r.primeiraSequencia, 1);
    EXPECT_EQ(r.ultimaSequencia, 3);
    EXPECT_EQ(seqEnvio(), 3);
    const auto esperados = registrosEsperados("GEAPEP_QOZ_20260301.TXT");
    EXPECT_EQ(lerArquivo(r.arquivos[0]).toStdString(), juntar(esperados, 0, 3, false));
    EXPECT_EQ(lerArquivo(r.arquivos[1]).toStdString(), juntar(esperados, 3, 6, false));
    EXPECT_EQ(lerArquivo(r.arquivos[2]).toStdString(), juntar(esperados, 6, 8, true));
    EXPECT_EQ(arquivosNaPasta(), (QStringList{"GEAPEP_QOZ_20260301.TXT", "GEAPEP_QOZ_20260302.TXT",
                                              "GEAPEP_QOZ_20260303.TXT"}));
}

TEST_F(GeradorArquivoRemessaTest, UltimoRegistroNoLimiteDeixaOTrailerSozinhoNoArquivoSeguinte) {
    GeradorArquivoRemessa gerador(conexao());
    const ResultadoArquivoRemessa r = gerador.gerar(pedido(registros(7)));
    ASSERT_EQ(r.arquivos.size(), 2);
    const auto esperados = registrosEsperados("GEAPEP_QOZ_20260301.TXT");
    EXPECT_EQ(lerArquivo(r.arquivos[0]).toStdString(), juntar(esperados, 0, 7, false));
    EXPECT_EQ(lerArquivo(r.arquivos[1]).toStdString(), esperados[7]);
}

// The files get the permissions the user's umask leaves, as every other
// output file does (they were created for the owner alone, so the transfer
// job of another account could not read them).
TEST_F(GeradorArquivoRemessaTest, ArquivosTemAsPermissoesQueAUmaskDeixa) {
    const mode_t anterior = ::umask(0);
    for (mode_t mascara : {mode_t(022), mode_t(027), mode_t(002)}) {
        ::umask(mascara);
        QTemporaryDir outra;
        PedidoArquivoRemessa p = pedido(registros(4));
        p.pasta = outra.path();
        const ResultadoArquivoRemessa r = GeradorArquivoRemessa(conexao()).gerar(p);
        ::umask(anterior);
        ASSERT_EQ(r.arquivos.size(), 2);
        for (const QString& arquivo : r.arquivos) {
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0666 & ~mascara)
                << std::oct << mascara << " " << arquivo.toStdString();
        }
    }
    ::umask(anterior);
}

TEST_F(GeradorArquivoRemessaTest, FalhasNaoDeixamArquivoNemMudamASequencia) {
    GeradorArquivoRemessa gerador(conexao());
    // A batch without procedures, one that does not exist, a folder that
    // does not exist.
    conexao().executar(QStringLiteral(
        "INSERT INTO RECH_REMESSAS (DESCRICAO, ANOREMESSA) VALUES ('VAZIA', '2026')"));
    PedidoArquivoRemessa vazia = pedido();
    vazia.codRemessa = 2;
    EXPECT_THROW(
        {
            try {
                gerador.gerar(vazia);
            } catch (const ErroArquivoRemessa& e) {
                EXPECT_EQ(e.mensagem(), "Esta remessa não possui servidores cadastrados!");
                throw;
            }
        },
        ErroArquivoRemessa);
    PedidoArquivoRemessa inexistente = pedido();
    inexistente.codRemessa = 77;
    EXPECT_THROW(gerador.gerar(inexistente), ErroArquivoRemessa);
    PedidoArquivoRemessa semPasta = pedido();
    semPasta.pasta = pasta.filePath(QStringLiteral("nao-existe"));
    EXPECT_THROW(gerador.gerar(semPasta), ErroArquivoRemessa);
    EXPECT_EQ(seqEnvio(), 0);
    EXPECT_EQ(seqEnvio(2), 0);
    EXPECT_TRUE(arquivosNaPasta().isEmpty());

    // The second file's name is taken by a file already sent: the run stops
    // there, removes its first file, keeps the other one as it was.
    QFile enviado(pasta.filePath(QStringLiteral("GEAPEP_QOZ_20260302.TXT")));
    ASSERT_TRUE(enviado.open(QIODevice::WriteOnly));
    enviado.write("enviado");
    enviado.close();
    EXPECT_THROW(gerador.gerar(pedido(registros(3))), ErroArquivoRemessa);
    EXPECT_EQ(arquivosNaPasta(), QStringList{"GEAPEP_QOZ_20260302.TXT"});
    EXPECT_EQ(lerArquivo(enviado.fileName()), "enviado");
    EXPECT_EQ(seqEnvio(), 0);
}

TEST_F(GeradorArquivoRemessaTest, PastaSomenteLeituraNaoDeixaArquivoNemMudaASequencia) {
    teste::PastaSomenteLeitura bloqueada(pasta.path());
    if (!bloqueada.valida()) GTEST_SKIP() << "esta máquina não impede a escrita na pasta";
    EXPECT_THROW(GeradorArquivoRemessa(conexao()).gerar(pedido()), ErroArquivoRemessa);
    EXPECT_EQ(seqEnvio(), 0);
    EXPECT_TRUE(arquivosNaPasta().isEmpty());
}

// A full disk: the system's reason in Portuguese (Qt's own text was
// "Unknown error"), no file left, the sequence as it was.
TEST_F(GeradorArquivoRemessaTest, DiscoCheioDizOMotivoENaoDeixaArquivo) {
    teste::DiscoCheio disco;
    if (!disco.valida()) GTEST_SKIP() << "esta máquina não permite montar um disco cheio";
    PedidoArquivoRemessa p = pedido();
    p.pasta = disco.pasta();
    try {
        GeradorArquivoRemessa(conexao()).gerar(p);
        ADD_FAILURE() << "gravou no disco cheio";
    } catch (const ErroArquivoRemessa& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível gravar o arquivo ")) << e.what();
        EXPECT_TRUE(
            e.mensagem().endsWith("GEAPEP_QOZ_20260301.TXT: Não há espaço disponível no "
                                  "disco"))
            << e.what();
    }
    EXPECT_EQ(seqEnvio(), 0);
    EXPECT_TRUE(disco.arquivos().isEmpty()) << disco.arquivos().join(' ').toStdString();
}

}  // namespace
