/*
 * Provides the core schema's database functions on both backends from one set of code lists. On
 * SQLite the description functions are computed in C++ over estadosCivis and categoriasServidor,
 * and the situation lookup runs a query through the connection it is registered on. On other
 * backends criarFuncoesNoServidor creates SQL and plpgsql functions, whose CASE text casoSql
 * builds from the same lists. chamarNovaVia calls ACCS_PROCNOVAVIA on a server, or repeats its
 * checks and update on SQLite, inside a GuardaTransacao in both cases.
 */
#include "nucleo/esquema/FuncoesCentrais.h"

#include "nucleo/esquema/CodigosCentrais.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/FuncaoSql.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::nucleo {

using namespace rh::db;

namespace {

// Only a dialect named exactly "sqlite" counts as embedded; any other backend is treated as a
// server.
bool ehSqlite(const Conexao& c) {
    return c.dialeto().nome() == QLatin1String("sqlite");
}

// These texts match the RAISE EXCEPTION messages of ACCS_PROCNOVAVIA, so both backends report the
// same words.
QString mensagemNaoEncontrado(qlonglong matricula) {
    return QStringLiteral("Servidor de matrícula %1 não encontrado.").arg(matricula);
}
QString mensagemRepetido(qlonglong matricula) {
    return QStringLiteral("Há mais de uma pessoa com a matrícula %1.").arg(matricula);
}
QString mensagemOperacao(const QString& tipo) {
    return QStringLiteral("Operação de nova via desconhecida: %1").arg(tipo);
}

}  // namespace

// Each lambda describes its first argument.
std::vector<FuncaoSql> funcoesDescritivas() {
    return {{QStringLiteral("VORK_FuncEstadoCivil"), 1,
             [](const QVariantList& a) { return descreverCodigo(estadosCivis(), a.value(0)); }},
            {QStringLiteral("VORK_FuncCategoriaServidor"), 1, [](const QVariantList& a) {
                 return descreverCodigo(categoriasServidor(), a.value(0));
             }}};
}

void registrarFuncoesCentrais(Conexao& conexao) {
    if (!ehSqlite(conexao)) return;
    // The situations are a table of the database: the function reads it
    // through the same connection (SQLite allows a statement inside a
    // function call), so it is bound to this connection.
    Conexao* c = &conexao;
    conexao.registrarFuncao(
        {QStringLiteral("VORK_FuncSituaServidor"), 1, [c](const QVariantList& a) -> QVariant {
             const QVariant codigo = a.value(0);
             // A null code yields null without running the query.
             if (codigo.isNull()) return {};
             // The lambda holds a raw pointer to the connection, so the registration must not
             // outlive that connection. The code is compared as text.
             return c->valor(QStringLiteral("SELECT DESCRICAO FROM RECH_SITUACAOSERVIDORES "
                                            "WHERE CODSITUACAO = :CODSITUACAO"),
                             {{"CODSITUACAO", codigo.toString()}});
         }});
}

