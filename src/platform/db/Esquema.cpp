/*
 * Keeps the program's schema catalogue: tables, views, SQL functions, substring (trechos) indexes
 * and connection preparation callbacks. Tables and views are keyed by their upper-cased names, so
 * lookups ignore case. Every registration also feeds a catalogue-wide index from column name to
 * definition, used when a column is known only by its name. A name found with two different types
 * is recorded as ambiguous, and colunaPorNome then throws instead of guessing. The free functions
 * at the end build DefColuna values and can be chained.
 */
#include "platform/db/Esquema.h"

#include "platform/db/ErroBanco.h"

namespace rh::db {

namespace {

// These labels appear only in the origins shown by the ambiguity error.
QString nomeDoTipo(TipoDado tipo) {
    switch (tipo) {
        case TipoDado::Texto:
            return QStringLiteral("texto");
        case TipoDado::Inteiro:
            return QStringLiteral("inteiro");
        case TipoDado::Numero:
            return QStringLiteral("número");
        case TipoDado::Data:
            return QStringLiteral("data");
        case TipoDado::DataHora:
            return QStringLiteral("data e hora");
        case TipoDado::Hora:
            return QStringLiteral("hora");
        case TipoDado::Booleano:
            return QStringLiteral("booleano");
        case TipoDado::Memo:
            return QStringLiteral("memo");
        case TipoDado::Blob:
            return QStringLiteral("binário");
    }
    return {};
}

}  // namespace

const DefColuna* DefTabela::coluna(const QString& nomeColuna) const {
    // The first column whose name matches, ignoring case, wins, in declaration order.
    for (const auto& c : colunas)
        if (c.nome.compare(nomeColuna, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QStringList DefTabela::chaves() const {
    QStringList r;
    for (const auto& c : colunas)
        if (c.chave) r << c.nome;
    return r;
}

void Catalogo::registrar(const DefTabela& t) {
    // A later table with the same name in any case replaces the earlier one.
    m_tabelas.insert(t.nome.toUpper(), t);
    registrarNomes(t.nome, t.colunas);
}

void Catalogo::registrar(const DefVisao& v) {
    m_visoes.insert(v.nome.toUpper(), v);
    registrarNomes(v.nome, v.colunas);
}

void Catalogo::registrarNomes(const QString& relacao, const QList<DefColuna>& colunas) {
    for (const auto& c : colunas) {
        const QString nome = c.nome.toUpper();
        // An origin reads like "PESSOA (texto)"; each origin is listed once per name.
        const QString origem = relacao.toUpper() + QStringLiteral(" (") + nomeDoTipo(c.tipo) + ')';
        QStringList& origens = m_porNomeOrigens[nome];
        if (!origens.contains(origem)) origens << origem;
        auto conhecida = m_porNome.constFind(nome);
        // The first definition of a name stays in m_porNome. A later one of another type marks the
        // name ambiguous; once it is ambiguous, each further registration refreshes the list of
        // origins. NOME as texto in PESSOA, then as inteiro in X, gives "PESSOA (texto), X
        // (inteiro)".
        if (conhecida == m_porNome.constEnd())
            m_porNome.insert(nome, c);
        else if (conhecida->tipo != c.tipo || m_ambiguas.contains(nome))
            m_ambiguas.insert(nome, origens);
    }
}

void Catalogo::registrar(const FuncaoSql& f) {
    m_funcoes.push_back(f);
}

void Catalogo::registrar(const DefIndiceTrechos& indice) {
    m_indicesTrechos.push_back(indice);
}

IndiceDeRelacao Catalogo::indiceTrechos(const QString& relacao, const QString& coluna) const {
    // Returns the first exposure whose relation and column match, ignoring case and the argument's
    // surrounding spaces. If none matches, the result is empty.
    for (const auto& i : m_indicesTrechos)
        for (const auto& e : i.exposicoes)
            if (e.relacao.compare(relacao.trimmed(), Qt::CaseInsensitive) == 0 &&
                e.coluna.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0)
                return {&i, e.chave};
    return {};
}

// Callbacks are only stored here, in registration order.
void Catalogo::registrarPreparacao(std::function<void(Conexao&)> preparacao) {
    m_preparacoes.push_back(std::move(preparacao));
}

const DefTabela* Catalogo::tabela(const QString& nome) const {
    auto it = m_tabelas.constFind(nome.toUpper());
    return it == m_tabelas.constEnd() ? nullptr : &*it;
}

const DefVisao* Catalogo::visao(const QString& nome) const {
    auto it = m_visoes.constFind(nome.toUpper());
    return it == m_visoes.constEnd() ? nullptr : &*it;
}

// Tables are searched before views, so a name used by both resolves to the table.
const DefColuna* Catalogo::coluna(const QString& relacao, const QString& nomeColuna) const {
    if (const auto* t = tabela(relacao)) return t->coluna(nomeColuna);
    if (const auto* v = visao(relacao)) {
        for (const auto& c : v->colunas)
            if (c.nome.compare(nomeColuna, Qt::CaseInsensitive) == 0) return &c;
    }
    return nullptr;
}

const DefColuna* Catalogo::colunaPorNome(const QString& nomeColuna) const {
    // The ambiguity check comes first: an ambiguous name throws even though m_porNome still holds
    // its first definition.
    const auto ambigua = m_ambiguas.constFind(nomeColuna.toUpper());
    if (ambigua != m_ambiguas.constEnd())
        throw ErroBanco(QStringLiteral("A coluna %1 tem tipos diferentes no catálogo: %2. Dê à "
                                       "expressão um nome próprio ou leia-a de uma relação do "
                                       "comando.")
                            .arg(nomeColuna.toUpper(), ambigua->join(QStringLiteral(", "))));
    auto it = m_porNome.constFind(nomeColuna.toUpper());
    return it == m_porNome.constEnd() ? nullptr : &*it;
}

DefColuna texto(const QString& nome, int tamanho) {
    return {nome, TipoDado::Texto, tamanho};
}
DefColuna inteiro(const QString& nome) {
    return {nome, TipoDado::Inteiro};
}
DefColuna numero(const QString& nome) {
    return {nome, TipoDado::Numero};
}
DefColuna decimal(const QString& nome, int digitos, int casas) {
    // The digits go into tamanho, so decimal("SALARIO", 12, 2) gives DECIMAL(12,2) on SQL Server
    // and TEXT on SQLite.
    DefColuna c{nome, TipoDado::Numero, digitos};
    c.casas = casas;
    return c;
}
DefColuna data(const QString& nome) {
    return {nome, TipoDado::Data};
}
DefColuna dataHora(const QString& nome) {
    return {nome, TipoDado::DataHora};
}
DefColuna memo(const QString& nome) {
    return {nome, TipoDado::Memo};
}
DefColuna chaveGerada(const QString& nome) {
    // Marked both as key and as database-generated; as the unique key it becomes an IDENTITY or
    // AUTOINCREMENT column in the dialects.
    DefColuna c{nome, TipoDado::Inteiro};
    c.chave = true;
    c.geradaPeloBanco = true;
    return c;
}
// These take the column by value and return the changed copy, so they nest:
// obrigatoria(chave(texto("CPF", 11))).
DefColuna chave(DefColuna c) {
    c.chave = true;
    return c;
}
DefColuna obrigatoria(DefColuna c) {
    c.obrigatoria = true;
    return c;
}

}  // namespace rh::db
