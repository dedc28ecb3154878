/*
 * Declares the mail-label window. Its accessors reach through to the month spin boxes, the
 * label-type buttons and the per-sheet reports of the two groups the constructor creates. The
 * three constants repeat GrupoTipoEtiqueta's values, so callers can name a sheet through this
 * class.
 */
#pragma once

#include "reports/etiquetas/GrupoMesNascimento.h"
#include "reports/etiquetas/GrupoTipoEtiqueta.h"
#include "reports/etiquetas/TMasterEtiquetas.h"

class QButtonGroup;
class QSpinBox;

namespace rh::reports {

// "ETIQUETAS PARA MALA DIRETA": the filtered servants' addresses on one of
// three label sheets, optionally only those born between two months.
class TFormEtqMalaDireta : public TMasterEtiquetas {
    Q_OBJECT
public:
    using TipoEtiqueta = GrupoTipoEtiqueta::Tipo;
    static constexpr TipoEtiqueta Etiqueta7x2 = GrupoTipoEtiqueta::Etiqueta7x2;
    static constexpr TipoEtiqueta Etiqueta8x2 = GrupoTipoEtiqueta::Etiqueta8x2;
    static constexpr TipoEtiqueta Etiqueta10x2 = GrupoTipoEtiqueta::Etiqueta10x2;

    explicit TFormEtqMalaDireta(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormEtqMalaDireta() override;

    void executar(Destino destino) override;

    QSpinBox& mesInicial() const { return m_meses->mesInicial(); }
    QSpinBox& mesFinal() const { return m_meses->mesFinal(); }
    QButtonGroup& tipoEtiqueta() const { return m_tipos->botoes(); }
    void escolherTipo(TipoEtiqueta tipo) { m_tipos->escolher(tipo); }
    relatorio::Relatorio& relatorioDoTipo(TipoEtiqueta tipo) const {
        return m_tipos->relatorioDoTipo(tipo);
    }

private:
    // Both groups are created in the constructor with the window as their Qt parent, so they are
    // never null afterwards and Qt deletes them.
    GrupoMesNascimento* m_meses = nullptr;
    GrupoTipoEtiqueta* m_tipos = nullptr;
};

}  // namespace rh::reports
