#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "app/linha/TarefaLinhaComando.h"
#include "medical/FixtureExames.h"

namespace rh::teste {

// A command-line job on the small world of the batch tests, run by BRUNO
// (matriculation 1000903, password "segredo1", campus 1) with the profile
// the test authorises: through the job frame, or as the program itself
// with a configuration file of the test database.
class FixtureLinhaComando : public FixtureExames {
protected:
    static constexpr int kUsuario = kBruno;

    void SetUp() override;
    void TearDown() override;
    static void definirAmbiente();
    void autorizar(const QString& perfil);
    // The job through the frame; its output and errors land in saida/erros.
    int executar(const std::function<void(app::ContextoTarefa&)>& tarefa);
    // The program with --config and these arguments.
    int rodarPrograma(const QStringList& argumentos);

    QTemporaryDir pasta;
    QString saida, erros;

private:
    QString m_ini;
};

}  // namespace rh::teste
