/*
 * Shared base of the label windows. The constructor applies the caption, size and statement, then
 * clears the ordering and condition it inherits. defineRelatorioUnico keeps a report owned here,
 * points the base's ppReport at it, fixes the order to name and hides the order choice.
 */
#include "reports/etiquetas/TMasterEtiquetas.h"

#include <QComboBox>
#include <QFormLayout>

#include "platform/relatorio/Relatorio.h"
#include "reports/base/FiltroRelatorio.h"

namespace rh::reports {

TMasterEtiquetas::TMasterEtiquetas(nucleo::ContextoJanela& contexto, const Definicao& definicao,
                                   QWidget* parent)
    : TMasterRelatorio(contexto, parent) {
    setWindowTitle(definicao.titulo);
    resize(definicao.tamanho);
    Query.defineSql(definicao.sql);
    OrderBy.clear();
    Where.clear();
}

TMasterEtiquetas::~TMasterEtiquetas() = default;

void TMasterEtiquetas::defineRelatorioUnico(std::unique_ptr<relatorio::Relatorio> relatorio) {
    m_unico = std::move(relatorio);
    // ppReport is a plain pointer into m_unico, so it stays valid while this window lives and
    // m_unico is not replaced.
    ppReport = m_unico.get();
    QComboBox& ordem = comboOrdem();
    ordem.setCurrentText(kOrdemNome);
    // Inside a form layout the whole row is hidden, label included; otherwise only the combo box
    // itself is hidden.
    if (auto* form = qobject_cast<QFormLayout*>(ordem.parentWidget()->layout()))
        form->setRowVisible(&ordem, false);
    else
        ordem.setVisible(false);
}

}  // namespace rh::reports
