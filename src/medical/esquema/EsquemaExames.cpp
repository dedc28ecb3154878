/*
 * Defines the exam module's schema: five tables, a search view, two row checks and one composite
 * reference, all packed into a schema module. tabelasExames feeds both the catalogue registration
 * and migration 1, so the two never disagree about columns. Migration 1 creates the tables and two
 * indexes, migration 2 the view, and migration 3 adds the checks and the reference. The module
 * record also carries preencherDemoExames as its demo filler.
 */
#include "medical/esquema/EsquemaExames.h"

#include "medical/esquema/DemoExames.h"
#include "platform/db/Conexao.h"

namespace rh::medical {

using namespace db;

namespace {

// Takes the column by value and returns the modified copy, so a default can be set inline inside a
// table's brace list.
DefColuna comPadrao(DefColuna coluna, const QString& padrao) {
    coluna.padrao = padrao;
    return coluna;
}

// CODREMESSA is generated, so new batches get their key from the database while the demo writes
// explicit ones.
DefTabela remessas() {
    // SEQ_ENVIO starts at 0 in the database: the batch file's name needs a
    // number there and no window sets one.
    return {QStringLiteral("RECH_REMESSAS"),
            {chaveGerada(QStringLiteral("CODREMESSA")), texto(QStringLiteral("DESCRICAO"), 50),
             comPadrao(obrigatoria(inteiro(QStringLiteral("SEQ_ENVIO"))), QStringLiteral("0")),
             texto(QStringLiteral("VERSAO"), 3), data(QStringLiteral("DATAREFERENCIA")),
             texto(QStringLiteral("CODREFERENCIA"), 10), texto(QStringLiteral("NOMECONTATO"), 50),
             texto(QStringLiteral("TELEFONECONTATO"), 10), inteiro(QStringLiteral("CODCONVENIADA")),
             texto(QStringLiteral("UF"), 2), texto(QStringLiteral("TIPOEXAME"), 1),
             texto(QStringLiteral("ANOREMESSA"), 4), data(QStringLiteral("ULT_DATAENVIO"))},
            {}};
}

// CODGRUPO is generated as well; its window hides this column.
DefTabela grupos() {
    return {QStringLiteral("RECH_PROCEDIMENTOSGRUPOS"),
            {chaveGerada(QStringLiteral("CODGRUPO")), texto(QStringLiteral("DESCRICAO"), 30)},
            {}};
}

DefTabela procedimentos() {
    // The key is the operator's procedure code, typed by the user.
    return {
        QStringLiteral("RECH_PROCEDIMENTOS"),
        {chave(inteiro(QStringLiteral("CODPROCEDIMENTO"))), texto(QStringLiteral("DESCRICAO"), 100),
         inteiro(QStringLiteral("CODGRUPO"))},
        {QStringLiteral("FOREIGN KEY (CODGRUPO) REFERENCES RECH_PROCEDIMENTOSGRUPOS (CODGRUPO)")}};
}

// The two-column key is also the target of FK_REMESSASPROC_INSCRICAO below.
DefTabela remessasServidores() {
    // A servant is enrolled at most once per batch.
    return {QStringLiteral("RECH_REMESSASSERVIDORES"),
            {chave(inteiro(QStringLiteral("CODREMESSA"))),
             chave(inteiro(QStringLiteral("CODUSUARIO")))},
            {QStringLiteral("FOREIGN KEY (CODREMESSA) REFERENCES RECH_REMESSAS (CODREMESSA)"),
             QStringLiteral("FOREIGN KEY (CODUSUARIO) REFERENCES VORK_USUARIOS (CODUSUARIO)")}};
}

DefTabela remessasProcedimentos() {
    // One row per (batch, servant, procedure): the key refuses a triple
    // that already exists, whichever window writes it.
    return {
        QStringLiteral("RECH_REMESSASPROCEDIMENTOS"),
        {chave(inteiro(QStringLiteral("CODREMESSA"))), chave(inteiro(QStringLiteral("CODUSUARIO"))),
         chave(inteiro(QStringLiteral("CODPROCEDIMENTO")))},
        {QStringLiteral("FOREIGN KEY (CODREMESSA) REFERENCES RECH_REMESSAS (CODREMESSA)"),
         QStringLiteral("FOREIGN KEY (CODUSUARIO) REFERENCES VORK_USUARIOS (CODUSUARIO)"),
         QStringLiteral("FOREIGN KEY (CODPROCEDIMENTO) REFERENCES RECH_PROCEDIMENTOS "
                        "(CODPROCEDIMENTO)")}};
}

// Creates the tables in tabelasExames order, which puts each table after every table its foreign
// keys name. Reordering the list could make a CREATE fail on a missing referenced table.
void criarTabelas(Conexao& c) {
    for (const auto& t : tabelasExames()) criarTabela(c, t);
    // The composite key of RECH_REMESSASPROCEDIMENTOS leads with CODREMESSA, so searches by
    // servant alone get their own index. IF NOT EXISTS keeps a rerun from failing.
    c.executar(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_REMESSASPROC_USUARIO ON "
                       "RECH_REMESSASPROCEDIMENTOS (CODUSUARIO)"));
    c.executar(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_PROCEDIMENTOS_GRUPO ON "
                       "RECH_PROCEDIMENTOS (CODGRUPO)"));
}

}  // namespace

