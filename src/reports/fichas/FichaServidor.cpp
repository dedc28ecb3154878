/*
 * Prints servants' registration sheets, one servant per page, each with its dependents listed
 * under the data boxes. The static builders make the statement for the shared servants dataset
 * QryServidores. imprimir opens it and wraps it in a source that adds LOTACAO_FICHA and AREA_CNPQ,
 * computed per row, before handing it to the report from montar. For each servant the report's
 * sub-report reopens m_dependentes with that servant's CODUSUARIO, always through
 * m_fonteDependentes, which stays bound to it. m_comEscolaridade records at construction whether
 * the education view exists; without it areaCnpq returns null.
 */
#include "reports/fichas/FichaServidor.h"

#include "nucleo/ContextoJanela.h"
#include "nucleo/Sessao.h"
#include "nucleo/TDM.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Esquema.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemSubRelatorio.h"
#include "platform/relatorio/Linha.h"
#include "platform/relatorio/QuadrosFormulario.h"
#include "platform/relatorio/Relatorio.h"
#include "reports/fichas/FonteAcrescida.h"
#include "reports/fichas/PaginaFicha.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// Height in mm of each row of data boxes; kAlturaDependente is the height of each dependent's
// line.
constexpr double kAlturaLinha = 10.0;  // mm, each row of boxes
constexpr double kAlturaDependente = 4.6;
const QString kData = QStringLiteral("dd/mm/yyyy");

// Situations whose servants have left: their sheet shows no sector.
bool semLotacao(const QString& situacao) {
    // The match is exact and case-sensitive; an empty situation is not in the list, so such
    // servants keep their sector.
    return QStringList{QStringLiteral("I"), QStringLiteral("7"), QStringLiteral("E"),
                       QStringLiteral("R"), QStringLiteral("F")}
        .contains(situacao);
}

// One dependents column: two heading lines, the dependents column it prints, its width in mm on a
// 257 mm basis, and an optional date format.
struct ColunaDependente {
    const char* titulo1;
    const char* titulo2;
    const char* campo;
    double largura;
    const char* formato;
};

// The widths add up to 95+32+26+18+60+12+14 = 257, the divisor used for the scale in montar, so
// the columns fill the usable width exactly.
const ColunaDependente kDependentes[] = {
    {"NOME DO DEPENDENTE", "", "NOMEDEPENDENTE", 95, ""},
    {"CPF", "", "CPFDEPENDENTE", 32, ""},
    {"DATA DE", " NASCIMENTO", "DATANASCIMENTO", 26, "dd/mm/yyyy"},
    {"PAREN-", "TESCO", "GRAUPARENTESCO", 18, ""},
    {"NATURALIDADE", "", "CIDADENASCIMENTO", 60, ""},
    {"UF", "", "ESTADONASCIMENTO", 12, ""},
    {"IRPF", "", "DEPIMPOSTORENDA", 14, ""},
};

}  // namespace

// m_fonteDependentes wraps the dataset created just before it. m_comEscolaridade is true only when
// the catalogue of the Oracle connection lists the view RECH_VW_ESCOLARSERVIDORES.
FichaServidor::FichaServidor(nucleo::ContextoJanela& contexto)
    : m_contexto(contexto),
      m_dependentes(std::make_unique<db::Dataset>(contexto.dm.ADOConnecOracle())),
      m_fonteDependentes(std::make_unique<FonteDataset>(*m_dependentes)),
      m_comEscolaridade(contexto.dm.ADOConnecOracle().catalogo().visao(
                            QStringLiteral("RECH_VW_ESCOLARSERVIDORES")) != nullptr) {
    // The parameter is named CODUSUARIO but matched against CODSERVIDOR; the sub-report sets it
    // from the servant's CODUSUARIO before each open.
    m_dependentes->defineSql(QStringLiteral(
        "SELECT * FROM VORK_DEPENDENTES WHERE CODSERVIDOR = :CODUSUARIO ORDER BY DATANASCIMENTO"));
}

// Defined here, where Dataset and FonteDataset are complete types, as std::unique_ptr needs to
// delete them.
FichaServidor::~FichaServidor() = default;

// Any profile but exactly "A", an empty one included, limits the search to codUnidade. A
// registration number that is not a number converts to 0.
db::Comando FichaServidor::porMatricula(const QString& matricula, const QString& perfil,
                                        int codUnidade) {
    db::Comando c;
    c.sql = QStringLiteral("SELECT * FROM VORK_VW_SERVIDORES\nWHERE NUMMATRIC = :NUMMATRIC");
    c.parametros.insert(QStringLiteral("NUMMATRIC"), matricula.trimmed().toLongLong());
    // Only a profile "A" user sees the servants of every campus.
    if (perfil != QLatin1String("A")) {
        c.sql += QStringLiteral(" AND CODUNIDADE = :CODUNIDADE");
        c.parametros.insert(QStringLiteral("CODUNIDADE"), codUnidade);
    }
    return c;
}

