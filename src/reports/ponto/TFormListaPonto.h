#pragma once

#include <QWidget>

#include "nucleo/ContextoJanela.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rh::ui {
class ComboLista;
class GradeDataset;
}  // namespace rh::ui

namespace rh::reports {

// "GERA LISTA PARA PONTO": lists the active and temporary servants of a
// campus and writes them as the fixed-width file the attendance system
// reads. A plain window; each menu command opens a new one. Its three
// buttons are a command table run through the window's protected action.
class TFormListaPonto : public QWidget {
    Q_OBJECT
public:
    explicit TFormListaPonto(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormListaPonto() override;

    ui::ComboLista& lookupCampus() const { return *m_campus; }
    QPushButton& Button1() const { return *m_carregar; }
    QPushButton& botaoExportar() const { return *m_exportar; }
    QPushButton& botaoArqSaida() const { return *m_arqSaida; }
    QLabel& contador() const { return *m_contador; }
    QLineEdit& EditNomeArquivoSaida() const { return *m_nomeArquivo; }
    ui::GradeDataset& grade() const { return *m_grade; }
    db::Dataset& lista() { return m_lista; }

public Q_SLOTS:
    void Button1Click();
    void BtnExportarClick();
    void BtnArqSaidaClick();

private:
    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    db::Dataset m_lista;
    ui::ComboLista* m_campus = nullptr;
    QPushButton* m_carregar = nullptr;
    QPushButton* m_exportar = nullptr;
    QPushButton* m_arqSaida = nullptr;
    QLabel* m_contador = nullptr;
    QLineEdit* m_nomeArquivo = nullptr;
    ui::GradeDataset* m_grade = nullptr;
};

}  // namespace rh::reports