// Each entry gives a constraint name, table, SQL condition and the message shown when a row breaks
// it.
std::vector<nucleo::RegraDeLinha> regrasExames() {
    return {
        {QStringLiteral("CK_REMESSAS_SEQ_ENVIO"), QStringLiteral("RECH_REMESSAS"),
         QStringLiteral("SEQ_ENVIO >= 0"),
         QStringLiteral("o número de sequência do envio de uma remessa não é negativo")},
        {QStringLiteral("CK_REMESSAS_TIPOEXAME"), QStringLiteral("RECH_REMESSAS"),
         QStringLiteral("TIPOEXAME IN ('1', '2', '3')"),
         QStringLiteral("o tipo de exame é 1 (admissional), 2 (periódico) ou 3 (demissional)")},
    };
}

// Requires every procedure row's (CODREMESSA, CODUSUARIO) pair to exist in
// RECH_REMESSASSERVIDORES, so a servant must be enrolled before getting procedures.
std::vector<nucleo::ReferenciaComposta> referenciasExames() {
    return {{QStringLiteral("FK_REMESSASPROC_INSCRICAO"),
             QStringLiteral("RECH_REMESSASPROCEDIMENTOS"),
             {QStringLiteral("CODREMESSA"), QStringLiteral("CODUSUARIO")},
             QStringLiteral("RECH_REMESSASSERVIDORES"),
             {QStringLiteral("CODREMESSA"), QStringLiteral("CODUSUARIO")},
             QStringLiteral("um procedimento da remessa é de um servidor inscrito nela")}};
}

std::vector<DefTabela> tabelasExames() {
    return {remessas(), grupos(), procedimentos(), remessasServidores(), remessasProcedimentos()};
}

// LEFT JOINs keep every procedure row even when the servant, batch or procedure has no match;
// NOME, DESREMESSA or DESPROCEDIMENTO then come back null.
DefVisao visaoRemessasProcedimentos() {
    DefVisao v;
    v.nome = QStringLiteral("RECH_VW_REMESSASPROCEDIMENTOS");
    v.colunas = {
        inteiro(QStringLiteral("CODREMESSA")),      inteiro(QStringLiteral("CODUSUARIO")),
        inteiro(QStringLiteral("CODPROCEDIMENTO")), texto(QStringLiteral("NOME"), 40),
        texto(QStringLiteral("DESREMESSA"), 50),    texto(QStringLiteral("DESPROCEDIMENTO"), 100)};
    v.sql = QStringLiteral(
        "SELECT RRP.CODREMESSA, RRP.CODUSUARIO, RRP.CODPROCEDIMENTO, ES.NOME, R.DESCRICAO AS "
        "DESREMESSA, RP.DESCRICAO AS DESPROCEDIMENTO\n"
        "FROM RECH_REMESSASPROCEDIMENTOS RRP\n"
        "LEFT JOIN VORK_VW_SERVIDORES ES ON ES.CODUSUARIO = RRP.CODUSUARIO\n"
        "LEFT JOIN RECH_REMESSAS R ON R.CODREMESSA = RRP.CODREMESSA\n"
        "LEFT JOIN RECH_PROCEDIMENTOS RP ON RP.CODPROCEDIMENTO = RRP.CODPROCEDIMENTO");
    return v;
}

void registrarCatalogoExames(Catalogo& catalogo) {
    for (const auto& t : tabelasExames()) catalogo.registrar(t);
    catalogo.registrar(visaoRemessasProcedimentos());
}

// Migrations are numbered within the module; a new change takes the next number instead of editing
// an existing entry.
std::vector<Migracao> migracoesExames() {
    const QString modulo = QString::fromLatin1(kModuloExames);
    return {{modulo, 1, QStringLiteral("remessas de exames médicos, procedimentos e lançamentos"),
             criarTabelas},
            {modulo, 2, QStringLiteral("visão dos procedimentos dos servidores nas remessas"),
             [](Conexao& c) { criarVisao(c, visaoRemessasProcedimentos()); }},
            {modulo, 3,
             QStringLiteral("regras das remessas guardadas pelo banco (tipo de exame, sequência, "
                            "procedimentos só de servidores inscritos)"),
             [](Conexao& c) { nucleo::adicionarRegras(c, regrasExames(), referenciasExames()); }}};
}

// The empty fourth member leaves that slot of the module record unset.
nucleo::ModuloEsquema moduloExames() {
    return {QString::fromLatin1(kModuloExames),
            registrarCatalogoExames,
            migracoesExames,
            {},
            preencherDemoExames};
}

}  // namespace rh::medical
