#pragma once

#include <QString>
#include <memory>

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::db {
class Dataset;
}
namespace rh::relatorio {
class FonteDataset;
class ItemTextoRico;
class Relatorio;
}  // namespace rh::relatorio

namespace rh::reports {

// The yearly re-registration form, A4 portrait, one person a page: the
// organisation's heading, the covering letter, a photo box and the person's
// data in labelled boxes, empty boxes for a new address, the dependents
// (the retired servant's own; four empty lines for a pensioner) and the
// signature and receipt lines. A run with no rows prints the blank form.
class FormularioRecadastramento {
public:
    enum class Publico { Aposentados, Pensionistas };

    FormularioRecadastramento(nucleo::ContextoJanela& contexto, Publico publico);
    ~FormularioRecadastramento();

    relatorio::Relatorio& relatorio() { return *m_relatorio; }
    // The letter printed above each form (rich text).
    void definirCarta(const QString& html);

private:
    void montar();

    nucleo::ContextoJanela& m_contexto;
    Publico m_publico;
    std::unique_ptr<relatorio::Relatorio> m_relatorio;
    relatorio::ItemTextoRico* m_carta = nullptr;
    std::unique_ptr<db::Dataset> m_dependentes;
    std::unique_ptr<relatorio::FonteDataset> m_fonteDependentes;
};

}  // namespace rh::reports
