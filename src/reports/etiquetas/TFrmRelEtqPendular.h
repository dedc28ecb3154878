#pragma once

#include "reports/etiquetas/RelatorioEtiquetaPendular.h"
#include "reports/etiquetas/TMasterEtiquetas.h"

class QButtonGroup;
class QLineEdit;

namespace rh::reports {

// "Imprime Etiqueta Pendular": the filtered servants' names on pendular
// labels whose layout the user adjusts to the label form in the printer
// ("Telos" or "Outro" fill the values; each can be changed).
class TFrmRelEtqPendular : public TMasterEtiquetas {
    Q_OBJECT
public:
    enum Fornecedor { Telos = 0, Outro = 1 };

    explicit TFrmRelEtqPendular(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFrmRelEtqPendular() override;

    void executar(Destino destino) override;

    QButtonGroup& rgFornecedor() const { return *m_fornecedor; }
    void escolherFornecedor(Fornecedor fornecedor);
    QLineEdit& edValorTop1Linha() const { return *m_linha1; }
    QLineEdit& edValorTop2Linha() const { return *m_linha2; }
    QLineEdit& edValorTop3Linha() const { return *m_linha3; }
    QLineEdit& edValorLeft() const { return *m_esquerda; }
    QLineEdit& edMargemSup() const { return *m_margem; }
    RelatorioEtiquetaPendular& relatorioPendular() { return m_etiquetas; }

private:
    void fornecedorEscolhido(int fornecedor);
    // The five values as typed; false (message shown, focus on the box) at
    // the first that is not a whole number.
    bool lerLayout(LayoutPendular& layout);

    RelatorioEtiquetaPendular m_etiquetas;
    QButtonGroup* m_fornecedor = nullptr;
    QLineEdit* m_linha1 = nullptr;
    QLineEdit* m_linha2 = nullptr;
    QLineEdit* m_linha3 = nullptr;
    QLineEdit* m_esquerda = nullptr;
    QLineEdit* m_margem = nullptr;
};

}  // namespace rh::reports
