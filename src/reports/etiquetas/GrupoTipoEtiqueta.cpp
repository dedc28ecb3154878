/*
 * Builds the label-type group box, whose three radio buttons take the ids 0, 1 and 2 of Tipo, and
 * keeps one address-labels report per sheet in that same index order. Because of this shared
 * order, the checked id picks both the button and its report. The reports are built in the
 * initializer list, before the buttons, and every one of them is given the caller's report name.
 */
#include "reports/etiquetas/GrupoTipoEtiqueta.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rh::reports {

GrupoTipoEtiqueta::GrupoTipoEtiqueta(const QString& nomeRelatorio, QWidget* parent)
    : QGroupBox(QStringLiteral("Tipo da Etiqueta"), parent),
      m_relatorios{std::make_unique<RelatorioEtiquetasEndereco>(Folha::Endereco7x2),
                   std::make_unique<RelatorioEtiquetasEndereco>(Folha::Endereco8x2),
                   std::make_unique<RelatorioEtiquetasEndereco>(Folha::Endereco10x2)} {
    auto* layout = new QVBoxLayout(this);
    m_tipos = new QButtonGroup(this);
    const QStringList nomes = {QStringLiteral("Etiqueta 7 x 2"), QStringLiteral("Etiqueta 8 x 2"),
                               QStringLiteral("Etiqueta 10 x 2")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new QRadioButton(nomes.at(i), this);
        m_tipos->addButton(b, i);
        layout->addWidget(b);
    }
    // This call must come after the loop, because button(int) has no button for an id that has not
    // been added yet.
    escolher(Etiqueta8x2);
    for (auto& r : m_relatorios) r->relatorio().setNome(nomeRelatorio);
}

GrupoTipoEtiqueta::~GrupoTipoEtiqueta() = default;

void GrupoTipoEtiqueta::escolher(Tipo tipo) {
    m_tipos->button(int(tipo))->setChecked(true);
}

GrupoTipoEtiqueta::Tipo GrupoTipoEtiqueta::escolhido() const {
    const int id = m_tipos->checkedId();
    // checkedId() is -1 when no button is checked, and that case falls back to the 8 x 2 sheet
    // chosen at start.
    return id < 0 ? Etiqueta8x2 : Tipo(id);
}

relatorio::Relatorio& GrupoTipoEtiqueta::relatorioDoTipo(Tipo tipo) const {
    // at() throws std::out_of_range for a value outside 0..2 instead of reading past the array.
    return m_relatorios.at(std::size_t(tipo))->relatorio();
}

}  // namespace rh::reports
