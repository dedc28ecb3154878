#pragma once

#include <QPointer>
#include <QProgressDialog>

#include "platform/db/Conexao.h"

namespace rh::ui {

// The wait of a lost connection in the program's windows: a modal progress
// box ("Sem conexão com o banco de dados ... Nova tentativa de conexão em
// 3 s (tentativa 2 de 5)...") that counts down the wait while the windows
// stay painted and take no input; "&Desistir" gives the attempts up, and the
// operation then tells the user that the connection is lost.
class AvisoReconexaoJanela final : public db::AvisoReconexao {
public:
    AvisoReconexaoJanela() = default;
    ~AvisoReconexaoJanela() override;

    bool aguardar(const QString& banco, int tentativa, int tentativas, int esperaMs) override;
    void concluir(const QString& banco, bool restabelecida) override;

    // The box while it is shown (for tests and screenshots).
    QProgressDialog* dialogo() const { return m_dialogo; }

    static QString texto(const QString& banco, int tentativa, int tentativas, int segundos);

private:
    QPointer<QProgressDialog> m_dialogo;
};

}  // namespace rh::ui
