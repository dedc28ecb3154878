/*
 * Test helpers that find where values land on a printed form. preencherServidor fills a servant's
 * database rows with values of their own. rotulosImpressos locates the captions among the words
 * read back from the PDF. caixaDaPalavra assigns a word to the caption above and to the left of
 * it. caixasDoValor joins the last two: it searches the value's longest word and returns, for each
 * occurrence on one page, the caption of its box, so the captions and the words it gets should
 * come from the same PDF.
 */
#include "reports/fichas/CaixasImpressas.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/db/Conexao.h"

namespace rh::teste {

using relatorio::teste::PalavraPdf;

namespace {

// Positions are compared in millimetres: caixaDaPalavra uses this as the height of a row band and
// as the overhang a caption may have to the right of the word, and a fifth of it as the gap a
// caption must keep above the word.
constexpr double kTolerancia = 0.5;  // mm, glyph boxes of the PDF reader

// Splits on any run of whitespace and drops empty pieces, so leading, trailing or doubled spaces
// give no empty words, and a blank string gives an empty list.
QStringList palavrasDe(const QString& texto) {
    return texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

}  // namespace

// Each value differs from every other, so a test can tell which box printed it; dates are bound as
// parameters rather than written into the SQL.
void preencherServidor(db::Conexao& c, const QVariant& cod) {
    c.executar(
        "UPDATE VORK_USUARIOS SET PAI = 'PAIXAVIER SOUZA', MAE = 'MAEZULMIRA SOUZA', "
        "NACIONALIDADE = 4, CIDADENASC = 'NATALVILLE', ESTADONASC = 'AM', ENDERECO = 'RUAUM 10', "
        "COMPLEMENTO = NULL, BAIRRO = 'BAIRROUM', CIDADE = 'CIDADEUM', ESTADO = 'BA', CEP = "
        "'66000-111', FONERES = '91-3333', CELULAR = '91-99999', CPF = '12312312399', DTNASC = "
        ":NASC, IDENTIDADE = 'RG4455', DTEMISSAO = :EMISSAO, ORGAOEMISSOR = 'SSPX', "
        "CODUF_ORGAOEMISSOR = NULL, EMAIL = 'inst@qoz.edu.br', EMAIL_ALTERNATIVO = "
        "'alt@correio.br', ESTADOCIVIL = 2 WHERE CODUSUARIO = :C",
        {{"C", cod}, {"NASC", QDate(1970, 4, 6)}, {"EMISSAO", QDate(1990, 5, 7)}});
    c.executar(
        "UPDATE VORK_SERVIDORES SET DTADMISSAO = :ADM, DTADM_SERVPUBL_FED = :FED, DTPOSSE = "
        ":POSSE, BANCO = 237, AGENCIA = 'A1234', CONTA = 'C556677', PISPASEP = '45645645611', "
        "CERTMILITAR = 'CM7788', SERIEMILITAR = 'S9', REGMILITAR = 'R8REG', CATEGMILITAR = "
        "'CAT3', TITELEITOR = 'TE5566', ZONAELEITORAL = 'Z12', SECAOELEITORAL = 'S34', "
        "CIDADEELEITORAL = 'CIDELEIT', ESTADOELEITORAL = 'CE', DTEMISTITELEITORAL = :TIT, "
        "NUMREGFISCAL = 'REG991', DATAFISCAL = :FISCAL, LOCALFISCAL = 'LOCALFIS', ESTADOFISCAL = "
        "'GO', CONJUGE = 'CONJUGEZ SILVA', DATACASAMENTO = :CAS, ESTADOCASAMENTO = 'DF', "
        "TIPOSANGUINEO = 'AB+', QTD_DEPENDENTES = 13, CODPLANOSAUDE = (SELECT "
        "MIN(CODPLANOSAUDE) FROM RECH_PLANOSSAUDE) WHERE CODSERVIDOR = :C",
        {{"C", cod},
         {"ADM", QDate(2011, 1, 3)},
         {"FED", QDate(2009, 2, 4)},
         {"POSSE", QDate(2011, 3, 5)},
         {"TIT", QDate(1988, 6, 8)},
         {"FISCAL", QDate(2000, 8, 10)},
         {"CAS", QDate(1995, 7, 9)}});
    // The schooling level, like the health plan above, takes the lowest code of its table, so it
    // always names a row the fixture holds.
    c.executar(
        "UPDATE VORK_SERVIDORES SET CODESCOLARIDADE = (SELECT MIN(CODESCOLARIDADE) FROM "
        "RECH_ESCOLARIDADES) WHERE CODSERVIDOR = :C",
        {{"C", cod}});
    // Existing dependents are removed first, so the insert below leaves a single dependent for the
    // sheet to list.
    c.executar("DELETE FROM VORK_DEPENDENTES WHERE CODSERVIDOR = :C", {{"C", cod}});
    c.executar(
        "INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE, CPFDEPENDENTE, "
        "DATANASCIMENTO, GRAUPARENTESCO, CIDADENASCIMENTO, ESTADONASCIMENTO, DEPIMPOSTORENDA) "
        "VALUES (:C, 'DEPZACARIAS FILHO', '98798798700', :D, 'ENT', 'DEPCIDADE', 'ES', 'N')",
        {{"C", cod}, {"D", QDate(2005, 9, 11)}});
}

// Captions are searched in the order given; achados and tamanhos stay parallel, with tamanhos[j]
// holding the word count of achados[j].
std::vector<RotuloImpresso> rotulosImpressos(const std::vector<PalavraPdf>& palavras,
                                             const QStringList& rotulos) {
    std::vector<RotuloImpresso> achados;
    std::vector<int> tamanhos;
    for (const QString& rotulo : rotulos) {
        const QStringList partes = palavrasDe(rotulo);
        if (partes.isEmpty()) continue;
        // Tries every start position where all the caption's words still fit; a caption with more
        // words than the PDF matches nowhere, and the bound keeps the index from running past the
        // end.
        for (std::size_t i = 0; i + std::size_t(partes.size()) <= palavras.size(); ++i) {
            bool igual = true;
            for (int k = 0; k < partes.size() && igual; ++k)
                // One caption is one line: the words follow on the same line.
                igual = palavras[i + std::size_t(k)].texto == partes.at(k) &&
                        palavras[i + std::size_t(k)].pagina == palavras[i].pagina &&
                        std::abs(palavras[i + std::size_t(k)].topo - palavras[i].topo) < 1.0;
            if (!igual) continue;
            const PalavraPdf& p = palavras[i];
            // The same place found by a shorter caption: keep the longer.
            auto mesmo = std::find_if(achados.begin(), achados.end(), [&](const RotuloImpresso& r) {
                return r.pagina == p.pagina && std::abs(r.esquerda - p.esquerda) < 0.01 &&
                       std::abs(r.topo - p.topo) < 0.01;
            });
            // A caption listed twice (as "UF" or "CPF" are) finds its old places again and adds
            // nothing, because only a strictly longer caption replaces an entry: "CIDADE" found
            // first where "CIDADE ELEITORAL" is printed gives way to the two-word caption when
            // that one is searched.
            if (mesmo != achados.end()) {
                const auto j = std::size_t(mesmo - achados.begin());
                if (tamanhos[j] < partes.size()) {
                    *mesmo = {rotulo, p.pagina, p.esquerda, p.topo};
                    tamanhos[j] = int(partes.size());
                }
                continue;
            }
            // The position stored is that of the caption's first word, which caixaDaPalavra
            // compares with the word's own top and left edge.
            achados.push_back({rotulo, p.pagina, p.esquerda, p.topo});
            tamanhos.push_back(int(partes.size()));
        }
    }
    return achados;
}

// A caption qualifies when it is on the word's page, its top is more than 0.1 mm above the word's
// top and its left edge is at most 0.5 mm right of the word's. A later caption replaces the best
// so far when its top is more than 0.5 mm lower, or within 0.5 mm and further right. Example: word
// at top 50, left 40; A at top 45, left 10 is taken; B at top 45.3, left 30 replaces it; C at top
// 30 is too high, so B's text is returned.
QString caixaDaPalavra(const PalavraPdf& palavra, const std::vector<RotuloImpresso>& rotulos) {
    const RotuloImpresso* melhor = nullptr;
    for (const RotuloImpresso& r : rotulos) {
        if (r.pagina != palavra.pagina || r.topo >= palavra.topo - kTolerancia / 5 ||
            r.esquerda > palavra.esquerda + kTolerancia)
            continue;
        if (!melhor || r.topo > melhor->topo + kTolerancia ||
            (std::abs(r.topo - melhor->topo) <= kTolerancia && r.esquerda > melhor->esquerda))
            melhor = &r;
    }
    // With no qualifying caption the result is a null QString, which the callers' lists hold as an
    // empty entry.
    return melhor ? melhor->texto : QString();
}

// The page defaults to the first one; occurrences on other pages are ignored.
QStringList caixasDoValor(const std::vector<PalavraPdf>& palavras,
                          const std::vector<RotuloImpresso>& rotulos, const QString& valor,
                          int pagina) {
    QStringList caixas;
    // The value's longest word: the one least likely to be printed elsewhere.
    QString palavra;
    // The strict comparison keeps the first of several equally long words, and punctuation stays
    // in the word: "RUA ITAPEMA, 45" searches "ITAPEMA," and "(41) 3333-4444" searches
    // "3333-4444".
    for (const QString& parte : palavrasDe(valor))
        if (parte.size() > palavra.size()) palavra = parte;
    // A blank value yields an empty list, so any contains check on it fails.
    if (palavra.isEmpty()) return caixas;
    // One entry per occurrence, so a word printed in two places gives both captions; callers only
    // ask that the expected one be among them.
    for (const PalavraPdf& p : relatorio::teste::encontrar(palavras, palavra))
        if (p.pagina == pagina) caixas << caixaDaPalavra(p, rotulos);
    return caixas;
}

}  // namespace rh::teste
