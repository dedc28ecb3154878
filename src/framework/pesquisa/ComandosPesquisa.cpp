/*
 * Builds the SQL text and bound parameters of the standard search (comandoLocalizar) and the table
 * search (comandoPesquisaTabela). The typed text is converted by field type through the lerData,
 * lerHora, lerNumero and lerInteiro helpers behind valorParaCampo. verificarValor runs the same
 * conversion, so the check and the statement agree on what is valid. LIKE patterns get their
 * backslashes doubled and the shared ESCAPE clause, and may be followed by the dialect's
 * substring-index condition. A "rownum" limit in a base condition is cut out first so the dialect
 * can apply it in its own way.
 */
#include "framework/pesquisa/ComandosPesquisa.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include "platform/db/Dialeto.h"

namespace rh::framework {

using db::TipoDado;

namespace {

// The escape character of every LIKE the searches write. Without an explicit
// one PostgreSQL would read a typed backslash as an escape; with it, a
// backslash is doubled and stays a plain character on every backend, while
// "%" and "_" keep their pattern meaning.
const QString kEscape = QStringLiteral(" ESCAPE '\\'");

// Only backslashes change: "a\b" becomes "a\\b", which the ESCAPE clause turns back into one
// literal backslash. "%" and "_" pass through untouched and keep their wildcard meaning.
QString padraoLike(const QString& valor) {
    QString r = valor;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return r;
}

// The placeholder written into the SQL, e.g. ":PESQ_VALOR". The parameter map is keyed by the bare
// name, without the colon.
QString parametro(const char* nome) {
    return QLatin1Char(':') + QLatin1String(nome);
}

// Four-digit years are tried first, so "1/2/2030" is never read through a two-digit format.
std::optional<QDate> lerData(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* formato : {"d/M/yyyy", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    // Two-digit years as the department types them: 00-49 this century.
    for (const char* formato : {"d/M/yy", "dd/MM/yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid()) {
            // A parsed year below 1950 moves forward a century: a year read as 1930 becomes 2030,
            // while one read as 1950 stays.
            if (d.year() < 1950) d = d.addYears(100);
            return d;
        }
    }
    return std::nullopt;
}

// The format with seconds is tried first. "8:05" fails "H:mm:ss" and matches "H:mm", while "8:5"
// matches neither, since minutes need two digits.
std::optional<QTime> lerHora(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* formato : {"H:mm:ss", "H:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(formato));
        if (h.isValid()) return h;
    }
    return std::nullopt;
}

// Brazilian notation is tried first, so "1.234,5" gives 1234.5. The C locale is the fallback, so a
// dot-decimal "1234.5" is also accepted.
std::optional<double> lerNumero(const QString& texto) {
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
    if (ok) return v;
    const double c = QLocale::c().toDouble(texto.trimmed(), &ok);
    if (ok) return c;
    return std::nullopt;
}

// Surrounding spaces are ignored; "12a" or an empty text gives no value.
std::optional<qlonglong> lerInteiro(const QString& texto) {
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    if (ok) return v;
    return std::nullopt;
}

// The value converted to what is bound for the field's type; empty when it
// does not convert.
std::optional<QVariant> valorParaCampo(TipoDado tipo, const QString& valor) {
    // Text and memo values are returned as typed, even when empty. A date-time field binds
    // midnight of the typed date; a typed time is not read.
    switch (tipo) {
        case TipoDado::Texto:
        case TipoDado::Memo:
            return QVariant(valor);
        case TipoDado::Inteiro:
            if (auto v = lerInteiro(valor)) return QVariant(*v);
            return std::nullopt;
        case TipoDado::Numero:
            if (auto v = lerNumero(valor)) return QVariant(*v);
            return std::nullopt;
        case TipoDado::Data:
            if (auto d = lerData(valor)) return QVariant(*d);
            return std::nullopt;
        case TipoDado::DataHora:
            if (auto d = lerData(valor)) return QVariant(QDateTime(*d, QTime(0, 0)));
            return std::nullopt;
        case TipoDado::Hora:
            if (auto h = lerHora(valor)) return QVariant(*h);
            return std::nullopt;
        case TipoDado::Booleano:
        case TipoDado::Blob:
            break;
    }
    // Booleano and Blob fall through to here: a blank value is rejected, anything else is bound as
    // raw text.
    if (valor.trimmed().isEmpty()) return std::nullopt;
    return QVariant(valor);
}

bool ehTexto(TipoDado t) {
    return t == TipoDado::Texto || t == TipoDado::Memo;
}

// Only text columns go through the dialect's alphabetical ordering; the others sort by the bare
// column.
QString ordemDoCampo(const db::Dialeto& dialeto, const QString& coluna, TipoDado tipo) {
    return ehTexto(tipo) ? dialeto.ordemAlfabetica(coluna) : coluna;
}

// The dialect's condition that lets a LIKE over `coluna` of `tabela` go
// through the column's substring index, when it has one; empty otherwise.
QString filtroPorIndice(const db::Dialeto& dialeto, const db::Catalogo* catalogo,
                        const QString& tabela, const QString& coluna, const QString& padrao,
                        bool sensivelACaixa, db::Parametros& parametros) {
    // Without a catalogue, or when the column has no substring index, the condition stays
    // unchanged. Whatever text is returned is appended to the caller's condition exactly as it
    // comes.
    if (!catalogo) return {};
    const db::IndiceDeRelacao indice = catalogo->indiceTrechos(tabela, coluna);
    if (!indice.indice) return {};
    return dialeto.filtroTrechos(
        {indice, coluna, padrao, parametro(kParametroValor), sensivelACaixa}, parametros);
}

}  // namespace

// Only the first "rownum <= N and" or "rownum < N and" is taken, case-insensitively. "<" is turned
// into "<=": "rownum < 101 and ativo = 1 and " gives limit 100 and the condition "ativo = 1 and ".
// A number too large for int leaves the condition whole, with no limit.
CondicaoBaseSeparada separarLimiteDeLinhas(const QString& condicaoBase) {
    static const QRegularExpression rownum(
        QStringLiteral("\\brownum\\s*(<=|<)\\s*(\\d+)\\s+and\\b\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = rownum.match(condicaoBase);
    if (!m.hasMatch()) return {condicaoBase, std::nullopt};
    bool ok = false;
    int n = m.captured(2).toInt(&ok);
    if (!ok) return {condicaoBase, std::nullopt};
    if (m.captured(1) == QLatin1String("<")) n = std::max(0, n - 1);
    QString resto = condicaoBase;
    resto.remove(m.capturedStart(), m.capturedLength());
    return {resto, n};
}

// The comparison is exact and case-sensitive; any other title starts as Aproximada.
TipoBusca tipoInicialPorTitulo(const QString& titulo) {
    // The first two are written with the digit zero, as their callers do.
    if (titulo == QStringLiteral("C0NSULTA INSTITUIÇÃO") ||
        titulo == QStringLiteral("C0NSULTA ÁREA") || titulo == QStringLiteral("CONSULTA PROCESSOS"))
        return TipoBusca::QueContem;
    return TipoBusca::Aproximada;
}

ProblemaValor verificarValor(const PedidoLocalizar& p) {
    // An empty value is an error only for the exact search. Elsewhere, an empty text field
    // converts as typed, while an empty numeric or date field fails conversion and is Invalido.
    if (p.valor.isEmpty() && p.tipo == TipoBusca::Exata) return ProblemaValor::Vazio;
    return valorParaCampo(p.tipoCampo, p.valor) ? ProblemaValor::Nenhum : ProblemaValor::Invalido;
}

std::optional<db::Comando> comandoLocalizar(const PedidoLocalizar& p, const db::Dialeto& dialeto,
                                            const db::Catalogo* catalogo) {
    // Rejecting the value first means the conversion on the next line always has a result to take.
    if (verificarValor(p) != ProblemaValor::Nenhum) return std::nullopt;
    const QVariant convertido = *valorParaCampo(p.tipoCampo, p.valor);
    const QString c = p.origem;
    const QString v = parametro(kParametroValor);

    db::Comando r;
    QString condicao;
    QVariant ligado = convertido;
    if (ehTexto(p.tipoCampo)) {
        const bool sensivel = p.diferenciarMaiusculas;
        switch (p.tipo) {
            // Case-insensitive searches wrap both the column and the parameter in UPPER, so the
            // bound value keeps its typed case.
            case TipoBusca::Exata:
                condicao = sensivel ? QString(" " + c + "=" + v)
                                    : QString(" UPPER(" + c + ") = UPPER(" + v + ")");
                break;
            case TipoBusca::Aproximada:
                condicao = sensivel ? QString(" " + c + " LIKE " + v)
                                    : QString(" UPPER(" + c + ") LIKE UPPER(" + v + ")");
                condicao += kEscape;
                // The approximate search matches a prefix: "Sil" binds "Sil%". The pattern is
                // built from the raw typed text, not from the converted value.
                ligado = QString(padraoLike(p.valor) + QLatin1Char('%'));
                break;
            case TipoBusca::QueContem:
                condicao = sensivel ? QString(c + " LIKE " + v)
                                    : QString(" UPPER(" + c + ") LIKE UPPER(" + v + ")");
                condicao += kEscape;
                // The "contains" search matches anywhere: "Sil" binds "%Sil%".
                ligado = QString(QLatin1Char('%') + padraoLike(p.valor) + QLatin1Char('%'));
                break;
        }
    } else {
        // Non-text fields always compare for equality with the converted value, whatever the
        // chosen TipoBusca.
        condicao = " " + c + " = " + v;
    }
    r.parametros.insert(QLatin1String(kParametroValor), ligado);
    // The index filter is added only for the LIKE searches. It receives the bound pattern,
    // wildcards included.
    if (ehTexto(p.tipoCampo) && p.tipo != TipoBusca::Exata)
        condicao += filtroPorIndice(dialeto, catalogo, p.tabela, c, ligado.toString(),
                                    p.diferenciarMaiusculas, r.parametros);

    const CondicaoBaseSeparada base = separarLimiteDeLinhas(p.condicaoBase);
    const QString colunas = p.colunas.trimmed().isEmpty() ? QStringLiteral(" * ") : " " + p.colunas;
    const QString selecao =
        "SELECT " + colunas + "  FROM " + p.tabela + " WHERE " + base.condicao + condicao;
    if (base.limite) {
        // The limit picks the rows first; the ordering of what it picked
        // happens outside, on the column's own name: the field's name when
        // the select list is the caller's own (an origin may be an
        // expression over relations not seen outside), else the origin's
        // column.
        const qsizetype ponto = c.lastIndexOf(QLatin1Char('.'));
        // For example, with origin "S.NOME" and an empty select list, the outer ordering uses
        // "NOME". With a caller's select list and a field name, it uses that name.
        const QString externa = !p.campo.isEmpty() && !p.colunas.trimmed().isEmpty() ? p.campo
                                : ponto < 0                                          ? c
                                            : c.mid(ponto + 1);
        r.sql = dialeto.limitarLinhas(selecao, *base.limite) + " ORDER BY " +
                ordemDoCampo(dialeto, externa, p.tipoCampo);
    } else {
        r.sql = selecao + " ORDER BY " + ordemDoCampo(dialeto, c, p.tipoCampo);
    }
    return r;
}

bool restringeUnidade(const QString& perfil, const QString& tabela) {
    // Profile "A" is never restricted. The table is compared trimmed and upper-cased, so "
    // vork_vw_setores" still restricts.
    if (perfil == QLatin1String("A")) return false;
    const QString t = tabela.trimmed().toUpper();
    return t == QLatin1String("PRAX_VW_SERVIDORES") || t == QLatin1String("VORK_VW_SERVIDORES") ||
           t == QLatin1String("VORK_VW_SETORES") || t == QLatin1String("RECH_VW_LOTACOES");
}

QString condicaoDeUnidade(const QString& tabela, const QString& parametroUnidade) {
    // Assignments carry no campus of their own: an assignment belongs to
    // the campus of its sector.
    if (tabela.trimmed().toUpper() == QLatin1String("RECH_VW_LOTACOES"))
        return "CODSETOR IN (SELECT CODSETOR FROM VORK_SETORES WHERE CODUNIDADE = " +
               parametroUnidade + ")";
    return "CODUNIDADE = " + parametroUnidade;
}

std::optional<db::Comando> comandoPesquisaTabela(const PedidoPesquisaTabela& p,
                                                 const db::Dialeto& dialeto,
                                                 const db::Catalogo* catalogo) {
    db::Comando r;
    // "WHERE" is always followed by either the campus condition plus " AND " or directly by the
    // field condition.
    QString sql =
        "SELECT " + p.campos.join(QLatin1Char(',')) + "\n  FROM " + p.tabela + "\n WHERE ";
    if (restringeUnidade(p.perfil, p.tabela)) {
        sql += condicaoDeUnidade(p.tabela, parametro(kParametroUnidade)) + " AND ";
        r.parametros.insert(QLatin1String(kParametroUnidade), p.codUnidade);
    }
    const QString v = parametro(kParametroValor);
    // Integer fields search from the value upward: "150" finds 150 and above. A value that is not
    // an integer gives no statement.
    if (p.tipoCampo == TipoDado::Inteiro) {
        const auto n = lerInteiro(p.valor);
        if (!n) return std::nullopt;
        sql += p.campo + " >= " + v;
        r.parametros.insert(QLatin1String(kParametroValor), *n);
    } else {
        // Dates and numbers are compared through their text, as the original
        // database did implicitly.
        const QString coluna =
            ehTexto(p.tipoCampo) ? p.campo : "CAST(" + p.campo + " AS VARCHAR(4000))";
        // The pattern is upper-cased here and the column in SQL, so this search always ignores
        // case. This is why the index filter is told the search is not case-sensitive.
        const QString padrao =
            (QLatin1Char('%') + padraoLike(p.valor) + QLatin1Char('%')).toUpper();
        sql += "UPPER(" + coluna + ")  LIKE " + v + kEscape;
        r.parametros.insert(QLatin1String(kParametroValor), padrao);
        if (ehTexto(p.tipoCampo))
            sql +=
                filtroPorIndice(dialeto, catalogo, p.tabela, p.campo, padrao, false, r.parametros);
    }
    sql += "\n ORDER BY " + ordemDoCampo(dialeto, p.campo, p.tipoCampo);
    r.sql = sql;
    return r;
}

}  // namespace rh::framework
