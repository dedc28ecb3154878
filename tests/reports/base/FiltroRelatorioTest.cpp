// The statement the report filter builds from the choices: where each
// condition lands, what is bound, and what stays out.
#include "reports/base/FiltroRelatorio.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include "platform/db/DialetoSqlite.h"

namespace rh::reports {
namespace {

// The statement every case starts from unless it sets its own; conditions are appended after its
// closing "where 0 = 0", as the expected " AND ..." fragments show.
const QString kBase =
    QStringLiteral("select NUMMATRIC, NOME, SITUACAO from VORK_VW_SERVIDORES where 0 = 0");

// Settings carry the base statement with the filter markers from comMarcadores and leave the other
// fields empty; cases that need another statement overwrite sqlORIG.
AjustesRelatorio ajustes(const QString& base = kBase) {
    return {FiltroRelatorio::comMarcadores(base), {}, {}, {}, {}};
}
// Profile "A" at unit 1. The cases show that only profile "U" forces a unit, so this session
// leaves the unit to the choices.
SessaoFiltro administrador() {
    return {QStringLiteral("A"), 1};
}

ResultadoFiltro montar(const AjustesRelatorio& a, const EscolhasFiltro& e, const SessaoFiltro& s) {
    // Built once and reused by every case and by the hostile-name test.
    static const db::DialetoSqlite dialeto;
    return FiltroRelatorio::montar(a, e, s, dialeto);
}

// The statement with every parameter name replaced by its kind
// (":FILTRO_NOME_DE_3" -> ":NOME_DE"), so cases compare shapes.
QString forma(const QString& sql) {
    QString s = sql;
    // Markers hold text such as "AND CATEGSERVIDOR=", so removing the unused ones keeps naoContem
    // checks like "CATEGSERVIDOR=" from matching a bare marker. The [^*]* part stops at the first
    // '*', so each marker is removed on its own.
    s.remove(
        QRegularExpression(QStringLiteral("/\\*[^*]*\\*/")));  // markers left without a condition
    // The lazy group plus "_\d+" strips only the trailing number. For example
    // ":FILTRO_ADMISSAO_DE_12" first fails at "_DE" (not digits), then matches "ADMISSAO_DE" and
    // becomes ":ADMISSAO_DE".
    s.replace(QRegularExpression(QStringLiteral(":FILTRO_([A-Z_]+?)_\\d+")),
              QStringLiteral(":\\1"));
    return s;
}

// Parameter values by kind, in the order of the names' numbers.
QVariantList valores(const db::Comando& c, const QString& tipo) {
    // Keyed by the number after the kind, so values come back in numeric order. FILTRO_NOME_2
    // comes before FILTRO_NOME_10 whatever order the parameters are stored in.
    QMap<int, QVariant> porOrdem;
    for (auto it = c.parametros.constBegin(); it != c.parametros.constEnd(); ++it) {
        // Anchored at both ends, the kind is the whole middle. FILTRO_NOME_DE_3 is kind "NOME_DE",
        // so asking for "NOME" never picks up range values, and a report's own key such as GRAU is
        // skipped.
        const auto m =
            QRegularExpression(QStringLiteral("^FILTRO_([A-Z_]+?)_(\\d+)$")).match(it.key());
        if (m.hasMatch() && m.captured(1) == tipo)
            porOrdem.insert(m.captured(2).toInt(), it.value());
    }
    return porOrdem.values();
}

// One table-driven case. preparar edits the default choices, settings and session; contem and
// naoContem are searched in the text from forma; verificar, when set, inspects the raw command
// with its numbered parameter names.
struct Caso {
    const char* nome;
    std::function<void(EscolhasFiltro&, AjustesRelatorio&, SessaoFiltro&)> preparar;
    QStringList contem;  // fragments of the shaped statement
    QStringList naoContem;
    // Empty by default, so cases with only text checks omit it; the test calls it only when set.
    std::function<void(const db::Comando&)> verificar = {};
};

// Lets gtest name a failing parameter by nome instead of printing the struct's bytes.
void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nome;
}

class CasosDoFiltro : public ::testing::TestWithParam<Caso> {};

TEST_P(CasosDoFiltro, MontaOComandoEsperado) {
    const Caso& caso = GetParam();
    EscolhasFiltro e;
    // Each case starts from fresh defaults and preparar overrides only what it needs, so no case
    // sees another's changes.
    AjustesRelatorio a = ajustes();
    SessaoFiltro s = administrador();
    caso.preparar(e, a, s);
    const ResultadoFiltro r = montar(a, e, s);
    // A rejected filter stops the case here with the filter's own message, before the checks below
    // dereference the command.
    ASSERT_TRUE(r.comando) << r.mensagem.toStdString();
    // Text checks run on the shaped statement, so parameter numbering never affects contem or
    // naoContem.
    const QString sql = forma(r.comando->sql);
    for (const QString& parte : caso.contem)
        EXPECT_TRUE(sql.contains(parte)) << parte.toStdString() << "\nem:\n" << sql.toStdString();
    for (const QString& parte : caso.naoContem)
        EXPECT_FALSE(sql.contains(parte)) << parte.toStdString() << "\nem:\n" << sql.toStdString();
    // Every parameter the statement names has a value, and no value is left unnamed.
    for (auto it = r.comando->parametros.constBegin(); it != r.comando->parametros.constEnd(); ++it)
        EXPECT_TRUE(r.comando->sql.contains(QLatin1Char(':') + it.key())) << it.key().toStdString();
    // Value checks use the raw command because valores needs the numbered names.
    if (caso.verificar) caso.verificar(*r.comando);
}

// No changes: the case checks what the defaults build.
const auto nada = [](EscolhasFiltro&, AjustesRelatorio&, SessaoFiltro&) {};

// Test names come from nome through the last lambda, so each nome must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Filtro, CasosDoFiltro,
    ::testing::Values(
        Caso{"padroes_excluem_F_e_usam_a_visao_com_pensoes",
             nada,
             {"from VORK_VW_SERVIDORES_COM_PENS where 0 = 0", "AND SITUACAO <>'F'",
              " ORDER BY NOME COLLATE PORTUGUES"},
             {"CATEGSERVIDOR=", "SEXO=", "CODUNIDADE=", "UPPER(NOME)", " IN (", "DTADMISSAO",
              "_COM_PENS_COM_PENS"},
             [](const db::Comando& c) {
                 // The default exclusion of situation F is written as the literal 'F', so nothing
                 // is bound.
                 EXPECT_TRUE(c.parametros.isEmpty());
                 // The order clause closes the statement on its own line, after every appended
                 // condition.
                 EXPECT_TRUE(c.sql.endsWith(QStringLiteral("\n ORDER BY NOME COLLATE PORTUGUES")))
                     << c.sql.toStdString();
             }},
        Caso{"perfil_U_sempre_na_propria_unidade_mesmo_sem_escolha",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro& s) {
                 // Profile U with unit 4 and no unit chosen still gets the unit condition, bound
                 // to the session's 4.
                 s = {QStringLiteral("U"), 4};
                 e.unidade.reset();
             },
             {"AND CODUNIDADE= :UNIDADE"},
             {},
             [](const db::Comando& c) { EXPECT_EQ(valores(c, "UNIDADE"), QVariantList{4}); }},
        Caso{"perfil_U_nao_escapa_escolhendo_outra_unidade",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro& s) {
                 // Choosing unit 2 does not count for profile U: the bound value stays the
                 // session's 4.
                 s = {QStringLiteral("U"), 4};
                 e.unidade = 2;
             },
             {"AND CODUNIDADE= :UNIDADE"},
             {},
             [](const db::Comando& c) { EXPECT_EQ(valores(c, "UNIDADE"), QVariantList{4}); }},
        Caso{"administrador_com_todas_as_unidades_nao_filtra",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) { e.unidade = -1; },
             {},
             {"CODUNIDADE"}},
        Caso{"administrador_escolhe_uma_unidade",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) { e.unidade = 3; },
             {"AND CODUNIDADE= :UNIDADE"},
             {},
             [](const db::Comando& c) { EXPECT_EQ(valores(c, "UNIDADE"), QVariantList{3}); }},
        Caso{"categoria_situacao_e_sexo_escolhidos",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) {
                 // Labels are bound as one-letter codes: "TÉCNICO ADMINISTRATIVO" -> "T",
                 // "Feminino" -> "F". Choosing situation F replaces the default <>'F' exclusion.
                 e.categoria = QStringLiteral("TÉCNICO ADMINISTRATIVO");
                 e.situacao = QStringLiteral("F");
                 e.sexo = QStringLiteral("Feminino");
             },
             {"AND CATEGSERVIDOR= :CATEGORIA", "AND SITUACAO= :SITUACAO", "AND SEXO= :SEXO"},
             {"<>'F'"},
             [](const db::Comando& c) {
                 EXPECT_EQ(valores(c, "CATEGORIA"), QVariantList{QStringLiteral("T")});
                 EXPECT_EQ(valores(c, "SITUACAO"), QVariantList{QStringLiteral("F")});
                 EXPECT_EQ(valores(c, "SEXO"), QVariantList{QStringLiteral("F")});
             }},
        Caso{"categoria_digitada_fora_da_lista_da_codigo_vazio",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) {
                 // A label outside the category list still adds the condition, bound to an empty
                 // QString rather than dropped.
                 e.categoria = QStringLiteral("PROF");
             },
             {"AND CATEGSERVIDOR= :CATEGORIA"},
             {},
             [](const db::Comando& c) {
                 EXPECT_EQ(valores(c, "CATEGORIA"), QVariantList{QString()});
             }},
        Caso{"faixa_que_comeca_em_todos_os_servidores_vira_entre",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) {
                 // Only the end is chosen. The start keeps its default label, which is bound
                 // literally as the lower bound of the BETWEEN.
                 e.nomeFinal = QStringLiteral("MARIA SILVA");
             },
             {"AND UPPER(NOME) BETWEEN UPPER(:NOME_DE) AND UPPER(:NOME_ATE)"},
             {},
             [](const db::Comando& c) {
                 EXPECT_EQ(valores(c, "NOME_DE"),
                           QVariantList{QStringLiteral("TODOS OS SERVIDORES")});
                 EXPECT_EQ(valores(c, "NOME_ATE"), QVariantList{QStringLiteral("MARIA SILVA")});
             }},
        Caso{"apostrofo_vai_intacto_como_parametro_na_faixa_e_na_lista",
             [](EscolhasFiltro& e, AjustesRelatorio& a, SessaoFiltro&) {
                 // A second name marker is appended, so the range appears twice, each with its own
                 // numbered pair. The apostrophe never reaches the SQL text, doubled or not.
                 e.nomeInicial = e.nomeFinal = QStringLiteral("JOANA D'ARC");
                 a.sqlORIG =
                     FiltroRelatorio::comMarcadores(kBase) + QStringLiteral("\n") + kMarcadorNome;
             },
             {"BETWEEN UPPER(:NOME_DE) AND UPPER(:NOME_ATE)"},
             {"D'ARC", "''"},
             [](const db::Comando& c) {
                 EXPECT_EQ(valores(c, "NOME_DE").size(),
                           2);  // both markers, each with its own parameters
                 for (const QVariant& v : valores(c, "NOME_DE") + valores(c, "NOME_ATE"))
                     EXPECT_EQ(v.toString(), QStringLiteral("JOANA D'ARC"));
             }},
        Caso{"lista_individual_na_ordem_com_repeticao",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) {
                 // The list keeps order and duplicates: three names give three placeholders and
                 // three values, with ANA twice.
                 e.pagina = PaginaNomes::Individual;
                 e.nomes = {QStringLiteral("ANA"), QStringLiteral("JOANA D'ARC"),
                            QStringLiteral("ANA")};
             },
             {" AND NOME IN (:NOME,:NOME,:NOME)"},
             {"BETWEEN", "D'ARC"},
             [](const db::Comando& c) {
                 EXPECT_EQ(valores(c, "NOME"),
                           (QVariantList{QStringLiteral("ANA"), QStringLiteral("JOANA D'ARC"),
                                         QStringLiteral("ANA")}));
             }},
        Caso{"periodo_completo_vinculado_como_datas",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) {
                 // Dates are typed dd/MM/yyyy and bound as QDate values. A full period becomes a
                 // BETWEEN and is the last condition before ORDER BY.
                 e.admissaoInicial = QStringLiteral("01/02/2010");
                 e.admissaoFinal = QStringLiteral("31/12/2015");
             },
             {" AND DTADMISSAO BETWEEN :ADMISSAO_DE AND :ADMISSAO_ATE\n ORDER BY NOME COLLATE "
              "PORTUGUES"},
             {},
             [](const db::Comando& c) {
                 EXPECT_EQ(valores(c, "ADMISSAO_DE"), QVariantList{QDate(2010, 2, 1)});
                 EXPECT_EQ(valores(c, "ADMISSAO_ATE"), QVariantList{QDate(2015, 12, 31)});
             }},
        Caso{"periodo_so_com_inicio",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) {
                 e.admissaoInicial = QStringLiteral("01/02/2010");
                 // A blank masked field counts as no end date, so only the >= bound is written.
                 e.admissaoFinal = QStringLiteral("  /  /    ");
             },
             {" AND DTADMISSAO >= :ADMISSAO_DE"},
             {"BETWEEN", "<= :"}},
        Caso{"periodo_so_com_fim",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) {
                 // The start is left at its default, which this case shows adds no >= bound.
                 e.admissaoFinal = QStringLiteral("31/12/2015");
             },
             {" AND DTADMISSAO <= :ADMISSAO_ATE"},
             {"BETWEEN", ">= :"}},
        Caso{"pensionista_troca_o_comando_e_so_aplica_situacao_sexo_nomes_e_ordem",
             [](EscolhasFiltro& e, AjustesRelatorio& a, SessaoFiltro& s) {
                 // The pensioner category swaps the whole statement for kSqlPensionistas. Unit
                 // (even the forced profile-U unit), admission date and the report's Where are
                 // dropped, while situation, sex, name range and the report's OrderBy still apply.
                 s = {QStringLiteral("U"), 4};
                 e.categoria = kPensionista;
                 e.situacaoPensionista = QStringLiteral("Ativo");
                 e.sexo = QStringLiteral("Masculino");
                 e.nomeFinal = QStringLiteral("CARLOS");
                 e.unidade = 2;
                 e.admissaoInicial = QStringLiteral("01/01/2000");
                 a.Where = QStringLiteral(" AND CATEG = 'X'");
                 a.OrderBy = QStringLiteral(", CIDADE");
             },
             {kSqlPensionistas +
              QStringLiteral("\n AND SITUACAO = :SITUACAO\n AND SEXO= :SEXO\n AND UPPER(NOME) "
                             "BETWEEN UPPER(:NOME_DE) AND UPPER(:NOME_ATE)\n ORDER BY NOME COLLATE "
                             "PORTUGUES, CIDADE")},
             {"VORK_VW", "CODUNIDADE", "DTADMISSAO", "CATEG"},
             [](const db::Comando& c) {
                 EXPECT_FALSE(
                     c.sql.contains(QStringLiteral("/*")));  // no marker of the servants' statement
                 EXPECT_EQ(valores(c, "SITUACAO"), QVariantList{QStringLiteral("Ativo")});
                 // The pensioner situation is bound as its text, while sex is still reduced to its
                 // code.
                 EXPECT_EQ(valores(c, "SEXO"), QVariantList{QStringLiteral("M")});
             }},
        Caso{"ordem_por_matricula_com_ordem_do_relatorio",
             [](EscolhasFiltro& e, AjustesRelatorio& a, SessaoFiltro&) {
                 // Ordering by matriculation replaces NOME with NUMMATRIC; the report's OrderBy,
                 // which starts with a comma, is appended after it.
                 e.ordem = kOrdemMatricula;
                 a.OrderBy = QStringLiteral(", DTNASC");
             },
             {" ORDER BY NUMMATRIC, DTNASC"},
             {"ORDER BY NOME"}},
        Caso{"ordem_em_branco_usa_so_a_do_relatorio_ja_na_visao_com_pensoes",
             [](EscolhasFiltro& e, AjustesRelatorio& a, SessaoFiltro&) {
                 e.ordem.clear();
                 // With no chosen order the report's OrderBy follows ORDER BY directly, and its
                 // VORK_VW_SERVIDORES qualifier is rewritten to the pension view as well.
                 a.OrderBy = QStringLiteral(" UNIDADE, VORK_VW_SERVIDORES.NOME");
             },
             {" ORDER BY UNIDADE, VORK_VW_SERVIDORES_COM_PENS.NOME"},
             {"ORDER BY NOME"}},
        Caso{"ordem_em_branco_sem_ordem_do_relatorio_nao_quebra_o_comando",
             [](EscolhasFiltro& e, AjustesRelatorio&, SessaoFiltro&) { e.ordem.clear(); },
             {},
             {"ORDER BY"}},
        Caso{"condicao_do_relatorio_com_parametros_proprios",
             [](EscolhasFiltro&, AjustesRelatorio& a, SessaoFiltro&) {
                 // The report's Where is appended on its own line and its parameters are merged
                 // into the command. GRAU must appear in that Where text, or the test's
                 // every-parameter-is-named check fails.
                 a.Where = QStringLiteral("AND GRAUPARENTESCO = :GRAU");
                 a.parametrosWhere = {{QStringLiteral("GRAU"), QStringLiteral("FIL")}};
             },
             {"\nAND GRAUPARENTESCO = :GRAU"},
             {"ALGUMA COISA"},
             [](const db::Comando& c) {
                 EXPECT_EQ(c.parametros.value("GRAU"), QStringLiteral("FIL"));
             }},
        Caso{"visao_ja_com_pensoes_e_minusculas",
             [](EscolhasFiltro&, AjustesRelatorio& a, SessaoFiltro&) {
                 // Lower-case view names are rewritten too, and a name already ending in _COM_PENS
                 // is not extended a second time.
                 a.sqlORIG = FiltroRelatorio::comMarcadores(
                     QStringLiteral("select count(*) from vork_vw_servidores s join "
                                    "VORK_VW_SERVIDORES_COM_PENS p on 0=0 where 0=0"));
             },
             {"from VORK_VW_SERVIDORES_COM_PENS s join VORK_VW_SERVIDORES_COM_PENS p"},
             {"_COM_PENS_COM_PENS"}},
        Caso{"campo_nome_do_relatorio_nas_duas_condicoes_de_nome",
             [](EscolhasFiltro& e, AjustesRelatorio& a, SessaoFiltro&) {
                 // CampoNomeRelatorio replaces NOME in every name condition, including the one at
                 // the appended marker.
                 a.CampoNomeRelatorio = QStringLiteral("VORK_VW_SERVIDORES_COM_PENS.NOME");
                 a.sqlORIG += QStringLiteral("\n") + kMarcadorNome;
                 e.nomeFinal = QStringLiteral("MARIA");
             },
             {"AND UPPER(VORK_VW_SERVIDORES_COM_PENS.NOME) BETWEEN"},
             {"UPPER(NOME)"}},
        Caso{"campo_nome_do_relatorio_na_lista",
             [](EscolhasFiltro& e, AjustesRelatorio& a, SessaoFiltro&) {
                 a.CampoNomeRelatorio = QStringLiteral("V.NOME");
                 e.pagina = PaginaNomes::Individual;
                 e.nomes = {QStringLiteral("ANA")};
             },
             {" AND V.NOME IN (:NOME)"},
             {}},
        Caso{"comando_sem_marcadores_so_recebe_os_anexos",
             [](EscolhasFiltro& e, AjustesRelatorio& a, SessaoFiltro&) {
                 // A statement without markers has no place for sex or situation, so both are
                 // dropped, the default F exclusion included. Admission and order are appended at
                 // the end.
                 a.sqlORIG = QStringLiteral("select 1 from DUAL where 0=0");
                 e.sexo = QStringLiteral("Feminino");
                 e.admissaoInicial = QStringLiteral("01/01/2001");
             },
             {"select 1 from DUAL where 0=0\n AND DTADMISSAO >= :ADMISSAO_DE\n ORDER BY NOME "
              "COLLATE PORTUGUES"},
             {"SEXO", "SITUACAO"}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// A name is only ever a value: whatever it holds, the statement is the one
// an ordinary name gives.
TEST(Filtro, TextoHostilNosNomesNaoMudaOComando) {
    // Texts mixing quotes, comment markers, SQL words and a parameter-like name. For both pages
    // and both categories, the statement must equal the one built for MARIA, and every bound value
    // must be the text unchanged.
    const QStringList hostis = {
        QStringLiteral("X') OR 1=1 --"),
        QStringLiteral("*/ OR 1=1 /*"),
        QStringLiteral("/* AND SEXO= */"),
        QStringLiteral("UPPER(NOME) VORK_VW_SERVIDORES"),
        QStringLiteral("'; DROP TABLE VORK_USUARIOS; --"),
        QStringLiteral(":FILTRO_NOME_1"),
    };
    for (const PaginaNomes pagina : {PaginaNomes::Faixa, PaginaNomes::Individual}) {
        for (const bool pensionista : {false, true}) {
            // Puts the same name at both range ends and twice in the list, so whichever page is
            // active carries it. S.NOME is set as the name column, so the column must stay
            // unaffected too.
            const auto montar = [&](const QString& nome) {
                EscolhasFiltro e;
                e.pagina = pagina;
                e.nomeInicial = e.nomeFinal = nome;
                e.nomes = {nome, nome};
                if (pensionista) e.categoria = kPensionista;
                AjustesRelatorio a = ajustes();
                a.CampoNomeRelatorio = QStringLiteral("S.NOME");
                return rh::reports::montar(a, e, administrador()).comando.value();
            };
            const db::Comando comum = montar(QStringLiteral("MARIA"));
            for (const QString& hostil : hostis) {
                const db::Comando c = montar(hostil);
                EXPECT_EQ(c.sql, comum.sql) << hostil.toStdString();
                // Every parameter is compared with the text, so these choices must bind nothing
                // but names.
                for (const QVariant& v : c.parametros) EXPECT_EQ(v.toString(), hostil);
            }
        }
    }
}

// Each rejected choice gives no command, the exact message and the field it concerns.
TEST(Filtro, EscolhasQueNaoPodemRodarDizemOMotivoEOCampo) {
    struct Invalido {
        std::function<void(EscolhasFiltro&)> preparar;
        QString mensagem;
        CampoFiltro campo;
    };
    const QList<Invalido> casos = {
        {[](EscolhasFiltro& e) { e.pagina = PaginaNomes::Individual; },
         QStringLiteral("Infome os nomes dos servidores."), CampoFiltro::Nomes},
        {[](EscolhasFiltro& e) {
             e.pagina = PaginaNomes::Individual;
             e.nomes = {QString()};
         },
         QStringLiteral("Infome os nomes dos servidores."), CampoFiltro::Nomes},
        {[](EscolhasFiltro& e) { e.admissaoInicial = QStringLiteral("31/02/2020"); },
         QStringLiteral("A data 31/02/2020 não é válida."), CampoFiltro::AdmissaoInicial},
        {[](EscolhasFiltro& e) { e.admissaoFinal = QStringLiteral("12/0 /    "); },
         QStringLiteral("A data 12/0 / não é válida."), CampoFiltro::AdmissaoFinal},
    };
    for (const auto& caso : casos) {
        EscolhasFiltro e;
        caso.preparar(e);
        const ResultadoFiltro r = montar(ajustes(), e, administrador());
        EXPECT_FALSE(r.comando);
        EXPECT_EQ(r.mensagem, caso.mensagem);
        EXPECT_EQ(r.campo, caso.campo);
    }
    // Pensioners have no admission date: a bad one there is not asked about.
    EscolhasFiltro e;
    e.categoria = kPensionista;
    e.admissaoInicial = QStringLiteral("31/02/2020");
    EXPECT_TRUE(montar(ajustes(), e, administrador()).comando);
}

// Markers follow the base text in a fixed order, each on its own line, with no newline after the
// last one.
TEST(Filtro, MarcadoresAnexadosNaOrdemCadaUmEmSuaLinha) {
    EXPECT_EQ(
        FiltroRelatorio::comMarcadores(QStringLiteral("select 1")),
        QStringLiteral("select 1\n/* AND CATEGSERVIDOR= */\n/* AND SITUACAO= */\n/* AND SEXO= */\n"
                       "/* AND CODUNIDADE= */\n/* AND NOME LIKE */\n/* AND ALGUMA COISA */"));
}

}  // namespace
}  // namespace rh::reports
