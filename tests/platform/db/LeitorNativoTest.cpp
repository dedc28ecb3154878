/*
 * Checks LeitorNativo, which reads a statement's rows one at a time from a Conexao, against
 * QSqlQuery on the same connection, and checks CursorTextos, which yields field texts, against
 * CursorSequencial over the same Dataset. The fixture registers FICHAS in the catalog, creates it,
 * and fills it with 600 rows in one GuardaTransacao, so every test starts from the same data. The
 * tests compare values, nulls and texts column by column, keep a reader open while other
 * statements and a commit run, and expect ErroBanco for bad statements and unbound parameters.
 * They also drop readers before their last row and check that calculated fields are refused.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/CursorSequencial.h"
#include "platform/db/CursorTextos.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/LeitorNativo.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

// Used by both catalogo() and prepararEsquema, so the registered definition and the created table
// cannot disagree.
DefTabela tabelaFichas() {
    return {"FICHAS",
            {chaveGerada("CODFICHA"), texto("NOME", 60), data("DTNASC"), dataHora("DTCADASTRO"),
             numero("SALARIO"), inteiro("FILHOS"), texto("OBS", 60)}};
}

// Row count that the tests compare against: 600 inserted here, and 601 once the transaction test
// adds its own row.
constexpr int kFichas = 600;

// Names with accents and the characters CSV quotes, nulls every seventh
// row, dates before 1000 and at the ends of months, decimals and negatives.
class LeitorNativoTest : public rh::teste::TesteComBanco {
protected:
    std::shared_ptr<const Catalogo> catalogo() override {
        auto c = std::make_shared<Catalogo>();
        c->registrar(tabelaFichas());
        return c;
    }
    // All inserts share the transaction of g and are committed together by confirmar at the end.
    void prepararEsquema(Conexao& c) override {
        criarTabela(c, tabelaFichas());
        GuardaTransacao g(c);
        const QStringList nomes = {"ÂNGELA MARIA", "João D'Ávila", "Zé \"Pequeno\"",
                                   "ÇÃO; ÚLTIMA",  "Ana\nQuebra",  "Ñandu €uro"};
        for (int i = 1; i <= kFichas; ++i) {
            // Every seventh row, for example i = 14, gets null DTNASC, SALARIO and FILHOS; OBS is
            // null on its own schedule, whenever i is a multiple of 3.
            const bool nulos = i % 7 == 0;
            // QDate::addMonths clamps to the month's last day, so i = 1 gives 1950-02-28, and
            // every multiple of 50 gives 999-12-31. i = 350 is also a multiple of 7, so that date
            // is replaced by null.
            const QDate nasc = i % 50 == 0 ? QDate(999, 12, 31) : QDate(1950, 1, 31).addMonths(i);
            c.executar(
                "INSERT INTO FICHAS (NOME, DTNASC, DTCADASTRO, SALARIO, FILHOS, OBS) "
                "VALUES (:N, :D, :C, :S, :F, :O)",
                {{"N", QVariant(nomes.at(i % nomes.size()) + QString::number(i))},
                 {"D", nulos ? QVariant() : QVariant(nasc)},
                 {"C",
                  QVariant(QDateTime(QDate(2020, 2, 28).addDays(i), QTime(i % 24, i % 60, 5)))},
                 {"S", nulos ? QVariant() : QVariant((i % 3 == 0 ? -1 : 1) * (1000.25 + i))},
                 {"F", nulos ? QVariant() : QVariant(i % 5)},
                 {"O", i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("obs %1").arg(i))}});
        }
        g.confirmar();
    }

    // SALARIO's display format must be set before abrir. The parameter is bound rather than pasted
    // into the SQL, so its quotes are matched as plain text, no NOME equals it, and all 600 rows
    // come back newest first.
    std::unique_ptr<Dataset> fichas(const QString& formatoSalario) {
        auto ds = std::make_unique<Dataset>(conexao());
        ds->defineSql("SELECT * FROM FICHAS WHERE NOME <> :EXCETO ORDER BY CODFICHA DESC");
        ds->defineParametro("EXCETO", QStringLiteral("x' OR '1'='1"));
        ds->definirCampo("SALARIO").formatoExibicao = formatoSalario;
        ds->abrir();
        return ds;
    }
};

TEST_F(LeitorNativoTest, ValoresETextosSaoOsDoDriverDoQt) {
    const QString sql =
        "SELECT CODFICHA, NOME, DTNASC, SALARIO, FILHOS, OBS FROM FICHAS "
        "WHERE FILHOS IS NULL OR FILHOS <> :F ORDER BY CODFICHA";
    const TipoDado tipos[] = {TipoDado::Inteiro, TipoDado::Texto,   TipoDado::Data,
                              TipoDado::Numero,  TipoDado::Inteiro, TipoDado::Texto};
    // The reference rows come from the same connection through Qt's own query, bound with :F = 4.
    QSqlQuery q = conexao().executar(sql, {{"F", 4}});
    // The key is lower-case "f" and the statement says :F; the rows still match, so parameter
    // names bind regardless of case.
    LeitorNativo leitor(conexao(), sql, {{"f", 4}});
    EXPECT_TRUE(leitor.direto()) << "both backends are read from their own handle";
    ASSERT_EQ(leitor.quantidadeColunas(), 6);
    // Compared in upper case because the backends may report the column name in a different case.
    EXPECT_EQ(leitor.nomeColuna(1).toUpper(), "NOME");
    int linhas = 0;
    while (q.next()) {
        ASSERT_TRUE(leitor.proximo()) << "linha " << linhas;
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE("linha " + std::to_string(linhas) + " coluna " + std::to_string(c));
            // Both sides pass through converterValor with the column's type, so driver-specific
            // QVariant types compare equal.
            const QVariant esperado = converterValor(q.value(c), tipos[c]);
            EXPECT_EQ(converterValor(leitor.valor(c), tipos[c]), esperado);
            EXPECT_EQ(leitor.nulo(c), esperado.isNull());
            if (tipos[c] == TipoDado::Texto) {
                // texto is compared as raw bytes against the UTF-8 of the reference, which covers
                // the accented names, the quotes and the embedded newline.
                EXPECT_EQ(leitor.texto(c).toByteArray(), esperado.toString().toUtf8());
            }
        }
        bool ok = false;
        EXPECT_EQ(leitor.inteiro(0, &ok), q.value(0).toLongLong());
        EXPECT_TRUE(ok);
        ++linhas;
    }
    // A second call after the end must still return false, not restart or throw.
    EXPECT_FALSE(leitor.proximo());
    EXPECT_FALSE(leitor.proximo()) << "stays after the last row";
    // Only rows with FILHOS = 4 (i % 5 == 4 and i not a multiple of 7) are excluded, so well over
    // half remain.
    EXPECT_GT(linhas, kFichas / 2);
}

// The reader starts inside an open transaction that has just inserted a row. It must run through a
// COUNT and a commit at row 20 and still return keys 1..601 in order, with none lost or repeated.
TEST_F(LeitorNativoTest, OutroComandoETransacaoNoMeioDaLeituraNaoPerdemLinhas) {
    GuardaTransacao transacao(conexao());
    conexao().executar("INSERT INTO FICHAS (NOME, FILHOS) VALUES ('Nova', 9)");
    LeitorNativo leitor(conexao(), "SELECT CODFICHA, NOME FROM FICHAS ORDER BY CODFICHA");
    QList<qlonglong> chaves;
    QString ultimoNome;
    while (leitor.proximo()) {
        chaves.append(leitor.inteiro(0));
        ultimoNome = leitor.valor(1).toString();
        if (chaves.size() == 10) {
            // The current row stays readable after another statement ran.
            EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM FICHAS").toInt(), kFichas + 1);
            EXPECT_EQ(leitor.inteiro(0), 10);
        }
        if (chaves.size() == 20) transacao.confirmar();
    }
    ASSERT_EQ(chaves.size(), kFichas + 1);
    for (int i = 0; i < kFichas + 1; ++i) EXPECT_EQ(chaves.at(i), i + 1);
    EXPECT_EQ(ultimoNome, "Nova") << "the transaction's own row is read";
}

// Each case must throw ErroBanco either while the reader is built or while it reads. The message
// must contain the case's fragment and comando() must return the SQL text unchanged.
TEST_F(LeitorNativoTest, ComandoInvalidoOuParametroSemValorLancamErroBanco) {
    struct Caso {
        const char* sql;
        Parametros parametros;
        const char* trecho;  // in the message
    };
    const Caso casos[] = {
        {"SELECT NADA FROM TABELA_QUE_NAO_EXISTE", {}, "TABELA_QUE_NAO_EXISTE"},
        {"SELECT NOME FROM FICHAS WHERE CODFICHA = :COD", {}, "Parâmetro sem valor: COD"},
        {"SELEC NOME FROM FICHAS", {}, "SELEC"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql);
        try {
            LeitorNativo leitor(conexao(), caso.sql, caso.parametros);
            // Drains the reader so that errors raised on the first fetch, not only at
            // construction, are caught.
            while (leitor.proximo()) {
            }
            ADD_FAILURE() << "no error";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(caso.trecho), Qt::CaseInsensitive))
                << e.mensagem().toStdString();
            EXPECT_EQ(e.comando(), caso.sql);
        }
    }
    // The connection goes on working.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM FICHAS").toInt(), kFichas);
}

// A reader destroyed after one row, both outside and inside a transaction, must not block the
// UPDATE and commit that follow.
TEST_F(LeitorNativoTest, LeituraAbandonadaLiberaAConexao) {
    {
        LeitorNativo leitor(conexao(), "SELECT NOME FROM FICHAS ORDER BY CODFICHA");
        ASSERT_TRUE(leitor.proximo());
    }
    GuardaTransacao transacao(conexao());
    {
        LeitorNativo leitor(conexao(), "SELECT NOME FROM FICHAS ORDER BY CODFICHA");
        ASSERT_TRUE(leitor.proximo());
    }
    conexao().executar("UPDATE FICHAS SET FILHOS = 1 WHERE CODFICHA = 1");
    transacao.confirmar();
    EXPECT_EQ(conexao().valor("SELECT FILHOS FROM FICHAS WHERE CODFICHA = 1").toInt(), 1);
}

// Runs once without a SALARIO format and once with one. Fields are listed in reverse order so that
// the cursor's index i maps to field campos[i], not to i itself.
TEST_F(LeitorNativoTest, TextosDoCursorSaoOsDoCursorSequencial) {
    for (const QString& formato : {QString(), QStringLiteral("###,###.00")}) {
        SCOPED_TRACE(formato.toStdString());
        auto ds = fichas(formato);
        ds->definirCampo("DTCADASTRO").formatoExibicao = "dd/mm/yyyy";
        QList<int> campos;
        for (int i = ds->quantidadeCampos() - 1; i >= 0; --i) campos << i;
        ASSERT_TRUE(CursorTextos::aceita(*ds, campos));
        CursorSequencial esperado(*ds);
        // ContagemPrevia::Sim makes total() known before the first row is read.
        CursorTextos cursor(*ds, campos, ContagemPrevia::Sim);
        EXPECT_EQ(cursor.total(), kFichas);
        int linhas = 0;
        while (esperado.proximo()) {
            ASSERT_TRUE(cursor.proximo());
            for (qsizetype i = 0; i < campos.size(); ++i)
                EXPECT_EQ(cursor.texto(i).toByteArray().toStdString(),
                          esperado.texto(campos.at(i)).toUtf8().toStdString())
                    << "linha " << linhas << " campo "
                    << ds->campo(campos.at(i)).nome().toStdString();
            ++linhas;
        }
        EXPECT_FALSE(cursor.proximo());
        EXPECT_EQ(linhas, kFichas);
    }
}

// Field 1 is the calculated DOBRO. aceita refuses any list containing it, and building the cursor
// with it throws instead of reading.
TEST_F(LeitorNativoTest, CursorDeTextosRecusaCampoCalculado) {
    auto ds = std::make_unique<Dataset>(conexao());
    ds->defineSql("SELECT CODFICHA FROM FICHAS");
    ds->adicionarCampoCalculado("DOBRO", TipoDado::Inteiro, [](const LinhaDataset& l) {
        return QVariant(l.valor("CODFICHA").toLongLong() * 2);
    });
    ds->abrir();
    EXPECT_FALSE(CursorTextos::aceita(*ds, {0, 1}));
    EXPECT_TRUE(CursorTextos::aceita(*ds, {0}));
    EXPECT_THROW(CursorTextos(*ds, {1}), ErroBanco);
}

}  // namespace
