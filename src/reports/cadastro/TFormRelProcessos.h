#pragma once

#include <memory>

#include "reports/base/JanelaRelatorioAvulso.h"
#include "reports/base/MolduraRelatorio.h"

class QPushButton;

namespace rh::ui {
class ComboLista;
}

namespace rh::reports {

// "18) Relatório de Processos": the servants' processes kept in one archive
// location (box), by servant and process number.
class TFormRelProcessos : public JanelaRelatorioAvulso {
    Q_OBJECT
public:
    explicit TFormRelProcessos(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelProcessos() override;

    ui::ComboLista& localizacao() const { return *m_localizacao; }
    QPushButton& botaoImprimir() const { return *m_imprimir; }
    MolduraRelatorio& moldura() const { return *m_moldura; }

private:
    void imprimir();

    db::Dataset m_localizacoes;
    ui::ComboLista* m_localizacao = nullptr;
    QPushButton* m_imprimir = nullptr;
    std::unique_ptr<MolduraRelatorio> m_moldura;
};

}  // namespace rh::reports
