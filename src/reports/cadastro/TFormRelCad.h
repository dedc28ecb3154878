#pragma once

#include <memory>

#include "reports/base/JanelaRelatorioAvulso.h"
#include "reports/base/MolduraRelatorio.h"

class QComboBox;
class QPushButton;

namespace rh::reports {

// "11) Relatório de Cadastros": the descriptions of one auxiliary registry
// (posts, schoolings, specialisations, qualifications) in alphabetical order.
class TFormRelCad : public JanelaRelatorioAvulso {
    Q_OBJECT
public:
    explicit TFormRelCad(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelCad() override;

    QComboBox& comboCadastro() const { return *m_cadastro; }
    QPushButton& botaoImprimir() const { return *m_imprimir; }
    MolduraRelatorio& moldura() const { return *m_moldura; }

private:
    void imprimir();

    QComboBox* m_cadastro = nullptr;
    QPushButton* m_imprimir = nullptr;
    std::unique_ptr<MolduraRelatorio> m_moldura;
};

}  // namespace rh::reports
