#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/relatorio/ConfiguracaoPagina.h"
#include "platform/relatorio/EstiloTexto.h"

namespace rh::db {
class Dataset;
}

namespace rh::relatorio {
class Banda;
class Grupo;
class Item;
class ItemAgregado;
class ItemImagem;
class ItemTexto;
class Relatorio;
}  // namespace rh::relatorio

namespace rh::reports {

// One column of a list report: its title in the page header and what the
// detail prints under it.
struct ColunaMoldura {
    QString titulo;
    QString campo;        // the field printed; empty for a column drawn by the window
    double largura = 20;  // mm
    relatorio::Alinhamento alinhamento = relatorio::Alinhamento::Esquerda;
    QString formato;        // display format of the field
    bool contagem = false;  // the running "ORD" count instead of a field

    static ColunaMoldura de(const QString& titulo, const QString& campo, double largura,
                            const QString& formato = {},
                            relatorio::Alinhamento alinhamento = relatorio::Alinhamento::Esquerda) {
        return {titulo, campo, largura, alinhamento, formato, false};
    }
    static ColunaMoldura ordem(double largura, const QString& titulo = QStringLiteral("ORD")) {
        return {titulo, {}, largura, relatorio::Alinhamento::Direita, {}, true};
    }
};

// The header variants of the family's reports.
enum class CabecalhoMoldura {
    UnidadeSede,  // logo and the campus heading (ministry, secretariat, unit, address)
    TextosFixos,  // logo and the fixed lines of OpcoesMoldura::textosFixos
    // the department's title and the campus heading with its fax/site line,
    // "Data:" and the page number in the header itself (no footer)
    UnidadeSedeComDataEPagina,
    // logo and the campus heading with its fax/site line, every line bold
    UnidadeSedeCompleta,
    Nenhum,  // only the title and the column titles: no logo, heading, date or page number
};

// One piece of a group's head or foot, or of the summary, laid out from left
// to right: a fixed text, a field, or a count or sum over the group (the
// whole report in the summary).
struct PecaFaixa {
    enum class Tipo { Texto, Campo, Contagem, Soma };
    Tipo tipo = Tipo::Texto;
    QString valor;        // the text, or the field shown or summed
    double largura = 20;  // mm
    bool negrito = true;
    bool maiusculas = false;

    static PecaFaixa texto(const QString& t, double largura) {
        return {Tipo::Texto, t, largura, true, false};
    }
    static PecaFaixa campo(const QString& c, double largura, bool negrito = true) {
        return {Tipo::Campo, c, largura, negrito, false};
    }
    static PecaFaixa contagem(double largura) { return {Tipo::Contagem, {}, largura, true, false}; }
    static PecaFaixa soma(const QString& c, double largura) {
        return {Tipo::Soma, c, largura, true, false};
    }
};

// A group of a list report: its break field, head and foot.
struct GrupoMoldura {
    QString nome;
    QString campo;
    QList<PecaFaixa> cabecalho;  // empty: no head
    QList<PecaFaixa> rodape;     // empty: no foot
    bool novaPagina = false;
    bool titulosColunas = false;  // the column titles print in the head, below its pieces
};

struct OpcoesMoldura {
    QString nome;  // job and PDF title
    relatorio::Orientacao orientacao = relatorio::Orientacao::Retrato;
    relatorio::TamanhoPapel papel = relatorio::TamanhoPapel::A4;
    relatorio::Margens margens{10.0, 10.0, 8.0, 8.0};
    CabecalhoMoldura cabecalho = CabecalhoMoldura::UnidadeSede;
    QStringList textosFixos;       // CabecalhoMoldura::TextosFixos
    bool legendasFiltro = true;    // the "Categoria:", "Situação:" and "Sexo:" captions
    bool legendaCategoria = true;  // "Categoria:" among them
    QString legendaSituacao = QStringLiteral("Situação:");
    bool horaNoRodape = true;  // the foot's "Data:" with the time of printing too
    double tamanhoFonte = 7;   // column titles and detail, points
    double espaco = 1.0;       // between columns, mm
    QList<ColunaMoldura> colunas;
    bool titulosNaPagina = true;  // the column titles at the foot of the page header
    double alturaTitulos = 4.2;   // mm; titles wrap within it
    // A group on UNIDADE whose head prints "Unidade:" and the unit; the count
    // is scoped to it (it restarts with each unit while the group restarts
    // its counters).
    bool grupoUnidade = false;
    // Further groups, outermost first (after the unit group when there is one).
    QList<GrupoMoldura> grupos;
    QString grupoContagem;  // the group the "ORD" count restarts with (the unit group's by default)
    QList<PecaFaixa> sumario;  // empty: no summary
};

// The frame every list report of the registry shares, on A4 unless told: the
// logo, the campus heading (ministry, secretariat, unit name and address) or
// another header variant, the title, the filter captions, the column titles;
// "Data:" and "Pág.:" at the foot; the detail with the running "ORD" count;
// groups with heads and foots (counts, sums), a summary. Group heads repeat on
// the pages their group continues on. A window builds one per report, then
// fills the heading and the captions before printing.
class MolduraRelatorio {
public:
    explicit MolduraRelatorio(const OpcoesMoldura& opcoes);
    ~MolduraRelatorio();
    MolduraRelatorio(const MolduraRelatorio&) = delete;
    MolduraRelatorio& operator=(const MolduraRelatorio&) = delete;

