#pragma once

#include <QDate>
#include <QString>

#include "framework/cadastro/TMaster.h"
#include "medical/arquivo/RegistrosRemessa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class GradeDataset;
}

namespace rh::medical {

class ComboAnoRemessa;
class ComboDataset;

// "Cria Arquivo para Envio da Remessa": the batch file of one batch for the
// health-plan operator. The user chooses the batch and the folder; the file
// name is the system's (GEAPEP_QOZ_ + month + sequence). The files are
// written by GeradorArquivoRemessa: all or nothing, the sequence number
// taken under a row lock. "&Gerar Arquivo", the folder's "..." and
// "&Fechar" are a command table run through the window's protected action;
// while a file is written Gerar is off, and the busy state (cursor,
// progress) is given back however the run ends.
class TFormEnvioArquivoRemessa : public framework::TMaster {
    Q_OBJECT
public:
    enum class Comando { Gerar, Busca, Fechar };

    explicit TFormEnvioArquivoRemessa(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormEnvioArquivoRemessa() override;

    db::Dataset& QryRemessas() { return m_qryRemessas; }
    db::Dataset& QryLinhas() { return m_qryLinhas; }
    ComboAnoRemessa* cbAno() const { return m_cbAno; }
    ComboDataset* cbRemessa() const { return m_cbRemessa; }
    QLineEdit* edtNome() const { return m_edtNome; }
    QToolButton* btnBusca() const { return m_btnBusca; }
    QPushButton* btnGerar() const { return m_btnGerar; }
    QPushButton* btnFechar() const { return m_btnFechar; }
    QGroupBox* grpPasta() const { return m_grpPasta; }
    ui::GradeDataset* grade() const { return m_grade; }
    const QString& nomeAtual() const { return m_nomeAtual; }
    QAction* acao(Comando comando) const { return m_comandos->acao(comando); }

    // Characters of records after which a file is closed (the operator's
    // limit unless a test asks for a smaller one).
    void defineLimiteCaracteres(qint64 limite) { m_limite = limite; }

public Q_SLOTS:
    void CbAnoClick();
    void BtnGerarClick();
    void BtnBuscaClick();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // Builds the name from the current batch; warns and answers false when
    // the list has no batch.
    bool montarNome();
    QDate mesDaLista() const;
    bool caminhoValido(QString& pasta);
    void gerar(const QString& pasta);

    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    bool m_gerando = false;
    db::Dataset m_qryRemessas;
    db::Dataset m_qryLinhas;
    QString m_nomeAtual;
    qint64 m_limite = kLimiteCaracteresArquivo;

    ComboAnoRemessa* m_cbAno = nullptr;
    ComboDataset* m_cbRemessa = nullptr;
    QGroupBox* m_grpPasta = nullptr;
    QLineEdit* m_edtNome = nullptr;
    QToolButton* m_btnBusca = nullptr;
    ui::GradeDataset* m_grade = nullptr;
    QLabel* m_lblProgresso = nullptr;
    QProgressBar* m_barra = nullptr;
    QPushButton* m_btnGerar = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

}  // namespace rh::medical
