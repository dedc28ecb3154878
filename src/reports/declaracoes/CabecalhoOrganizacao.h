#pragma once

#include <QImage>

namespace rh::db {
class Dataset;
}
namespace rh::relatorio {
class Banda;
class ItemImagem;
class ItemTexto;
}  // namespace rh::relatorio

namespace rh::reports {

// The organisation's heading of a declaration page: the logo and, centred
// and bold, NOMEMINISTERIO, NOMESECRETARIA, NOME, ENDERECO and FAX_URL of
// the headquarters campus row.
class CabecalhoOrganizacao {
public:
    // Adds the items to the band, across `largura` millimetres; returns the
    // height they take.
    double montar(relatorio::Banda& banda, double largura);
    void aplicarLogotipo(const QImage& logotipo);
    // The texts from the current row of the campus dataset (blank without one).
    void aplicarUnidadeSede(db::Dataset& unidadeSede);

private:
    relatorio::ItemImagem* m_logotipo = nullptr;
    relatorio::ItemTexto* m_linhas[5] = {};
};

}  // namespace rh::reports