    relatorio::Relatorio& relatorio() { return *m_relatorio; }

    void aplicarLogotipo(const QImage& logotipo);
    // The heading from the current row of the campus heading dataset
    // (NOMEMINISTERIO, NOMESECRETARIA, NOME, ENDERECO); blank when it has none.
    void aplicarUnidadeSede(db::Dataset& unidadeSede);
    void defineTitulo(const QString& titulo);
    // The fixed lines of CabecalhoMoldura::TextosFixos.
    void defineTextosFixos(const QStringList& textos);
    // The department's title of CabecalhoMoldura::UnidadeSedeComDataEPagina.
    void defineDepartamento(const QString& titulo);

    relatorio::ItemTexto& titulo() { return *m_titulo; }
    // The captions' value labels; null without filter captions.
    relatorio::ItemTexto* categoria() const { return m_categoria; }
    relatorio::ItemTexto* situacao() const { return m_situacao; }
    relatorio::ItemTexto* sexo() const { return m_sexo; }
    relatorio::Grupo* grupoUnidade() const { return m_grupo; }
    relatorio::Grupo* grupo(const QString& nome) const;
    relatorio::ItemAgregado* contagem() const { return m_contagem; }

    // Column i: its title, where it starts (mm from the band's left edge)
    // and the detail item printing it (null for a contagem-less empty field).
    relatorio::ItemTexto& tituloColuna(int i) const { return *m_titulos.at(i); }
    double esquerdaColuna(int i) const { return m_esquerdas.at(i); }
    relatorio::ItemTexto* itemColuna(int i) const { return m_itens.at(i); }
    double larguraUtil() const { return m_largura; }
    double alturaDetalhe() const { return kAlturaDetalhe; }

    static constexpr double kAlturaDetalhe = 3.8;
    static constexpr const char* kNomeGrupoUnidade = "GrupoUnidade";

private:
    double montarCabecalho(const OpcoesMoldura& o);
    double montarTitulosColunas(relatorio::Banda& banda, double y, const OpcoesMoldura& o);
    void montarFaixa(relatorio::Banda& banda, double y, const QList<PecaFaixa>& pecas,
                     const QString& grupo);
    void montarRodape(bool comHora);

    std::unique_ptr<relatorio::Relatorio> m_relatorio;
    double m_largura = 0;
    relatorio::ItemImagem* m_logotipo = nullptr;
    relatorio::ItemTexto* m_ministerio = nullptr;
    relatorio::ItemTexto* m_secretaria = nullptr;
    relatorio::ItemTexto* m_unidade = nullptr;
    relatorio::ItemTexto* m_endereco = nullptr;
    relatorio::ItemTexto* m_faxUrl = nullptr;
    relatorio::ItemTexto* m_departamento = nullptr;
    QList<relatorio::ItemTexto*> m_textosFixos;
    relatorio::ItemTexto* m_titulo = nullptr;
    relatorio::ItemTexto* m_categoria = nullptr;
    relatorio::ItemTexto* m_situacao = nullptr;
    relatorio::ItemTexto* m_sexo = nullptr;
    relatorio::Grupo* m_grupo = nullptr;
    relatorio::ItemAgregado* m_contagem = nullptr;
    QList<relatorio::ItemTexto*> m_titulos;
    QList<relatorio::ItemTexto*> m_itens;
    QList<double> m_esquerdas;
};

}  // namespace rh::reports