db::Comando FichaServidor::porNome(const QString& nomeInicial, const QString& nomeFinal,
                                   const QString& categoria, const QString& situacao,
                                   const QString& perfil, int codUnidade, const QString& ordem) {
    // The final name is followed by "%", an ordinary character here: the
    // range ends just after the final name's text followed by a blank, so the
    // names that go on after it are included. The initial name is taken as
    // typed: with the "%" after it too, every name that goes on after it
    // with a blank would sort before the range and be left out.
    db::Comando c;
    c.sql = QStringLiteral(
        "SELECT * FROM VORK_VW_SERVIDORES WHERE NOME BETWEEN :NOME_INICIAL AND :NOME_FINAL");
    // Both ends are upper-cased, so a name range typed in lower case still matches names stored in
    // capitals.
    c.parametros.insert(QStringLiteral("NOME_INICIAL"), nomeInicial.toUpper());
    c.parametros.insert(QStringLiteral("NOME_FINAL"),
                        QString(nomeFinal.toUpper() + QLatin1Char('%')));
    // An empty category or situation adds no filter, so every category or situation is taken.
    if (!categoria.isEmpty()) {
        c.sql += QStringLiteral(" AND CATEGSERVIDOR = :CATEGSERVIDOR");
        c.parametros.insert(QStringLiteral("CATEGSERVIDOR"), categoria);
    }
    if (!situacao.isEmpty()) {
        c.sql += QStringLiteral(" AND SITUACAO = :SITUACAO");
        c.parametros.insert(QStringLiteral("SITUACAO"), situacao);
    }
    if (perfil != QLatin1String("A")) {
        c.sql += QStringLiteral(" AND CODUNIDADE = :CODUNIDADE");
        c.parametros.insert(QStringLiteral("CODUNIDADE"), codUnidade);
    }
    c.sql += QStringLiteral(" ORDER BY ") + ordem;
    return c;
}

// Selects the one servant with that code, with no unit restriction.
db::Comando FichaServidor::porCodigo(qlonglong codUsuario) {
    return {QStringLiteral("SELECT * FROM VORK_VW_SERVIDORES\nWHERE CODUSUARIO = :CODUSUARIO"),
            {{QStringLiteral("CODUSUARIO"), codUsuario}}};
}

// "WHERE 0=1" gives the view's columns with no rows, which with emBranco prints one empty sheet.
db::Comando FichaServidor::emBranco() {
    return {QStringLiteral("SELECT * FROM VORK_VW_SERVIDORES WHERE 0=1 "), {}};
}

