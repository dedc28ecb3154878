#pragma once

#include <QDate>
#include <QGroupBox>
#include <optional>

#include "platform/db/Comando.h"
#include "platform/db/Dataset.h"

class QLineEdit;

namespace rh::ui {
class ComboLista;
class Dialogos;
}  // namespace rh::ui

namespace rh::reports {

// The group "Atividade:" of the activity reports: the period "Data de:" /
// "Até:" (day, month, two-digit year) and the activity lookup, whose list
// holds the activities of the typed period under the entry that stands for
// all of them. Entering the lookup reloads the list with the dates as typed;
// a box that is not a date leaves that side open there and is refused when
// the report runs.
class GrupoAtividade : public QGroupBox {
    Q_OBJECT
public:
    static const QString kTodasAtividades;  // the entry of key -1
    static constexpr int kChaveTodas = -1;

    GrupoAtividade(db::Conexao& conexao, ui::Dialogos& dialogos, QWidget* parent = nullptr);

    QLineEdit& meDataInicial() const { return *m_dataInicial; }
    QLineEdit& meDataFinal() const { return *m_dataFinal; }
    ui::ComboLista& dblcAtividade() const { return *m_atividade; }
    db::Dataset& Qry_Atividades() { return m_lista; }

    // Reads the list with the dates of the boxes (a box that is empty or
    // not a date leaves that side open). The choice is kept when listed; a
    // database failure is told to the user and leaves the list closed.
    void recarregarLista();
    void fecharLista() { m_lista.fechar(); }

    // "dd/mm/yy" as the department types it: empty optional for an empty
    // box, an invalid date for a text that is no date. Two-digit years fall
    // within fifty years either side of `hoje`.
    static std::optional<QDate> lerData(const QString& texto,
                                        const QDate& hoje = QDate::currentDate());

    // The condition the boxes and the lookup put on RA (the activity table),
    // with the dates bound as parameters: nullopt after telling the user
    // which box holds no date (the box gets the focus).
    struct Condicao {
        QString where;
        db::Parametros parametros;
    };
    std::optional<Condicao> condicao();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ui::Dialogos& m_dialogos;
    QLineEdit* m_dataInicial = nullptr;
    QLineEdit* m_dataFinal = nullptr;
    ui::ComboLista* m_atividade = nullptr;
    db::Dataset m_lista;
};

}  // namespace rh::reports
