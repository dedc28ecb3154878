/*
 * System-value item: its text depends on the page, so gerar emits a text primitive with one empty
 * line that carries the value kind, format, prefix and suffix. resolver turns a value kind into
 * text given a page number, a total and a moment.
 */
#include "platform/relatorio/ItemSistema.h"

#include "platform/texto/FormatoExibicao.h"

namespace rh::relatorio {

ItemSistema::ItemSistema(const QRectF& retanguloMm, ValorSistema valor)
    : ItemTexto(retanguloMm), m_valor(valor) {}

QString ItemSistema::textoAtual(const Linha&) const {
    return {};
}

double ItemSistema::gerar(const ContextoItem& contexto, const QString&,
                          std::vector<Primitiva>& saida) const {
    double crescimento = 0;
    // montar with empty text still sets the box, font, alignment and vertical offset; the single
    // empty line reserves one line of height.
    PrimitivaTexto p = montar(contexto, QString(), crescimento);
    p.linhas = QStringList{QString()};
    p.justificar = {false};
    p.sistema = m_valor;
    p.formato = formato();
    p.prefixo = prefixo();
    p.sufixo = sufixo();
    saida.emplace_back(std::move(p));
    return 0;
}

QString ItemSistema::resolver(ValorSistema valor, const QString& formato, int pagina, int total,
                              const QDateTime& momento) {
    switch (valor) {
        case ValorSistema::NumeroPagina:
            return texto::FormatoExibicao::formatar(pagina, formato);
        case ValorSistema::TotalPaginas:
            return texto::FormatoExibicao::formatar(total, formato);
        case ValorSistema::PaginaDeTotal:
            // PaginaDeTotal ignores the format: page 3 of 10 gives "3/10".
            return QStringLiteral("%1/%2").arg(pagina).arg(total);
        case ValorSistema::DataImpressao:
            // An empty format falls back to a default date, time or date-and-time pattern.
            return texto::FormatoExibicao::formatarDataHora(
                momento, formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato);
        case ValorSistema::HoraImpressao:
            return texto::FormatoExibicao::formatarDataHora(
                momento, formato.isEmpty() ? QStringLiteral("hh:nn:ss") : formato);
        case ValorSistema::DataHoraImpressao:
            return texto::FormatoExibicao::formatarDataHora(
                momento, formato.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : formato);
    }
    return {};
}

}  // namespace rh::relatorio