// Not const: the sub-report's callback captures this to reopen m_dependentes.
std::unique_ptr<Relatorio> FichaServidor::montar() {
    auto relatorio = novaFicha(m_contexto, QStringLiteral("Ficha Cadastral do Servidor"));
    Relatorio& r = *relatorio;
    const double largura = r.pagina().larguraUtilMm();

    // A new servant starts a new page.
    Grupo& porServidor = r.adicionarGrupo(QStringLiteral("Servidor"), QStringLiteral("CODUSUARIO"));
    porServidor.setNovaPagina(true);

    Banda& detalhe = r.detalhe();
    detalhe.setAjuste(AjusteAltura::Fixa);
    QuadrosFormulario f(detalhe, 0, 0, largura);
    f.linha({quadro("NOME SERVIDOR", "NOME", 4.5), quadro("MATRÍCULA", "NUMMATRIC", 1.2),
             quadro("DATA  ADMISSÃO NO QOZ", "DTADMISSAO", 1.5, kData),
             quadro("DATA ADMISSÃO SERV.PÚBLICO", "DTADM_SERVPUBL_FED", 1.7, kData),
             quadro("DATA DA POSSE", "DTPOSSE", 1.3, kData)},
            kAlturaLinha);
    // The unit's name is printed in capitals whatever its stored case.
    Quadro unidade = quadro("UNIDADE", "UNIDADE", 1.5);
    unidade.maiusculas = true;
    f.linha({quadro("CARGO", "DESCRCARGO", 3), quadro("C.H.", "CARGAHORARIA", 1),
             quadro("LOTACAO", "LOTACAO_FICHA", 4), unidade},
            kAlturaLinha);
    f.linha({quadro("PAI", "PAI", 1), quadro("MAE", "MAE", 1)}, kAlturaLinha);
    f.linha({quadro("DATA DE NASCIMENTO", "DTNASC", 1.2, kData),
             quadro("NATURALIDADE", "CIDADENASC", 2), quadro("UF", "ESTADONASC", 0.4),
             quadro("ENDEREÇO", "ENDERECO", 5)},
            kAlturaLinha);
    f.linha({quadro("BAIRRO", "BAIRRO", 2), quadro("CIDADE", "CIDADE", 2),
             quadro("UF", "ESTADO", 0.4), quadro("CEP", "CEP", 0.9), quadro("FONE", "FONERES", 1.2),
             quadro("CELULAR", "CELULAR", 1.2)},
            kAlturaLinha);
    f.linha({quadro("CPF", "CPF", 1.2), quadro("ESCOLARIDADE", "ESCOLARIDADE", 2),
             quadro("ÁREA", "AREA_CNPQ", 2), quadro("BANCO", "BANCO", 0.7),
             quadro("AGENCIA", "AGENCIA", 0.8), quadro("CONTA", "CONTA", 1.1)},
            kAlturaLinha);
    // The "CSM" box prints two columns, SERIEMILITAR and REGMILITAR, under one label.
    f.linha({quadro("PIS/PASEP Nº", "PISPASEP", 1),
             quadro("CERTIFICADO MILITAR", "CERTMILITAR", 1.3),
             {QStringLiteral("CSM"),
              {QStringLiteral("SERIEMILITAR"), QStringLiteral("REGMILITAR")},
              1.3,
              {}},
             quadro("CATEGORIA", "CATEGMILITAR", 1)},
            kAlturaLinha);
    f.linha(
        {quadro("CARTEIRA DE IDENTIDADE", "IDENTIDADE", 1.5),
         quadro("DATA DA EXPEDIÇÃO", "DTEMISSAO", 1.1, kData),
         quadro("ORGÃO EXPEDIDOR", "ORGAOEMISSOR", 1.1),
         quadro("TÍTULO DE ELEITOR Nº", "TITELEITOR", 1.4), quadro("ZONA", "ZONAELEITORAL", 0.5),
         quadro("SEÇÃO", "SECAOELEITORAL", 0.5), quadro("CIDADE ELEITORAL", "CIDADEELEITORAL", 1.4),
         quadro("UF:", "ESTADOELEITORAL", 0.35),
         quadro("DATA DE EMISSÃO", "DTEMISTITELEITORAL", 1.1, kData)},
        kAlturaLinha);
    f.linha({quadro("ESTADO CIVIL", "ESTADOCIVIL", 1.3), quadro("NOME DO CONJUGE", "CONJUGE", 3),
             quadro("DATA DO CASAMENTO", "DATACASAMENTO", 1.2, kData),
             quadro("UF", "ESTADOCASAMENTO", 0.4), quadro("TIPO SANGUÍNEO", "TIPOSANGUINEO", 1),
             quadro("SITUAÇÃO", "SITUACAOSERVIDOR", 2)},
            kAlturaLinha);
    f.linha({quadro("REGISTRO PROFISSIONAL", "NUMREGFISCAL", 1.4),
             quadro("DATA", "DATAFISCAL", 1, kData), quadro("LOCAL", "LOCALFISCAL", 1.4),
             quadro("UF", "ESTADOFISCAL", 0.4), quadro("PLANO DE SAÚDE", "NOMEPLANO", 2.2),
             quadro("QTD.DEPENDENTES", "QTD_DEPENDENTES", 1)},
            kAlturaLinha);
    f.linha({quadro("EMAIL INSTITUCIONAL", "EMAIL", 1),
             quadro("EMAIL ALTERNATIVO", "EMAIL_ALTERNATIVO", 1)},
            kAlturaLinha);
    // A 2 mm gap, then altura marks where the dependents table starts.
    f.espaco(2);
    double altura = f.topo();

    {
        // The dependents print below the boxes, one line each, and go on to the
        // next page when the page is full.
        auto& sub = detalhe.adicionar<ItemSubRelatorio>(
            QRectF(0, altura, largura, 0), [this](const Linha& servidor) -> FonteDados* {
                m_dependentes->fechar();
                m_dependentes->defineParametro(QStringLiteral("CODUSUARIO"),
                                               servidor.valor(QStringLiteral("CODUSUARIO")));
                m_dependentes->abrir();
                return m_fonteDependentes.get();
            });
        Relatorio& d = sub.relatorio();
        Banda& titulos = d.titulo();
        titulos.setAjuste(AjusteAltura::Fixa);
        titulos.setAltura(7.5);
        double x = 0;
        // Turns the 257 mm basis into the real width: with a usable width of 277 mm the name
        // column is 95 × 277 / 257 ≈ 102.4 mm.
        const double escala = largura / 257.0;
        for (const ColunaDependente& c : kDependentes) {
            const double w = c.largura * escala;
            // Each heading cell is 7.5 mm high and holds two 3.2 mm lines of text, at 0.4 mm and
            // 3.7 mm from its top.
            titulos.adicionar<ItemRetangulo>(QRectF(x, 0, w, 7.5));
            auto& t1 = titulos.adicionar<ItemTexto>(QRectF(x + 0.6, 0.4, w - 1.2, 3.2),
                                                    QString::fromUtf8(c.titulo1));
            t1.setEstilo(estiloFicha(6.5, true));
            auto& t2 = titulos.adicionar<ItemTexto>(QRectF(x + 0.6, 3.7, w - 1.2, 3.2),
                                                    QString::fromUtf8(c.titulo2));
            t2.setEstilo(estiloFicha(6.5, true));
            x += w;
        }
        Banda& linha = d.detalhe();
        linha.setAjuste(AjusteAltura::Fixa);
        linha.setAltura(kAlturaDependente);
        x = 0;
        for (const ColunaDependente& c : kDependentes) {
            const double w = c.largura * escala;
            linha.adicionar<ItemRetangulo>(QRectF(x, 0, w, kAlturaDependente));
            // The value is inset 0.6 mm from each side and 0.5 mm from the top of its cell; only
            // the birth date column has a format, the others an empty one.
            auto& v = linha.adicionar<ItemCampo>(
                QRectF(x + 0.6, 0.5, w - 1.2, kAlturaDependente - 1), QString::fromLatin1(c.campo));
            v.setEstilo(estiloFicha(8, false));
            v.setFormato(QString::fromLatin1(c.formato));
            x += w;
        }
    }
    // The detail's fixed height stops at the top of the dependents table; the table's rows follow
    // below it.
    detalhe.setAltura(altura);

    rodapeDataHora(r);
    return relatorio;
}

}  // namespace rh::reports

