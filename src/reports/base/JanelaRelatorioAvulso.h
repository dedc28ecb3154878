#pragma once

#include <functional>

#include <QDialog>
#include <memory>

#include "nucleo/ContextoJanela.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace rh::relatorio {
class ExibicaoRelatorio;
class Relatorio;
}  // namespace rh::relatorio

namespace rh::reports {

class MolduraRelatorio;

// What the report windows with filters of their own (not the report filter)
// share: the report's dataset on the main connection, the controls area,
// the row of buttons, and the run: read the rows (a database failure or an
// empty result is told), then preview the report or hand the rows to the
// export window. The window is non-modal and destroyed when it closes.
class JanelaRelatorioAvulso : public QDialog {
    Q_OBJECT
public:
    explicit JanelaRelatorioAvulso(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~JanelaRelatorioAvulso() override;

    // Where the report is shown (the preview, or a PDF file).
    relatorio::ExibicaoRelatorio& exibicao() const { return *m_exibicao; }

    db::Dataset Query;  // the report's rows

protected:
    // The window's own controls go here, above the buttons.
    QVBoxLayout& areaControles() const { return *m_controles; }
    // A command of the window (run through its protected action) shown as a
    // button in the row of buttons.
    QPushButton* adicionarBotao(const QString& texto, std::function<void()> executar);
    // Reads the rows of the statement set in Query; false (and the user told)
    // on a database failure or when there are none.
    bool abrirLinhas();
    // The frame's report over Query's rows, shown in the preview.
    void mostrar(MolduraRelatorio& moldura, const QString& titulo);
    void exportar();

    nucleo::ContextoJanela& m_contexto;

private:
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    std::unique_ptr<relatorio::ExibicaoRelatorio> m_exibicao;
    QVBoxLayout* m_controles = nullptr;
    QHBoxLayout* m_botoes = nullptr;
};

}  // namespace rh::reports