// CREATE OR REPLACE lets this step run again over existing functions.
void criarFuncoesNoServidor(Conexao& conexao) {
    if (ehSqlite(conexao)) return;
    // The two code-list functions are IMMUTABLE because they depend on their argument only; the
    // situation function is STABLE because it reads a table.
    conexao.executar(
        "CREATE OR REPLACE FUNCTION VORK_FuncEstadoCivil(PCODIGO NUMERIC) RETURNS VARCHAR\n"
        "LANGUAGE SQL IMMUTABLE AS $$ SELECT CAST(" +
        casoSql(estadosCivis(), "PCODIGO") + " AS VARCHAR) $$");
    conexao.executar(
        "CREATE OR REPLACE FUNCTION VORK_FuncCategoriaServidor(PCODIGO VARCHAR) RETURNS VARCHAR\n"
        "LANGUAGE SQL IMMUTABLE AS $$ SELECT CAST(" +
        casoSql(categoriasServidor(), "PCODIGO") + " AS VARCHAR) $$");
    conexao.executar(QStringLiteral(
        "CREATE OR REPLACE FUNCTION VORK_FuncSituaServidor(PCODIGO VARCHAR) RETURNS VARCHAR\n"
        "LANGUAGE SQL STABLE AS $$ SELECT CAST(DESCRICAO AS VARCHAR) FROM RECH_SITUACAOSERVIDORES "
        "WHERE CODSITUACAO = PCODIGO $$"));
    // IS DISTINCT FROM rejects a null operation type as well as any type other than 'I'.
    conexao.executar(
        "CREATE OR REPLACE FUNCTION ACCS_PROCNOVAVIA(PTIPOOPER VARCHAR, PCATEG VARCHAR, PNUMMATRIC "
        "BIGINT)\n"
        "RETURNS INTEGER LANGUAGE plpgsql AS $$\n"
        "DECLARE\n"
        "  VQTD INTEGER;\n"
        "  VVIA INTEGER;\n"
        "BEGIN\n"
        "  IF PTIPOOPER IS DISTINCT FROM 'I' THEN\n"
        "    RAISE EXCEPTION 'Operação de nova via desconhecida: %', PTIPOOPER;\n"
        "  END IF;\n"
        "  SELECT COUNT(*) INTO VQTD FROM VORK_USUARIOS WHERE NUMMATRIC = PNUMMATRIC AND CATEGORIA "
        "= PCATEG;\n"
        "  IF VQTD = 0 THEN\n"
        "    RAISE EXCEPTION 'Servidor de matrícula % não encontrado.', PNUMMATRIC;\n"
        "  ELSIF VQTD > 1 THEN\n"
        "    RAISE EXCEPTION 'Há mais de uma pessoa com a matrícula %.', PNUMMATRIC;\n"
        "  END IF;\n"
        "  UPDATE VORK_USUARIOS SET VIAATUAL = COALESCE(VIAATUAL, 0) + 1\n"
        "   WHERE NUMMATRIC = PNUMMATRIC AND CATEGORIA = PCATEG\n"
        "  RETURNING VIAATUAL INTO VVIA;\n"
        "  RETURN VVIA;\n"
        "END\n"
        "$$");
}

int chamarNovaVia(Conexao& conexao, const QString& tipoOperacao, const QString& categoria,
                  qlonglong matricula) {
    const Parametros p{
        {"PTIPOOPER", tipoOperacao}, {"PCATEG", categoria}, {"PNUMMATRIC", matricula}};
    // Every check runs before confirmar, so an error thrown here leaves the transaction
    // unconfirmed.
    GuardaTransacao guarda(conexao);
    int via = 0;
    if (!ehSqlite(conexao)) {
        via =
            conexao
                .valor(QStringLiteral("SELECT ACCS_PROCNOVAVIA(:PTIPOOPER, :PCATEG, :PNUMMATRIC)"),
                       p)
                .toInt();
    } else {
        // The same steps as the server's procedure.
        if (tipoOperacao != QLatin1String("I")) throw ErroBanco(mensagemOperacao(tipoOperacao));
        const Parametros chave{{"PCATEG", categoria}, {"PNUMMATRIC", matricula}};
        const QString onde = QStringLiteral(
            " FROM VORK_USUARIOS WHERE NUMMATRIC = :PNUMMATRIC AND CATEGORIA = :PCATEG");
        // Counting first rejects zero or repeated matches before any row is updated.
        const int qtd = conexao.valor("SELECT COUNT(*)" + onde, chave).toInt();
        if (qtd == 0) throw ErroBanco(mensagemNaoEncontrado(matricula));
        if (qtd > 1) throw ErroBanco(mensagemRepetido(matricula));
        conexao.executar(
            QStringLiteral("UPDATE VORK_USUARIOS SET VIAATUAL = COALESCE(VIAATUAL, 0) + 1 "
                           "WHERE NUMMATRIC = :PNUMMATRIC AND CATEGORIA = :PCATEG"),
            chave);
        // Read back after the UPDATE; the count of one above means a single value.
        via = conexao.valor("SELECT VIAATUAL" + onde, chave).toInt();
    }
    guarda.confirmar();
    return via;
}

}  // namespace rh::nucleo