namespace rh::reports {

// Null when the view is missing or the servant has no education code; otherwise the one AREA_CNPQ
// for that servant and education code.
QVariant FichaServidor::areaCnpq(const QVariant& codServidor, const QVariant& codEscolaridade) {
    if (!m_comEscolaridade || codEscolaridade.isNull()) return {};
    return m_contexto.dm.ADOConnecOracle().valor(
        QStringLiteral("SELECT AREA_CNPQ FROM RECH_VW_ESCOLARSERVIDORES WHERE CODSERVIDOR = :S "
                       "AND CODESCOLARIDADE = :E"),
        {{QStringLiteral("S"), codServidor}, {QStringLiteral("E"), codEscolaridade}});
}

FichaServidor::Resultado FichaServidor::imprimir(const db::Comando& comando, bool emBranco,
                                                 QWidget* pai, const QString& arquivoPdf) {
    // The dataset is shared through dm, so it is closed first and the new statement replaces
    // whatever it held.
    db::Dataset& servidores = m_contexto.dm.QryServidores;
    servidores.fechar();
    servidores.defineComando(comando);
    servidores.abrir();
    // The guard closes the servants dataset on every way out of this method, the early
    // NenhumServidor return and exceptions included.
    struct Fechamento {
        db::Dataset& d;
        ~Fechamento() { d.fechar(); }
    } fechar{servidores};
    // With no rows and no blank sheet asked for, nothing is built or shown.
    if (servidores.vazio() && !emBranco) return Resultado::NenhumServidor;

    FonteDataset base(servidores);
    FonteAcrescida fonte(base);
    // Servants in a situation listed by semLotacao get a null sector: a servant in situation "R"
    // prints an empty LOTACAO box.
    fonte.acrescentar(QStringLiteral("LOTACAO_FICHA"), [](const FonteDados& l) {
        return semLotacao(l.valor(QStringLiteral("SITUACAO")).toString())
                   ? QVariant()
                   : l.valor(QStringLiteral("NOMESETOR"));
    });
    // Each row's area comes from a query of its own through areaCnpq, keyed by the servant's code
    // and education code.
    fonte.acrescentar(QStringLiteral("AREA_CNPQ"), [this](const FonteDados& l) {
        return areaCnpq(l.valor(QStringLiteral("CODUSUARIO")),
                        l.valor(QStringLiteral("CODESCOLARIDADE")));
    });

    const std::unique_ptr<Relatorio> relatorio = montar();
    if (emBranco) relatorio->setQuandoVazio(QuandoVazio::ImprimirDetalheEmBranco);
    ExibicaoRelatorio exibicao(m_contexto.dialogos, m_contexto.executor,
                               m_contexto.configuracao.textos.pastaExportacao);
    exibicao.defineArquivoPdf(arquivoPdf);
    // The dependents dataset, left open by the last sub-report call, is closed after the display;
    // a failed display maps to Falhou.
    const bool ok = exibicao.mostrar(gerarDocumento(*relatorio, fonte), relatorio->nome(), pai);
    m_dependentes->fechar();
    return ok ? Resultado::Impressa : Resultado::Falhou;
}

}  // namespace rh::reports
