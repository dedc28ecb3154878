#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/db/Conexao.h"
#include "platform/db/Esquema.h"

namespace rh::db {
class Dialeto;
}

namespace rh::framework {

// The statements of the two search dialogs, built without widgets so that
// their rules can be checked one case at a time.
//
// The typed value always travels as a bound parameter; only column and
// table names of the program's own field lists are written into the text.
// A typed "%" or "_" keeps its pattern meaning in the approximate and
// "contains" searches; a quote is just a character. Found rows come in the
// field's order, texts in Portuguese alphabetical order.
//
// Given the catalogue, a LIKE search over a column that has a substring index
// (Catalogo::indiceTrechos: the servants' names) also gets the dialect's
// condition that lets the database look through the index: the same rows,
// found without reading every one.

// "Tipo" of the standard search.
enum class TipoBusca { Exata, Aproximada, QueContem };

// The value of the standard search against the field: what is wrong with it,
// if anything.
enum class ProblemaValor {
    Nenhum,
    Vazio,     // "Digite algum valor para pesquisa."
    Invalido,  // "Valor inválido!"
};

// A "rownum <= N and" found in a base condition: the row limit and the
// condition without it.
struct CondicaoBaseSeparada {
    QString condicao;
    std::optional<int> limite;
};
CondicaoBaseSeparada separarLimiteDeLinhas(const QString& condicaoBase);

// The initial "Tipo" of the standard search for the caller's title.
TipoBusca tipoInicialPorTitulo(const QString& titulo);

struct PedidoLocalizar {
    QString tabela;        // FROM text: a table, a view or a list of them
    QString colunas;       // select list; empty = all columns
    QString condicaoBase;  // empty or ending in "and"
    QString origem;        // the field's column in SQL
    db::TipoDado tipoCampo = db::TipoDado::Texto;
    QString valor;  // as typed
    TipoBusca tipo = TipoBusca::Aproximada;
    bool diferenciarMaiusculas = false;
    QString campo;  // the field's name in the select list; empty: the origin's column
};

// Parameter names used by the statements (distinct from the parameters a
// caller's statement may have).
inline constexpr const char* kParametroValor = "PESQ_VALOR";
inline constexpr const char* kParametroUnidade = "PESQ_CODUNIDADE";

ProblemaValor verificarValor(const PedidoLocalizar& pedido);

// The statement of the standard search; empty when the value does not fit
// the field (verificarValor says why).
std::optional<db::Comando> comandoLocalizar(const PedidoLocalizar& pedido,
                                            const db::Dialeto& dialeto,
                                            const db::Catalogo* catalogo = nullptr);

struct PedidoPesquisaTabela {
    QStringList campos;  // select list, the template's field names in order
    QString tabela;
    QString perfil;       // Sessao.Perfil
    int codUnidade = -1;  // Sessao.CodUnidade
    QString campo;        // the selected field
    db::TipoDado tipoCampo = db::TipoDado::Texto;
    QString valor;
};

// Whether the table search over `tabela` stays within the current campus
// for this profile: searches over servants, sectors and assignments do,
// unless the profile is "A".
bool restringeUnidade(const QString& perfil, const QString& tabela);
// The condition that holds a search over `tabela` to the campus in
// `parametroUnidade` (a parameter's placeholder).
QString condicaoDeUnidade(const QString& tabela, const QString& parametroUnidade);

// The statement of the table search; empty when an integer field gets a
// value that is not an integer.
std::optional<db::Comando> comandoPesquisaTabela(const PedidoPesquisaTabela& pedido,
                                                 const db::Dialeto& dialeto,
                                                 const db::Catalogo* catalogo = nullptr);

}  // namespace rh::framework
