/*
 * Default SQL fragments for the Dialeto base class, which a backend subclass may override, plus
 * its static helpers for LIKE patterns and integer lists and the factory that picks the subclass
 * by name. Every method builds statement text by string concatenation and runs nothing on the
 * database.
 */
#include "platform/db/Dialeto.h"

#include "platform/db/DialetoPostgres.h"
#include "platform/db/DialetoSqlServer.h"
#include "platform/db/DialetoSqlite.h"
#include "platform/db/ErroBanco.h"

namespace rh::db {

QString Dialeto::limitarLinhas(const QString& sql, int n) const {
    return "SELECT * FROM (" + sql + " LIMIT " + QString::number(n) + ") LIMITADA";
}

QStringList Dialeto::trechosDoPadrao(const QString& padrao) {
    QStringList trechos;
    QString atual;
    // Empty runs are dropped, so adjacent wildcards or a wildcard at either end add no empty
    // entry.
    const auto fechar = [&] {
        if (!atual.isEmpty()) trechos << atual;
        atual.clear();
    };
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao.at(i);
        // A backslash takes the next character literally, so "ab\%c%def_g" yields "ab%c", "def"
        // and "g". A trailing backslash has nothing to escape and is kept as an ordinary
        // character.
        if (c == QLatin1Char('\\') && i + 1 < padrao.size()) {
            atual += padrao.at(++i);
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            fechar();
        } else {
            atual += c;
        }
    }
    fechar();
    return trechos;
}

QString Dialeto::textoDeInteiros(const std::vector<qlonglong>& valores) {
    QString r;
    // For example, {3, -1, 7} gives "3,-1,7", and an empty vector gives an empty text.
    for (const qlonglong v : valores) {
        if (!r.isEmpty()) r += QLatin1Char(',');
        r += QString::number(v);
    }
    return r;
}

QString Dialeto::concatenar(const QStringList& partes) const {
    QStringList r;
    // Each part is wrapped in COALESCE because one null operand of || would otherwise make the
    // whole result null.
    for (const auto& p : partes) r << "COALESCE(" + p + ",'')";
    return "(" + r.join(" || ") + ")";
}

QString Dialeto::definicaoColuna(const DefColuna& c, bool chaveUnica) const {
    QString s = c.nome + " " + tipoColuna(c);
    // A key the database generates gets no PRIMARY KEY here, and key columns never get NOT NULL
    // here.
    if (chaveUnica && c.chave && !c.geradaPeloBanco) s += " PRIMARY KEY";
    if (c.obrigatoria && !c.chave) s += " NOT NULL";
    if (!c.padrao.isEmpty()) s += " DEFAULT " + c.padrao;
    return s;
}

QString Dialeto::indiceUnicoParcial(const QString& nome, const QString& tabela,
                                    const QString& colunas, const QString& condicao) const {
    return "CREATE UNIQUE INDEX IF NOT EXISTS " + nome + " ON " + tabela + " (" + colunas +
           ") WHERE " + condicao;
}

QStringList Dialeto::proximoCodigoBloqueado(const QString& tabela, const QString& coluna) const {
    // A write that changes nothing still takes the database's write lock.
    return {"UPDATE " + tabela + " SET " + coluna + " = " + coluna + " WHERE 1 = 0",
            "SELECT COALESCE(MAX(" + coluna + "), 0) + 1 AS NOVO_CODIGO FROM " + tabela};
}

QString Dialeto::textoEstavel(const QString& expressao, const DefColuna&) const {
    return "CAST(" + expressao + " AS VARCHAR(4000))";
}

std::unique_ptr<Dialeto> Dialeto::criar(const QString& nome) {
    // The name is compared in lower case and may be the short name or the Qt driver name. Any
    // other name throws ErroBanco.
    const QString n = nome.toLower();
    if (n == "sqlite" || n == "qsqlite") return std::make_unique<DialetoSqlite>();
    if (n == "postgres" || n == "postgresql" || n == "qpsql")
        return std::make_unique<DialetoPostgres>();
    if (n == "sqlserver" || n == "mssql" || n == "qodbc")
        return std::make_unique<DialetoSqlServer>();
    throw ErroBanco(QStringLiteral("Banco de dados não suportado: ") + nome);
}

QString Dialeto::listaEmOrdemAlfabetica(const QString& select, const QStringList& colunas) const {
    QStringList ordem;
    for (const auto& c : colunas) ordem << ordemAlfabetica(c);
    return QStringLiteral("SELECT * FROM (\n") + select + QStringLiteral("\n) LISTA ORDER BY ") +
           ordem.join(QStringLiteral(", "));
}

}  // namespace rh::db
