#pragma once

#include <QString>

#include "nucleo/ServicoEmail.h"
#include "nucleo/ServicoExportacao.h"
#include "nucleo/Sessao.h"
#include "nucleo/TDM.h"
#include "nucleo/configuracao/Configuracao.h"

namespace rh::ui {
class Dialogos;
class ExecutorJanelas;
}  // namespace rh::ui

namespace rh::nucleo {

// What every window receives: the data module with its connections, the
// session, the message service, the window runner and the configuration.
// One per run; windows keep a reference, never a copy.
struct ContextoJanela {
    TDM& dm;
    Sessao& sessao;
    ui::Dialogos& dialogos;
    ui::ExecutorJanelas& executor;
    const Configuracao& configuracao;
    // The name column a report window asks the report filter to use; empty
    // unless a report window set it.
    QString& CampoNomeRelatorio;
    // The long-lived export window (set at start-up once it exists).
    ServicoExportacao* exportacao = nullptr;
    // The long-lived e-mail window (set at start-up once it exists).
    ServicoEmail* email = nullptr;
};

}  // namespace rh::nucleo
