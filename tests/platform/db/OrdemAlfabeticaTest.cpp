#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

// Names in Portuguese alphabetical order: accents only break ties, so
// "ÂNGELA" sits among the A's and "ÍTALO" among the I's; a space or an
// apostrophe comes before any letter.
const QStringList kNomesEmOrdem = {
    "ADRIANO", "ÂNGELA", "ANTÔNIO", "BRUNO", "CECÍLIA", "CÉLIA", "D'ÁVILA", "DA COSTA",
    "DAMIÃO",  "ÉRICA",  "ESTER",   "ÍTALO", "IVONE",   "JOAO",  "JOÃO",    "JOAQUIM",
    "ÓSCAR",   "OTÁVIO", "ÚRSULA",  "VÍTOR", "VITÓRIA", "ZÉLIA",
};

class OrdemAlfabeticaTest : public rh::teste::TesteComBanco {
protected:
    void prepararEsquema(Conexao& c) override {
        c.executarTodos(c.dialeto().criarColacaoPortugues());
        c.executar("CREATE TABLE PESSOAS (ID INTEGER PRIMARY KEY, NOME VARCHAR(40))");
        // Inserted in code-point order, the order a plain ORDER BY gives.
        QStringList nomes = kNomesEmOrdem;
        std::sort(nomes.begin(), nomes.end());
        int id = 0;
        for (const QString& nome : nomes)
            c.executar("INSERT INTO PESSOAS (ID, NOME) VALUES (:ID, :NOME)",
                       {{"ID", ++id}, {"NOME", nome}});
    }

    QStringList nomes(const QString& direcao) {
        const QString sql = "SELECT NOME FROM PESSOAS ORDER BY " +
                            conexao().dialeto().ordemAlfabetica("NOME") + direcao;
        QSqlQuery q = conexao().executar(sql);
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }
};

TEST_F(OrdemAlfabeticaTest, NomesAcentuadosFicamEntreOsDaMesmaLetraNosDoisSentidos) {
    EXPECT_EQ(nomes(QString()), kNomesEmOrdem);
    QStringList inversa = kNomesEmOrdem;
    std::reverse(inversa.begin(), inversa.end());
    EXPECT_EQ(nomes(" DESC"), inversa);
}

TEST_F(OrdemAlfabeticaTest, ValeTambemEmSubconsultaComUniaoEComparacoes) {
    // The name drop-downs put a pseudo-row on top of a union; ordering and
    // comparisons with the collation work on the union's column as well.
    const QString sql =
        "SELECT NOME FROM (SELECT 'TODOS OS SERVIDORES' NOME, 0 ORDEM FROM PESSOAS "
        "WHERE ID = 1 UNION ALL SELECT NOME, 1 ORDEM FROM PESSOAS) S ORDER BY "
        "ORDEM, " +
        conexao().dialeto().ordemAlfabetica("NOME");
    QSqlQuery q = conexao().executar(sql);
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    EXPECT_EQ(r, QStringList{"TODOS OS SERVIDORES"} + kNomesEmOrdem);

    const QString menores = "SELECT COUNT(*) FROM PESSOAS WHERE " +
                            conexao().dialeto().ordemAlfabetica("NOME") + " < :LIMITE";
    EXPECT_EQ(conexao().valor(menores, {{"LIMITE", "B"}}).toInt(), 3);
}

}  // namespace
