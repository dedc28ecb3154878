#pragma once

#include <QStringList>

#include "platform/ui/Dialogos.h"

namespace rh::ui {

// The message service where nobody can answer (the command line, the
// benchmarks, a walk over every window): every question is answered No (or
// Cancel), every file dialog picks nothing, so nothing is deleted or
// written on the user's behalf; the messages are kept, in order, for the
// caller to report. A subclass that wants them elsewhere overrides mostrar.
class DialogosSemTela : public Dialogos {
public:
    const QStringList& mensagens() const { return m_mensagens; }

protected:
    void mostrar(TipoMensagem tipo, const QString& texto, const QString& titulo) override;
    bool perguntarSimNao(const QString& texto, const QString& titulo) override;
    Resposta perguntarSimNaoCancelar(const QString& texto, const QString& titulo) override;
    QString escolherArquivoParaSalvar(const QString& titulo, const QString& pastaInicial,
                                      const QString& filtro,
                                      const QString& extensaoPadrao) override;
    QString escolherArquivoParaAbrir(const QString& titulo, const QString& pastaInicial,
                                     const QString& filtro) override;

private:
    QStringList m_mensagens;
};

}  // namespace rh::ui
