#pragma once

#include <QGroupBox>
#include <optional>

#include "platform/db/Comando.h"
#include "platform/db/Dataset.h"

class QLineEdit;

namespace rh::ui {
class ComboLista;
}

namespace rh::reports {

// The group "Atividade:" of the activity reports: the period "Data de:" /
// "Até:" (day/month/two-digit year) and the activity list, which holds the
// activities of the typed period and "<TODAS AS ATIVIDADES NO INTERVALO DE
// DATA INFORMADO>" (-1). The dates reach the statement as bound dates, each
// checked before the run.
class GrupoAtividade : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kTodasAtividades = -1;

    GrupoAtividade(db::Conexao& conexao, QWidget* parent = nullptr);

    QLineEdit& meDataInicial() const { return *m_dataInicial; }
    QLineEdit& meDataFinal() const { return *m_dataFinal; }
    ui::ComboLista& dblcAtividade() const { return *m_atividade; }
    db::Dataset& Qry_Atividades() { return m_atividades; }

    // Reads the list again for the period typed now (a date that is not
    // one leaves that side open). Throws db::ErroBanco.
    void recarregarAtividades();
    void fecharAtividades() { m_atividades.fechar(); }

    // The text of a date box: empty while it shows only the mask, a valid
    // date, or an invalid QDate for a text that is no date.
    static std::optional<QDate> lerData(const QString& texto);

    // The condition of the period and the chosen activity, appended to the
    // report's statement; or the message and the box to focus.
    struct Condicao {
        QString texto;
        db::Parametros parametros;
        QString mensagem;  // empty when the boxes are right
        QWidget* foco = nullptr;
    };
    Condicao condicao() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* m_dataInicial = nullptr;
    QLineEdit* m_dataFinal = nullptr;
    ui::ComboLista* m_atividade = nullptr;
    db::Dataset m_atividades;
};

}  // namespace rh::reports
