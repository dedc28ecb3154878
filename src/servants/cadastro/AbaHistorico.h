#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/db/Comando.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QLineEdit;
class QPushButton;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class ComboLista;
class GradeDataset;
}  // namespace rh::ui

namespace rh::servants {

// What the "Histórico" page lists: the servant, the period (either end may
// be open), the table (empty: all) and the user's matriculation (empty: all).
struct FiltroHistorico {
    qlonglong servidor = 0;
    std::optional<QDate> de, ate;
    QString tabela;
    QString usuario;
};

// The statement of the page: the servant's history rows that pass the
// filter, newest first, every value bound.
db::Comando comandoHistorico(const FiltroHistorico& filtro);

// The caption of a table of a servant's file in the history ("Dependentes"
// for VORK_DEPENDENTES); the table's name when it has none.
QString descricaoTabelaHistorico(const QString& tabela);

// The servant window's "Histórico" page: read-only, for every profile. Lists
// the changes of the loaded servant's file newest first (when, who, where,
// what, the value before and after), filtered by period, table and user, and
// exports what it lists through the export window.
class AbaHistorico : public QWidget {
    Q_OBJECT
public:
    explicit AbaHistorico(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~AbaHistorico() override;

    // Follows the loaded servant (0: none); the filters stay.
    void reabrir(qlonglong codigoServidor);

    // "&Filtrar": checks the boxes and reads the rows again.
    void BtnFiltrarClick();
    // "&Limpar": empties the filters and reads the rows again.
    void BtnLimparClick();
    // "&Exportar": the listed rows through the export window.
    void BtnExportarClick();

    db::Dataset& dataset() { return m_historico; }
    QLineEdit* dataInicial() const { return m_de; }
    QLineEdit* dataFinal() const { return m_ate; }
    ui::ComboLista* tabela() const { return m_tabela; }
    QLineEdit* usuario() const { return m_usuario; }
    ui::GradeDataset* grade() const { return m_grade; }
    QPushButton* botaoExportar() const { return m_exportar; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // The filter typed, or nothing after telling the user what is wrong.
    std::optional<FiltroHistorico> filtroDigitado();
    void ler(const FiltroHistorico& filtro);

    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    db::Dataset m_historico;
    qlonglong m_codigo = 0;
    FiltroHistorico m_filtro;
    bool m_pendente = false;  // the servant changed while the page was hidden
    QLineEdit* m_de = nullptr;
    QLineEdit* m_ate = nullptr;
    ui::ComboLista* m_tabela = nullptr;
    QLineEdit* m_usuario = nullptr;
    ui::GradeDataset* m_grade = nullptr;
    QPushButton* m_filtrar = nullptr;
    QPushButton* m_limpar = nullptr;
    QPushButton* m_exportar = nullptr;
};

}  // namespace rh::servants
